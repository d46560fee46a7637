// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// Focus changes told to the program from outside (a desktop's script or extension calling the
// session bus service), for the back ends that cannot watch the focus themselves. One per process.
class FocusReports : public QObject {
    Q_OBJECT
public:
    static FocusReports &instance();

    // The application with this id (a Wayland app_id or an X11 window class) has the focus now; an
    // empty id: no application.
    void report(const QString &appId);

Q_SIGNALS:
    void focused(const QString &appId);

private:
    FocusReports() = default;
};
