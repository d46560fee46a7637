// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// A lighting effect as given on the command line: NAME[,brightness,speed,direction,colour], in the
// terms of the lighting page. Fields left out (or empty) keep what the profile has stored.
struct EffectChoice {
    int code = 0; // effect code (type byte)
    std::optional<int> brightnessLevel; // 0 ... 7, the slider's level
    std::optional<int> speedPosition; // 1 ... 7, the slider's position (7 = fastest)
    std::optional<int> direction; // 0 rightward, 1 leftward
    std::optional<int> colourSelection; // 0 ... 6 a palette entry, 7 the seven colours in turn

    // Parses the text; on failure returns nothing and says why in *error.
    static std::optional<EffectChoice> parse(const QString &text, QString *error);
    // The effect names accepted, as the lighting page labels them.
    static QStringList names();
    // Each effect with the fields it takes besides brightness and speed, in the page's order.
    struct Info {
        QString name; // as given on the command line: "user-define-3"
        QString label; // as the page's built-in texts name it: "USER DEFINE 3"
        int code;
        bool takesColour;
        bool takesDirection;
    };
    static QList<Info> table();
    static bool isPicture(int code);

    // The seven LED type bytes: the choice's fields over the stored list (the page's defaults when
    // nothing usable is stored); bl0 and bl1 always come from the stored list.
    QList<int> ledType(const QVariantList &stored) const;
};
