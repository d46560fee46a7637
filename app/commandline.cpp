// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "fileguard.h"

#include <QCommandLineParser>
#include <QDir>
#include <limits>

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Configuration utility for the Q5 gaming keyboard: lighting, key assignments, macros "
                       "and profiles."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption trace(QStringLiteral("hid-trace"),
        QStringLiteral("Append one line per HID call to <file>."), QStringLiteral("file"));
    parser.addOption(trace);
    parser.addOption(QCommandLineOption(QStringLiteral("virtual-keyboard"),
        QStringLiteral("Use the built-in virtual keyboard instead of USB; "
                       "with =<statefile> its memory is kept in that file.")));

    // --virtual-keyboard takes an optional value, which QCommandLineParser cannot express.
    QStringList rest;
    for (const QString &arg : arguments) {
        if (arg == QLatin1String("--virtual-keyboard")) {
            result.virtualKeyboard = true;
        } else if (arg.startsWith(QLatin1String("--virtual-keyboard="))) {
            result.virtualKeyboard = true;
            result.stateFile = arg.mid(int(qstrlen("--virtual-keyboard=")));
            if (result.stateFile.isEmpty()) {
                result.exitNow = true;
                result.exitCode = 2;
                result.message = QStringLiteral("q5config: --virtual-keyboard= needs a state file name\n");
                return result;
            }
        } else {
            rest.append(arg);
        }
    }

    if (!parser.parse(rest)) {
        result.exitNow = true;
        result.exitCode = 2;
        result.message = QStringLiteral("q5config: %1\nTry 'q5config --help'.\n").arg(parser.errorText());
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.exitNow = true;
        result.exitCode = 2;
        result.message = QStringLiteral("q5config: unexpected argument '%1'\nTry 'q5config --help'.\n")
                             .arg(parser.positionalArguments().first());
        return result;
    }
    if (parser.isSet(help)) {
        result.exitNow = true;
        result.message
            = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("q5config"));
        return result;
    }
    if (parser.isSet(version)) {
        result.exitNow = true;
        result.message = QStringLiteral("q5config %1\n").arg(QStringLiteral(Q5_VERSION));
        return result;
    }
    result.traceFile = parser.value(trace);
    return result;
}

namespace {

// Empty when the file may be used; otherwise why not.
QString refusal(const QString &option, const QString &path, qint64 maxBytes)
{
    const FileGuard::Status status = FileGuard::status(path, maxBytes);
    if (status == FileGuard::Status::Missing || status == FileGuard::Status::Regular)
        return QString();
    return QStringLiteral("q5config: %1: %2\n").arg(option, FileGuard::describe(path, status, maxBytes));
}

} // namespace

void resolveCommandLineFiles(CommandLine &cmd, const QString &startDirectory)
{
    const QDir start(startDirectory);
    QString message;
    if (!cmd.stateFile.isEmpty()) {
        cmd.stateFile = QDir::cleanPath(start.absoluteFilePath(cmd.stateFile));
        message += refusal(QStringLiteral("--virtual-keyboard"), cmd.stateFile, FileGuard::stateFileBytes);
    }
    if (!cmd.traceFile.isEmpty()) {
        cmd.traceFile = QDir::cleanPath(start.absoluteFilePath(cmd.traceFile));
        // The trace is appended to, so its size does not matter.
        message += refusal(QStringLiteral("--hid-trace"), cmd.traceFile, std::numeric_limits<qint64>::max());
    }
    if (!message.isEmpty()) {
        cmd.exitNow = true;
        cmd.exitCode = 2;
        cmd.message = message;
    }
}
