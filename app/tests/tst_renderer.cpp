// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer choice: software without a usable GPU render node, unless the user chose.
#include "renderer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_Renderer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void choice_data();
    void choice();
};

// The test environment names the software renderer; each case starts with no choice made.
void tst_Renderer::init()
{
    qunsetenv("QT_QUICK_BACKEND");
    qunsetenv("QSG_RHI_BACKEND");
}

void tst_Renderer::choice_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<bool>("software");
    const QStringList none;
    const QStringList gpu { QStringLiteral("card0"), QStringLiteral("renderD128") };
    QTest::newRow("no GPU") << QByteArray() << QByteArray() << none << true;
    QTest::newRow("display node only")
        << QByteArray() << QByteArray() << QStringList { QStringLiteral("card0") } << true;
    QTest::newRow("render node") << QByteArray() << QByteArray() << gpu << false;
    QTest::newRow("user asks for the GPU")
        << QByteArray("QT_QUICK_BACKEND") << QByteArray("rhi") << none << false;
    QTest::newRow("user names the RHI back end")
        << QByteArray("QSG_RHI_BACKEND") << QByteArray("opengl") << none << false;
    QTest::newRow("empty variable counts as unset")
        << QByteArray("QT_QUICK_BACKEND") << QByteArray() << none << true;
}

void tst_Renderer::choice()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(QStringList, nodes);
    QFETCH(bool, software);
    if (!variable.isEmpty())
        qputenv(variable.constData(), value);
    QTemporaryDir dri;
    // Device nodes stand in as links to one every user may open.
    for (const QString &node : nodes)
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), dri.filePath(node)));
    // Without any node the folder is left out, as on a machine with no GPU driver at all.
    const QString folder = nodes.isEmpty() ? dri.filePath(QStringLiteral("dri")) : dri.path();
    QCOMPARE(softwareRendererWanted(folder), software);
}

QTEST_GUILESS_MAIN(tst_Renderer)
#include "tst_renderer.moc"
