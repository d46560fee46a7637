// SPDX-License-Identifier: GPL-3.0-or-later
// Sound feedback: slot 0 plays the background music, slots 1 to 4 the effect sounds.
#include "myqquickview.h"

#include <QDir>
#include <QMediaPlayer>
#include <QUrl>

namespace {

QUrl mediaUrl(int index)
{
    static const char *const files[5] = { "00.mp3", "01.wav", "02.wav", "03.wav", "04.wav" };
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("modules/media/")
                                                                + QLatin1String(files[index])));
}

void clearSlot(QMediaPlayer *player)
{
    player->stop();
    player->setSource(QUrl());
}

} // namespace

void myQQuickView::setEnableAudio(bool isEnable)
{
    m_audioEnabled = isEnable;
}

void myQQuickView::playMedia_Index(uchar index)
{
    if (!m_audioEnabled || index > 4)
        return;
    if (index == 0) {
        playMedia_Background();
        return;
    }
    // Cleared first, so a quick second click starts the sound over.
    clearSlot(m_media[index]);
    m_media[index]->setSource(mediaUrl(index));
    m_media[index]->play();
}

void myQQuickView::playMedia_Background()
{
    m_media[0]->setSource(mediaUrl(0));
    m_media[0]->setPosition(0);
    m_media[0]->play();
}

void myQQuickView::clearAllMedia()
{
    for (QMediaPlayer *player : m_media)
        clearSlot(player);
}
