// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboardsession.h"

#include "devicepayloads.h"
#include "effectchoice.h"
#include "hardwaredefinition.h"
#include "keyboardlighting.h"
#include "profilefiles.h"
#include "profileparts.h"
#include "profilestore.h"
#include "settingsfilecheck.h"

#include <QSettings>

namespace {
// Holds one conversation with the keyboard and keeps the profile files in step with it.
// connectKeyboard finds the device, takes the turn on its node and reads the current profile; the
// presence it records decides whether later calls may send. Switching a profile copies the
// keyboard's lighting into the file, while applying an effect or sending a profile goes from file
// or caller to keyboard. The send helpers wait for their writes and read the data back, and a
// mismatch counts as failure.
constexpr int pictureIndexBase = 0x33; // effect code of user picture 0
constexpr quint8 layoutAfterSync = 0; // the window's layout number once it has read the keyboard

// Gives the HID calls a writable pointer into the block. It holds only while the array lives and
// is not resized.
uchar *bytes(QByteArray &block, int offset = 0)
{
    return reinterpret_cast<uchar *>(block.data()) + offset;
}

QList<int> ints(const QVariantList &values)
{
    QList<int> out;
    // Text that is no number becomes 0, so the result has as many entries as the input.
    for (const QVariant &v : values)
        out.append(v.toString().trimmed().toInt());
    return out;
}
} // namespace

KeyboardSession::KeyboardSession(const HidApi &api, const DataPaths &paths, QObject *parent)
    : QObject(parent)
    , m_hid(api)
    , m_paths(paths)
{
    // Notifications are the window's business: a session without one never listens for them.
    m_hid.setListens(false);
    // As the window does at start: a configuration file that is planted or damaged is set aside.
    SettingsFileCheck::setAsideIfUnfit(m_paths.apConfig());
    // One slot per profile, null until profile opens its file on first use.
    m_profiles.resize(HardwareDefinition::maxProfile(m_paths.hardwareDefinition()), nullptr);
}

KeyboardSession::~KeyboardSession()
{
    // Pending settings are written out before the device side is shut down.
    syncFiles();
    m_hid.shutdown();
}

QList<QSettings *> &KeyboardSession::profiles()
{
    // Callers such as import and export take the whole list, so each slot is tried first. The
    // returned reference is the session's own list, not a copy.
    for (int k = 0; k < m_profiles.size(); ++k)
        profile(k);
    return m_profiles;
}

QSettings *KeyboardSession::profile(int k)
{
    // Also covers a profile number reported by the keyboard that has no slot here; applyLedType
    // turns the null into an error message.
    if (k < 0 || k >= m_profiles.size())
        return nullptr;
    if (!m_profiles.at(k))
        m_profiles[k] = ProfileFiles::openOne(m_paths, k, this);
    return m_profiles.at(k);
}

KeyboardSession::Presence KeyboardSession::connectKeyboard()
{
    QSettings devInfo(QStringLiteral(":/DevInfo.ini"), QSettings::IniFormat);
    QStringList productNames;
    if (SettingsFileCheck::isReadable(m_paths.apConfig())) {
        const QSettings apConfig(m_paths.apConfig(), QSettings::IniFormat);
        productNames = apConfig.value(QStringLiteral("common/product_name")).toStringList();
    }
    m_hid.replaceDevices(readDeviceDescriptions(devInfo, productNames));

    // Read after replaceDevices, since the device list and the denied path belong to the new
    // search.
    m_deniedPath = m_hid.deniedPath();
    // With an empty list value gives a default record, whose empty paths lead to NotFound below.
    const DeviceRecord found = m_hid.devices().value(0);
    m_productName = found.productName;
    // Tested before the empty paths, so a denied node is reported as a permission problem and not
    // as a missing keyboard.
    if (!m_deniedPath.isEmpty())
        return m_presence = Presence::CannotOpen;
    if (found.commandPath.isEmpty() || found.notificationPath.isEmpty())
        return m_presence = Presence::NotFound;
    // Another one-shot action on this keyboard finishes first; its frames and ours never mix.
    if (!takeTurn())
        return m_presence = Presence::InUse;
    m_firmwareVersion = 0;
    m_hid.hid_80H_GetFWVersion(m_firmwareVersion, m_layout);
    // The list is read again because found is a copy from before the open.
    if (m_hid.devices().value(0).commandPath.isEmpty())
        return m_presence = Presence::CannotOpen; // a failed open empties the path
    return m_presence = readCurrentProfile() ? Presence::Found : Presence::NoAnswer;
}

bool KeyboardSession::takeTurn()
{
    // Waits up to NodeLockWaitMs for the lock on the first device's command node. After endTurn it
    // must be taken again before more frames are sent.
    return m_nodeLock.acquire(m_hid.devices().value(0).commandPath, NodeLockWaitMs);
}

void KeyboardSession::endTurn()
{
    // Writes still under way must finish inside the turn; releasing first would let them mix with
    // the frames of the next holder.
    m_hid.waitForWriteTransfer();
    m_nodeLock.release();
}

bool KeyboardSession::readCurrentProfile()
{
    // The LED type read is the one command whose answer says whether the transfer went through.
    uchar led[7] = {};
    // The seven values are thrown away and only the result counts. On failure m_currentProfile
    // keeps its earlier value.
    if (!m_hid.hid_88H_GetLEDType(led[0], led[1], led[2], led[3], led[4], led[5], led[6]))
        return false;
    uchar current = 0;
    m_hid.hid_A1H_GetCurrentProfile(current);
    m_currentProfile = current;
    return true;
}

QString KeyboardSession::presenceText() const
{
    switch (m_presence) {
    case Presence::NotFound:
        return QStringLiteral("no keyboard found");
    case Presence::CannotOpen:
        if (!m_deniedPath.isEmpty())
            return QStringLiteral("the keyboard was found but cannot be opened: permission denied on %1; "
                                  "q5config --doctor says how to fix it")
                .arg(m_deniedPath);
        return QStringLiteral("the keyboard was found but cannot be opened");
    case Presence::NoAnswer:
        return QStringLiteral("the keyboard does not answer");
    case Presence::InUse:
        return QStringLiteral("another program kept the keyboard busy for %1 s; nothing was sent")
            .arg(NodeLockWaitMs / 1000);
    case Presence::Found:
        break;
    }
    return QStringLiteral("keyboard found");
}

// Judges by the presence recorded last and sends nothing itself, so connectKeyboard has to run
// first. On failure error receives the text for that presence.
bool KeyboardSession::needsKeyboard(QString *error) const
{
    if (m_presence == Presence::Found)
        return true;
    *error = presenceText();
    return false;
}

// Sends the new number, then asks the keyboard which profile it is on; only a matching answer
// changes m_currentProfile. k counts from 0, while the messages add 1.
bool KeyboardSession::switchProfile(int k, QString *error)
{
    QSettings *file = profile(k);
    if (!needsKeyboard(error))
        return false;
    if (!file) {
        *error = QStringLiteral("profile %1 has no profile file").arg(k + 1);
        return false;
    }
    m_hid.hid_21H_SetCurrentProfile(uchar(k));
    m_hid.waitForWriteTransfer();
    // Preset to a value that is no expected profile number, so a variable left unfilled does not
    // pass for a switch to profile 0.
    uchar now = 0xFF;
    m_hid.hid_A1H_GetCurrentProfile(now);
    if (now != k) {
        *error = QStringLiteral("the keyboard did not switch to profile %1").arg(k + 1);
        return false;
    }
    m_currentProfile = k;
    // The keyboard's lighting goes into the file here, not the other way round. The switch itself
    // is already confirmed, so its success does not depend on this read.
    readLighting(*file);
    file->sync();
    return true;
}

bool KeyboardSession::readLighting(QSettings &file)
{
    const KeyboardLighting lighting = KeyboardLighting::read(m_hid);
    ProfileStore(file).setLighting(lighting.ledType, lighting.colors);
    return !lighting.colors.isEmpty();
}

// Palette and picture go first, so the effect starts with its data in place. If either is refused,
// the file's LED type is not changed. The file is saved before the effect is sent, so it holds the
// new choice even when that last step returns false.
bool KeyboardSession::applyLedType(const QList<int> &led, QString *error)
{
    if (!needsKeyboard(error))
        return false;
    QSettings *file = profile(m_currentProfile);
    if (!file) {
        *error = QStringLiteral("the keyboard's profile %1 has no profile file").arg(m_currentProfile + 1);
        return false;
    }
    ProfileStore store(*file);
    const QVariantList colors = store.colors();
    // A list shorter than a full palette is not sent, and the keyboard keeps the colours it has.
    if (colors.size() >= DevicePayloads::colorListLength && !sendColors(colors, error))
        return false;
    const int code = led.value(0);
    if (EffectChoice::isPicture(code)) {
        // Code 0x35 gives index 2, the third picture.
        const int index = code - pictureIndexBase;
        if (!sendPicture(index, store.userPicture(index), error))
            return false;
    }
    QVariantList stored;
    for (int b : led)
        stored.append(b);
    store.setLedType(stored);
    file->sync();
    return sendLedType(led, error);
}

bool KeyboardSession::sendProfile(int k, QString *error)
{
    QSettings *file = profile(k);
    if (!needsKeyboard(error) || !file)
        return false;
    // The send calls carry no profile number, so k has to be the profile the keyboard is on.
    if (k != m_currentProfile) {
        *error = QStringLiteral("profile %1 is not the keyboard's current profile").arg(k + 1);
        return false;
    }
    // A part the file does not hold is left as the keyboard has it.
    return ProfileParts::read(ProfileStore(*file), layoutAfterSync)
        .forEach([&](ProfileParts::Part part, int index, const QVariantList &values) {
            switch (part) {
            case ProfileParts::Part::Colors:
                return sendColors(values, error);
            case ProfileParts::Part::Picture:
                return sendPicture(index, values, error);
            case ProfileParts::Part::KeyMatrix:
                return sendKeyMatrix(values, error);
            case ProfileParts::Part::LedType:
                return sendLedType(ints(values), error);
            }
            return true;
        });
}

// Needs seven entries in led, as they are indexed directly. Success requires that the read back
// works and that each byte matches.
bool KeyboardSession::sendLedType(const QList<int> &led, QString *error)
{
    m_hid.hid_08H_SetLEDType(uchar(led[0]), uchar(led[1]), uchar(led[2]), uchar(led[3]), uchar(led[4]),
        uchar(led[5]), uchar(led[6]));
    m_hid.waitForWriteTransfer();
    uchar back[7] = {};
    const bool read = m_hid.hid_88H_GetLEDType(back[0], back[1], back[2], back[3], back[4], back[5], back[6]);
    for (int i = 0; i < 7 && read; ++i) {
        if (back[i] != uchar(led[i]))
            break;
        // Reached only while the bytes have matched, so index 6 means all seven agree. A failed
        // read skips the loop and ends in the error.
        if (i == 6)
            return true;
    }
    *error = QStringLiteral("the keyboard did not take the lighting effect");
    return false;
}

bool KeyboardSession::sendColors(const QVariantList &colors, QString *error)
{
    QByteArray block = DevicePayloads::sevenColorBlock(colors);
    m_hid.hid_30H_SetSevenColor(bytes(block));
    m_hid.waitForWriteTransfer();
    QByteArray back(DevicePayloads::sevenColorBlockLength, '\0');
    // Only the first colorListLength bytes, the palette itself, are compared; a difference later
    // in the block is no failure.
    if (m_hid.hid_B0H_GetSevenColor(bytes(back))
        && back.left(DevicePayloads::colorListLength) == block.left(DevicePayloads::colorListLength))
        return true;
    *error = QStringLiteral("the keyboard did not take the colour palette");
    return false;
}

bool KeyboardSession::sendPicture(int index, const QVariantList &picture, QString *error)
{
    QList<QByteArray> planes = DevicePayloads::picturePlanes(picture);
    // Each plane is confirmed before the next is sent. A mismatch stops the loop, and planes
    // already sent stay on the keyboard.
    for (int plane = 0; plane < planes.size(); ++plane) {
        m_hid.hid_12H_SetUserPicture(uchar(index), uchar(plane), bytes(planes[plane]));
        m_hid.waitForWriteTransfer();
        QByteArray back(DevicePayloads::planeLength, '\0');
        m_hid.hid_92H_GetUserPicture(uchar(index), uchar(plane), bytes(back));
        if (back != planes.at(plane)) {
            *error = QStringLiteral("the keyboard did not take user picture %1").arg(index + 1);
            return false;
        }
    }
    return true;
}

bool KeyboardSession::sendKeyMatrix(const QVariantList &matrix, QString *error)
{
    QByteArray block = DevicePayloads::keyMatrix(matrix);
    // The matrix travels as two commands, the second starting at the middle of the block. Reading
    // back fills one buffer at the same offsets, so a single comparison covers both halves.
    const int half = DevicePayloads::keyMatrixLength / 2;
    m_hid.hid_0CH_SetKeyMatrix_1(bytes(block));
    m_hid.hid_0DH_SetKeyMatrix_2(bytes(block, half));
    m_hid.waitForWriteTransfer();
    QByteArray back(DevicePayloads::keyMatrixLength, '\0');
    m_hid.hid_8CH_GetKeyMatrix_1(bytes(back));
    m_hid.hid_8DH_GetKeyMatrix_2(bytes(back, half));
    if (back == block)
        return true;
    *error = QStringLiteral("the keyboard did not take the key assignments");
    return false;
}

void KeyboardSession::syncFiles()
{
    for (QSettings *file : std::as_const(m_profiles)) {
        // Slots whose file was never opened are still null and have nothing to write.
        if (file)
            file->sync();
    }
}
