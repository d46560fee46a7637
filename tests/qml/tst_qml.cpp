// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the Qt Quick Test cases of one directory (-input <dir>). The UI documents come from the
// program's resources; test documents import them with import "qrc:/modules/qml/<folder>" and
// provide their own doubles for ui_View, ui_Ctl and the look values as root properties.
#include <QtQuickTest>

QUICK_TEST_MAIN(q5qml)
