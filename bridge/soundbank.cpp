// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundbank.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>

namespace {

QUrl mediaUrl(const DataPaths &paths, int slot)
{
    static const char *const files[SoundBank::SlotCount]
        = { "00.mp3", "01.wav", "02.wav", "03.wav", "04.wav" };
    return QUrl::fromLocalFile(QFileInfo(paths.mediaFile(QLatin1String(files[slot]))).absoluteFilePath());
}

// Without any audio output the media back end can only complain, so it is not given the sound.
bool audible()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

void clearPlayer(QMediaPlayer *player)
{
    if (!player->source().isEmpty()) {
        player->stop();
        player->setSource(QUrl());
    }
}

} // namespace

SoundBank::SoundBank(const DataPaths &paths, QObject *parent)
    : QObject(parent)
    , m_paths(paths)
{
}

void SoundBank::play(int slot)
{
    if (!m_enabled || slot < 0 || slot >= SlotCount)
        return;
    if (slot == 0)
        playBackground();
    else
        start(slot);
}

void SoundBank::playBackground()
{
    start(0);
}

void SoundBank::clearAll()
{
    for (int i = 0; i < SlotCount; ++i) {
        m_sources[i].clear();
        if (m_players[i])
            clearPlayer(m_players[i]);
    }
}

QUrl SoundBank::source(int slot) const
{
    return slot >= 0 && slot < SlotCount ? m_sources[slot] : QUrl();
}

QMediaPlayer *SoundBank::player(int slot)
{
    // Made on first use: an idle player still connects to the sound server, and complains when
    // there is none.
    if (!m_players[slot]) {
        m_players[slot] = new QMediaPlayer(this);
        m_outputs[slot] = new QAudioOutput(this);
        m_players[slot]->setAudioOutput(m_outputs[slot]);
        // The background music loops, and follows the start-up sound, through the end of media.
        if (slot <= 1) {
            connect(m_players[slot], &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) {
                    if (status == QMediaPlayer::EndOfMedia)
                        playBackground();
                });
        }
    }
    return m_players[slot];
}

void SoundBank::bringUp()
{
    if (m_up)
        return;
    m_up = true;
    // The start-up sound asked for meanwhile leads to the background music as usual.
    for (int i = 0; i < SlotCount; ++i) {
        if (!m_sources[i].isEmpty())
            start(i);
    }
}

void SoundBank::start(int slot)
{
    m_sources[slot] = mediaUrl(m_paths, slot);
    if (!m_up)
        return;
    if (m_players[slot])
        clearPlayer(m_players[slot]);
    if (audible()) {
        QMediaPlayer *p = player(slot);
        p->setSource(m_sources[slot]);
        p->play();
    }
}
