// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// A top-level window as the rules panel lists it.
struct OpenWindow {
    QString instance; // the two names of WM_CLASS; under Wayland the instance is empty and the
    QString windowClass; // class is the app id
    QString title;
};

// Follows the focused application of the session through whichever back end the session offers
// (X11, a wlroots compositor, or reports from a desktop's script or extension). Each is driven by
// events, so nothing runs while the focus stays where it is, and each says a focus change once.
class FocusWatcher : public QObject {
    Q_OBJECT
public:
    // The back end for this session, not started yet; null, with the reason, when there is none.
    static std::unique_ptr<FocusWatcher> create(QString *reason = nullptr);
    // An application name as it may go into a log line: at most 64 characters, no control characters.
    static QString logText(const QString &name);
    // Where the module of the X11 and wlroots back ends (libq5focus.so) is looked for; by default
    // beside the program and where it is installed.
    static void setModuleDirectories(const QStringList &dirs);

    ~FocusWatcher() override;

    // Which back end follows, as the rules panel names it: "X11", "SWAY", "KDE PLASMA", "GNOME" ...
    QString name() const { return m_name; }
    // Announces the application focused now, if known; false (with errorString) when it cannot.
    virtual bool start() = 0;
    QString errorString() const { return m_error; }

    // The applications the back end knows of now.
    virtual QList<OpenWindow> openWindows() = 0;

Q_SIGNALS:
    // The focus moved to an application of these names (both empty: no window, or one without a name).
    void activeWindowChanged(const QString &instance, const QString &windowClass);
    // The display went away (the session ended); no further changes come.
    void displayLost();

protected:
    explicit FocusWatcher(const QString &name);
    // Emits activeWindowChanged unless these names were the last announced.
    void announce(const QString &instance, const QString &windowClass);
    void setError(const QString &error) { m_error = error; }

private:
    QString m_name;
    QString m_error;
    QString m_lastInstance = QStringLiteral("\n"); // nothing announced yet
    QString m_lastClass;
};
