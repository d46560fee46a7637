// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware.h"

#include "q5protocol.h"

#include <algorithm>
#include <cstring>

using namespace q5protocol;

namespace {

constexpr unsigned char LastEffect = 0x0C; // effects 0x00..0x0C; the lighting key cycles them

// The marker fills bytes 6 ... 8, right behind the four parameter bytes 2 ... 5.
bool hasFrameMarker(const unsigned char *frame)
{
    return frame[6] == FrameMarker1 && frame[7] == FrameMarker2 && frame[8] == 0x00;
}

bool matches(const unsigned char *bytes, const unsigned char *guard, std::size_t length)
{
    return std::memcmp(bytes, guard, length) == 0;
}

} // namespace

// The report length does not count the report ID: takeDataChunk() expects one byte more.
Firmware::Firmware(KeyboardMemory &memory, int reportLength)
    : m_memory(memory)
    , m_reportLength(reportLength)
{
}

// Ends a transfer in either direction. The change flag and the last response are kept, since both
// are collected separately.
void Firmware::reset()
{
    m_blockOpcode = 0;
    m_incoming.clear();
    m_outgoing.clear();
    m_outgoingPos = 0;
    m_chunkIndex = 0;
}

// Reading clears the flag, so several changes between two calls are reported once.
bool Firmware::takeChanged()
{
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

bool Firmware::takeCommandFrame(const unsigned char *frame, std::size_t length)
{
    // A new command ends whatever was under way, even if the frame is then refused. A
    // half-received block is dropped without having touched the memory.
    reset();
    if (length != FrameLength || frame[0] != ReportId)
        return false;
    const unsigned char opcode = frame[1];
    // 08H and 0FH use bytes 6..8 for parameters; every other frame carries the marker.
    if (opcode != SetLedType && opcode != SetIspBootLoader && !hasFrameMarker(frame))
        return false;
    return isReadingOpcode(opcode) ? startRead(opcode, frame) : startWrite(opcode, frame);
}

// Short settings are applied at once from the frame. Block commands only note what is to come;
// takeDataChunk() collects the bytes and commitBlock() stores them. False means the frame was
// refused.
bool Firmware::startWrite(unsigned char opcode, const unsigned char *frame)
{
    // Parameters start at frame byte 2, so p[0] is frame[2] and p[1] is frame[3].
    const unsigned char *p = frame + 2;
    std::size_t block = 0;
    switch (opcode) {
    case SetKeyboardOption:
        std::copy(p, p + 3, m_memory.options.begin());
        break;
    case SetButtonSensitivity:
        m_memory.sensitivity = p[0];
        break;
    case SetLedType:
        std::copy(p, p + LedTypeLength, currentProfile().ledType.begin());
        break;
    case StopMacroSending:
        if (!matches(p, StopMacroGuard.data(), StopMacroGuard.size()))
            return true; // ignored, as the firmware ignores any unguarded request
        ++m_memory.stopMacroCount;
        break;
    case SetIspBootLoader:
        if (!matches(p, BootLoaderGuard.data(), BootLoaderGuard.size()))
            return true;
        ++m_memory.bootLoaderCount;
        break;
    case SetRecoveryData:
        if (p[0] != RecoveryParam1 || p[1] != RecoveryParam2)
            return false;
        ++m_memory.recoveryCount;
        break;
    case SetCurrentProfile:
        // Checked before it is stored, so a refused number leaves the current profile as it was.
        if (p[0] >= KeyboardMemory::ProfileCount)
            return false;
        m_memory.profile = p[0];
        break;
    case SetKeyMatrix1:
    case SetKeyMatrix2:
    case SetMacroKey:
        block = 128;
        break;
    case SetUserPicture:
        // commitBlock() uses these two bytes as indexes without another check, so they must be
        // refused here.
        if (p[1] >= ProfileMemory::PictureCount || p[2] >= ProfileMemory::PlaneCount)
            return false;
        block = 128;
        break;
    case SetSevenColor:
        block = 64;
        break;
    default:
        return false;
    }
    // No block to wait for: the command is complete and the memory has changed. The ignored
    // requests returned earlier and do not set the flag.
    if (block == 0) {
        m_changed = true;
        return true;
    }
    m_blockOpcode = opcode;
    // The frame is kept because the macro, picture and plane numbers are needed again once the
    // last chunk is in.
    std::copy(frame, frame + FrameLength, m_blockFrame.begin());
    m_incomingExpected = block;
    return true;
}

// Short answers are written into the response frame; longer data goes to m_outgoing, which
// giveDataChunk() then hands out piece by piece.
bool Firmware::startRead(unsigned char opcode, const unsigned char *frame)
{
    const unsigned char *p = frame + 2;
    // The response begins as an echo of the request, and the answer overwrites it from byte 2 on.
    // For block reads the echo stays unchanged.
    std::copy(frame, frame + FrameLength, m_response.begin());
    unsigned char *r = m_response.data() + 2;
    const ProfileMemory &profile = currentProfile();
    switch (opcode) {
    case GetFwVersion:
        // High byte first: version 0x0123 is sent as 0x01, 0x23.
        r[0] = static_cast<unsigned char>(m_memory.version >> 8);
        r[1] = static_cast<unsigned char>(m_memory.version);
        r[2] = m_memory.layout;
        break;
    case GetKeyboardOption:
        std::copy(m_memory.options.begin(), m_memory.options.end(), r);
        break;
    case GetButtonSensitivity:
        r[0] = m_memory.sensitivity;
        break;
    case GetLedType:
        std::copy(profile.ledType.begin(), profile.ledType.end(), r);
        break;
    case GetCurrentProfile:
        r[0] = m_memory.profile;
        break;
    case GetKeyMatrix1:
        m_outgoing.assign(profile.keyMatrix.begin(), profile.keyMatrix.begin() + 128);
        break;
    case GetKeyMatrix2:
        m_outgoing.assign(profile.keyMatrix.begin() + 128, profile.keyMatrix.end());
        break;
    case GetMacroKey: {
        // find() instead of operator[], so that reading a macro never stored creates no entry; it
        // is answered with zeros.
        const auto it = m_memory.macros.find(p[1]);
        if (it == m_memory.macros.end())
            m_outgoing.assign(KeyboardMemory::MacroLength, 0);
        else
            m_outgoing.assign(it->second.begin(), it->second.end());
        break;
    }
    case GetUserPicture: {
        if (p[1] >= ProfileMemory::PictureCount || p[2] >= ProfileMemory::PlaneCount)
            return false;
        const auto plane = profile.pictures[p[1]].begin() + p[2] * ProfileMemory::PlaneLength;
        m_outgoing.assign(plane, plane + ProfileMemory::PlaneLength);
        break;
    }
    case GetSevenColor:
        m_outgoing.assign(profile.sevenColor.begin(), profile.sevenColor.end());
        break;
    default:
        return false;
    }
    return true;
}

// Copies without using up the response, so it can be fetched again until the next read command
// replaces it.
bool Firmware::giveResponseFrame(unsigned char *frame, std::size_t length) const
{
    if (length < FrameLength)
        return false;
    std::copy(m_response.begin(), m_response.end(), frame);
    return true;
}

bool Firmware::takeDataChunk(const unsigned char *chunk, std::size_t length)
{
    const bool wellFormed = length == std::size_t(m_reportLength) + 1 && chunk[0] == ReportId;
    // A chunk without an open block, of the wrong length or with another report ID drops the whole
    // transfer; the sender has to start again with the command frame.
    if (!m_blockOpcode || !wellFormed) {
        reset();
        return false;
    }
    ++m_chunkIndex;
    // The last chunk may carry padding beyond the block, which is cut off here. With 48-byte
    // reports a 128-byte block takes 48 + 48 + 32. The difference cannot wrap, because a full
    // block is reset at once.
    const std::size_t take = std::min(std::size_t(m_reportLength), m_incomingExpected - m_incoming.size());
    m_incoming.insert(m_incoming.end(), chunk + 1, chunk + 1 + take);
    if (m_incoming.size() == m_incomingExpected) {
        // Must come before reset(), which clears the opcode and the bytes that commitBlock() works
        // on.
        commitBlock();
        reset();
    }
    return true;
}

// Runs only when the block is complete, so the memory never holds half of one. The target is taken
// from the saved command frame.
void Firmware::commitBlock()
{
    const unsigned char *p = m_blockFrame.data() + 2;
    ProfileMemory &profile = currentProfile();
    switch (m_blockOpcode) {
    case SetKeyMatrix1:
        std::copy(m_incoming.begin(), m_incoming.end(), profile.keyMatrix.begin());
        break;
    case SetKeyMatrix2:
        std::copy(m_incoming.begin(), m_incoming.end(), profile.keyMatrix.begin() + 128);
        break;
    case SetMacroKey:
        // operator[] creates the macro on its first write.
        std::copy(m_incoming.begin(), m_incoming.end(), m_memory.macros[p[1]].begin());
        break;
    case SetUserPicture:
        std::copy(m_incoming.begin(), m_incoming.end(),
            profile.pictures[p[1]].begin() + p[2] * ProfileMemory::PlaneLength);
        break;
    case SetSevenColor:
        std::copy(m_incoming.begin(), m_incoming.end(), profile.sevenColor.begin());
        break;
    default:
        return;
    }
    m_changed = true;
}

int Firmware::giveDataChunk(unsigned char *out, std::size_t length)
{
    // Zero tells the caller that nothing is left, or that no block read was started.
    if (m_outgoingPos >= m_outgoing.size())
        return 0;
    const std::size_t report = std::min(std::size_t(m_reportLength), length);
    // Clearing first pads the last report: 100 bytes in 64-byte reports go out as 64, then 36
    // followed by 28 zeros, and both calls return 64.
    std::fill(out, out + report, 0);
    // When length is below the report length, only that much is taken and the rest waits for the
    // next call.
    const std::size_t take = std::min(report, m_outgoing.size() - m_outgoingPos);
    std::copy(m_outgoing.begin() + long(m_outgoingPos), m_outgoing.begin() + long(m_outgoingPos + take), out);
    m_outgoingPos += take;
    ++m_chunkIndex;
    return int(report);
}

// Acts as the key on the keyboard does: it changes the current profile's effect without a command
// and returns the notification for the host.
QByteArray Firmware::pressLightingKey()
{
    std::array<unsigned char, 7> &led = currentProfile().ledType;
    // Steps through 0x00 ... 0x0C and wraps: 0x0B becomes 0x0C, then 0x00. A stored value above
    // the range also goes back to 0.
    led[0] = led[0] < LastEffect ? led[0] + 1 : 0;
    m_changed = true;
    QByteArray report(int(NotificationLength), '\0');
    report[0] = char(0x01); // report kind: lighting changed
    report[1] = char(GetLedType);
    report[2] = char(m_memory.profile);
    std::copy(led.begin(), led.end(), report.begin() + int(NotificationLedOffset));
    return report;
}
