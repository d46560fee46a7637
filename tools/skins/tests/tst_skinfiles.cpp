// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped skins hold every picture the generator paints, at its size; the PNG form chosen by
// the writer is lossless; the colour bar shows what a click on it decodes; a panel kept as sides and
// bands shows as it was painted; the documents' table of pictures names what the skins hold.
#include "bands.h"
#include "catalogue.h"
#include "colourbar.h"
#include "skintable.h"
#include "skintheme.h"
#include "skinwriter.h"
#include "testmodules.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// Compares three things with one another: the list of pictures the painters can produce, the skin
// files shipped in the data directory, and the names the QML documents use. Most slots take the
// painted or listed form as the truth and check files or tables against it; the table and colour
// bar checks also run on small fixed inputs. Qt Test calls each slot ending in _data first and
// then the slot of the same name once for each row. No slot depends on another's result; they
// share just the static helpers, and files are written only into temporary directories.
class tst_SkinFiles : public QObject {
    Q_OBJECT

private:
    static QString skinDir(const SkinTheme &theme)
    {
        return shippedDataDir() + QStringLiteral("/img/skin%1").arg(theme.number);
    }
    // The path has to match exactly. An unknown one gives an empty Picture instead of a failure,
    // so a renamed picture must be renamed in the callers too.
    static Picture pictureAt(const QString &path)
    {
        for (const Picture &p : skinPictures())
            if (p.path == path)
                return p;
        return {};
    }

    // The first pixel where actual is not expected (fully transparent pixels are alike whatever
    // their colour), or nothing.
    static QString firstDifference(const QImage &expected, const QImage &actual)
    {
        // Equal sizes let the loops below use one pair of coordinates for both images. An image
        // that failed to load has size 0 x 0, so it is reported here against any painted picture.
        if (actual.size() != expected.size())
            return QStringLiteral("size %1 x %2 instead of %3 x %4")
                .arg(actual.width())
                .arg(actual.height())
                .arg(expected.width())
                .arg(expected.height());
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb a = expected.pixel(x, y), b = actual.pixel(x, y);
                // A pixel is skipped only when both alphas are 0: 00ffffff equals 00000000, but
                // 01000000 against 00000000 is a difference.
                if (a != b && (qAlpha(a) != 0 || qAlpha(b) != 0))
                    return QStringLiteral("(%1, %2): %3 instead of %4")
                        .arg(x)
                        .arg(y)
                        .arg(b, 8, 16, QLatin1Char('0'))
                        .arg(a, 8, 16, QLatin1Char('0'));
            }
        }
        // Empty means alike; the callers test isEmpty() and otherwise print the text as the
        // failure message.
        return QString();
    }

private Q_SLOTS:
    void shippedPictureHasItsSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        for (const SkinTheme &theme : allThemes())
            for (const Picture &p : skinPictures())
                QTest::newRow(qPrintable(QStringLiteral("skin%1/%2").arg(theme.number).arg(p.path)))
                    << skinDir(theme) + "/" + p.path << p.size;
    }
    void shippedPictureHasItsSize()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QImage image(file);
        // Tells a file that is absent or unreadable from one with the wrong size, which the next
        // check would report as 0 x 0.
        QVERIFY2(!image.isNull(), qPrintable(file));
        QCOMPARE(image.size(), size);
    }

    void shippedSkinHasNoStrayFiles()
    {
        QSet<QString> known;
        for (const Picture &p : skinPictures())
            known.insert(p.path);
        for (const SkinTheme &theme : allThemes()) {
            // A skin directory that does not exist yields no files and passes here;
            // shippedPictureHasItsSize is the slot that fails then.
            QDirIterator it(skinDir(theme), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                // The known paths are relative to the skin directory and use forward slashes, the
                // form relativeFilePath returns, so the set lookup is a plain string match.
                const QString relative = QDir(skinDir(theme)).relativeFilePath(it.next());
                QVERIFY2(known.contains(relative), qPrintable(relative));
            }
        }
    }

    void colourBarBands_data()
    {
        QTest::addColumn<qreal>("pos");
        QTest::addColumn<QColor>("colour");
        // The positions count in eighths of the bar: 0.25 is 2/8, the start of band 2, and 0.875
        // is 7/8, the start of band 7. Half of band 0 is 0.0625, where red is half of 255, 127.5,
        // rounded up to 128.
        QTest::newRow("start is black") << 0.0 << QColor(0, 0, 0);
        QTest::newRow("middle of band 0") << 0.0625 << QColor(128, 0, 0);
        QTest::newRow("start of band 2") << 0.25 << QColor(255, 255, 0);
        QTest::newRow("start of band 4") << 0.5 << QColor(0, 255, 255);
        QTest::newRow("start of band 7") << 0.875 << QColor(255, 255, 255);
        QTest::newRow("end is black") << 1.0 << QColor(0, 0, 0);
    }
    void colourBarBands()
    {
        QFETCH(qreal, pos);
        QFETCH(QColor, colour);
        QCOMPARE(colourBarAt(pos), colour);
    }

    void shippedColourBarMatchesTheBands()
    {
        const Picture bar = pictureAt(QStringLiteral("common/colorbar.png"));
        for (const SkinTheme &theme : allThemes()) {
            const QImage image(skinDir(theme) + "/" + bar.path);
            // Also stops a picture that did not load before its width and pixels are used.
            QCOMPARE(image.size(), bar.size);
            const int row = image.height() / 2;
            // Dividing by width - 1 puts the first column at 0.0 and the last at 1.0; in a bar 101
            // pixels wide, column 50 is 0.5. Dividing by the width would leave the end of the
            // range untested and shift the other columns.
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, row), colourBarAt(qreal(x) / (image.width() - 1)));
        }
    }

    void savedPngIsLossless_data()
    {
        QTest::addColumn<QString>("path");
        // The rows are picked to lead savePng to its different forms: palette, no alpha channel,
        // and full colour with alpha.
        QTest::newRow("few colours, alpha") << "common/chk_1.png";
        QTest::newRow("opaque") << "common/colorbar.png";
        QTest::newRow("many colours, alpha") << "frame/web_1.png";
        QTest::newRow("large, rounded corners") << "background.png";
    }
    void savedPngIsLossless()
    {
        QFETCH(QString, path);
        const QImage painted = SkinWriter::render(pictureAt(path), cyanTheme());
        QTemporaryDir dir;
        // The folder x does not exist yet, so savePng has to create it for this to pass.
        const QString file = dir.filePath(QStringLiteral("x/y.png"));
        QString error;
        QVERIFY2(SkinWriter::savePng(painted, file, &error), qPrintable(error));
        // The file may come back as a palette image or without alpha; one common format makes it
        // comparable with the painting.
        const QImage loaded = QImage(file).convertToFormat(QImage::Format_ARGB32);
        const QString difference = firstDifference(painted, loaded);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A row left out of a band, or a side too narrow for a corner, shows as a wrong pixel.
    void bandedPanelReassemblesAsPainted_data()
    {
        // The rows carry indexes, and the test calls allThemes() and bandedPictures() again to
        // resolve them, so both must return the same order on every call.
        QTest::addColumn<int>("themeIndex");
        QTest::addColumn<int>("pictureIndex");
        const QList<SkinTheme> themes = allThemes();
        const BandedList banded = bandedPictures();
        for (int t = 0; t < themes.size(); ++t)
            for (int b = 0; b < banded.size(); ++b)
                QTest::newRow(
                    qPrintable(QStringLiteral("skin%1/%2").arg(themes[t].number).arg(banded[b].sidesPath)))
                    << t << b;
    }
    void bandedPanelReassemblesAsPainted()
    {
        QFETCH(int, themeIndex);
        QFETCH(int, pictureIndex);
        const SkinTheme theme = allThemes().at(themeIndex);
        const BandedPicture banded = bandedPictures().at(pictureIndex);
        // The whole panel is painted now, while its sides and bands are read from the shipped
        // skin. After a change to a panel's painter, this fails until the skins are generated
        // again.
        const QImage painted = SkinWriter::render(banded.whole, theme);
        const QImage shown = reassembled(QImage(skinDir(theme) + "/" + banded.sidesPath),
            QImage(skinDir(theme) + "/" + banded.bandsPath), banded);
        const QString difference = firstDifference(painted, shown);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Every picture the documents read by name is painted in every skin, and every painted one is
    // named once or addressed by a pattern.
    void uiTableMatchesThePictures()
    {
        QString error;
        const SkinTable table = uiSkinTable(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!table.pictures.isEmpty());
        // All mismatches are collected and joined one to a line, so a single run shows the full
        // list.
        const QStringList mismatches = tableMismatches(table, skinPictures());
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    }

    void tableMismatchIsFound_data()
    {
        QTest::addColumn<QStringList>("named"); // name=file
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QStringList>("expected");
        // This pattern covers kb/k1-0.png, one of the two pictures in the test, which leaves a.png
        // as the one that needs a name.
        const QStringList keys { QStringLiteral("kb/k*-0.png") };
        QTest::newRow("all named") << QStringList { "a=a.png" } << keys << QStringList();
        QTest::newRow("named, not painted")
            << QStringList { "a=a.png", "b=b.png" } << keys << QStringList { "b (b.png) is not painted" };
        QTest::newRow("painted, not named")
            << QStringList() << keys << QStringList { "a.png is painted but nothing names it" };
        QTest::newRow("two names") << QStringList { "a=a.png", "also=a.png" } << keys
                                   << QStringList { "a.png has two names: a and also" };
        QTest::newRow("pattern matching nothing")
            << QStringList { "a=a.png" } << (keys + QStringList { "kb/m*.png" })
            << QStringList { "pattern kb/m*.png matches no picture" };
        // A * must not cross a slash: if it did, k*-0.png would match kb/k1-0.png and neither
        // message would appear. The lists are compared in order, so messages about pictures come
        // before those about patterns.
        QTest::newRow("pattern stays in its folder")
            << QStringList { "a=a.png" } << QStringList { "k*-0.png" }
            << QStringList { "kb/k1-0.png is painted but nothing names it",
                   "pattern k*-0.png matches no picture" };
    }
    void tableMismatchIsFound()
    {
        QFETCH(QStringList, named);
        QFETCH(QStringList, patterns);
        QFETCH(QStringList, expected);
        SkinTable table;
        // The first section is the name and the rest is the file: "also=a.png" becomes also and
        // a.png.
        for (const QString &entry : named)
            table.pictures.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        table.byPattern = patterns;
        // The painters are left empty, so tableMismatches has to work from the paths without
        // rendering.
        const PictureList pictures { { QStringLiteral("a.png"), { 1, 1 }, {} },
            { QStringLiteral("kb/k1-0.png"), { 1, 1 }, {} } };
        QCOMPARE(tableMismatches(table, pictures), expected);
    }

    // A misspelt or removed picture name in a document would show nothing, without a warning from
    // the linter: skin.<name> is an object the context chain brings.
    void documentsReadOnlyTablePictures()
    {
        QString error;
        const SkinTable table = uiSkinTable(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Captures the first identifier after "skin.", so skin.logo.width gives logo. The text is
        // searched as it stands, comments and strings included.
        const QRegularExpression use(QStringLiteral("\\bskin\\.([A-Za-z_$][A-Za-z0-9_$]*)"));
        QStringList unknown;
        // Without this, a moved folder or a renamed skin object would leave nothing to check and
        // the test would pass with an empty list.
        bool seen = false;
        for (const char *folder : { "ui/modules/qml", "tests/qml" }) {
            QDirIterator it(QStringLiteral(Q5_SOURCE_DIR "/") + QLatin1String(folder),
                { QStringLiteral("*.qml"), QStringLiteral("*.js") }, QDir::Files,
                QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
                const QString text = QString::fromUtf8(file.readAll());
                for (auto m = use.globalMatch(text); m.hasNext();) {
                    const QString name = m.next().captured(1);
                    seen = true;
                    if (!table.pictures.contains(name))
                        unknown.append(it.fileName() + QStringLiteral(": skin.") + name);
                }
            }
        }
        QVERIFY(seen);
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char('\n'))));
    }

    void unwritableTargetIsReported()
    {
        QTemporaryDir dir;
        // An existing file of that name makes creating the directory fail whatever the user's
        // rights are, which a read-only directory would not do for an administrator. It relies on
        // cyanTheme() having number 1.
        QFile blocker(dir.filePath(QStringLiteral("skin1")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the skin directory should go
        blocker.close();
        QString error;
        QVERIFY(!SkinWriter(dir.path()).write(cyanTheme(), skinPictures(), &error));
        QVERIFY2(error.contains(QStringLiteral("skin1")), qPrintable(error));
    }
};

// Runs without a window system, so a build machine needs no display. Painting on a QImage works
// this way, but QPixmap and text drawn with fonts need a QGuiApplication.
QTEST_GUILESS_MAIN(tst_SkinFiles)
#include "tst_skinfiles.moc"
