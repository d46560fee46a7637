// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts a banded panel into its sides and bands, and puts them back together as the window does.
#include "bands.h"

#include "skinwriter.h"

namespace {

// Each piece is cut from a fresh render of the whole panel: piecesOf() gives the two sizes and
// painters, and those painters render through painted() and copy rectangles out. reassembled() is
// the inverse, choosing a source pixel for every output position. The offsets in paintSides() and
// paintBands() must therefore stay in step with those in reassembled(), or the rebuilt panel no
// longer matches.
QImage painted(const BandedPicture &banded, const SkinTheme &theme)
{
    return SkinWriter::render(banded.whole, theme).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Copies, never blends: each piece holds the panel's own pixels.
void copy(QPainter &p, const QPoint &to, const QImage &from, const QRect &part)
{
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(to, from, part);
}

void paintSides(QPainter &p, const QRect &r, const SkinTheme &theme, const BandedPicture &banded)
{
    const QImage whole = painted(banded, theme);
    const int b = banded.border, rows = whole.height() - banded.top - banded.bottom;
    // One column more than the border: column b is the middle one. With a border of 16, columns 0
    // to 16 land here and the right side fills 17 to 32.
    copy(p, r.topLeft() + QPoint(0, banded.top), whole, QRect(0, banded.top, b + 1, rows));
    copy(p, r.topLeft() + QPoint(b + 1, banded.top), whole, QRect(whole.width() - b, banded.top, b, rows));
}

void paintBands(QPainter &p, const QRect &r, const SkinTheme &theme, const BandedPicture &banded)
{
    const QImage whole = painted(banded, theme);
    copy(p, r.topLeft(), whole, QRect(0, 0, whole.width(), banded.top));
    // The bottom band moves up to lie directly under the top one, at row banded.top.
    copy(p, r.topLeft() + QPoint(0, banded.top), whole,
        QRect(0, whole.height() - banded.bottom, whole.width(), banded.bottom));
}

} // namespace

BandedList bandedPictures()
{
    return pageBackgrounds() << keyboardBody();
}

PictureList piecesOf(const BandedPicture &banded)
{
    const QSize size = banded.whole.size;
    // The painters capture banded by value, so they stay usable after the caller's object is gone.
    return {
        { banded.sidesPath, { 2 * banded.border + 1, size.height() },
            [banded](QPainter &p, const QRect &r, const SkinTheme &t) { paintSides(p, r, t, banded); } },
        { banded.bandsPath, { size.width(), banded.top + banded.bottom },
            [banded](QPainter &p, const QRect &r, const SkinTheme &t) { paintBands(p, r, t, banded); } },
    };
}

QImage reassembled(const QImage &sides, const QImage &bands, const BandedPicture &banded)
{
    const QImage s = sides.convertToFormat(QImage::Format_ARGB32);
    const QImage b = bands.convertToFormat(QImage::Format_ARGB32);
    const QSize size = banded.whole.size;
    const int border = banded.border, bottomStart = size.height() - banded.bottom;
    QImage out(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            QRgb pixel;
            // Band rows are tested first because the sides picture is clear there. For a width of
            // 300 and a border of 16, x 284 reads column 17 of the sides.
            if (y < banded.top)
                pixel = b.pixel(x, y);
            else if (y >= bottomStart)
                pixel = b.pixel(x, banded.top + y - bottomStart);
            else if (x < border)
                pixel = s.pixel(x, y);
            else if (x >= size.width() - border)
                pixel = s.pixel(x - (size.width() - 2 * border - 1), y);
            else
                pixel = s.pixel(border, y);
            out.setPixel(x, y, pixel);
        }
    }
    return out;
}
