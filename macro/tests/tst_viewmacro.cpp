// SPDX-License-Identifier: GPL-3.0-or-later
// The view's macro slots: exchange dialogs, library calls and the upload.
#include "linkfixture.h"
#include "macrolibrary.h"
#include "myqquickview.h"
#include "scripteddialogs.h"
#include "testmodules.h"
#include "viewsync.h"

#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

// The library files carry the .bin suffix but the view's calls take the bare name, so "src" here
// stands for macro/src.bin relative to the module tree. getMacroIniNames() is the exception and
// lists names with the suffix.
QString macroFile(const QString &name)
{
    return QStringLiteral("macro/") + name + QStringLiteral(".bin");
}

// Writes the macro's file straight into the tree instead of through the view, so a test can start
// from a chosen slot. The QSettings object is local, and its destructor flushes to disk, so the
// bytes can be read as soon as this returns. Tests that go on to call saveMacroIni() pass an empty
// step, since the saved steps are what they check.
void writeMacro(const TestModules &modules, const QString &name, int slot, const QString &step)
{
    QSettings file(modules.path(macroFile(name)), QSettings::IniFormat);
    file.setValue(QStringLiteral("config/index"), slot);
    file.setValue(QStringLiteral("config/total"), 1);
    file.setValue(QStringLiteral("config/repeat"), 3);
    file.setValue(QStringLiteral("config/did"), -1);
    file.setValue(QStringLiteral("macro/0"), step);
}

// The command frames of 10H the keyboard received.
QList<QByteArray> macroFrames(const Link &link)
{
    QList<QByteArray> frames;
    for (const VirtualKeyboard::WireEvent &e : link.commandEvents("send_feature_report")) {
        // The command byte is at index 1, after the leading 00 of the frame. The size test keeps
        // shorter events from being indexed past their end, and uchar avoids comparing a negative
        // char.
        if (e.bytes.size() >= 2 && uchar(e.bytes[1]) == 0x10)
            frames.append(e.bytes);
    }
    return frames;
}

// Gives an empty array when nothing was stored for the slot, so comparing it with a 128-byte block
// fails rather than matching zeros. The QByteArray copies the bytes, which is needed because the
// memory snapshot dies on return.
QByteArray slotBlock(const Link &link, int slot)
{
    const KeyboardMemory memory = link.keyboard.memory();
    const auto it = memory.macros.find(slot);
    if (it == memory.macros.end())
        return {};
    return QByteArray(reinterpret_cast<const char *>(it->second.data()), int(it->second.size()));
}

// Steps of 10, 20, 30 and so on. The encoded time is the written one divided by 10, so line i is
// expected as the value i, which lets pauseEncoding() build the matching bytes from the same
// count.
QStringList pauses(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QString::number(i * 10) + QStringLiteral("   [Delay]"));
    return lines;
}

// The block of the given encoding, pairs swapped, padded with zeros to 128 bytes.
QByteArray swappedBlock(const QByteArray &encoding)
{
    QByteArray block(128, '\0');
    // k ^ 1 exchanges the two bytes of each pair: 00 01 7f 00 becomes 01 00 00 7f. The encoding
    // must have an even length, or the last k would reach one past its end. Anything beyond 128
    // bytes is dropped, which is also what the too-long tests expect of the upload.
    for (int k = 0; k < 128 && k < encoding.size(); ++k)
        block[k] = encoding[k ^ 1];
    return block;
}

// Start word 00 01, then 7f 00 and a big-endian time for each pause, then the end word 00 00. The
// high byte of the time is fixed at zero, so count must stay below 256. Two pauses give 00 01 7f
// 00 00 01 7f 00 00 02 00 00.
QByteArray pauseEncoding(int count)
{
    QByteArray encoding = QByteArray::fromHex("0001");
    for (int i = 1; i <= count; ++i)
        encoding += QByteArray::fromHex("7f00") + char(0) + char(i);
    return encoding + QByteArray::fromHex("0000");
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so every case
// gets its own view, module tree and outside directory. Tests script the dialog answers, call the
// view as the UI would, then check three places: the files in the tree, what the dialogs recorded
// and, where a Link is attached, what the virtual keyboard received.
class tst_ViewMacro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void exportThenImportMakesIdenticalFiles();
    void exportReplacesAnExistingExchangeFile();
    void exportOfMissingMacroShowsNoDialog();
    void exportToAnUnwritablePlaceWritesNothing();
    void importFromUnreadableFileKeepsMacro_data();
    void importFromUnreadableFileKeepsMacro();
    void importIntoMissingMacroCreatesNothing();
    void importRefusesWhatIsNoMacro_data();
    void importRefusesWhatIsNoMacro();
    void cancelledDialogsChangeNothing();
    void answersFromTheEventLoopComeAfterTheSlot();
    void libraryCalls();
    void saveUploadsMacrosBoundToSlots0To16_data();
    void saveUploadsMacrosBoundToSlots0To16();
    void uploadSendsTheSlotByte_data();
    void uploadSendsTheSlotByte();
    void uploadOfTooLongMacroWarnsAndSendsFirst128Bytes_data();
    void uploadOfTooLongMacroWarnsAndSendsFirst128Bytes();
    void uploadOfMissingMacroSendsEmptyMacro();
    void uploadOfKeyStepsUsesTheKeyCodeTable_data();
    void uploadOfKeyStepsUsesTheKeyCodeTable();

private:
    std::unique_ptr<TestModules> m_modules;
    std::unique_ptr<myQQuickView> m_view;
    // Created in init() and handed to the view. This class never deletes it, and the tests use it
    // only while m_view exists.
    ScriptedDialogs *m_dialogs = nullptr;
    // Stands for the places a user picks in a dialog, apart from the module tree, so stray files
    // on either side can be told apart.
    std::unique_ptr<QTemporaryDir> m_outsideDir;
    QString outside(const QString &file) const { return m_outsideDir->filePath(file); }
};

void tst_ViewMacro::init()
{
    m_outsideDir = std::make_unique<QTemporaryDir>();
    // The view needs no shipped data here; the tree starts empty.
    m_modules = std::make_unique<TestModules>(false);
    m_view = std::make_unique<myQQuickView>();
    // Set before a test makes its first call, so file requests and warnings land in this object,
    // where they can be scripted and counted.
    m_dialogs = new ScriptedDialogs;
    m_view->setDialogs(m_dialogs);
}

void tst_ViewMacro::cleanup()
{
    // The view goes first, while the directories it works on still exist.
    m_view.reset();
    m_modules.reset();
    m_outsideDir.reset();
}

void tst_ViewMacro::exportThenImportMakesIdenticalFiles()
{
    writeMacro(*m_modules, "src", 3, QStringLiteral("Ä     [Down]"));
    // Slot and step both differ from src, so dst can only equal src afterwards if the import
    // really replaced it.
    writeMacro(*m_modules, "dst", 0, QStringLiteral("B    [Down]"));
    const QString exchange = outside("src.mc");

    // One answer for the export and one for the import, in the order of the calls. The second
    // dialog picks the file that the first one wrote.
    m_dialogs->answers = { exchange, exchange };
    m_view->saveMacroIniToFile(QStringLiteral("src"));
    m_view->loadMacroIniFromFile(QStringLiteral("dst"));

    const QByteArray source = m_modules->readFile(macroFile("src"));
    QFile copy(exchange);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), source);
    QCOMPARE(m_modules->readFile(macroFile("dst")), source);
    // Slot 3 comes from src and repeat 3 is what writeMacro() sets. The slot of dst was 0 before
    // the import.
    QCOMPARE(m_view->loadMacroIniConfig(QStringLiteral("dst")), QVariantList({ 3, 3 }));

    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QCOMPARE(m_dialogs->requests.size(), 2);
    QCOMPARE(m_dialogs->requests[0].kind, "save");
    QCOMPARE(m_dialogs->requests[0].caption, "Save File");
    QCOMPARE(m_dialogs->requests[0].suggestedName, "src.mc");
    QCOMPARE(m_dialogs->requests[1].kind, "open");
    QCOMPARE(m_dialogs->requests[1].caption, "Open File");
    for (const auto &call : m_dialogs->requests) {
        QCOMPARE(call.directory, desktop);
        QCOMPARE(call.filter, "Macro(*.mc)");
    }
}

void tst_ViewMacro::exportReplacesAnExistingExchangeFile()
{
    writeMacro(*m_modules, "src", 1, QStringLiteral("A    [Down]"));
    const QString exchange = outside("old.mc");
    {
        QFile old(exchange);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Far longer than the macro's file, so an export that overwrote without truncating would
        // leave a tail of x and fail the comparison. The enclosing block closes the file before
        // the export starts.
        old.write(QByteArray(4096, 'x'));
    }
    m_dialogs->answers = { exchange };
    m_view->saveMacroIniToFile(QStringLiteral("src"));
    QFile copy(exchange);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), m_modules->readFile(macroFile("src")));
}

void tst_ViewMacro::exportOfMissingMacroShowsNoDialog()
{
    // An answer is ready on purpose: if a dialog did open, the export would have a target and x.mc
    // could appear.
    m_dialogs->answers = { outside("x.mc") };
    m_view->saveMacroIniToFile(QStringLiteral("missing"));
    // This name would lead out of the macro directory to setting/HWDef.bin. It must be treated
    // like a missing macro, with no dialog.
    m_view->saveMacroIniToFile(QStringLiteral("../setting/HWDef"));
    QVERIFY(m_dialogs->requests.isEmpty());
    QVERIFY(!QFile::exists(outside("x.mc")));
}

void tst_ViewMacro::exportToAnUnwritablePlaceWritesNothing()
{
    writeMacro(*m_modules, "src", 1, QStringLiteral("A    [Down]"));
    const QString target = outside("no/such/dir/x.mc");
    m_dialogs->answers = { target };
    m_view->saveMacroIniToFile(QStringLiteral("src"));
    QVERIFY(!QFile::exists(target));
    // Hidden entries are listed too, so neither a partly made no/such path nor a leftover
    // temporary file goes unnoticed.
    QCOMPARE(QDir(m_outsideDir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
}

void tst_ViewMacro::importFromUnreadableFileKeepsMacro_data()
{
    QTest::addColumn<QString>("picked");
    QTest::newRow("vanished file") << "gone.mc";
    QTest::newRow("a directory") << "folder.mc";
}

void tst_ViewMacro::importFromUnreadableFileKeepsMacro()
{
    QFETCH(QString, picked);
    // Made for both rows, though only "a directory" picks it. gone.mc is never created, which is
    // the other row's case.
    QDir(m_outsideDir->path()).mkdir("folder.mc");
    writeMacro(*m_modules, "dst", 2, QStringLiteral("A    [Down]"));
    const QByteArray before = m_modules->readFile(macroFile("dst"));

    m_dialogs->answers = { outside(picked) };
    m_view->loadMacroIniFromFile(QStringLiteral("dst"));
    QCOMPARE(m_modules->readFile(macroFile("dst")), before);
    // No temporary file is left behind in the library.
    QCOMPARE(m_view->getMacroIniNames(), QStringList({ "dst.bin" }));
    // Looks at the directory itself, hidden files included, as the view's own list need not show a
    // leftover file with another suffix.
    QCOMPARE(
        QDir(m_modules->path("macro")).entryList(QDir::Files | QDir::Hidden), QStringList({ "dst.bin" }));
}

void tst_ViewMacro::importIntoMissingMacroCreatesNothing()
{
    const QString exchange = outside("in.mc");
    QFile in(exchange);
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write("[config]\nindex=0\n");
    in.close();
    // The answer is set again in each pass, so the second name does not depend on whether the
    // first one used it up. That second name would resolve to setting/victim.bin, outside the
    // macro directory.
    for (const QString &name : { QStringLiteral("missing"), QStringLiteral("../setting/victim") }) {
        m_dialogs->answers = { exchange };
        m_view->loadMacroIniFromFile(name);
    }
    QVERIFY(m_view->getMacroIniNames().isEmpty());
    QVERIFY(!QFile::exists(m_modules->path("setting/victim.bin")));
}

// Each reason is only a part of the expected message, so the wording around it may change without
// breaking the row.
void tst_ViewMacro::importRefusesWhatIsNoMacro_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text file") << QByteArray("root:x:0:0:root:/root:/bin/bash\n")
                               << "neither a group nor a setting";
    QTest::newRow("empty") << QByteArray() << "it is empty";
    QByteArray random(4096, '\0');
    // Bytes from a formula, the same on every run: 13, 151 and so on. They cover all values from 0
    // to 250, zero bytes included, so the content cannot pass for text.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("random bytes") << random << "not a text file";
    // Steps are counted from zero: total=3 asks for the keys 0, 1 and 2, and only 0 is there, so
    // step 1 is the first one missing.
    QTest::newRow("cut short") << QByteArray("[config]\nindex=0\ntotal=3\n\n[macro]\n0=A    [Down]\n")
                               << "step 1 of 3 is missing";
    QTest::newRow("a profile") << QByteArray("[color]\nledType=2, 63, 4, 0, 7, 224, 60\n")
                               << "no config/total";
    QTest::newRow("a bad slot") << QByteArray("[config]\nindex=two\ntotal=0\n") << "config/index";
    // The header alone is a macro without steps and the rest is a comment, so size is what
    // decides: 614400 bytes of padding against a limit of 524288.
    QTest::newRow("600 KiB") << QByteArray("[config]\ntotal=0\n") + QByteArray(600 * 1024, ';')
                             << "larger than 512 KiB";
}

void tst_ViewMacro::importRefusesWhatIsNoMacro()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    writeMacro(*m_modules, "dst", 0, QStringLiteral("A    [Down]"));
    QSettings(m_modules->path(macroFile("dst")), QSettings::IniFormat).sync();
    const QByteArray before = m_modules->readFile(macroFile("dst"));
    const QString exchange = outside("foreign.mc");
    QFile in(exchange);
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(content);
    in.close();
    // Connected before the import, because the scripted answer comes within the call and the
    // signal has already been sent when it returns. Argument 1 is the operation, 2 the result and
    // 3 the message.
    QSignalSpy results(m_view.get(), &myQQuickView::macroFileFinished);
    m_dialogs->answers = { exchange };
    m_view->loadMacroIniFromFile(QStringLiteral("dst"));
    QCOMPARE(m_modules->readFile(macroFile("dst")), before);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).at(2).toString(), QStringLiteral("refused"));
    QVERIFY2(results.at(0).at(3).toString().contains(reason), qPrintable(results.at(0).at(3).toString()));
    QCOMPARE(QDir(m_modules->path("macro")).entryList(QDir::Files | QDir::Hidden), QStringList { "dst.bin" });
}

// No answers are scripted, so both dialogs are requested and end without a file. The macro, the
// library and the outside directory must all stay as they were.
void tst_ViewMacro::cancelledDialogsChangeNothing()
{
    writeMacro(*m_modules, "m", 4, QStringLiteral("A    [Down]"));
    const QByteArray before = m_modules->readFile(macroFile("m"));
    m_view->loadMacroIniFromFile(QStringLiteral("m"));
    m_view->saveMacroIniToFile(QStringLiteral("m"));
    QCOMPARE(m_dialogs->requests.size(), 2);
    QCOMPARE(m_modules->readFile(macroFile("m")), before);
    QCOMPARE(QDir(m_modules->path("macro")).entryList(QDir::Files | QDir::Hidden), QStringList({ "m.bin" }));
    QVERIFY(QDir(m_outsideDir->path()).isEmpty());
}

void tst_ViewMacro::answersFromTheEventLoopComeAfterTheSlot()
{
    writeMacro(*m_modules, "m", 4, QStringLiteral("A    [Down]"));
    writeMacro(*m_modules, "gone", 0, QStringLiteral("B    [Down]"));
    const QString exchange = outside("m.mc");
    // The answers now arrive from the event loop, so both calls return with their dialogs still
    // open.
    m_dialogs->answerLater = true;
    m_dialogs->answers = { exchange, exchange };
    QSignalSpy results(m_view.get(), &myQQuickView::macroFileFinished);
    m_view->saveMacroIniToFile(QStringLiteral("m"));
    m_view->loadMacroIniFromFile(QStringLiteral("gone"));
    // Nothing may be written before the event loop runs, even though the export's answer is
    // already scripted.
    QVERIFY(!QFile::exists(exchange));
    // Deleted while its dialog was open: nothing is imported into a new file of that name.
    QVERIFY(m_view->deleteMacroIni(QStringLiteral("gone")).toBool());
    // Runs the event loop until both dialogs have been answered. A plain comparison would see
    // none.
    QTRY_COMPARE(m_dialogs->answered, 2);
    // Only the export reports a result. The import whose macro was deleted meanwhile ends without
    // a signal.
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).at(1).toString(), QStringLiteral("save"));
    QCOMPARE(results.at(0).at(2).toString(), QStringLiteral("saved"));
    QFile copy(exchange);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), m_modules->readFile(macroFile("m")));
    QVERIFY(!QFile::exists(m_modules->path(macroFile("gone"))));
}

void tst_ViewMacro::libraryCalls()
{
    const QVariant created = m_view->createMacroIni();
    QCOMPARE(created.toString(), "Macro. 001");
    QCOMPARE(m_view->getMacroIniNames(), QStringList({ "Macro. 001.bin" }));
    m_view->renameMacroIniFile(created, QStringLiteral("mine"));
    // A new macro starts unbound, with slot -1, and repeats once. The rename keeps both values.
    QCOMPARE(m_view->loadMacroIniConfig(QStringLiteral("mine")), QVariantList({ -1, 1 }));
    QVERIFY(m_view->saveMacroIni(QStringLiteral("mine"), { QStringLiteral("10   [Delay]") }).toBool());
    QCOMPARE(m_view->loadMacroIni(QStringLiteral("mine")), QStringList({ "10   [Delay]" }));
    m_view->setMacroIniConfig(QStringLiteral("mine"), { 20, 2 });
    QCOMPARE(m_view->loadMacroIniConfig(QStringLiteral("mine")), QVariantList({ 20, 2 }));
    QVERIFY(!m_view->saveMacroIni(QStringLiteral("absent"), {}).toBool());
    QVERIFY(m_view->deleteMacroIni(QStringLiteral("mine")).toBool());
    // Deleting a second time reports failure. The library is empty from here on, so the numbering
    // below starts at 001 again.
    QVERIFY(!m_view->deleteMacroIni(QStringLiteral("mine")).toBool());

    m_view->initMacroIni(2);
    QCOMPARE(m_view->getMacroIniNames(), QStringList({ "Macro. 001.bin", "Macro. 002.bin" }));

    // Without the library directory, creating a macro gives an invalid QVariant, and neither call
    // may bring the directory back.
    QVERIFY(QDir(m_modules->path("macro")).removeRecursively());
    QVERIFY(!m_view->createMacroIni().isValid());
    m_view->initMacroIni(2);
    QVERIFY(!QFileInfo::exists(m_modules->path("macro")));
}

// The rows sit on both sides of each end of the range: -1 and 0, 16 and 17.
void tst_ViewMacro::saveUploadsMacrosBoundToSlots0To16_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("uploaded");
    QTest::newRow("slot 0") << 0 << true;
    QTest::newRow("slot 16") << 16 << true;
    QTest::newRow("slot 17") << 17 << false;
    QTest::newRow("unbound") << -1 << false;
}

void tst_ViewMacro::saveUploadsMacrosBoundToSlots0To16()
{
    QFETCH(int, slot);
    QFETCH(bool, uploaded);
    Link link;
    m_view->setDeviceLink(&link.hid);
    writeMacro(*m_modules, "m", slot, QString());

    // The times are divided by 10 and the remainder is dropped: 1000 gives 100, or 00 64, and
    // 65535 gives 6553, or 19 99.
    QVERIFY(m_view->saveMacroIni(QStringLiteral("m"), { "1000   [Delay]", "65535   [Delay]" }).toBool());
    // The upload must be finished before the frames and the keyboard's memory are read, otherwise
    // the checks would race with it.
    link.hid.waitForWriteTransfer();
    QCOMPARE(macroFrames(link).size(), uploaded ? 1 : 0);
    if (uploaded)
        QCOMPARE(slotBlock(link, slot).toHex(' '),
            swappedBlock(QByteArray::fromHex("00017f0000647f0019990000")).toHex(' '));
    else
        QVERIFY(link.keyboard.memory().macros.empty());
    // The link is local to this function while the view lives until cleanup(), so the view has to
    // let go of it before the link is destroyed.
    m_view->setDeviceLink(nullptr);
}

void tst_ViewMacro::uploadSendsTheSlotByte_data()
{
    QTest::addColumn<QVariant>("macroId");
    QTest::addColumn<int>("slotByte");
    // Asked for directly, slot -1 is sent as the byte ff. A save of an unbound macro, by contrast,
    // sends nothing.
    QTest::newRow("-1") << QVariant(-1) << 255;
    QTest::newRow("16") << QVariant(16) << 16;
    QTest::newRow("16 as text") << QVariant(QStringLiteral("16")) << 16;
    QTest::newRow("3 as a number from the UI") << QVariant(3.0) << 3;
}

void tst_ViewMacro::uploadSendsTheSlotByte()
{
    QFETCH(QVariant, macroId);
    QFETCH(int, slotByte);
    Link link;
    m_view->setDeviceLink(&link.hid);
    // The macro's own slot is 0, which no row expects, so a matching frame shows that the slot
    // byte comes from the argument and not from the file.
    writeMacro(*m_modules, "m", 0, QStringLiteral("1000   [Delay]"));
    m_view->ui_10H_SetMacroKey(macroId, QStringLiteral("m"));
    link.hid.waitForWriteTransfer();
    const QList<QByteArray> frames = macroFrames(link);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].toHex(' '),
        (QByteArray::fromHex("001000") + char(slotByte) + QByteArray::fromHex("000055aa00")).toHex(' '));
    QVERIFY(m_dialogs->warnings.isEmpty());
    m_view->setDeviceLink(nullptr);
}

void tst_ViewMacro::uploadOfTooLongMacroWarnsAndSendsFirst128Bytes_data()
{
    QTest::addColumn<int>("pauseCount");
    QTest::addColumn<bool>("warned");
    // Each pause takes 4 bytes beside the 4 of the start and end words.
    QTest::newRow("31 pauses, 128 bytes") << 31 << false;
    QTest::newRow("32 pauses, 132 bytes") << 32 << true;
}

void tst_ViewMacro::uploadOfTooLongMacroWarnsAndSendsFirst128Bytes()
{
    QFETCH(int, pauseCount);
    QFETCH(bool, warned);
    Link link;
    m_view->setDeviceLink(&link.hid);
    const QString languageFile = QStringLiteral("i18n/lang_031000.ini");
    QFile shipped(shippedDataDir() + QLatin1Char('/') + languageFile);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // The tree starts empty, so the language file is copied in before getGlobalStrings() loads it.
    // The warning's title and text are later compared with msg/0 and msg/1 of the same file.
    QVERIFY(m_modules->writeFile(languageFile, shipped.readAll()));
    m_view->getGlobalStrings(QStringLiteral("031000"));
    writeMacro(*m_modules, "long", 5, QString());
    QVERIFY(m_view->saveMacroIni(QStringLiteral("long"), pauses(pauseCount)).toBool());
    link.hid.waitForWriteTransfer();

    QCOMPARE(m_dialogs->warnings.size(), warned ? 1 : 0);
    if (warned) {
        QSettings language(m_modules->path(languageFile), QSettings::IniFormat);
        QCOMPARE(m_dialogs->warnings[0].title, language.value("msg/0").toString());
        QCOMPARE(m_dialogs->warnings[0].text, language.value("msg/1").toString());
    }
    // With 32 pauses the block ends after the 7f 00 of the last one: its time and the end word are
    // cut off. The warning does not stop the upload.
    QCOMPARE(slotBlock(link, 5).toHex(' '), swappedBlock(pauseEncoding(pauseCount)).toHex(' '));
    m_view->setDeviceLink(nullptr);
}

// A missing macro still overwrites its slot: just the start and end words are sent, and the rest
// of the 128 bytes is zero.
void tst_ViewMacro::uploadOfMissingMacroSendsEmptyMacro()
{
    Link link;
    m_view->setDeviceLink(&link.hid);
    m_view->ui_10H_SetMacroKey(3, QStringLiteral("missing"));
    link.hid.waitForWriteTransfer();
    QCOMPARE(slotBlock(link, 3).toHex(' '), swappedBlock(QByteArray::fromHex("00010000")).toHex(' '));
    m_view->setDeviceLink(nullptr);
}

void tst_ViewMacro::uploadOfKeyStepsUsesTheKeyCodeTable_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("warned");
    // A key step takes 2 bytes, against 4 for a pause: 62 * 2 + 4 = 128.
    QTest::newRow("62 key steps, 128 bytes") << 62 << false;
    QTest::newRow("63 key steps, 130 bytes") << 63 << true;
}

void tst_ViewMacro::uploadOfKeyStepsUsesTheKeyCodeTable()
{
    QFETCH(int, steps);
    QFETCH(bool, warned);
    // The two lists are matched by position, so A has code 4 and B has code 5. The table is
    // written before syncFirmware() runs.
    QVERIFY(m_modules->writeFile("setting/KeyCodeDef.bin", "[common]\nusbStr=A, B\nusbCode=4, 5\n"));
    Link link;
    m_view->setDeviceLink(&link.hid);
    QVERIFY(syncFirmware(*m_view));
    // Drops what the sync put on the wire, so that the frame count below covers the upload alone.
    link.keyboard.clearWireLog();

    // A press and release of A, then B pressed and released, and so on; an unknown key is left out.
    QStringList lines { QStringLiteral("NOPE    [Down]") };
    QByteArray encoding = QByteArray::fromHex("0001");
    for (int i = 0; i < steps; ++i) {
        // Steps go in groups of four: A down, A up, B down, B up, encoded as 01 04, 81 04, 01 05,
        // 81 05. The high bit of the first byte marks a release.
        const bool press = i % 2 == 0;
        const bool a = (i / 2) % 2 == 0;
        lines.append(QString(a ? "A" : "B") + (press ? "    [Down]" : "      [Up]"));
        encoding += char(press ? 0x01 : 0x81);
        encoding += char(a ? 0x04 : 0x05);
    }
    encoding += QByteArray::fromHex("0000");
    writeMacro(*m_modules, "keys", 16, QString());
    QVERIFY(m_view->saveMacroIni(QStringLiteral("keys"), lines).toBool());
    link.hid.waitForWriteTransfer();

    QCOMPARE(m_dialogs->warnings.size(), warned ? 1 : 0);
    QCOMPARE(macroFrames(link).size(), 1);
    // With 63 steps every step still fits, as 2 + 63 * 2 = 128. Only the end word is cut off, and
    // that alone causes the warning.
    QCOMPARE(slotBlock(link, 16).toHex(' '), swappedBlock(encoding).toHex(' '));
    m_view->setDeviceLink(nullptr);
}

// The class has Q_OBJECT inside a .cpp file, so the generated moc code is included below, where
// the class is already defined.
QTEST_MAIN(tst_ViewMacro)
#include "tst_viewmacro.moc"
