// SPDX-License-Identifier: GPL-3.0-or-later
// Sound feedback: slot 0 plays the background music, slots 1 to 4 the effect sounds.
#include "myqquickview.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {

QUrl mediaUrl(const DataPaths &paths, int index)
{
    static const char *const files[5] = { "00.mp3", "01.wav", "02.wav", "03.wav", "04.wav" };
    return QUrl::fromLocalFile(QFileInfo(paths.mediaFile(QLatin1String(files[index]))).absoluteFilePath());
}

// Without any audio output the media back end can only complain, so it is not given the sound.
bool audible()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

void clearSlot(QMediaPlayer *player)
{
    if (!player->source().isEmpty()) {
        player->stop();
        player->setSource(QUrl());
    }
}

} // namespace

QMediaPlayer *myQQuickView::player(int index)
{
    // Made on first use: an idle player still connects to the sound server, and complains when
    // there is none.
    if (!m_media[index]) {
        m_media[index] = new QMediaPlayer(this);
        m_audio[index] = new QAudioOutput(this);
        m_media[index]->setAudioOutput(m_audio[index]);
        // The background music loops, and follows the start-up sound, through the end of media.
        if (index <= 1) {
            connect(m_media[index], &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) {
                    if (status == QMediaPlayer::EndOfMedia)
                        playMedia_Background();
                });
        }
    }
    return m_media[index];
}

void myQQuickView::startMedia(int index)
{
    m_mediaSources[index] = mediaUrl(m_paths, index);
    if (m_media[index])
        clearSlot(m_media[index]);
    if (audible()) {
        QMediaPlayer *p = player(index);
        p->setSource(m_mediaSources[index]);
        p->play();
    }
}

void myQQuickView::setEnableAudio(bool isEnable)
{
    m_audioEnabled = isEnable;
}

void myQQuickView::playMedia_Index(uchar index)
{
    if (!m_audioEnabled || index > 4)
        return;
    if (index == 0)
        playMedia_Background();
    else
        startMedia(index); // cleared first, so a quick second click starts the sound over
}

void myQQuickView::playMedia_Background()
{
    startMedia(0);
}

void myQQuickView::clearAllMedia()
{
    for (int i = 0; i < 5; ++i) {
        m_mediaSources[i].clear();
        if (m_media[i])
            clearSlot(m_media[i]);
    }
}
