// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Reading what the running program and its virtual keyboard left on disk, for end-to-end tests.

// The whole file; empty when it cannot be read.
QByteArray fileContent(const QString &path);
// A value of the virtual keyboard's state file as stored (hex digits for blocks).
QByteArray stateValue(const QString &stateFile, const QString &key);
// A hex block of the state file, decoded.
QByteArray stateBlock(const QString &stateFile, const QString &key);
// The step lines of a macro file, in order.
QStringList macroLines(const QString &file);
// A list value of a settings file (a profile) as integers.
QList<int> profileList(const QString &file, const QString &key);
// Every entry under root (relative name) with a digest of its content (empty for a folder).
QMap<QString, QByteArray> treeSnapshot(const QString &root);
// What the UI documents print when something is wrong with them (script errors, missing pictures,
// values that cannot be assigned); none of it may appear on the program's stderr.
QList<QByteArray> documentWarningMarkers();
