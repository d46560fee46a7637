// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QJSEngine;

// Hands the heap's free pages back to the system once the window has drawn nothing for a while.
// What the start, a page or a panel made and let go stays with glibc otherwise: free() only
// returns memory at the top of the heap, and a hidden page's pictures and objects sit in the middle.
// The script engine's garbage (the start's model building, a page's temporaries) is collected
// first, so that what it held is free by then.
// The release runs after the last frame of a burst, so it never competes with an animation, and
// again once the window has rested long enough for hidden pages to have let go of their drawing.
class HeapTrim : public QObject {
    Q_OBJECT
public:
    static constexpr int QuietMs = 1500;
    static constexpr int RestedMs = 11000;

    // engine may be null: the heap alone is trimmed.
    explicit HeapTrim(QJSEngine *engine, QObject *parent = nullptr);

    // Replaces what is done to release (tests count the calls).
    void setRelease(std::function<void()> release) { m_release = std::move(release); }
    void setDelays(int quietMs, int restedMs);

public Q_SLOTS:
    // The window drew a frame.
    void frameDrawn();

Q_SIGNALS:
    void released();

private:
    void check();

    std::function<void()> m_release;
    QElapsedTimer m_sinceFrame;
    QTimer m_timer;
    int m_quietMs = QuietMs;
    int m_restedMs = RestedMs;
    // 0: nothing drawn since the last release; 1: released after the burst; 2: released after the rest.
    int m_stage = 2;
};
