// SPDX-License-Identifier: GPL-3.0-or-later
#include "macrocodec.h"

#include <QTest>

namespace {

// The line helpers take their markers from the codec, so the rows below hold if a marker's text
// changes but its length and meaning do not.
QString press(const QString &key)
{
    return key + MacroCodec::pressMarker();
}

QString release(const QString &key)
{
    return key + MacroCodec::releaseMarker();
}

QString pause(const QString &ms)
{
    return ms + MacroCodec::delayMarker();
}

QByteArray bytes(const QList<uchar> &list)
{
    QByteArray out;
    for (uchar b : list)
        out.append(char(b));
    return out;
}

QByteArray bytes(const MacroCodec::Block &block)
{
    // The size is passed explicitly because a block contains zero bytes, at which a plain C string
    // would end. The bytes are copied, so the result may outlive the block.
    return QByteArray(reinterpret_cast<const char *>(block.data()), int(block.size()));
}

// "Zero" is in the map but has no usable code; a name such as "Nope" is not in the map at all.
// Both ways of being dropped are tested.
const MacroCodec::KeyNameMap keys { { QStringLiteral("A"), 0x04 }, { QStringLiteral("B"), 0x05 },
    { QStringLiteral("MS-L"), 0xF0 }, { QStringLiteral("Zero"), 0x00 } };

// Even positions press and odd ones release. Each line becomes one word, so the encoding is 2 *
// count + 4 bytes long with its start and end words.
QStringList keySteps(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(i % 2 ? release(QStringLiteral("A")) : press(QStringLiteral("A")));
    return lines;
}

} // namespace

class tst_MacroCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs a slot once for each row that the slot of the same name with _data adds.
    void encode_data();
    void encode();
    void block_data();
    void block();
    void capacity_data();
    void capacity();
};

void tst_MacroCodec::encode_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("encoding");

    QTest::newRow("empty list") << QStringList() << QByteArray::fromHex("00010000");
    QTest::newRow("press and release")
        << QStringList { press("A"), release("A") } << QByteArray::fromHex("0001010481040000");
    // 1000 / 10 is 100 units, 0x0064, which follows the pause word 7f00.
    QTest::newRow("pause 1000 ms") << QStringList { pause("1000") }
                                   << QByteArray::fromHex("00017f0000640000");
    QTest::newRow("pause 65535 ms") << QStringList { pause("65535") }
                                    << QByteArray::fromHex("00017f0019990000");
    // The pause is not 0, so it is kept, but 5 / 10 rounds down to a length word of 0000.
    QTest::newRow("pause 5 ms is 0 units")
        << QStringList { pause("5") } << QByteArray::fromHex("00017f0000000000");
    QTest::newRow("pause 0 dropped") << QStringList { pause("0") } << QByteArray::fromHex("00010000");
    QTest::newRow("pause not a number dropped")
        << QStringList { pause("abc") } << QByteArray::fromHex("00010000");
    // toUInt fails on the minus sign and gives 0, the same as for "abc".
    QTest::newRow("negative pause dropped")
        << QStringList { pause("-100") } << QByteArray::fromHex("00010000");
    QTest::newRow("unmapped press dropped, next release kept")
        << QStringList { press("Nope"), release("B") } << QByteArray::fromHex("000181050000");
    QTest::newRow("name mapped to 0 dropped")
        << QStringList { press("Zero") } << QByteArray::fromHex("00010000");
    // The value in front of the marker is empty, and the map holds no empty name.
    QTest::newRow("marker alone dropped")
        << QStringList { MacroCodec::pressMarker() } << QByteArray::fromHex("00010000");
    // "A  [Press]" is exactly 10 characters long, so the whole line is taken as its marker and
    // matches none of the three.
    QTest::newRow("short and unknown lines dropped")
        << QStringList { QString(), QStringLiteral("A"), QStringLiteral("A  [Press]"), QStringLiteral("0") }
        << QByteArray::fromHex("00010000");
    QTest::newRow("mouse button") << QStringList { press("MS-L") } << QByteArray::fromHex("000101f00000");
    QTest::newRow("mixed order kept")
        << QStringList { press("A"), pause("20"), press("B"), release("A"), release("B") }
        << QByteArray::fromHex("000101047f000002010581048105"
                               "0000");
}

void tst_MacroCodec::encode()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, encoding);
    // Comparing spaced hex text makes a failure show the differing bytes in readable form.
    QCOMPARE(bytes(MacroCodec::encode(lines, keys)).toHex(' '), encoding.toHex(' '));
}

void tst_MacroCodec::block_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("head");

    // The encoding 00 01 01 04 81 04 00 00 becomes 01 00 04 01 04 81 00 00 once each pair is
    // swapped.
    QTest::newRow("press and release")
        << QStringList { press("A"), release("A") } << QByteArray::fromHex("0100040104810000");
    QTest::newRow("pause 1000 ms") << QStringList { pause("1000") }
                                   << QByteArray::fromHex("0100007f64000000");
    QTest::newRow("empty list") << QStringList() << QByteArray::fromHex("01000000");
}

void tst_MacroCodec::block()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, head);
    // Padding the head to the full block size means the zero fill behind it is checked as well.
    const QByteArray expected = head + QByteArray(MacroCodec::blockSize - head.size(), '\0');
    QCOMPARE(bytes(MacroCodec::block(MacroCodec::encode(lines, keys))).toHex(' '), expected.toHex(' '));
}

void tst_MacroCodec::capacity_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fits");

    // 2 bytes of start, 62 * 2 of steps and 2 of end make exactly 128; one more step makes 130,
    // and the block then loses the end word.
    QTest::newRow("62 key steps") << 62 << 128 << true;
    QTest::newRow("63 key steps") << 63 << 130 << false;
}

void tst_MacroCodec::capacity()
{
    QFETCH(int, steps);
    QFETCH(int, length);
    QFETCH(bool, fits);
    const QList<uchar> encoding = MacroCodec::encode(keySteps(steps), keys);
    QCOMPARE(encoding.size(), length);
    QCOMPARE(MacroCodec::fitsBlock(encoding), fits);

    // The block is the first 128 bytes of the swapped encoding, never more.
    const MacroCodec::Block block = MacroCodec::block(encoding);
    // Both rows give at least 128 bytes, and k ^ 1 stays below 128 for these k, so at() is within
    // range.
    for (int k = 0; k < MacroCodec::blockSize; ++k)
        QCOMPARE(block[k], encoding.at(k ^ 1));
}

QTEST_GUILESS_MAIN(tst_MacroCodec)
#include "tst_macrocodec.moc"
