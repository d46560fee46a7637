// SPDX-License-Identifier: GPL-3.0-or-later
// Every name the UI documents and the QML tests' stand-ins call on the native objects exists on
// them: a slot renamed or removed on one side fails here, not in a page nobody opened.
#include "followcontroller.h"
#include "myqquickview.h"
#include "ui_controler.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QString sourceDir = QStringLiteral(Q5_SOURCE_DIR);

bool hasMember(const QMetaObject &meta, const QString &name)
{
    for (int i = 0; i < meta.methodCount(); ++i) {
        if (QString::fromLatin1(meta.method(i).name()) == name)
            return true;
    }
    return meta.indexOfProperty(name.toLatin1().constData()) >= 0;
}

// Names called as `object.name(` in the files under folder (QML and JS); object is a pattern (the
// documents reach the follower through a property of their own as well). Only calls count: the
// tests' stand-ins also hold what they recorded, which the tests read without calling.
QSet<QString> namesUsed(const QString &folder, const QString &object)
{
    const QRegularExpression use(QStringLiteral("\\b(?:%1)\\.([A-Za-z_][A-Za-z_0-9]*)\\s*\\(").arg(object));
    QSet<QString> names;
    QDirIterator it(sourceDir + QLatin1Char('/') + folder,
        { QStringLiteral("*.qml"), QStringLiteral("*.js") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = use.globalMatch(text); match.hasNext();)
            names.insert(match.next().captured(1));
    }
    return names;
}

// The text of each block that starts where start matches, up to its closing brace.
QStringList blocks(const QString &text, const QRegularExpression &start)
{
    QStringList found;
    for (auto match = start.globalMatch(text); match.hasNext();) {
        const qsizetype open = match.next().capturedEnd() - 1;
        int depth = 0;
        for (qsizetype i = open; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('{'))
                ++depth;
            else if (text.at(i) == QLatin1Char('}') && --depth == 0) {
                found << text.mid(open, i - open + 1);
                break;
            }
        }
    }
    return found;
}

// Slots the QML tests' stand-ins for the view declare: the functions of the shared ViewDouble and of
// every ViewDouble a test makes, and the members of the proxies that stand in for it.
QSet<QString> standInSlots()
{
    const QRegularExpression standIn(QStringLiteral("\\bViewDouble\\s*\\{|\\bui_View:\\s*new Proxy\\(\\{"));
    const QRegularExpression member(QStringLiteral(
        "\\bfunction\\s+([A-Za-z_][A-Za-z_0-9]*)\\s*\\(|\\b([A-Za-z_][A-Za-z_0-9]*):\\s*function\\b"));
    QSet<QString> names;
    QDirIterator it(sourceDir + QStringLiteral("/tests/qml"), { QStringLiteral("*.qml") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QStringList declared
            = path.endsWith(QLatin1String("/ViewDouble.qml")) ? QStringList { text } : blocks(text, standIn);
        for (const QString &block : declared) {
            for (auto match = member.globalMatch(block); match.hasNext();) {
                const auto m = match.next();
                names.insert(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
            }
        }
    }
    return names;
}

} // namespace

class tst_DocumentCalls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesExistOnTheNativeObjects_data();
    void namesExistOnTheNativeObjects();
    void standInsDeclareOnlyTheViewsSlots();
};

void tst_DocumentCalls::namesExistOnTheNativeObjects_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("object");
    QTest::addColumn<const QMetaObject *>("meta");
    for (const QString &folder : { QStringLiteral("ui/modules/qml"), QStringLiteral("tests/qml") }) {
        QTest::addRow("ui_View in %s", qPrintable(folder))
            << folder << QStringLiteral("ui_View") << &myQQuickView::staticMetaObject;
        QTest::addRow("ui_Ctl in %s", qPrintable(folder))
            << folder << QStringLiteral("ui_Ctl") << &Ui_Controler::staticMetaObject;
        QTest::addRow("ui_Follow in %s", qPrintable(folder))
            << folder << QStringLiteral("ui_Follow|follow") << &FollowController::staticMetaObject;
    }
}

void tst_DocumentCalls::namesExistOnTheNativeObjects()
{
    QFETCH(QString, folder);
    QFETCH(QString, object);
    QFETCH(const QMetaObject *, meta);
    const QSet<QString> used = namesUsed(folder, object);
    if (folder.startsWith(QLatin1String("ui")))
        QVERIFY2(!used.isEmpty(), "no use found: is the source folder right?");
    QStringList missing;
    for (const QString &name : used) {
        // A stand-in's helpers of the test's own begin with an underscore.
        if (!name.startsWith(QLatin1Char('_')) && !hasMember(*meta, name))
            missing << name;
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(),
        qPrintable(object + QStringLiteral(" has no ") + missing.join(QStringLiteral(", "))));
}

void tst_DocumentCalls::standInsDeclareOnlyTheViewsSlots()
{
    const QSet<QString> declared = standInSlots();
    QVERIFY2(declared.contains(QStringLiteral("playMedia_Index")), "the shared ViewDouble was not read");
    QStringList missing;
    for (const QString &name : declared) {
        if (!name.startsWith(QLatin1Char('_')) && !hasMember(myQQuickView::staticMetaObject, name))
            missing << name;
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(),
        qPrintable(QStringLiteral("ui_View has no ") + missing.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(tst_DocumentCalls)
#include "tst_documentcalls.moc"
