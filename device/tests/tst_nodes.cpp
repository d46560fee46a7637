// SPDX-License-Identifier: GPL-3.0-or-later
// The system table's guarded open and the watcher of given nodes, on real files.
#include "devicechangesource.h"
#include "hidapi_seam.h"
#include "pathdevicechanges.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_Nodes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openRefusesWhatIsNoHidrawNode_data();
    void openRefusesWhatIsNoHidrawNode();
    void watcherTellsAppearingVanishingAndReplacedNodes();
};

void tst_Nodes::openRefusesWhatIsNoHidrawNode_data()
{
    QTest::addColumn<QString>("path");
    // With hidapi 0.13 unguarded, the first two crash the process inside hid_open_path.
    QTest::newRow("plain file") << QStringLiteral("<dir>/plain");
    QTest::newRow("character device that is no hidraw node") << QStringLiteral("/dev/null");
    QTest::newRow("missing") << QStringLiteral("<dir>/missing");
    QTest::newRow("directory") << QStringLiteral("<dir>");
}

void tst_Nodes::openRefusesWhatIsNoHidrawNode()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("not a device");
    plain.close();
    path.replace(QStringLiteral("<dir>"), dir.path());
    QCOMPARE(systemHidApi().open_path(QFile::encodeName(path).constData()), nullptr);
}

void tst_Nodes::watcherTellsAppearingVanishingAndReplacedNodes()
{
    QTemporaryDir dir;
    const QString node = dir.filePath(QStringLiteral("hidraw0"));
    const auto create = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    std::unique_ptr<DeviceChangeSource> source(createPathDeviceChangeSource({ node }, nullptr, 10));
    QSignalSpy changes(source.get(), &DeviceChangeSource::deviceChanged);

    QVERIFY(create(node)); // plugged
    QTRY_COMPARE(changes.size(), 1);
    QVERIFY(QFile::remove(node)); // unplugged
    QTRY_COMPARE(changes.size(), 2);
    QVERIFY(create(node));
    QTRY_COMPARE(changes.size(), 3);

    // Unplugged and plugged back between two looks: a new node, seen by its inode.
    const QString other = dir.filePath(QStringLiteral("other"));
    QVERIFY(create(other));
    QVERIFY(QFile::remove(node));
    QVERIFY(QFile::rename(other, node));
    QTRY_COMPARE(changes.size(), 4);
}

QTEST_GUILESS_MAIN(tst_Nodes)
#include "tst_nodes.moc"
