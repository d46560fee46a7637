// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// A top-level window of the X display, as the rules panel lists them.
struct OpenWindow {
    QString instance; // the two names of WM_CLASS
    QString windowClass;
    QString title;
};

// Follows the focused window of the X session: the window manager's _NET_ACTIVE_WINDOW on the root
// window and that window's WM_CLASS. Driven by property-change events on its own X connection, so
// nothing runs while the focus stays where it is.
class FocusWatcher : public QObject {
    Q_OBJECT
public:
    explicit FocusWatcher(QObject *parent = nullptr);
    ~FocusWatcher() override;

    // Why focus cannot be followed in this session (Wayland, no X display); empty when it can.
    static QString unavailableReason();

    // Connects to the display of $DISPLAY; false (with errorString) when there is none.
    bool start();
    QString errorString() const { return m_error; }

    // The windows of the window manager's client list, in its order.
    QList<OpenWindow> openWindows();

Q_SIGNALS:
    // The focus moved to a window of this WM_CLASS (both empty: no window, or one without a class).
    void activeWindowChanged(const QString &instance, const QString &windowClass);
    // The X display went away (the session ended); no further changes come.
    void displayLost();

private:
    void readEvents();
    void announceActiveWindow();

    struct Private;
    std::unique_ptr<Private> d;
    QString m_error;
};
