// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

// What can be learnt from outside about a program that is still running when a test gave up
// waiting for it: its process state and the CPU time it used (a slow program keeps using it, a
// blocked one does not), the windows of its X session with the map state of its own, and the call
// stacks of its threads. Each part says so when it cannot be had (gdb missing, no X server).
QByteArray stuckProgramReport(qint64 pid, const QProcessEnvironment &xEnvironment);
