// SPDX-License-Identifier: GPL-3.0-or-later
#include "appconfigstore.h"

#include "filereplacer.h"

#include <QDebug>
#include <QFile>
#include <QSettings>

namespace {
QString elementKey(int i)
{
    return QStringLiteral("common/") + QString::number(i);
}

// A corrupt total must not make the list unbounded; the settings page writes 32 elements.
constexpr int maxElements = 4096;
} // namespace

QVariantList AppConfigStore::load(QSettings &settings)
{
    int count = settings.value(QStringLiteral("common/total"), 0).toInt();
    if (count > maxElements) {
        qWarning() << settings.fileName() << "declares" << count << "elements; reading the first"
                   << maxElements;
        count = maxElements;
    }
    QVariantList elements;
    for (int i = 0; i < count; ++i)
        elements.append(settings.value(elementKey(i), 0));
    return elements;
}

void AppConfigStore::save(QSettings &settings, const QVariantList &elements)
{
    settings.setValue(QStringLiteral("common/total"), int(elements.size()));
    for (int i = 0; i < elements.size(); ++i)
        settings.setValue(elementKey(i), elements.at(i));
}

QSettings *AppConfigStore::reset(QSettings *current, const QString &factory, QObject *parent)
{
    const QString name = current->fileName();
    // Pending writes of the old object must not land in the new file when it is destroyed.
    current->sync();
    if (!FileReplacer::replaceWithCopy(factory, name))
        QFile::remove(name);
    current->deleteLater();
    return new QSettings(name, QSettings::IniFormat, parent);
}
