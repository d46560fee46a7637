// SPDX-License-Identifier: GPL-3.0-or-later
// Imports and exports through the view's slots given hostile files: pipes, devices, links, huge
// sparse files, links planted in the macro library. Each is refused in bounded time and leaves
// every file as it was.
#include "macrolibrary.h"
#include "myqquickview.h"
#include "scripteddialogs.h"
#include "testmodules.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

namespace {

// What an entry is, without following a link: its type, link target and content.
QString describeEntry(const QString &path)
{
    // lstat looks at the link itself where stat would follow it, so replacing a link with a plain
    // file shows up as a difference.
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
    // Has to come before the open below: opening a pipe for reading waits until someone opens it
    // for writing.
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe");
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("device");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    // The size and the first 64 bytes stand for the content, so the 1 GB file is not read through.
    return QStringLiteral("file %1 %2").arg(st.st_size).arg(QString::fromLatin1(file.read(64).toHex()));
}

} // namespace

class tst_ViewHostileFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedAndNothingTouched_data();
    void refusedAndNothingTouched();
};

// For imports and exports the second column names the kind of file placed at the picked path. For
// a macro save it is the target of the planted link; a relative target counts from macro/, so
// ../setting/p1.bin is the first profile.
void tst_ViewHostileFiles::refusedAndNothingTouched_data()
{
    QTest::addColumn<QString>("operation"); // profile import/export, macro import/export, macro save
    QTest::addColumn<QString>("hostile"); // the file the dialog answers with, or the planted macro
    QTest::newRow("profile import of a pipe") << "profile import"
                                              << "pipe";
    QTest::newRow("profile import of a link to /dev/zero") << "profile import"
                                                           << "zero";
    QTest::newRow("profile import of a 1 GB sparse file") << "profile import"
                                                          << "sparse";
    QTest::newRow("profile export onto a pipe") << "profile export"
                                                << "pipe";
    QTest::newRow("profile export onto a device link") << "profile export"
                                                       << "null";
    QTest::newRow("macro import of a pipe") << "macro import"
                                            << "pipe";
    QTest::newRow("macro import of a 1 GB sparse file") << "macro import"
                                                        << "sparse";
    QTest::newRow("macro export onto a pipe") << "macro export"
                                              << "pipe";
    QTest::newRow("macro export onto a device link") << "macro export"
                                                     << "null";
    QTest::newRow("macro linked to a profile file") << "macro save"
                                                    << "../setting/p1.bin";
    QTest::newRow("macro linked outside the tree") << "macro save"
                                                   << "<outside>";
}

void tst_ViewHostileFiles::refusedAndNothingTouched()
{
    QFETCH(QString, operation);
    QFETCH(QString, hostile);
    TestModules modules;
    // Known contents for the files that a followed link or a half-done import could change.
    // outside.txt lies beside the modules/ tree, not in it.
    QVERIFY(modules.writeFile("setting/p1.bin", "[color]\ncolor=1, 2, 3\n"));
    QVERIFY(modules.writeFile("macro/m.bin", "[config]\nindex=-1\ntotal=1\n[macro]\n0=A    [Down]\n"));
    QVERIFY(modules.writeFile("../outside.txt", "outside\n"));
    const QString picked = modules.path("../picked.pf");
    if (hostile == "pipe") {
        // Nobody holds the other end, so a plain blocking open of this pipe would never return.
        QCOMPARE(::mkfifo(QFile::encodeName(picked).constData(), 0600), 0);
    } else if (hostile == "zero") {
        QVERIFY(QFile::link("/dev/zero", picked));
    } else if (hostile == "null") {
        QVERIFY(QFile::link("/dev/null", picked));
    } else if (hostile == "sparse") {
        QFile f(picked);
        // Setting the length to 1 << 30 bytes without writing any data gives a file that is huge
        // to read but quick to create.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 30));
    } else {
        // A link planted in the library under the name of a macro.
        hostile.replace("<outside>", modules.path("../outside.txt"));
        QVERIFY(QFile::link(hostile, modules.path("macro/planted.bin")));
    }
    // Paths that do not exist in a given row are watched too. They are described as missing, so a
    // file created there by mistake is noticed.
    const QStringList watched { modules.path("setting/p1.bin"), modules.path("macro/m.bin"),
        modules.path("../outside.txt"), picked, modules.path("macro/planted.bin"), "/dev/null", "/dev/zero" };
    QStringList before;
    for (const QString &path : watched)
        before.append(describeEntry(path));

    QElapsedTimer clock;
    clock.start();
    {
        // The view lives in its own block: settings still pending are written when it is
        // destroyed, and that has to happen before the files are described again. The time for it
        // counts towards the limit.
        ScriptedView v;
        v.dialogs->answers = { picked };
        if (operation == "profile import")
            v.view.loadProfile(0);
        else if (operation == "profile export")
            v.view.saveProfile(0);
        else if (operation == "macro import")
            v.view.loadMacroIniFromFile(QStringLiteral("m"));
        else if (operation == "macro export")
            v.view.saveMacroIniToFile(QStringLiteral("m"));
        else {
            // The link carries a macro's name, but saving through it must report failure and the
            // list of macros must not offer it. setMacroIniConfig gives no result that is checked
            // here, so the comparison of the files shows whether it wrote anything.
            QVERIFY(!v.view.saveMacroIni(QStringLiteral("planted"), { "B    [Down]" }).toBool());
            v.view.setMacroIniConfig(QStringLiteral("planted"), { 3, 1 });
            QVERIFY(!v.view.getMacroIniNames().contains("planted.bin"));
        }
        // Lets work queued on the event loop, such as delayed settings writes, run while the view
        // still exists.
        QCoreApplication::processEvents();
    }
    // The limit catches a call that reads its way through a large or endless file; a call that
    // blocks for good would not get this far.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QStringList after;
    for (const QString &path : watched)
        after.append(describeEntry(path));
    QCOMPARE(after, before);
    // No temporary file left beside any target.
    QCOMPARE(QDir(modules.path("setting")).entryList({ "p1.bin*" }, QDir::AllEntries | QDir::System),
        QStringList { "p1.bin" });
}

QTEST_MAIN(tst_ViewHostileFiles)
#include "tst_viewhostilefiles.moc"
