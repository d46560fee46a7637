// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder bodies, replaced by the macro library.
#include "myqquickview.h"

void myQQuickView::loadMacroIniFromFile(QVariant) { }
void myQQuickView::saveMacroIniToFile(QVariant) { }
void myQQuickView::renameMacroIniFile(QVariant, QVariant) { }
void myQQuickView::initMacroIni(uchar) { }
QVariant myQQuickView::createMacroIni() { return {}; }
QVariant myQQuickView::deleteMacroIni(QVariant) { return false; }
QStringList myQQuickView::getMacroIniNames() { return {}; }
QVariant myQQuickView::saveMacroIni(QVariant, QStringList) { return false; }
QStringList myQQuickView::loadMacroIni(QVariant) { return {}; }
QVariantList myQQuickView::loadMacroIniConfig(QVariant) { return {}; }
void myQQuickView::setMacroIniConfig(QVariant, QVariantList) { }
QList<uchar> myQQuickView::macroIncode(QStringList) { return {}; }
void myQQuickView::ui_10H_SetMacroKey(QVariant, QVariant) { }
