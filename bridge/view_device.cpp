// SPDX-License-Identifier: GPL-3.0-or-later
// Device command bridge: the UI's value lists to the keyboard's commands, with the current
// profile's file kept in step (stored first, then sent).
#include "bridgelog.h"
#include "myqquickview.h"

#include "devicepayloads.h"
#include "hid_thread.h"
#include "keycodetable.h"
#include "profilestore.h"

#include <QDebug>
#include <QQuickItem>
#include <QSettings>

namespace {

// A list read by position must be complete: a short one would send made-up values.
bool isComplete(const char *slot, const QVariantList &list, int needed)
{
    if (list.size() >= needed)
        return true;
    qCWarning(
        bridgeLog, "%s: %d values given, %d needed; nothing stored or sent", slot, int(list.size()), needed);
    return false;
}

bool hasProfile(const char *slot, const QSettings *profile, int current)
{
    if (profile)
        return true;
    qCWarning(bridgeLog, "%s: profile %d has no profile file; ignored", slot, current);
    return false;
}
} // namespace

bool myQQuickView::isWritten(const char *slot, bool written)
{
    if (written)
        return true;
    qCWarning(bridgeLog, "%s: p%d.bin could not be written; nothing sent to the keyboard", slot,
        m_currentProfile + 1);
    m_applies.noteNotWritten();
    return false;
}

void myQQuickView::syncFW()
{
    m_openDenied = false;
    m_kbLayoutType = 0;
    m_keyNameMap = KeyCodeTable::nameMap(loadUsbStr(), loadUsbCode());
    if (!m_hid) {
        finishSyncFW(false, 0);
        return;
    }
    // Asked in the device check's turn; the options and the sensitivity only fill the link's copy
    // of the keyboard, which the key page reads.
    m_fwSync = { m_hid->requestRead(q5protocol::GetFwVersion), 0, 0 };
    m_hid->requestRead(q5protocol::GetKeyboardOption);
    m_hid->requestRead(q5protocol::GetButtonSensitivity);
    m_fwSync.profileId = m_hid->requestRead(q5protocol::GetCurrentProfile);
}

void myQQuickView::onReadAnswered(quint64 id, uchar, CommandResult result, const QByteArray &answer)
{
    const bool done = result == CommandResult::Done;
    const auto byte = [&](int i) { return uchar(answer.at(i)); };
    if (id == m_fwSync.versionId) {
        m_fwSync.version = done ? ushort(byte(0) * 256 + byte(1)) : 0;
    } else if (id == m_fwSync.profileId) {
        m_fwSync.profileId = 0;
        // A switch issued after the read was asked for is newer than its answer.
        finishSyncFW(done && m_lastSwitchId < id, byte(0));
    } else {
        takeLightingAnswer(id, done, answer);
    }
}

void myQQuickView::takeLightingAnswer(quint64 id, bool done, const QByteArray &answer)
{
    for (int n = 0; n < m_ledSyncs.size(); ++n) {
        LightingSync &sync = m_ledSyncs[n];
        if (id == sync.ledTypeId) {
            for (int i = 0; done && i < int(q5protocol::LedTypeLength); ++i)
                sync.ledType.append(int(uchar(answer.at(i))));
            return;
        }
        if (id != sync.colorsId)
            continue;
        const LightingSync taken = m_ledSyncs.takeAt(n);
        QVariantList colors;
        if (done)
            colors = DevicePayloads::colorsFromDevice(answer.mid(int(q5protocol::FrameLength) - 2));
        QSettings *profile
            = taken.profile < m_profileSettings.size() ? m_profileSettings.at(taken.profile) : nullptr;
        if (profile && taken.edits == m_lightingEdits) {
            ProfileStore store(*profile);
            const QVariantList ledBefore = store.ledType(), colorsBefore = store.colors();
            store.setLighting(taken.ledType, colors);
            // The pages re-read the file only when the keyboard held something else.
            const bool changed = store.ledType() != ledBefore || store.colors() != colorsBefore;
            if (changed && taken.profile == m_currentProfile)
                zzzMorvane();
        }
        Q_EMIT lightingSynced();
        return;
    }
}

void myQQuickView::finishSyncFW(bool answered, uchar profile)
{
    // Only a real answer counts: a keyboard that is gone must not move the next edit into another
    // profile's file than the one on screen. Once the UI shows a profile, a keyboard that is on
    // another one (its own profile key, or another program) is followed; edits still waiting for
    // the profile shown before stay with that profile.
    // A profile picked while the keyboard was away is newer than the keyboard's: it is switched to it.
    if (answered && !m_uiShown) {
        m_currentProfile = profile;
    } else if (answered && profile != m_currentProfile && m_profileChosenOffline && isLinkUsable()) {
        m_hid->hid_21H_SetCurrentProfile(m_currentProfile);
        m_lastSwitchId = m_hid->lastCommandId();
    } else if (answered && profile != m_currentProfile && profile < m_profileSettings.size()) {
        followKeyboardProfile(profile);
    }
    if (answered)
        m_profileChosenOffline = false;
    publishDeviceState(checkedDeviceState(m_fwSync.version));
    // Changes kept while the keyboard was away go out now, reported like an apply.
    if (m_uiShown && isLinkUsable() && hasUnsent()) {
        const int ticket = beginApply();
        sendUnsent();
        endApply(ticket);
    }
    Q_EMIT keyboardSynced();
}

void myQQuickView::followKeyboardProfile(uchar profile)
{
    m_currentProfile = profile;
    refreshDeviceState();
    if (QQuickItem *root = rootObject()) {
        QMetaObject::invokeMethod(
            root, "followKeyboardProfile", Qt::QueuedConnection, Q_ARG(QVariant, int(profile)));
    }
}

void myQQuickView::syncLed()
{
    QSettings *profile = currentProfileSettings();
    // A profile with changes the keyboard lacks (kept while it was away, imported, reset) is sent
    // from its file instead: the keyboard's older values must not overwrite them.
    if (!m_hid || !hasProfile("syncLed", profile, m_currentProfile)
        || m_unsent.parts(m_currentProfile) != 0) {
        if (m_hid && profile && isLinkUsable())
            sendUnsent();
        Q_EMIT lightingSynced();
        return;
    }
    LightingSync sync;
    sync.profile = m_currentProfile;
    sync.edits = m_lightingEdits;
    sync.ledTypeId = m_hid->requestRead(q5protocol::GetLedType);
    sync.colorsId = m_hid->requestRead(q5protocol::GetSevenColor);
    m_ledSyncs.append(sync);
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
    if (!isLinkUsable()) {
        // Sent with the other kept changes when the keyboard is back.
        m_unsent.setKeyboardMode(mode);
        m_unsent.mark(UnsentParts::Keyboard, UnsentParts::KeyboardMode);
        m_applies.noteStored();
        refreshDeviceState();
        return;
    }
    sendKeyboardMode(mode);
}

void myQQuickView::sendKeyboardMode(int mode)
{
    // The other two option bytes go back as the keyboard holds them, including changes still queued.
    std::array<uchar, 3> options {};
    m_hid->mirror().keyboardOptions(options);
    m_unsent.setKeyboardMode(mode);
    sendPart(UnsentParts::Keyboard, UnsentParts::KeyboardMode,
        [&] { m_hid->hid_02H_SetKeyboardoption(uchar(mode), options[1], options[2]); });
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
    ++m_lightingEdits;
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
    m_profileChosenOffline = !isLinkUsable();
    if (!m_profileChosenOffline) {
        m_hid->hid_21H_SetCurrentProfile(m_currentProfile);
        m_lastSwitchId = m_hid->lastCommandId();
    }
    refreshDeviceState();
}

void myQQuickView::ui_30H_SetColor(QVariantList src21)
{
    QSettings *profile = currentProfileSettings();
    if (!isComplete("ui_30H_SetColor", src21, DevicePayloads::colorListLength)
        || !hasProfile("ui_30H_SetColor", profile, m_currentProfile))
        return;
    ++m_lightingEdits;
    if (isWritten("ui_30H_SetColor", ProfileStore(*profile).setColors(src21)))
        sendColors(src21);
}

QString myQQuickView::ui_80H_GetFWVersion()
{
    ushort version = 0;
    uchar layout = 0;
    if (m_hid)
        m_hid->mirror().firmwareVersion(version, layout);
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
    // A mode chosen while the keyboard was away is what it will get.
    if (m_unsent.parts(UnsentParts::Keyboard) & UnsentParts::KeyboardMode)
        return m_unsent.keyboardMode();
    std::array<uchar, 3> options {};
    if (m_hid)
        m_hid->mirror().keyboardOptions(options);
    return int(options[0]);
}

QVariant myQQuickView::ui_84H_GetButtonSensitivity()
{
    uchar sensitivity = 0;
    if (m_hid)
        m_hid->mirror().sensitivity(sensitivity);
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
    // What the link knows of the keyboard's matrix; unknown halves read as zeros and are asked for,
    // so a later call has them.
    QByteArray matrix(DevicePayloads::keyMatrixLength, '\0');
    if (m_hid) {
        const KeyboardMirror keyboard = m_hid->mirror();
        DeviceCommand::Frame response {};
        const int half = DevicePayloads::keyMatrixLength / 2;
        if (!keyboard.answer(q5protocol::GetKeyMatrix1, 0, 0, response, DevicePayloads::bytes(matrix)))
            m_hid->requestRead(q5protocol::GetKeyMatrix1);
        if (!keyboard.answer(q5protocol::GetKeyMatrix2, 0, 0, response, DevicePayloads::bytes(matrix, half)))
            m_hid->requestRead(q5protocol::GetKeyMatrix2);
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
