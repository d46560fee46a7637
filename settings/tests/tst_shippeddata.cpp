// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped data tree read back through the settings stores.
#include "appconfigstore.h"
#include "hardwaredefinition.h"
#include "keycodetable.h"
#include "languagecatalog.h"
#include "profileformat.h"
#include "profilestore.h"
#include "testmodules.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QSet>
#include <QSettings>
#include <QTest>

namespace {
// One key unpacked from the flat list that HardwareDefinition::load() returns. A default-made Key,
// with an empty name and code 0, also stands for a matrix number without a key: QMap::value()
// hands one out, and profiles() counts on its zero code.
struct Key {
    QRect rect;
    int type = 0;
    QString name;
    // Number by which profiles and lighting sequences address the key. It must be unique and below
    // Hardware::totalFw.
    int matrix = 0;
    // At most 16 bits: a profile stores it as two entries, low byte first.
    uint code = 0;
};

// Picture sizes of the key types (pitch 32 px, 2 px gap).
QSize keySize(int type)
{
    // A width is the key's share of the pitch less the gap: type 2 is 1.25 * 32 - 2 = 38 and type
    // 8 is 6.25 * 32 - 2 = 198. Type 9 spans two rows, 2 * 32 - 2 = 62.
    static const QMap<int, QSize> sizes { { 1, { 30, 30 } }, { 2, { 38, 30 } }, { 3, { 46, 30 } },
        { 4, { 54, 30 } }, { 5, { 62, 30 } }, { 6, { 70, 30 } }, { 7, { 86, 30 } }, { 8, { 198, 30 } },
        { 9, { 30, 62 } } };
    // An unknown type gives an invalid QSize, whose isEmpty() is true; hardwareKeys() finds bad
    // types that way.
    return sizes.value(type);
}

QString setting(const QString &file)
{
    return shippedDataDir() + QStringLiteral("/setting/") + file;
}

struct Hardware {
    int layout = 0;
    int maxMacro = 0;
    int maxProfile = 0;
    // Exclusive upper limit of the matrix numbers, not the number of keys.
    int totalFw = 0;
    QList<Key> keys;
};

// Takes the limits straight from the INI file and the keys from HardwareDefinition::load(). The
// layout has to be read first because load() needs it to pick the keys.
Hardware shippedHardware()
{
    Hardware hw;
    const QSettings common(setting("HWDef.bin"), QSettings::IniFormat);
    // A missing entry reads as 0, which the lower bounds in hardwareCounts() turn into a failure
    // for maxMacro and maxProfile.
    hw.layout = common.value("common/kbLayoutType").toInt();
    hw.maxMacro = common.value("common/maxMacro").toInt();
    hw.maxProfile = common.value("common/maxProfile").toInt();
    const QVariantList list = HardwareDefinition::load(setting("HWDef.bin"), quint8(hw.layout));
    hw.totalFw = list.at(1).toInt();
    for (int i = 0; i < list.at(0).toInt(); ++i) {
        // Entries 0 and 1 hold the key count and totalFw, then come six entries per key: x, y,
        // type, name, matrix, code. The second key (i = 1) thus starts at 2 + 6 = 8 and has its
        // code at 13.
        const int at = 2 + 6 * i;
        Key key;
        key.type = list.at(at + 2).toInt();
        key.rect = QRect(QPoint(list.at(at).toInt(), list.at(at + 1).toInt()), keySize(key.type));
        key.name = list.at(at + 3).toString();
        key.matrix = list.at(at + 4).toInt();
        key.code = list.at(at + 5).toUInt();
        hw.keys.append(key);
    }
    return hw;
}

// A later key with the same matrix number replaces the earlier one, so duplicates must be looked
// for in Hardware::keys, as hardwareKeys() does.
QMap<int, Key> keysByMatrix(const Hardware &hw)
{
    QMap<int, Key> map;
    for (const Key &k : hw.keys)
        map.insert(k.matrix, k);
    return map;
}

// Every usage code the input capture reports.
QList<int> capturedUsageCodes()
{
    QList<int> codes;
    // The ranges leave out 0x67 on purpose of the loop limits: 99 codes here, 12 in the next loop,
    // three single ones and the eight modifiers make 122.
    for (int c = 0x04; c <= 0x66; ++c)
        codes << c;
    for (int c = 0x68; c <= 0x73; ++c)
        codes << c;
    codes << 0x85 << 0x87 << 0x8B;
    for (int c = 0xE0; c <= 0xE7; ++c)
        codes << c;
    return codes;
}
} // namespace

// Qt Test runs the slots in the order of their declaration, and one with a _data() partner once
// per row. The slots share no members; each reads the files it needs again, so any of them can be
// run alone.
class tst_ShippedData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void hardwareCounts();
    void hardwareKeys();
    void lightingSequencesLandOnKeys();
    void keyCodeTable();
    void factoryCodesAreNamed();
    void profiles_data();
    void profiles();
    void factoryOptions();
    void languages();
    void languageTexts_data();
    void languageTexts();
};

// When this slot fails, Qt Test skips the other tests, so a wrong data folder gives one clear
// message instead of a failure in each of them.
void tst_ShippedData::initTestCase()
{
    QVERIFY2(QFile::exists(setting("HWDef.bin")), "Q5_DATA_DIR must point at data/modules");
}

void tst_ShippedData::hardwareCounts()
{
    const Hardware hw = shippedHardware();
    QCOMPARE(hw.layout, 0);
    QVERIFY(hw.maxMacro >= 17); // the macro save uploads slots 0 ... 16
    QVERIFY(hw.maxMacro <= 254);
    QVERIFY(hw.maxProfile >= 1 && hw.maxProfile <= 10);
    // profiles() walks matrix numbers 0 ... 127, so this count and that loop have to change
    // together.
    QCOMPARE(hw.totalFw, 128);
    QVERIFY(hw.keys.size() >= 104 && hw.keys.size() <= 108);
}

// One pass over the keys checks each by itself and against the others, and gathers the outline of
// the whole drawing. A failed check leaves the slot at once, so only the first bad key is
// reported.
void tst_ShippedData::hardwareKeys()
{
    const Hardware hw = shippedHardware();
    QSet<int> matrices;
    QRect drawing;
    for (const Key &k : hw.keys) {
        QVERIFY2(!k.name.isEmpty() && k.name.size() <= 5, qPrintable(k.name));
        QVERIFY2(!keySize(k.type).isEmpty(), qPrintable(k.name));
        QVERIFY2(k.matrix >= 0 && k.matrix < hw.totalFw, qPrintable(k.name));
        // Checked on the list, since the map built further down would silently drop the double.
        QVERIFY2(!matrices.contains(k.matrix), qPrintable(QStringLiteral("matrix %1 twice").arg(k.matrix)));
        matrices.insert(k.matrix);
        QVERIFY(k.code <= 0xFFFF);
        // Comparing addresses keeps a key from being tested against itself. Keys side by side do
        // not intersect: one at x = 0 with width 30 covers 0 ... 29, and the next starts at 32.
        for (const Key &other : hw.keys)
            QVERIFY2(&other == &k || !other.rect.intersects(k.rect),
                qPrintable(k.name + " overlaps " + other.name));
        // Uniting with the initial null rectangle yields the other one, so the first key needs no
        // special case.
        drawing |= k.rect;
    }
    QCOMPARE(drawing.topLeft(), QPoint(0, 0));
    QVERIFY(drawing.width() <= 736 && drawing.height() <= 224); // the keyboard body picture
    const QMap<int, Key> byMatrix = keysByMatrix(hw);
    // An absent matrix number would give an empty name here, and so a failed comparison rather
    // than a crash.
    QCOMPARE(byMatrix.value(89).name, QStringLiteral("FN"));
    QCOMPARE(byMatrix.value(0).code, 0x29u); // Esc
    QCOMPARE(byMatrix.value(86).type, 8); // space bar
    // The arrow takes three bytes in UTF-8; a reader that took each byte for a character would
    // return three characters.
    QCOMPARE(byMatrix.value(76).name, QString(QChar(0x2191))); // read as UTF-8
    // Backslash is the escape character and comma the list separator of QSettings' INI format, so
    // these two names show that the quoting in the file came through.
    QCOMPARE(byMatrix.value(45).name, QStringLiteral("\\"));
    QCOMPARE(byMatrix.value(72).name, QStringLiteral(","));
}

// Looks up the drawn position of each key in the two 17-step sequences. The numbers are matrix
// numbers, so moving a key in the hardware definition can break this test.
void tst_ShippedData::lightingSequencesLandOnKeys()
{
    const QMap<int, Key> byMatrix = keysByMatrix(shippedHardware());
    const QList<int> inward { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 27, 43, 59, 74, 73, 57, 41 };
    const QList<int> outward { 115, 109, 100, 79, 95, 94, 91, 90, 89, 88, 72, 56, 40, 25, 26, 42, 58 };
    for (const QList<int> &sequence : { inward, outward }) {
        for (int i = 0; i < sequence.size(); ++i) {
            // This has to come before the rectangles are used, because value() would answer an
            // unknown number with an empty rectangle.
            QVERIFY2(byMatrix.contains(sequence.at(i)), qPrintable(QString::number(sequence.at(i))));
            if (i == 0)
                continue;
            // Each step moves to a neighbouring key: no jumps across the board.
            const QPoint step = byMatrix.value(sequence.at(i)).rect.center()
                - byMatrix.value(sequence.at(i - 1)).rect.center();
            // The limit is the sum of the horizontal and vertical distance, 144 px or four and a
            // half pitches. One key across and one row down is 64 px; the slack leaves room for
            // wide keys, whose centres lie further apart.
            QVERIFY2(step.manhattanLength() <= 3 * 48,
                qPrintable(QStringLiteral("step to %1").arg(sequence.at(i))));
        }
    }
    // The circle's centre lies among O, P, L and ;.
    QPoint sum;
    for (int m : { 57, 41, 42, 58 })
        sum += byMatrix.value(m).rect.center();
    const QPoint centre = sum / 4;
    // The united rectangle also covers the gap between the two keys, where the centre may fall.
    QVERIFY(byMatrix.value(41).rect.united(byMatrix.value(58).rect).contains(centre));
}

// Names and codes are parallel lists, joined by index. Both must be free of duplicates, so that a
// name leads to one code and a code back to one name.
void tst_ShippedData::keyCodeTable()
{
    const KeyCodeTable table(setting("KeyCodeDef.bin"));
    const QVariantList names = table.names();
    const QVariantList codes = table.codes();
    QCOMPARE(names.size(), codes.size());
    QSet<QString> seenNames;
    QSet<int> seenCodes;
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names.at(i).toString();
        bool ok = false;
        // Codes are stored as decimal text: toInt() reads base 10 here, so "0x29" would clear ok
        // and fail.
        const int code = codes.at(i).toString().toInt(&ok);
        QVERIFY2(ok && code >= 0 && code <= 255, qPrintable(codes.at(i).toString()));
        QVERIFY2(!name.isEmpty() && name.size() <= 8, qPrintable(name)); // fits a 65-px key field
        QVERIFY2(!seenNames.contains(name), qPrintable(name));
        QVERIFY2(!seenCodes.contains(code), qPrintable(name));
        seenNames.insert(name);
        seenCodes.insert(code);
    }
    // Each code that can be captured needs a name in the table; a failure prints the code in
    // hexadecimal.
    for (int code : capturedUsageCodes())
        QVERIFY2(seenCodes.contains(code), qPrintable(QString::number(code, 16)));
    const QMap<QString, quint8> map = KeyCodeTable::nameMap(names, codes);
    // The map holds quint8 and the literals are int, hence the casts: they give QCOMPARE one type
    // on both sides.
    QCOMPARE(int(map.value("MS-L")), 240);
    QCOMPARE(int(map.value("MS-R")), 241);
    QCOMPARE(int(map.value("MS-M")), 242);
    QCOMPARE(int(map.value("MS-B4")), 243);
    QCOMPARE(int(map.value("MS-B5")), 244);
    // These names are punctuation with a meaning of its own in INI files, so they show whether the
    // reader keeps them whole.
    QCOMPARE(int(map.value(",")), 0x36);
    QCOMPARE(int(map.value(";")), 0x33);
    QCOMPARE(int(map.value("=")), 0x2E);
    QCOMPARE(int(map.value("\\")), 0x31);
    QCOMPARE(int(map.value("NUM ,")), 0x85);
    QCOMPARE(int(map.value("L-CTRL")), 0xE0);
}

// Compares the full code with a table that ends at 255, so a factory code with a high byte, such
// as 0x0129 = 297, would fail as well.
void tst_ShippedData::factoryCodesAreNamed()
{
    const KeyCodeTable table(setting("KeyCodeDef.bin"));
    QSet<uint> named;
    for (const QVariant &c : table.codes())
        named.insert(c.toString().toUInt());
    for (const Key &k : shippedHardware().keys) {
        if (k.matrix == 89)
            QCOMPARE(k.code, 0u); // Fn sends nothing of its own
        else
            QVERIFY2(named.contains(k.code), qPrintable(k.name));
    }
}

// One row for the default profile and one for each number up to maxProfile: with a limit of 3 the
// rows are pD, p1, p2 and p3.
void tst_ShippedData::profiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("pD.bin") << "pD.bin";
    for (int k = 1; k <= shippedHardware().maxProfile; ++k)
        QTest::newRow(qPrintable(QStringLiteral("p%1.bin").arg(k))) << QStringLiteral("p%1.bin").arg(k);
}

void tst_ShippedData::profiles()
{
    QFETCH(QString, file);
    // QSettings treats a missing file as an empty one without complaint, so its presence is
    // checked first.
    QVERIFY(QFile::exists(setting(file)));
    QFile raw(setting(file));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // Every shipped profile may be imported as it is.
    QCOMPARE(ProfileFormat::problem(raw.readAll()), QString());
    QSettings settings(setting(file), QSettings::IniFormat);
    ProfileStore profile(settings);
    const QVariantList led = profile.ledType();
    QCOMPARE(led.size(), 7);
    const QVariantList colors = profile.colors();
    QCOMPARE(colors.size(), 21);
    for (const QVariant &v : led + colors)
        QVERIFY(v.toString().toInt() >= 0 && v.toString().toInt() <= 255);
    for (int n = 0; n < 5; ++n) {
        const QVariantList picture = profile.userPicture(n);
        for (const QVariant &v : picture)
            QCOMPARE(v.toString(), QStringLiteral("0"));
        // The loop above passes on an empty list too, so the stored count is checked directly in
        // the settings.
        QCOMPARE(settings.value(QStringLiteral("userPicture/%1").arg(n)).toList().size(), 512);
    }
    const QMap<int, Key> byMatrix = keysByMatrix(shippedHardware());
    // Numbers without a key are included: their default Key has code 0, so the profile must hold
    // the pair 0, 0 there. Esc with code 0x29 must read 41, 0.
    for (int i = 0; i < 128; ++i) {
        const uint code = byMatrix.value(i).code;
        const QVariantList pair = profile.keyDefine(0, QString::number(i));
        QCOMPARE(pair.size(), 2);
        QCOMPARE(pair.at(0).toString().toUInt(), code & 0xFF);
        QCOMPARE(pair.at(1).toString().toUInt(), code >> 8);
    }
}

void tst_ShippedData::factoryOptions()
{
    QFile initial(setting("apConfig.bin"));
    QFile factoryFile(setting("apConfigD.bin"));
    QVERIFY(initial.open(QIODevice::ReadOnly) && factoryFile.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a first start and a return to the factory options begin from the
    // same values.
    QCOMPARE(initial.readAll(), factoryFile.readAll());
    QSettings factory(setting("apConfigD.bin"), QSettings::IniFormat);
    const QVariantList options = AppConfigStore::load(factory);
    QCOMPARE(options.size(), 32);
    // The size of the loaded list does not tell whether each value came from the file, so the
    // entries are looked up themselves.
    for (int i = 0; i < 32; ++i)
        QVERIFY2(factory.contains(QStringLiteral("common/%1").arg(i)), qPrintable(QString::number(i)));
    QCOMPARE(options.at(0).toString(), QStringLiteral("1"));
    QCOMPARE(options.at(1).toString(), QStringLiteral("1"));
    QCOMPARE(options.at(5).toString(), QStringLiteral("false"));
    QCOMPARE(options.at(6).toString(), QString());
    QVERIFY(options.at(31).toString().startsWith("https://"));
    // English is selected: its row in the language selector, which lists the languages by name.
    const QStringList names = LanguageCatalog(shippedDataDir() + "/i18n").languages().keys();
    // QMap::keys() is sorted, and with the languages listed in languages() ENGLISH is at index 2.
    // Adding a language that sorts before it moves the row, and the shipped option must follow.
    QCOMPARE(options.at(4).toString().toInt(), int(names.indexOf("ENGLISH")));
    QVERIFY(!factory.value("common/name").toString().isEmpty());
    QVERIFY(!factory.value("common/product_name").toString().isEmpty());
}

void tst_ShippedData::languages()
{
    const QVariantMap map = LanguageCatalog(shippedDataDir() + "/i18n").languages();
    // The map returns its keys sorted, so the expected list must be in that order too.
    QCOMPARE(map.keys(),
        (QStringList { "CHINESE (Simp)", "CHINESE (Trad)", "ENGLISH", "FRENCH", "GERMAN", "JAPANESE",
            "KOREAN", "SPANISH" }));
    // Codes stay text: as a number, "025044" would lose its leading zero.
    QCOMPARE(map.value("CHINESE (Simp)").toString(), QStringLiteral("025044"));
    QCOMPARE(map.value("CHINESE (Trad)").toString(), QStringLiteral("025208"));
    QCOMPARE(map.value("JAPANESE").toString(), QStringLiteral("059000"));
    QCOMPARE(map.value("KOREAN").toString(), QStringLiteral("066000"));
}

void tst_ShippedData::languageTexts_data()
{
    QTest::addColumn<QString>("code");
    const QVariantMap map = LanguageCatalog(shippedDataDir() + "/i18n").languages();
    // The row is called after the language, so a failure names it; the test itself receives only
    // the code.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value().toString();
}

void tst_ShippedData::languageTexts()
{
    QFETCH(QString, code);
    const LanguageCatalog::Texts texts = LanguageCatalog(shippedDataDir() + "/i18n").load(code);
    QVERIFY(texts.strings.size() >= 147);
    // Entries 115 ... 134, 147 ... 164, 174, 192 ... 194 and 196 ... 204 are reserved for texts
    // the UI does not show yet.
    for (int k = 0; k < texts.strings.size(); ++k) {
        // Only entries outside the reserved ranges must have text: 135 ... 146 are checked, 147
        // ... 164 are not. Once the UI shows a reserved entry, its number has to leave this
        // condition.
        if ((k < 115 || k > 134) && (k < 147 || k > 164) && k != 174 && (k < 192 || k > 194)
            && (k < 196 || k > 204))
            QVERIFY2(!texts.strings.at(k).isEmpty(), qPrintable(QString::number(k)));
    }
    // The rules panel of profiles that follow the focused application.
    QVERIFY(texts.strings.size() >= 192);
    QCOMPARE(texts.messages.size(), 4);
    for (const QString &m : texts.messages)
        QVERIFY(!m.isEmpty());
    // 0xFF1A is the full-width colon of Chinese and Japanese text, accepted beside the plain colon
    // and the space.
    QVERIFY(texts.messages.at(3).endsWith(QLatin1Char(' ')) || texts.messages.at(3).endsWith(QLatin1Char(':'))
        || texts.messages.at(3).endsWith(QChar(0xFF1A)));
}

// The guiless main creates a QCoreApplication, so the test runs without a display; QRect and
// QPoint belong to QtCore.
QTEST_GUILESS_MAIN(tst_ShippedData)
#include "tst_shippeddata.moc"
