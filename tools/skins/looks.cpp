// SPDX-License-Identifier: GPL-3.0-or-later
#include "looks.h"

#include "paintkit.h"

#include <QPen>

using namespace paintkit;

namespace looks {

// Each surface fills a BoxLook with mixes of the theme's colours, passes it to drawBox, then adds
// shadow or highlight lines on top where it needs them. The icon functions skip the box and paint
// a path directly. Nothing is remembered between calls, and painter settings are saved and
// restored around each change, so surfaces can be drawn in any sequence that suits the picture.
void button(QPainter &p, const QRect &r, const SkinTheme &t, bool lit, qreal radius)
{
    BoxLook look;
    look.radius = radius;
    if (lit) {
        look.top = mix(t.raised, t.accentDeep, 0.42);
        look.bottom = mix(t.panel, t.accentDeep, 0.22);
        look.border = t.accent;
        look.sheen = withAlpha(lighter(t.accent, 40), 110);
    } else {
        look.top = lighter(t.raised, 3);
        look.bottom = t.panel;
        look.border = t.rim;
        look.sheen = QColor(255, 255, 255, 22);
    }
    drawBox(p, r, look);
    // Second, fainter ring just inside the border. Its radius shrinks with the rectangle, 3 to 2
    // by default, so the two corners stay concentric.
    if (lit)
        strokeRounded(p, r.adjusted(1, 1, -1, -1), radius - 1, withAlpha(t.accent, 60));
}

void field(QPainter &p, const QRect &r, const SkinTheme &t, qreal radius)
{
    // The sheen stays unset, so drawBox skips it and the row under the top border is free for the
    // shadow.
    BoxLook look;
    look.radius = radius;
    look.top = mix(t.sunken, t.panel, 0.35);
    look.bottom = mix(t.panel, t.raised, 0.5);
    look.border = t.rim;
    drawBox(p, r, look);
    // Shadow under the top edge: the field sits below the surface.
    fadeLineH(p, r.left() + 2, r.right() - 2, r.top() + 1, QColor(0, 0, 0, 90), 2);
    // This highlight lies on the border row itself, so it has to follow drawBox, which strokes the
    // border last.
    fadeLineH(p, r.left() + 3, r.right() - 3, r.bottom(), QColor(255, 255, 255, 16), 3);
}

void well(QPainter &p, const QRect &r, const SkinTheme &t, qreal radius)
{
    BoxLook look;
    look.radius = radius;
    look.top = t.sunken;
    look.bottom = mix(t.sunken, t.panel, 0.5);
    look.border = mix(t.rim, t.sunken, 0.3);
    drawBox(p, r, look);
    fadeLineH(p, r.left() + 2, r.right() - 2, r.top() + 1, QColor(0, 0, 0, 110), 2);
}

void panel(QPainter &p, const QRect &r, const SkinTheme &t, int alpha, qreal radius)
{
    BoxLook look;
    look.radius = radius;
    look.top = withAlpha(mix(t.panel, t.raised, 0.25), alpha);
    look.bottom = withAlpha(mix(t.panel, t.ink, 0.45), alpha);
    // The border's alpha never drops below 200, so a faint panel keeps a clear edge: alpha 120
    // gives a fill of 120 and a border of 200.
    look.border = withAlpha(t.rim, std::max(alpha, 200));
    look.sheen = QColor(255, 255, 255, 18);
    drawBox(p, r, look);
}

void ledCell(QPainter &p, const QRect &r, const SkinTheme &t, bool lit, qreal radius)
{
    BoxLook look;
    look.radius = radius;
    if (lit) {
        look.top = mix(t.accent, QColor(255, 255, 255), 0.1);
        look.bottom = mix(t.accent, t.accentDeep, 0.55);
        look.border = mix(t.accent, t.accentDeep, 0.35);
        look.sheen = QColor(255, 255, 255, 120);
    } else {
        look.top = lighter(t.raised, 4);
        look.bottom = mix(t.raised, t.panel, 0.5);
        look.border = mix(t.rim, t.raised, 0.2);
        look.sheen = QColor(255, 255, 255, 16);
    }
    drawBox(p, r, look);
}

void icon(QPainter &p, const QPainterPath &shape, const SkinTheme &t, bool lit)
{
    if (lit) {
        // The halo rounds 2.5 up to three layers and spreads 3 px beyond the shape; closer to the
        // picture's edge it is cut off.
        glowFill(p, shape, t.accent, 2.5);
    } else {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(t.glyph);
        p.drawPath(shape);
        p.restore();
    }
}

void strokedIcon(QPainter &p, const QPainterPath &line, qreal width, const SkinTheme &t, bool lit)
{
    if (lit) {
        glowStroke(p, line, t.accent, width, 2.5);
    } else {
        p.save();
        p.setPen(QPen(t.glyph, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
        p.restore();
    }
}

} // namespace looks
