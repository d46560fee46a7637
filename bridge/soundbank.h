// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datapaths.h"
#include "soundoutput.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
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

    // Switched off, play() does nothing; the background music still follows its own loop. Switched
    // on once the sounds are up, the sound module is loaded, ready for the next sound.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void play(int slot);
    void playBackground();
    void clearAll();
    // The sound a slot holds (empty when cleared), whether or not an audio device plays it.
    QUrl source(int slot) const;
    // Qt Multimedia stays down until this call: bringing it up costs tens of milliseconds (far more
    // on a cold media registry) that should not delay the window's first frame. Its module is loaded
    // here only when the sounds are on (or a sound was asked for) and a sound server may answer:
    // otherwise neither Multimedia nor the sound server's client is loaded, and no connection to the
    // server is tried. Without the module the program stays silent. Sounds asked for before it are
    // kept and start here.
    void bringUp();
    bool isUp() const { return m_up; }
    // Whether the sound module has been loaded (or its loading tried).
    bool isLoaded() const { return m_loaded; }
    // Where the module is looked for; by default beside the program, then where it is installed.
    void setModuleDirectories(const QStringList &dirs) { m_moduleDirs = dirs; }
    // Asked before the module is loaded, and again at each sound while it says no: by default
    // whether a sound server may answer (SoundServer).
    void setServerCheck(std::function<bool()> check) { m_serverMayAnswer = std::move(check); }

private:
    void start(int slot);
    bool load();

    DataPaths m_paths;
    bool m_enabled = true;
    bool m_up = false;
    bool m_loaded = false;
    QStringList m_moduleDirs;
    std::function<bool()> m_serverMayAnswer;
    std::unique_ptr<SoundOutput> m_output;
    QUrl m_sources[SlotCount];
};
