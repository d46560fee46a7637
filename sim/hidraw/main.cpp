// SPDX-License-Identifier: GPL-3.0-or-later
// q5hidrawd: the virtual keyboard served as two hidraw nodes in a directory, for running the real
// hidapi transport against it (q5config --hid-device=DIR/hidraw0,DIR/hidraw1).
#include "hidrawfs.h"
#include "unixsignals.h"
#include "virtualkeyboard.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

namespace {

// Accepts whole numbers from zero up; empty text, stray characters and a minus sign are refused.
// *value is written even on failure, so a caller must test the result before it uses the number.
// The base decides the meaning: "600" is 384 in base 8, which is 0600.
bool parseNumber(const QString &text, int base, long *value)
{
    bool ok = false;
    *value = text.toLong(&ok, base);
    return ok && *value >= 0;
}

} // namespace

// Checks all numeric options before the keyboard exists, then sets up keyboard, faults, signals
// and mount in that order, and runs the event loop until a termination signal. A refused option or
// a failed start returns 2 through fail.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q5hidrawd"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves the Q5 virtual keyboard as hidraw nodes DIRECTORY/hidraw0 (command interface) and "
        "DIRECTORY/hidraw1 (notification interface); DIRECTORY/control takes fault commands. "
        "SIGUSR1 presses the lighting key, SIGUSR2 unplugs the keyboard or plugs it back."));
    parser.addHelpOption();
    const QCommandLineOption state(QStringLiteral("state"),
        QStringLiteral("Keep the keyboard's memory in <file>, as --virtual-keyboard=<file> does."),
        QStringLiteral("file"));
    const QCommandLineOption control(QStringLiteral("control-us"),
        QStringLiteral("Modelled USB time of one feature report."), QStringLiteral("us"),
        QStringLiteral("0"));
    const QCommandLineOption interrupt(QStringLiteral("interrupt-us"),
        QStringLiteral("Modelled USB time of one data report."), QStringLiteral("us"), QStringLiteral("0"));
    const QCommandLineOption mode(QStringLiteral("mode"),
        QStringLiteral("Permissions of the two nodes (octal, default 600)."), QStringLiteral("mode"),
        QStringLiteral("600"));
    const QCommandLineOption owner(QStringLiteral("owner"),
        QStringLiteral("Owner of the nodes (default: this user)."), QStringLiteral("uid"));
    const QCommandLineOption fault(QStringLiteral("fault"),
        QStringLiteral("A control command applied at start (repeatable), e.g. \"fail-descriptor-size on\"."),
        QStringLiteral("command"));
    parser.addOptions({ state, control, interrupt, mode, owner, fault });
    parser.addPositionalArgument(
        QStringLiteral("directory"), QStringLiteral("An empty directory to mount on."));
    parser.process(app);

    const auto fail = [](const QString &message) {
        std::fprintf(stderr, "q5hidrawd: %s\n", qPrintable(message));
        return 2;
    };
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("give one directory (see --help)"));
    // The effective user is the default owner and stays in place when --owner is not given.
    long controlUs = 0, interruptUs = 0, nodeMode = 0, ownerId = long(::geteuid());
    if (!parseNumber(parser.value(control), 10, &controlUs)
        || !parseNumber(parser.value(interrupt), 10, &interruptUs))
        return fail(QStringLiteral("--control-us and --interrupt-us take microseconds"));
    // Only the nine permission bits pass: 1600 in octal is above 0777 and is refused.
    if (!parseNumber(parser.value(mode), 8, &nodeMode) || nodeMode > 0777)
        return fail(QStringLiteral("--mode takes octal permissions such as 600"));
    // The option has no default value, so parseNumber may only run when it is set; it would refuse
    // the empty text.
    if (parser.isSet(owner) && !parseNumber(parser.value(owner), 10, &ownerId))
        return fail(QStringLiteral("--owner takes a numeric user id"));

    VirtualKeyboard keyboard(parser.value(state));
    keyboard.setUsbTiming({ int(controlUs), int(interruptUs) });
    keyboard.handleUnixSignals();

    HidrawFs::Options options;
    options.nodeMode = mode_t(nodeMode);
    options.owner = uid_t(ownerId);
    options.group = ::getegid();
    // Declared after the keyboard it serves, so every return path destroys it first.
    HidrawFs fs(keyboard, options);
    // Faults go in before the mount, so the first program to open a node already meets them. An
    // invalid line ends the run with nothing mounted.
    for (const QString &line : parser.values(fault)) {
        QString error;
        if (!fs.apply(line.toLatin1(), &error))
            return fail(error);
    }
    // SIGTERM, SIGINT and SIGHUP end the event loop, so the directory is always unmounted.
    UnixSignals *signals = UnixSignals::instance();
    if (!signals)
        return fail(QStringLiteral("cannot handle signals"));
    signals->catchTermination();
    QObject::connect(signals, &UnixSignals::terminationRequested, &app, &QCoreApplication::quit);
    const QString directory = parser.positionalArguments().first();
    if (!fs.start(directory))
        return fail(fs.errorString());
    // Tests and scripts wait for this line before they open the nodes.
    std::printf("ready %s\n", qPrintable(directory));
    // Standard output into a pipe is fully buffered; without the flush a waiting script would not
    // see the line while the event loop runs.
    std::fflush(stdout);

    const int rc = QCoreApplication::exec();
    // Serving ends before the save, so no program can still change the memory through the nodes
    // while it is written.
    fs.stop();
    keyboard.saveState();
    return rc;
}
