// SPDX-License-Identifier: GPL-3.0-or-later
#include "focuswatcher.h"

#include <QSocketNotifier>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The raw bytes of a property, at most 64 KiB.
QByteArray windowProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t atom, xcb_atom_t type)
{
    xcb_get_property_reply_t *reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, type, 0, 16384), nullptr);
    QByteArray bytes;
    if (reply && reply->format != 0) {
        bytes = QByteArray(
            static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return bytes;
}

QList<xcb_window_t> windowList(const QByteArray &bytes)
{
    QList<xcb_window_t> list;
    for (qsizetype i = 0; i + qsizetype(sizeof(xcb_window_t)) <= bytes.size(); i += sizeof(xcb_window_t)) {
        xcb_window_t w = 0;
        std::memcpy(&w, bytes.constData() + i, sizeof w);
        list.append(w);
    }
    return list;
}
} // namespace

struct FocusWatcher::Private {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t activeWindow = XCB_ATOM_NONE;
    xcb_atom_t clientList = XCB_ATOM_NONE;
    xcb_atom_t wmName = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
    std::unique_ptr<QSocketNotifier> notifier;
    QString lastInstance = QStringLiteral("\n"); // nothing announced yet
    QString lastClass;

    // (instance, class) of WM_CLASS: two NUL-terminated strings.
    QStringList wmClass(xcb_window_t w) const
    {
        const QList<QByteArray> parts
            = windowProperty(connection, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0');
        return { QString::fromLocal8Bit(parts.value(0)), QString::fromLocal8Bit(parts.value(1)) };
    }
};

FocusWatcher::FocusWatcher(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

FocusWatcher::~FocusWatcher()
{
    d->notifier.reset();
    if (d->connection)
        xcb_disconnect(d->connection);
}

QString FocusWatcher::unavailableReason()
{
    if (qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral(
            "Following the focused application needs an X11 session; this is a Wayland session.");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("Following the focused application needs an X11 display; none is set.");
    return QString();
}

bool FocusWatcher::start()
{
    int screenNumber = 0;
    d->connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(d->connection)) {
        xcb_disconnect(d->connection);
        d->connection = nullptr;
        m_error = QStringLiteral("cannot connect to the X display '%1'").arg(qEnvironmentVariable("DISPLAY"));
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d->connection));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    d->root = it.data->root;
    d->activeWindow = internAtom(d->connection, "_NET_ACTIVE_WINDOW");
    d->clientList = internAtom(d->connection, "_NET_CLIENT_LIST");
    d->wmName = internAtom(d->connection, "_NET_WM_NAME");
    d->utf8 = internAtom(d->connection, "UTF8_STRING");
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(d->connection, d->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(d->connection);

    d->notifier
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(d->connection), QSocketNotifier::Read);
    connect(d->notifier.get(), &QSocketNotifier::activated, this, &FocusWatcher::readEvents);
    announceActiveWindow();
    return true;
}

void FocusWatcher::readEvents()
{
    // Waiting for a reply may queue events without the socket showing them again: keep reading
    // until a pass queues nothing new.
    for (;;) {
        bool activeChanged = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(d->connection)) {
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                const auto *p = reinterpret_cast<xcb_property_notify_event_t *>(event);
                activeChanged |= p->window == d->root && p->atom == d->activeWindow;
            }
            std::free(event);
        }
        if (!activeChanged)
            break;
        announceActiveWindow();
    }
    if (xcb_connection_has_error(d->connection)) {
        d->notifier->setEnabled(false); // the closed socket would stay readable
        Q_EMIT displayLost();
    }
}

void FocusWatcher::announceActiveWindow()
{
    const QList<xcb_window_t> active
        = windowList(windowProperty(d->connection, d->root, d->activeWindow, XCB_ATOM_WINDOW));
    const QStringList cls
        = active.value(0) ? d->wmClass(active.value(0)) : QStringList { QString(), QString() };
    if (cls.at(0) == d->lastInstance && cls.at(1) == d->lastClass)
        return;
    d->lastInstance = cls.at(0);
    d->lastClass = cls.at(1);
    Q_EMIT activeWindowChanged(cls.at(0), cls.at(1));
}

QList<OpenWindow> FocusWatcher::openWindows()
{
    QList<OpenWindow> list;
    if (!d->connection)
        return list;
    for (xcb_window_t w :
        windowList(windowProperty(d->connection, d->root, d->clientList, XCB_ATOM_WINDOW))) {
        const QStringList cls = d->wmClass(w);
        QString title = QString::fromUtf8(windowProperty(d->connection, w, d->wmName, d->utf8));
        if (title.isEmpty())
            title
                = QString::fromLocal8Bit(windowProperty(d->connection, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
        if (!cls.at(1).isEmpty() || !cls.at(0).isEmpty())
            list.append({ cls.at(0), cls.at(1), title });
    }
    // The replies may have queued a focus change behind them.
    QMetaObject::invokeMethod(this, &FocusWatcher::readEvents, Qt::QueuedConnection);
    return list;
}
