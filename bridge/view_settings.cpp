// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder bodies, replaced by the settings stores.
#include "myqquickview.h"

void myQQuickView::saveApConfig(QVariantList) { }
QVariantList myQQuickView::loadApConfig() { return {}; }
void myQQuickView::resetApconfig() { }
QVariantList myQQuickView::loadHWDef() { return { 0, 0 }; }
QVariantList myQQuickView::loadUsbStr() { return {}; }
QVariantList myQQuickView::loadUsbCode() { return {}; }
bool myQQuickView::getIsSkinShow() { return false; }
void myQQuickView::loadProfile(int) { }
QVariant myQQuickView::loadDefaultProfile(QString) { return {}; }
void myQQuickView::saveProfile(int) { }
void myQQuickView::resetProfile(int) { }
QString myQQuickView::getCustomFilePath() { return {}; }
QVariantMap myQQuickView::chkLanguages() { return {}; }
QStringList myQQuickView::getGlobalStrings(QString) { return { QString() }; }
QVariantList myQQuickView::getKeydefine(QVariant) { return {}; }
