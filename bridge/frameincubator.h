// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QQmlIncubationController>
#include <QTimer>

class QQuickWidget;

// Gives the documents' asynchronous creation (Loaders with asynchronous: true) its time in short
// slices between frames, and none before the view has painted a frame with its root shown: what
// is made in the background never delays the first picture. A Loader told to finish at once
// (asynchronous set to false) still does. That moment is logged as "q5.ui: first frame shown" and
// signalled, before any background creation starts.
class FrameIncubator : public QObject, public QQmlIncubationController {
    Q_OBJECT
public:
    explicit FrameIncubator(QQuickWidget *view);

    bool hasStarted() const { return m_started; }

Q_SIGNALS:
    void firstFrameShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void incubatingObjectCountChanged(int incubatingObjectCount) override;

private:
    void start();
    void incubateSlice();

    QQuickWidget *m_view;
    QTimer m_slices;
    bool m_started = false;
};
