// SPDX-License-Identifier: GPL-3.0-or-later
// The UI's value lists as the keyboard's command data, and the firmware version as shown.
#include "devicepayloads.h"

#include <QtTest>

// Checks pure conversions with inputs whose results can be worked out by hand, so no keyboard or
// link is involved.
class tst_DevicePayloads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void devicePayloads();
    void firmwareVersionText_data();
    void firmwareVersionText();
};

void tst_DevicePayloads::devicePayloads()
{
    QVariantList colors { 255, 128, 3 };
    // Adds 18 values for a total of 21. Colours are divided by 4, so 255 gives 63 and entry 20,
    // which is 81, gives 20; the other 43 bytes stay zero.
    for (int i = 3; i < 21; ++i)
        colors << 4 * i + 1;
    const QByteArray block = DevicePayloads::sevenColorBlock(colors);
    QCOMPARE(block.size(), 64);
    QCOMPARE(block.left(3), QByteArray("\x3f\x20\x00", 3));
    QCOMPARE(quint8(block.at(20)), quint8(20));
    QCOMPARE(block.mid(21), QByteArray(43, '\0'));
    // The way back multiplies by 4, so 255 returns as 252.
    QCOMPARE(DevicePayloads::colorsFromDevice(QByteArray("\x3f\x20\x00", 3)), (QVariantList { 252, 128, 0 }));

    QVariantList picture;
    // Four values per key, split into one plane each: the mode 261 keeps its low byte 5, and the
    // colours are divided by 4.
    for (int i = 0; i < 128; ++i)
        picture << (256 + i) << 255 << 128 << 7;
    const QList<QByteArray> planes = DevicePayloads::picturePlanes(picture);
    QCOMPARE(planes.size(), 4);
    QCOMPARE(quint8(planes[0].at(5)), quint8(5)); // mode cut to 8 bits
    QCOMPARE(planes[1], QByteArray(128, char(63)));
    QCOMPARE(planes[2], QByteArray(128, char(32)));
    QCOMPARE(planes[3], QByteArray(128, char(1)));

    QVariantList matrix;
    for (int k = 0; k < 256; ++k)
        matrix << (k + 256);
    const QByteArray bytes = DevicePayloads::keyMatrix(matrix);
    QCOMPARE(bytes.size(), 256);
    // 456 keeps its low byte, 200.
    QCOMPARE(quint8(bytes.at(200)), quint8(200));
}

void tst_DevicePayloads::firmwareVersionText_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x0105") << 0x0105 << "01.05";
    QTest::newRow("0x1A2B") << 0x1A2B << "1A.2B";
    QTest::newRow("0x00A0") << 0x00A0 << "00.A0";
    // Zero reads as "unknown", not "00.00".
    QTest::newRow("0") << 0 << "unknown";
}

void tst_DevicePayloads::firmwareVersionText()
{
    QFETCH(int, version);
    QFETCH(QString, text);
    QCOMPARE(DevicePayloads::firmwareVersionText(quint16(version)), text);
}

QTEST_APPLESS_MAIN(tst_DevicePayloads)
#include "tst_devicepayloads.moc"
