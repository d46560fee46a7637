// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandqueue.h"

#include <algorithm>

using namespace q5protocol;

bool CommandQueue::replaceable(const DeviceCommand &command)
{
    return !command.isReading() && !command.isJob() && command.length > 0;
}

// A read must see every write issued before it; a profile switch, a recovery or the boot loader
// changes which memory a later block lands in; a device check may change the keyboard itself.
bool CommandQueue::isBarrier(const DeviceCommand &command)
{
    const uchar op = command.opcode();
    return command.isReading() || command.isJob() || op == SetCurrentProfile || op == SetRecoveryData
        || op == SetIspBootLoader;
}

CommandQueue::Command CommandQueue::append(const Command &command)
{
    command->id = ++m_lastId;
    Command replaced;
    if (replaceable(*command)) {
        for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
            const DeviceCommand &queued = **it;
            if (isBarrier(queued))
                break;
            if (queued.frame == command->frame && queued.length == command->length) {
                replaced = *it;
                m_commands.erase(std::next(it).base());
                break;
            }
        }
    }
    m_commands.push_back(command);
    return replaced;
}

CommandQueue::Command CommandQueue::takeFront()
{
    if (m_commands.empty())
        return {};
    Command front = m_commands.front();
    m_commands.pop_front();
    return front;
}

bool CommandQueue::remove(const Command &command)
{
    const auto it = std::find(m_commands.begin(), m_commands.end(), command);
    if (it == m_commands.end())
        return false;
    m_commands.erase(it);
    return true;
}
