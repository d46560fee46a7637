// SPDX-License-Identifier: GPL-3.0-or-later
// A small Wayland client for the focus tests: one window with the given app id and title, open
// until the compositor goes.  Usage: appid_client APP_ID TITLE
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {
class Window : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkCyan);
    }
};
} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    QGuiApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLocal8Bit(argv[1]));
    Window window;
    window.setTitle(QString::fromLocal8Bit(argv[2]));
    window.resize(320, 200);
    window.show();
    return QGuiApplication::exec();
}
