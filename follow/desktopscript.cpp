// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopscript.h"

#include <QObject>
#include <QStandardPaths>

#ifdef Q5_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace DesktopScript {

// Finds the KWin script, has KWin run it over the session bus, and picks the GNOME extension by
// shell version. Bus calls are asynchronous: each has a watcher owned by context, and its finished
// handler passes the result on or starts the next call. Destroying context therefore ends a chain
// midway, without calling done.
QString kwinScriptFile()
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
        QStringLiteral("kwin/scripts/%1/contents/code/main.js").arg(QLatin1String(kwinScriptName)));
}

void loadKWinScript(QObject *context, const std::function<void(const QString &error)> &done)
{
    const QString file = kwinScriptFile();
    if (file.isEmpty()) {
        // Queued even though the answer is known, so done never runs before this function has
        // returned.
        QMetaObject::invokeMethod(
            context, [done] { done(QStringLiteral("the KWin script is not installed")); },
            Qt::QueuedConnection);
        return;
    }
#ifdef Q5_HAVE_DBUS
    const auto call = [context](const QString &method, const QVariantList &arguments) {
        QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"),
            QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"), method);
        m.setArguments(arguments);
        return new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(m), context);
    };
    // KWin's start() unloads every loaded script named like an installed one that the user has not
    // enabled, ours included: the copy loaded here runs under a name of its own.
    const QString loadedName = QLatin1String(kwinScriptName) + QStringLiteral("-session");
    // A script loaded before in this session makes loadScript answer -1: it is unloaded first,
    // whatever the answer.
    QDBusPendingCallWatcher *unload = call(QStringLiteral("unloadScript"), { loadedName });
    // The handlers run after this function has returned, so they capture by value; references to
    // file, call or done would dangle.
    QObject::connect(unload, &QDBusPendingCallWatcher::finished, context, [=] {
        unload->deleteLater();
        QDBusPendingCallWatcher *load = call(QStringLiteral("loadScript"), { file, loadedName });
        QObject::connect(load, &QDBusPendingCallWatcher::finished, context, [=] {
            load->deleteLater();
            const QDBusPendingReply<int> id = *load;
            // The error is tested first because value() of a failed reply is a default 0, which
            // would pass as a valid script id.
            if (id.isError() || id.value() < 0) {
                done(id.isError() ? id.error().message() : QStringLiteral("KWin refused the script"));
                return;
            }
            // Loading only registers the script; this third call runs it. An empty string handed
            // to done means that all went well.
            QDBusPendingCallWatcher *start = call(QStringLiteral("start"), {});
            QObject::connect(start, &QDBusPendingCallWatcher::finished, context, [=] {
                start->deleteLater();
                done(start->isError() ? start->error().message() : QString());
            });
        });
    });
#else
    QMetaObject::invokeMethod(
        context, [done] { done(QStringLiteral("this build has no D-Bus support")); }, Qt::QueuedConnection);
#endif
}

void queryGnomeShellVersion(QObject *context, const std::function<void(int major)> &done)
{
#ifdef Q5_HAVE_DBUS
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"),
        QStringLiteral("/org/gnome/Shell"), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    // Get takes the interface name first, then the property.
    m.setArguments({ QStringLiteral("org.gnome.Shell"), QStringLiteral("ShellVersion") });
    auto *get = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(m), context);
    QObject::connect(get, &QDBusPendingCallWatcher::finished, context, [=] {
        get->deleteLater();
        // The property arrives wrapped in a D-Bus variant, hence the two steps to its text. Text
        // without a leading number gives 0, the same as no answer.
        const QDBusPendingReply<QDBusVariant> version = *get;
        // "43.9", "47.rc": the number before the first dot.
        done(version.isError()
                ? 0
                : version.value().variant().toString().section(QLatin1Char('.'), 0, 0).toInt());
    });
#else
    QMetaObject::invokeMethod(
        context, [done] { done(0); }, Qt::QueuedConnection);
#endif
}

QString gnomeExtensionFor(int shellMajor)
{
    // 44 picks the older extension and 45 the module one. 0 fails the first test and so also gets
    // the module one.
    return QLatin1String(
        shellMajor > 0 && shellMajor < gnomeFirstModuleShell ? gnomeExtensionUuid : gnomeModuleExtensionUuid);
}

QString gnomeEnableCommand(int shellMajor)
{
    return QStringLiteral("gnome-extensions enable %1").arg(gnomeExtensionFor(shellMajor));
}

} // namespace DesktopScript
