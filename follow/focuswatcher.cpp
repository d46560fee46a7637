// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of the focus back end for this session, what the back ends share, and the one fed by
// focus reports from a desktop's script or extension.
#include "focusbackends.h"
#include "focusreports.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

#include <algorithm>

namespace {
QStringList &moduleDirs()
{
    // Beside the program (build tree, portable copy, the window's executable) or where it is installed.
    static QStringList dirs = [] {
        const QString programDir = QCoreApplication::applicationDirPath();
        return QStringList { programDir, programDir + QStringLiteral("/" Q5_FOCUS_MODULE_FROM_BIN) };
    }();
    return dirs;
}

// An entry point of the back ends that link libxcb or libwayland-client; null without the module.
QFunctionPointer moduleEntry(const char *symbol)
{
    for (const QString &dir : moduleDirs()) {
        // Never unloaded: the watchers' code must outlive it.
        QLibrary module(dir + QStringLiteral("/libq5focus.so"));
        if (QFunctionPointer entry = module.resolve(symbol))
            return entry;
    }
    return nullptr;
}

std::unique_ptr<FocusWatcher> loadedX11Watcher()
{
    using Make = FocusWatcher *(*)();
    const auto make = reinterpret_cast<Make>(moduleEntry("q5MakeX11FocusWatcher"));
    return std::unique_ptr<FocusWatcher>(make ? make() : nullptr);
}

std::unique_ptr<FocusWatcher> loadedWlrootsWatcher(const QString &name)
{
    using Make = FocusWatcher *(*)(const QString &);
    const auto make = reinterpret_cast<Make>(moduleEntry("q5MakeWlrootsFocusWatcher"));
    return std::unique_ptr<FocusWatcher>(make ? make(name) : nullptr);
}

bool isWaylandSession()
{
    return qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// sway says itself who it is; other wlroots compositors are known by the desktop they set.
QString wlrootsName(const QStringList &desktops)
{
    if (!qEnvironmentVariableIsEmpty("SWAYSOCK"))
        return QStringLiteral("SWAY");
    const QString first = desktops.value(0);
    const bool plain = !first.isEmpty() && first.size() <= 16
        && std::all_of(first.begin(), first.end(), [](QChar c) { return c.isLetterOrNumber(); });
    return plain ? first : QStringLiteral("WLROOTS");
}

class ReportedFocusWatcher : public FocusWatcher {
public:
    explicit ReportedFocusWatcher(const QString &name)
        : FocusWatcher(name)
    {
    }

    bool start() override
    {
        connect(&FocusReports::instance(), &FocusReports::focused, this, [this](const QString &appId) {
            remember(appId);
            announce(QString(), appId);
        });
        return true;
    }

    QList<OpenWindow> openWindows() override
    {
        QList<OpenWindow> list;
        for (const QString &appId : m_known)
            list.append({ QString(), appId, QString() });
        return list;
    }

private:
    // The desktop tells only the focused application: the panel lists the latest ones reported.
    void remember(const QString &appId)
    {
        // Longer ids than a rule may hold match no rule, and the caller is any program on the bus.
        if (appId.isEmpty() || appId.size() > 256)
            return;
        m_known.removeAll(appId);
        m_known.prepend(appId);
        while (m_known.size() > 64)
            m_known.removeLast();
    }

    QStringList m_known;
};
} // namespace

void FocusWatcher::setModuleDirectories(const QStringList &dirs)
{
    moduleDirs() = dirs;
}

FocusWatcher::FocusWatcher(const QString &name)
    : m_name(name)
{
}

FocusWatcher::~FocusWatcher() = default;

std::unique_ptr<FocusWatcher> FocusWatcher::create(QString *reason)
{
    QString why;
    std::unique_ptr<FocusWatcher> watcher;
    const QStringList desktops
        = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (isWaylandSession()) {
        watcher = loadedWlrootsWatcher(wlrootsName(desktops));
        if (!watcher && desktops.contains(QLatin1String("KDE")))
            watcher = makeReportedFocusWatcher(QStringLiteral("KDE PLASMA"));
        if (!watcher && desktops.contains(QLatin1String("GNOME")))
            watcher = makeReportedFocusWatcher(QStringLiteral("GNOME"));
        if (!watcher)
            why = QStringLiteral("This Wayland desktop tells no program which application has the focus "
                                 "(no wlr foreign-toplevel manager; not KDE Plasma or GNOME).");
    } else if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        why = QStringLiteral("Following the focused application needs a desktop session; none is running "
                             "(neither WAYLAND_DISPLAY nor DISPLAY is set).");
    } else {
        watcher = loadedX11Watcher();
        if (!watcher)
            why = QStringLiteral("This build cannot follow the focused application under X11 (built without "
                                 "libxcb, or libq5focus.so is missing).");
    }
    if (reason)
        *reason = why;
    return watcher;
}

QString FocusWatcher::logText(const QString &name)
{
    constexpr int cap = 64;
    QString text = name.left(cap);
    for (QChar &c : text) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    if (name.size() > cap)
        text += QStringLiteral("...(%1 characters)").arg(name.size());
    return text;
}

void FocusWatcher::announce(const QString &instance, const QString &windowClass)
{
    if (instance == m_lastInstance && windowClass == m_lastClass)
        return;
    m_lastInstance = instance;
    m_lastClass = windowClass;
    Q_EMIT activeWindowChanged(instance, windowClass);
}

std::unique_ptr<FocusWatcher> makeReportedFocusWatcher(const QString &name)
{
    return std::make_unique<ReportedFocusWatcher>(name);
}
