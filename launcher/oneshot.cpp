// SPDX-License-Identifier: GPL-3.0-or-later
#include "oneshot.h"

#include "datalayout.h"
#include "handoff.h"
#include "hidtrace.h"
#include "settingsfilecheck.h"
#include "usertree.h"
#include "virtualkeyboard.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// Carries a command line from its raw arguments to an exit code without a display. The text is
// parsed first; an action is then offered to a running owner, and only when none answers are the
// data files and the keyboard made ready here and the work run on them. The path helpers find the
// sibling executables and the bus module from the running program's own directory.
const QString programName = QStringLiteral("q5config");
const QString windowName = QStringLiteral("q5config-window");
const QString followerName = QStringLiteral("q5config-follow");
const QString busModuleName = QStringLiteral("libq5busclient.so");

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

bool isPlainFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

// One of the program's private files: beside q5config in a build tree or a portable copy, else
// where it is installed.
QString privateFile(const QString &programDir, const QString &name, bool (*found)(const QString &))
{
    const QString beside = programDir + QLatin1Char('/') + name;
    if (found(beside))
        return beside;
    // This path is returned unchecked, so a missing file shows up only when the caller tries to
    // start or load it.
    return QDir::cleanPath(programDir + QStringLiteral("/" Q5_WINDOW_FROM_PROGRAM "/") + name);
}
} // namespace

void shareOneHeap()
{
#ifdef __GLIBC__
    // Needed before other threads start, as the limit does not merge arenas that already exist.
    mallopt(M_ARENA_MAX, 1);
#endif
}

CommandLine readCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    CommandLine cmd = parseCommandLine(arguments);
    // With exitNow set the file paths stay unresolved, so callers test it before using them.
    if (!cmd.exitNow)
        resolveCommandLineFiles(cmd, QDir::currentPath());
    return cmd;
}

int finishCommandLine(const CommandLine &cmd)
{
    std::fputs(qPrintable(cmd.message), cmd.exitCode ? stderr : stdout);
    return cmd.exitCode;
}

bool wantsNoWindow(const CommandLine &cmd)
{
    return cmd.action.kind != CommandAction::Kind::None || cmd.followApps;
}

bool startsInTray(const CommandLine &cmd, const QString &programDir)
{
    // Either display variable is enough. These cheap tests come first, so a headless start reads
    // no settings.
    if (!cmd.followApps
        || (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))
        return false;
    const DataPaths paths = DataLayout::forProgram(programDir);
    if (!SettingsFileCheck::isReadable(paths.apConfig()))
        return false;
    return QSettings(paths.apConfig(), QSettings::IniFormat)
        .value(QStringLiteral("desktop/keepInTray"), false)
        .toBool();
}

DataPaths prepareDataFiles(const QString &programDir, bool needsUserTree)
{
    const DataPaths paths = DataLayout::forProgram(programDir);
    QString error;
    // A failed setup is not always fatal: with an installed tree, --status goes on with these
    // paths, while --apply-effect gets paths without a user root.
    const bool ready = DataLayout::seedUserTree(paths, &error);
    if (!ready)
        qWarning().noquote() << "q5config: your settings cannot be set up:" << error;
    // A portable tree lacking a part still has the rest; an installed one without its user tree
    // has nothing to work on.
    if (paths.userRoot().isEmpty() || (needsUserTree && !ready && !paths.isPortable()))
        return DataPaths(paths.shippedRoot(), QString());
    // Reached only with a user root, so the cleanup never works on an empty path.
    for (const QString &removed : UserTree::removeLeftovers(paths.userRoot()))
        qInfo().noquote() << "left behind by an earlier run, removed:" << removed;
    return paths;
}

HidApi chosenHidApi(const CommandLine &cmd, std::unique_ptr<VirtualKeyboard> &virtualKeyboard)
{
    HidApi api = systemHidApi();
    if (cmd.virtualKeyboard) {
        // The caller owns the object, because its state is saved after the work is done.
        virtualKeyboard = std::make_unique<VirtualKeyboard>(cmd.stateFile);
        api = virtualKeyboard->hidApi();
    }
    // Wraps whichever keyboard was chosen above, so the virtual one can be traced too.
    if (!cmd.traceFile.isEmpty())
        api = tracingHidApi(api, cmd.traceFile);
    return api;
}

int runOnKeyboard(
    const CommandLine &cmd, const QString &programDir, bool needsUserTree, const KeyboardWork &work)
{
    const DataPaths paths = prepareDataFiles(programDir, needsUserTree);
    if (paths.userRoot().isEmpty())
        return 1;
    std::unique_ptr<VirtualKeyboard> virtualKeyboard;
    const HidApi api = chosenHidApi(cmd, virtualKeyboard);
    if (virtualKeyboard && cmd.followApps)
        virtualKeyboard->handleUnixSignals();
    const QStringList given = cmd.hidCommandPath.isEmpty()
        ? QStringList()
        : QStringList { cmd.hidCommandPath, cmd.hidNotificationPath };
    const int rc = work(api, paths, given);
    // Saved whatever rc is, so changes made before a failure are kept.
    if (virtualKeyboard)
        virtualKeyboard->saveStateIfChanged();
    return rc;
}

// No display is needed. It does not take the instance lock, so a script or a hotkey works while the
// window is open: the window (or the follower) then does the action.
int runAction(int argc, char *argv[], const CommandLine &cmd, const QString &programDir)
{
    QCoreApplication app(argc, argv);
    // Any answer is final, even a failure: if the bus module cannot be loaded, code 1 is returned
    // and nothing is done here.
    if (const std::optional<BusAnswer> answer
        = handOff(cmd.action, privateFile(programDir, busModuleName, isPlainFile))) {
        std::fputs(qPrintable(answer->output), stdout);
        std::fputs(qPrintable(answer->errors), stderr);
        return answer->code;
    }
    // These two can do without a complete user tree, so a failed setup must not stop them.
    const bool onlyLooks
        = cmd.action.kind == CommandAction::Kind::Status || cmd.action.kind == CommandAction::Kind::Doctor;
    return runOnKeyboard(cmd, programDir, !onlyLooks,
        [&cmd](const HidApi &api, const DataPaths &paths, const QStringList &given) {
            QTextStream out(stdout);
            QTextStream err(stderr);
            return runCommandAction(cmd.action, api, paths, out, err, given);
        });
}

QString executableDir()
{
    // The link names the real file, so a start through a symlink still gives the directory where
    // the siblings are.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString windowExecutable(const QString &programDir)
{
    return privateFile(programDir, windowName, isExecutableFile);
}

QString followerExecutable(const QString &programDir)
{
    return privateFile(programDir, followerName, isExecutableFile);
}

QString programDirFromWindow(const QString &windowDir)
{
    // The reverse of windowExecutable: q5config beside the window means one shared directory,
    // otherwise the installed relative path is taken unchecked.
    if (isExecutableFile(windowDir + QLatin1Char('/') + programName))
        return windowDir;
    return QDir::cleanPath(windowDir + QStringLiteral("/" Q5_PROGRAM_FROM_WINDOW));
}
