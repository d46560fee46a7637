// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// What a profile file from outside must be before it replaces one of ours: a settings file with
// the profile's own keys, each value of its expected form and length, so a cut, foreign or
// damaged file is refused instead of taking the profile's place. Parts left out are fine.
namespace ProfileFormat {

// Why `content` is not a profile; empty when it is one.
QString problem(const QByteArray &content);

} // namespace ProfileFormat
