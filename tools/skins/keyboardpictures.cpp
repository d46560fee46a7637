// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard picture: its body and one key picture per key type, with the frame shown over a
// hovered, selected or changed key.
#include "bands.h"
#include "catalogue.h"
#include "looks.h"
#include "paintkit.h"

using namespace paintkit;

namespace {

using T = const SkinTheme &;
using P = QPainter &;
using R = const QRect &;

const int keyPitch = 32; // a key of w x h units is (32w - 2) x (32h - 2) px

struct KeyType {
    int type;
    qreal widthUnits;
    qreal heightUnits;
};

const KeyType keyTypes[] = {
    { 1, 1, 1 },
    { 2, 1.25, 1 },
    { 3, 1.5, 1 },
    { 4, 1.75, 1 },
    { 5, 2, 1 },
    { 6, 2.25, 1 },
    { 7, 2.75, 1 },
    { 8, 6.25, 1 },
    { 9, 1, 2 },
};

QSize keySize(const KeyType &k)
{
    return QSize(int(keyPitch * k.widthUnits) - 2, int(keyPitch * k.heightUnits) - 2);
}

void paintKey(P p, R r, T t)
{
    // Dark, neutral cap: the pages draw the key's name over it in any colour.
    BoxLook skirt;
    skirt.radius = 4;
    skirt.top = mix(t.keySkirt, t.keyFace, 0.35);
    skirt.bottom = mix(t.keySkirt, QColor(0, 0, 0), 0.3);
    skirt.border = mix(t.keySkirt, t.rimLight, 0.35);
    drawBox(p, r, skirt);

    const QRect face = r.adjusted(3, 2, -3, -4);
    BoxLook top;
    top.radius = 3;
    top.top = lighter(t.keyFace, 4);
    top.bottom = mix(t.keyFace, t.keySkirt, 0.35);
    top.border = mix(t.keyFace, t.rimLight, 0.25);
    top.sheen = QColor(255, 255, 255, 20);
    drawBox(p, face, top);
}

void paintKeyFrame(P p, R r, T t)
{
    fillRounded(p, QRectF(r.adjusted(1, 1, -1, -1)), 3, withAlpha(t.accent, 26));
    strokeRounded(p, r, 4, t.accent);
    strokeRounded(p, r.adjusted(1, 1, -1, -1), 3, withAlpha(t.accent, 110));
    strokeRounded(p, r.adjusted(2, 2, -2, -2), 2, withAlpha(t.accent, 40));
}

void paintBody(P p, R r, T t)
{
    BoxLook caseLook;
    caseLook.radius = 10;
    caseLook.top = mix(t.raised, t.panel, 0.3);
    caseLook.bottom = mix(t.panel, t.ink, 0.6);
    caseLook.border = t.rim;
    caseLook.sheen = QColor(255, 255, 255, 26);
    drawBox(p, r, caseLook);
    // The plate the keys stand on: keys sit 9 px in from the body's edges.
    const QRect plate = r.adjusted(5, 5, -5, -5);
    BoxLook plateLook;
    plateLook.radius = 6;
    plateLook.top = t.sunken;
    plateLook.bottom = mix(t.sunken, t.panel, 0.4);
    plateLook.border = mix(t.sunken, QColor(0, 0, 0), 0.5);
    drawBox(p, plate, plateLook);
    fadeLineH(p, plate.left() + 6, plate.right() - 6, plate.bottom() + 1, QColor(255, 255, 255, 18), 20);
    // Light strip along the front edge.
    fadeLineH(p, 40, r.width() - 41, r.bottom(), withAlpha(t.accent, 200), 140);
    fadeLineH(p, 80, r.width() - 81, r.bottom() - 1, withAlpha(t.accent, 70), 140);
}

} // namespace

BandedPicture keyboardBody()
{
    // The fade lines under the case's top edge and along its front are the only rows that change
    // across the body.
    return { "model_kb/model.png", "model_kb/model_bands.png", { "keyboard body", { 736, 224 }, paintBody },
        16, 2, 5 };
}

PictureList keyboardPictures()
{
    PictureList list = piecesOf(keyboardBody());
    for (const KeyType &k : keyTypes) {
        const QString stem = QStringLiteral("model_kb/k%1").arg(k.type);
        list.append({ stem + "-0.png", keySize(k), paintKey });
        list.append({ stem + "-1.png", keySize(k), paintKeyFrame });
    }
    return list;
}
