// SPDX-License-Identifier: GPL-3.0-or-later
// Device command bridge: the UI's value lists to the keyboard's commands, with the current
// profile's file kept in step (stored first, then sent).
#include "myqquickview.h"

#include "devicepayloads.h"
#include "hid_thread.h"
#include "keyboardlighting.h"
#include "keycodetable.h"
#include "profilestore.h"

#include <QDebug>
#include <QSettings>

namespace {

// A list read by position must be complete: a short one would send made-up values.
bool isComplete(const char *slot, const QVariantList &list, int needed)
{
    if (list.size() >= needed)
        return true;
    qWarning("%s: %d values given, %d needed; nothing stored or sent", slot, int(list.size()), needed);
    return false;
}

bool hasProfile(const char *slot, const QSettings *profile, int current)
{
    if (profile)
        return true;
    qWarning("%s: profile %d has no profile file; ignored", slot, current);
    return false;
}
} // namespace

bool myQQuickView::isWritten(const char *slot, bool written)
{
    if (written)
        return true;
    qWarning("%s: p%d.bin could not be written; nothing sent to the keyboard", slot, m_currentProfile + 1);
    m_applies.noteNotWritten();
    return false;
}

void myQQuickView::syncFW()
{
    m_openDenied = false;
    ushort version = 0;
    if (m_hid) {
        uchar layout = 0;
        m_hid->hid_80H_GetFWVersion(version, layout);
    }
    m_kbLayoutType = 0;
    // Only a real answer counts: a keyboard that is gone must not move the next edit into another
    // profile's file than the one on screen. Once the UI shows a profile, a keyboard that comes back
    // on another one is switched to it, so what is on screen is what the keyboard uses.
    uchar profile = 0;
    const bool answered = m_hid && m_hid->hid_A1H_GetCurrentProfile(profile);
    if (answered && !m_uiShown)
        m_currentProfile = profile;
    else if (answered && profile != m_currentProfile)
        m_hid->hid_21H_SetCurrentProfile(m_currentProfile);
    m_keyNameMap = KeyCodeTable::nameMap(loadUsbStr(), loadUsbCode());
    publishDeviceState(checkedDeviceState(version));
    // Changes kept while the keyboard was away go out now, reported like an apply.
    if (m_uiShown && isLinkUsable() && m_unsent.parts(m_currentProfile) != 0) {
        const int ticket = beginApply();
        sendUnsent();
        endApply(ticket);
    }
}

void myQQuickView::syncLed()
{
    QSettings *profile = currentProfileSettings();
    if (!m_hid || !hasProfile("syncLed", profile, m_currentProfile))
        return;
    // A profile with changes the keyboard lacks (kept while it was away, imported, reset) is sent
    // from its file instead: the keyboard's older values must not overwrite them.
    if (m_unsent.parts(m_currentProfile) != 0) {
        if (isLinkUsable())
            sendUnsent();
        return;
    }
    const KeyboardLighting lighting = KeyboardLighting::read(*m_hid);
    ProfileStore(*profile).setLighting(lighting.ledType, lighting.colors);
}

void myQQuickView::ui_01H_SetReportRate(uchar rate)
{
    if (!m_hid || m_hid->currentDeviceIndex() != 1)
        return;
    if (QSettings *profile = currentProfileSettings();
        hasProfile("ui_01H_SetReportRate", profile, m_currentProfile))
        isWritten("ui_01H_SetReportRate", ProfileStore(*profile).setReportRate(rate));
}

void myQQuickView::ui_02H_SetKeyboardMode(uchar mode)
{
    if (!m_hid)
        return;
    // Read and write back as one: another mode change from an event in between would be undone.
    const Hid_Thread::CommandGroup readModifyWrite(m_hid);
    uchar option1 = 0, option2 = 0, option3 = 0;
    m_hid->hid_82H_GetKeyboardoption(option1, option2, option3);
    m_hid->hid_02H_SetKeyboardoption(mode, option2, option3);
}

void myQQuickView::ui_04H_SetButtonSensitivity(uchar sens1)
{
    if (m_hid)
        m_hid->hid_04H_SetButtonSensitivity(sens1);
}

void myQQuickView::ui_08H_SetLEDType(
    uchar type, uchar brightness, uchar speed, uchar direction, uchar color, uchar bl0, uchar bl1)
{
    QSettings *profile = currentProfileSettings();
    if (!hasProfile("ui_08H_SetLEDType", profile, m_currentProfile))
        return;
    const QVariantList ledType
        = { int(type), int(brightness), int(speed), int(direction), int(color), int(bl0), int(bl1) };
    if (isWritten("ui_08H_SetLEDType", ProfileStore(*profile).setLedType(ledType)))
        sendLedType(ledType);
}

void myQQuickView::ui_0C0DH_SetKeyMatrix(QVariantList src256)
{
    QSettings *profile = currentProfileSettings();
    if (!isComplete("ui_0C0DH_SetKeyMatrix", src256, DevicePayloads::keyMatrixLength)
        || !hasProfile("ui_0C0DH_SetKeyMatrix", profile, m_currentProfile))
        return;
    if (isWritten("ui_0C0DH_SetKeyMatrix", ProfileStore(*profile).setKeyMatrix(m_kbLayoutType, src256)))
        sendKeyMatrix(src256);
}

void myQQuickView::ui_12H_SetUserPicture(uchar index, uchar option, QVariantList src384)
{
    constexpr uchar storeOnly = 255;
    QSettings *profile = currentProfileSettings();
    if ((option != storeOnly && !isComplete("ui_12H_SetUserPicture", src384, DevicePayloads::pictureLength))
        || !hasProfile("ui_12H_SetUserPicture", profile, m_currentProfile))
        return;
    if (isWritten("ui_12H_SetUserPicture", ProfileStore(*profile).setUserPicture(index, src384))
        && option != storeOnly)
        sendPicture(index, src384);
}

void myQQuickView::ui_13H_SetRecoveryData()
{
    if (m_hid)
        m_hid->hid_13H_SetRecoveryData();
}

void myQQuickView::ui_21H_SetCurrentProfile(int profile)
{
    m_currentProfile = quint8(profile);
    // Without a keyboard the choice waits: the next device check switches the keyboard to it.
    if (isLinkUsable())
        m_hid->hid_21H_SetCurrentProfile(m_currentProfile);
    refreshDeviceState();
}

void myQQuickView::ui_30H_SetColor(QVariantList src21)
{
    QSettings *profile = currentProfileSettings();
    if (!isComplete("ui_30H_SetColor", src21, DevicePayloads::colorListLength)
        || !hasProfile("ui_30H_SetColor", profile, m_currentProfile))
        return;
    if (isWritten("ui_30H_SetColor", ProfileStore(*profile).setColors(src21)))
        sendColors(src21);
}

QString myQQuickView::ui_80H_GetFWVersion()
{
    ushort version = 0;
    uchar layout = 0;
    if (m_hid)
        m_hid->hid_80H_GetFWVersion(version, layout);
    return DevicePayloads::firmwareVersionText(version);
}

QVariant myQQuickView::ui_80H_GetHWMode()
{
    return int(m_kbLayoutType);
}

QVariant myQQuickView::ui_81H_GetReportRate()
{
    return 0;
}

QVariant myQQuickView::ui_82H_GetKeyboardMode()
{
    uchar option1 = 0, option2 = 0, option3 = 0;
    if (m_hid)
        m_hid->hid_82H_GetKeyboardoption(option1, option2, option3);
    return int(option1);
}

QVariant myQQuickView::ui_84H_GetButtonSensitivity()
{
    uchar sensitivity = 0;
    if (m_hid)
        m_hid->hid_84H_GetButtonSensitivity(sensitivity);
    return int(sensitivity);
}

QVariantList myQQuickView::ui_88H_GetLEDType()
{
    QSettings *profile = currentProfileSettings();
    return hasProfile("ui_88H_GetLEDType", profile, m_currentProfile) ? ProfileStore(*profile).ledType()
                                                                      : QVariantList();
}

QVariantList myQQuickView::ui_8C8DH_GetKeyMatrix()
{
    QByteArray matrix(DevicePayloads::keyMatrixLength, '\0');
    if (m_hid) {
        m_hid->hid_8CH_GetKeyMatrix_1(DevicePayloads::bytes(matrix));
        m_hid->hid_8DH_GetKeyMatrix_2(DevicePayloads::bytes(matrix, DevicePayloads::keyMatrixLength / 2));
    }
    QVariantList values;
    for (char b : std::as_const(matrix))
        values.append(int(uchar(b)));
    return values;
}

QVariantList myQQuickView::ui_92H_GetUserPicture(uchar index)
{
    QSettings *profile = currentProfileSettings();
    return hasProfile("ui_92H_GetUserPicture", profile, m_currentProfile)
        ? ProfileStore(*profile).userPicture(index)
        : QVariantList(DevicePayloads::pictureLength, 0);
}

QVariant myQQuickView::ui_A1H_GetCurrentProfile()
{
    return int(m_currentProfile);
}

QVariantList myQQuickView::ui_B0H_GetColor()
{
    QSettings *profile = currentProfileSettings();
    return hasProfile("ui_B0H_GetColor", profile, m_currentProfile) ? ProfileStore(*profile).colors()
                                                                    : QVariantList();
}
