// SPDX-License-Identifier: GPL-3.0-or-later
// Asynchronous creation in the view: held back until a frame with the root shown is painted, then
// carried out in the background, while a Loader told to finish does so at once.
#include "frameincubator.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTest>

namespace {
const char document[] = R"(
import QtQuick
Item {
    width: 200; height: 100
    visible: false
    Rectangle { width: 20; height: 20; color: "red" }
    Loader {
        objectName: "first"
        asynchronous: true
        sourceComponent: Component { Rectangle { width: 10; height: 10 } }
    }
    Loader {
        objectName: "second"
        asynchronous: true
        sourceComponent: Component { Rectangle { width: 10; height: 10 } }
    }
}
)";

// A view with the incubator, showing the document above (root hidden, as at start-up).
struct ViewWithPages {
    ViewWithPages()
    {
        view.engine()->setIncubationController(incubator);
        QQmlComponent component(view.engine());
        component.setData(document, QUrl());
        view.setContent(QUrl(), &component, component.create());
        view.resize(200, 100);
        view.show();
    }
    QQuickItem *root() const { return view.rootObject(); }
    QObject *loader(const char *name) const { return root()->findChild<QObject *>(QLatin1String(name)); }
    int status(const char *name) const { return loader(name)->property("status").toInt(); }

    QQuickWidget view;
    FrameIncubator *incubator = new FrameIncubator(&view);
};

constexpr int Ready = 1;
constexpr int Loading = 2;
} // namespace

class tst_FrameIncubator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void waitsForAFrameWithTheRootShown();
    void aLoaderToldToFinishDoesSoAtOnce();
};

void tst_FrameIncubator::waitsForAFrameWithTheRootShown()
{
    ViewWithPages v;
    // Signalled once, before anything is made in the background.
    QList<int> statusesWhenSignalled;
    QObject::connect(v.incubator, &FrameIncubator::firstFrameShown,
        [&] { statusesWhenSignalled << v.status("first") << v.status("second"); });
    QVERIFY(QTest::qWaitForWindowExposed(&v.view));
    // Frames of the hidden root are painted, but nothing is made behind them: that nothing happens
    // for a while is the point, so this waits a fixed time (a slow machine only paints fewer frames).
    QTest::qWait(200);
    QVERIFY(!v.incubator->hasStarted());
    QCOMPARE(v.status("first"), Loading);
    QCOMPARE(v.status("second"), Loading);

    v.root()->setVisible(true);
    QTRY_VERIFY(v.incubator->hasStarted());
    QTRY_COMPARE(v.status("first"), Ready);
    QTRY_COMPARE(v.status("second"), Ready);
    QCOMPARE(statusesWhenSignalled, QList<int>({ Loading, Loading }));
}

void tst_FrameIncubator::aLoaderToldToFinishDoesSoAtOnce()
{
    ViewWithPages v;
    QCOMPARE(v.status("first"), Loading);
    v.loader("first")->setProperty("asynchronous", false);
    QCOMPARE(v.status("first"), Ready);
    QCOMPARE(v.status("second"), Loading);
}

QTEST_MAIN(tst_FrameIncubator)
#include "tst_frameincubator.moc"
