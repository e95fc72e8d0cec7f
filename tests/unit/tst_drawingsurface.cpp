// SPDX-License-Identifier: GPL-3.0-or-later
#include "reward/drawingsurface.h"
#include "testsupport.h"

#include <QPainter>
#include <QtTest>

namespace {

// What the drawing must look like: a white image the pieces are copied into
// pixel by pixel, the way a drawing with an image of its own would hold them.
class ReferenceDrawing {
public:
    explicit ReferenceDrawing(QSize size) : image(size, QImage::Format_RGB32) { image.fill(Qt::white); }
    void copyFrom(const QImage &source, const QRect &rect)
    {
        const QRect target = rect & image.rect() & source.rect();
        if (target.isEmpty())
            return; // an empty source rectangle would mean the whole picture to QPainter
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(target.topLeft(), source, target);
    }
    QImage image;
};

QString firstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel %1,%2: %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
    return {};
}

// The drawing as the widget paints it on screen.
QImage shownOnScreen(DrawingSurface &surface)
{
    return surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestDrawingSurface : public QObject {
    Q_OBJECT
private slots:
    // Pieces of several pictures, overlapping and reaching past the edges:
    // the latest copy wins where they overlap, the rest of the earlier ones
    // stays, and nothing lands outside the drawing or the picture.
    void piecesOfSeveralPictures_data()
    {
        QTest::addColumn<QList<int>>("sources"); // which picture each copy takes from
        QTest::addColumn<QList<QRect>>("rects");
        QTest::newRow("one picture, grid pieces")
            << QList<int> {0, 0, 0} << QList<QRect> {{0, 0, 20, 20}, {40, 20, 20, 20}, {20, 0, 20, 20}};
        QTest::newRow("second picture over the first")
            << QList<int> {0, 1} << QList<QRect> {{0, 0, 40, 40}, {20, 10, 30, 20}};
        QTest::newRow("first picture again over the second")
            << QList<int> {0, 1, 0} << QList<QRect> {{0, 0, 40, 40}, {20, 10, 30, 20}, {25, 15, 5, 5}};
        QTest::newRow("second picture covers the first entirely")
            << QList<int> {0, 1, 0} << QList<QRect> {{5, 5, 10, 10}, {0, 0, 60, 40}, {50, 30, 10, 10}};
        QTest::newRow("past the drawing's edges")
            << QList<int> {0, 1} << QList<QRect> {{-10, -10, 30, 30}, {50, 30, 40, 40}};
        QTest::newRow("past the smaller picture's edge, and wholly outside")
            << QList<int> {2, 0} << QList<QRect> {{10, 10, 40, 20}, {70, 50, 10, 10}};
    }
    void piecesOfSeveralPictures()
    {
        QFETCH(QList<int>, sources);
        QFETCH(QList<QRect>, rects);
        const QList<QImage> pictures {noiseImage({60, 40}, 1), noiseImage({60, 40}, 2), noiseImage({30, 25}, 3)};
        DrawingSurface surface;
        surface.reset({60, 40});
        surface.resize(60, 40);
        ReferenceDrawing expected({60, 40});
        for (int i = 0; i < sources.size(); ++i) {
            surface.copyFrom(pictures[sources[i]], rects[i]);
            expected.copyFrom(pictures[sources[i]], rects[i]);
        }
        QString diff = firstDifference(surface.image(), expected.image);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        diff = firstDifference(shownOnScreen(surface), expected.image);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("on screen: ") + diff));
    }

    // The drawing holds what was copied: changing or dropping the picture
    // afterwards changes nothing already drawn, and a later copy from the
    // changed picture shows the change.
    void pictureChangedAfterTheCopy()
    {
        QImage picture = noiseImage({40, 30}, 7);
        DrawingSurface surface;
        surface.reset({40, 30});
        ReferenceDrawing expected({40, 30});
        surface.copyFrom(picture, {0, 0, 20, 30});
        expected.copyFrom(picture, {0, 0, 20, 30});

        picture.fill(Qt::red);
        surface.copyFrom(picture, {15, 10, 20, 10});
        expected.copyFrom(picture, {15, 10, 20, 10});
        picture = QImage();

        const QString diff = firstDifference(surface.image(), expected.image);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(surface.image().pixel(5, 5), noiseImage({40, 30}, 7).pixel(5, 5));
        QCOMPARE(surface.image().pixel(16, 11), qRgb(255, 0, 0));
    }

    // A repaint of part of the widget (a new piece, an uncovered corner)
    // paints exactly what the drawing holds there.
    void partialRepaint()
    {
        const QImage picture = noiseImage({50, 40}, 5);
        DrawingSurface surface;
        surface.reset({50, 40});
        surface.resize(50, 40);
        surface.copyFrom(picture, {10, 10, 20, 20});
        const QImage drawing = surface.image();

        QImage target(50, 40, QImage::Format_RGB32);
        target.fill(Qt::black);
        const QRegion area = QRegion(0, 0, 15, 15) + QRegion(25, 20, 25, 20);
        surface.render(&target, QPoint(), area);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x) {
                const QRgb want = area.contains(QPoint(x, y)) ? drawing.pixel(x, y) : qRgb(0, 0, 0);
                if (target.pixel(x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
    }

    void clearAndReset()
    {
        const QImage picture = noiseImage({40, 30}, 9);
        DrawingSurface surface;
        QVERIFY(surface.image().isNull());
        surface.copyFrom(picture, {0, 0, 10, 10}); // no drawing yet: nothing to copy onto
        QVERIFY(surface.image().isNull());

        surface.reset({40, 30});
        surface.copyFrom(picture, {0, 0, 40, 30});
        surface.clear();
        ReferenceDrawing white({40, 30});
        QCOMPARE(surface.image(), white.image);

        surface.copyFrom(picture, {0, 0, 40, 30});
        surface.reset({20, 10});
        QCOMPARE(surface.sizeHint(), QSize(20, 10));
        QCOMPARE(surface.image(), ReferenceDrawing({20, 10}).image);

        // A widget larger than the drawing is white beyond it.
        surface.copyFrom(picture, {0, 0, 40, 30});
        surface.resize(30, 20);
        const QImage shown = shownOnScreen(surface);
        QCOMPARE(shown.copy(0, 0, 20, 10), picture.copy(0, 0, 20, 10));
        QCOMPARE(shown.pixel(25, 15), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(5, 15), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(TestDrawingSurface)
#include "tst_drawingsurface.moc"
