// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandactions.h"

#include "devicepayloads.h"
#include "fileguard.h"
#include "hardwaredefinition.h"
#include "keyboardsession.h"
#include "profilefiles.h"
#include "profilestore.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTextStream>

namespace {
QString profileLabel(int k)
{
    return QStringLiteral("P%1").arg(k + 1, 2, 10, QLatin1Char('0'));
}

// The layout as a user knows it: how many keys it has, beside the number the files use.
QString layoutText(const DataPaths &paths, quint8 layout)
{
    const int keys = HardwareDefinition::load(paths.hardwareDefinition(), layout).value(0).toInt();
    return keys > 0 ? QStringLiteral("%1 keys (layout %2)").arg(keys).arg(layout)
                    : QStringLiteral("layout %1").arg(layout);
}

int status(KeyboardSession &session, const DataPaths &paths, bool json, QTextStream &out)
{
    const bool found = session.connectKeyboard() == KeyboardSession::Presence::Found;
    if (json) {
        QJsonObject o { { QStringLiteral("found"), found } };
        if (found) {
            o.insert(QStringLiteral("product"), session.productName());
            o.insert(
                QStringLiteral("firmware"), DevicePayloads::firmwareVersionText(session.firmwareVersion()));
            o.insert(QStringLiteral("layout"), int(session.layout()));
            o.insert(QStringLiteral("profile"), session.currentProfile() + 1);
            o.insert(QStringLiteral("profiles"), session.maxProfile());
        } else {
            o.insert(QStringLiteral("reason"), session.presenceText());
        }
        out << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n';
    } else if (found) {
        out << "Keyboard: " << session.productName() << '\n'
            << "Firmware: " << DevicePayloads::firmwareVersionText(session.firmwareVersion()) << '\n'
            << "Layout: " << layoutText(paths, session.layout()) << '\n'
            << "Profile: " << session.currentProfile() + 1 << " of " << session.maxProfile() << " ("
            << profileLabel(session.currentProfile()) << ")\n";
    } else {
        out << "Keyboard: " << session.presenceText() << '\n';
    }
    return found ? exitcode::done : exitcode::failed;
}

int failure(QTextStream &err, const QString &reason)
{
    err << "q5config: " << reason << '\n';
    return exitcode::failed;
}

// A profile file to import must be readable whole; anything else is refused before it is touched.
bool readableFile(const QString &path, QString *reason)
{
    const FileGuard::Status status = FileGuard::status(path, FileGuard::settingsFileBytes);
    if (status == FileGuard::Status::Regular)
        return true;
    *reason = status == FileGuard::Status::Missing
        ? QStringLiteral("%1 does not exist").arg(path)
        : FileGuard::describe(path, status, FileGuard::settingsFileBytes);
    return false;
}

int importProfile(KeyboardSession &session, int k, const QString &file, QTextStream &err)
{
    if (!ProfileFiles::replace(session.profiles(), k, file, &session))
        return failure(err, QStringLiteral("%1 could not be imported into %2").arg(file, profileLabel(k)));
    if (session.connectKeyboard() != KeyboardSession::Presence::Found) {
        err << "q5config: " << session.presenceText() << "; only the profile file was replaced\n";
        return exitcode::done;
    }
    QString reason;
    if (session.currentProfile() == k && !session.sendProfile(k, &reason))
        return failure(err, reason);
    return exitcode::done;
}
} // namespace

int runCommandAction(const CommandAction &action, const HidApi &api, const DataPaths &paths, QTextStream &out,
    QTextStream &err, const QStringList &givenInterfaces)
{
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
        return session.switchProfile(k, &reason) ? exitcode::done : failure(err, reason);
    case Kind::ExportProfile:
        // A file that cannot be written is a file problem, as one that cannot be read is.
        if (!QFileInfo(QFileInfo(action.file).path()).isDir()) {
            err << "q5config: " << action.file << " could not be written: the folder "
                << QFileInfo(action.file).path() << " does not exist\n";
            return exitcode::usage;
        }
        if (ProfileFiles::exportTo(session.profiles(), k, action.file))
            return exitcode::done;
        failure(err, QStringLiteral("%1 could not be written").arg(action.file));
        return exitcode::usage;
    case Kind::ImportProfile:
        if (!readableFile(action.file, &reason)) {
            err << "q5config: " << reason << "; nothing imported\n";
            return exitcode::usage;
        }
        return importProfile(session, k, action.file, err);
    case Kind::ApplyEffect: {
        session.connectKeyboard();
        QSettings *file = session.profile(session.currentProfile());
        const QVariantList stored = file ? ProfileStore(*file).ledType() : QVariantList();
        return session.applyLedType(action.effect.ledType(stored), &reason) ? exitcode::done
                                                                            : failure(err, reason);
    }
    case Kind::None:
        break;
    }
    return exitcode::usage;
}
