// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes the preview's items known to QML as the module Q5Preview; call before a document that
// imports it is loaded. Calling it again does nothing.
void registerPreviewTypes();
