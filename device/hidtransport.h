// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandqueue.h"
#include "devicelist.h"
#include "hidapi_seam.h"

#include <atomic>
#include <vector>

// Moves one command to the keyboard's command interface and, for a reading command, its answer
// back. The contract:
// - Only the command pump's thread calls run(); one transaction at a time, so the handle, the
//   frames and the data buffer need no lock.
// - Nothing stays open between transactions; every hidapi call of a transaction takes a freshly
//   opened handle (a test open, the command frame, the response frame, then one per chunk).
// - A data block travels in chunks of the record's report length, each written with a leading
//   report id 0x00 and followed by an 8 ms pause, or read with a bounded wait.
// - A path that cannot be opened is emptied in the device list: later transactions on that record
//   fail at once until the next device check.
// - The idle flag is clear exactly while a transaction runs; it is given back on every path.
class HidTransport {
public:
    static constexpr int ChunkPauseMs = 8; // after every written chunk
    static constexpr int ChunkReadTimeoutMs = 1000; // a read chunk that takes longer fails the transfer

    HidTransport(const HidApi &api, DeviceList &devices);
    ~HidTransport();
    HidTransport(const HidTransport &) = delete;
    HidTransport &operator=(const HidTransport &) = delete;

    // Sends command's frame and block on device record index; a reading command's response frame
    // starts as its pre-fill and its block as the caller's bytes, and both keep what was not
    // received. True when every step succeeded.
    bool run(uint index, DeviceCommand &command);
    // True while no transaction runs.
    bool isIdle() const { return m_idle.load(std::memory_order_acquire); }

private:
    enum class Direction { ToKeyboard, FromKeyboard };
    hid_device *openCommandInterface(uint index);
    void closeCommandHandle();
    bool startTransaction(uint index, const DeviceCommand &command, DeviceCommand::Frame &response);
    bool moveChunk(hid_device *handle, Direction direction, uchar *block, int offset, int count);

    HidApi m_api;
    DeviceList &m_devices;
    hid_device *m_commandHandle = nullptr;
    std::vector<uchar> m_chunk;
    std::atomic<bool> m_idle { true };
};
