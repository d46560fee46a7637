// SPDX-License-Identifier: GPL-3.0-or-later
// The real file dialogs and warning box: a slot that opens one returns before the user answers, no
// other handler runs inside it, and what it did after the dialog happens when the user picks.
#include "myqquickview.h"
#include "testmodules.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Finds the dialog by walking the application's top-level windows and returns the first visible
// one of the asked type, or null. Hidden ones are skipped, so the same call serves to wait for a
// dialog to appear and for it to go away.
template <typename Dialog> Dialog *shownDialog()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *dialog = qobject_cast<Dialog *>(window);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// Each test works on a fresh module tree and a real view, calls one slot and then polls
// shownDialog(), which lets the event loop run so that the dialog can come up. The first two
// detect a nested event loop with a flag that is true only during the slot call, read by a timer
// queued beforehand. The last destroys the view while its dialog is still open.
class tst_StandardDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void slotReturnsBeforeTheAnswer_data();
    void slotReturnsBeforeTheAnswer();
    void warningDoesNotWait();
    void viewGoneWithDialogOpen();
};

void tst_StandardDialogs::slotReturnsBeforeTheAnswer_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("suggested"); // the name a save dialog offers
    // Profile numbers in the slots count from 0 while file names count from 1, so saveProfile(1)
    // is expected to offer P02.pf.
    QTest::newRow("profile save") << "profile save"
                                  << "P02.pf";
    QTest::newRow("profile load") << "profile load"
                                  << "";
    QTest::newRow("macro export") << "macro export"
                                  << "m.mc";
    QTest::newRow("macro import") << "macro import"
                                  << "";
    QTest::newRow("background") << "background"
                                << "";
}

void tst_StandardDialogs::slotReturnsBeforeTheAnswer()
{
    QFETCH(QString, action);
    QFETCH(QString, suggested);
    TestModules modules;
    QTemporaryDir outside;
    myQQuickView view;
    const QString macro = view.createMacroIni().toString();
    QVERIFY(!macro.isEmpty());
    // A known name in place of the generated one, since the suggested m.mc and the copied
    // macro/m.bin both depend on it.
    view.renameMacroIniFile(macro, QStringLiteral("m"));
    QVERIFY(view.saveMacroIni(QStringLiteral("m"), { QStringLiteral("10   [Delay]") }).toBool());
    // The import needs an existing file to pick; the copy can only be made after the save above
    // has written m.bin.
    QVERIFY(QFile::copy(modules.path("macro/m.bin"), outside.filePath("import.mc")));
    // Only the first bytes of a PNG: the background row compares the picked path and never looks
    // at the picture.
    QVERIFY(modules.writeFile("bg.png", "\x89PNG"));

    QSignalSpy profileResults(&view, &myQQuickView::profileFileFinished);
    QSignalSpy macroResults(&view, &myQQuickView::macroFileFinished);
    QSignalSpy pictures(&view, &myQQuickView::customFilePicked);
    // Sums all three signals, so a total of 1 also proves that no result came through one of the
    // others.
    const std::function<int()> answers
        = [&] { return int(profileResults.size() + macroResults.size() + pictures.size()); };

    // A handler queued before the slot must run after it, not inside its dialog.
    bool inSlot = false;
    bool ranInside = false;
    // A zero timer fires as soon as events are handled. Were the slot to run its own event loop,
    // that would be while inSlot is still true.
    QTimer::singleShot(0, &view, [&] {
        ranInside = inSlot;
        if (QDialog *nested = shownDialog<QFileDialog>(); nested && inSlot)
            nested->reject(); // so a nested dialog cannot hang the test
    });
    inSlot = true;
    if (action == "profile save")
        view.saveProfile(1);
    else if (action == "profile load")
        view.loadProfile(1);
    else if (action == "macro export")
        view.saveMacroIniToFile(QStringLiteral("m"));
    else if (action == "macro import")
        view.loadMacroIniFromFile(QStringLiteral("m"));
    else
        view.getCustomFilePath();
    inSlot = false;
    // No result may exist yet: the slot has returned and nobody has picked a file.
    QCOMPARE(answers(), 0);
    QTRY_VERIFY(shownDialog<QFileDialog>());
    QVERIFY(!ranInside);

    QFileDialog *dialog = shownDialog<QFileDialog>();
    QString picked;
    if (!suggested.isEmpty()) {
        // value(0) yields an empty string if nothing is selected, so that case fails the
        // comparison instead of asserting inside the list.
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), suggested);
        picked = outside.filePath(suggested);
    } else if (action == "profile load") {
        picked = modules.path("setting/p1.bin");
    } else if (action == "macro import") {
        picked = outside.filePath("import.mc");
    } else {
        picked = modules.path("bg.png");
    }
    dialog->selectFile(picked);
    // QFileDialog declares accept() protected, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
    QTRY_COMPARE(answers(), 1);
    // The profile and macro signals carry the path as their fourth argument, customFilePicked as
    // its first.
    if (action.startsWith("profile"))
        QCOMPARE(profileResults.at(0).at(3).toString(), picked);
    else if (action.startsWith("macro"))
        QCOMPARE(macroResults.at(0).at(3).toString(), picked);
    else
        QCOMPARE(pictures.at(0).at(0).toString(), picked);
    // The folder outside started empty and this name was not put there, so the file exists only if
    // the save really wrote it.
    if (!suggested.isEmpty())
        QVERIFY(QFileInfo::exists(picked));
}

void tst_StandardDialogs::warningDoesNotWait()
{
    TestModules modules;
    myQQuickView view;
    const QString macro = view.createMacroIni().toString();
    QStringList tooLong;
    // Forty delay steps, from 10 up to 400. Saving them must succeed; it is binding the macro to a
    // key that brings up the warning.
    for (int i = 1; i <= 40; ++i)
        tooLong.append(QString::number(i * 10) + QStringLiteral("   [Delay]"));
    QVERIFY(view.saveMacroIni(macro, tooLong).toBool());
    bool inSlot = true;
    bool ranInside = false;
    QTimer::singleShot(0, &view, [&] {
        ranInside = inSlot;
        // Closes a box opened inside the slot, which would otherwise wait for an answer for ever;
        // ranInside then fails the test.
        if (QMessageBox *nested = shownDialog<QMessageBox>(); nested && inSlot)
            nested->accept();
    });
    view.ui_10H_SetMacroKey(0, macro);
    inSlot = false;
    QTRY_VERIFY(shownDialog<QMessageBox>());
    QVERIFY(!ranInside);
    shownDialog<QMessageBox>()->accept();
    QTRY_VERIFY(!shownDialog<QMessageBox>());
}

void tst_StandardDialogs::viewGoneWithDialogOpen()
{
    TestModules modules;
    // Held by pointer so that the view can be destroyed in mid-test while the spy lives on to be
    // counted.
    auto view = std::make_unique<myQQuickView>();
    QSignalSpy results(view.get(), &myQQuickView::profileFileFinished);
    view->saveProfile(0);
    QTRY_VERIFY(shownDialog<QFileDialog>());
    view.reset();
    // The dialog must vanish along with the view, and without a result being reported for it.
    QTRY_VERIFY(!shownDialog<QFileDialog>());
    QCOMPARE(results.size(), 0);
}

QTEST_MAIN(tst_StandardDialogs)
#include "tst_standarddialogs.moc"
