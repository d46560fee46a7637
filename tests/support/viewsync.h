// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSignalSpy>

// The view's reads of the keyboard are answered through the event loop; these run one and wait
// until the view has taken its answers.
template <typename View> bool syncFirmware(View &view)
{
    QSignalSpy done(&view, &View::keyboardSynced);
    view.syncFW();
    return !done.isEmpty() || done.wait(10000);
}

template <typename View> bool syncLighting(View &view)
{
    QSignalSpy done(&view, &View::lightingSynced);
    view.syncLed();
    return !done.isEmpty() || done.wait(10000);
}
