// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>

// While it lives, no file of this process can grow past a few bytes: every write fails as on a
// full disk, for root too (permissions do not stop root).
class FullDisk {
public:
    FullDisk()
    {
        ::signal(SIGXFSZ, SIG_IGN);
        m_valid = ::getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        struct rlimit tiny = m_before;
        tiny.rlim_cur = 8;
        m_valid = m_valid && ::setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    ~FullDisk() { release(); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isValid() const { return m_valid; }
    void release()
    {
        if (m_valid)
            ::setrlimit(RLIMIT_FSIZE, &m_before);
        m_valid = false;
    }

private:
    struct rlimit m_before { };
    bool m_valid = false;
};

// A small tmpfs of its own, mounted while it lives: a real file system that runs out of space
// (ENOSPC), unlike the size limit above. Mounting needs root (or a mount namespace).
class SmallDisk {
public:
    explicit SmallDisk(int kibibytes = 64)
    {
        if (!m_dir.isValid()) {
            m_reason = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
            != 0)
            m_reason = QStringLiteral("cannot mount a small tmpfs here: ")
                + QString::fromLocal8Bit(std::strerror(errno));
        else
            m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Empty when mounted.
    QString unavailableReason() const { return m_reason; }
    QString path(const QString &name = {}) const
    {
        return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
    }
    // Writes a file that takes every block left; false when the disk did not fill.
    bool fill(const QString &name = QStringLiteral("filler")) const
    {
        QFile filler(path(name));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        for (int i = 0; i < 1 << 16; ++i) {
            if (filler.write(block) != block.size())
                return true;
        }
        return false;
    }

private:
    QTemporaryDir m_dir;
    QString m_reason;
    bool m_mounted = false;
};

// Skips the test function where no small disk can be mounted.
#define Q5_REQUIRE_SMALL_DISK(disk)                                                                          \
    do {                                                                                                     \
        if (!(disk).unavailableReason().isEmpty())                                                           \
            QSKIP(qPrintable((disk).unavailableReason()));                                                   \
    } while (false)
