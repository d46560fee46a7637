// SPDX-License-Identifier: GPL-3.0-or-later
// What the About box shows, and the status summary a user pastes into a bug report: the same
// facts as `--status`, plus what the window knows of its session and where its files are.
#include "myqquickview.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>

namespace {
// cleanPath() runs first because it works on forward slashes: "/home/u/../x//y" becomes
// "/home/x/y", and only then are the separators turned into the platform's own.
QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}
} // namespace

// "portable" holds a bool while the other values are text, and both folders are given even in
// portable mode, unlike in copyStatusSummary().
QVariantMap myQQuickView::aboutInfo()
{
    return {
        { QStringLiteral("version"), QStringLiteral(Q5_VERSION) },
        { QStringLiteral("licence"), QStringLiteral("GPL-3.0-or-later") },
        { QStringLiteral("dataFolder"), nativePath(m_paths.userRoot()) },
        { QStringLiteral("shippedFolder"), nativePath(m_paths.shippedRoot()) },
        { QStringLiteral("portable"), m_paths.isPortable() },
    };
}

QString myQQuickView::copyStatusSummary()
{
    // All four values go into one arg() call, so a percent sign inside one is not taken for a
    // placeholder. An unset XDG_SESSION_TYPE reads as "unknown".
    QStringList lines { QStringLiteral("q5config %1 (Qt %2, %3 platform, %4 session)")
                            .arg(QStringLiteral(Q5_VERSION), QString::fromLatin1(qVersion()),
                                QGuiApplication::platformName(),
                                qEnvironmentVariable("XDG_SESSION_TYPE", QStringLiteral("unknown"))) };
    switch (m_deviceState.link) {
    case DeviceState::Link::Connected: {
        // A missing or non-numeric first entry reads as 0, and the layout line then leaves out the
        // key count.
        const int keys = loadHWDef().value(0).toInt();
        // m_currentProfile counts from 0 and is shown from 1: with 2 stored and a maximum of 8,
        // the line reads "Profile: 3 of 8 (P03)".
        lines << QStringLiteral("Keyboard: %1").arg(m_deviceState.product)
              << QStringLiteral("Firmware: %1").arg(m_deviceState.firmware)
              << (keys > 0 ? QStringLiteral("Layout: %1 keys (layout %2)").arg(keys).arg(int(m_kbLayoutType))
                           : QStringLiteral("Layout: layout %1").arg(int(m_kbLayoutType)))
              << QStringLiteral("Profile: %1 of %2 (P%3)")
                     .arg(int(m_currentProfile) + 1)
                     .arg(int(m_maxProfile))
                     .arg(int(m_currentProfile) + 1, 2, 10, QLatin1Char('0'));
        break;
    }
    case DeviceState::Link::Denied:
        // An empty product name falls back to general words, so the sentence stays whole.
        lines << QStringLiteral("Keyboard: %1 was found but cannot be opened: permission denied")
                     .arg(m_deviceState.product.isEmpty() ? QStringLiteral("the keyboard")
                                                          : m_deviceState.product);
        break;
    case DeviceState::Link::Absent:
        lines << QStringLiteral("Keyboard: no keyboard found");
        break;
    }
    // Tested outside the switch, since changes can be waiting whatever the link's state.
    if (m_deviceState.unsent)
        lines << QStringLiteral("Changes waiting for the keyboard: yes");
    if (m_paths.isPortable()) {
        lines << QStringLiteral("Data folder: %1 (portable)").arg(nativePath(m_paths.userRoot()));
    } else {
        lines << QStringLiteral("Data folder: %1").arg(nativePath(m_paths.userRoot()))
              << QStringLiteral("Shipped data: %1").arg(nativePath(m_paths.shippedRoot()));
    }
    lines << QStringLiteral(
        "To record what passes to and from the keyboard, start q5config --hid-trace=FILE, "
        "repeat the problem and attach FILE to the report.");
    // join() puts breaks only between lines; the added one ends the last line too.
    const QString summary = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // Without a clipboard the caller still gets the text.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(summary);
    return summary;
}
