// SPDX-License-Identifier: GPL-3.0-or-later
#include "doctorpanel.h"

#include "permissiondoctor.h"

#include <QDebug>
#include <QProcess>
#include <QStandardPaths>

// Runs the permission diagnosis afresh for each request from the window and, on demand, starts the
// rule's installation as a separate process; neither call keeps a result for the other.
DoctorPanel::DoctorPanel(const HidApi &api, const QStringList &givenNodes, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_given(givenNodes)
{
}

QVariantMap DoctorPanel::check() const
{
    const DoctorFinding f = PermissionDoctor::diagnose(DoctorSetup::system(), m_api, m_given);
    return { { QStringLiteral("kind"), f.kindName() }, { QStringLiteral("node"), f.node },
        { QStringLiteral("finding"), f.finding }, { QStringLiteral("fix"), f.fix },
        { QStringLiteral("command"), f.fixCommand },
        { QStringLiteral("canInstall"), f.kind == DoctorFinding::Kind::NoRule } };
}

bool DoctorPanel::installRule() const
{
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty()) {
        qWarning().noquote() << "doctor: pkexec is not installed; run as root:"
                             << PermissionDoctor::installRuleCommand();
        return false;
    }
    // Detached: the consent dialog belongs to the desktop and may take its time.
    const QStringList command = PermissionDoctor::installRuleCommand().split(QLatin1Char(' '));
    // The command's first word is dropped because pkexec takes its place, and splitting at single
    // spaces means that no argument may contain one. True says only that the process started, not
    // that the rule was installed.
    return QProcess::startDetached(pkexec, command.mid(1));
}
