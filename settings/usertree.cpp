// SPDX-License-Identifier: GPL-3.0-or-later
#include "usertree.h"

#include "filereplacer.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <cstring>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace UserTree {

namespace {

// True means there is nothing to report, which includes entries passed over: links, entries of
// other owners and those that vanished meanwhile. Only a failed chmod() gives false.
bool setMode(const QString &path, mode_t wanted)
{
    struct stat st { };
    const QByteArray name = QFile::encodeName(path);
    // lstat() looks at the link itself, whereas chmod() would follow it and change a target
    // outside the tree.
    if (::lstat(name.constData(), &st) != 0 || S_ISLNK(st.st_mode) || st.st_uid != ::geteuid())
        return true;
    // The mask includes the set-id and sticky bits, so a folder with mode 02700 is also brought
    // back to 0700.
    if ((st.st_mode & 07777) == wanted)
        return true;
    return ::chmod(name.constData(), wanted) == 0;
}

bool isOld(const QFileInfo &entry)
{
    // A time stamp in the future gives a negative age, so such an entry stays.
    return entry.lastModified().secsTo(QDateTime::currentDateTime()) >= leftoverAgeSeconds;
}

// The files the tree holds, and the folders an import stages a tree in before it takes its place.
const char *const ownSuffixes[] = { ".bin", ".ini", ".desktop", ".lock" };
const char *const stagingPrefixes[] = { ".setting.new-", ".macro.new-" };

// "<name>.XXXXXX" beside an entry called <name>, or of a name the tree holds (".bin", ".lock").
bool isOurTemporary(const QFileInfo &entry)
{
    const QString name = entry.fileName();
    // Cuts the dot and six characters: "p1.bin.Ab12Cd" becomes "p1.bin". For shorter names qMin()
    // leaves an empty target, which no suffix matches.
    const QString target = name.chopped(qMin<qsizetype>(name.size(), 7));
    const bool ownKind
        = std::any_of(std::begin(ownSuffixes), std::end(ownSuffixes), [&target](const char *suffix) {
              return target.size() > qsizetype(std::strlen(suffix)) && target.endsWith(QLatin1String(suffix));
          });
    return ownKind && FileReplacer::isTemporaryOf(name, target);
}

bool isStagingFolder(const QFileInfo &entry)
{
    const QString name = entry.fileName();
    const bool staging
        = std::any_of(std::begin(stagingPrefixes), std::end(stagingPrefixes), [&name](const char *prefix) {
              const QLatin1String start(prefix);
              // The exact length is part of the test: ".setting.new-" has 13 characters, so only
              // names of 19 can match.
              return name.size() == start.size() + 6 && name.startsWith(start)
                  && FileReplacer::isTemporaryFill(QStringView(name).mid(start.size()));
          });
    // isDir() follows links, so a link to a folder has to be ruled out separately.
    return staging && entry.isDir() && !entry.isSymLink();
}

// A lock whose holder is gone can be taken; taking and releasing it removes the file.
bool removeIfStale(const QString &path)
{
    QLockFile lock(path);
    lock.setStaleLockTime(0); // a live holder keeps it, however old
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    // Only a file that is really gone counts as removed.
    return !QFileInfo::exists(path);
}

} // namespace

QStringList makePrivate(const QString &root)
{
    QStringList failed;
    if (!QFileInfo(root).isDir())
        return failed;
    if (!setMode(root, S_IRWXU))
        failed.append(root);
    // Hidden is needed for names that start with a dot. Without FollowSymlinks the walk does not
    // enter linked folders.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isSymLink())
            continue;
        // Entries that are neither folder nor regular file, such as sockets, keep their mode and
        // are not reported.
        if (entry.isDir() ? !setMode(path, S_IRWXU) : entry.isFile() && !setMode(path, S_IRUSR | S_IWUSR))
            failed.append(path);
    }
    return failed;
}

QStringList removeLeftovers(const QString &root)
{
    QStringList removed;
    for (const QString &folder :
        { root, root + QStringLiteral("/setting"), root + QStringLiteral("/macro") }) {
        // The listing is complete before anything is deleted, and it does not descend into
        // subfolders. A folder that does not exist gives an empty list.
        const QFileInfoList entries
            = QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            bool gone = false;
            if (entry.isSymLink())
                continue;
            if (entry.isFile() && isOurTemporary(entry) && isOld(entry))
                gone = QFile::remove(entry.filePath());
            else if (entry.isFile() && entry.fileName().endsWith(QLatin1String(".lock")))
                gone = removeIfStale(entry.filePath());
            else if (folder == root && isStagingFolder(entry) && isOld(entry))
                gone = QDir(entry.filePath()).removeRecursively();
            if (gone)
                removed.append(entry.filePath());
        }
    }
    return removed;
}

} // namespace UserTree
