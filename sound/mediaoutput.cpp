// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output over Qt Multimedia: one QMediaPlayer and QAudioOutput per slot, made on first
// use (an idle player still connects to the sound server, and complains when there is none).
#include "soundoutput.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>

#include <vector>

namespace {

class MediaOutput : public SoundOutput {
public:
    MediaOutput(int slotCount, SoundEnded ended)
        : m_players(size_t(slotCount), nullptr)
        , m_ended(std::move(ended))
    {
    }

    bool audible() const override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void play(int slot, const QUrl &source) override
    {
        QMediaPlayer *p = player(slot);
        p->setSource(source);
        p->play();
    }

    void clear(int slot) override
    {
        QMediaPlayer *p = m_players[size_t(slot)];
        if (p && !p->source().isEmpty()) {
            p->stop();
            p->setSource(QUrl());
        }
    }

private:
    QMediaPlayer *player(int slot)
    {
        QMediaPlayer *&p = m_players[size_t(slot)];
        if (!p) {
            p = new QMediaPlayer(&m_owner);
            p->setAudioOutput(new QAudioOutput(p));
            QObject::connect(
                p, &QMediaPlayer::mediaStatusChanged, &m_owner, [this, slot](QMediaPlayer::MediaStatus s) {
                    if (s == QMediaPlayer::EndOfMedia && m_ended)
                        m_ended(slot);
                });
        }
        return p;
    }

    QObject m_owner; // parent of the players: they go with the output
    std::vector<QMediaPlayer *> m_players;
    SoundEnded m_ended;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundOutput *q5CreateSoundOutput(int slotCount, const SoundEnded *ended)
{
    return new MediaOutput(slotCount, ended ? *ended : SoundEnded());
}
