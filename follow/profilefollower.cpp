// SPDX-License-Identifier: GPL-3.0-or-later
#include "profilefollower.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Applies the rules to focus changes and keeps them in step with their file. A bytewise copy of
// the file's content tells a real change from a mere notification: reloadIfChanged() loads only
// when the content differs, and saveRules() refreshes the copy so that the program's own save is
// not taken for a foreign one.
const QString ownName = QStringLiteral("q5config");

// A missing or unreadable file counts as empty content.
QByteArray content(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(1024 * 1024) : QByteArray();
}
} // namespace

ProfileFollower::ProfileFollower(const QString &rulesFile, int maxProfile, QObject *parent)
    : QObject(parent)
    , m_rules(rulesFile, maxProfile)
{
    m_rules.load();
    m_loadedContent = content(rulesFile);
    // The file is replaced by a rename when written, so its folder is watched as well.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &ProfileFollower::reloadIfChanged);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &ProfileFollower::reloadIfChanged);
    watchFile();
}

void ProfileFollower::watchFile()
{
    const QString file = m_rules.file();
    const QString dir = QFileInfo(file).absolutePath();
    if (!m_watcher.directories().contains(dir))
        m_watcher.addPath(dir);
    // QFileSystemWatcher stops watching a file that is removed or replaced, so the path is added
    // again after each change. A file that does not exist yet is noticed through its folder.
    if (QFileInfo::exists(file) && !m_watcher.files().contains(file))
        m_watcher.addPath(file);
}

void ProfileFollower::reloadIfChanged()
{
    // The watch is renewed before the content is read, so a write after the read is still
    // reported.
    watchFile();
    const QByteArray now = content(m_rules.file());
    if (now == m_loadedContent)
        return;
    m_loadedContent = now;
    m_rules.load();
    Q_EMIT rulesChanged();
}

bool ProfileFollower::saveRules()
{
    const bool saved = m_rules.save();
    m_loadedContent = content(m_rules.file());
    watchFile();
    return saved;
}

void ProfileFollower::onActiveWindow(const QString &instance, const QString &windowClass)
{
    if (!m_rules.isEnabled() || instance.compare(ownName, Qt::CaseInsensitive) == 0
        || windowClass.compare(ownName, Qt::CaseInsensitive) == 0)
        return;
    // A moment without a focused window (between two, or on the bare desktop) is no application.
    if (instance.isEmpty() && windowClass.isEmpty())
        return;
    // The name passed along is the class, or the instance for a window without one.
    Q_EMIT switchTo(
        m_rules.profileFor(instance, windowClass), windowClass.isEmpty() ? instance : windowClass);
}
