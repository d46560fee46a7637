// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <functional>

// Waits until three pictures from grab, 200 ms apart, are equal, so a program that is only slow to
// paint is not taken for one at rest; false at the deadline.
bool waitForStillPictures(const std::function<QImage()> &grab, int timeoutMs);
