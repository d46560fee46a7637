// SPDX-License-Identifier: GPL-3.0-or-later
// Where the glyphs of a caption with 【 】 come from once the program's bracket font is installed.
#include "bracketfont.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

class tst_BracketFont : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void captionFaces_data();
    void captionFaces();
};

namespace {

struct Faces {
    QString latin;
    QString brackets;
    qreal bracketAdvance = -1;
};

Faces facesOf(const QString &family, bool bold)
{
    QFont font(family);
    font.setPixelSize(14);
    font.setBold(bold);
    QTextLayout layout(QStringLiteral("KEY【 PRESS ANY 】"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Faces faces;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        // The bracket run is the one of two glyphs.
        if (run.glyphIndexes().size() == 2) {
            faces.brackets = raw.familyName();
            faces.bracketAdvance = raw.advancesForGlyphIndexes({ run.glyphIndexes().first() }).first().x();
        } else {
            faces.latin = raw.familyName();
        }
    }
    return faces;
}

} // namespace

void tst_BracketFont::initTestCase()
{
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK JP")))
        QSKIP("fonts-noto-cjk is not installed (tools/deps.sh installs it)");
    QVERIFY(installBracketFont());
}

void tst_BracketFont::captionFaces_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("brackets");
    // Arial is an alias: it must still resolve to its metric twin, not to the new family.
    QTest::newRow("Latin UI font") << "Arial" << false << "Liberation Sans"
                                   << "Q5 Brackets";
    QTest::newRow("Latin UI font, bold") << "Arial" << true << "Liberation Sans"
                                         << "Q5 Brackets";
    QTest::newRow("installed Latin font") << "DejaVu Sans" << false << "DejaVu Sans"
                                          << "Q5 Brackets";
    QTest::newRow("CJK UI font keeps its own") << "Noto Sans CJK SC" << false << "Noto Sans CJK SC"
                                               << "Noto Sans CJK SC";
}

void tst_BracketFont::captionFaces()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(QString, latin);
    QFETCH(QString, brackets);
    const Faces faces = facesOf(family, bold);
    if (brackets == family) {
        QCOMPARE(faces.latin, latin); // one run: the whole caption in the CJK face
        return;
    }
    QCOMPARE(faces.latin, latin);
    QCOMPARE(faces.brackets, brackets);
    // The same width as the CJK face's brackets, so captions keep their layout.
    QFont cjk(QStringLiteral("Noto Sans CJK JP"));
    cjk.setPixelSize(14);
    cjk.setBold(bold);
    const QRawFont reference = QRawFont::fromFont(cjk);
    const quint32 glyph = reference.glyphIndexesForString(QStringLiteral("【")).value(0);
    QCOMPARE(faces.bracketAdvance, reference.advancesForGlyphIndexes({ glyph }).value(0).x());
}

QTEST_MAIN(tst_BracketFont)
#include "tst_bracketfont.moc"
