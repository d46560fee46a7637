// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart from the window so the Qt Quick test runner links it without the device link.
#include "qmlfacade.h"

#include "previewtypes.h"

#include <QQmlContext>

void registerContextProperties(QQmlContext *context, const QmlFacade &facade)
{
    registerPreviewTypes();
    const auto publish = [context](const char *name, QObject *object) {
        if (object)
            context->setContextProperty(QLatin1String(name), object);
    };
    publish("ui_View", facade.view);
    publish("ui_Ctl", facade.controller);
    publish("ui_Follow", facade.follow);
    publish("ui_Doctor", facade.doctor);
}
