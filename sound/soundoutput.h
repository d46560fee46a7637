// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

#include <functional>

// What plays the program's sounds, slot by slot. Qt Multimedia does it from a module of its own
// (libq5sound.so), loaded only when the sounds come up after the first frame: linked into the
// program, Multimedia and the sound server's client with its codecs would be a dozen more
// libraries to load before anything shows.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Whether any audio output exists: without one the back end can only complain.
    virtual bool audible() const = 0;
    // Plays source in slot from its start.
    virtual void play(int slot, const QUrl &source) = 0;
    // Stops and forgets what slot plays, if anything.
    virtual void clear(int slot) = 0;
};

// Called with the slot whose sound reached its end.
using SoundEnded = std::function<void(int slot)>;

// The module's one entry point, looked up by this name.
#define Q5_SOUND_OUTPUT_FACTORY "q5CreateSoundOutput"
using SoundOutputFactory = SoundOutput *(*)(int slotCount, const SoundEnded *ended);
