// SPDX-License-Identifier: GPL-3.0-or-later
// The program's name on the session bus: the id its desktop files and metainfo carry, so a desktop
// knows it as the same application.
#pragma once

#include <QString>

namespace bus {
inline QString serviceName()
{
    return QStringLiteral("com.example.Q5Config");
}
inline QString objectPath()
{
    return QStringLiteral("/com/example/Q5Config");
}
inline QString interfaceName()
{
    return QStringLiteral("com.example.Q5Config");
}
// Long enough for an import that sends every picture to a slow keyboard.
constexpr int actionTimeoutMs = 120000;
} // namespace bus

// What an action printed and its exit code, as the one-shot action would have them.
struct BusAnswer {
    int code = 0;
    QString output; // for stdout
    QString errors; // for stderr
};
