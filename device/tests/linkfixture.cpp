// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkfixture.h"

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
