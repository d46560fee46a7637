// SPDX-License-Identifier: GPL-3.0-or-later
// The hidraw server's control lines: what each form means, and what is refused.
#include "controlcommands.h"

#include <QtTest>

// Lets a Kind travel in a QVariant, which the test table's "kind" column and QTEST need.
Q_DECLARE_METATYPE(ControlCommand::Kind)

class tst_ControlCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parses_data();
    void parses();
};

// Rows pair a raw line with the kind and value it must give; accepted forms come first, refused
// ones after.
void tst_ControlCommands::parses_data()
{
    using C = ControlCommand;
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<C::Kind>("kind");
    QTest::addColumn<int>("value");
    QTest::newRow("fail-open command")
        << QByteArray("fail-open command") << C::FailOpen << int(C::CommandNode);
    QTest::newRow("fail-open notification")
        << QByteArray("fail-open notification") << C::FailOpen << int(C::NotificationNode);
    QTest::newRow("fail-open none") << QByteArray("fail-open none") << C::FailOpen << int(C::NoNode);
    // Leading blanks, repeated blanks and a trailing carriage return must not matter, and "on"
    // becomes 1.
    QTest::newRow("descriptor size, spaces")
        << QByteArray("  fail-descriptor-size   on \r") << C::FailDescriptorSize << 1;
    QTest::newRow("feature off") << QByteArray("fail-feature off") << C::FailFeature << 0;
    QTest::newRow("get feature") << QByteArray("fail-get-feature on") << C::FailGetFeature << 1;
    QTest::newRow("short read") << QByteArray("short-read 10") << C::ShortRead << 10;
    // The lowest count accepted; the row with -2 below marks the other side of that limit.
    QTest::newRow("short read off") << QByteArray("short-read -1") << C::ShortRead << -1;
    QTest::newRow("unplug after") << QByteArray("unplug-after-writes 0") << C::UnplugAfterWrites << 0;
    QTest::newRow("plug") << QByteArray("plug off") << C::Plug << 0;
    // A command that takes no argument reports the value 0.
    QTest::newRow("press") << QByteArray("press") << C::Press << 0;
    QTest::newRow("clear") << QByteArray("clear") << C::Clear << 0;

    // From here on the value column is only a filler, because parses() does not compare it for
    // refused lines.
    QTest::newRow("unknown") << QByteArray("explode") << C::Invalid << 0;
    QTest::newRow("empty") << QByteArray("") << C::Invalid << 0;
    QTest::newRow("on/off missing") << QByteArray("fail-feature") << C::Invalid << 0;
    QTest::newRow("on/off wrong") << QByteArray("fail-feature yes") << C::Invalid << 0;
    QTest::newRow("count not a number") << QByteArray("short-read ten") << C::Invalid << 0;
    QTest::newRow("count below -1") << QByteArray("short-read -2") << C::Invalid << 0;
    QTest::newRow("value where none is taken") << QByteArray("press hard") << C::Invalid << 0;
    QTest::newRow("too many words") << QByteArray("plug on now") << C::Invalid << 0;
    QTest::newRow("unknown node") << QByteArray("fail-open keyboard") << C::Invalid << 0;
}

// Runs once per row. The kind is compared first, and it decides which other field has a meaning.
void tst_ControlCommands::parses()
{
    QFETCH(QByteArray, line);
    const ControlCommand c = parseControlCommand(line);
    QTEST(c.kind, "kind");
    // A refused line must come with a message, since that text is all a caller can show.
    if (c.kind == ControlCommand::Invalid)
        QVERIFY(!c.error.isEmpty());
    else
        QTEST(c.value, "value");
}

QTEST_GUILESS_MAIN(tst_ControlCommands)
#include "tst_controlcommands.moc"
