// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_controler.h"

#include "followcontroller.h"
#include "myqquickview.h"
#include "oneshot.h"
#include "qmlfacade.h"
#include "screenfit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>

Ui_Controler::Ui_Controler(QWidget *hostWindow, const DataPaths &paths, QObject *doctor)
    : m_hostWindow(hostWindow)
{
    if (m_hostWindow->objectName().isEmpty())
        m_hostWindow->setObjectName(QStringLiteral("Widget"));
    m_hostWindow->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    m_hostWindow->setWindowOpacity(1.0);
    // Nothing paints the host's background (no style sheet either: it would load Qt's style sheet
    // machinery for a background that is not drawn), so the rounded corners stay clear.
    m_hostWindow->setAttribute(Qt::WA_TranslucentBackground);

    m_view = new myQQuickView(m_hostWindow, paths);
    m_view->setObjectName(QStringLiteral("ui_View"));
    m_view->setClearColor(Qt::transparent);
    // The focus is followed beside a desktop's display only (offscreen tests leave it alone); the
    // back end is chosen by the session, and the rules panel says which.
    const QString platform = QGuiApplication::platformName();
    const bool desktop = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    // The autostart entry starts q5config, which follows without loading the window's libraries.
    const QString program
        = programDirFromWindow(QCoreApplication::applicationDirPath()) + QStringLiteral("/q5config");
    m_follow = new FollowController(paths, m_view->getMaxProfile(), program, desktop, this);
    // Published before the document loads, so its bindings never see them undefined.
    registerContextProperties(m_view->rootContext(), { m_view, this, m_follow, doctor });
    m_view->setSource(QUrl(QStringLiteral("qrc:/modules/qml/main.qml")));

    QSize size = m_view->size();
    if (QQuickItem *root = m_view->rootObject())
        size = QSize(int(root->width()), int(root->height()));
    m_view->resize(size);
    m_hostWindow->resize(size);

    QSettings apConfig(paths.apConfig(), QSettings::IniFormat);
    m_hostWindow->setWindowTitle(apConfig.value(QStringLiteral("common/name"), QString()).toString());
}

void Ui_Controler::fitToScreen()
{
    QQuickItem *root = m_view->rootObject();
    QScreen *screen = m_hostWindow->screen();
    if (!root || !screen)
        return;
    const QSize layout(int(root->width()), int(root->height()));
    const ScreenFit fit = ::fitToScreen(layout, screen->availableGeometry(), m_hostWindow->pos());
    root->setScale(fit.scale);
    m_hostWindow->setGeometry(fit.geometry);
    // The view keeps the layout's size; the host window shows its scaled top left.
    m_view->resize(layout);
}

bool Ui_Controler::askToClose()
{
    QQuickItem *root = m_view->rootObject();
    return root && QMetaObject::invokeMethod(root, "requestClose", Qt::QueuedConnection);
}

void Ui_Controler::onMinimize()
{
    m_closing = true;
    m_hostWindow->close();
}

void Ui_Controler::stayOpen()
{
    m_closing = false;
    if (QQuickItem *root = m_view->rootObject())
        QMetaObject::invokeMethod(root, "reopen", Qt::QueuedConnection);
}

void Ui_Controler::onXChanged(int x)
{
    if (!startSystemMove())
        m_hostWindow->move(m_hostWindow->x() + x, m_hostWindow->y());
}

void Ui_Controler::onYChanged(int y)
{
    if (!startSystemMove())
        m_hostWindow->move(m_hostWindow->x(), m_hostWindow->y() + y);
}

bool Ui_Controler::startSystemMove()
{
    // A Wayland compositor places windows itself and ignores move(): it is asked to move this one
    // while the button is held (a repeated request during its move is ignored).
    QWindow *window = m_hostWindow->windowHandle();
    if (!window || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        window->startSystemMove();
    return true;
}

void Ui_Controler::setBusy(int busyTime)
{
    if (QQuickItem *root = m_view->rootObject())
        QMetaObject::invokeMethod(root, "setProtectUI", Qt::DirectConnection, Q_ARG(QVariant, busyTime));
}
