// SPDX-License-Identifier: GPL-3.0-or-later
#include "effectchoice.h"

#include <algorithm>

namespace {
// Turns effect text such as "wave,5,,,3" into an EffectChoice, and that choice into the seven
// bytes the keyboard takes. One constant table supplies names, codes and which optional fields
// apply; parse, names and table all read it. Fields the user left out stay unset through parsing,
// and ledType later fills them from the stored list or from defaults.
struct Effect {
    const char *name;
    int code;
    bool colour; // the palette entry or loop counts
    bool direction; // right or left counts
};

// The effects the lighting page offers, with the fields its page leaves enabled for each.
constexpr Effect effects[] = {
    { "STATIC", 0x00, true, false },
    { "BREATHING", 0x01, true, false },
    { "WAVE", 0x02, true, false },
    { "INDUCTION DARKEN", 0x03, true, false },
    { "MARQUEE", 0x04, false, false },
    { "RIPPLE", 0x05, true, false },
    { "INDUCTION BRIGHTEN", 0x06, false, true },
    { "NEON", 0x07, false, false },
    { "MARQUEE COLORFUL", 0x08, true, false },
    { "RAINING", 0x09, true, false },
    { "MARQUEE CIRCLE", 0x0A, false, true },
    { "SPOTLIGHT", 0x0B, true, false },
    { "ROTATION", 0x0C, false, false },
    { "USER DEFINE 1", 0x33, true, false },
    { "USER DEFINE 2", 0x34, true, false },
    { "USER DEFINE 3", 0x35, true, false },
    { "USER DEFINE 4", 0x36, true, false },
    { "USER DEFINE 5", 0x37, true, false },
};

// Gives the spelling used in messages and lists: "USER DEFINE 3" becomes "user-define-3", which
// normalised turns back into the table's name.
QString commandName(const char *name)
{
    return QString::fromLatin1(name).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

// The effects that take a field, for the message that refuses it elsewhere.
QString effectsTaking(bool Effect::*field)
{
    // The pointer to member picks the flag to test, so one loop serves both the direction and the
    // colour message.
    QStringList list;
    for (const Effect &e : effects) {
        if (e.*field)
            list.append(commandName(e.name));
    }
    return list.join(QStringLiteral(", "));
}

// The user pictures take the codes 0x33 to 0x37 without a gap. The USER DEFINE rows above must
// stay in step with these two constants, as isPicture tests the range and not the table.
constexpr int firstPicture = 0x33;
constexpr int pictureCount = 5;
// One past the last palette index, as palette entries are held as 0 to 6.
constexpr int loopColour = 7;

// "user-define_3", "User Define 3" and "USER DEFINE 3" name the same effect.
QString normalised(const QString &name)
{
    QString n = name.trimmed().toUpper();
    // Separators become spaces before simplified runs, so mixed or repeated ones such as
    // "user-_define 3" shrink to the single spaces that the table's names have.
    n.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    return n.simplified();
}

// An integer field within [low, high]; an empty field is "keep".
bool numberField(
    const QString &field, int low, int high, const char *what, std::optional<int> &out, QString *error)
{
    // Success without touching out: the optional stays unset, which ledType reads as keeping the
    // stored value.
    if (field.isEmpty())
        return true;
    bool ok = false;
    const int v = field.toInt(&ok);
    // A number too large for int also clears ok, so it gets the same message as text that is no
    // number.
    if (!ok || v < low || v > high) {
        *error = QStringLiteral("%1 must be %2 ... %3, not '%4'")
                     .arg(QLatin1String(what))
                     .arg(low)
                     .arg(high)
                     .arg(field);
        return false;
    }
    out = v;
    return true;
}

bool directionField(const QString &field, std::optional<int> &out, QString *error)
{
    const QString f = field.toLower();
    if (f.isEmpty())
        return true;
    if (f == QLatin1String("right"))
        out = 0;
    else if (f == QLatin1String("left"))
        out = 1;
    else {
        *error = QStringLiteral("direction must be right or left, not '%1'").arg(field);
        return false;
    }
    return true;
}

// Typed entries count from 1 and stored ones from 0: "3" gives 2 and "7" gives 6, while only the
// word "loop" gives 7. An empty field leaves out unset.
bool colourField(const QString &field, std::optional<int> &out, QString *error)
{
    if (field.compare(QLatin1String("loop"), Qt::CaseInsensitive) == 0) {
        out = loopColour;
        return true;
    }
    std::optional<int> entry;
    if (!numberField(field, 1, 7, "colour (a palette entry, or loop)", entry, error))
        return false;
    if (entry)
        out = *entry - 1;
    return true;
}

// Reads one byte of the stored list through its text form. A missing entry, text that is no
// number, or a value outside 0 to 255 such as 300 gives the fallback.
int storedByte(const QVariantList &stored, int i, int fallback)
{
    if (i >= stored.size())
        return fallback;
    bool ok = false;
    const int v = stored.at(i).toString().trimmed().toInt(&ok);
    return ok && v >= 0 && v <= 255 ? v : fallback;
}
} // namespace

std::optional<EffectChoice> EffectChoice::parse(const QString &text, QString *error)
{
    // Splitting empty text still yields one empty field, so fields.at(0) exists and the empty name
    // is refused as unknown.
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() > 5) {
        *error = QStringLiteral("at most NAME,brightness,speed,direction,colour");
        return std::nullopt;
    }
    EffectChoice choice;
    const QString name = normalised(fields.at(0));
    auto it = std::find_if(std::begin(effects), std::end(effects),
        [&](const Effect &e) { return name == QLatin1String(e.name); });
    if (it == std::end(effects)) {
        *error = QStringLiteral("unknown effect '%1'; one of: %2")
                     .arg(fields.at(0).trimmed(), names().join(QStringLiteral(", ")));
        return std::nullopt;
    }
    choice.code = it->code;
    // value returns an empty string past the end of the list, so "wave" and "wave,,,," parse
    // alike.
    const QString field1 = fields.value(1).trimmed();
    const QString field2 = fields.value(2).trimmed();
    // The checks stop at the first bad field, so error names that one. On failure the partly
    // filled choice is dropped.
    if (!numberField(field1, 0, 7, "brightness", choice.brightnessLevel, error)
        || !numberField(field2, 1, 7, "speed", choice.speedPosition, error)
        || !directionField(fields.value(3).trimmed(), choice.direction, error)
        || !colourField(fields.value(4).trimmed(), choice.colourSelection, error))
        return std::nullopt;
    // A field the page greys out for this effect would be stored and sent for nothing.
    if (choice.direction && !it->direction) {
        *error = QStringLiteral("%1 takes no direction; only %2 do")
                     .arg(commandName(it->name), effectsTaking(&Effect::direction));
        return std::nullopt;
    }
    if (choice.colourSelection && !it->colour) {
        *error = QStringLiteral("%1 takes no colour; %2 do")
                     .arg(commandName(it->name), effectsTaking(&Effect::colour));
        return std::nullopt;
    }
    return choice;
}

QStringList EffectChoice::names()
{
    QStringList list;
    for (const Info &e : table())
        list.append(e.name);
    return list;
}

QList<EffectChoice::Info> EffectChoice::table()
{
    QList<Info> list;
    for (const Effect &e : effects)
        list.append({ commandName(e.name), QString::fromLatin1(e.name), e.code, e.colour, e.direction });
    return list;
}

bool EffectChoice::isPicture(int code)
{
    // 0x33 and 0x37 are pictures; 0x32 and 0x38 are not.
    return code >= firstPicture && code < firstPicture + pictureCount;
}

QList<int> EffectChoice::ledType(const QVariantList &stored) const
{
    // The lighting page's controls before anything is stored: level 7, position 4, rightward,
    // palette entry 7.
    const QVariantList values = stored.size() >= 7 ? stored : QVariantList();
    // The order is effect code, brightness, speed, direction, colour and two bytes that the choice
    // cannot set. The stored code at index 0 is not read. With {1, 63, 4, 0, 6, 0, 0} stored,
    // "wave,5,,,3" gives {2, 45, 4, 0, 2, 0, 0}.
    QList<int> led { code, storedByte(values, 1, 63), storedByte(values, 2, 4), storedByte(values, 3, 0),
        storedByte(values, 4, 6), storedByte(values, 5, 0), storedByte(values, 6, 0) };
    // Tests whether a value was given, not whether it is nonzero: level 0 is a valid choice and
    // must replace the stored brightness.
    if (brightnessLevel)
        led[1] = *brightnessLevel * 9; // nearest(level x 63 / 7)
    if (speedPosition)
        led[2] = 8 - *speedPosition;
    if (direction)
        led[3] = *direction;
    if (colourSelection)
        led[4] = *colourSelection;
    return led;
}
