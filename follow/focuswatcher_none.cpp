// SPDX-License-Identifier: GPL-3.0-or-later
// Built without libxcb: the focus cannot be followed.
#include "focuswatcher.h"

// Implements the watcher as one that refuses to start: start() stores the text of
// unavailableReason() as the error and returns false, and the remaining methods do nothing or
// return an empty list.
struct FocusWatcher::Private { };

FocusWatcher::FocusWatcher(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

FocusWatcher::~FocusWatcher() = default;

QString FocusWatcher::unavailableReason()
{
    return QStringLiteral("This build cannot follow the focused application (built without X11 support).");
}

bool FocusWatcher::start()
{
    m_error = unavailableReason();
    return false;
}

QList<OpenWindow> FocusWatcher::openWindows()
{
    return {};
}

void FocusWatcher::readEvents() { }

void FocusWatcher::announceActiveWindow() { }
