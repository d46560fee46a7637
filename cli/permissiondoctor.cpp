// SPDX-License-Identifier: GPL-3.0-or-later
#include "permissiondoctor.h"

#include "devicerecords.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <hidapi.h>

namespace {
// Rules files are small; a huge one is not read past this.
constexpr qint64 maxRuleBytes = 1 << 20;

// Looks for both ids as udev match keys, in a form such as ATTRS{idVendor}=="05ac", with the value
// as four hex digits: 0x5ac is searched as "05ac", in either letter case. Both must stand on the
// same line, so a file that has vendor and product on separate lines does not name the device.
bool namesDevice(const QString &line, quint16 vendor, quint16 product)
{
    const auto idIs = [&](const char *attribute, quint16 id) {
        const QRegularExpression re(
            QStringLiteral("%1\\}?\\s*==\\s*\"%2\"")
                .arg(QLatin1String(attribute), QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'))),
            QRegularExpression::CaseInsensitiveOption);
        return re.match(line).hasMatch();
    };
    return idIs("idVendor", vendor) && idIs("idProduct", product);
}

// Either way a rule can open the node counts: the uaccess tag, which becomes an ACL for the user
// at the seat, or an assignment such as MODE="0666" or GROUP="input". The \b keeps a longer word
// that merely ends in MODE from matching.
bool grantsAccess(const QString &line)
{
    return line.contains(QLatin1String("uaccess"))
        || line.contains(QRegularExpression(QStringLiteral("\\b(MODE|GROUP)\\s*=")));
}

// The processes other than this one that have the node open.
QStringList holdersOf(const QString &node)
{
    QStringList holders;
    const QString self = QString::number(::getpid());
    // The links in /proc name the real device file, so a node given through a symlink is resolved
    // first; otherwise no comparison below could match.
    const QString target = QFileInfo(node).canonicalFilePath();
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Process folders are the numeric ones; toInt() gives 0 for names such as "sys" or "self".
        if (pid == self || pid.toInt() <= 0)
            continue;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        // QDir::System is needed for links that lead to device nodes. The fd folder of another
        // user's process cannot be listed without privileges and yields nothing, so a holder can
        // be missed; diagnose() says "unknown" when the list ends up empty.
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target) {
                QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
                const QString name = comm.open(QIODevice::ReadOnly)
                    ? QString::fromLocal8Bit(comm.readLine(64)).trimmed()
                    : QString();
                holders.append(QStringLiteral("%1 (%2)").arg(pid, name));
                break;
            }
        }
    }
    return holders;
}

// HIDAPI can list one node several times, for instance once per usage, so a path is taken once, in
// the order found. Without an enumerate call the list is empty, which diagnose() treats like an
// absent keyboard.
QStringList enumeratedNodes(const HidApi &api, quint16 vendor, quint16 product)
{
    QStringList nodes;
    if (!api.enumerate)
        return nodes;
    hid_device_info *devices = api.enumerate(vendor, product);
    for (hid_device_info *d = devices; d; d = d->next) {
        const QString path = QString::fromLocal8Bit(d->path);
        if (!nodes.contains(path))
            nodes.append(path);
    }
    // The entries own their path strings, so the list is freed only after the paths were copied
    // into QStrings.
    if (api.free_enumeration)
        api.free_enumeration(devices);
    return nodes;
}

DoctorFinding finding(DoctorFinding::Kind kind, const QString &node, const QString &what, const QString &fix,
    const QString &command = QString())
{
    return { kind, node, what, fix, command };
}

// Used when opening a node was denied outside a sandbox. The causes are tried in order: no
// granting rule, a rule that comes too late, a session without a seat, and last a rule that is in
// order but not yet applied to this node. Each later answer assumes that the earlier causes are
// ruled out.
DoctorFinding deniedFinding(const DoctorSetup &setup, const QString &node, quint16 vendor, quint16 product)
{
    using Kind = DoctorFinding::Kind;
    const QString folders = setup.ruleDirectories.join(QLatin1String(" or "));
    QList<RuleMatch> rules = PermissionDoctor::matchingRules(setup.ruleDirectories, vendor, product);
    // A file may name the keyboard without granting anything; such a file must not hide that a
    // granting rule is absent.
    rules.erase(
        std::remove_if(rules.begin(), rules.end(), [](const RuleMatch &r) { return !r.grantsAccess; }),
        rules.end());
    if (rules.isEmpty())
        return finding(Kind::NoRule, node,
            QStringLiteral("no udev rule in %1 lets users at the seat open the keyboard").arg(folders),
            QStringLiteral("install the rule (INSTALL THE RULE in the window), then replug the keyboard"),
            PermissionDoctor::installRuleCommand());
    // matchingRules() returns name order, so if even the first granting file sorts after the seat
    // rule, the others do too. "99-q5.rules" is late against "73-seat-late.rules",
    // "70-q5config.rules" is not.
    const RuleMatch &rule = rules.first();
    const QString name = QFileInfo(rule.file).fileName();
    if (QString::compare(name, setup.seatLateRule) > 0)
        return finding(Kind::LateRule, node,
            QStringLiteral("the rule %1 sorts after %2, so its uaccess tag is never turned into access")
                .arg(rule.file, setup.seatLateRule),
            QStringLiteral(
                "rename it to sort before %1 (for example 70-q5config.rules), then replug the keyboard")
                .arg(setup.seatLateRule),
            QStringLiteral("sudo mv %1 %2/70-q5config.rules").arg(rule.file, QFileInfo(rule.file).path()));
    if (setup.remoteSession)
        return finding(Kind::NotActiveSeat, node,
            QStringLiteral("the rule %1 is there, but this session is not the active one at the seat (ssh, "
                           "or another user's screen), which alone gets access")
                .arg(rule.file),
            QStringLiteral("run q5config from the session at the keyboard's computer"));
    return finding(Kind::NoAcl, node,
        QStringLiteral("the rule %1 is there, but %2 does not let this user in yet (the keyboard was plugged "
                       "in before the rule came, or the session changed)")
            .arg(rule.file, node),
        QStringLiteral("replug the keyboard, or have udev apply the rule again"),
        QStringLiteral("sudo udevadm trigger --action=change --subsystem-match=hidraw"));
}
} // namespace

DoctorSetup DoctorSetup::system()
{
    DoctorSetup setup;
    const QString dirs = qEnvironmentVariable("Q5_UDEV_RULES_DIRS");
    setup.ruleDirectories = dirs.isEmpty()
        ? QStringList { QStringLiteral("/usr/lib/udev/rules.d"), QStringLiteral("/etc/udev/rules.d") }
        : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    setup.flatpakInfo = qEnvironmentVariable("Q5_FLATPAK_INFO", QStringLiteral("/.flatpak-info"));
    setup.remoteSession = qEnvironmentVariableIsSet("SSH_CONNECTION") || qEnvironmentVariableIsSet("SSH_TTY");
    return setup;
}

// The strings are output that callers may compare, so renaming a Kind must leave its string alone.
// With no default branch, a compiler that checks switches over enums can point out a Kind added
// without a name.
QString DoctorFinding::kindName() const
{
    switch (kind) {
    case Kind::Usable:
        return QStringLiteral("usable");
    case Kind::NoKeyboard:
        return QStringLiteral("no-keyboard");
    case Kind::Sandbox:
        return QStringLiteral("sandbox");
    case Kind::NoRule:
        return QStringLiteral("no-rule");
    case Kind::LateRule:
        return QStringLiteral("late-rule");
    case Kind::NotActiveSeat:
        return QStringLiteral("not-active-seat");
    case Kind::NoAcl:
        return QStringLiteral("no-acl");
    case Kind::Held:
        return QStringLiteral("held");
    }
    return QString();
}

QList<RuleMatch> PermissionDoctor::matchingRules(
    const QStringList &ruleDirectories, quint16 vendor, quint16 product)
{
    // udev reads the files of all folders in the order of their names; a name in a later folder
    // replaces the same name in an earlier one.
    QMap<QString, QString> byName;
    for (const QString &dir : ruleDirectories) {
        for (const QFileInfo &f :
            QDir(dir).entryInfoList({ QStringLiteral("*.rules") }, QDir::Files, QDir::Name))
            byName.insert(f.fileName(), f.absoluteFilePath());
    }
    QList<RuleMatch> matches;
    // QMap iterates by key, so the files come in name order whatever folder they are in;
    // deniedFinding() relies on it.
    for (const QString &file : byName) {
        QFile f(file);
        // An oversized or unreadable file is left out as if it did not name the keyboard, though
        // it has already replaced a file of the same name from an earlier folder.
        if (QFileInfo(file).size() > maxRuleBytes || !f.open(QIODevice::ReadOnly))
            continue;
        RuleMatch match { file, false };
        bool named = false;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine(64 * 1024)).trimmed();
            if (line.startsWith(QLatin1Char('#')) || !namesDevice(line, vendor, product))
                continue;
            named = true;
            match.grantsAccess = match.grantsAccess || grantsAccess(line);
        }
        if (named)
            matches.append(match);
    }
    return matches;
}

// Returns at the first node that is denied or held, so the answer can depend on the order of the
// nodes. The sandbox is considered before the rules, since inside one the rules are not what
// stands in the way.
DoctorFinding PermissionDoctor::diagnose(
    const DoctorSetup &setup, const HidApi &api, const QStringList &givenNodes)
{
    using Kind = DoctorFinding::Kind;
    QSettings devInfo(QStringLiteral(":/DevInfo.ini"), QSettings::IniFormat);
    const DeviceDescription keyboard = readDeviceDescriptions(devInfo, {}).value(0);
    const bool sandboxed = QFileInfo::exists(setup.flatpakInfo);
    QStringList nodes;
    for (const QString &n : givenNodes) {
        if (!n.isEmpty() && QFileInfo::exists(n))
            nodes.append(n);
    }
    // Looked up only if the caller passed no nodes at all. Passed paths that do not exist are
    // dropped above and do not bring the lookup back.
    if (givenNodes.isEmpty())
        nodes = enumeratedNodes(api, keyboard.vid, keyboard.pid);
    const QString sandboxFix = QStringLiteral("give the sandbox the devices");
    const QString sandboxCommand
        = QStringLiteral("flatpak override --user --device=all com.example.Q5Config");
    if (nodes.isEmpty()) {
        if (sandboxed)
            return finding(Kind::Sandbox, QString(),
                QStringLiteral("q5config runs in a Flatpak sandbox that shows it no keyboard"), sandboxFix,
                sandboxCommand);
        return finding(Kind::NoKeyboard, QString(), QStringLiteral("no keyboard is plugged in"),
            QStringLiteral("plug the keyboard in (another cable or port if it is in)"));
    }
    for (const QString &node : nodes) {
        // O_NONBLOCK keeps the probe from waiting in open(), and O_CLOEXEC keeps the descriptor
        // out of child processes. errno is read right after, before another call can change it.
        const int fd = ::open(QFile::encodeName(node).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EPERM)) {
            if (sandboxed)
                return finding(Kind::Sandbox, node,
                    QStringLiteral("q5config runs in a Flatpak sandbox that may not open %1").arg(node),
                    sandboxFix, sandboxCommand);
            return deniedFinding(setup, node, keyboard.vid, keyboard.pid);
        }
        if (fd < 0)
            continue;
        // Another q5config (or any program taking turns the same way) is working on it.
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        // The lock belongs to the open file, so the close() above already gave back a turn the
        // probe won. The result was taken before it because close() can change errno. holdersOf()
        // lists whoever has the node open, which can be more than the lock's owner.
        if (held) {
            const QStringList holders = holdersOf(node);
            return finding(Kind::Held, node,
                QStringLiteral("another process holds %1: %2")
                    .arg(node,
                        holders.isEmpty() ? QStringLiteral("unknown") : holders.join(QLatin1String(", "))),
                QStringLiteral("end that process, or wait until it is done"));
        }
    }
    return finding(Kind::Usable, nodes.first(),
        QStringLiteral("the keyboard can be used (%1)").arg(nodes.join(QLatin1String(", "))), QString());
}

QString PermissionDoctor::installRuleCommand()
{
    return QStringLiteral("pkexec " Q5_INSTALL_RULE_HELPER);
}

// Lines without content are left out: a usable keyboard gives the finding alone, and
// not-active-seat has a fix but no command.
QString PermissionDoctor::reportText(const DoctorFinding &f)
{
    QString text = QStringLiteral("Finding: %1\n").arg(f.finding);
    if (!f.fix.isEmpty())
        text += QStringLiteral("Fix: %1\n").arg(f.fix);
    if (!f.fixCommand.isEmpty())
        text += QStringLiteral("Run: %1\n").arg(f.fixCommand);
    return text;
}
