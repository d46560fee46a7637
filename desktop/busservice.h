// SPDX-License-Identifier: GPL-3.0-or-later
// The program on the session bus: scripts, desktop hotkeys, the desktops' focus scripts and later
// starts of q5config reach the one process that owns the keyboard through it.
#pragma once

#include "busactions.h"
#include "ownermark.h"

#include <QDBusContext>
#include <QObject>

class BusService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.example.Q5Config")
public:
    // A window owns the name and never gives it up, so a second window finds the first; the
    // follower hands it to a window that starts and takes it back when that one ends.
    enum class Role { Window, Follower };
    enum class Claim { Owned, Queued, TakenByOther, NoBus };

    // The name is asked for before the window is made (it decides whether one is made at all); its
    // actions come once it is. Calls wait for the event loop, so none arrives in between.
    explicit BusService(QObject *parent = nullptr);
    ~BusService() override;

    // Publishes the object and asks for the name; the object stays published only when the name is
    // (or will be) ours.
    Claim claim(Role role);
    bool ownsName() const { return m_owned; }
    void setActions(BusActions *actions) { m_actions = actions; }

public Q_SLOTS:
    // Each action answers its exit code, with what the one-shot action prints on stdout and stderr.
    Q_SCRIPTABLE int Status(bool json, QString &output, QString &errors);
    Q_SCRIPTABLE int SetProfile(int profile, QString &output, QString &errors);
    Q_SCRIPTABLE int ExportProfile(int profile, const QString &file, QString &output, QString &errors);
    Q_SCRIPTABLE int ImportProfile(int profile, const QString &file, QString &output, QString &errors);
    Q_SCRIPTABLE int ApplyEffect(const QString &effect, QString &output, QString &errors);
    // The application with this id (Wayland app_id or X11 class) has the focus now; empty: none.
    Q_SCRIPTABLE void ReportFocus(const QString &appId);
    // Shows and raises the window; false when this process has none (the follower).
    Q_SCRIPTABLE bool Activate();

Q_SIGNALS:
    // 1-based, the profile the keyboard is switched to (or will be when it comes back).
    Q_SCRIPTABLE void ProfileChanged(int profile);
    // "connected", "denied" (found, may not be opened) or "absent".
    Q_SCRIPTABLE void DeviceStateChanged(const QString &state);
    // What became of an apply: "applied", "stored", "busy" or "failed".
    Q_SCRIPTABLE void ApplyFinished(const QString &result);

private:
    // The reply to the call being handled, sent when the work has ended; the slot's own return
    // value is then not sent.
    BusActions::Reply deferredReply();
    // The actions, or an answer that there are none (yet).
    BusActions *actions(const BusActions::Reply &reply) const;

    BusActions *m_actions = nullptr;
    bool m_registered = false;
    bool m_owned = false;
    // Taken before the name is asked for, so no caller looks between the two and misses us.
    OwnerMark::Holder m_mark;
};
