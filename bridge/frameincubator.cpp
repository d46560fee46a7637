// SPDX-License-Identifier: GPL-3.0-or-later
#include "frameincubator.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWidget>

namespace {
// The UI's moments, as the documents log them (enabled with QT_LOGGING_RULES="q5.ui.info=true").
Q_LOGGING_CATEGORY(uiLog, "q5.ui", QtWarningMsg)

// Long enough to make progress, short enough that an animation keeps its frames.
constexpr int SliceMs = 6;
} // namespace

FrameIncubator::FrameIncubator(QQuickWidget *view)
    : QObject(view)
    , m_view(view)
{
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &FrameIncubator::incubateSlice);
    m_view->installEventFilter(this);
}

bool FrameIncubator::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_started && watched == m_view && event->type() == QEvent::Paint) {
        QQuickItem *root = m_view->rootObject();
        // Started behind the paint, once its picture has gone out.
        if (root && root->isVisible())
            QTimer::singleShot(0, this, &FrameIncubator::start);
    }
    return QObject::eventFilter(watched, event);
}

void FrameIncubator::start()
{
    if (m_started)
        return;
    m_started = true;
    m_view->removeEventFilter(this);
    qCInfo(uiLog) << "first frame shown";
    Q_EMIT firstFrameShown();
    if (incubatingObjectCount() > 0)
        m_slices.start();
}

void FrameIncubator::incubatingObjectCountChanged(int incubatingObjectCount)
{
    if (!m_started)
        return;
    if (incubatingObjectCount > 0)
        m_slices.start();
    else
        m_slices.stop();
}

void FrameIncubator::incubateSlice()
{
    incubateFor(SliceMs);
    if (incubatingObjectCount() == 0)
        m_slices.stop();
}
