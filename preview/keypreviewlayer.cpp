// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypreviewlayer.h"
#include "previewlog.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTextLayout>
#include <QTextOption>

namespace {

// The tint is the key's colour at this share of its alpha, inset from the picture's edge, so
// that a dark colour still shows on a dark key picture.
constexpr qreal TintShare = 0.55;
constexpr qreal TintInset = 2;
constexpr qreal TintRadius = 2;
// The legend is the key's colour lifted this far towards white: readable on its tinted key.
constexpr qreal LegendLift = 0.4;
// Room left beside the legend on each side.
constexpr qreal LegendMargin = 1;

QColor legendColor(const QColor &c)
{
    const auto lift = [](float v) { return v + (1 - v) * float(LegendLift); };
    return QColor::fromRgbF(lift(c.redF()), lift(c.greenF()), lift(c.blueF()), c.alphaF());
}

QColor tintColor(const QColor &c)
{
    QColor tint = c;
    tint.setAlphaF(c.alphaF() * float(TintShare));
    return tint;
}

struct LaidOutLine {
    QList<QGlyphRun> runs;
    qreal width = 0;
    qreal height = 0;
};

// One line of text as Qt Quick's Text lays it out (design metrics, no wrapping).
LaidOutLine layOutLine(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    LaidOutLine out;
    if (!line.isValid())
        return out;
    out.runs = layout.glyphRuns();
    out.width = line.naturalTextWidth();
    out.height = line.height();
    return out;
}

bool isOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

KeyPreviewLayer::KeyPreviewLayer(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    m_font.setPixelSize(9);
    m_font.setBold(true);
}

void KeyPreviewLayer::setKeys(const QVariantList &keys)
{
    m_keySource = keys;
    m_keys.clear();
    m_keys.reserve(size_t(keys.size()));
    for (const QVariant &v : keys) {
        const QVariantMap m = v.toMap();
        Key key;
        key.rect = QRectF(m.value(QStringLiteral("x")).toReal(), m.value(QStringLiteral("y")).toReal(),
            m.value(QStringLiteral("width")).toReal(), m.value(QStringLiteral("height")).toReal());
        key.type = m.value(QStringLiteral("keyType")).toInt();
        key.name = m.value(QStringLiteral("name")).toString();
        m_keys.push_back(key);
    }
    invalidate();
    Q_EMIT keysChanged();
}

void KeyPreviewLayer::setKeyPictures(const QVariantList &sources)
{
    setLayoutProperty(m_pictureSources, sources, &KeyPreviewLayer::keyPicturesChanged);
}

void KeyPreviewLayer::setFramePictures(const QVariantList &sources)
{
    if (sources == m_frameSources)
        return;
    m_frameSources = sources;
    m_framePictureOfType.clear();
    polish();
    update();
    Q_EMIT framePicturesChanged();
}

void KeyPreviewLayer::setKeyColor(int key, const QColor &color)
{
    if (key < 0 || key >= int(m_keys.size()))
        return;
    Key &k = m_keys[size_t(key)];
    // An invalid colour shows none, as a transparent one.
    const QColor c = color.isValid() ? color : QColor(Qt::transparent);
    if (c == k.color)
        return;
    k.color = c;
    repaintKey(k);
}

QColor KeyPreviewLayer::keyColor(int key) const
{
    return key >= 0 && key < int(m_keys.size()) ? m_keys[size_t(key)].color : QColor();
}

void KeyPreviewLayer::setKeyFramed(int key, bool framed)
{
    if (key < 0 || key >= int(m_keys.size()))
        return;
    Key &k = m_keys[size_t(key)];
    if (k.framed == framed)
        return;
    k.framed = framed;
    repaintKey(k);
}

bool KeyPreviewLayer::keyFramed(int key) const
{
    return key >= 0 && key < int(m_keys.size()) && m_keys[size_t(key)].framed;
}

void KeyPreviewLayer::repaintKey(const Key &key)
{
    if (!m_layoutDirty) {
        polish();
        update(key.rect.toAlignedRect());
    }
}

void KeyPreviewLayer::setBackground(const QUrl &source)
{
    setLayoutProperty(m_background, source, &KeyPreviewLayer::backgroundChanged);
}

void KeyPreviewLayer::setBackgroundOrigin(const QPointF &origin)
{
    setLayoutProperty(m_backgroundOrigin, origin, &KeyPreviewLayer::backgroundOriginChanged);
}

void KeyPreviewLayer::setBackgroundBorder(int border)
{
    setLayoutProperty(m_backgroundBorder, border, &KeyPreviewLayer::backgroundBorderChanged);
}

void KeyPreviewLayer::setBackgroundWidth(qreal width)
{
    setLayoutProperty(m_backgroundWidth, width, &KeyPreviewLayer::backgroundWidthChanged);
}

void KeyPreviewLayer::setFont(const QFont &font)
{
    setLayoutProperty(m_font, font, &KeyPreviewLayer::fontChanged);
}

void KeyPreviewLayer::setMinimumPixelSize(int size)
{
    setLayoutProperty(m_minimumPixelSize, size, &KeyPreviewLayer::minimumPixelSizeChanged);
}

QString KeyPreviewLayer::legendText(int key) const
{
    return key >= 0 && key < int(m_keys.size()) ? m_keys[size_t(key)].legendText : QString();
}

int KeyPreviewLayer::legendPixelSize(int key) const
{
    return key >= 0 && key < int(m_keys.size()) ? m_keys[size_t(key)].legendPixelSize : 0;
}

void KeyPreviewLayer::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        invalidate();
}

void KeyPreviewLayer::invalidate()
{
    m_layoutDirty = true;
    polish();
    update();
}

// Laid out on the UI thread before the frame, where the key items may be read.
void KeyPreviewLayer::updatePolish()
{
    if (m_layoutDirty)
        layoutKeys();
    loadFramePictures();
    fitTextureToScene();
}

// A window scaled down to fit the screen scales this item too: it paints at the size it is shown
// at, as Qt Quick's own text and pictures are drawn, rather than being shrunk from its own size
// (which drops whole pixel columns of the names).
void KeyPreviewLayer::fitTextureToScene()
{
    const QSizeF shown = mapRectToScene(boundingRect()).size();
    const QSize texture = qAbs(shown.width() - width()) < 0.5 && qAbs(shown.height() - height()) < 0.5
        ? QSize()
        : shown.toSize();
    if (texture == textureSize())
        return;
    setTextureSize(texture);
    update(); // a texture of another size is painted whole
}

void KeyPreviewLayer::layoutKeys()
{
    m_layoutDirty = false;
    for (Key &key : m_keys)
        layoutLegend(key);
    loadPictures();
}

void KeyPreviewLayer::layoutLegend(Key &key) const
{
    const QString &name = key.name;
    const qreal room = key.rect.width() - 2 * LegendMargin;
    QFont font = m_font;
    const int largest = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const int smallest = qMin(largest, qMax(1, m_minimumPixelSize));
    QString text = name;
    LaidOutLine line;
    for (int size = largest; size >= smallest; --size) {
        font.setPixelSize(size);
        line = layOutLine(text, font);
        if (line.width <= room)
            break;
        if (size == smallest) {
            text = QFontMetricsF(font).elidedText(name, Qt::ElideRight, room);
            line = layOutLine(text, font);
        }
    }
    key.legendText = text;
    key.legendPixelSize = font.pixelSize();
    key.legend = line.runs;
    key.legendOrigin = QPointF(key.rect.x() + LegendMargin + (room - line.width) / 2,
        key.rect.y() + (key.rect.height() - line.height) / 2);
}

QImage KeyPreviewLayer::loadPicture(const QUrl &source) const
{
    QUrl url = source;
    if (url.isEmpty())
        return QImage();
    if (const QQmlContext *context = qmlContext(this))
        url = context->resolvedUrl(url);
    if (const QQmlEngine *engine = qmlEngine(this))
        url = engine->interceptUrl(url, QQmlAbstractUrlInterceptor::UrlString);
    QString path;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme() == QLatin1String("qrc"))
        path = QLatin1Char(':') + url.path();
    QImage image(path);
    if (image.isNull())
        qCWarning(previewLog, "KeyPreviewLayer: cannot read the key picture %s", qPrintable(url.toString()));
    // In the form the painter draws straight away, not converted again at every repaint.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void KeyPreviewLayer::loadPictures()
{
    m_backgroundPicture = loadPicture(m_background);
    m_keyPictureOfType.clear();
    for (const Key &key : m_keys) {
        if (key.type > 0 && key.type < m_pictureSources.size() && !m_keyPictureOfType.contains(key.type))
            m_keyPictureOfType.insert(key.type, loadPicture(m_pictureSources.at(key.type).toUrl()));
    }
    // Whether the pictures cover the whole layer, from one drawing of them that is not kept.
    const QSize size = QSizeF(width(), height()).toSize();
    if (size.isEmpty()) {
        setOpaquePainting(false);
        return;
    }
    QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    drawPictures(p, QRectF(QPointF(0, 0), size));
    p.end();
    setOpaquePainting(isOpaque(drawn));
}

// Most keys never show a frame: a type's frame is read when a key of it is first framed.
void KeyPreviewLayer::loadFramePictures()
{
    for (const Key &key : m_keys) {
        if (key.framed && key.type > 0 && key.type < m_frameSources.size()
            && !m_framePictureOfType.contains(key.type))
            m_framePictureOfType.insert(key.type, loadPicture(m_frameSources.at(key.type).toUrl()));
    }
}

void KeyPreviewLayer::drawBackground(QPainter &painter) const
{
    const QImage &b = m_backgroundPicture;
    const int border = m_backgroundBorder;
    if (b.isNull())
        return;
    if (border <= 0 || 2 * border + 1 != b.width()) {
        painter.drawImage(m_backgroundOrigin, b);
        return;
    }
    // Without smoothing, the middle column stretched is every pixel of it again.
    const QPointF at = m_backgroundOrigin;
    const qreal h = b.height(), middle = qMax<qreal>(0, m_backgroundWidth - 2 * border);
    painter.drawImage(QRectF(at.x(), at.y(), border, h), b, QRectF(0, 0, border, h));
    painter.drawImage(QRectF(at.x() + border, at.y(), middle, h), b, QRectF(border, 0, 1, h));
    painter.drawImage(
        QRectF(at.x() + border + middle, at.y(), border, h), b, QRectF(border + 1, 0, border, h));
}

void KeyPreviewLayer::drawPictures(QPainter &painter, const QRectF &area) const
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(area, Qt::IntersectClip);
    drawBackground(painter);
    for (const Key &key : m_keys) {
        if (!key.rect.intersects(area))
            continue;
        const auto found = m_keyPictureOfType.constFind(key.type);
        if (found != m_keyPictureOfType.constEnd() && !found->isNull())
            painter.drawImage(key.rect, *found);
    }
    painter.restore();
}

void KeyPreviewLayer::paint(QPainter *painter)
{
    QRectF area = painter->clipBoundingRect();
    if (area.isEmpty())
        area = boundingRect();
    drawPictures(*painter, area);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    for (const Key &key : m_keys) {
        if (key.color.alpha() == 0 || !key.rect.intersects(area))
            continue;
        if (key.type > 0) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(tintColor(key.color));
            painter->drawRoundedRect(
                key.rect.adjusted(TintInset, TintInset, -TintInset, -TintInset), TintRadius, TintRadius);
        }
        painter->setPen(legendColor(key.color));
        for (const QGlyphRun &run : key.legend)
            painter->drawGlyphRun(key.legendOrigin, run);
    }
    // Frames lie over the tints and names, drawn as they are.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Key &key : m_keys) {
        if (!key.framed || !key.rect.intersects(area))
            continue;
        const auto found = m_framePictureOfType.constFind(key.type);
        if (found != m_framePictureOfType.constEnd() && !found->isNull())
            painter->drawImage(key.rect, *found);
    }
}
