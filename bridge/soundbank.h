// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datapaths.h"
#include "soundoutput.h"

#include <QObject>
#include <QUrl>

#include <memory>

// The program's five sounds: slot 0 the background music, which loops and follows the start-up
// sound (slot 1); slots 2 to 4 the effect sounds. A slot is cleared before it starts again, so a
// quick second click plays its sound over from the start.
class SoundBank : public QObject {
    Q_OBJECT
public:
    static constexpr int SlotCount = 5;

    explicit SoundBank(const DataPaths &paths, QObject *parent = nullptr);
    ~SoundBank() override;

    // Switched off, play() does nothing; the background music still follows its own loop.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void play(int slot);
    void playBackground();
    void clearAll();
    // The sound a slot holds (empty when cleared), whether or not an audio device plays it.
    QUrl source(int slot) const;
    // Qt Multimedia stays down until this call: bringing it up costs tens of milliseconds (far more
    // on a cold media registry) that should not delay the window's first frame. Its module is loaded
    // here; without it the program stays silent. Sounds asked for before it are kept and start here.
    void bringUp();
    bool isUp() const { return m_up; }

private:
    void start(int slot);

    DataPaths m_paths;
    bool m_enabled = true;
    bool m_up = false;
    std::unique_ptr<SoundOutput> m_output;
    QUrl m_sources[SlotCount];
};
