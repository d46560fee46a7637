// SPDX-License-Identifier: GPL-3.0-or-later
// skingen: paints every picture of the shipped skins.
//   skingen OUTDIR [--sheet DIR]
// writes OUTDIR/skin1/... and OUTDIR/skin2/...; with --sheet also DIR/skin<N>-sheet.png, every
// picture of a skin on one page. Writes nothing when the UI's picture table and the painted
// pictures disagree.
#include "catalogue.h"
#include "skintable.h"
#include "skintheme.h"
#include "skinwriter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Painting needs no screen; the contact sheet's labels need fonts, which offscreen provides.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Paints the pictures of the q5config skins."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("outdir"), QStringLiteral("Directory that receives skin1/, skin2/ ..."));
    const QCommandLineOption sheetOption(QStringLiteral("sheet"),
        QStringLiteral("Also write a contact sheet per skin into <dir>."), QStringLiteral("dir"));
    parser.addOption(sheetOption);
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }

    const SkinWriter writer(parser.positionalArguments().constFirst());
    const PictureList pictures = skinPictures();
    // A skin the documents cannot find their pictures in is not written.
    QString error;
    const SkinTable table = uiSkinTable(&error);
    const QStringList mismatches = error.isEmpty() ? tableMismatches(table, pictures) : QStringList { error };
    for (const QString &line : mismatches)
        std::fprintf(stderr, "skingen: %s\n", qPrintable(line));
    if (!mismatches.isEmpty())
        return 1;
    for (const SkinTheme &theme : allThemes()) {
        if (!writer.write(theme, pictures, &error)) {
            std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
            return 1;
        }
        if (parser.isSet(sheetOption)) {
            const QString path = QDir(parser.value(sheetOption))
                                     .filePath(QStringLiteral("skin%1-sheet.png").arg(theme.number));
            if (!SkinWriter::savePng(contactSheet(theme, pictures), path, &error)) {
                std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
                return 1;
            }
        }
        std::printf("skin%d: %lld pictures\n", theme.number, static_cast<long long>(pictures.size()));
    }
    return 0;
}
