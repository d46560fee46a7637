// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QJSEngine;
class QJSValue;

// The UI's table of skin pictures (ui/modules/qml/basic/SkinPictures.js): the pictures the
// documents read by name, and the name patterns of those they address themselves.
struct SkinTable {
    QMap<QString, QString> pictures; // name -> file in the skin folder
    QStringList byPattern; // "*" stands for any text within one folder
};

// A library file of the UI module evaluated in engine; on failure an error value naming the file.
QJSValue evaluateUiLibrary(QJSEngine &engine, const QString &path);

// The table as the UI module ships it; empty, with *error set, when it cannot be read.
SkinTable uiSkinTable(QString *error);

// How the table and the painted pictures disagree, one line each: a named file nothing paints, a
// painted file nothing names, a file with two names, a pattern that matches nothing.
QStringList tableMismatches(const SkinTable &table, const PictureList &pictures);
