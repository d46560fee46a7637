// SPDX-License-Identifier: GPL-3.0-or-later
#include "appconfigstore.h"
#include "settingslog.h"

#include "settingsfileswap.h"
#include "settingswrite.h"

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

// An element reads back as the text the file holds, also while the settings object still has
// the value in its original type (same process, file not re-read).
QVariant asStoredText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QVariantList
        || value.typeId() == QMetaType::QStringList || !value.canConvert<QString>())
        return value;
    return value.toString();
}
} // namespace

QVariantList AppConfigStore::load(QSettings &settings)
{
    int count = settings.value(QStringLiteral("common/total"), 0).toInt();
    if (count > maxElements) {
        qCWarning(settingsLog) << settings.fileName() << "declares" << count << "elements; reading the first"
                               << maxElements;
        count = maxElements;
    }
    QVariantList elements;
    for (int i = 0; i < count; ++i) {
        const QVariant stored = settings.value(elementKey(i));
        elements.append(stored.isValid() ? asStoredText(stored) : QVariant(0));
    }
    return elements;
}

bool AppConfigStore::save(QSettings &settings, const QVariantList &elements)
{
    SettingsWrite::Values values { { QStringLiteral("common/total"), int(elements.size()) } };
    for (int i = 0; i < elements.size(); ++i)
        values.append({ elementKey(i), elements.at(i) });
    return SettingsWrite::storeNow(settings.fileName(), values);
}

QSettings *AppConfigStore::reset(QSettings *current, const QString &factory, QObject *parent)
{
    if (QSettings *fresh = SettingsFileSwap::swap(current, factory, parent))
        return fresh;
    // Without a factory copy the reset still forgets the user's options.
    current->clear();
    current->sync();
    QFile::remove(current->fileName());
    return current;
}
