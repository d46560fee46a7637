// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboardmemory.h"

#include <QByteArray>

#include <array>
#include <cstddef>
#include <vector>

// The keyboard's command processor: takes command frames and data chunks as the keyboard's
// command interface receives them and answers from its memory. Not thread-safe: the owner
// serialises calls.
class Firmware {
public:
    explicit Firmware(KeyboardMemory &memory, int reportLength);

    // A SET_REPORT(Feature) of the 9-byte frame (report id first). False: the keyboard stalls
    // (wrong length, unknown opcode, missing frame marker, argument out of range).
    bool takeCommandFrame(const unsigned char *frame, std::size_t length);
    // A GET_REPORT(Feature): the answer to the last reading command (report id first).
    bool giveResponseFrame(unsigned char *frame, std::size_t length) const;
    // One interrupt OUT report of a data block: report id 0x00 and report-length bytes. A
    // malformed chunk, or one nobody asked for, is rejected and drops the block.
    bool takeDataChunk(const unsigned char *chunk, std::size_t length);
    // One interrupt IN report of a reading command's block: the report-length bytes, without
    // report id. Returns the bytes given, 0 when no block is pending.
    int giveDataChunk(unsigned char *out, std::size_t length);
    // Forgets a half-received or half-sent block (the device was unplugged).
    void reset();

    // The lighting key: next effect of the current profile, and the 12-byte report announcing it.
    QByteArray pressLightingKey();

    // True once since the last call when a command changed the memory.
    bool takeChanged();
    int chunkIndex() const { return m_chunkIndex; } // chunks moved since the last frame
    int reportLength() const { return m_reportLength; }

private:
    bool startWrite(unsigned char opcode, const unsigned char *frame);
    bool startRead(unsigned char opcode, const unsigned char *frame);
    void commitBlock();
    ProfileMemory &currentProfile() { return m_memory.profiles[m_memory.profile]; }

    KeyboardMemory &m_memory;
    int m_reportLength;
    bool m_changed = false;
    int m_chunkIndex = 0;

    std::array<unsigned char, 9> m_response {};
    unsigned char m_blockOpcode = 0; // the writing command waiting for its block, 0 for none
    std::array<unsigned char, 9> m_blockFrame {};
    std::vector<unsigned char> m_incoming;
    std::size_t m_incomingExpected = 0;
    std::vector<unsigned char> m_outgoing;
    std::size_t m_outgoingPos = 0;
};
