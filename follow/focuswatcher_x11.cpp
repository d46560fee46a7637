// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 back end: _NET_ACTIVE_WINDOW on the root window and that window's WM_CLASS, read on an own
// connection when the property changes.
#include "focusbackends.h"

#include <QSocketNotifier>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
// Follows the focus of an X11 session on a private xcb connection. start() connects, asks for
// property changes on the root window and announces the window active at that moment; after that
// the socket notifier drives readEvents(), which announces again when the active-window property
// has changed. Names and titles are fetched by requests that wait for their reply, and such a wait
// can move events into xcb's own queue, where the notifier does not see them. For that reason
// readEvents() loops and openWindows() schedules another pass.
xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The raw bytes of a property, at most 64 KiB; its actual type in *actualType when asked.
QByteArray windowProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t atom, xcb_atom_t type,
    xcb_atom_t *actualType = nullptr)
{
    // The length is counted in units of 4 bytes: 16384 * 4 = 65536. The type acts as a filter: a
    // property of another type comes back without its value.
    xcb_get_property_reply_t *reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, type, 0, 16384), nullptr);
    QByteArray bytes;
    // Format 0 means the window has no such property. A null reply means the request failed, for
    // instance because the window is gone. Both give empty bytes.
    if (reply && reply->format != 0) {
        bytes = QByteArray(
            static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    }
    if (actualType)
        *actualType = reply ? reply->type : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return bytes;
}

// Splits the property's bytes into window ids of 4 bytes each. An incomplete id at the end is
// dropped: 10 bytes give two windows.
QList<xcb_window_t> windowList(const QByteArray &bytes)
{
    QList<xcb_window_t> list;
    for (qsizetype i = 0; i + qsizetype(sizeof(xcb_window_t)) <= bytes.size(); i += sizeof(xcb_window_t)) {
        xcb_window_t w = 0;
        // Copied rather than cast, since the bytes need not be aligned for a 32-bit read.
        std::memcpy(&w, bytes.constData() + i, sizeof w);
        list.append(w);
    }
    return list;
}

class X11FocusWatcher : public FocusWatcher {
public:
    X11FocusWatcher()
        : FocusWatcher(QStringLiteral("X11"))
    {
    }
    ~X11FocusWatcher() override;

    bool start() override;
    QList<OpenWindow> openWindows() override;

private:
    void readEvents();
    void announceActiveWindow();

    // (instance, class) of WM_CLASS: two NUL-terminated strings, in Latin-1 or, as some toolkits
    // write it, UTF-8.
    QStringList wmClass(xcb_window_t w) const
    {
        // Stays "none" when the property cannot be read, which leads to the pair of empty names
        // below. The callers use at(0) and at(1), so each path has to return two strings.
        xcb_atom_t type = XCB_ATOM_NONE;
        // "gimp\0Gimp\0" splits into "gimp", "Gimp" and an empty rest. value() gives an empty
        // string where a part is missing, as with a property that holds one name only.
        const QList<QByteArray> parts
            = windowProperty(m_connection, w, XCB_ATOM_WM_CLASS, XCB_GET_PROPERTY_TYPE_ANY, &type)
                  .split('\0');
        if (type == m_utf8)
            return { QString::fromUtf8(parts.value(0)), QString::fromUtf8(parts.value(1)) };
        if (type != XCB_ATOM_STRING)
            return { QString(), QString() };
        return { QString::fromLocal8Bit(parts.value(0)), QString::fromLocal8Bit(parts.value(1)) };
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_clientList = XCB_ATOM_NONE;
    xcb_atom_t m_wmName = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
} // namespace

X11FocusWatcher::~X11FocusWatcher()
{
    // The notifier must be gone before the disconnect closes the descriptor it watches.
    m_notifier.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11FocusWatcher::start()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect() does not return null on failure but a connection in an error state, which
    // still has to be released. Resetting the pointer keeps the destructor and openWindows() away
    // from it.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        setError(QStringLiteral("cannot connect to the X display '%1'").arg(qEnvironmentVariable("DISPLAY")));
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // The display string may name a screen other than the first; the iterator is moved on to that
    // one, because each screen has its own root window.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    m_activeWindow = internAtom(m_connection, "_NET_ACTIVE_WINDOW");
    m_clientList = internAtom(m_connection, "_NET_CLIENT_LIST");
    m_wmName = internAtom(m_connection, "_NET_WM_NAME");
    m_utf8 = internAtom(m_connection, "UTF8_STRING");
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Selected before the active window is first read, so a change right after that read still
    // arrives as an event.
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);

    m_notifier
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &X11FocusWatcher::readEvents);
    announceActiveWindow();
    return true;
}

void X11FocusWatcher::readEvents()
{
    // Waiting for a reply may queue events without the socket showing them again: keep reading
    // until a pass queues nothing new.
    for (;;) {
        bool activeChanged = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            // The top bit only marks events sent by another client; masking it leaves the event's
            // type.
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                const auto *p = reinterpret_cast<xcb_property_notify_event_t *>(event);
                // Several changes in one pass lead to a single announcement, which reads the
                // property's latest value.
                activeChanged |= p->window == m_root && p->atom == m_activeWindow;
            }
            std::free(event);
        }
        if (!activeChanged)
            break;
        announceActiveWindow();
    }
    // xcb_poll_for_event() also returns null on a broken connection, so the loop ends in the same
    // way and the error has to be asked for separately.
    if (xcb_connection_has_error(m_connection)) {
        m_notifier->setEnabled(false); // the closed socket would stay readable
        Q_EMIT displayLost();
    }
}

// Reads the active window and its names anew each time. An empty property or window 0 means that
// nothing has the focus and is announced as two empty names.
void X11FocusWatcher::announceActiveWindow()
{
    const QList<xcb_window_t> active
        = windowList(windowProperty(m_connection, m_root, m_activeWindow, XCB_ATOM_WINDOW));
    const QStringList cls = active.value(0) ? wmClass(active.value(0)) : QStringList { QString(), QString() };
    announce(cls.at(0), cls.at(1));
}

// Asks for each window's names and title in turn. A window that closes in the meantime gives empty
// names and is left out.
QList<OpenWindow> X11FocusWatcher::openWindows()
{
    QList<OpenWindow> list;
    if (!m_connection)
        return list;
    for (xcb_window_t w : windowList(windowProperty(m_connection, m_root, m_clientList, XCB_ATOM_WINDOW))) {
        const QStringList cls = wmClass(w);
        // The UTF-8 title is preferred; the older WM_NAME is used for windows that do not set it.
        QString title = QString::fromUtf8(windowProperty(m_connection, w, m_wmName, m_utf8));
        if (title.isEmpty())
            title
                = QString::fromLocal8Bit(windowProperty(m_connection, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
        if (!cls.at(1).isEmpty() || !cls.at(0).isEmpty())
            list.append({ cls.at(0), cls.at(1), title });
    }
    // The replies may have queued a focus change behind them.
    QMetaObject::invokeMethod(this, &X11FocusWatcher::readEvents, Qt::QueuedConnection);
    return list;
}

std::unique_ptr<FocusWatcher> makeX11FocusWatcher()
{
    return std::make_unique<X11FocusWatcher>();
}
