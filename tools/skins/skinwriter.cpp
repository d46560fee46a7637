// SPDX-License-Identifier: GPL-3.0-or-later
#include "skinwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>

// Paints each picture on a transparent image of its own size, reduces it to a compact pixel format
// without visible loss, and saves it as PNG under the skin's directory. write chains render and
// savePng for a whole skin, while contactSheet reuses render to lay the pictures out on one page.
// The root directory is the only state. Failures come back as false with *error set.
SkinWriter::SkinWriter(QString rootDir)
    : m_rootDir(std::move(rootDir))
{
}

QImage SkinWriter::render(const Picture &picture, const SkinTheme &theme)
{
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    picture.paint(p, image.rect(), theme);
    p.end();
    // Painting uses premultiplied alpha; the result has straight alpha, so colour values read from
    // it are the real ones.
    return image.convertToFormat(QImage::Format_ARGB32);
}

namespace {

// Expects 32-bit pixels, since it reads each line as QRgb.
bool isOpaque(const QImage &argb)
{
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// The image with a colour table when it has at most 256 distinct colours, else a null image.
QImage asPalette(const QImage &argb)
{
    QHash<QRgb, int> index;
    QList<QRgb> table;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Fully transparent pixels count as one colour whatever their hidden RGB. The second
            // pass must apply the same rule, because a colour missing from the index would
            // silently become entry 0.
            const QRgb c = qAlpha(line[x]) == 0 ? 0 : line[x];
            if (index.contains(c))
                continue;
            // Reached only for a new colour, so exactly 256 colours still fit and the 257th gives
            // up. Indices therefore stay within 0 to 255, which a uchar holds.
            if (table.size() == 256)
                return {};
            index.insert(c, int(table.size()));
            table.append(c);
        }
    }
    QImage indexed(argb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            out[x] = uchar(index.value(qAlpha(line[x]) == 0 ? 0 : line[x]));
    }
    return indexed;
}

} // namespace

bool SkinWriter::savePng(const QImage &image, const QString &path, QString *error)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage compact = asPalette(argb);
    // With too many colours for a table, an opaque image still sheds its alpha channel.
    if (compact.isNull())
        compact = isOpaque(argb) ? argb.convertToFormat(QImage::Format_RGB32) : argb;
    // Picture paths contain subfolders, so missing parents are created too; an existing directory
    // counts as success.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot create the directory of %1").arg(path);
        return false;
    }
    QImageWriter writer(path, "png");
    writer.setQuality(0); // strongest compression; PNG stays lossless
    if (!writer.write(compact)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}

bool SkinWriter::write(const SkinTheme &theme, const PictureList &pictures, QString *error) const
{
    const QString skinDir = QDir(m_rootDir).filePath(QStringLiteral("skin%1").arg(theme.number));
    for (const Picture &picture : pictures) {
        // Stops at the first failure; pictures saved before it stay on disk.
        if (!savePng(render(picture, theme), QDir(skinDir).filePath(picture.path), error))
            return false;
    }
    return true;
}

QImage contactSheet(const SkinTheme &theme, const PictureList &pictures)
{
    const int sheetWidth = 1600, margin = 12, labelHeight = 14;
    struct Placed {
        QImage image;
        QString label;
        QRect at;
    };
    QFont font;
    font.setPixelSize(10);
    const QFontMetrics metrics(font);
    QList<Placed> placed;
    int x = margin, y = margin, rowHeight = 0;
    const auto place = [&](const QImage &image, const QString &label) {
        const int w = std::max(image.width(), metrics.horizontalAdvance(label)),
                  h = image.height() + labelHeight;
        // Starts a new row when the cell would cross the right margin: at x = 1500 a cell 100 px
        // wide ends at 1600, past 1588, and wraps.
        if (x + w > sheetWidth - margin) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        placed.append({ image, label, QRect(x, y, image.width(), image.height()) });
        x += w + margin;
        rowHeight = std::max(rowHeight, h);
    };
    for (const Picture &picture : pictures) {
        const QImage image = SkinWriter::render(picture, theme);
        place(image, picture.path);
        // Small pictures get an enlarged copy, scaled without smoothing so that each pixel shows
        // as a 3 x 3 block.
        if (image.width() <= 80 && image.height() <= 80)
            place(image.scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation), "x3");
    }
    // The height is known only once everything is placed, hence a list first and painting second.
    QImage sheet(sheetWidth, y + rowHeight + margin, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&sheet);
    // A checkerboard makes transparent areas visible. Its tiles cover the whole sheet, so no
    // separate clearing is needed.
    for (int ty = 0; ty < sheet.height(); ty += 8)
        for (int tx = 0; tx < sheet.width(); tx += 8)
            p.fillRect(tx, ty, 8, 8, ((tx + ty) / 8) % 2 ? QColor(40, 40, 40) : QColor(58, 58, 58));
    p.setFont(font);
    p.setPen(QColor(220, 220, 220));
    for (const Placed &item : placed) {
        p.drawImage(item.at.topLeft(), item.image);
        // drawText takes the baseline, set 2 px above the end of the label strip to leave room for
        // descenders.
        p.drawText(QPoint(item.at.left(), item.at.bottom() + labelHeight - 2), item.label);
    }
    p.end();
    return sheet;
}
