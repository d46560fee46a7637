// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboardmemory.h"

#include "fileguard.h"
#include "filereplacer.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

// Compares field by field, so a field added to the struct must be added here too, or memories that
// differ only there count as equal. The 2560 picture bytes come last, after the cheaper
// comparisons had their chance to fail.
bool ProfileMemory::operator==(const ProfileMemory &other) const
{
    return ledType == other.ledType && sevenColor == other.sevenColor && keyMatrix == other.keyMatrix
        && pictures == other.pictures;
}

// Counters and macro slots count as well: two memories are equal only if the same slots exist with
// the same bytes.
bool KeyboardMemory::operator==(const KeyboardMemory &other) const
{
    return version == other.version && layout == other.layout && profile == other.profile
        && options == other.options && sensitivity == other.sensitivity && profiles == other.profiles
        && macros == other.macros && recoveryCount == other.recoveryCount
        && stopMacroCount == other.stopMacroCount && bootLoaderCount == other.bootLoaderCount;
}

// Fields not set here keep their zero initialisers: key matrices, pictures and counters are zero
// and no macro slot exists. loadKeyboardMemory falls back on these values key by key.
KeyboardMemory KeyboardMemory::factory()
{
    KeyboardMemory m;
    m.version = 0x0105;
    m.layout = 0x00; // US
    m.profile = 0;
    m.options = { 0x00, 0x00, 0x00 };
    m.sensitivity = 0x03;
    // A rainbow at device scale (0..63): red, orange, yellow, green, cyan, blue, violet.
    static constexpr unsigned char palette[21]
        = { 63, 0, 0, 63, 24, 0, 63, 63, 0, 0, 63, 0, 0, 63, 63, 0, 0, 63, 40, 0, 63 };
    for (int k = 0; k < ProfileCount; ++k) {
        ProfileMemory &p = m.profiles[size_t(k)];
        // Effect 1 at full brightness, middle speed, rightward, colour loop; backlight on.
        p.ledType = { 0x01, 63, 4, 0, 7, 0xE0, 0x3C };
        // Seven colours of three bytes fill the first 21 of the 64 bytes; the other 43 stay zero.
        std::copy(std::begin(palette), std::end(palette), p.sevenColor.begin());
    }
    return m;
}

namespace {

// Takes the whole text or nothing: out is untouched unless there are exactly two hex digits per
// byte, so an array of 7 bytes needs 14 characters.
template <size_t N> bool fromHex(const QString &text, std::array<unsigned char, N> &out)
{
    const QByteArray latin = text.toLatin1();
    if (latin.size() != int(2 * N))
        return false;
    // QByteArray::fromHex skips characters that are not hex digits, which would shift the bytes
    // after them and shorten the result; hence the check beforehand. The cast matters because
    // isxdigit is undefined for negative values.
    for (char c : latin) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    const QByteArray bytes = QByteArray::fromHex(latin);
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return true;
}

// The digit count must match exactly: "105" is a valid number but is refused where four digits are
// asked for. On failure out keeps its value.
bool hexNumber(const QString &text, int digits, uint &out)
{
    bool ok = false;
    const uint v = text.toUInt(&ok, 16);
    if (!ok || text.size() != digits)
        return false;
    out = v;
    return true;
}

template <size_t N> QByteArray toHex(const std::array<unsigned char, N> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(N)).toHex().toUpper();
}

// Pads with zeros on the left, so 3 with two digits gives "03". The width has to equal the one the
// loader asks for, or the saved key is refused on the next load.
QByteArray hexDigits(uint value, int digits)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

// Lays the file's keys over values that are already set. An absent key is passed over silently; a
// malformed one leaves the value alone and adds its name to the problems.
class Loader {
public:
    Loader(QSettings &s, QString *problems)
        : m_s(s)
        , m_problems(problems)
    {
    }

    template <size_t N> void block(const QString &key, std::array<unsigned char, N> &out)
    {
        if (m_s.contains(key) && !fromHex(m_s.value(key).toString(), out))
            complain(key);
    }

    // The digit count also bounds the value, so T must hold four bits per digit: two digits for a
    // byte, four for the 16-bit version.
    template <typename T> void number(const QString &key, int digits, T &out)
    {
        uint v = 0;
        if (!m_s.contains(key))
            return;
        if (hexNumber(m_s.value(key).toString(), digits, v))
            out = T(v);
        else
            complain(key);
    }

    // Counters are decimal, unlike the other keys, and a negative one is refused.
    void counter(const QString &key, int &out)
    {
        if (!m_s.contains(key))
            return;
        bool ok = false;
        const int v = m_s.value(key).toInt(&ok);
        if (ok && v >= 0)
            out = v;
        else
            complain(key);
    }

private:
    // The caller may pass no string for the problems. Each name ends in a space, which separates
    // it from the next.
    void complain(const QString &key)
    {
        if (m_problems)
            *m_problems += key + QLatin1Char(' ');
    }

    QSettings &m_s;
    QString *m_problems;
};

} // namespace

// Returns a usable memory whatever the file holds; what could not be taken is only told through
// *problems.
KeyboardMemory loadKeyboardMemory(const QString &file, QString *problems)
{
    KeyboardMemory m = KeyboardMemory::factory();
    // The check comes before QSettings touches the path, so a pipe or device is never opened as
    // settings. A missing file is the normal first run and is not reported.
    const FileGuard::Status status = FileGuard::status(file, FileGuard::stateFileBytes);
    if (status != FileGuard::Status::Regular) {
        if (status != FileGuard::Status::Missing && problems)
            *problems += FileGuard::describe(file, status, FileGuard::stateFileBytes) + QLatin1Char(' ');
        return m;
    }
    QSettings s(file, QSettings::IniFormat);
    Loader load(s, problems);
    load.number(QStringLiteral("fw/version"), 4, m.version);
    load.number(QStringLiteral("fw/layout"), 2, m.layout);
    // The number goes through a local because "0A" is well formed yet means 10, one past the last
    // profile. m.profile must stay within 0 to 9. After malformed text the local still holds the
    // factory profile, so the key is not reported twice.
    unsigned char profile = m.profile;
    load.number(QStringLiteral("fw/profile"), 2, profile);
    if (profile < KeyboardMemory::ProfileCount)
        m.profile = profile;
    else if (problems)
        *problems += QStringLiteral("fw/profile ");
    uint options = 0;
    if (s.contains(QStringLiteral("fw/options"))) {
        // Three bytes in one number, highest first: "112233" gives 0x11, 0x22, 0x33.
        if (hexNumber(s.value(QStringLiteral("fw/options")).toString(), 6, options))
            m.options = { uchar(options >> 16), uchar(options >> 8), uchar(options) };
        else if (problems)
            *problems += QStringLiteral("fw/options ");
    }
    load.number(QStringLiteral("fw/sensitivity"), 2, m.sensitivity);
    for (int k = 0; k < KeyboardMemory::ProfileCount; ++k) {
        ProfileMemory &p = m.profiles[size_t(k)];
        const QString g = QStringLiteral("p%1/").arg(k);
        load.block(g + QStringLiteral("ledType"), p.ledType);
        load.block(g + QStringLiteral("sevenColor"), p.sevenColor);
        load.block(g + QStringLiteral("keyMatrix"), p.keyMatrix);
        for (int i = 0; i < ProfileMemory::PictureCount; ++i)
            load.block(g + QStringLiteral("picture%1").arg(i), p.pictures[size_t(i)]);
    }
    // Macro slots are sparse, so their names have to be listed from the file. The group is closed
    // again because the later lookups use full key names.
    s.beginGroup(QStringLiteral("macro"));
    const QStringList slots = s.childKeys();
    s.endGroup();
    for (const QString &slotName : slots) {
        bool ok = false;
        const int slot = slotName.toInt(&ok);
        // A fresh block for each slot; it enters the map only when both the slot number (0 to 255)
        // and all 256 digits are good, so a bad key leaves no empty slot behind.
        KeyboardMemory::MacroBlock block {};
        if (ok && slot >= 0 && slot <= 255
            && fromHex(s.value(QStringLiteral("macro/") + slotName).toString(), block))
            m.macros[slot] = block;
        else if (problems)
            *problems += QStringLiteral("macro/") + slotName + QLatin1Char(' ');
    }
    load.counter(QStringLiteral("counters/recovery"), m.recoveryCount);
    load.counter(QStringLiteral("counters/stopMacro"), m.stopMacroCount);
    load.counter(QStringLiteral("counters/bootloader"), m.bootLoaderCount);
    return m;
}

// Builds the INI text by hand, with the same key names and digit counts that loadKeyboardMemory
// expects; the two must change together. The order of keys is fixed and the map is sorted by slot,
// so equal memories give equal text.
bool saveKeyboardMemory(const QString &file, const KeyboardMemory &m, QString *error)
{
    QByteArray text;
    text += "[counters]\n";
    text += "bootloader=" + QByteArray::number(m.bootLoaderCount) + '\n';
    text += "recovery=" + QByteArray::number(m.recoveryCount) + '\n';
    text += "stopMacro=" + QByteArray::number(m.stopMacroCount) + "\n\n";
    text += "[fw]\n";
    text += "layout=" + hexDigits(m.layout, 2) + '\n';
    text += "options=" + toHex(m.options) + '\n';
    text += "profile=" + hexDigits(m.profile, 2) + '\n';
    text += "sensitivity=" + hexDigits(m.sensitivity, 2) + '\n';
    text += "version=" + hexDigits(m.version, 4) + "\n";
    // Without macros the section is left out altogether.
    if (!m.macros.empty()) {
        text += "\n[macro]\n";
        for (const auto &[slot, block] : m.macros)
            text += QByteArray::number(slot) + '=' + toHex(block) + '\n';
    }
    for (int k = 0; k < KeyboardMemory::ProfileCount; ++k) {
        const ProfileMemory &p = m.profiles[size_t(k)];
        text += "\n[p" + QByteArray::number(k) + "]\n";
        text += "keyMatrix=" + toHex(p.keyMatrix) + '\n';
        text += "ledType=" + toHex(p.ledType) + '\n';
        for (int i = 0; i < ProfileMemory::PictureCount; ++i)
            text += "picture" + QByteArray::number(i) + '=' + toHex(p.pictures[size_t(i)]) + '\n';
        text += "sevenColor=" + toHex(p.sevenColor) + '\n';
    }
    // The state file is named on the command line: a device node or pipe there stays as it is.
    // It holds the keyboard's macros, which are keystrokes: its owner's only.
    const FileReplacer::Result saved = FileReplacer::replace(file, text, {}, FileReplacer::Mode::OwnerOnly);
    if (!saved && error)
        *error = saved.error;
    return saved.ok;
}
