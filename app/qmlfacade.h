// SPDX-License-Identifier: GPL-3.0-or-later
// The names by which the UI documents reach native code, published in one place for the program
// and for the Qt Quick tests, so both see the same types and names.
#pragma once

class QObject;
class QQmlContext;

struct QmlFacade {
    QObject *view = nullptr; // "ui_View"
    QObject *controller = nullptr; // "ui_Ctl"
    QObject *follow = nullptr; // "ui_Follow"
    QObject *doctor = nullptr; // "ui_Doctor"
};

// Registers the program's own QML types and publishes the objects given. A null object stays
// unpublished: documents test `typeof` for the optional ones, and the Qt Quick tests give their
// doubles in the test documents instead.
void registerContextProperties(QQmlContext *context, const QmlFacade &facade);
