// SPDX-License-Identifier: GPL-3.0-or-later
#include "bracketfont.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

namespace {

// After the generic sans-serif, and strongly bound: fonts named before it (the UI's own family and
// its metric aliases) keep their place, while the brackets come before every font fontconfig would
// only add for the language.
constexpr char Rule[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family"><string>sans-serif</string></test>
    <edit name="family" mode="append" binding="strong"><string>Q5 Brackets</string></edit>
  </match>
</fontconfig>
)";

} // namespace

bool installBracketFont()
{
    for (const char *file : { ":/fonts/q5brackets-regular.otf", ":/fonts/q5brackets-bold.otf" }) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            return false;
    }
    return FcConfigParseAndLoadFromMemory(
        FcConfigGetCurrent(), reinterpret_cast<const FcChar8 *>(Rule), FcTrue);
}
