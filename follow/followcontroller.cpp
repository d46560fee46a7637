// SPDX-License-Identifier: GPL-3.0-or-later
#include "followcontroller.h"

#include "autostartentry.h"
#include "datapaths.h"
#include "desktopscript.h"
#include "focusreports.h"
#include "focuswatcher.h"
#include "followlog.h"
#include "processlock.h"

#include <QDebug>
#include <QVariantMap>

#include <utility>

// Connects the rules, the focus watcher and the user interface. startWatching() creates the back
// end, whose focus changes go to the follower; the profile the follower picks leaves as
// switchRequested(). Edits go through the follower's rules and then store(), which saves them and
// tells the interface. The watcher exists only while the focus can be followed, so backend() and
// what builds on it are empty without one.
QString FollowController::windowLockPath(const DataPaths &paths)
{
    return paths.user(QStringLiteral("follow.lock"));
}

FollowController::FollowController(
    const DataPaths &paths, int maxProfile, const QString &executable, bool watch, QObject *parent)
    : QObject(parent)
    , m_paths(paths)
    , m_follower(AppRules::path(paths), maxProfile)
    , m_executable(executable)
    , m_watch(watch)
{
    // Fires for rules changed on disk by someone else; the controller's own edits are reported by
    // store().
    connect(&m_follower, &ProfileFollower::rulesChanged, this, &FollowController::changed);
    connect(&m_follower, &ProfileFollower::switchTo, this,
        [this](int profile, const QString &) { Q_EMIT switchRequested(profile); });
}

void FollowController::startWatching()
{
    if (!m_watch || m_watchStarted)
        return;
    // Set before the attempt, so a failed start is not tried again.
    m_watchStarted = true;
    QString reason;
    m_watcher = FocusWatcher::create(&reason);
    if (!m_watcher) {
        qCInfo(followLog).noquote() << "follow:" << reason;
        return;
    }
    // Connected before start(), which may already announce the window active at that moment.
    connect(
        m_watcher.get(), &FocusWatcher::activeWindowChanged, &m_follower, &ProfileFollower::onActiveWindow);
    connect(&FocusReports::instance(), &FocusReports::focused, this, [this] {
        // exchange() returns the old value, so only the first report emits changed(); it ends
        // isWaitingForDesktop().
        if (!std::exchange(m_heardFromDesktop, true))
            Q_EMIT changed();
    });
    m_available = m_watcher->start();
    if (!m_available) {
        qCInfo(followLog).noquote() << "follow:" << m_watcher->errorString();
        // Dropping the watcher empties backend() and makes openWindows() return nothing.
        m_watcher.reset();
    } else {
        // Taken only once the watcher runs: a window that cannot follow the focus does not claim
        // the switching.
        m_lock = std::make_unique<ProcessLock>(windowLockPath(m_paths));
        m_lock->tryLock(500);
        // The extension to turn on depends on the shell's version.
        if (backend() == QLatin1String("GNOME")) {
            // The answer comes through a callback; until then m_gnomeShell is 0, and changed()
            // makes the interface read setupCommand() again.
            DesktopScript::queryGnomeShellVersion(this, [this](int major) {
                m_gnomeShell = major;
                Q_EMIT changed();
            });
        }
    }
    Q_EMIT changed();
}

// Defined here, where ProcessLock and FocusWatcher are complete types; the header only declares
// them, and unique_ptr needs the full type to delete.
FollowController::~FollowController() = default;

bool FollowController::isWaylandSession() const
{
    return qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString FollowController::backend() const
{
    return m_watcher ? m_watcher->name() : QString();
}

bool FollowController::isWaitingForDesktop() const
{
    const QString name = backend();
    return !m_heardFromDesktop && (name == QLatin1String("KDE PLASMA") || name == QLatin1String("GNOME"));
}

QString FollowController::setupCommand() const
{
    return backend() == QLatin1String("GNOME") ? DesktopScript::gnomeEnableCommand(m_gnomeShell) : QString();
}

void FollowController::loadDesktopScript()
{
    if (backend() != QLatin1String("KDE PLASMA"))
        return;
    DesktopScript::loadKWinScript(this, [](const QString &error) {
        if (error.isEmpty())
            qCInfo(followLog).noquote() << "follow: the KWin script is loaded";
        else
            qCWarning(followLog).noquote() << "follow: the KWin script could not be loaded:" << error;
    });
}

// The follower does not emit rulesChanged() for a file it saved itself, so the change is announced
// here.
void FollowController::store()
{
    m_follower.saveRules();
    Q_EMIT changed();
}

void FollowController::setEnabled(bool enabled)
{
    // Setting the same value neither writes the file nor emits changed().
    if (enabled == isEnabled())
        return;
    m_follower.rules().setEnabled(enabled);
    store();
}

bool FollowController::isAutostart() const
{
    return AutostartEntry::isInstalled();
}

void FollowController::setAutostart(bool on)
{
    // Emits only when the entry was really installed or removed; after a failure the property
    // keeps its value.
    if (on != isAutostart() && (on ? AutostartEntry::install(m_executable) : AutostartEntry::remove()))
        Q_EMIT changed();
}

void FollowController::setDefaultProfile(int profile)
{
    // The rules refuse a profile that is out of range, and then nothing is stored.
    if (profile != defaultProfile() && m_follower.rules().setDefaultProfile(profile))
        store();
}

QVariantList FollowController::rules() const
{
    QVariantList list;
    for (const AppRule &rule : m_follower.rules().rules())
        list.append(QVariantMap { { QStringLiteral("windowClass"), rule.windowClass },
            { QStringLiteral("profile"), rule.profile } });
    return list;
}

QVariantList FollowController::openWindows()
{
    QVariantList list;
    if (!m_watcher)
        return list;
    for (const OpenWindow &w : m_watcher->openWindows()) {
        // Leaves out this program's own windows, for which the follower does not switch either.
        if (w.windowClass.compare(QLatin1String("q5config"), Qt::CaseInsensitive) == 0)
            continue;
        list.append(QVariantMap { { QStringLiteral("instance"), w.instance },
            { QStringLiteral("windowClass"), w.windowClass }, { QStringLiteral("title"), w.title } });
    }
    return list;
}

bool FollowController::addRule(const QString &windowClass, int profile)
{
    QString reason;
    // The reason for a refusal goes to the log; the caller only learns that the rule was not
    // taken.
    if (!m_follower.rules().addRule(windowClass, profile, &reason)) {
        qCInfo(followLog).noquote() << "rule refused:" << reason;
        return false;
    }
    store();
    return true;
}

bool FollowController::removeRule(int index)
{
    if (!m_follower.rules().removeRule(index))
        return false;
    store();
    return true;
}
