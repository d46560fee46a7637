// SPDX-License-Identifier: GPL-3.0-or-later
// What a profile file holds for the keyboard, in the one send order, with nothing made up for a
// part it lacks.
#include "profileparts.h"
#include "profilestore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Each row writes the bytes of one profile file, and the test lists the parts that
// ProfileParts::read() hands to its callback for keyboard profile 0. A part counts only when its
// full set of values is in the file: 21 colors, 512 picture values, 256 matrix values or 7 LED
// values. A part that falls short is left out, not padded, and the others keep their order.
class tst_ProfileParts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void partsInSendOrder_data();
    void partsInSendOrder();
};

void tst_ProfileParts::partsInSendOrder_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("sent"); // part:index in the order sent

    QByteArray matrix = "[keydefine0]\n";
    // 128 keys of two values each make the 256 values that the callback expects for the matrix.
    for (int key = 0; key < 128; ++key)
        matrix += QByteArray::number(key) + "=4, 0\n";
    const QByteArray picture = "2=" + QByteArray("1").append(QByteArray(", 0").repeated(511)) + "\n";
    const QByteArray lighting = "[color]\nledType=1, 2, 3, 4, 5, 6, 7\ncolor="
        + QByteArray("9").append(QByteArray(", 9").repeated(20)) + "\n";
    QTest::newRow("whole") << lighting + "[userPicture]\n" + picture + matrix
                           << QStringList { "colors", "picture:2", "matrix", "led" };
    QTest::newRow("lighting only") << lighting << QStringList { "colors", "led" };
    QTest::newRow("a key without its values") << matrix + "100=\n" << QStringList {};
    // The leading newline in the pattern keeps 117=4, 0 from matching as well, so exactly one key
    // goes; that alone drops the whole matrix.
    QTest::newRow("a key missing") << QByteArray(matrix).replace("\n17=4, 0\n", "\n") << QStringList {};
    QTest::newRow("short lists") << QByteArray(
        "[color]\nledType=1, 2\ncolor=1, 2, 3\n[userPicture]\n1=1, 2\n")
                                 << QStringList {};
}

void tst_ProfileParts::partsInSendOrder()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, sent);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the bytes, so QSettings finds the complete file when it opens the path.
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    QStringList got;
    ProfileParts::read(ProfileStore(settings), 0)
        .forEach([&](ProfileParts::Part part, int index, const QVariantList &values) {
            // The name is noted before the length is judged, so got records each part offered.
            switch (part) {
            case ProfileParts::Part::Colors:
                got << QStringLiteral("colors");
                return values.size() == 21;
            case ProfileParts::Part::Picture:
                got << QStringLiteral("picture:%1").arg(index);
                return values.size() == 512;
            case ProfileParts::Part::KeyMatrix:
                got << QStringLiteral("matrix");
                return values.size() == 256;
            case ProfileParts::Part::LedType:
                got << QStringLiteral("led");
                return values.size() == 7;
            }
            return false;
        });
    QCOMPARE(got, sent);
}

QTEST_GUILESS_MAIN(tst_ProfileParts)
#include "tst_profileparts.moc"
