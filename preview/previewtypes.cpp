// SPDX-License-Identifier: GPL-3.0-or-later
#include "previewtypes.h"

#include "keypreviewlayer.h"

#include <QQmlEngine>

// Registers KeyPreviewLayer from a local static's initialiser, which runs once, even with
// concurrent callers.
void registerPreviewTypes()
{
    static const int type = qmlRegisterType<KeyPreviewLayer>("Q5Preview", 1, 0, "KeyPreviewLayer");
    Q_UNUSED(type);
}
