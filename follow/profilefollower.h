// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apprules.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

// Turns focus changes into profile switches by the rules, which it re-reads whenever their file
// changes (the window edits them while a headless follower runs). The program's own windows
// switch nothing, so opening it to edit the rules keeps the profile in use.
class ProfileFollower : public QObject {
    Q_OBJECT
public:
    ProfileFollower(const QString &rulesFile, int maxProfile, QObject *parent = nullptr);

    AppRules &rules() { return m_rules; }
    // Writes the rules and takes them as the ones in force.
    bool saveRules();

public Q_SLOTS:
    void onActiveWindow(const QString &instance, const QString &windowClass);

Q_SIGNALS:
    // The focused application wants profile k (0-based); the keyboard may already be on it.
    void switchTo(int profile, const QString &windowClass);
    void rulesChanged();

private:
    void watchFile();
    void reloadIfChanged();

    AppRules m_rules;
    QFileSystemWatcher m_watcher;
    QByteArray m_loadedContent;
};
