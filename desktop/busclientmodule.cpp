// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of libq5busclient.so: a one-shot action loads it, and QtDBus with it, only when
// the owner's mark says a window or follower may run, so the usual action maps no bus library.
#include "busclient.h"

// True with the owner's answer; false when nobody owns the name after all.
extern "C" Q_DECL_EXPORT bool q5BusCall(
    const QString &method, const QVariantList &arguments, BusAnswer *answer)
{
    const std::optional<BusAnswer> a = BusClient::call(method, arguments);
    if (a)
        *answer = *a;
    return a.has_value();
}
