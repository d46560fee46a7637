// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the Qt Quick Test cases of one directory (-input <dir>). The UI documents come from the
// program's resources; test documents import them with import "qrc:/modules/qml/<folder>" and
// provide their own doubles for ui_View, ui_Ctl and the look values as root properties.
#include "previewtypes.h"

#include <QObject>
#include <QtQuickTest>

// The program's own QML types, registered as the program registers them.
class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() { registerPreviewTypes(); }
};

QUICK_TEST_MAIN_WITH_SETUP(q5qml, Setup)

#include "tst_qml.moc"
