// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandactions.h"

#include "devicepayloads.h"
#include "effectchoice.h"
#include "fileguard.h"
#include "keyboardsession.h"
#include "permissiondoctor.h"
#include "processlock.h"
#include "profilefiles.h"
#include "profilestore.h"
#include "statusreport.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

namespace {
QString effectName(int code)
{
    const QList<EffectChoice::Info> effects = EffectChoice::table();
    for (const EffectChoice::Info &effect : effects) {
        if (effect.code == code)
            return effect.name;
    }
    return QString::number(code);
}

int status(KeyboardSession &session, const DataPaths &paths, bool json, QTextStream &out)
{
    const KeyboardSession::Presence presence = session.connectKeyboard();
    StatusReport report;
    report.found = presence != KeyboardSession::Presence::NotFound;
    report.usable = presence == KeyboardSession::Presence::Found;
    if (report.usable) {
        report.product = session.productName();
        report.firmware = DevicePayloads::firmwareVersionText(session.firmwareVersion());
        report.layout = session.layout();
        report.profile = session.currentProfile();
        report.profiles = session.maxProfile();
    } else {
        report.reason = session.presenceText();
    }
    out << report.text(paths, json);
    return report.exitCode();
}

int failure(QTextStream &err, const QString &reason)
{
    err << "q5config: " << reason << '\n';
    return exitcode::failed;
}

// A done action says so in one line, so a script's log shows what changed.
int done(const CommandAction &action, QTextStream &out, const QString &what)
{
    if (!action.quiet)
        out << "q5config: " << what << '\n';
    return exitcode::done;
}

// A file that is not a profile is refused before anything is touched (a usage error); a profile
// that could not be written leaves the old file in place (a failure).
int importProfile(KeyboardSession &session, const CommandAction &action, QTextStream &out, QTextStream &err)
{
    const int k = action.profile - 1;
    const QString &file = action.file;
    const FileReplacer::Copy imported = ProfileFiles::importFrom(session.profiles(), k, file, &session);
    if (imported.kind == FileReplacer::Copy::Kind::Refused) {
        err << "q5config: " << file << ": " << imported.reason << "; nothing imported\n";
        return exitcode::usage;
    }
    if (!imported.ok())
        return failure(err, QStringLiteral("%1; %2 left as it was").arg(imported.reason, profileLabel(k)));
    if (session.connectKeyboard() != KeyboardSession::Presence::Found) {
        err << "q5config: " << session.presenceText() << "; only the profile file was replaced\n";
        return exitcode::done;
    }
    const QString what = QStringLiteral("%1 imported into %2").arg(file, profileLabel(k));
    if (session.currentProfile() != k)
        return done(action, out, what);
    QString reason;
    if (!session.sendProfile(k, &reason))
        return failure(err, reason);
    return done(action, out, what + QStringLiteral(" and sent to the keyboard"));
}
} // namespace

int runCommandAction(const CommandAction &action, const HidApi &api, const DataPaths &paths, QTextStream &out,
    QTextStream &err, const QStringList &givenInterfaces)
{
    // Only looks: it needs no turn on the keyboard nor the settings.
    if (action.kind == CommandAction::Kind::Doctor) {
        const DoctorFinding found = PermissionDoctor::diagnose(DoctorSetup::system(), api, givenInterfaces);
        out << PermissionDoctor::reportText(found);
        return found.kind == DoctorFinding::Kind::Usable ? exitcode::done : exitcode::failed;
    }
    // One action at a time per settings tree: two would read and replace the same profile files.
    // The status only reads, and files are replaced whole, so it needs no turn (nor the lock
    // file's wait for the disk).
    ProcessLock treeLock(QDir(paths.userRoot()).absoluteFilePath(QStringLiteral("q5config-action.lock")));
    if (action.kind != CommandAction::Kind::Status && QDir(paths.userRoot()).exists()
        && treeLock.tryLock(KeyboardSession::NodeLockWaitMs) == ProcessLock::Result::HeldByOther) {
        err << "q5config: another action (process " << treeLock.holderPid() << ") kept the settings in "
            << QDir::toNativeSeparators(paths.userRoot()) << " busy; nothing was done\n";
        return exitcode::failed;
    }
    KeyboardSession session(api, paths);
    if (!givenInterfaces.isEmpty())
        session.setGivenInterfaces(givenInterfaces.value(0), givenInterfaces.value(1));
    using Kind = CommandAction::Kind;
    const bool takesProfile = action.kind == Kind::SetProfile || action.kind == Kind::ExportProfile
        || action.kind == Kind::ImportProfile;
    if (takesProfile && (action.profile < 1 || action.profile > session.maxProfile())) {
        err << "q5config: profile " << action.profile << " does not exist; the keyboard has profiles 1 ... "
            << session.maxProfile() << '\n';
        return exitcode::usage;
    }
    const int k = action.profile - 1;
    QString reason;
    switch (action.kind) {
    case Kind::Status:
        return status(session, paths, action.json, out);
    case Kind::SetProfile:
        session.connectKeyboard();
        return session.switchProfile(k, &reason) ? done(action, out,
                   QStringLiteral("profile %1 is now the keyboard's profile").arg(action.profile))
                                                 : failure(err, reason);
    case Kind::ExportProfile: {
        // A folder that is not there is a file problem, found before anything is written; a write
        // that fails on the way (a full disk) is a failure, and the target stays as it was.
        if (!QFileInfo(QFileInfo(action.file).path()).isDir()) {
            err << "q5config: " << action.file << " could not be written: the folder "
                << QFileInfo(action.file).path() << " does not exist\n";
            return exitcode::usage;
        }
        const FileReplacer::Copy exported = ProfileFiles::exportTo(session.profiles(), k, action.file);
        return exported.ok()
            ? done(action, out, QStringLiteral("%1 exported to %2").arg(profileLabel(k), action.file))
            : failure(err, QStringLiteral("%1 could not be written: %2").arg(action.file, exported.reason));
    }
    case Kind::ImportProfile:
        return importProfile(session, action, out, err);
    case Kind::ApplyEffect: {
        session.connectKeyboard();
        QSettings *file = session.profile(session.currentProfile());
        const QVariantList stored = file ? ProfileStore(*file).ledType() : QVariantList();
        if (!session.applyLedType(action.effect.ledType(stored), &reason))
            return failure(err, reason);
        return done(action, out,
            QStringLiteral("effect %1 applied to %2")
                .arg(effectName(action.effect.code), profileLabel(session.currentProfile())));
    }
    case Kind::None:
    case Kind::Doctor:
        break;
    }
    return exitcode::usage;
}
