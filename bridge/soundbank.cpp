// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundbank.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace {

QUrl mediaUrl(const DataPaths &paths, int slot)
{
    static const char *const files[SoundBank::SlotCount]
        = { "00.mp3", "01.wav", "02.wav", "03.wav", "04.wav" };
    return QUrl::fromLocalFile(QFileInfo(paths.mediaFile(QLatin1String(files[slot]))).absoluteFilePath());
}

// The module beside the program (build tree, portable copy) or where it is installed.
std::unique_ptr<SoundOutput> loadSoundOutput(int slotCount, const SoundEnded &ended)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    QString errors;
    for (const QString &dir : { programDir, programDir + QStringLiteral("/" Q5_SOUND_MODULE_FROM_BIN) }) {
        QLibrary module(dir + QStringLiteral("/libq5sound.so"));
        // Never unloaded: the output's code must outlive it.
        auto factory = reinterpret_cast<SoundOutputFactory>(module.resolve(Q5_SOUND_OUTPUT_FACTORY));
        if (factory)
            return std::unique_ptr<SoundOutput>(factory(slotCount, &ended));
        errors += QStringLiteral("\n  ") + module.errorString();
    }
    std::fprintf(stderr, "q5config: no sounds, the sound module cannot be loaded:%s\n", qPrintable(errors));
    return nullptr;
}

} // namespace

SoundBank::SoundBank(const DataPaths &paths, QObject *parent)
    : QObject(parent)
    , m_paths(paths)
{
}

SoundBank::~SoundBank() = default;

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
        if (m_output)
            m_output->clear(i);
    }
}

QUrl SoundBank::source(int slot) const
{
    return slot >= 0 && slot < SlotCount ? m_sources[slot] : QUrl();
}

void SoundBank::bringUp()
{
    if (m_up)
        return;
    m_up = true;
    // The background music loops, and follows the start-up sound, through the end of media.
    m_output = loadSoundOutput(SlotCount, [this](int slot) {
        if (slot <= 1)
            playBackground();
    });
    // The start-up sound asked for meanwhile leads to the background music as usual.
    for (int i = 0; i < SlotCount; ++i) {
        if (!m_sources[i].isEmpty())
            start(i);
    }
}

void SoundBank::start(int slot)
{
    m_sources[slot] = mediaUrl(m_paths, slot);
    if (!m_up || !m_output)
        return;
    m_output->clear(slot);
    if (m_output->audible())
        m_output->play(slot, m_sources[slot]);
}
