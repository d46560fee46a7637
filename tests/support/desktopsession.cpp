// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsession.h"

#include "testmodules.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {
// A compositor's first start on a loaded machine (llvmpipe, its shader caches) takes a while.
constexpr int startDeadlineMs = 60000;
// Limits one D-Bus call, one program run by run() and the wait in focus() for KWin's answer;
// starting a compositor has the longer deadline above.
constexpr int answerDeadlineMs = 15000;
const QString outputWidth = QStringLiteral("1280");
const QString outputHeight = QStringLiteral("800");
const QString remoteDesktop = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
// GNOME Shell lists its windows only to its portal back ends; the test takes that name.
const QString portalName = QStringLiteral("org.freedesktop.impl.portal.desktop.gnome");

// These are keysyms, not key codes, because gnomeKey() passes them to NotifyKeyboardKeysym.
constexpr quint32 keyTab = 0xff09;
constexpr quint32 keyEscape = 0xff1b;
constexpr quint32 keyAlt = 0xffe9;

// Blocks until the answer or the deadline. A failure comes back as a message of type ErrorMessage,
// so callers look at type() or at an empty first argument. sessionBus() is opened at its first use
// and then kept, so the bus address has to be in the environment before the first call.
QDBusMessage callOn(const QString &service, const QString &path, const QString &interface,
    const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
    m.setArguments(arguments);
    return QDBusConnection::sessionBus().call(m, QDBus::Block, answerDeadlineMs);
}

// Tests the condition before the deadline, so it runs at least once even with a timeout of 0. A
// condition that blocks can stretch the wait beyond timeoutMs, as the deadline is looked at
// between two tests. No event loop runs here: the condition has to fetch the state it needs by
// itself.
template <typename Condition> bool waitFor(Condition condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}
} // namespace

// Each step that fails leaves its reason in m_error and returns before a compositor is started.
// m_bus is a member, so its daemon has been launched before this body begins.
DesktopSession::DesktopSession(Desktop desktop)
    : m_desktop(desktop)
{
    const QString name = desktop == Desktop::Plasma ? QStringLiteral("KWin") : QStringLiteral("GNOME Shell");
    const QString executable = QStandardPaths::findExecutable(
        desktop == Desktop::Plasma ? QStringLiteral("kwin_wayland") : QStringLiteral("gnome-shell"));
    if (executable.isEmpty()) {
        m_error = QStringLiteral("%1 is not installed (tools/deps.sh --test)").arg(name);
        return;
    }
    if (!m_bus.isValid()) {
        m_error = m_bus.errorString();
        return;
    }
    // Has to come before the first sessionBus() in this process: Qt reads the address when it
    // opens that connection and keeps the connection afterwards.
    m_bus.useInThisProcess();
    m_programDir = copyProgram(m_dir.path());
    m_runtimeDir = m_dir.filePath(QStringLiteral("run"));
    // The shipped script and extension, where the desktops and the program look for them.
    const QString share = m_dir.filePath(QStringLiteral("share"));
    // The share folder filled here is the one environment() puts first in XDG_DATA_DIRS; the two
    // paths have to stay the same.
    copyTree(QStringLiteral(Q5_SOURCE_DIR "/packaging/kwin"), share + QStringLiteral("/kwin/scripts"));
    copyTree(QStringLiteral(Q5_SOURCE_DIR "/packaging/gnome-shell"),
        share + QStringLiteral("/gnome-shell/extensions"));
    // runKWinScript() writes its files under scratchPath(), and QFile does not create missing
    // folders.
    if (!QDir().mkpath(m_runtimeDir) || !QDir().mkpath(scratchPath(QString()))) {
        m_error = QStringLiteral("cannot prepare the session's folders");
        return;
    }
    // Owner-only access (0700) is what the XDG base directory specification asks of a runtime
    // directory.
    QFile::setPermissions(m_runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Gives this process the data folders its clients get, so lookups made in the test itself
    // agree with theirs.
    qputenv("XDG_DATA_DIRS", environment().value(QStringLiteral("XDG_DATA_DIRS")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", environment().value(QStringLiteral("XDG_DATA_HOME")).toLocal8Bit());

    // Created here because startPlasma() and startGnome() only add the environment and the command
    // line to it. After an earlier return it stays null, which the destructor checks.
    m_compositor = std::make_unique<QProcess>();
    m_compositor->setStandardOutputFile(m_dir.filePath(QStringLiteral("compositor.log")));
    m_compositor->setStandardErrorFile(m_dir.filePath(QStringLiteral("compositor.log")));
    m_compositor->setWorkingDirectory(m_dir.path());
    QProcessEnvironment env = environment();
    // The compositor chooses its own Qt platform and renderer: the tests' choices are for clients.
    for (const char *variable :
        { "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QUICK_BACKEND", "QT_PLUGIN_PATH" })
        env.remove(QLatin1String(variable));
    // env goes by value, so what either method adds to it reaches the compositor but not the
    // clients, whose variables come from environment().
    m_valid = desktop == Desktop::Plasma ? startPlasma(env, executable) : startGnome(env, executable);
    // Wraps the reason set by the start method and adds the last 3000 bytes of the log. All three
    // texts go into one arg() call, so a percent sign in the log is not taken for a placeholder.
    if (!m_valid)
        m_error = QStringLiteral("%1 did not start: %2 %3")
                      .arg(name, m_error, QString::fromLocal8Bit(log().right(3000)));
}

DesktopSession::~DesktopSession()
{
    // Ends the compositor while both buses still run: the members, and the bus daemons with them,
    // are destroyed after this body.
    if (m_compositor)
        endProcess(*m_compositor, 10000);
}

// Counts KWin as started once its name is on the private bus; the scripts that look for windows
// are loaded through that name.
bool DesktopSession::startPlasma(QProcessEnvironment env, const QString &executable)
{
    // The installed KWin carries a file capability a container may not grant; a copy has none.
    const QString kwin = m_dir.filePath(QStringLiteral("kwin_wayland"));
    // The copy keeps the permission bits, so it stays executable.
    if (!QFile::copy(executable, kwin)) {
        m_error = QStringLiteral("cannot copy kwin_wayland");
        return false;
    }
    // The socket name is chosen here and handed over with --socket, so it is known without reading
    // it back from KWin.
    m_waylandDisplay = QStringLiteral("q5-kwin");
    // Lets the print() lines of scripts into the log, where waitForAppId() and focus() search for
    // their markers. Without it both would time out on Plasma.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kwin_scripting=true"));
    m_compositor->setProcessEnvironment(env);
    m_compositor->start(kwin,
        { QStringLiteral("--virtual"), QStringLiteral("--no-lockscreen"),
            QStringLiteral("--no-global-shortcuts"), QStringLiteral("--no-kactivities"),
            QStringLiteral("--socket=") + m_waylandDisplay, QStringLiteral("--width"), outputWidth,
            QStringLiteral("--height"), outputHeight });
    return waitForBusName(QStringLiteral("org.kde.KWin"));
}

// The order matters: the names must be on the bus before the remote desktop session can be made,
// and that session must run before Escape can be typed to leave the Overview.
bool DesktopSession::startGnome(QProcessEnvironment env, const QString &executable)
{
    // It asks logind on the system bus for the session, and copes when nobody answers there.
    m_systemBus = std::make_unique<PrivateBus>();
    if (!m_systemBus->isValid()) {
        m_error = m_systemBus->errorString();
        return false;
    }
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_systemBus->address());
    m_waylandDisplay = QStringLiteral("q5-gnome");
    m_compositor->setProcessEnvironment(env);
    // The monitor size is given as one word, here 1280x800, while KWin takes width and height
    // apart.
    m_compositor->start(executable,
        { QStringLiteral("--headless"), QStringLiteral("--wayland"), QStringLiteral("--no-x11"),
            QStringLiteral("--wayland-display=") + m_waylandDisplay, QStringLiteral("--virtual-monitor"),
            outputWidth + QLatin1Char('x') + outputHeight });
    // Two names, because the window list and the Overview state are asked from the shell, and the
    // key presses go to the remote desktop service.
    if (!waitForBusName(QStringLiteral("org.gnome.Shell")) || !waitForBusName(remoteDesktop))
        return false;
    // gnomeWindows() depends on this name, so it is taken before anything asks for the window
    // list.
    if (!QDBusConnection::sessionBus().registerService(portalName)) {
        m_error = QStringLiteral("cannot take the portal's bus name");
        return false;
    }
    // One remote desktop session for the whole run: it ends when this connection goes.
    const QDBusMessage created = callOn(remoteDesktop, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
        remoteDesktop, QStringLiteral("CreateSession"));
    // A failed call has no object path as its first argument, which leaves m_remoteSession empty.
    m_remoteSession = created.arguments().value(0).value<QDBusObjectPath>().path();
    // The empty path is tested first, so Start is not sent to a session that does not exist.
    if (m_remoteSession.isEmpty()
        || callOn(remoteDesktop, m_remoteSession, remoteDesktop + QStringLiteral(".Session"),
               QStringLiteral("Start"))
                .type()
            == QDBusMessage::ErrorMessage) {
        m_error = QStringLiteral("no remote desktop session: %1").arg(created.errorMessage());
        return false;
    }
    // Properties.Get wraps its result in a D-Bus variant, hence the second unwrapping. A failed
    // call reads as false, which keeps the first wait below going.
    const auto overview = [] {
        const QDBusMessage m = callOn(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
            { QStringLiteral("org.gnome.Shell"), QStringLiteral("OverviewActive") });
        return m.arguments().value(0).value<QDBusVariant>().variant().toBool();
    };
    // It ends its start in the Overview, where new windows get no focus.
    if (!waitFor(overview, startDeadlineMs)) {
        m_error = QStringLiteral("the Overview never opened");
        return false;
    }
    // Waiting for the Overview to open comes first, since a shell still starting would also pass
    // for one that has left it. Each round then looks before it types, sends one Escape and allows
    // 2 seconds for the effect, so about 30 tries fit into the 60 seconds.
    const bool left = waitFor(
        [&] {
            if (!overview())
                return true;
            gnomeKey(keyEscape, true);
            // Press and release are separate events; without this one the key would stay down.
            gnomeKey(keyEscape, false);
            return waitFor([&] { return !overview(); }, 2000);
        },
        startDeadlineMs);
    if (!left)
        m_error = QStringLiteral("the Overview stays open");
    return left;
}

// Allows 5 seconds for the process to start and then 60 for the name to appear. m_compositor must
// already have been told to start.
bool DesktopSession::waitForBusName(const QString &name)
{
    if (!m_compositor->waitForStarted(5000)) {
        m_error = m_compositor->errorString();
        return false;
    }
    const bool there = waitFor(
        [&] {
            return m_compositor->state() != QProcess::Running
                || QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
        },
        startDeadlineMs);
    // The wait ends with true for a registered name and also for a process that no longer runs, so
    // the state is tested again to tell them apart.
    if (there && m_compositor->state() == QProcess::Running)
        return true;
    m_error = QStringLiteral("%1 is not on the bus").arg(name);
    return false;
}

// Builds on the base class's client environment. The constructor already uses it before the
// compositor exists, so it must not depend on m_valid.
QProcessEnvironment DesktopSession::environment() const
{
    QProcessEnvironment env = clientEnvironment();
    // sway's clients find its control socket through this variable; a value inherited from outside
    // would lead them to another compositor.
    env.remove(QStringLiteral("SWAYSOCK"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("local")));
    // Earlier folders win, so the shipped script and extension come before copies installed under
    // /usr/share.
    env.insert(QStringLiteral("XDG_DATA_DIRS"),
        m_dir.filePath(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"),
        m_desktop == Desktop::Plasma ? QStringLiteral("KDE") : QStringLiteral("GNOME"));
    // The shell and gnome-extensions share the settings through a file, without dconf's service.
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    return env;
}

// The process belongs to the caller. False means an invalid session or a program that did not
// start within 5 seconds.
bool DesktopSession::start(QProcess &process, const QString &program, const QStringList &arguments) const
{
    if (!m_valid)
        return false;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(m_dir.path());
    process.start(program, arguments);
    return process.waitForStarted(5000);
}

bool DesktopSession::run(const QString &program, const QStringList &arguments, QByteArray *output) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The chain stops at the first failure. A program still running after 15 seconds counts as
    // failed and is killed when p goes out of scope.
    const bool done = start(p, program, arguments) && p.waitForFinished(answerDeadlineMs)
        && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // Filled on failure too, with standard error merged in, so a test can show what the program
    // said.
    if (output)
        *output = p.readAll();
    return done;
}

QByteArray DesktopSession::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("compositor.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True means KWin answered both calls, not that the script did its work; callers prove that with a
// marker the script prints.
bool DesktopSession::runKWinScript(const QString &code)
{
    // The counter rises before any step can fail, so no name is used twice in a session. Callers
    // build their marker from m_scripts + 1 beforehand: with m_scripts at 0 the marker starts with
    // q5test-1, and so does this name.
    const QString name = QStringLiteral("q5test-%1").arg(++m_scripts);
    QFile file(scratchPath(name + QStringLiteral(".js")));
    if (!file.open(QIODevice::WriteOnly) || file.write(code.toUtf8()) <= 0)
        return false;
    // Closing writes out the buffered text before KWin is told to read the file.
    file.close();
    const QString scripting = QStringLiteral("org.kde.kwin.Scripting");
    const QDBusMessage loaded = callOn(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
        scripting, QStringLiteral("loadScript"), { file.fileName(), name });
    return loaded.type() == QDBusMessage::ReplyMessage
        && callOn(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"), scripting,
               QStringLiteral("start"))
               .type()
        == QDBusMessage::ReplyMessage;
}

// focused must not be null. When it ends up true the list has at least one entry, so callers may
// use first() after testing it.
QStringList DesktopSession::gnomeWindows(bool *focused)
{
    *focused = false;
    const QDBusMessage reply
        = callOn(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell/Introspect"),
            QStringLiteral("org.gnome.Shell.Introspect"), QStringLiteral("GetWindows"));
    QStringList appIds;
    const QDBusArgument windows = reply.arguments().value(0).value<QDBusArgument>();
    // An error reply carries no map, so it must be turned away before the map is opened.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return appIds;
    // The reply maps window ids to property maps, and each entry has to be read in the order it
    // was sent: id first, then properties.
    windows.beginMap();
    while (!windows.atEnd()) {
        quint64 id = 0;
        QVariantMap properties;
        windows.beginMapEntry();
        windows >> id >> properties;
        windows.endMapEntry();
        const QString appId = properties.value(QStringLiteral("wm-class")).toString();
        // For windows A, B and C with the focus on B, the list grows from A to B, A and then B, A,
        // C.
        if (properties.value(QStringLiteral("has-focus")).toBool()) {
            appIds.prepend(appId);
            *focused = true;
        } else {
            appIds.append(appId);
        }
    }
    windows.endMap();
    return appIds;
}

// Sends one half of a key stroke, so each press needs a matching release. It needs the session
// started in startGnome().
bool DesktopSession::gnomeKey(quint32 keysym, bool pressed)
{
    return callOn(remoteDesktop, m_remoteSession, remoteDesktop + QStringLiteral(".Session"),
               QStringLiteral("NotifyKeyboardKeysym"), { keysym, pressed })
               .type()
        == QDBusMessage::ReplyMessage;
}

bool DesktopSession::waitForAppId(const QString &appId, int timeoutMs)
{
    if (m_desktop == Desktop::Gnome) {
        bool focused = false;
        return waitFor([&] { return gnomeWindows(&focused).contains(appId); }, timeoutMs);
    }
    return waitFor(
        [&] {
            // The number makes the marker differ at each try, so a line left in the log by an
            // earlier script cannot match.
            const QByteArray marker
                = QStringLiteral("q5test-%1 has %2").arg(m_scripts + 1).arg(appId).toUtf8();
            // A script looks at the windows once, so a try without a marker after 1 second is
            // followed by a new script. The app id is pasted between double quotes and must not
            // contain a quote or a backslash.
            return runKWinScript(
                       QStringLiteral("if (workspace.clientList().some(c => String(c.resourceClass) "
                                      "=== %1)) print(%2);")
                           .arg(QLatin1Char('"') + appId + QLatin1Char('"'),
                               QLatin1Char('"') + QString::fromUtf8(marker) + QLatin1Char('"')))
                && waitFor([&] { return log().contains(marker); }, 1000);
        },
        timeoutMs);
}

bool DesktopSession::focus(const QString &appId)
{
    if (m_desktop == Desktop::Plasma) {
        const QByteArray marker
            = QStringLiteral("q5test-%1 focused %2").arg(m_scripts + 1).arg(appId).toUtf8();
        // Reads activeClient back after setting it, so the marker shows that KWin accepted the
        // change. The script runs once, without a retry: the window has to be there already, or
        // this returns false after the deadline.
        return runKWinScript(QStringLiteral("for (const c of workspace.clientList()) {\n"
                                            "    if (String(c.resourceClass) === \"%1\") {\n"
                                            "        workspace.activeClient = c;\n"
                                            "        if (workspace.activeClient === c) print(\"%2\");\n"
                                            "    }\n"
                                            "}\n")
                                 .arg(appId, QString::fromUtf8(marker)))
            && waitFor([&] { return log().contains(marker); }, answerDeadlineMs);
    }
    // Alt+Tab brings the window before the focused one; more Tabs go further back in that order, so
    // some number of them reaches any window.
    bool focused = false;
    for (int attempt = 0; attempt < 6; ++attempt) {
        const QStringList windows = gnomeWindows(&focused);
        // Looks before typing, as Alt+Tab would take the focus away from a window that already has
        // it.
        if (focused && windows.first() == appId)
            return true;
        // With three windows the six attempts press Tab 1, 2, 1, 2, 1 and 2 times. With one window
        // or none, qMax keeps the divisor at 1 and the count at 1.
        const int tabs = 1 + attempt % qMax(1, int(windows.size()) - 1);
        // Alt stays down over all the Tabs, since releasing it picks the window; a release after
        // each Tab would switch windows every time.
        gnomeKey(keyAlt, true);
        for (int i = 0; i < tabs; ++i) {
            gnomeKey(keyTab, true);
            gnomeKey(keyTab, false);
        }
        gnomeKey(keyAlt, false);
        // The shell changes the focus some time after the keys, so each attempt allows 2 seconds
        // before the next one begins from a fresh window list.
        if (waitFor(
                [&] {
                    const QStringList now = gnomeWindows(&focused);
                    return focused && now.first() == appId;
                },
                2000))
            return true;
    }
    return false;
}
