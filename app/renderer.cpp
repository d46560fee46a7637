// SPDX-License-Identifier: GPL-3.0-or-later
#include "renderer.h"

#include <QDir>
#include <QQuickWindow>

#include <unistd.h>

namespace {

// Chooses Qt Quick's software renderer when no environment variable names a backend and no render
// node is open to this user.
bool hasUsableRenderNode(const QString &driDirectory)
{
    const QDir dri(driDirectory);
    // Device nodes are not regular files, so QDir needs the System filter to list them; a missing
    // directory gives an empty list.
    const QStringList nodes = dri.entryList({ QStringLiteral("renderD*") }, QDir::System);
    for (const QString &node : nodes) {
        if (access(qPrintable(dri.filePath(node)), R_OK | W_OK) == 0)
            return true;
    }
    return false;
}

} // namespace

bool softwareRendererWanted(const QString &driDirectory)
{
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        return false;
    return !hasUsableRenderNode(driDirectory);
}

void chooseQuickRenderer()
{
    if (softwareRendererWanted(QStringLiteral("/dev/dri")))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
