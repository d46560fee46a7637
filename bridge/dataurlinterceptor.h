// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQmlAbstractUrlInterceptor>
#include <QString>

// The UI documents address the skin pictures as "file:modules/img/...", a path relative to the
// folder that holds the shipped data tree. This resolves them there, whatever the current
// directory is; every other address passes unchanged.
class DataUrlInterceptor : public QQmlAbstractUrlInterceptor {
public:
    explicit DataUrlInterceptor(const QString &shippedRoot);
    QUrl intercept(const QUrl &url, DataType type) override;

private:
    QString m_base; // the folder holding modules/, with a trailing "/"
};
