// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandpump.h"
#include "devicelog.h"

#include <QtDebug>

#include <algorithm>

CommandPump::CommandPump(Execute execute, Finished finished)
    : m_execute(std::move(execute))
    , m_finished(std::move(finished))
    , m_limit(std::chrono::milliseconds(255 * 8))
    , m_thread([this] { run(); })
{
}

CommandPump::~CommandPump()
{
    drain();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CommandPump::setWaitLimit(Clock::duration limit)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_limit = limit;
}

void CommandPump::append(const Command &command, bool release)
{
    Command replaced;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        replaced = m_queue.append(command);
        if (release)
            m_releasedId = command->id;
    }
    if (release)
        m_wake.notify_all();
    if (replaced) {
        std::unique_lock<std::mutex> lock(m_mutex);
        end(replaced, CommandResult::Superseded, lock);
    }
}

void CommandPump::releaseThrough(quint64 id)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_releasedId = std::max(m_releasedId, id);
    }
    m_wake.notify_all();
}

// How long the command has been kept from the link by another one, up to `until`: counted from its
// issue or from the moment the command ahead of it got the link, whichever is later.
bool CommandPump::isOverdue(const DeviceCommand &command, Clock::time_point until) const
{
    // A device check is never dropped: after a hang it is what finds out what became of the keyboard.
    return !command.isJob() && until - std::max(command.issuedAt, m_lastProgress) > m_limit;
}

void CommandPump::dropOverdue()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Commands wait for the link only while another command holds it; with none running, the
    // pump's thread takes them next.
    if (!m_running)
        return;
    const Clock::time_point now = Clock::now();
    std::vector<Command> overdue;
    for (const Command &command : m_queue.commands()) {
        if (isOverdue(*command, now))
            overdue.push_back(command);
    }
    for (const Command &command : overdue) {
        m_queue.remove(command);
        qCDebug(deviceLog, "%s", command->busyMessage);
        end(command, CommandResult::Busy, lock);
    }
}

void CommandPump::waitFor(const Command &command)
{
    releaseThrough(command->id);
    std::unique_lock<std::mutex> lock(m_mutex);
    while (command->result == CommandResult::Pending) {
        const Clock::time_point since = std::max(command->issuedAt, m_lastProgress);
        if (m_running && m_running != command && isOverdue(*command, Clock::now())
            && m_queue.remove(command)) {
            qCDebug(deviceLog, "%s", command->busyMessage);
            end(command, CommandResult::Busy, lock);
            break;
        }
        m_ended.wait_until(lock, since + m_limit + std::chrono::milliseconds(1));
    }
}

void CommandPump::drain()
{
    releaseThrough(lastId());
    std::unique_lock<std::mutex> lock(m_mutex);
    m_ended.wait(lock, [this] { return m_queue.isEmpty() && !m_running; });
}

quint64 CommandPump::lastId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.lastId();
}

bool CommandPump::hasWork() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running || !m_queue.isEmpty();
}

bool CommandPump::hasWaiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_queue.isEmpty();
}

std::vector<CommandPump::Command> CommandPump::pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Command> out;
    if (m_running)
        out.push_back(m_running);
    out.insert(out.end(), m_queue.commands().begin(), m_queue.commands().end());
    return out;
}

bool CommandPump::hasPending(const std::function<bool(const DeviceCommand &)> &match) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running && m_running->result == CommandResult::Pending && match(*m_running))
        return true;
    return std::any_of(m_queue.commands().begin(), m_queue.commands().end(),
        [&](const Command &command) { return match(*command); });
}

// Called with the lock held; the hook runs without it, so it may issue commands of its own.
void CommandPump::end(const Command &command, CommandResult result, std::unique_lock<std::mutex> &lock)
{
    command->result = result;
    lock.unlock();
    m_finished(command);
    lock.lock();
    m_ended.notify_all();
}

void CommandPump::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] {
            return (!m_queue.isEmpty() && m_queue.frontId() <= m_releasedId)
                || (m_stopping && m_queue.isEmpty());
        });
        if (m_queue.isEmpty())
            return; // stopping
        const Command command = m_queue.takeFront();
        // Only the time another command held the link counts, not how soon this thread woke after.
        if (m_lastEnd > command->issuedAt && isOverdue(*command, m_lastEnd)) {
            qCDebug(deviceLog, "%s", command->busyMessage);
            end(command, CommandResult::Busy, lock);
            continue;
        }
        m_running = command;
        m_lastProgress = Clock::now();
        lock.unlock();
        const CommandResult result = m_execute(*command);
        lock.lock();
        m_lastEnd = Clock::now();
        // The result is set before the finished hook learns it, and the command counts as running
        // until the hook is through, so whoever drains the pump finds every hook done.
        command->result = result;
        lock.unlock();
        m_finished(command);
        lock.lock();
        m_running.reset();
        m_ended.notify_all();
    }
}
