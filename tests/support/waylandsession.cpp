// SPDX-License-Identifier: GPL-3.0-or-later
#include "waylandsession.h"

#include "otheruser.h"
#include "stillscreen.h"
#include "testmodules.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <QStandardPaths>
#include <QThread>

namespace {
// Starting sway, its first output and its IPC socket may take a while on a loaded machine.
constexpr int startDeadlineMs = 30000;
// Goes into sway.conf and into the input client's arguments, so both work from the same screen
// size.
const QSize outputSize(1280, 800);
} // namespace

// Prepares the program copy, the runtime folder and the config first, hands them to the other
// user, then starts sway and polls until its IPC answers. A step that fails leaves its reason in
// m_error and returns early, so a caller has to check the session before using it.
WaylandSession::WaylandSession()
{
    if (const QString reason = OtherUser::unavailableReason(); !reason.isEmpty()) {
        m_error = QStringLiteral("sway refuses root and %1").arg(reason);
        return;
    }
    for (const char *tool : { "sway", "swaymsg", "grim" }) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            m_error = QStringLiteral("%1 is not installed (tools/deps.sh --test)").arg(QLatin1String(tool));
            return;
        }
    }
    m_programDir = copyProgram(m_dir.path());
    m_runtimeDir = m_dir.filePath(QStringLiteral("run"));
    QFile config(m_dir.filePath(QStringLiteral("sway.conf")));
    if (!QDir().mkpath(m_runtimeDir) || !QDir().mkpath(scratchPath(QString()))
        || !config.open(QIODevice::WriteOnly)
        || config.write(QStringLiteral("output HEADLESS-1 resolution %1x%2\nxwayland disable\n")
                            .arg(outputSize.width())
                            .arg(outputSize.height())
                            .toLatin1()
               + "default_border none\ndefault_floating_border none\nfocus_follows_mouse no\n")
            <= 0) {
        m_error = QStringLiteral("cannot prepare the session's folders");
        return;
    }
    // Closing writes out the buffered text, which sway reads from the file later.
    config.close();
    // The runtime folder must be the user's alone, as a login would make it.
    QFile::setPermissions(m_runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Comes after the program copy, the folders and the config are made, so that one call hands
    // over all of them.
    if (!OtherUser::takeOver(m_dir.path())) {
        m_error = QStringLiteral("cannot give the session's folders to the unprivileged user");
        return;
    }

    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    // sway has to create its own display and socket here. Inherited values would point to another
    // compositor, and environment() has just put in m_swaySocket, which is still empty.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("SWAYSOCK"));
    m_sway = std::make_unique<QProcess>();
    m_sway->setProcessEnvironment(env);
    m_sway->setStandardOutputFile(m_dir.filePath(QStringLiteral("sway.log")));
    m_sway->setStandardErrorFile(m_dir.filePath(QStringLiteral("sway.log")));
    const QStringList command = OtherUser::commandLine(
        QStringLiteral("sway"), { QStringLiteral("-c"), m_dir.filePath(QStringLiteral("sway.conf")) });
    m_sway->start(command.first(), command.mid(1));
    if (!m_sway->waitForStarted(5000)) {
        m_error = QStringLiteral("sway did not start");
        return;
    }
    // Ready once both sockets are there and the IPC answers.
    const QDeadlineTimer deadline(startDeadlineMs);
    while (!deadline.hasExpired() && m_sway->state() == QProcess::Running) {
        const QDir run(m_runtimeDir);
        // QDir::System makes entryList include sockets, which are neither regular files nor
        // folders.
        const QStringList wayland = run.entryList({ QStringLiteral("wayland-*") }, QDir::System);
        const QStringList ipc = run.entryList({ QStringLiteral("sway-ipc.*.sock") }, QDir::System);
        for (const QString &name : wayland) {
            if (!name.endsWith(QLatin1String(".lock")))
                m_waylandDisplay = name;
        }
        if (!m_waylandDisplay.isEmpty() && !ipc.isEmpty()) {
            m_swaySocket = run.filePath(ipc.first());
            // swaymsg() returns at once while m_valid is false, so the flag is raised for this
            // first question and lowered again if the IPC does not answer yet.
            m_valid = true;
            if (swaymsg({ QStringLiteral("-t"), QStringLiteral("get_version") }))
                return;
            m_valid = false;
        }
        QThread::msleep(50);
    }
    // Reached when the deadline passed or sway ended early. The end of its log, at most 2000
    // bytes, goes into the error text.
    QFile log(m_dir.filePath(QStringLiteral("sway.log")));
    log.open(QIODevice::ReadOnly);
    m_error = QStringLiteral("the headless sway did not start: %1")
                  .arg(QString::fromLocal8Bit(log.readAll().right(2000)));
}

WaylandSession::~WaylandSession()
{
    stop();
}

void WaylandSession::stop()
{
    // The input client goes first, while its compositor still runs. Closing its standard input
    // asks it to end by itself, and it is killed if it has not done so after 5 s. The reset makes
    // a later call, such as the destructor's, skip this part.
    if (m_input) {
        m_input->closeWriteChannel();
        if (!m_input->waitForFinished(5000))
            m_input->kill();
        m_input.reset();
    }
    if (m_sway)
        endProcess(*m_sway, 5000);
}

QProcessEnvironment WaylandSession::environment() const
{
    QProcessEnvironment env = clientEnvironment();
    // An address or desktop name of the surrounding session, if one is set, is not passed on to
    // the clients.
    for (const char *name : { "DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP" })
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    return env;
}

bool WaylandSession::start(QProcess &process, const QString &program, const QStringList &arguments) const
{
    if (!m_valid)
        return false;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(m_dir.path());
    const QStringList command = OtherUser::commandLine(program, arguments);
    process.start(command.first(), command.mid(1));
    return process.waitForStarted(5000);
}

bool WaylandSession::run(const QString &program, const QStringList &arguments) const
{
    QProcess p;
    // A program still running after 15 s counts as failed, and QProcess kills it when p is
    // destroyed on return.
    return start(p, program, arguments) && p.waitForFinished(15000) && p.exitStatus() == QProcess::NormalExit
        && p.exitCode() == 0;
}

bool WaylandSession::input(const QString &inputClient, const QString &command)
{
    // One answer line of the input client.
    const auto answered = [this](const QByteArray &answer) {
        // One deadline covers the whole line, which may arrive in pieces, so the time allowed for
        // a wait shrinks with each round.
        const QDeadlineTimer deadline(startDeadlineMs);
        while (!m_input->canReadLine()) {
            if (deadline.hasExpired() || !m_input->waitForReadyRead(int(deadline.remainingTime())))
                return false;
        }
        return m_input->readLine().trimmed() == answer;
    };
    if (!m_input) {
        m_input = std::make_unique<QProcess>();
        // The client's "ready" line is taken here, before the first command. Left unread, it would
        // be compared with the "done" of that command.
        if (!start(*m_input, inputClient,
                { QString::number(outputSize.width()), QString::number(outputSize.height()) })
            || !answered("ready"))
            return false;
    }
    // One command line is followed by one answer line, and the answer is read before the next
    // command is written, so the two cannot get out of step.
    m_input->write(command.toLatin1() + '\n');
    return answered("done");
}

bool WaylandSession::waitForStillScreen(int timeoutMs) const
{
    // grim runs as the session's user, so the picture goes to the scratch folder, where that user
    // can write. When grim fails, the null image keeps the wait going.
    const QString file = scratchPath(QStringLiteral("screen.png"));
    return waitForStillPictures(
        [&] { return run(QStringLiteral("grim"), { file }) ? QImage(file) : QImage(); }, timeoutMs);
}

// Runs as the test's own user, not through OtherUser, and finds the compositor by SWAYSOCK alone.
// The output argument is written only on success.
bool WaylandSession::swaymsg(const QStringList &arguments, QByteArray *output) const
{
    if (!m_valid)
        return false;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("swaymsg"), arguments);
    if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (output)
        *output = p.readAllStandardOutput();
    return true;
}

namespace {
// Searches depth first, the tiled children before the floating ones, and returns the first match;
// a null rectangle means that nothing was found in this branch. The appId must not be empty,
// because a node without an app_id reads as an empty string and would match.
QRect findWindow(const QJsonObject &node, const QString &appId)
{
    if (node.value(QStringLiteral("app_id")).toString() == appId) {
        const QJsonObject r = node.value(QStringLiteral("rect")).toObject();
        return QRect(r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(),
            r.value(QStringLiteral("width")).toInt(), r.value(QStringLiteral("height")).toInt());
    }
    for (const QString &children : { QStringLiteral("nodes"), QStringLiteral("floating_nodes") }) {
        for (const QJsonValue &child : node.value(children).toArray()) {
            if (const QRect found = findWindow(child.toObject(), appId); !found.isNull())
                return found;
        }
    }
    return QRect();
}
} // namespace

QRect WaylandSession::windowRect(const QString &appId) const
{
    QByteArray tree;
    if (!swaymsg({ QStringLiteral("-t"), QStringLiteral("get_tree") }, &tree))
        return QRect();
    return findWindow(QJsonDocument::fromJson(tree).object(), appId);
}

bool WaylandSession::waitForAppId(const QString &appId, int timeoutMs) const
{
    // Matched against the raw text of swaymsg, so the space after the colon matters. The closing
    // quote keeps "q5" from matching a window called "q5config".
    const QByteArray needle = "\"app_id\": \"" + appId.toUtf8() + '"';
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QByteArray tree;
        if (swaymsg({ QStringLiteral("-t"), QStringLiteral("get_tree") }, &tree) && tree.contains(needle))
            return true;
        QThread::msleep(50);
    }
    return false;
}
