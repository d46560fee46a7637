// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder bodies, replaced by the device command bridge.
#include "myqquickview.h"

void myQQuickView::syncFW() { m_kbLayoutType = 0; }
void myQQuickView::syncLed() { }
void myQQuickView::ui_01H_SetReportRate(uchar) { }
void myQQuickView::ui_02H_SetKeyboardMode(uchar) { }
void myQQuickView::ui_04H_SetButtonSensitivity(uchar) { }
void myQQuickView::ui_08H_SetLEDType(uchar, uchar, uchar, uchar, uchar, uchar, uchar) { }
void myQQuickView::ui_0C0DH_SetKeyMatrix(QVariantList) { }
void myQQuickView::ui_12H_SetUserPicture(uchar, uchar, QVariantList) { }
void myQQuickView::ui_13H_SetRecoveryData() { }
void myQQuickView::ui_21H_SetCurrentProfile(int profile) { m_currentProfile = quint8(profile); }
void myQQuickView::ui_30H_SetColor(QVariantList) { }
QString myQQuickView::ui_80H_GetFWVersion() { return QStringLiteral("unknown"); }
QVariant myQQuickView::ui_80H_GetHWMode() { return int(m_kbLayoutType); }
QVariant myQQuickView::ui_81H_GetReportRate() { return 0; }
QVariant myQQuickView::ui_82H_GetKeyboardMode() { return 0; }
QVariant myQQuickView::ui_84H_GetButtonSensitivity() { return 0; }
QVariantList myQQuickView::ui_88H_GetLEDType() { return {}; }
QVariantList myQQuickView::ui_8C8DH_GetKeyMatrix() { return {}; }
QVariantList myQQuickView::ui_92H_GetUserPicture(uchar) { return {}; }
QVariant myQQuickView::ui_A1H_GetCurrentProfile() { return int(m_currentProfile); }
QVariantList myQQuickView::ui_B0H_GetColor() { return {}; }
