// SPDX-License-Identifier: GPL-3.0-or-later
// The profile menu's LOAD and SAVE once a file is chosen, by the dialog or by a caller that names
// the file (an action handed over the session bus), so both take the same checks and report alike.
#include "bridgelog.h"
#include "myqquickview.h"

#include "filereplacer.h"
#include "profilefiles.h"

#include <QDebug>

void myQQuickView::loadProfileFrom(int profile, const QString &file)
{
    if (profile < 0 || profile >= m_profileSettings.size()) {
        qCWarning(bridgeLog) << "import: profile" << profile << "has no profile file";
        return;
    }
    const FileReplacer::Copy imported = ProfileFiles::importFrom(m_profileSettings, profile, file, this);
    if (imported.ok())
        takeProfileFromFile(profile);
    Q_EMIT profileFileFinished(
        profile, QStringLiteral("load"), imported.word("loaded"), imported.ok() ? file : imported.reason);
}

void myQQuickView::saveProfileTo(int profile, const QString &file)
{
    if (profile < 0 || profile >= m_profileSettings.size()) {
        qCWarning(bridgeLog) << "export: profile" << profile << "has no profile file";
        return;
    }
    const FileReplacer::Copy exported = ProfileFiles::exportTo(m_profileSettings, profile, file);
    Q_EMIT profileFileFinished(
        profile, QStringLiteral("save"), exported.word("saved"), exported.ok() ? file : exported.reason);
}
