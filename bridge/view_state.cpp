// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's state as the UI shows it, the results of applies, and the parts of profiles the
// keyboard has not received yet (kept for when it is back, sent from the files).
#include "myqquickview.h"

#include "devicepayloads.h"
#include "hid_thread.h"
#include "profileparts.h"
#include "profilestore.h"

#include <QQuickItem>
#include <QSettings>

void myQQuickView::publishDeviceState(const DeviceState &state)
{
    if (state == m_deviceState)
        return;
    m_deviceState = state;
    Q_EMIT deviceStateChanged();
    if (QQuickItem *root = rootObject()) {
        QMetaObject::invokeMethod(
            root, "setDeviceState", Qt::QueuedConnection, Q_ARG(QVariant, QVariant(m_deviceState.toMap())));
    }
}

void myQQuickView::setPermissionDenied()
{
    m_openDenied = true;
    DeviceState state = m_deviceState;
    state.link = DeviceState::Link::Denied;
    state.firmware.clear();
    publishDeviceState(state);
}

DeviceState myQQuickView::checkedDeviceState(ushort firmwareVersion) const
{
    DeviceState state = m_deviceState;
    // A failed open empties the record's path, so a path left after the reads is a keyboard in reach.
    const QList<DeviceRecord> devices = m_hid ? m_hid->devices() : QList<DeviceRecord>();
    const DeviceRecord record = devices.value(int(m_hid ? m_hid->currentDeviceIndex() : 0));
    state.product = record.productName;
    if (!record.commandPath.isEmpty()) {
        state.link = DeviceState::Link::Connected;
        state.firmware = DevicePayloads::firmwareVersionText(firmwareVersion);
    } else {
        state.link = m_openDenied ? DeviceState::Link::Denied : DeviceState::Link::Absent;
        state.firmware.clear();
    }
    return state;
}

bool myQQuickView::isLinkUsable() const
{
    return m_hid && !m_hid->devices().value(int(m_hid->currentDeviceIndex())).commandPath.isEmpty();
}

void myQQuickView::refreshDeviceState()
{
    DeviceState state = m_deviceState;
    state.busy = m_hid && m_hid->isWriting();
    state.unsent = hasUnsent();
    if (!state.busy)
        m_busyWatch.stop();
    publishDeviceState(state);
}

void myQQuickView::watchBusy()
{
    refreshDeviceState();
    if (m_deviceState.busy && !m_busyWatch.isActive())
        m_busyWatch.start();
}

int myQQuickView::beginApply()
{
    return m_applies.begin(m_hid ? m_hid->lastCommandId() + 1 : 1);
}

void myQQuickView::endApply(int ticket)
{
    m_applies.end(ticket, m_hid ? m_hid->lastCommandId() : 0);
    deliverApplyResults();
}

void myQQuickView::deliverApplyResults()
{
    const QList<ApplyTracker::Outcome> done = m_applies.takeCompleted();
    for (const ApplyTracker::Outcome &outcome : done) {
        const QString result = ApplyTracker::resultName(outcome.result);
        Q_EMIT applyFinished(outcome.ticket, result);
        if (QQuickItem *root = rootObject()) {
            QMetaObject::invokeMethod(root, "applyFinished", Qt::QueuedConnection,
                Q_ARG(QVariant, outcome.ticket), Q_ARG(QVariant, result));
        }
    }
}

void myQQuickView::onCommandFinished(quint64 id, uchar, CommandResult result)
{
    SentPart sent;
    bool known = false;
    if (auto it = m_sentParts.find(id); it != m_sentParts.end()) {
        sent = *it;
        known = true;
        m_sentParts.erase(it);
    } else if (m_sending.active && id >= m_sending.firstId) {
        sent = m_sending.part;
        known = true;
        m_sending.finished.insert(id);
    }
    // What did not reach the keyboard goes out again with the next chance.
    if (known && (result == CommandResult::Failed || result == CommandResult::Busy))
        m_unsent.mark(sent.profile, sent.part);
    m_applies.noteFinished(id, result);
    watchBusy();
    deliverApplyResults();
}

void myQQuickView::sendPart(int profile, unsigned part, const std::function<void()> &send)
{
    if (!isLinkUsable()) {
        m_unsent.mark(profile, part);
        m_applies.noteStored();
        refreshDeviceState();
        return;
    }
    m_unsent.clear(profile, part);
    m_sending = { { profile, part }, m_hid->lastCommandId() + 1, true, {} };
    {
        const Hid_Thread::CommandGroup group(m_hid);
        send();
    }
    m_sending.active = false;
    // Writes report later, through the event loop; the ones already finished were handled meanwhile.
    for (quint64 id = m_sending.firstId; id <= m_hid->lastCommandId(); ++id) {
        if (!m_sending.finished.contains(id))
            m_sentParts.insert(id, m_sending.part);
    }
    watchBusy();
}

void myQQuickView::sendLedType(const QVariantList &ledType)
{
    sendPart(UnsentParts::LedType, [&] {
        uchar b[7] = {};
        for (int i = 0; i < 7; ++i)
            b[i] = uchar(ledType.value(i).toInt());
        m_hid->hid_08H_SetLEDType(b[0], b[1], b[2], b[3], b[4], b[5], b[6]);
    });
}

void myQQuickView::sendColors(const QVariantList &colors)
{
    QByteArray block = DevicePayloads::sevenColorBlock(colors);
    sendPart(UnsentParts::Colors, [&] { m_hid->hid_30H_SetSevenColor(DevicePayloads::bytes(block)); });
}

void myQQuickView::sendPicture(uchar index, const QVariantList &picture)
{
    QList<QByteArray> planes = DevicePayloads::picturePlanes(picture);
    sendPart(UnsentParts::picture(index), [&] {
        for (int plane = 0; plane < planes.size(); ++plane)
            m_hid->hid_12H_SetUserPicture(index, uchar(plane), DevicePayloads::bytes(planes[plane]));
    });
}

void myQQuickView::sendKeyMatrix(const QVariantList &src256)
{
    QByteArray matrix = DevicePayloads::keyMatrix(src256);
    sendPart(UnsentParts::KeyMatrix, [&] {
        m_hid->hid_0CH_SetKeyMatrix_1(DevicePayloads::bytes(matrix));
        m_hid->hid_0DH_SetKeyMatrix_2(DevicePayloads::bytes(matrix, DevicePayloads::keyMatrixLength / 2));
    });
}

bool myQQuickView::hasUnsent() const
{
    return m_unsent.parts(m_currentProfile) != 0 || m_unsent.parts(UnsentParts::Keyboard) != 0;
}

bool myQQuickView::sendUnsent()
{
    if (!hasUnsent())
        return false;
    // The keyboard's own settings first: a macro bound to a key of the profile is there before the
    // key matrix that uses it.
    if (const unsigned keyboard = m_unsent.parts(UnsentParts::Keyboard)) {
        m_unsent.clear(UnsentParts::Keyboard, keyboard);
        for (int slot = 0; slot < UnsentParts::MacroSlots; ++slot) {
            if (!(keyboard & UnsentParts::macroSlot(slot)))
                continue;
            // A macro unbound or deleted meanwhile leaves the keyboard's copy as it is.
            if (const QString name = macroBoundTo(slot); !name.isEmpty())
                sendMacroBlock(uchar(slot), loadMacroIni(name));
        }
        if (keyboard & UnsentParts::KeyboardMode)
            sendKeyboardMode(m_unsent.keyboardMode());
    }
    QSettings *profile = currentProfileSettings();
    const unsigned parts = m_unsent.parts(m_currentProfile);
    if (!profile || parts == 0) {
        refreshDeviceState();
        return true;
    }
    // Parts the file does not hold are left as the keyboard has them.
    m_unsent.clear(m_currentProfile, parts);
    ProfileParts::read(ProfileStore(*profile), m_kbLayoutType)
        .forEach([&](ProfileParts::Part part, int index, const QVariantList &values) {
            switch (part) {
            case ProfileParts::Part::Colors:
                if (parts & UnsentParts::Colors)
                    sendColors(values);
                break;
            case ProfileParts::Part::Picture:
                if (parts & UnsentParts::picture(index))
                    sendPicture(uchar(index), values);
                break;
            case ProfileParts::Part::KeyMatrix:
                if (parts & UnsentParts::KeyMatrix)
                    sendKeyMatrix(values);
                break;
            case ProfileParts::Part::LedType:
                if (parts & UnsentParts::LedType)
                    sendLedType(values);
                break;
            }
            return true;
        });
    refreshDeviceState();
    return true;
}

void myQQuickView::takeProfileFromFile(int profile)
{
    // The keyboard gets the whole new file when the profile is (next) shown, instead of the file
    // taking the keyboard's old lighting.
    ++m_lightingEdits;
    m_unsent.mark(profile, UnsentParts::Whole);
    refreshDeviceState();
}
