// SPDX-License-Identifier: GPL-3.0-or-later
// The entry points of libq5focus.so, the back ends that need libxcb or libwayland-client: loaded only
// by a follower, so that the program's other actions map neither library.
#include "focusbackends.h"

extern "C" Q_DECL_EXPORT FocusWatcher *q5MakeX11FocusWatcher()
{
    return makeX11FocusWatcher().release();
}

extern "C" Q_DECL_EXPORT FocusWatcher *q5MakeWlrootsFocusWatcher(const QString &name)
{
    return makeWlrootsFocusWatcher(name).release();
}

#ifndef Q5_HAVE_X11_FOCUS
std::unique_ptr<FocusWatcher> makeX11FocusWatcher()
{
    return nullptr;
}
#endif

#ifndef Q5_HAVE_WLR_FOCUS
std::unique_ptr<FocusWatcher> makeWlrootsFocusWatcher(const QString &)
{
    return nullptr;
}
#endif
