// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidtransport.h"

#include <QThread>

#include <algorithm>
#include <cstring>

namespace {
// Carries out one command as a series of hidapi calls: run() has startTransaction() send the
// command frame and, for a reading command, fetch the response frame, then passes the data block
// through moveChunk() piece by piece. The steps share m_commandHandle, which
// openCommandInterface() replaces before each transfer, and m_chunk, which run() sizes before the
// first piece. The first step that fails ends the transaction, and run() closes the handle either
// way.
constexpr int MaxReportLength = 4096; // hidraw's largest report

bool validReportLength(int length)
{
    return length > 0 && length <= MaxReportLength;
}
} // namespace

HidTransport::HidTransport(const HidApi &api, DeviceList &devices)
    : m_api(api)
    , m_devices(devices)
{
}

HidTransport::~HidTransport()
{
    closeCommandHandle();
}

hid_device *HidTransport::openCommandInterface(uint index)
{
    const QString path = m_devices.recordAt(index).commandPath;
    if (path.isEmpty())
        return nullptr;
    // The old handle goes first, so the transport holds at most one open at a time.
    closeCommandHandle();
    m_commandHandle = m_api.open_path(path.toLatin1().constData());
    if (!m_commandHandle) {
        m_devices.clearCommandPath(index);
        return nullptr;
    }
    m_api.set_nonblocking(m_commandHandle, 0);
    return m_commandHandle;
}

void HidTransport::closeCommandHandle()
{
    if (m_commandHandle) {
        m_api.close(m_commandHandle);
        m_commandHandle = nullptr;
    }
}

bool HidTransport::startTransaction(uint index, const DeviceCommand &command, DeviceCommand::Frame &response)
{
    if (!openCommandInterface(index))
        return false;
    hid_device *handle = openCommandInterface(index);
    if (!handle || m_api.send_feature_report(handle, command.frame.data(), command.frame.size()) < 0)
        return false;
    if (!command.isReading())
        return true;
    handle = openCommandInterface(index);
    return handle && m_api.get_feature_report(handle, response.data(), response.size()) >= 0;
}

bool HidTransport::run(uint index, DeviceCommand &command)
{
    m_idle.store(false, std::memory_order_release);
    const int reportLength = m_devices.recordAt(index).reportLength;
    const Direction direction = command.isReading() ? Direction::FromKeyboard : Direction::ToKeyboard;
    DeviceCommand::Frame response = command.response;
    const bool ok = [&] {
        if (!startTransaction(index, command, response))
            return false;
        if (command.length == 0)
            return true;
        // A length of 0 would make the chunk 0 as well, and the loop below would never advance.
        if (!validReportLength(reportLength))
            return false;
        // With a block of 128 bytes and a report length of 50, the chunks carry 50, 50 and 28
        // bytes at offsets 0, 50 and 100.
        const int chunk = std::min(command.length, reportLength);
        m_chunk.assign(size_t(reportLength) + 1, 0);
        for (int offset = 0; offset < command.length; offset += chunk) {
            hid_device *handle = openCommandInterface(index);
            if (!handle
                || !moveChunk(handle, direction, command.block.data(), offset,
                    std::min(chunk, command.length - offset)))
                return false;
        }
        return true;
    }();
    // Closed before the idle flag is set, so a thread that sees isIdle() return true finds the
    // handle already given back.
    closeCommandHandle();
    // Only what was received replaces the pre-fill.
    if (command.isReading())
        command.response = response;
    m_idle.store(true, std::memory_order_release);
    return ok;
}

// One chunk of the block: written with the leading report id and followed by the pause, or read
// with a bounded wait.
bool HidTransport::moveChunk(hid_device *handle, Direction direction, uchar *block, int offset, int count)
{
    // The whole buffer is written each time, so a short last chunk must be padded with zeros, not
    // with bytes of the chunk before it.
    std::fill(m_chunk.begin(), m_chunk.end(), 0);
    if (direction == Direction::ToKeyboard) {
        m_chunk[0] = q5protocol::ReportId;
        std::memcpy(m_chunk.data() + 1, block + offset, size_t(count));
        if (m_api.write(handle, m_chunk.data(), m_chunk.size()) < 0)
            return false;
        QThread::msleep(ChunkPauseMs);
        return true;
    }
    // Bounded: a keyboard that never answers must not hold the link. A report shorter than the
    // bytes it should carry fails too, instead of filling the block with zeros.
    const int got = m_api.read_timeout(handle, m_chunk.data(), m_chunk.size(), ChunkReadTimeoutMs);
    // An error (-1) and a time-out (0) end here too, as count is at least 1.
    if (got < count)
        return false;
    // Copied from byte 0: unlike a written chunk, a read one has no report id in front.
    std::memcpy(block + offset, m_chunk.data(), size_t(count));
    return true;
}
