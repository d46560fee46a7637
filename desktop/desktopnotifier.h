// SPDX-License-Identifier: GPL-3.0-or-later
// Quiet desktop notifications (org.freedesktop.Notifications), off unless asked for: one
// notification that is replaced rather than a stack, at most one a second, never taking focus.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QSettings;

class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    // The choice is kept in the program's settings (off by default); settings gives the file open
    // now, which a reset of the settings replaces.
    explicit DesktopNotifier(std::function<QSettings *()> settings, QObject *parent = nullptr);

    bool isEnabled() const;
    void setEnabled(bool enabled);

    // Shown now, or when a second has passed since the last one (only the latest waits).
    void notify(const QString &summary, const QString &body);

    static constexpr int minimumGapMs = 1000;

private:
    void send();

    std::function<QSettings *()> m_settings;
    QString m_summary;
    QString m_body;
    bool m_pending = false;
    quint32 m_shownId = 0; // the notification replaced by the next one
    QElapsedTimer m_sinceLast;
    QTimer m_wait;
};
