// SPDX-License-Identifier: GPL-3.0-or-later
// Sound feedback: the slots the UI calls, played by the view's SoundBank.
#include "myqquickview.h"
#include "soundbank.h"

#include <QQuickItem>
#include <QTimer>

void myQQuickView::setEnableAudio(bool isEnable)
{
    m_sounds->setEnabled(isEnable);
}

void myQQuickView::playMedia_Index(uchar index)
{
    m_sounds->play(index);
}

void myQQuickView::playMedia_Background()
{
    m_sounds->playBackground();
}

void myQQuickView::clearAllMedia()
{
    m_sounds->clearAll();
}

bool myQQuickView::isMediaUp() const
{
    return m_sounds->isUp();
}

void myQQuickView::paintEvent(QPaintEvent *event)
{
    QQuickWidget::paintEvent(event);
    // The frames stay empty until the root shows; once one with it is painted, the sounds come up
    // behind it, before the start animation's first visible pixels are due.
    if (!m_soundsQueued && rootObject() && rootObject()->isVisible()) {
        m_soundsQueued = true;
        QTimer::singleShot(0, m_sounds, &SoundBank::bringUp);
    }
}
