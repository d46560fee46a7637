// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filereplacer.h"

#include <QList>
#include <QString>
#include <QVariant>

class DataPaths;
class QObject;
class QSettings;

// The open settings objects of the profile files, entry k for profile k, and the replacement of a
// profile file by another file (import, factory reset).
class ProfileFiles {
public:
    // The value of one key of the factory profile; invalid when it is missing.
    static QVariant factoryValue(const DataPaths &paths, const QString &key);

    // Opens p1.bin ... p<count>.bin.
    static QList<QSettings *> open(const DataPaths &paths, int count, QObject *parent);
    // Opens the file of profile k alone (reading it), setting it aside first when it is unfit.
    static QSettings *openOne(const DataPaths &paths, int k, QObject *parent);

    // Replaces the file of entry `profile` by a copy of `source` and the entry by a fresh settings
    // object on it; the old object is synced first and deleted once the current event is handled.
    // When the source cannot be read or written (or `profile` has no entry) file and entry stay as
    // they were. The factory reset takes the shipped file as it is.
    static FileReplacer::Copy replace(
        QList<QSettings *> &entries, int profile, const QString &source, QObject *parent);
    // The same for a file from outside: refused unless it is a profile (parts may be left out).
    static FileReplacer::Copy importFrom(
        QList<QSettings *> &entries, int profile, const QString &source, QObject *parent);

    // Copies the profile's file, with the entry's pending changes, to `target`, whole or not at all.
    static FileReplacer::Copy exportTo(const QList<QSettings *> &entries, int profile, const QString &target);
};
