// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataurlinterceptor.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

// Resolves relative file addresses starting with modules/ against the parent of the shipped root:
// with root /opt/app/modules, file:modules/img/a.png leads to /opt/app/modules/img/a.png.
DataUrlInterceptor::DataUrlInterceptor(const QString &shippedRoot)
    : m_base(QFileInfo(shippedRoot).absolutePath() + QLatin1Char('/'))
{
}

QUrl DataUrlInterceptor::intercept(const QUrl &url, DataType)
{
    if (!url.isLocalFile() && url.scheme() != QLatin1String("file"))
        return url;
    const QString path = url.path();
    if (!QDir::isRelativePath(path) || !path.startsWith(QLatin1String("modules/")))
        return url;
    return QUrl::fromLocalFile(m_base + path);
}
