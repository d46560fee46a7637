// SPDX-License-Identifier: GPL-3.0-or-later
// The wlroots back end (sway, Hyprland, river, labwc, Wayfire): the compositor lists every toplevel
// with its app id and tells which one is activated, on an own Wayland connection.
#include "focusbackends.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <QSocketNotifier>

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

namespace {
// The version this client knows; the compositor may offer less.
constexpr uint32_t managerVersion = 3;

// One window as the compositor describes it. Events fill the pending fields one at a time and
// commit() copies them to the upper three, so a reader never sees a new title beside an old app
// id.
struct Toplevel {
    QString appId;
    QString title;
    bool activated = false;
    // Changes take effect together at "done".
    QString pendingAppId;
    QString pendingTitle;
    bool pendingActivated = false;
};

class WlrootsFocusWatcher : public FocusWatcher {
public:
    WlrootsFocusWatcher(const QString &name, wl_display *display, wl_registry *registry, uint32_t managerName,
        uint32_t version)
        : FocusWatcher(name)
        , m_display(display)
        , m_registry(registry)
        , m_managerName(managerName)
        , m_version(version)
    {
    }
    ~WlrootsFocusWatcher() override;

    bool start() override;
    QList<OpenWindow> openWindows() override;

private:
    static const zwlr_foreign_toplevel_manager_v1_listener managerListener;
    static const zwlr_foreign_toplevel_handle_v1_listener toplevelListener;

    void readEvents();
    void flushOrLose();
    void commit(zwlr_foreign_toplevel_handle_v1 *handle);
    void lose();

    wl_display *m_display;
    wl_registry *m_registry;
    uint32_t m_managerName;
    uint32_t m_version;
    zwlr_foreign_toplevel_manager_v1 *m_manager = nullptr;
    // Keyed by the protocol handle. An entry is made when the compositor announces the toplevel
    // and erased when it closes, so the handles in here are the ones still to be destroyed.
    std::map<zwlr_foreign_toplevel_handle_v1 *, Toplevel> m_toplevels;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_lost = false;
};

WlrootsFocusWatcher *watcherOf(void *data)
{
    return static_cast<WlrootsFocusWatcher *>(data);
}

struct Probe {
    uint32_t name = 0;
    uint32_t version = 0;
};

// Called for each global the compositor offers; keeps the number and version of the toplevel
// manager. Null data means the probing is over, and the global is ignored.
void onGlobal(void *data, wl_registry *, uint32_t name, const char *interface, uint32_t version)
{
    if (data && std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0)
        *static_cast<Probe *>(data) = { name, version };
}

// libwayland aborts when an event meets a null listener entry, so even an event of no interest
// needs a function.
void onGlobalRemove(void *, wl_registry *, uint32_t) { }

// The registry keeps this pointer rather than a copy, so the table must outlive it; the same holds
// for the two listener tables below.
const wl_registry_listener registryListener = { onGlobal, onGlobalRemove };
} // namespace

const zwlr_foreign_toplevel_manager_v1_listener WlrootsFocusWatcher::managerListener = {
    [](void *data, zwlr_foreign_toplevel_manager_v1 *, zwlr_foreign_toplevel_handle_v1 *handle) {
        // operator[] creates the empty entry, which stays out of openWindows() until a "done" has
        // given it an app id.
        watcherOf(data)->m_toplevels[handle];
        // The listener has to be attached inside this event: libwayland drops events for an object
        // that has none, and the title and app id follow directly.
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &toplevelListener, data);
    },
    [](void *data, zwlr_foreign_toplevel_manager_v1 *manager) {
        // The compositor stops telling: the focus is no longer known.
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        // Cleared so that the destructor does not destroy the manager a second time.
        watcherOf(data)->m_manager = nullptr;
    },
};

const zwlr_foreign_toplevel_handle_v1_listener WlrootsFocusWatcher::toplevelListener = {
    [](void *data, zwlr_foreign_toplevel_handle_v1 *handle, const char *title) {
        watcherOf(data)->m_toplevels[handle].pendingTitle = QString::fromUtf8(title);
    },
    [](void *data, zwlr_foreign_toplevel_handle_v1 *handle, const char *appId) {
        watcherOf(data)->m_toplevels[handle].pendingAppId = QString::fromUtf8(appId);
    },
    [](void *, zwlr_foreign_toplevel_handle_v1 *, wl_output *) {},
    [](void *, zwlr_foreign_toplevel_handle_v1 *, wl_output *) {},
    [](void *data, zwlr_foreign_toplevel_handle_v1 *handle, wl_array *states) {
        bool activated = false;
        const auto *state = static_cast<const uint32_t *>(states->data);
        // The array's size is in bytes: 8 bytes are two states. The event carries the complete
        // set, so a window whose list lacks "activated" has lost the focus.
        for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
            activated |= state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
        watcherOf(data)->m_toplevels[handle].pendingActivated = activated;
    },
    [](void *data, zwlr_foreign_toplevel_handle_v1 *handle) { watcherOf(data)->commit(handle); },
    [](void *data, zwlr_foreign_toplevel_handle_v1 *handle) {
        WlrootsFocusWatcher *watcher = watcherOf(data);
        // Read before the erase, which takes the entry away. Only the end of the active window
        // changes the focus; closing one in the background announces nothing.
        const bool wasActive = watcher->m_toplevels[handle].activated;
        watcher->m_toplevels.erase(handle);
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
        if (wasActive)
            watcher->announce(QString(), QString());
    },
    [](void *, zwlr_foreign_toplevel_handle_v1 *, zwlr_foreign_toplevel_handle_v1 *) {},
};

WlrootsFocusWatcher::~WlrootsFocusWatcher()
{
    // The notifier goes first because it watches the descriptor that the disconnect closes. The
    // protocol objects follow, and the display they belong to comes last.
    m_notifier.reset();
    for (const auto &entry : m_toplevels)
        zwlr_foreign_toplevel_handle_v1_destroy(entry.first);
    if (m_manager)
        zwlr_foreign_toplevel_manager_v1_destroy(m_manager);
    wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

bool WlrootsFocusWatcher::start()
{
    // Binding a version above the offered one is a protocol error, and one above 3 could bring
    // events the listeners have no entry for. An offer of 2 binds 2, an offer of 4 binds 3.
    m_manager = static_cast<zwlr_foreign_toplevel_manager_v1 *>(wl_registry_bind(m_registry, m_managerName,
        &zwlr_foreign_toplevel_manager_v1_interface, std::min(m_version, managerVersion)));
    zwlr_foreign_toplevel_manager_v1_add_listener(m_manager, &managerListener, this);
    // The toplevels open now, then their details; the activated one is announced at its "done".
    if (wl_display_roundtrip(m_display) < 0 || wl_display_roundtrip(m_display) < 0) {
        setError(QStringLiteral("the Wayland compositor closed the connection"));
        return false;
    }
    // Created only after both roundtrips succeeded, so readEvents() and lose() can rely on a
    // notifier being there.
    m_notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &WlrootsFocusWatcher::readEvents);
    return true;
}

void WlrootsFocusWatcher::readEvents()
{
    // libwayland refuses to prepare a read while events are still queued; they are dispatched
    // first, until the queue is empty.
    while (wl_display_prepare_read(m_display) != 0) {
        if (wl_display_dispatch_pending(m_display) < 0)
            return lose();
    }
    // A successful prepare must be followed by a read or a cancel. The read only queues the
    // events; the dispatch after it runs the listeners.
    if (wl_display_read_events(m_display) < 0 || wl_display_dispatch_pending(m_display) < 0)
        return lose();
    flushOrLose();
}

void WlrootsFocusWatcher::flushOrLose()
{
    // The listeners may have queued requests such as a handle's destroy. EAGAIN means the socket's
    // buffer is full, not that the connection is gone; the rest goes out with a later flush.
    if (wl_display_flush(m_display) < 0 && errno != EAGAIN)
        lose();
}

// Reports the broken connection once, however many calls find it broken.
void WlrootsFocusWatcher::lose()
{
    if (m_lost)
        return;
    m_lost = true;
    m_notifier->setEnabled(false); // the closed socket would stay readable
    Q_EMIT displayLost();
}

// Makes the pending state current and announces what it means for the focus. Say the focus moves
// from A to B. If B's "done" comes first, B is announced, and A's later one says nothing because B
// is already activated. If A's comes first, no window is activated for a moment: an empty focus is
// announced, then B.
void WlrootsFocusWatcher::commit(zwlr_foreign_toplevel_handle_v1 *handle)
{
    Toplevel &t = m_toplevels[handle];
    const bool wasActive = t.activated;
    t.appId = t.pendingAppId;
    t.title = t.pendingTitle;
    t.activated = t.pendingActivated;
    // Wayland has an app id but no instance name, so it is passed as the class and the instance
    // stays empty.
    if (t.activated)
        announce(QString(), t.appId);
    else if (wasActive && std::none_of(m_toplevels.begin(), m_toplevels.end(), [](const auto &entry) {
                 return entry.second.activated;
             }))
        announce(QString(), QString());
}

QList<OpenWindow> WlrootsFocusWatcher::openWindows()
{
    QList<OpenWindow> list;
    for (const auto &entry : m_toplevels) {
        // Without an app id there is nothing a rule could be matched with.
        if (!entry.second.appId.isEmpty())
            list.append({ QString(), entry.second.appId, entry.second.title });
    }
    return list;
}

// Returns null when there is no Wayland display or the compositor does not offer the toplevel
// manager, so the caller can tell before start() that this back end does not fit.
std::unique_ptr<FocusWatcher> makeWlrootsFocusWatcher(const QString &name)
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return nullptr;
    Probe probe;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &probe);
    // The roundtrip returns after the compositor has listed its globals; a name still 0 then means
    // the manager was not among them.
    const bool offered = wl_display_roundtrip(display) >= 0 && probe.name != 0;
    // The registry lives on in the watcher while the probe ends with this function; a later global
    // must not be written into it.
    wl_registry_set_user_data(registry, nullptr); // later globals are of no interest
    if (!offered) {
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        return nullptr;
    }
    // From here the watcher owns the display and the registry and releases both in its destructor.
    return std::make_unique<WlrootsFocusWatcher>(name, display, registry, probe.name, probe.version);
}
