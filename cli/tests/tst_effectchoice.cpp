// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's effects are the lighting page's: the same codes, names and fields, and the
// README and the man page name them and give examples that are accepted.
#include "effectchoice.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

// Holds the effect table of the command line against the QML rules of the lighting page, then
// against the README and the man page. The first test runs the page's own scripts in a QML engine
// and compares answers code by code. The second feeds whole argument strings to the parser, and
// the third pulls the examples out of the documents and parses them too. The last two are data
// driven: each _data slot supplies the rows that its test fetches by column name.
class tst_EffectChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableIsTheLightingPages();
    void fieldsTheEffectIgnoresAreRefused_data();
    void fieldsTheEffectIgnoresAreRefused();
    void documentsListTheTable_data();
    void documentsListTheTable();
};

void tst_EffectChoice::tableIsTheLightingPages()
{
    // Declared before the component and the object made from it, so it is destroyed after both.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // A small object made only for this test: its page() function gathers what the scripts say
    // about one code, so C++ needs a single call per code. Pictures have a name list of their own,
    // indexed from zero by code - PICTURE_FIRST.
    component.setData(
        "import QtQuick\n"
        "import \"qrc:/modules/qml/Q5/LightingRules.js\" as R\n"
        "import \"qrc:/modules/qml/basic/LookDefaults.js\" as L\n"
        "QtObject {\n"
        "  function page(code) {\n"
        "    var entry = R.isPicture(code) ? R.STR_PICTURES[code - R.PICTURE_FIRST] : R.STR_EFFECTS[code]\n"
        "    return { known: R.isKnownEffect(code), colour: R.paletteEnabled(code),\n"
        "             direction: R.directionEnabled(code), label: L.builtInString(entry) }\n"
        "  }\n"
        "}\n",
        QUrl(QStringLiteral("qrc:/effectcheck.qml")));
    std::unique_ptr<QObject> rules(component.create());
    QVERIFY2(rules, qPrintable(component.errorString()));

    const QList<EffectChoice::Info> table = EffectChoice::table();
    for (int code = 0; code < 0x40; ++code) {
        QVariant answer;
        // A function written in QML takes and returns QVariant, so both the code and the answer
        // are passed as one.
        QVERIFY(QMetaObject::invokeMethod(
            rules.get(), "page", Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, code)));
        const QVariantMap page = answer.toMap();
        const auto it = std::find_if(
            table.cbegin(), table.cend(), [code](const EffectChoice::Info &e) { return e.code == code; });
        // Compared in both directions: a code known only to the page fails, and so does one found
        // only in the table.
        QCOMPARE(it != table.cend(), page.value(QStringLiteral("known")).toBool());
        if (it == table.cend())
            continue;
        QCOMPARE(it->label, page.value(QStringLiteral("label")).toString());
        QCOMPARE(it->takesColour, page.value(QStringLiteral("colour")).toBool());
        QCOMPARE(it->takesDirection, page.value(QStringLiteral("direction")).toBool());
    }
}

void tst_EffectChoice::fieldsTheEffectIgnoresAreRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    // The fourth field is the direction and the fifth the colour. An empty field counts as not
    // given, so "wave,7,7,,loop" passes where "wave,7,7,left,loop" is refused.
    QTest::newRow("wave with a direction") << "wave,7,7,left,loop"
                                           << "wave takes no direction";
    QTest::newRow("wave without one") << "wave,7,7,,loop"
                                      << "";
    QTest::newRow("marquee with a colour") << "marquee,,,,2"
                                           << "marquee takes no colour";
    QTest::newRow("marquee circle leftward") << "marquee-circle,,,left"
                                             << "";
    // Upper case is accepted for the name, and trailing fields may be left out.
    QTest::newRow("rotation") << "ROTATION,3,2"
                              << "";
    QTest::newRow("rotation in a colour") << "rotation,,,,loop"
                                          << "rotation takes no colour";
    QTest::newRow("picture in a colour") << "user-define-4,,,,3"
                                         << "";
}

void tst_EffectChoice::fieldsTheEffectIgnoresAreRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QString error;
    const std::optional<EffectChoice> choice = EffectChoice::parse(text, &error);
    QCOMPARE(choice.has_value(), refusal.isEmpty());
    // Only the start of the message is compared, so the parser may add more after it.
    QVERIFY2(refusal.isEmpty() || error.startsWith(refusal), qPrintable(error));
}

void tst_EffectChoice::documentsListTheTable_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("README") << QStringLiteral(Q5_SOURCE_DIR "/README.md");
    QTest::newRow("man page") << QStringLiteral(Q5_SOURCE_DIR "/packaging/q5config.1");
}

void tst_EffectChoice::documentsListTheTable()
{
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The man page writes every "-" as "\-".
    const QString text = QString::fromUtf8(f.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    for (const EffectChoice::Info &e : EffectChoice::table())
        QVERIFY2(text.contains(e.name), qPrintable(e.name));
    // The match ends at the first character outside the set, such as a space or a quote, and a
    // placeholder in capitals or angle brackets is passed over.
    static const QRegularExpression example(QStringLiteral("--apply-effect=([a-z][a-z0-9_,-]*)"));
    int examples = 0;
    for (auto it = example.globalMatch(text); it.hasNext(); ++examples) {
        const QString given = it.next().captured(1);
        QString error;
        QVERIFY2(EffectChoice::parse(given, &error), qPrintable(given + QStringLiteral(": ") + error));
    }
    // Without a match the loop above checks nothing and would pass.
    QVERIFY(examples > 0);
}

QTEST_MAIN(tst_EffectChoice)
#include "tst_effectchoice.moc"
