// SPDX-License-Identifier: GPL-3.0-or-later
// The UI documents come compiled with the program: loading every one of them compiles no QML, which
// shows as nothing written to Qt's QML disk cache (a document compiled at run time is saved there).
#include "previewtypes.h"

#include <QDir>
#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList cacheFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QFileInfo(it.next()).fileName();
    return files;
}

} // namespace

class tst_CompiledUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadingTheDocumentsCompilesNothing();

private:
    QTemporaryDir m_cache;
};

void tst_CompiledUi::initTestCase()
{
    QVERIFY(m_cache.isValid());
    // Read when the first engine starts, so this process's cache is the empty folder.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    registerPreviewTypes(); // as the program does before its first document
    if (qEnvironmentVariableIsSet("QML_DISABLE_DISK_CACHE"))
        QSKIP("the QML disk cache is off, so compiling at run time leaves no trace");
}

void tst_CompiledUi::loadingTheDocumentsCompilesNothing()
{
    QQmlEngine engine;

    // A document from outside the program is compiled here, and so cached: the check can see it.
    QTemporaryDir sources;
    const QString outside = sources.filePath(QStringLiteral("Outside.qml"));
    QFile file(outside);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\nItem { width: 2 * 3 }\n");
    file.close();
    QQmlComponent probe(&engine, QUrl::fromLocalFile(outside));
    QVERIFY2(probe.isReady(), qPrintable(probe.errorString()));
    const QStringList probeOnly = cacheFiles(m_cache.path());
    QCOMPARE(probeOnly.size(), 1);

    // Every document by its own address; the script libraries come in through their imports.
    QStringList documents;
    QDirIterator it(QStringLiteral(":/modules/qml"), { QStringLiteral("*.qml") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        documents << it.next();
    QVERIFY(documents.contains(QStringLiteral(":/modules/qml/main.qml")));
    for (const QString &path : std::as_const(documents)) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + path));
        QVERIFY2(component.isReady(), qPrintable(path + QLatin1Char(' ') + component.errorString()));
    }
    QCOMPARE(cacheFiles(m_cache.path()), probeOnly);
}

QTEST_MAIN(tst_CompiledUi)
#include "tst_compiledui.moc"
