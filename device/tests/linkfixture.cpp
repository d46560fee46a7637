// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkfixture.h"

namespace {
QMutex g_mutex;
QStringList g_messages;
} // namespace

MessageLog::MessageLog()
{
    QMutexLocker lock(&g_mutex);
    g_messages.clear();
    m_previous = qInstallMessageHandler(&MessageLog::handler);
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(m_previous);
}

void MessageLog::handler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&g_mutex);
    g_messages.append(message);
}

int MessageLog::count(const QString &message) const
{
    QMutexLocker lock(&g_mutex);
    return int(g_messages.count(message));
}

QStringList MessageLog::messages() const
{
    QMutexLocker lock(&g_mutex);
    return g_messages;
}
