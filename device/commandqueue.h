// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "q5protocol.h"

#include <QMetaType>
#include <QtGlobal>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

// What became of one device command.
enum class CommandResult {
    Pending, // waiting for the link
    Done, // the keyboard took it (writing) or answered it (reading)
    Failed, // the transfer failed: no keyboard, open, report or chunk refused
    Busy, // the link stayed taken for the whole wait limit; nothing was sent
    Superseded, // a later upload of the same block replaced it before it was sent
};
Q_DECLARE_METATYPE(CommandResult)

// One command as issued: its frame, its data block and, for a reading command, the response.
struct DeviceCommand {
    using Frame = std::array<uchar, q5protocol::FrameLength>;

    quint64 id = 0;
    std::chrono::steady_clock::time_point issuedAt;
    const char *busyMessage = "";
    Frame frame {};
    Frame response {}; // reading: the pre-fill, then what the keyboard answered
    std::array<uchar, q5protocol::DataBufferLength> block {};
    int length = 0;
    CommandResult result = CommandResult::Pending;
    // Work on the link that is not a transfer (a device check): runs in its turn on the pump's
    // thread instead of a frame being sent.
    std::function<void()> job;

    uchar opcode() const { return frame[1]; }
    bool isReading() const { return !job && q5protocol::isReadingOpcode(opcode()); }
    bool isJob() const { return bool(job); }
};

// The commands waiting for the link, in call order. Not thread-safe: the command pump guards it.
class CommandQueue {
public:
    using Command = std::shared_ptr<DeviceCommand>;

    // Gives the command the next id and appends it. A block upload replaces a queued upload of the
    // same block (same frame) when no read and no command that changes what the blocks address lies
    // between them: the keyboard ends the same with one transfer fewer, and what is sent stays in
    // call order. Returns the replaced command, or null.
    Command append(const Command &command);

    bool isEmpty() const { return m_commands.empty(); }
    // Id of the oldest waiting command; 0 when none waits.
    quint64 frontId() const { return m_commands.empty() ? 0 : m_commands.front()->id; }
    // The oldest waiting command; null when none waits.
    const DeviceCommand *front() const { return m_commands.empty() ? nullptr : m_commands.front().get(); }
    Command takeFront();
    // Takes the command out when it still waits; false when it is not in the queue.
    bool remove(const Command &command);
    // The waiting commands, oldest first.
    const std::deque<Command> &commands() const { return m_commands; }
    // Id of the last command appended (0 before the first).
    quint64 lastId() const { return m_lastId; }

private:
    static bool replaceable(const DeviceCommand &command);
    static bool isBarrier(const DeviceCommand &command);

    std::deque<Command> m_commands;
    quint64 m_lastId = 0;
};
