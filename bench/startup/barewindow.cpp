// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the start-up benchmark compares against: a frameless QWidget holding a QQuickWidget of
// the program's size with 110 coloured rectangles, and nothing else. Like q5config it says on stderr
// when its first frame has been painted ("first frame shown").
#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

static const char scene[] = R"(
import QtQuick
Rectangle {
    width: 1000; height: 600; color: "#202830"
    Grid {
        x: 20; y: 120; columns: 22; spacing: 4
        Repeater {
            model: 110
            Rectangle { width: 40; height: 40; radius: 3; color: Qt.hsla(index / 110, 0.8, 0.5, 1) }
        }
    }
}
)";

namespace {
// Reports the first paint of the view once it has gone out, as q5config does.
class FirstFrame : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] { std::fputs("first frame shown\n", stderr); });
        }
        return false;
    }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new QQuickWidget(&window);
    FirstFrame firstFrame;
    view->installEventFilter(&firstFrame);
    view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    layout->addWidget(view);
    QQmlComponent component(view->engine());
    component.setData(scene, QUrl());
    view->setContent(QUrl(), &component, component.create());
    window.resize(1000, 600);
    window.move(0, 0);
    window.show();
    return app.exec();
}
