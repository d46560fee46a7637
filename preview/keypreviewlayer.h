// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QVariantList>

#include <vector>

// The keys of the lighting preview drawn by one item: each key's picture (chosen by its key
// type), a tint and its name, both in the key's colour and alpha, and over them the key's frame
// while it is framed. The keys are plain descriptions (place, size, type, name); their colours
// and frames are set here by number, and only the key's area is repainted. One item with one
// dirty area per frame costs the software renderer far less than a hundred small items, each of
// which makes it redraw everything below through its own rectangle.
class KeyPreviewLayer : public QQuickPaintedItem {
    Q_OBJECT
    // The keys: objects with x, y, width, height (in this item's coordinates), keyType and name.
    // New keys show no colour and no frame.
    Q_PROPERTY(QVariantList keys READ keys WRITE setKeys NOTIFY keysChanged)
    // Picture address per key type (index = type); an empty address: no picture.
    Q_PROPERTY(QVariantList keyPictures READ keyPictures WRITE setKeyPictures NOTIFY keyPicturesChanged)
    // Frame picture address per key type, drawn over a framed key; read when first drawn.
    Q_PROPERTY(
        QVariantList framePictures READ framePictures WRITE setFramePictures NOTIFY framePicturesChanged)
    // A picture drawn below the keys, its top left at backgroundOrigin in this item's coordinates
    // (the keyboard's body). Where it and the key pictures cover the whole item, the item is
    // opaque and the renderer draws nothing below it.
    Q_PROPERTY(QUrl background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(QPointF backgroundOrigin READ backgroundOrigin WRITE setBackgroundOrigin NOTIFY
            backgroundOriginChanged)
    // A background kept as its sides (backgroundBorder columns on each side and one middle column)
    // is drawn backgroundWidth wide, its middle column repeated between them; with no border it is
    // drawn as it is.
    Q_PROPERTY(
        int backgroundBorder READ backgroundBorder WRITE setBackgroundBorder NOTIFY backgroundBorderChanged)
    Q_PROPERTY(
        qreal backgroundWidth READ backgroundWidth WRITE setBackgroundWidth NOTIFY backgroundWidthChanged)
    // The legends' font; a legend too wide for its key shrinks down to minimumPixelSize, and is
    // elided there if it still does not fit.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(
        int minimumPixelSize READ minimumPixelSize WRITE setMinimumPixelSize NOTIFY minimumPixelSizeChanged)
public:
    explicit KeyPreviewLayer(QQuickItem *parent = nullptr);

    QVariantList keys() const { return m_keySource; }
    void setKeys(const QVariantList &keys);
    QVariantList keyPictures() const { return m_pictureSources; }
    void setKeyPictures(const QVariantList &sources);
    QVariantList framePictures() const { return m_frameSources; }
    void setFramePictures(const QVariantList &sources);
    QUrl background() const { return m_background; }
    void setBackground(const QUrl &source);
    QPointF backgroundOrigin() const { return m_backgroundOrigin; }
    void setBackgroundOrigin(const QPointF &origin);
    int backgroundBorder() const { return m_backgroundBorder; }
    void setBackgroundBorder(int border);
    qreal backgroundWidth() const { return m_backgroundWidth; }
    void setBackgroundWidth(qreal width);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    int minimumPixelSize() const { return m_minimumPixelSize; }
    void setMinimumPixelSize(int size);

    void paint(QPainter *painter) override;

    // A key's colour with its alpha (transparent: none) and whether its frame shows; a key
    // number outside the keys is passed over.
    Q_INVOKABLE void setKeyColor(int key, const QColor &color);
    Q_INVOKABLE QColor keyColor(int key) const;
    Q_INVOKABLE void setKeyFramed(int key, bool framed);
    Q_INVOKABLE bool keyFramed(int key) const;

    // The legend as laid out for a key (for tests): its text after eliding and its pixel size.
    Q_INVOKABLE QString legendText(int key) const;
    Q_INVOKABLE int legendPixelSize(int key) const;

Q_SIGNALS:
    void keysChanged();
    void keyPicturesChanged();
    void framePicturesChanged();
    void backgroundChanged();
    void backgroundOriginChanged();
    void backgroundBorderChanged();
    void backgroundWidthChanged();
    void fontChanged();
    void minimumPixelSizeChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    struct Key {
        QRectF rect;
        int type = 0;
        QString name;
        QColor color = Qt::transparent;
        bool framed = false;
        QString legendText;
        int legendPixelSize = 0;
        QList<QGlyphRun> legend;
        QPointF legendOrigin;
    };

    void invalidate();
    void repaintKey(const Key &key);
    void loadFramePictures();
    // A property that changes the layout: stored, the layer laid out again, its signal sent.
    template <typename T>
    void setLayoutProperty(T &member, const T &value, void (KeyPreviewLayer::*changed)())
    {
        if (value == member)
            return;
        member = value;
        invalidate();
        Q_EMIT(this->*changed)();
    }
    void layoutKeys();
    void layoutLegend(Key &key) const;
    void loadPictures();
    // The background and the key pictures, where they meet area.
    void drawPictures(QPainter &painter, const QRectF &area) const;
    void drawBackground(QPainter &painter) const;
    void fitTextureToScene();
    QImage loadPicture(const QUrl &source) const;

    std::vector<Key> m_keys;
    QVariantList m_keySource;
    QVariantList m_pictureSources;
    QVariantList m_frameSources;
    QUrl m_background;
    QPointF m_backgroundOrigin;
    int m_backgroundBorder = 0;
    qreal m_backgroundWidth = 0;
    QFont m_font;
    int m_minimumPixelSize = 6;
    // The pictures as they were read, each once; a repaint draws them again where it needs them,
    // so nothing of the layer's size is kept beside what the renderer keeps.
    QImage m_backgroundPicture;
    QHash<int, QImage> m_keyPictureOfType;
    QHash<int, QImage> m_framePictureOfType;
    bool m_layoutDirty = true;
};
