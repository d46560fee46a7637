// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboardmirror.h"

#include <cstring>

using namespace q5protocol;

namespace {
// Remembers what the keyboard holds, so that reads can be answered without asking it. Commands
// come in through take(), which stores a write's parameters or a read's results in the same place;
// forget() empties that place again, and answer() and the small views copy out of it. An empty
// byte array stands for "unknown" throughout. Lighting, key matrices, pictures and palette are
// kept per profile and found through m_profile, so a change of profile switches to another set
// without erasing the one left.
QByteArray bytesOf(const uchar *from, int length)
{
    return QByteArray(reinterpret_cast<const char *>(from), length);
}

void copyInto(const QByteArray &from, uchar *to)
{
    std::memcpy(to, from.constData(), size_t(from.size()));
}
} // namespace

// Blocks are addressed by their writing opcode's reading twin and its parameters: key matrix
// halves, picture planes and the palette of the current profile, macros of the keyboard.
int KeyboardMirror::blockKey(uchar opcode, uchar param1, uchar param2)
{
    switch (opcode) {
    case SetKeyMatrix1:
    case GetKeyMatrix1:
        return 1;
    case SetKeyMatrix2:
    case GetKeyMatrix2:
        return 2;
    case SetSevenColor:
    case GetSevenColor:
        return 3;
    case SetUserPicture:
    case GetUserPicture:
        // Starts at 0x100 to stay clear of the fixed keys above: parameters 1 and 2 give 0x112.
        // Two pictures keep different keys as long as param2 is below 16.
        return 0x100 + param1 * 0x10 + param2;
    default:
        return 0;
    }
}

// While the current profile is not known, what is learnt of it is kept under -1 until it is.
KeyboardMirror::Profile *KeyboardMirror::profile()
{
    // Creates an empty entry when there is none, so the result is never null; the const overload
    // below inserts nothing and returns null instead.
    return &m_profiles[m_profile];
}

const KeyboardMirror::Profile *KeyboardMirror::profile() const
{
    const auto it = m_profiles.constFind(m_profile);
    return it == m_profiles.cend() ? nullptr : &*it;
}

// A read and the write it mirrors hold the same part: the write's parameters are what the read
// answers.
namespace {
// Lets take() handle a read and its write in one case. The current profile is left out on purpose:
// reading it and setting it treat the entry under -1 differently. Opcodes without a twin come back
// unchanged.
uchar writingTwin(uchar opcode)
{
    switch (opcode) {
    case GetKeyboardOption:
        return SetKeyboardOption;
    case GetButtonSensitivity:
        return SetButtonSensitivity;
    case GetLedType:
        return SetLedType;
    case GetMacroKey:
        return SetMacroKey;
    case GetKeyMatrix1:
        return SetKeyMatrix1;
    case GetKeyMatrix2:
        return SetKeyMatrix2;
    case GetUserPicture:
        return SetUserPicture;
    case GetSevenColor:
        return SetSevenColor;
    default:
        return opcode;
    }
}
} // namespace

void KeyboardMirror::take(const DeviceCommand &command)
{
    if (command.isJob())
        return;
    // Skips the report id and the opcode, so p[0] is frame byte 2.
    const uchar *p = command.frame.data() + 2; // parameters as sent
    // The bytes the part holds: a write's parameters, a read's results.
    const uchar *v = command.isReading() ? command.response.data() + 2 : p;
    // A deep copy, so the mirror does not depend on the command's buffer. A command of length 0
    // gives an empty array, which counts as unknown.
    const QByteArray block = bytesOf(command.block.data(), command.length);
    switch (writingTwin(command.opcode())) {
    case SetKeyboardOption:
        m_options = bytesOf(v, 3);
        break;
    case SetButtonSensitivity:
        m_sensitivity = bytesOf(v, 1);
        break;
    case SetLedType:
        profile()->ledType = bytesOf(v, int(LedTypeLength));
        break;
    case SetMacroKey:
        m_macros[p[1]] = block;
        break;
    case SetKeyMatrix1:
    case SetKeyMatrix2:
    case SetUserPicture:
    case SetSevenColor:
        // The key comes from the parameters as sent, for reads too, so that forget() finds the
        // same entry from the same frame.
        profile()->blocks[blockKey(command.opcode(), p[1], p[2])] = block;
        break;
    case SetCurrentProfile:
        m_profiles.remove(-1); // it belonged to the profile left, whichever that was
        m_profile = p[0];
        break;
    case SetRecoveryData:
        // The keyboard restores its own settings: nothing it held before is known any more.
        clear();
        break;
    case GetFwVersion:
        m_version = bytesOf(v, 3);
        break;
    case GetCurrentProfile:
        // The answer names the profile that the parts under -1 were learnt from, so they move
        // there: with an answer of 2, the entry under -1 becomes entry 2 and replaces one already
        // stored.
        if (m_profile < 0 && m_profiles.contains(-1))
            m_profiles[v[0]] = m_profiles.take(-1);
        m_profile = v[0];
        break;
    default:
        break;
    }
}

void KeyboardMirror::forget(const DeviceCommand &read)
{
    const uchar op = read.opcode();
    const uchar *p = read.frame.data() + 2;
    switch (op) {
    case GetFwVersion:
        m_version.clear();
        break;
    case GetKeyboardOption:
        m_options.clear();
        break;
    case GetButtonSensitivity:
        m_sensitivity.clear();
        break;
    case GetCurrentProfile:
        // What was learnt under -1 goes as well, since it can no longer be tied to one profile.
        // Entries under known profile numbers stay and serve again once the current profile is
        // learnt.
        m_profiles.remove(-1);
        m_profile = -1;
        break;
    case GetLedType:
        profile()->ledType.clear();
        break;
    case GetMacroKey:
        m_macros.remove(p[1]);
        break;
    case GetKeyMatrix1:
    case GetKeyMatrix2:
    case GetUserPicture:
    case GetSevenColor:
        profile()->blocks.remove(blockKey(op, p[1], p[2]));
        break;
    default:
        break;
    }
}

void KeyboardMirror::takeNotification(const QVariantList &ledType)
{
    // A list that is too short is ignored whole, and the lighting known so far stays; values past
    // the seventh are not looked at.
    if (ledType.size() < int(LedTypeLength))
        return;
    QByteArray bytes;
    for (int i = 0; i < int(LedTypeLength); ++i)
        bytes.append(char(uchar(ledType.at(i).toInt())));
    profile()->ledType = bytes;
}

bool KeyboardMirror::answer(
    uchar opcode, uchar param1, uchar param2, DeviceCommand::Frame &response, uchar *block) const
{
    uchar *r = response.data() + 2;
    const Profile *current = profile();
    // Writes only as many bytes as are stored: a version fills response bytes 2 to 4 and leaves
    // the rest of the frame as the caller had it.
    const auto give = [&](const QByteArray &known) {
        if (known.isEmpty())
            return false;
        copyInto(known, r);
        return true;
    };
    switch (opcode) {
    case GetFwVersion:
        return give(m_version);
    case GetKeyboardOption:
        return give(m_options);
    case GetButtonSensitivity:
        return give(m_sensitivity);
    case GetCurrentProfile:
        if (m_profile < 0)
            return false;
        r[0] = uchar(m_profile);
        return true;
    case GetLedType:
        // Null when nothing was learnt of the current profile yet; that is answered as unknown.
        return current && give(current->ledType);
    case GetMacroKey: {
        const QByteArray known = m_macros.value(param1);
        if (known.isEmpty() || !block)
            return false;
        copyInto(known, block);
        return true;
    }
    case GetKeyMatrix1:
    case GetKeyMatrix2:
    case GetUserPicture:
    case GetSevenColor: {
        const QByteArray known
            = current ? current->blocks.value(blockKey(opcode, param1, param2)) : QByteArray();
        // The caller's block must have room for as many bytes as were stored for this part,
        // because the stored size decides how much is copied.
        if (known.isEmpty() || !block)
            return false;
        copyInto(known, block);
        return true;
    }
    default:
        return false;
    }
}

KeyboardMirror KeyboardMirror::unshared() const
{
    // Building from pointer and size copies the bytes, where the copy constructor would only share
    // them.
    const auto own = [](const QByteArray &bytes) { return QByteArray(bytes.constData(), bytes.size()); };
    const auto ownBlocks = [&own](const QMap<int, QByteArray> &blocks) {
        QMap<int, QByteArray> copy;
        for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
            copy.insert(it.key(), own(it.value()));
        return copy;
    };
    KeyboardMirror copy;
    copy.m_version = own(m_version);
    copy.m_options = own(m_options);
    copy.m_sensitivity = own(m_sensitivity);
    copy.m_profile = m_profile;
    // Each entry is rebuilt under its old key, the one under -1 included, so the copy gives the
    // same answers.
    for (auto it = m_profiles.cbegin(); it != m_profiles.cend(); ++it)
        copy.m_profiles.insert(it.key(), Profile { own(it->ledType), ownBlocks(it->blocks) });
    copy.m_macros = ownBlocks(m_macros);
    return copy;
}

bool KeyboardMirror::firmwareVersion(ushort &version, uchar &layoutByte) const
{
    if (m_version.size() < 3)
        return false;
    // High byte first: 0x01 and 0x23 give 1 * 256 + 35 = 291. The casts matter where char is
    // signed, as a byte of 0x80 or more would count as negative.
    version = ushort(uchar(m_version[0]) * 256 + uchar(m_version[1]));
    layoutByte = uchar(m_version[2]);
    return true;
}

bool KeyboardMirror::keyboardOptions(std::array<uchar, 3> &options) const
{
    if (m_options.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        options[size_t(i)] = uchar(m_options[i]);
    return true;
}

bool KeyboardMirror::sensitivity(uchar &value) const
{
    if (m_sensitivity.isEmpty())
        return false;
    value = uchar(m_sensitivity[0]);
    return true;
}

bool KeyboardMirror::currentProfile(uchar &profile) const
{
    if (m_profile < 0)
        return false;
    profile = uchar(m_profile);
    return true;
}
