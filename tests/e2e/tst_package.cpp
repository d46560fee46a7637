// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop entry and AppStream metainfo validate, and cpack builds a Debian package that holds
// everything an installation needs and that lintian finds no error in.
#include <QImageReader>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Each check but metainfoShowsTheProgram() runs outside tools to their end through run() and
// judges them by exit code, merged output or both, which come back in a Run. The static files are
// checked straight from the source tree, while debianPackage() has cpack build into a temporary
// directory and hands the resulting .deb to dpkg-deb and lintian. A missing validator, dpkg tool
// or lintian skips the check instead of failing it, so a run without failures may still have left
// some of them out.
struct Run {
    int exitCode = -1;
    QByteArray output;
};

Run run(const QString &program, const QStringList &arguments, const QString &workingDirectory = QString())
{
    QProcess p;
    // Tools differ in which stream they complain on; merged, a search of the output finds a
    // message from either.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(workingDirectory);
    p.start(program, arguments);
    // The limit is three minutes, as QProcess's default of 30 seconds is short for a package
    // build. The second wait collects the killed process, so that its status and last output are
    // there to read.
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
    }
    // A crash or a kill after the timeout becomes -1, so a comparison with 0 fails for these too.
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll() };
}

bool have(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// The source directory is glued in at compile time, so the path does not depend on where the test
// is started.
QString packaging(const QString &name)
{
    return QStringLiteral(Q5_SOURCE_DIR "/packaging/") + name;
}

} // namespace

class tst_Package : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shippedFilesValidate_data();
    void shippedFilesValidate();
    void metainfoShowsTheProgram();
    void debianPackage();
};

// A row is a tool and its arguments. The test body knows nothing of the file's kind, so a further
// file needs only a further row.
void tst_Package::shippedFilesValidate_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop entry") << "desktop-file-validate"
                                   << QStringList { packaging("q5config.desktop") };
    QTest::newRow("autostart entry") << "desktop-file-validate"
                                     << QStringList { packaging("q5config-follow.desktop") };
    // With --no-net the result does not depend on a network. The screenshots are compared with the
    // files in the source tree by metainfoShowsTheProgram().
    QTest::newRow("metainfo") << "appstreamcli"
                              << QStringList { "validate", "--pedantic", "--no-net",
                                     packaging("com.example.Q5Config.metainfo.xml") };
    // lexgrog parses the page's name and description line as the manual page index does, and fails
    // if it cannot.
    QTest::newRow("man page") << "lexgrog" << QStringList { packaging("q5config.1") };
}

void tst_Package::shippedFilesValidate()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    if (!have(tool))
        QSKIP(qPrintable(tool + " is not installed (tools/deps.sh --test installs it)"));
    const Run result = run(tool, arguments);
    QVERIFY2(result.exitCode == 0, result.output.constData());
    // desktop-file-validate reports problems with exit code 0.
    QVERIFY2(
        !result.output.contains("error:") && !result.output.contains("warning:"), result.output.constData());
}

// What software centres show and match: pictures that exist in docs/screenshots at the size given,
// the developer, the desktop entry it launches and the keyboard it is for.
void tst_Package::metainfoShowsTheProgram()
{
    QFile file(packaging(QStringLiteral("com.example.Q5Config.metainfo.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList images;
    QString developer, launchable, modalias;
    bool defaultShot = false;
    // A parse error also ends this loop, which is why hasError() is asked after it: a file cut
    // short would otherwise look fully read.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The view points into the reader and holds only until it reads on, so a branch calls
        // readElementText() after the name has been matched.
        const QStringView name = xml.name();
        if (name == QLatin1String("screenshot")) {
            // Once true it stays true, so a later screenshot without the type does not undo the
            // default one.
            defaultShot
                = defaultShot || xml.attributes().value(QLatin1String("type")) == QLatin1String("default");
        } else if (name == QLatin1String("image")) {
            // The attributes belong to the start tag and must be read before readElementText()
            // moves on to the end tag. A missing width or height becomes 0 and fails the size
            // comparison below.
            const QSize size(xml.attributes().value(QLatin1String("width")).toInt(),
                xml.attributes().value(QLatin1String("height")).toInt());
            const QString url = xml.readElementText();
            QVERIFY2(url.startsWith(QLatin1String("https://")), qPrintable(url));
            // Only the last part of the URL counts: a/b/main.png is looked for as
            // docs/screenshots/main.png.
            const QString shot
                = QStringLiteral(Q5_SOURCE_DIR "/docs/screenshots/") + url.section(QLatin1Char('/'), -1);
            QVERIFY2(QFileInfo::exists(shot), qPrintable(shot));
            // QImageReader takes the size from the picture itself; for an unreadable one it is
            // invalid and matches no stated size.
            QCOMPARE(QImageReader(shot).size(), size);
            images.append(url);
        } else if (name == QLatin1String("developer")) {
            developer = xml.attributes().value(QLatin1String("id")).toString();
        } else if (name == QLatin1String("launchable")) {
            launchable = xml.readElementText();
        } else if (name == QLatin1String("modalias")) {
            modalias = xml.readElementText();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(!images.isEmpty());
    QVERIFY(defaultShot);
    QVERIFY(!developer.isEmpty());
    QCOMPARE(launchable, QStringLiteral("q5config.desktop"));
    // In a USB modalias, v and p are followed by the vendor and product ids in four hex digits
    // each. The star after d leaves the device version open.
    QCOMPARE(modalias, QStringLiteral("usb:v1209p0007d*"));
}

void tst_Package::debianPackage()
{
    if (!have(QStringLiteral("dpkg-deb")) || !have(QStringLiteral("dpkg-shlibdeps")))
        QSKIP("dpkg-dev is not installed (tools/deps.sh --test installs it)");
    QTemporaryDir out;
    // cpack reads its configuration from the directory it runs in, hence the build directory; -B
    // sends the package to the fresh temporary one, where no older package can be picked up.
    const Run cpack = run(QStringLiteral(Q5_CPACK_COMMAND),
        { QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out.path() },
        QStringLiteral(Q5_BUILD_DIR));
    QVERIFY2(cpack.exitCode == 0, cpack.output.constData());
    const QStringList debs = QDir(out.path()).entryList({ QStringLiteral("*.deb") });
    // A failed comparison leaves the test here, so debs.first() is not reached with an empty list.
    QCOMPARE(debs.size(), 1);
    const QString deb = out.filePath(debs.first());

    const Run contents = run(QStringLiteral("dpkg-deb"), { QStringLiteral("--contents"), deb });
    QCOMPARE(contents.exitCode, 0);
    // The listing gives names as ./path after a space, so the added space ties a match to the
    // start of the name. A trailing slash asks for a folder's entry.
    for (const char *path : { "./usr/bin/q5config", "./usr/share/q5config/modules/setting/HWDef.bin",
             "./usr/share/q5config/modules/setting/apConfigD.bin", "./usr/share/q5config/modules/i18n/",
             "./usr/share/q5config/modules/img/skin1/", "./usr/share/q5config/modules/media/00.mp3",
             "./usr/share/applications/q5config.desktop",
             "./usr/share/icons/hicolor/scalable/apps/q5config.svg",
             "./usr/share/metainfo/com.example.Q5Config.metainfo.xml",
             "./usr/lib/udev/rules.d/70-q5config.rules", "./usr/share/man/man1/q5config.1.gz",
             "./usr/share/doc/q5config/copyright", "./usr/share/bash-completion/completions/q5config",
             "./usr/share/zsh/vendor-completions/_q5config",
             "./usr/share/fish/vendor_completions.d/q5config.fish" })
        QVERIFY2(contents.output.contains(QByteArray(" ") + path), path);
    // The window's executable, with the program's private files.
    QVERIFY2(contents.output.contains("/q5config/q5config-window\n"), contents.output.constData());
    QVERIFY2(!contents.output.contains(".lock"), contents.output.constData());

    const Run control = run(QStringLiteral("dpkg-deb"), { QStringLiteral("--info"), deb });
    QCOMPARE(control.exitCode, 0);
    // The comma ends the name: without it, a longer one such as qml6-module-qtquick-controls would
    // match too. postinst is found among the control files that --info lists.
    for (const char *field : { "libqt6quick6", "libhidapi-hidraw0", "qml6-module-qtquick,",
             "qml6-module-qtqml-models", "postinst" })
        QVERIFY2(control.output.contains(field), control.output.constData());

    // This comes last, so the contents and control data have been checked even when the test is
    // reported as skipped.
    if (!have(QStringLiteral("lintian")))
        QSKIP("lintian is not installed (tools/deps.sh --test installs it)");
    // A limit of 0 makes lintian show every occurrence of a tag.
    const Run lint
        = run(QStringLiteral("lintian"), { QStringLiteral("--tag-display-limit"), QStringLiteral("0"), deb });
    // Errors are lines beginning with "E: ". The first line has no line break before it and needs
    // the startsWith() test; warnings, "W: ", are let through.
    QVERIFY2(!lint.output.contains("\nE: ") && !lint.output.startsWith("E: "), lint.output.constData());
}

QTEST_GUILESS_MAIN(tst_Package)
#include "tst_package.moc"
