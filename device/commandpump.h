// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandqueue.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs the link's commands one after the other, in the order they were issued, on a thread of its
// own, so that whoever issues them (the UI thread above all) never waits for the keyboard.
//
// Commands are appended held or released; the pump's thread takes released commands only, so a
// group's commands are seen together (an upload of the same block within the group replaces the
// earlier one). A command that waited for the link (another command running) longer than the wait
// limit since it was issued or since the link last made progress is dropped as Busy instead of
// sent: behind a transfer that hangs, the waiting commands go within one limit together. Every command ends exactly once, through the
// finished hook (on the pump's thread for executed commands, on the caller's for dropped ones).
class CommandPump {
public:
    using Command = CommandQueue::Command;
    using Clock = std::chrono::steady_clock;
    // Executes a command on the pump's thread and says what became of it.
    using Execute = std::function<CommandResult(DeviceCommand &)>;
    using Finished = std::function<void(const Command &)>;

    CommandPump(Execute execute, Finished finished);
    // Sends what was released, then stops the thread.
    ~CommandPump();
    CommandPump(const CommandPump &) = delete;
    CommandPump &operator=(const CommandPump &) = delete;

    void setWaitLimit(Clock::duration limit);
    // Gives the command its id and queues it; a queued upload it replaces ends as Superseded.
    void append(const Command &command, bool release);
    // Lets the pump take every command up to and including id.
    void releaseThrough(quint64 id);
    // Drops, as Busy, every waiting command that has waited past the limit.
    void dropOverdue();
    // Blocks the caller until the command has ended: sent, answered, or dropped as Busy once it has
    // waited past the limit. Handles no events.
    void waitFor(const Command &command);
    // Releases everything and blocks until no command waits or runs. Handles no events.
    void drain();

    quint64 lastId() const;
    // Commands waiting or running.
    bool hasWork() const;
    bool hasWaiting() const;
    // The running command (if any) and the waiting ones, in order: what the keyboard will have been
    // sent once the pump is through.
    std::vector<Command> pending() const;
    // Whether one of the commands not ended yet matches.
    bool hasPending(const std::function<bool(const DeviceCommand &)> &match) const;

private:
    void run();
    bool isOverdue(const DeviceCommand &command, Clock::time_point now) const;
    void end(const Command &command, CommandResult result, std::unique_lock<std::mutex> &lock);

    Execute m_execute;
    Finished m_finished;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // a command was released, or the pump stops
    std::condition_variable m_ended; // a command ended
    CommandQueue m_queue;
    Command m_running;
    quint64 m_releasedId = 0;
    Clock::duration m_limit;
    Clock::time_point m_lastProgress; // when a command last got the link
    Clock::time_point m_lastEnd; // when the last command ended
    bool m_stopping = false;
    std::thread m_thread; // last: starts once everything above is set up
};
