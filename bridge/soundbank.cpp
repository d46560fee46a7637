// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundbank.h"

#include "soundserver.h"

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

std::unique_ptr<SoundOutput> loadSoundOutput(const QStringList &dirs, int slotCount, const SoundEnded &ended)
{
    QString errors;
    for (const QString &dir : dirs) {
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
    // Beside the program (build tree, portable copy) or where it is installed.
    const QString programDir = QCoreApplication::applicationDirPath();
    m_moduleDirs = QStringList { programDir, programDir + QStringLiteral("/" Q5_SOUND_MODULE_FROM_BIN) };
    m_serverMayAnswer = [] { return SoundServer().mayAnswer(); };
}

SoundBank::~SoundBank() = default;

void SoundBank::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_enabled && m_up)
        load();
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
    bool asked = false;
    for (const QUrl &source : m_sources)
        asked = asked || !source.isEmpty();
    if (!m_enabled && !asked)
        return;
    load();
    // The start-up sound asked for meanwhile leads to the background music as usual.
    for (int i = 0; i < SlotCount; ++i) {
        if (!m_sources[i].isEmpty())
            start(i);
    }
}

bool SoundBank::load()
{
    if (!m_loaded) {
        // Checked again at the next sound: a server started later is found then.
        if (!m_serverMayAnswer())
            return false;
        m_loaded = true;
        // The background music loops, and follows the start-up sound, through the end of media.
        m_output = loadSoundOutput(m_moduleDirs, SlotCount, [this](int slot) {
            if (slot <= 1)
                playBackground();
        });
    }
    return m_output != nullptr;
}

void SoundBank::start(int slot)
{
    m_sources[slot] = mediaUrl(m_paths, slot);
    if (!m_up || !load())
        return;
    m_output->clear(slot);
    if (m_output->audible())
        m_output->play(slot, m_sources[slot]);
}
