// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the Qt Quick Test cases of one directory (-input <dir>). The UI documents come from the
// program's resources; test documents import them with import "qrc:/modules/qml/<folder>" and
// provide their own doubles for ui_View, ui_Ctl and the look values as root properties.
#include "qmlfacade.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

// The program's own QML types, registered by the program's own facade (its objects are the test
// documents' doubles); testPictures, a folder of plain pictures named WIDTHxHEIGHT.png, removed at
// the end.
class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        for (const QSize size : { QSize(3000, 2000), QSize(4000, 1000), QSize(500, 300) }) {
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(QColor(0x30, 0x60, 0xa0));
            picture.save(m_dir.filePath(QStringLiteral("%1x%2.png").arg(size.width()).arg(size.height())));
        }
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        registerContextProperties(engine->rootContext(), QmlFacade {});
        engine->globalObject().setProperty(QStringLiteral("testPictures"), m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml, Setup)

#include "tst_qml.moc"
