// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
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
