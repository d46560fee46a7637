// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module (and Qt Multimedia with it) is loaded only once a sound is on and will play.
#include "soundbank.h"
#include "testmodules.h"

#include <QFile>
#include <QtTest>

class tst_SoundBank : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchedOffLoadsNothing();
    void loadedWhen_data();
    void loadedWhen();
};

namespace {
bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

void useBuiltModule(SoundBank &bank)
{
    bank.setModuleDirectories({ binDir() });
}
} // namespace

// First, while nothing in this process has loaded Multimedia.
void tst_SoundBank::switchedOffLoadsNothing()
{
    TestModules modules;
    SoundBank bank(modules.paths());
    useBuiltModule(bank);
    bank.setEnabled(false); // the stored setting, before the first frame
    bank.bringUp();
    for (int slot = 0; slot < SoundBank::SlotCount; ++slot)
        bank.play(slot);
    bank.clearAll();
    QVERIFY(bank.isUp());
    QVERIFY(!bank.isLoaded());
    QVERIFY(!mapped("libq5sound.so"));
    QVERIFY(!mapped("libQt6Multimedia"));

    // Switching the sounds on loads them for the sound that follows.
    bank.setEnabled(true);
    QVERIFY(bank.isLoaded());
    QVERIFY(mapped("libq5sound.so"));
}

void tst_SoundBank::loadedWhen_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("before"); // -1 none; 0..4 played before the sounds come up
    QTest::addColumn<bool>("direct"); // playBackground() called after they are up
    QTest::addColumn<bool>("loaded");

    QTest::newRow("on, nothing asked yet") << true << -1 << false << true;
    QTest::newRow("on, start-up sound waiting") << true << 1 << false << true;
    QTest::newRow("off, a click") << false << 4 << false << false;
    // The background music played directly ignores the switch, so it loads the module.
    QTest::newRow("off, background played directly") << false << -1 << true << true;
}

void tst_SoundBank::loadedWhen()
{
    QFETCH(bool, enabled);
    QFETCH(int, before);
    QFETCH(bool, direct);
    QFETCH(bool, loaded);
    TestModules modules;
    SoundBank bank(modules.paths());
    useBuiltModule(bank);
    bank.setEnabled(enabled);
    if (before >= 0)
        bank.play(before);
    QVERIFY(!bank.isLoaded()); // never before the first frame
    bank.bringUp();
    if (direct)
        bank.playBackground();
    QCOMPARE(bank.isLoaded(), loaded);
    if (before >= 0)
        QCOMPARE(bank.source(before).isEmpty(), !enabled);
}

QTEST_GUILESS_MAIN(tst_SoundBank)
#include "tst_soundbank.moc"
