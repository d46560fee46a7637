// SPDX-License-Identifier: GPL-3.0-or-later
// Sound feedback: the slots the UI calls, played by the view's SoundBank.
#include "myqquickview.h"
#include "soundbank.h"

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
