// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlcommands.h"

#include <QObject>
#include <QString>

#include <memory>
#include <sys/types.h>

class VirtualKeyboard;

// Serves a virtual keyboard's two interfaces as files that behave like kernel hidraw nodes, so a
// program's real hidapi calls reach the emulated firmware:
//   hidraw0   the command interface (feature reports, data reports)
//   hidraw1   the notification interface (input reports)
//   control   fault injection, one command per line (see ControlCommand)
// The nodes answer the hidraw ioctls hidapi issues, blocking and timed reads with poll, and the
// report-id conventions of hidraw over usbhid. While the keyboard is unplugged both nodes vanish and
// handles opened before fail, as a removed device's would.
class HidrawFs : public QObject {
    Q_OBJECT
public:
    static constexpr const char *CommandNodeName = "hidraw0";
    static constexpr const char *NotificationNodeName = "hidraw1";
    static constexpr const char *ControlNodeName = "control";

    struct Options {
        mode_t nodeMode = 0600;
        uid_t owner = 0;
        gid_t group = 0;
    };

    HidrawFs(VirtualKeyboard &keyboard, const Options &options, QObject *parent = nullptr);
    ~HidrawFs() override;

    // Mounts on the directory and starts serving on threads of its own. False with errorString().
    bool start(const QString &mountPoint);
    // Stops serving and unmounts; handles still open then fail.
    void stop();
    QString errorString() const;

    // Applies one control command; false with *error when it is invalid.
    bool apply(const QByteArray &line, QString *error = nullptr);

    struct Private;

private:
    std::unique_ptr<Private> d;
};
