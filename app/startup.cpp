// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "followcontroller.h"
#include "inputhooks.h"
#include "myqquickview.h"
#include "ui_controler.h"
#include "userevent.h"
#include "widget.h"

#include <QCoreApplication>

void startUp(Widget &widget, bool shown)
{
    widget.checkDevice();

    // Capture starts once the first frame is out: nothing shows a key before it, and setting it up
    // (on X11 a second display connection) would hold that frame back.
    QObject::connect(
        widget.view(), &myQQuickView::firstFrameShown, &widget,
        [&widget] {
            inputhooks::install(widget.view()->kbLayoutType() == 0);
            inputhooks::setKeyboardCallback(&Widget::forwardKeyboard, &widget);
            inputhooks::setMouseCallback(&Widget::forwardMouse, &widget);
        },
        Qt::SingleShotConnection);

    // Hidden in the tray it follows at once; shown, once its first frame is out.
    FollowController *follow = widget.controller()->follow();
    if (shown)
        QObject::connect(widget.view(), &myQQuickView::firstFrameShown, follow,
            &FollowController::startWatching, Qt::SingleShotConnection);
    else
        follow->startWatching();

    widget.controller()->fitToScreen();
    if (shown)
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
