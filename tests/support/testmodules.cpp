// SPDX-License-Identifier: GPL-3.0-or-later
#include "testmodules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// Sets up throwaway copies of the data tree and of the program. The sources are found through
// Q5_DATA_DIR and Q5_BIN_DIR, which the test's environment has to provide. TestModules fills a
// temporary directory and makes it the current one until it is destroyed, while copyProgram puts
// the executables and their modules folder together in one bin directory. QFile::copy does not
// overwrite, so a file already at the target stays as it is.
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(
        from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(source, target);
    }
}

QString shippedDataDir()
{
    return QString::fromLocal8Bit(qgetenv("Q5_DATA_DIR"));
}

QString binDir()
{
    return QString::fromLocal8Bit(qgetenv("Q5_BIN_DIR"));
}

// The current directory belongs to the whole process, so nested instances have to be destroyed in
// reverse order to restore the right one.
TestModules::TestModules(bool copyShipped)
    : m_previousCurrent(QDir::currentPath())
{
    const QString modules = m_dir.path() + QStringLiteral("/modules");
    if (copyShipped && !shippedDataDir().isEmpty())
        copyTree(shippedDataDir(), modules);
    // Also run after a full copy: mkpath succeeds on a folder that is already there.
    for (const char *sub : { "setting", "macro", "i18n", "media", "img" })
        QDir().mkpath(modules + QLatin1Char('/') + QLatin1String(sub));
    QDir::setCurrent(m_dir.path());
}

TestModules::~TestModules()
{
    // Runs before m_dir is destroyed, so the folder being removed is no longer the current one.
    QDir::setCurrent(m_previousCurrent);
}

QString TestModules::path(const QString &relative) const
{
    return m_dir.path() + QStringLiteral("/modules/") + relative;
}

DataPaths TestModules::paths() const
{
    return DataPaths(m_dir.path() + QStringLiteral("/modules"));
}

bool TestModules::writeFile(const QString &relative, const QByteArray &content) const
{
    QFile f(path(relative));
    // Opening for writing creates the file but not its folders.
    QDir().mkpath(QFileInfo(f).absolutePath());
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QByteArray TestModules::readFile(const QString &relative) const
{
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TestModules::removeFile(const QString &relative) const
{
    return QFile::remove(path(relative));
}

QString copyProgram(const QString &dir)
{
    const QString programDir = dir + QStringLiteral("/bin");
    QDir().mkpath(programDir);
    // The window and the sound and focus modules too: each is looked for beside the program first.
    for (const char *file : { "q5config", "q5config-window", "q5config-follow", "libq5sound.so",
             "libq5focus.so", "libq5busclient.so", "libq5actions.so" })
        QFile::copy(binDir() + QLatin1Char('/') + QLatin1String(file),
            programDir + QLatin1Char('/') + QLatin1String(file));
    copyTree(shippedDataDir(), programDir + QStringLiteral("/modules"));
    return programDir;
}
