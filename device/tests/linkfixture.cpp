// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkfixture.h"

// Supplies the device tests with known data and with records of what the link and Qt's logging
// emit. The blocks from pattern() fill distinctMemory(), so a test can tell from the bytes which
// field a command touched. Qt's message handler is a plain function without an object, so
// MessageLog keeps its text in file-level state behind one mutex. Logs therefore share that text,
// and each must end in reverse order of creation to restore the right handler.
std::array<uchar, 128> pattern(int seed)
{
    std::array<uchar, 128> block {};
    // The cast wraps modulo 256: with seed 1, byte 85 is 1 + 255 = 256, stored as 0.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uchar(seed + 3 * int(i));
    return block;
}

KeyboardMemory distinctMemory()
{
    KeyboardMemory m = KeyboardMemory::factory();
    m.version = 0x0105;
    m.layout = 0x06;
    m.profile = 2;
    m.options = { 0x11, 0x22, 0x33 };
    m.sensitivity = 0x44;
    ProfileMemory &p = m.profiles[2];
    p.ledType = { 0x05, 0x10, 0x03, 0x01, 0x06, 0xA1, 0x1B };
    const auto a = pattern(1), b = pattern(2), c = pattern(3), plane = pattern(4);
    std::copy(a.begin(), a.end(), p.keyMatrix.begin());
    std::copy(b.begin(), b.end(), p.keyMatrix.begin() + 128);
    std::copy(c.begin(), c.begin() + 64, p.sevenColor.begin());
    std::copy(plane.begin(), plane.end(), p.pictures[3].begin() + 128);
    m.macros[5] = pattern(5);
    return m;
}

NotificationSink::NotificationSink(Hid_Thread &hid)
{
    connect(
        &hid, &Hid_Thread::notificationReceived, this,
        [this](const QVariantList &ledType) { received.append(ledType); }, Qt::QueuedConnection);
}

namespace {
std::mutex g_mutex;
QStringList g_messages;
} // namespace

MessageLog::MessageLog()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Cleared before the handler is installed, so counts start at zero for this log.
    g_messages.clear();
    m_previous = qInstallMessageHandler(&MessageLog::handler);
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(m_previous);
}

void MessageLog::handler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_messages.append(message);
}

int MessageLog::count(const QString &message) const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return int(g_messages.count(message));
}

QStringList MessageLog::messages() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_messages;
}
