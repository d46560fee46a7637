// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "fileguard.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>
#include <limits>

namespace {
// Turns the argument list into a CommandLine value and later makes its file names absolute.
// parseCommandLine takes out --virtual-keyboard by hand, lets QCommandLineParser read the rest,
// then checks that at most one action was asked for and fills in its kind and values. Nothing here
// prints or exits: a help text or an error is stored in the result with exitNow set, and the
// caller must look at that before using the other fields. resolveCommandLineFiles works on an
// already parsed result and reports refusals in the same way.
void usageError(CommandLine &result, const QString &text)
{
    result.exitNow = true;
    result.exitCode = exitcode::usage;
    result.message = QStringLiteral("q5config: %1\nTry 'q5config --help'.\n").arg(text);
}

// Accepts a whole number that fits an int, with spaces around it allowed; other text, or none,
// returns false and leaves 0 in *profile. Only the syntax is tested here, not whether the keyboard
// has such a profile.
bool profileNumber(const QString &text, int *profile)
{
    bool ok = false;
    *profile = text.trimmed().toInt(&ok);
    return ok;
}

// N:FILE of --export-profile and --import-profile.
bool profileAndFile(const QString &value, CommandAction &action)
{
    // The first colon splits the value, so the file name may contain more of them: 2:/tmp/a:b
    // gives profile 2 and the file /tmp/a:b. A missing colon, a bad number or an empty name, as in
    // "2:", is refused; action.profile may already be written by then.
    const int colon = int(value.indexOf(QLatin1Char(':')));
    if (colon < 0 || !profileNumber(value.left(colon), &action.profile) || colon + 1 >= value.size())
        return false;
    action.file = value.mid(colon + 1);
    return true;
}

// The %1 takes the effect names from wrappedNames(), which counts on the 31 spaces in front of
// NAME. A change to this indentation must be made there too.
const char *const actionsHelp = R"(
Actions (without a window; exit code 0 done, 1 the keyboard did not take it, 2 bad usage):
  --status [--json]            Show the keyboard found: product, firmware, layout, profile.
  --doctor                     Say why a keyboard that is plugged in cannot be used, and what
                               fixes it (a missing udev rule, access not granted, a sandbox).
  --set-profile=N              Switch the keyboard to profile N (1 = P01).
  --export-profile=N:FILE      Save profile N to FILE (as the profile menu's SAVE).
  --import-profile=N:FILE      Load FILE into profile N (as LOAD); sent to the keyboard when N
                               is its current profile.
  --apply-effect=NAME[,BRIGHTNESS,SPEED,DIRECTION,COLOUR]
                               Set the lighting effect of the current profile. BRIGHTNESS 0-7,
                               SPEED 1-7 (7 fastest), DIRECTION right|left, COLOUR 1-7 (palette
                               entry) or loop; an empty or missing field keeps the stored value.
                               NAME: %1.
  --quiet                      Print nothing when an action succeeds (--status still reports).
  --follow-apps                Switch profiles as the focus moves between applications (X11,
                               sway and other wlroots compositors, KDE Plasma, GNOME), by
                               the rules set in the window, until stopped (for a login autostart).
)";

// The effect names, wrapped to the help text's right-hand column.
QString wrappedNames()
{
    QString text;
    // The first word comes after 31 spaces and the 6 characters of "NAME: ", hence 37.
    int column = 37;
    const QStringList names = EffectChoice::names();
    for (int i = 0; i < names.size(); ++i) {
        const QString word = names.at(i) + (i + 1 < names.size() ? QStringLiteral(",") : QString());
        // The comma belongs to the word, so a line never starts with one. At column 85 a word of 8
        // characters gives 93 and moves to a new line, while one of 7 stays.
        if (column + word.size() > 92) {
            text += QStringLiteral("\n") + QString(31, QLatin1Char(' '));
            column = 31;
        } else if (i > 0) {
            text += QLatin1Char(' ');
            ++column;
        }
        text += word;
        column += int(word.size());
    }
    return text;
}
} // namespace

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
    const QCommandLineOption hidDevice(QStringLiteral("hid-device"),
        QStringLiteral("Use the hidraw nodes <paths> (command interface, then notification interface, "
                       "comma-separated) as the keyboard, without looking for it."),
        QStringLiteral("paths"));
    parser.addOption(hidDevice);
    // Registered so that the help lists it; the loop over the arguments below takes both of its
    // forms out before the parser runs.
    parser.addOption(QCommandLineOption(QStringLiteral("virtual-keyboard"),
        QStringLiteral("Use the built-in virtual keyboard instead of USB; "
                       "with =<statefile> its memory is kept in that file.")));
    const QCommandLineOption status(QStringLiteral("status"), QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption setProfile(QStringLiteral("set-profile"), QString(), QStringLiteral("N"));
    const QCommandLineOption exportProfile(
        QStringLiteral("export-profile"), QString(), QStringLiteral("N:FILE"));
    const QCommandLineOption importProfile(
        QStringLiteral("import-profile"), QString(), QStringLiteral("N:FILE"));
    const QCommandLineOption followApps(QStringLiteral("follow-apps"), QString());
    const QCommandLineOption quiet(QStringLiteral("quiet"), QString());
    const QCommandLineOption doctor(QStringLiteral("doctor"), QString());
    // A login start made by the program itself, not typed by users: left out of the help.
    QCommandLineOption inTray(QStringLiteral("in-tray"), QString());
    inTray.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(inTray);
    const QCommandLineOption applyEffect(QStringLiteral("apply-effect"), QString(), QStringLiteral("effect"));
    // Listed in their own section of the help text, with their value syntax.
    for (const QCommandLineOption &o :
        { status, json, setProfile, exportProfile, importProfile, applyEffect, quiet, followApps, doctor }) {
        // The elements of the list are const, so the flag is set on a copy. The parser keeps that
        // copy, and isSet() and value() find it by name through the original objects.
        QCommandLineOption hidden = o;
        hidden.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(hidden);
    }

    // --virtual-keyboard takes an optional value, which QCommandLineParser cannot express.
    QStringList rest;
    // The program name at the front passes into rest unchanged, which parse() needs because it
    // skips the first entry. When the option is repeated, the last file name given stays, even if
    // a plain --virtual-keyboard follows it.
    for (const QString &arg : arguments) {
        if (arg == QLatin1String("--virtual-keyboard")) {
            result.virtualKeyboard = true;
        } else if (arg.startsWith(QLatin1String("--virtual-keyboard="))) {
            result.virtualKeyboard = true;
            // Cuts off the 19 characters of the prefix: --virtual-keyboard=kb.bin leaves kb.bin.
            result.stateFile = arg.mid(int(qstrlen("--virtual-keyboard=")));
            // An equals sign with nothing after it has to be an error, since an empty stateFile
            // already means that no file was asked for.
            if (result.stateFile.isEmpty()) {
                result.exitNow = true;
                result.exitCode = exitcode::usage;
                result.message = QStringLiteral("q5config: --virtual-keyboard= needs a state file name\n");
                return result;
            }
        } else {
            rest.append(arg);
        }
    }

    // parse() reports an error by its return value, where process() would print it and end the
    // program itself.
    if (!parser.parse(rest)) {
        usageError(result, parser.errorText());
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        usageError(
            result, QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
        return result;
    }
    // --help-all is Qt's, listed by addHelpOption; its Qt options do not apply to an action.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // exitCode keeps its 0, so asking for help counts as success. The errors found above win
        // over --help, while conflicts between actions, tested further down, do not.
        result.exitNow = true;
        // Qt writes the placeholder into the usage line when no application object exists yet.
        // arg() applies to actionsHelp alone, so Qt's own part of the text is not searched for %1.
        result.message
            = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("q5config"))
            + QString::fromLatin1(actionsHelp).arg(wrappedNames());
        return result;
    }
    if (parser.isSet(version)) {
        result.exitNow = true;
        result.message = QStringLiteral("q5config %1\n").arg(QStringLiteral(Q5_VERSION));
        return result;
    }
    result.traceFile = parser.value(trace);

    // Each value given counts, and an option that takes none counts as 1. So --set-profile=1
    // --set-profile=2 gives 2 and is refused, as is --status --doctor, while --status --status
    // gives 1.
    int actions = 0;
    for (const QCommandLineOption *o :
        { &status, &setProfile, &exportProfile, &importProfile, &applyEffect, &followApps, &doctor })
        actions += parser.isSet(*o) ? int(std::max<qsizetype>(1, parser.values(*o).size())) : 0;
    if (actions > 1) {
        usageError(result, QStringLiteral("give one action at a time"));
        return result;
    }
    if (parser.isSet(json) && !parser.isSet(status)) {
        usageError(result, QStringLiteral("--json goes with --status"));
        return result;
    }
    using Kind = CommandAction::Kind;
    CommandAction &action = result.action;
    action.quiet = parser.isSet(quiet);
    QString error;
    // At most one action is left after the count above, so the order of these branches does not
    // matter. --follow-apps has no branch: kind stays at its default and the flag is passed on at
    // the end.
    if (parser.isSet(status)) {
        action.kind = Kind::Status;
        action.json = parser.isSet(json);
    } else if (parser.isSet(doctor)) {
        action.kind = Kind::Doctor;
    } else if (parser.isSet(setProfile)) {
        action.kind = Kind::SetProfile;
        // A bad value only marks the result here; the code still goes on to the device option
        // before the result is returned.
        if (!profileNumber(parser.value(setProfile), &action.profile))
            usageError(result,
                QStringLiteral("--set-profile needs a profile number, not '%1'")
                    .arg(parser.value(setProfile)));
    } else if (parser.isSet(exportProfile) || parser.isSet(importProfile)) {
        const bool isExport = parser.isSet(exportProfile);
        action.kind = isExport ? Kind::ExportProfile : Kind::ImportProfile;
        const QString value = parser.value(isExport ? exportProfile : importProfile);
        if (!profileAndFile(value, action))
            usageError(result,
                QStringLiteral("--%1-profile needs N:FILE, not '%2'")
                    .arg(isExport ? QStringLiteral("export") : QStringLiteral("import"), value));
    } else if (parser.isSet(applyEffect)) {
        action.kind = Kind::ApplyEffect;
        if (std::optional<EffectChoice> choice = EffectChoice::parse(parser.value(applyEffect), &error))
            action.effect = *choice;
        else
            usageError(result, QStringLiteral("--apply-effect: %1").arg(error));
    }
    if (parser.isSet(hidDevice)) {
        // One or two non-empty paths are accepted. An empty value, a trailing comma or a third
        // path is refused; the empty parts are found because an empty string compares equal to
        // QString().
        const QStringList paths = parser.value(hidDevice).split(QLatin1Char(','));
        if (result.virtualKeyboard)
            usageError(result, QStringLiteral("--hid-device and --virtual-keyboard exclude each other"));
        else if (paths.size() > 2 || paths.contains(QString()))
            usageError(
                result, QStringLiteral("--hid-device takes COMMANDPATH or COMMANDPATH,NOTIFICATIONPATH"));
        // Also true when the action above failed, and the paths then stay unset. If both went
        // wrong, the message is that of the device option, which replaced the earlier one.
        if (result.exitNow)
            return result;
        result.hidCommandPath = paths.value(0);
        // value(1) gives an empty string when there is no second path, which stands for no
        // notification interface.
        result.hidNotificationPath = paths.value(1);
    }
    result.followApps = parser.isSet(followApps);
    result.inTray = parser.isSet(inTray);
    return result;
}

namespace {

// Empty when the file may be used; otherwise why not.
QString refusal(const QString &option, const QString &path, qint64 maxBytes)
{
    // A missing file passes, so the state and trace files need not exist beforehand.
    const FileGuard::Status status = FileGuard::status(path, maxBytes);
    if (status == FileGuard::Status::Missing || status == FileGuard::Status::Regular)
        return QString();
    return QStringLiteral("q5config: %1: %2\n").arg(option, FileGuard::describe(path, status, maxBytes));
}

} // namespace

void resolveCommandLineFiles(CommandLine &cmd, const QString &startDirectory)
{
    const QDir start(startDirectory);
    // Collects the refusals of both files, so that one run reports them together.
    QString message;
    // An empty name means the option was not given and must be skipped: resolved against the start
    // directory, it would become that directory. Otherwise, from /home/u, ../kb.bin becomes
    // /home/kb.bin, and an absolute name stays absolute.
    if (!cmd.stateFile.isEmpty()) {
        cmd.stateFile = QDir::cleanPath(start.absoluteFilePath(cmd.stateFile));
        message += refusal(QStringLiteral("--virtual-keyboard"), cmd.stateFile, FileGuard::stateFileBytes);
    }
    if (!cmd.action.file.isEmpty())
        cmd.action.file = QDir::cleanPath(start.absoluteFilePath(cmd.action.file));
    // Device nodes: made absolute only; what they are is the device check's business.
    for (QString *node : { &cmd.hidCommandPath, &cmd.hidNotificationPath }) {
        if (!node->isEmpty())
            *node = QDir::cleanPath(start.absoluteFilePath(*node));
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
