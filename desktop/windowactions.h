// SPDX-License-Identifier: GPL-3.0-or-later
// The bus service of the window: each action is done as the user's click would do it, through the
// view and the pages, so the window shows the result at once and keeps no older state to write back.
#pragma once

#include "busactions.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <functional>

class BusService;
class DesktopNotifier;
class QWidget;
class myQQuickView;

class WindowActions : public QObject, public BusActions {
    Q_OBJECT
public:
    // raise shows the window; the view is the window's.
    WindowActions(myQQuickView &view, std::function<void()> raise, QObject *parent = nullptr);

    void status(bool json, const Reply &reply) override;
    void setProfile(int profile, const Reply &reply) override;
    void exportProfile(int profile, const QString &file, const Reply &reply) override;
    void importProfile(int profile, const QString &file, const Reply &reply) override;
    void applyEffect(const QString &effect, const Reply &reply) override;
    bool activate() override;

    // Brings the window up from the tray or a minimised state, above the others.
    static void raise(QWidget &window);

    // Profile switches made from outside the window (a hotkey, a script, the follower while the
    // window is not active), the keyboard coming and going and refused transfers are told.
    void notifyThrough(DesktopNotifier &notifier);

    // The service's signals follow the window's profile, device state and applies.
    void publishTo(BusService &service);

Q_SIGNALS:
    void profileChanged(int profile);
    // The same, when not the window's own click made it.
    void profileChangedFromOutside(int profile);
    void deviceStateChanged(const QString &state);
    void applyFinished(const QString &result);

private:
    // Answers once every command the work issued has an outcome; decide turns the apply's result
    // into the answer.
    void whenSent(const std::function<void()> &work, const std::function<BusAnswer(const QString &)> &decide,
        const Reply &reply);
    bool isProfile(int profile, const Reply &reply) const;
    bool isUsable() const;
    // Why nothing reached the keyboard, for a change kept for later.
    QString unusableReason() const;
    void invokeRoot(const char *function, const QVariant &argument = QVariant());
    void noteProfile();

    myQQuickView &m_view;
    std::function<void()> m_raise;
    struct Waiting {
        std::function<BusAnswer(const QString &)> decide;
        Reply reply;
    };
    QHash<int, Waiting> m_waiting;
    int m_shownProfile = -1;
    int m_askedFromOutside = -1; // the profile a bus call switched to, until it is shown
    QString m_link;
};
