// SPDX-License-Identifier: GPL-3.0-or-later
// The view's construction from the hardware definition, and its sound slots.
#include "myqquickview.h"
#include "testmodules.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A root document of the test's own; empty when it could not be written.
QString writeDocument(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString document = dir.filePath(QStringLiteral("root.qml"));
    QFile file(document);
    // The file closes as the function returns, which flushes the text before a view loads the
    // path. The caller's directory object must outlive the view's use of the document, since it
    // removes the folder when it goes.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() ? document : QString();
}
} // namespace

class tst_ViewHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAndClampsTheHardwareDefinition_data();
    void readsAndClampsTheHardwareDefinition();
    void opensOneSettingsObjectPerProfileInOrder();
    void soundsFollowTheAudioFlag();
    void mediaComesUpAfterTheFirstShownFrame();
    void tabShowsTheFocusRingsAndAClickHidesThem();
};

void tst_ViewHost::readsAndClampsTheHardwareDefinition_data()
{
    QTest::addColumn<QByteArray>("hwdef");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("maxMacro");
    QTest::addColumn<int>("maxProfile");

    QTest::newRow("plain") << QByteArray("[common]\nkbLayoutType=1\nmaxMacro=17\nmaxProfile=5\n") << 1 << 17
                           << 5;
    // The keys are limited in different ways: layout 258 keeps its low byte (258 - 256 = 2), while
    // maxMacro 300 stops at 255 and maxProfile 12 at 10.
    QTest::newRow("clamped") << QByteArray("[common]\nkbLayoutType=258\nmaxMacro=300\nmaxProfile=12\n") << 2
                             << 255 << 10;
    // One below each limit passes unchanged, and the absent layout key reads as 0.
    QTest::newRow("at the limits") << QByteArray("[common]\nmaxMacro=254\nmaxProfile=9\n") << 0 << 254 << 9;
    // An empty definition makes the test skip writing the file, so the view is built without one.
    QTest::newRow("missing file") << QByteArray() << 0 << 0 << 0;
    // The section header is never closed and no number follows, so all three values fall back to
    // 0.
    QTest::newRow("malformed") << QByteArray("\x01\x02garbage=[[\n[common\nmaxMacro=lots\n", 30) << 0 << 0
                               << 0;
}

void tst_ViewHost::readsAndClampsTheHardwareDefinition()
{
    QFETCH(QByteArray, hwdef);
    TestModules modules(false);
    if (!hwdef.isEmpty())
        QVERIFY(modules.writeFile(QStringLiteral("setting/HWDef.bin"), hwdef));
    myQQuickView view;
    // QTEST looks the expected value up by column name and needs the column's exact type, hence
    // the casts to int.
    QTEST(int(view.kbLayoutType()), "layout");
    QTEST(int(view.maxMacro()), "maxMacro");
    QTEST(int(view.getMaxProfile()), "maxProfile");
    QCOMPARE(view.profileSettings().size(), int(view.getMaxProfile()));
}

void tst_ViewHost::opensOneSettingsObjectPerProfileInOrder()
{
    TestModules modules(false);
    QVERIFY(modules.writeFile(QStringLiteral("setting/HWDef.bin"), "[common]\nmaxProfile=12\n"));
    myQQuickView view;
    QCOMPARE(view.profileSettings().size(), 10);
    // The list counts from 0 and the files from 1: index 0 is p1.bin and index 9 is p10.bin, the
    // last one after 12 is limited to 10.
    for (int k = 0; k < 10; ++k) {
        QVERIFY(view.profileSettings().at(k)->fileName().endsWith(
            QStringLiteral("/modules/setting/p%1.bin").arg(k + 1)));
    }
}

void tst_ViewHost::soundsFollowTheAudioFlag()
{
    TestModules modules;
    myQQuickView view;
    view.setEnableAudio(false);
    // Index 5 is played as well, although only sources 0 to 4 are looked at afterwards.
    for (uchar i = 0; i <= 5; ++i)
        view.playMedia_Index(i);
    for (int i = 0; i < 5; ++i)
        QVERIFY2(view.mediaSource(i).isEmpty(), qPrintable(QString::number(i)));

    // The background music ignores the flag when started directly.
    view.playMedia_Background();
    QVERIFY(view.mediaSource(0).toString().endsWith(QStringLiteral("modules/media/00.mp3")));

    view.setEnableAudio(true);
    view.playMedia_Index(4);
    QVERIFY(view.mediaSource(4).toString().endsWith(QStringLiteral("modules/media/04.wav")));
    // So far only sources 0 and 4 were set, so this shows that index 5 puts nothing into 1 to 3.
    view.playMedia_Index(5);
    for (int i = 1; i < 4; ++i)
        QVERIFY(view.mediaSource(i).isEmpty());

    view.clearAllMedia();
    for (int i = 0; i < 5; ++i)
        QVERIFY(view.mediaSource(i).isEmpty());
}

void tst_ViewHost::mediaComesUpAfterTheFirstShownFrame()
{
    TestModules modules;
    QTemporaryDir dir;
    const QString document = writeDocument(
        dir, "import QtQuick\nRectangle { width: 100; height: 100; color: \"red\"; visible: false }\n");
    QVERIFY(!document.isEmpty());

    myQQuickView view;
    view.setSource(QUrl::fromLocalFile(document));
    QVERIFY(view.rootObject());
    // The spy is attached before show(), so even the first frame is counted.
    QSignalSpy frames(view.quickWindow(), &QQuickWindow::afterRendering);
    view.show();
    view.playMedia_Index(1); // asked for before anything is on screen: kept for later
    QVERIFY(view.mediaSource(1).toString().endsWith(QStringLiteral("modules/media/01.wav")));
    QTRY_VERIFY(frames.count() > 0);
    // Lets anything those frames queued run first; otherwise the next check could pass merely
    // because it came too early.
    QCoreApplication::processEvents();
    QVERIFY(!view.isMediaUp()); // the frames so far were empty

    // The next frame has something to draw, which is what brings the media up; the source asked
    // for earlier must survive that.
    view.rootObject()->setVisible(true);
    QTRY_VERIFY(view.isMediaUp());
    QVERIFY(view.mediaSource(1).toString().endsWith(QStringLiteral("modules/media/01.wav")));
}

// Tab reaches the scene without passing keyPressEvent; it is a key use all the same.
void tst_ViewHost::tabShowsTheFocusRingsAndAClickHidesThem()
{
    TestModules modules;
    QTemporaryDir dir;
    const QString document = writeDocument(dir,
        "import QtQuick\nItem { width: 100; height: 100; property bool keyboardInUse: false\n"
        "  Item { objectName: \"a\"; width: 10; height: 10; activeFocusOnTab: true }\n"
        "  Item { objectName: \"b\"; y: 20; width: 10; height: 10; activeFocusOnTab: true } }\n");
    QVERIFY(!document.isEmpty());

    myQQuickView view;
    view.setSource(QUrl::fromLocalFile(document));
    QVERIFY(view.rootObject());
    view.show();
    // Activation is asynchronous, and an item gets active focus only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // The property starts out false, so the check after the first click holds in any case. It is
    // the second pass, after Tab has set it to true, that shows a click clearing it.
    for (const Qt::Key key : { Qt::Key_Tab, Qt::Key_Backtab }) {
        // The point (50, 50) lies outside both 10 by 10 items, so the click lands on the empty
        // part of the root.
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(!view.rootObject()->property("keyboardInUse").toBool());
        QTest::keyClick(&view, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(view.rootObject()->property("keyboardInUse").toBool());
        QVERIFY(view.quickWindow()->activeFocusItem());
    }
}

QTEST_MAIN(tst_ViewHost)
#include "tst_viewhost.moc"
