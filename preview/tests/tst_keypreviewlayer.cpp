// SPDX-License-Identifier: GPL-3.0-or-later
// The preview's key painter in a real Qt Quick window (software renderer): key pictures from files
// on disk, tints and legends in the keys' colours, frames, repaints on colour changes, fitted
// legends.
#include "keypreviewlayer.h"
#include "previewtypes.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QColor PictureColor(0, 0, 200);
const QColor BodyColor(90, 90, 90);
const QColor SideColor(0, 120, 0);

const QColor FrameColor(250, 250, 0);

// Two keys of type 1 (30 x 30, a blue picture; its frame a 2 px yellow ring) and one of type 0
// (no picture) at the top left, described as the lighting picture describes its keys.
const char *const Document = R"(
import QtQuick
import Q5Preview

Item {
    id: root
    width: 200
    height: 80
    property var names: ["A", "B", "C"]
    property alias painter: layer
    Rectangle { anchors.fill: parent; color: "black" }
    KeyPreviewLayer {
        id: layer
        anchors.fill: parent
        keyPictures: ["", "key1.png"]
        framePictures: ["", "frame1.png"]
        font.pixelSize: 9
        font.bold: true
    }
    function keyList() {
        return names.map(function (name, index) {
            return { x: 40 * index, y: 0, width: 30, height: 30, keyType: index < 2 ? 1 : 0, name: name }
        })
    }
}
)";

} // namespace

class tst_KeyPreviewLayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void picturesTintsAndLegends();
    void colourChangeRepaintsTheKey();
    void legendFitsItsKey_data();
    void legendFitsItsKey();
    void framesLieOverTheKeys();
    void replacedKeysAndMissingPictures();
    void backgroundMakesTheLayerOpaque_data();
    void backgroundMakesTheLayerOpaque();
    void repaintedKeyKeepsTheStretchedBody();
    void scaledWindowPaintsAtTheShownSize();

private:
    QImage frame();
    void setKeys();

    QTemporaryDir m_dir;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_root = nullptr;
    KeyPreviewLayer *m_layer = nullptr;
};

void tst_KeyPreviewLayer::initTestCase()
{
    registerPreviewTypes();
    QImage picture(30, 30, QImage::Format_ARGB32);
    picture.fill(PictureColor);
    QVERIFY(picture.save(m_dir.filePath(QStringLiteral("key1.png"))));
    QImage ring(30, 30, QImage::Format_ARGB32);
    ring.fill(Qt::transparent);
    for (int i = 0; i < 30; ++i) {
        for (int w = 0; w < 2; ++w) {
            ring.setPixelColor(i, w, FrameColor);
            ring.setPixelColor(i, 29 - w, FrameColor);
            ring.setPixelColor(w, i, FrameColor);
            ring.setPixelColor(29 - w, i, FrameColor);
        }
    }
    QVERIFY(ring.save(m_dir.filePath(QStringLiteral("frame1.png"))));
    // Bodies larger than the layer by 10 px on each side; one with a see-through pixel.
    QImage body(220, 100, QImage::Format_ARGB32);
    body.fill(BodyColor);
    QVERIFY(body.save(m_dir.filePath(QStringLiteral("body.png"))));
    body.setPixelColor(150, 60, Qt::transparent);
    QVERIFY(body.save(m_dir.filePath(QStringLiteral("holed.png"))));
    // The same body as its sides: 12 columns on each side and the middle one.
    QImage sides(25, 100, QImage::Format_ARGB32);
    sides.fill(BodyColor);
    for (int y = 0; y < sides.height(); ++y) {
        for (int x = 0; x < 12; ++x) {
            sides.setPixelColor(x, y, SideColor);
            sides.setPixelColor(24 - x, y, SideColor);
        }
    }
    QVERIFY(sides.save(m_dir.filePath(QStringLiteral("sides.png"))));
    QFile doc(m_dir.filePath(QStringLiteral("keys.qml")));
    QVERIFY(doc.open(QIODevice::WriteOnly));
    doc.write(Document);
}

void tst_KeyPreviewLayer::init()
{
    m_engine = std::make_unique<QQmlEngine>();
    QQmlComponent component(m_engine.get(), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("keys.qml"))));
    m_root = qobject_cast<QQuickItem *>(component.create());
    QVERIFY2(m_root, qPrintable(component.errorString()));
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(200, 80);
    m_root->setParentItem(m_window->contentItem());
    m_layer = m_root->property("painter").value<KeyPreviewLayer *>();
    QVERIFY(m_layer);
    setKeys();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_KeyPreviewLayer::cleanup()
{
    m_window.reset();
    delete m_root;
    m_root = nullptr;
    m_engine.reset();
}

void tst_KeyPreviewLayer::setKeys()
{
    QVariant keys;
    QVERIFY(QMetaObject::invokeMethod(m_root, "keyList", Q_RETURN_ARG(QVariant, keys)));
    m_layer->setKeys(keys.toList());
}

QImage tst_KeyPreviewLayer::frame()
{
    return m_window->grabWindow().convertToFormat(QImage::Format_RGB32);
}

// A pixel close to the expected colour, each channel within 3.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

// Pixels of the area whose colour is near the expected one.
int countNear(const QImage &image, const QRect &area, const QColor &expected)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += near(image.pixelColor(x, y), expected) ? 1 : 0;
    }
    return n;
}

void tst_KeyPreviewLayer::picturesTintsAndLegends()
{
    m_layer->setKeyColor(0, QColor(255, 0, 0));
    m_layer->setKeyColor(2, QColor(0, 255, 0, 128));
    const QImage image = frame();
    // Unlit key: its picture as it is; picture-less key: the background.
    QCOMPARE(image.pixelColor(45, 15), PictureColor);
    QCOMPARE(image.pixelColor(41, 1), PictureColor);
    // Lit key: the picture shows at its edge, the tint (55 % of the colour) inside, the legend
    // in the colour lifted towards white (255, 102, 102) at its centre.
    QCOMPARE(image.pixelColor(0, 0), PictureColor);
    const QColor tinted(qRound(255 * 0.55), 0, qRound(200 * 0.45));
    QVERIFY(near(image.pixelColor(4, 4), tinted));
    QVERIFY(near(image.pixelColor(25, 25), tinted));
    QVERIFY(countNear(image, QRect(10, 10, 10, 10), QColor(255, 102, 102)) > 0);
    // Key without a picture: no tint, only its legend, lifted green at half alpha over black.
    QCOMPARE(image.pixelColor(84, 4), QColor(Qt::black));
    QVERIFY(countNear(image, QRect(90, 10, 10, 10), QColor(51, 128, 51)) > 0);
    QCOMPARE(countNear(image, QRect(90, 10, 10, 10), QColor(255, 102, 102)), 0);
}

void tst_KeyPreviewLayer::colourChangeRepaintsTheKey()
{
    const QImage before = frame();
    m_layer->setKeyColor(1, QColor(255, 255, 255));
    QTRY_VERIFY(countNear(frame(), QRect(50, 10, 10, 10), QColor(255, 255, 255)) > 3);
    m_layer->setKeyColor(1, QColor(255, 255, 255, 0));
    QTRY_COMPARE(frame(), before);
}

void tst_KeyPreviewLayer::legendFitsItsKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<bool>("elided");
    QTest::newRow("short") << QStringLiteral("A") << false << false;
    QTest::newRow("shrinks to fit") << QStringLiteral("PGDNX") << true << false;
    QTest::newRow("elided at the smallest size") << QStringLiteral("SCROLL LOCK KEY") << true << true;
    QTest::newRow("empty") << QString() << false << false;
}

void tst_KeyPreviewLayer::legendFitsItsKey()
{
    QFETCH(QString, name);
    QFETCH(bool, shrinks);
    QFETCH(bool, elided);
    QVariantList keys = m_layer->keys();
    QVariantMap first = keys.value(0).toMap();
    first.insert(QStringLiteral("name"), name);
    keys[0] = first;
    m_layer->setMinimumPixelSize(6);
    m_layer->setKeys(keys);
    frame();
    QCOMPARE(m_layer->legendPixelSize(0) < 9, shrinks);
    if (shrinks && elided)
        QCOMPARE(m_layer->legendPixelSize(0), 6);
    const QString text = m_layer->legendText(0);
    QCOMPARE(text != name, elided);
    if (elided)
        QVERIFY2(text.endsWith(QChar(0x2026)) && text.size() < name.size(), qPrintable(text));
    QFont font = m_layer->font();
    font.setPixelSize(m_layer->legendPixelSize(0));
    // What is drawn fits the key, 1 px clear of each side.
    QVERIFY(QFontMetricsF(font).horizontalAdvance(text) <= 28.5);
}

// A framed key shows its frame over its tint and legend; the frame goes with the flag, and a key
// type without a frame picture shows none.
void tst_KeyPreviewLayer::framesLieOverTheKeys()
{
    const QImage before = frame();
    m_layer->setKeyColor(1, QColor(255, 255, 255));
    m_layer->setKeyFramed(1, true);
    m_layer->setKeyFramed(2, true);
    QTRY_COMPARE(frame().pixelColor(40, 0), FrameColor);
    QImage image = frame();
    QCOMPARE(image.pixelColor(41, 15), FrameColor);
    QCOMPARE(image.pixelColor(69, 29), FrameColor);
    // Inside the ring the tint still shows; the picture-less key shows no frame.
    QVERIFY(near(image.pixelColor(44, 4),
        QColor(qRound(255 * 0.55), qRound(255 * 0.55), qRound(200 * 0.45 + 255 * 0.55))));
    QCOMPARE(image.pixelColor(80, 0), QColor(Qt::black));
    QVERIFY(m_layer->keyFramed(1));
    m_layer->setKeyFramed(1, false);
    m_layer->setKeyFramed(2, false);
    m_layer->setKeyColor(1, QColor(Qt::transparent));
    QTRY_COMPARE(frame(), before);
}

void tst_KeyPreviewLayer::replacedKeysAndMissingPictures()
{
    m_layer->setKeyColor(0, QColor(255, 0, 0));
    m_layer->setKeyFramed(0, true);
    QVERIFY(near(frame().pixelColor(4, 4), QColor(qRound(255 * 0.55), 0, qRound(200 * 0.45))));
    // New keys start without the colours and frames of the keys they replace.
    m_root->setProperty("names", QStringList { QStringLiteral("X"), QStringLiteral("Y") });
    setKeys();
    QCOMPARE(m_layer->keyColor(0), QColor(Qt::transparent));
    QVERIFY(!m_layer->keyFramed(0));
    QCOMPARE(frame().pixelColor(4, 4), PictureColor);
    QCOMPARE(frame().pixelColor(0, 0), PictureColor);
    // Key numbers outside the keys are passed over.
    m_layer->setKeyColor(2, QColor(255, 0, 0));
    m_layer->setKeyFramed(-1, true);
    QCOMPARE(m_layer->keyColor(2), QColor());
    // A picture that cannot be read leaves its keys without one and says so.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("cannot read the key picture .*missing.png")));
    m_layer->setKeyPictures({ QString(), QStringLiteral("missing.png") });
    QCOMPARE(frame().pixelColor(4, 4), QColor(Qt::black));
}

void tst_KeyPreviewLayer::backgroundMakesTheLayerOpaque_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("no body") << QString() << false;
    QTest::newRow("opaque body") << QStringLiteral("body.png") << true;
    QTest::newRow("body with a hole") << QStringLiteral("holed.png") << false;
    QTest::newRow("body as its sides") << QStringLiteral("sides.png") << true;
}

// The body drawn below the keys, from its origin; only a layer covered everywhere is opaque (the
// renderer then draws nothing below it, so a hole must keep it see-through).
void tst_KeyPreviewLayer::backgroundMakesTheLayerOpaque()
{
    QFETCH(QString, body);
    QFETCH(bool, opaque);
    m_layer->setBackground(body.isEmpty() ? QUrl() : QUrl(body));
    m_layer->setBackgroundOrigin(QPointF(-10, -10));
    m_layer->setBackgroundBorder(12);
    m_layer->setBackgroundWidth(220);
    const QImage image = frame();
    QCOMPARE(m_layer->opaquePainting(), opaque);
    QCOMPARE(image.pixelColor(35, 15), body.isEmpty() ? QColor(Qt::black) : BodyColor);
    QCOMPARE(image.pixelColor(15, 15), PictureColor);
    if (body == QLatin1String("sides.png")) {
        // Its sides where the whole body has its edges, the middle column everywhere between.
        QCOMPARE(image.pixelColor(1, 50), SideColor);
        QCOMPARE(image.pixelColor(2, 50), BodyColor);
        QCOMPARE(image.pixelColor(197, 50), BodyColor);
        QCOMPARE(image.pixelColor(198, 50), SideColor);
    }
}

// A key's repaint draws the sides' stretched middle under it again, not a stale or empty area.
void tst_KeyPreviewLayer::repaintedKeyKeepsTheStretchedBody()
{
    m_layer->setBackground(QUrl(QStringLiteral("sides.png")));
    m_layer->setBackgroundOrigin(QPointF(-10, -10));
    m_layer->setBackgroundBorder(12);
    m_layer->setBackgroundWidth(220);
    frame();
    m_layer->setKeyColor(2, QColor(255, 255, 255));
    QImage image = frame();
    QVERIFY(countNear(image, QRect(80, 0, 30, 30), BodyColor) < 30 * 30); // its legend
    m_layer->setKeyColor(2, QColor(Qt::transparent));
    image = frame();
    QCOMPARE(countNear(image, QRect(80, 0, 30, 30), BodyColor), 30 * 30);
}

// A window scaled down to fit the screen: the layer paints at the size shown, not shrunk from its
// own (which would drop pixel columns of the names).
void tst_KeyPreviewLayer::scaledWindowPaintsAtTheShownSize()
{
    frame();
    QCOMPARE(m_layer->textureSize(), QSize());
    m_root->setTransformOrigin(QQuickItem::TopLeft);
    m_root->setScale(0.5);
    m_layer->setKeyColor(0, QColor(255, 0, 0));
    const QImage image = frame();
    QCOMPARE(m_layer->textureSize(), QSize(100, 40));
    QVERIFY(near(image.pixelColor(2, 12), QColor(qRound(255 * 0.55), 0, qRound(200 * 0.45))));
    QCOMPARE(image.pixelColor(22, 7), PictureColor);
}

QTEST_MAIN(tst_KeyPreviewLayer)
#include "tst_keypreviewlayer.moc"
