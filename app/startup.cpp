// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "datalayout.h"
#include "inputhooks.h"
#include "myqquickview.h"
#include "ui_controler.h"
#include "userevent.h"
#include "usertree.h"
#include "widget.h"

#include <QCoreApplication>
#include <QDebug>

DataPaths prepareDataFiles(const QString &applicationDir, bool needsUserTree)
{
    const DataPaths paths = DataLayout::forProgram(applicationDir);
    QString error;
    const bool ready = DataLayout::seedUserTree(paths, &error);
    if (!ready)
        qWarning().noquote() << "q5config: your settings cannot be set up:" << error;
    // A portable tree lacking a part still has the rest; an installed one without its user tree
    // has nothing to work on.
    if (paths.userRoot().isEmpty() || (needsUserTree && !ready && !paths.isPortable()))
        return DataPaths(paths.shippedRoot(), QString());
    for (const QString &removed : UserTree::removeLeftovers(paths.userRoot()))
        qInfo().noquote() << "left behind by an earlier run, removed:" << removed;
    return paths;
}

void startUp(Widget &widget)
{
    widget.checkDevice();

    inputhooks::install(widget.view()->kbLayoutType() == 0);
    inputhooks::setKeyboardCallback(&Widget::forwardKeyboard, &widget);
    inputhooks::setMouseCallback(&Widget::forwardMouse, &widget);

    widget.controller()->fitToScreen();
    widget.showNormal();

    // Blocked for a moment while the queued initUI fills the pages; the start event reveals them.
    widget.controller()->setBusy(1);
    widget.view()->initUI();
    QCoreApplication::postEvent(&widget, new UserEvent(UserEvent::StartCode));
}

void shutDown()
{
    inputhooks::remove();
}
