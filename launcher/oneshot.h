// SPDX-License-Identifier: GPL-3.0-or-later
// The part of the program that needs no display: the actions of the command line, the choice of the
// keyboard, and where the window's executable and the data tree are found from either executable.
#pragma once

#include "commandline.h"
#include "datapaths.h"
#include "hidapi_seam.h"

#include <QString>

#include <functional>
#include <memory>

class VirtualKeyboard;

// One heap for every thread: the picture decoder's and the HID transfers' threads would each keep
// a heap of their own, and what they free there stays resident.
void shareOneHeap();

// Parses the command line and resolves its files against the start directory, before any
// application object exists, so --help and errors need no display.
CommandLine readCommandLine(int argc, char *argv[]);
// Prints the message of a command line that ends the program (help, version, an error); returns
// its exit code.
int finishCommandLine(const CommandLine &cmd);
// Whether the command line asks for an action without a window.
bool wantsNoWindow(const CommandLine &cmd);
// Whether --follow-apps is to run in the window, hidden in the tray: KEEP RUNNING IN THE TRAY is
// chosen and there is a display to show the tray on.
bool startsInTray(const CommandLine &cmd, const QString &programDir);

// Chooses where the data files live (portable or installed layout), gives a new user a copy of
// the shipped settings and macros, and clears what a killed run left behind. programDir: the
// directory of the q5config executable. When the files cannot be used at all (no home folder
// known; for `needsUserTree`, also an installed user tree that cannot be set up) it says why on
// stderr and returns paths without a user root.
DataPaths prepareDataFiles(const QString &programDir, bool needsUserTree = false);

// The HID calls of the keyboard chosen on the command line; virtualKeyboard is made when asked for.
HidApi chosenHidApi(const CommandLine &cmd, std::unique_ptr<VirtualKeyboard> &virtualKeyboard);

// What an action does on the keyboard and data files made ready for it; returns the exit code.
using KeyboardWork = std::function<int(const HidApi &api, const DataPaths &paths, const QStringList &given)>;
// Makes the data files and the chosen keyboard ready, runs work on them and saves the virtual
// keyboard's state after it.
int runOnKeyboard(
    const CommandLine &cmd, const QString &programDir, bool needsUserTree, const KeyboardWork &work);
// A one-shot action (not --follow-apps): makes its own QCoreApplication, hands the action to a
// running window or follower, or does it, and returns the exit code.
int runAction(int argc, char *argv[], const CommandLine &cmd, const QString &programDir);
// An action without a window (cmd has one, or --follow-apps): makes its own QCoreApplication, runs
// it and returns the exit code. The follower serves the session bus, so this links QtDBus, which
// q5config itself does not.
int runWithoutWindow(int argc, char *argv[], const CommandLine &cmd, const QString &programDir);

// The directory of the running executable, known before any application object exists.
QString executableDir();
// q5config keeps the window in an executable of its own, so that the actions map no GUI library.
// Beside q5config in a build tree or a portable copy, else where it is installed.
QString windowExecutable(const QString &programDir);
// The headless follower (--follow-apps) is an executable of its own too: it serves the session bus,
// and the one-shot actions should not map the bus libraries for it.
QString followerExecutable(const QString &programDir);
// The directory of q5config as the window's executable sees it from windowDir.
QString programDirFromWindow(const QString &windowDir);
