// SPDX-License-Identifier: GPL-3.0-or-later
#include "heaptrim.h"

#include <QJSEngine>
#include <QPointer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Releases memory in two stages after drawing stops, using one single-shot timer. frameDrawn notes
// the time and returns to stage 0; check waits on or releases, and the first release arms the
// second.
HeapTrim::HeapTrim(QJSEngine *engine, QObject *parent)
    : QObject(parent)
    , m_release([engine = QPointer<QJSEngine>(engine)] {
        if (engine)
            engine->collectGarbage();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    })
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HeapTrim::check);
}

void HeapTrim::setDelays(int quietMs, int restedMs)
{
    m_quietMs = quietMs;
    m_restedMs = restedMs;
}

void HeapTrim::frameDrawn()
{
    m_sinceFrame.start();
    m_stage = 0;
    // Not restarted at every frame: check() waits on for what remains of the quiet time.
    if (!m_timer.isActive())
        m_timer.start(m_quietMs);
}

void HeapTrim::check()
{
    const qint64 quiet = m_sinceFrame.elapsed();
    const int due = m_stage == 0 ? m_quietMs : m_restedMs;
    if (quiet < due) {
        // With 1500 ms due and 600 ms elapsed, this waits 900 more.
        m_timer.start(int(due - quiet));
        return;
    }
    m_release();
    Q_EMIT released();
    // Both delays count from the last frame: after 1500 ms, 9500 of 11000 remain.
    if (++m_stage == 1)
        m_timer.start(int(qMax<qint64>(0, m_restedMs - quiet)));
}
