// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datapaths.h"
#include "hid_thread.h"
#include "nodelock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

class QSettings;

// The keyboard and its profile files for work without a window: the same device check, device
// link and settings classes the window uses. Every change is read back from the keyboard, so a
// caller learns whether the keyboard took it.
class KeyboardSession : public QObject {
    Q_OBJECT
public:
    enum class Presence { NotFound, CannotOpen, NoAnswer, InUse, Found };
    // How long an action waits for another one on the same keyboard to end.
    static constexpr int NodeLockWaitMs = 10000;

    KeyboardSession(const HidApi &api, const DataPaths &paths, QObject *parent = nullptr);
    ~KeyboardSession() override;

    // The keyboard's interface nodes, used instead of looking for it (--hid-device).
    void setGivenInterfaces(const QString &commandPath, const QString &notificationPath)
    {
        m_hid.setGivenInterfaces(commandPath, notificationPath);
    }

    int maxProfile() const { return int(m_profiles.size()); }
    // Each profile file is opened (and read) on first use: --status needs none of them, switching
    // the profile only one.
    QSettings *profile(int k);
    QList<QSettings *> &profiles();

    // Device check, then the firmware version and the current profile, as the window's start-up
    // reads them. Safe to call again (after an unplug, for instance).
    Presence connectKeyboard();
    Presence presence() const { return m_presence; }
    QString presenceText() const;
    QString productName() const { return m_productName; }
    quint16 firmwareVersion() const { return m_firmwareVersion; }
    quint8 layout() const { return m_layout; }
    int currentProfile() const { return m_currentProfile; }
    // Programs working on one keyboard take turns: connectKeyboard() takes this process's turn and
    // it lasts until endTurn() (or the session's end), which first sends what was issued.
    bool takeTurn();
    void endTurn();
    // Asks the keyboard for its current profile again (something else may have switched it);
    // false when it does not answer.
    bool readCurrentProfile();

    // What a click on profile button k does: switch the keyboard, then read its lighting of that
    // profile into the profile file.
    bool switchProfile(int k, QString *error);
    // Stores the LED type in the current profile and sends it, with the stored palette and (for a
    // user picture effect) that picture first, as the lighting page's apply does.
    bool applyLedType(const QList<int> &led, QString *error);
    // Sends what profile file k holds (lighting, palette, key assignments, user pictures); k must be
    // the keyboard's current profile.
    bool sendProfile(int k, QString *error);

    // Writes every profile file's pending changes to disk.
    void syncFiles();

private:
    bool sendLedType(const QList<int> &led, QString *error);
    bool sendColors(const QVariantList &colors, QString *error);
    bool sendPicture(int index, const QVariantList &picture, QString *error);
    bool sendKeyMatrix(const QVariantList &matrix, QString *error);
    bool readLighting(QSettings &profile);
    bool needsKeyboard(QString *error) const;

    NodeLock m_nodeLock; // released after the link below has sent everything
    Hid_Thread m_hid;
    DataPaths m_paths;
    QList<QSettings *> m_profiles; // null until opened
    Presence m_presence = Presence::NotFound;
    QString m_productName;
    quint16 m_firmwareVersion = 0;
    quint8 m_layout = 0;
    int m_currentProfile = 0;
    QString m_deniedPath; // an interface node the device check may not open
};
