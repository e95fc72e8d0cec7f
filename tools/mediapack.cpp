// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mediapack.h"

#include "media/mediadir.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// ---------------------------------------------------------------- pictures

constexpr int kWidth = 640;
// The scenes below use absolute pixel positions made for 640 x 480. A different size would not
// scale them; it would crop the drawings or leave them in one corner.
constexpr int kHeight = 480;

// Fills from the top edge down to height. The gradient ends at the same height, so the bottom
// colour is reached just where the strip stops, and a scene with a low horizon still shows the
// full range of colour.
void fillSky(QPainter &p, QColor top, QColor bottom, qreal height = kHeight)
{
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, kWidth, height), g);
}

// Draws rays that start 10 pixels outside the disc and end at 30, so they follow the radius. The
// pen and brush are put back at the end, which lets a scene call this between its own shapes.
void drawSun(QPainter &p, QPointF centre, qreal radius, bool rays = true)
{
    p.save();
    if (rays) {
        p.setPen(QPen(QColor(255, 200, 40), 6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 12; ++i) {
            // Twelve rays at 30 degree steps. As y grows downwards, i = 3 gives 90 degrees and
            // points to the bottom of the picture, not the top.
            const qreal a = i * M_PI / 6.0;
            p.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * (radius + 10),
                       centre + QPointF(std::cos(a), std::sin(a)) * (radius + 30));
        }
    }
    QRadialGradient g(centre, radius);
    g.setColorAt(0, QColor(255, 250, 170));
    g.setColorAt(1, QColor(255, 210, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

// Offsets and radii are all multiplied by s, so the cloud keeps its shape at each size. At s = 1
// it reaches from 77 left to 76 right of c and from 46 above to 30 below. The rounded bar joins
// the three puffs into one flat base.
void drawCloud(QPainter &p, QPointF c, qreal s)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(c + QPointF(-45, 5) * s, 32 * s, 24 * s);
    p.drawEllipse(c + QPointF(0, -12) * s, 40 * s, 34 * s);
    p.drawEllipse(c + QPointF(42, 4) * s, 34 * s, 26 * s);
    p.drawRoundedRect(QRectF(c.x() - 70 * s, c.y(), 140 * s, 28 * s), 14 * s, 14 * s);
    p.restore();
}

// The point passed in is the middle of the blossom, not the foot of the stem. The stem ends 40
// pixels lower, so a flower at y = 430 reaches the ground at 470, still inside the picture.
void drawFlower(QPainter &p, QPointF top, QColor petals)
{
    p.save();
    p.setPen(QPen(QColor(50, 130, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(top, top + QPointF(0, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 160, 50));
    p.drawEllipse(top + QPointF(8, 26), 9, 4);
    p.setBrush(petals);
    for (int i = 0; i < 5; ++i) {
        // Five petals stand 72 degrees apart. Taking off a quarter turn makes the first one point
        // straight up, so the flower is symmetrical about its stem.
        const qreal a = i * 2 * M_PI / 5 - M_PI / 2;
        p.drawEllipse(top + QPointF(std::cos(a), std::sin(a)) * 9, 8, 8);
    }
    p.setBrush(QColor(255, 220, 60));
    p.drawEllipse(top, 6, 6);
    p.restore();
}

// Lets the scenes write a shape as a braced list of points. The painter's drawPolygon joins the
// last point to the first, so callers do not repeat the starting point.
QPolygonF poly(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

// Paints from back to front, and later shapes hide the edges of earlier ones. Moving a block
// therefore changes what covers what, even if its coordinates stay the same.
void drawHouse(QPainter &p)
{
    fillSky(p, QColor(110, 185, 245), QColor(200, 232, 255), 340);
    drawSun(p, {85, 85}, 42);
    drawCloud(p, {480, 75}, 1.0);
    drawCloud(p, {270, 55}, 0.6);

    // The grass starts at 320 while the sky was filled down to 340. The 20 pixels of overlap are
    // painted over, so no gap can show at the horizon.
    QLinearGradient grass(0, 320, 0, kHeight);
    grass.setColorAt(0, QColor(120, 200, 80));
    grass.setColorAt(1, QColor(70, 150, 50));
    p.fillRect(QRectF(0, 320, kWidth, kHeight - 320), grass);

    // Fence behind the house.
    p.setPen(QPen(QColor(170, 150, 130), 2));
    p.setBrush(QColor(255, 255, 250));
    // Pickets stand 26 pixels apart. Those from x = 188 to 422 are left out because the house
    // stands there; the last one on the left is at 162 and the first on the right at 448.
    for (int x = 6; x < kWidth; x += 26) {
        if (x > 170 && x < 440)
            continue;
        p.drawPolygon(poly({{qreal(x), 372}, {qreal(x), 328}, {x + 9.0, 316}, {x + 18.0, 328}, {x + 18.0, 372}}));
    }
    p.drawRect(QRectF(0, 336, 180, 7));
    p.drawRect(QRectF(440, 336, 200, 7));
    p.drawRect(QRectF(0, 356, 180, 7));
    p.drawRect(QRectF(440, 356, 200, 7));

    // Chimney, walls and roof have to come in this order. The chimney reaches down to 185, and the
    // roof's slope, drawn later, hides its lower end so that it seems to grow out of the tiles.
    p.setPen(QPen(QColor(110, 50, 40), 3));
    p.setBrush(QColor(150, 70, 50));
    p.drawRect(QRectF(370, 115, 32, 70));
    p.setPen(QPen(QColor(180, 140, 90), 3));
    p.setBrush(QColor(250, 225, 150));
    p.drawRect(QRectF(190, 200, 240, 172));
    p.setPen(QPen(QColor(140, 40, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(210, 60, 50));
    p.drawPolygon(poly({{168, 208}, {310, 100}, {452, 208}}));

    p.setPen(QPen(QColor(100, 60, 30), 3));
    p.setBrush(QColor(150, 90, 45));
    p.drawRoundedRect(QRectF(284, 282, 52, 90), 8, 8);
    p.setBrush(QColor(255, 210, 60));
    p.drawEllipse(QPointF(325, 330), 5, 5);

    // Both windows are drawn from their left edge x. The bars cross at x + 28, half of the width
    // of 56, and at 261, half way between 235 and 287. Frame and bars share the white pen, so the
    // pen is cleared before the flower box.
    for (qreal x : {208.0, 357.0}) {
        p.setPen(QPen(Qt::white, 6));
        p.setBrush(QColor(160, 215, 255));
        p.drawRect(QRectF(x, 235, 56, 52));
        p.drawLine(QPointF(x + 28, 235), QPointF(x + 28, 287));
        p.drawLine(QPointF(x, 261), QPointF(x + 56, 261));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 120, 160));
        p.drawRect(QRectF(x - 4, 290, 64, 10));
    }

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(215, 195, 150));
    p.drawPolygon(poly({{286, 372}, {334, 372}, {390, kHeight}, {230, kHeight}}));

    p.setBrush(QColor(60, 150, 60));
    for (QPointF c : {QPointF(175, 365), QPointF(150, 372), QPointF(455, 365), QPointF(480, 372)})
        p.drawEllipse(c, 28, 22);

    const QColor colours[] = {QColor(230, 50, 60),  QColor(250, 200, 40), QColor(240, 120, 200),
                              QColor(150, 90, 220), QColor(255, 140, 40), QColor(60, 120, 230)};
    // There are eight flowers and six colours. The remainder starts the list again, so the last
    // two flowers repeat the first two colours instead of reading past the array.
    int i = 0;
    for (QPointF top : {QPointF(40, 405), QPointF(95, 425), QPointF(150, 400), QPointF(200, 430), QPointF(430, 430),
                        QPointF(480, 400), QPointF(535, 425), QPointF(595, 405)})
        drawFlower(p, top, colours[i++ % 6]);
}

// One wave is 60 pixels long: a crest, then a trough. A quadratic curve reaches half way to its
// control point, so the offsets of 10 give waves 5 pixels high. The path starts at -40 + phase, so
// a phase above 40 would leave the left edge bare.
void drawWaves(QPainter &p, qreal y, qreal phase, QColor colour)
{
    QPainterPath path;
    path.moveTo(-40 + phase, y);
    for (qreal x = -40 + phase; x < kWidth + 40; x += 60)
        path.quadTo(x + 15, y - 10, x + 30, y), path.quadTo(x + 45, y + 10, x + 60, y);
    p.strokePath(path, QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
}

void drawBoat(QPainter &p)
{
    fillSky(p, QColor(100, 180, 250), QColor(225, 242, 255), 300);
    drawSun(p, {545, 80}, 45);
    drawCloud(p, {150, 75}, 0.9);
    drawCloud(p, {360, 115}, 0.7);

    QLinearGradient sea(0, 290, 0, kHeight);
    sea.setColorAt(0, QColor(50, 140, 210));
    sea.setColorAt(1, QColor(20, 70, 150));
    p.fillRect(QRectF(0, 290, kWidth, kHeight - 290), sea);
    drawWaves(p, 315, 0, QColor(170, 215, 250));
    drawWaves(p, 420, 25, QColor(150, 200, 245));
    drawWaves(p, 460, 10, QColor(130, 190, 240));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 40));
    // The mast runs down to 344, but the hull, painted later, begins at 338 and hides its foot.
    p.drawRect(QRectF(317, 108, 8, 236));
    p.setBrush(QColor(230, 40, 50));
    p.drawPolygon(poly({{325, 110}, {365, 121}, {325, 132}}));

    p.setPen(QPen(QColor(200, 200, 190), 2));
    p.setBrush(QColor(252, 252, 245));
    p.drawPolygon(poly({{329, 140}, {329, 330}, {455, 330}}));
    p.setBrush(QColor(255, 205, 70));
    p.drawPolygon(poly({{313, 160}, {313, 330}, {210, 330}}));

    p.setPen(QPen(QColor(130, 30, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(210, 50, 50));
    p.drawPolygon(poly({{190, 338}, {470, 338}, {425, 398}, {240, 398}}));
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(QPointF(205, 356), QPointF(457, 356));
    p.setPen(QPen(QColor(255, 230, 120), 3));
    p.setBrush(QColor(150, 210, 250));
    // The portholes are 50 pixels apart, with the middle one at x = 320.
    for (qreal x : {270.0, 320.0, 370.0})
        p.drawEllipse(QPointF(x, 376), 8, 8);
    // This wave comes after the hull and crosses it just above its lower edge at 398, so the boat
    // sits in the water instead of on top of it. The other three waves were painted before the
    // hull.
    drawWaves(p, 395, 40, QColor(200, 230, 255));

    p.setPen(QPen(QColor(70, 70, 80), 3, Qt::SolidLine, Qt::RoundCap));
    // The brush still holds the porthole colour. Without clearing it, drawPath would fill the area
    // under each gull's wings.
    p.setBrush(Qt::NoBrush);
    for (QPointF c : {QPointF(120, 160), QPointF(175, 130), QPointF(455, 190)}) {
        QPainterPath gull;
        gull.moveTo(c + QPointF(-16, 0));
        gull.quadTo(c + QPointF(-8, -10), c);
        gull.quadTo(c + QPointF(8, -10), c + QPointF(16, 0));
        p.drawPath(gull);
    }
}

// The caller's seed fixes the sequence of random numbers, so the same program draws the same stars
// on each run. Centres stay above bottom, and radii lie between 0.8 and maxRadius, which therefore
// has to be larger than 0.8.
void drawStars(QPainter &p, int count, quint32 seed, QColor colour, qreal maxRadius, qreal bottom = kHeight)
{
    QRandomGenerator gen(seed);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < count; ++i) {
        // The cast to double picks the floating-point form of bounded(). With an int the stars
        // would fall on whole pixel columns.
        const QPointF c(gen.bounded(double(kWidth)), gen.bounded(bottom));
        const qreal r = 0.8 + gen.bounded(maxRadius - 0.8);
        p.drawEllipse(c, r, r);
    }
    p.restore();
}

void drawRocket(QPainter &p)
{
    fillSky(p, QColor(10, 10, 40), QColor(40, 25, 80));
    drawStars(p, 140, 102, QColor(255, 255, 230), 2.4);
    p.setPen(QPen(QColor(255, 255, 200), 2, Qt::SolidLine, Qt::RoundCap));
    for (QPointF c : {QPointF(80, 300), QPointF(560, 60), QPointF(230, 60), QPointF(420, 430)}) {
        p.drawLine(c - QPointF(8, 0), c + QPointF(8, 0));
        p.drawLine(c - QPointF(0, 8), c + QPointF(0, 8));
    }

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 240, 200));
    p.drawEllipse(QPointF(100, 95), 42, 42);
    p.setBrush(QColor(215, 210, 175));
    p.drawEllipse(QPointF(88, 82), 9, 9);
    p.drawEllipse(QPointF(115, 110), 12, 12);
    p.drawEllipse(QPointF(110, 72), 5, 5);

    // A ringed planet: back of the ring, the planet, front of the ring.
    const QRectF ring(430, 360, 190, 50);
    // The rotation turns about the planet's centre: the origin is moved to (525, 385), turned, and
    // moved back. The ring and planet can then use ordinary picture coordinates. Without the
    // restore below, the rocket would be tilted as well.
    p.save();
    p.translate(525, 385);
    p.rotate(-18);
    p.translate(-525, -385);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(240, 215, 150), 7));
    // Arc angles count in sixteenths of a degree, anticlockwise from the right-hand side. From 0
    // over 180 degrees is the upper half of the ring, which the planet then covers; the lower half
    // is drawn after the planet and passes in front.
    p.drawArc(ring, 0, 180 * 16);
    QRadialGradient planet(QPointF(505, 365), 70);
    planet.setColorAt(0, QColor(250, 180, 90));
    planet.setColorAt(1, QColor(200, 100, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(planet);
    p.drawEllipse(QPointF(525, 385), 55, 55);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(240, 215, 150), 7));
    p.drawArc(ring, 180 * 16, 180 * 16);
    p.restore();

    // From here the rocket has its own coordinates, upright, with the nose tip at y = -150 and the
    // flame tip at 205. The move comes before the turn, so the rocket leans 35 degrees to the
    // right about its own origin; in the other order it would swing round the picture's corner.
    p.save();
    p.translate(300, 250);
    p.rotate(35);
    QPainterPath outer;
    outer.moveTo(-22, 95);
    outer.quadTo(-30, 160, 0, 205);
    outer.quadTo(30, 160, 22, 95);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 130, 20));
    p.drawPath(outer);
    QPainterPath inner;
    inner.moveTo(-12, 95);
    inner.quadTo(-15, 140, 0, 170);
    inner.quadTo(15, 140, 12, 95);
    p.setBrush(QColor(255, 235, 90));
    p.drawPath(inner);

    p.setPen(QPen(QColor(90, 20, 20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(220, 50, 50));
    p.drawPolygon(poly({{-35, 30}, {-72, 105}, {-35, 85}}));
    p.drawPolygon(poly({{35, 30}, {72, 105}, {35, 85}}));
    p.setBrush(QColor(120, 120, 130));
    // The nozzle covers the start of the flames at y = 95, and the body, which ends at 85, then
    // covers the top of the nozzle. That overlap is why flames, nozzle and body are painted in
    // this order.
    p.drawRect(QRectF(-22, 82, 44, 16));
    QLinearGradient body(-35, 0, 35, 0);
    body.setColorAt(0, QColor(200, 200, 215));
    body.setColorAt(0.4, QColor(250, 250, 255));
    body.setColorAt(1, QColor(175, 175, 195));
    p.setPen(QPen(QColor(80, 80, 100), 3));
    p.setBrush(body);
    p.drawRect(QRectF(-35, -50, 70, 135));
    p.setPen(QPen(QColor(90, 20, 20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(220, 50, 50));
    QPainterPath nose;
    nose.moveTo(-35, -50);
    nose.quadTo(-32, -115, 0, -150);
    nose.quadTo(32, -115, 35, -50);
    // Closing the path adds the line along the base, so the outline runs all the way round the
    // nose and separates it from the body.
    nose.closeSubpath();
    p.drawPath(nose);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 220));
    p.drawRect(QRectF(-34, 52, 68, 9));
    p.setPen(QPen(QColor(100, 100, 120), 6));
    p.setBrush(QColor(120, 200, 255));
    p.drawEllipse(QPointF(0, -12), 19, 19);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 180));
    p.drawEllipse(QPointF(-6, -18), 6, 6);
    p.restore();
}

void drawCat(QPainter &p)
{
    p.fillRect(QRectF(0, 0, kWidth, 340), QColor(255, 228, 225));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 205, 205));
    // The dots form a staggered pattern. y / 60 is a whole-number division that gives 0, 1, 2 and
    // so on for y = 25, 85, 145, and each odd row moves 30 pixels right, half of the spacing.
    for (int x = 20; x < kWidth; x += 60)
        for (int y = 25; y < 330; y += 60)
            p.drawEllipse(QPointF(x + (y / 60 % 2) * 30, y), 7, 7);
    p.fillRect(QRectF(0, 340, kWidth, kHeight - 340), QColor(205, 150, 95));
    p.setPen(QPen(QColor(175, 120, 70), 2));
    for (int y = 370; y < kHeight; y += 35)
        p.drawLine(0, y, kWidth, y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 160, 220));
    p.drawEllipse(QPointF(320, 440), 220, 38);

    const QColor fur(245, 160, 60);
    const QColor dark(200, 110, 30);
    // The tail is an open curve stroked 24 pixels wide, not a filled shape. It is painted before
    // the body so that the body's edge lies over the place where they meet.
    QPainterPath tail;
    tail.moveTo(390, 410);
    tail.cubicTo(490, 420, 510, 320, 455, 265);
    p.strokePath(tail, QPen(fur, 24, Qt::SolidLine, Qt::RoundCap));

    p.setPen(QPen(dark, 3));
    p.setBrush(fur);
    p.drawEllipse(QPointF(320, 350), 95, 85);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 222, 175));
    p.drawEllipse(QPointF(320, 372), 50, 58);

    p.setPen(QPen(dark, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fur);
    // The ears come before the head, whose ellipse hides their lower edges. The pink inner ears
    // follow after the head, since otherwise it would cover part of them.
    p.drawPolygon(poly({{248, 178}, {262, 98}, {308, 138}}));
    p.drawPolygon(poly({{392, 178}, {378, 98}, {332, 138}}));
    p.drawEllipse(QPointF(320, 210), 82, 78);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 170, 180));
    p.drawPolygon(poly({{262, 150}, {267, 113}, {292, 137}}));
    p.drawPolygon(poly({{378, 150}, {373, 113}, {348, 137}}));

    p.setPen(QPen(dark, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(320, 140), QPointF(320, 160));
    p.drawLine(QPointF(300, 143), QPointF(304, 160));
    p.drawLine(QPointF(340, 143), QPointF(336, 160));
    // Three stripes per side, 28 pixels apart. The left arcs run from 90 to 210 degrees and the
    // right ones from -30 to 90, which is the mirror image about x = 320; changing one side alone
    // would make the cat lopsided.
    for (int i = 0; i < 3; ++i) {
        p.drawArc(QRectF(232, 300 + i * 28, 40, 30), 90 * 16, 120 * 16);
        p.drawArc(QRectF(368, 300 + i * 28, 40, 30), -30 * 16, 120 * 16);
    }

    p.setPen(QPen(QColor(40, 60, 20), 2));
    p.setBrush(QColor(130, 205, 80));
    p.drawEllipse(QPointF(290, 200), 15, 19);
    p.drawEllipse(QPointF(350, 200), 15, 19);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(290, 202), 5, 14);
    p.drawEllipse(QPointF(350, 202), 5, 14);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(294, 193), 4, 4);
    p.drawEllipse(QPointF(354, 193), 4, 4);

    p.setBrush(QColor(240, 110, 130));
    p.drawPolygon(poly({{311, 228}, {329, 228}, {320, 239}}));
    p.setPen(QPen(QColor(90, 50, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // One path holds both halves of the mouth. The second moveTo goes back to the point under the
    // nose without drawing a line, so the two curves hang from the same spot.
    QPainterPath mouth;
    mouth.moveTo(320, 239);
    mouth.quadTo(312, 256, 299, 249);
    mouth.moveTo(320, 239);
    mouth.quadTo(328, 256, 341, 249);
    p.drawPath(mouth);
    p.setPen(QPen(QColor(90, 70, 60), 2, Qt::SolidLine, Qt::RoundCap));
    // Whiskers on one side start at a single point and fan out: dy of -12, 0 and 12 puts their
    // ends at y = 212, 230 and 248.
    for (int dy : {-12, 0, 12}) {
        p.drawLine(QPointF(290, 236), QPointF(222, 230 + dy * 1.5));
        p.drawLine(QPointF(350, 236), QPointF(418, 230 + dy * 1.5));
    }

    p.setPen(QPen(dark, 3));
    p.setBrush(QColor(255, 190, 110));
    p.drawEllipse(QPointF(283, 428), 30, 18);
    p.drawEllipse(QPointF(357, 428), 30, 18);

    p.setPen(QPen(QColor(40, 70, 170), 3));
    p.setBrush(QColor(80, 125, 225));
    p.drawEllipse(QPointF(120, 415), 42, 42);
    p.setPen(QPen(QColor(150, 185, 255), 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(88, 385, 60, 60), 30 * 16, 150 * 16);
    p.drawArc(QRectF(95, 392, 60, 50), 200 * 16, 140 * 16);
    p.drawArc(QRectF(100, 380, 40, 70), 100 * 16, 160 * 16);
    QPainterPath yarn;
    yarn.moveTo(160, 430);
    yarn.cubicTo(200, 470, 230, 400, 262, 436);
    p.strokePath(yarn, QPen(QColor(80, 125, 225), 3, Qt::SolidLine, Qt::RoundCap));
}

void drawFishBowl(QPainter &p)
{
    fillSky(p, QColor(255, 245, 205), QColor(250, 225, 165));
    p.fillRect(QRectF(0, 395, kWidth, kHeight - 395), QColor(165, 105, 55));
    p.fillRect(QRectF(0, 395, kWidth, 12), QColor(195, 135, 80));

    const QPointF centre(320, 248);
    const qreal r = 150;
    // The glass is a circle with the part above y = 130 cut away, which leaves the opening. The
    // water is the same circle cut at 168, so its sides follow the glass and its surface is flat.
    // Both shapes are kept because each is used more than once.
    QPainterPath bowl;
    bowl.addEllipse(centre, r, r);
    QPainterPath open;
    open.addRect(QRectF(0, 0, kWidth, 130));
    bowl = bowl.subtracted(open);
    QPainterPath water;
    water.addEllipse(centre, r, r);
    QPainterPath air;
    air.addRect(QRectF(0, 0, kWidth, 168));
    water = water.subtracted(air);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QPointF(320, 402), 110, 10);
    p.setBrush(QColor(225, 240, 250, 120));
    p.drawPath(bowl);
    // The gradient runs from the water's surface at 168 to the lowest point of the bowl, 248 + 150
    // = 398. If the bowl moves or the water level changes, these two numbers have to follow.
    QLinearGradient wg(0, 168, 0, 398);
    wg.setColorAt(0, QColor(130, 200, 245));
    wg.setColorAt(1, QColor(60, 140, 210));
    p.setBrush(wg);
    p.drawPath(water);

    // Pebbles and weeds are clipped to the water, so those near the side are cut off along the
    // curve of the glass. The restore below ends the clip; without it the rim at y = 130, which
    // lies above the water, would not appear.
    p.save();
    p.setClipPath(water);
    const QColor stones[] = {QColor(240, 90, 90), QColor(250, 210, 80), QColor(120, 200, 120), QColor(250, 250, 250),
                             QColor(170, 120, 220)};
    // The pebbles run from x = 195 to 445, and i % 3 spreads them over the heights 386, 381 and
    // 376. The colours repeat after five, so rows and colours do not repeat in step.
    for (int i = 0; i < 26; ++i)
        p.setBrush(stones[i % 5]), p.drawEllipse(QPointF(195 + i * 10, 386 - (i % 3) * 5), 9, 7);
    p.setBrush(Qt::NoBrush);
    for (qreal x : {230.0, 250.0, 395.0, 412.0}) {
        QPainterPath weed;
        weed.moveTo(x, 395);
        weed.cubicTo(x - 20, 350, x + 20, 320, x - 5, 270);
        p.strokePath(weed, QPen(QColor(40, 150, 70), 7, Qt::SolidLine, Qt::RoundCap));
    }
    p.restore();

    p.setPen(QPen(QColor(170, 70, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 120, 20));
    p.drawPolygon(poly({{350, 262}, {398, 225}, {390, 262}, {398, 300}}));
    p.drawPolygon(poly({{290, 232}, {315, 205}, {325, 236}}));
    p.setBrush(QColor(255, 150, 30));
    p.drawEllipse(QPointF(305, 265), 55, 36);
    p.setBrush(QColor(255, 120, 20));
    p.drawPolygon(poly({{300, 285}, {320, 310}, {325, 287}}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(278, 255), 10, 10);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(275, 256), 5, 5);
    p.setPen(QPen(QColor(150, 60, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(256, 262, 18, 12), 200 * 16, 120 * 16);

    p.setPen(QPen(QColor(255, 255, 255, 220), 2));
    p.drawEllipse(QPointF(250, 228), 6, 6);
    p.drawEllipse(QPointF(240, 202), 8, 8);
    p.drawEllipse(QPointF(252, 180), 5, 5);

    p.setPen(QPen(QColor(110, 170, 210), 4));
    // The glass outline is drawn a second time over the water and fish, now without a fill. A
    // brush left set here would tint or hide what is inside the bowl.
    p.setBrush(Qt::NoBrush);
    p.drawPath(bowl);
    p.setBrush(QColor(225, 240, 250, 160));
    p.drawEllipse(QPointF(320, 130), 90, 12);
    p.setPen(QPen(QColor(255, 255, 255, 170), 8, Qt::SolidLine, Qt::RoundCap));
    // The highlight follows a circle of radius 130, a little inside the glass, from 150 to 200
    // degrees. That places it on the left side of the bowl.
    p.drawArc(QRectF(190, 120, 260, 260), 150 * 16, 50 * 16);
}

void drawAppleTree(QPainter &p)
{
    fillSky(p, QColor(120, 195, 250), QColor(215, 238, 255), 380);
    drawSun(p, {560, 70}, 36);
    drawCloud(p, {110, 80}, 0.8);
    QLinearGradient grass(0, 360, 0, kHeight);
    grass.setColorAt(0, QColor(130, 205, 90));
    grass.setColorAt(1, QColor(80, 160, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(grass);
    // Just the top of a very large ellipse is visible. Its highest point is 560 - 200 = 360, the
    // height at which the grass gradient begins.
    p.drawEllipse(QPointF(320, 560), 520, 200);

    p.setPen(QPen(QColor(90, 55, 25), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(140, 90, 45));
    p.drawPolygon(poly({{288, 425}, {352, 425}, {338, 240}, {302, 240}}));
    p.setPen(QPen(QColor(140, 90, 45), 12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(315, 280), QPointF(255, 220));
    p.drawLine(QPointF(328, 275), QPointF(390, 215));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 145, 55));
    const QPointF leaves[]
        = {{320, 140}, {235, 190}, {405, 190}, {270, 250}, {370, 250}, {320, 205}, {190, 235}, {450, 235}};
    // These radii belong to the leaves above by position, and the loop count of 8 is written out.
    // A new clump of leaves needs an entry in both arrays and a higher count.
    const qreal radii[] = {92, 76, 76, 72, 72, 85, 50, 50};
    for (int i = 0; i < 8; ++i)
        p.drawEllipse(leaves[i], radii[i], radii[i] * 0.92);
    p.setBrush(QColor(85, 180, 75));
    for (QPointF c : {QPointF(290, 110), QPointF(215, 170), QPointF(380, 160), QPointF(330, 215)})
        p.drawEllipse(c, 30, 22);

    // Changes the painter's pen and brush and does not put them back, unlike drawSun() and
    // drawCloud(). Code that follows has to set its own colours. The highlight grows with r, while
    // the leaf keeps a fixed size.
    auto apple = [&p](QPointF c, qreal r) {
        p.setPen(QPen(QColor(90, 50, 20), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(0, -r + 2), c + QPointF(2, -r - 7));
        p.setPen(QPen(QColor(150, 20, 20), 2));
        p.setBrush(QColor(225, 35, 40));
        p.drawEllipse(c, r, r * 0.95);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(c + QPointF(-r * 0.4, -r * 0.35), r * 0.25, r * 0.2);
        p.setBrush(QColor(80, 180, 60));
        p.drawEllipse(c + QPointF(7, -r - 4), 7, 3.5);
    };
    for (QPointF c : {QPointF(250, 150), QPointF(320, 95), QPointF(395, 140), QPointF(200, 220), QPointF(280, 200),
                      QPointF(360, 195), QPointF(440, 230), QPointF(240, 275), QPointF(400, 275), QPointF(320, 255),
                      QPointF(170, 260), QPointF(470, 175)})
        apple(c, 15);
    apple({190, 440}, 15);
    apple({215, 452}, 14);

    p.setPen(QPen(QColor(120, 70, 30), 3));
    p.setBrush(QColor(195, 140, 70));
    // These three apples are painted before the basket. Its front starts at y = 405 and hides
    // their lower halves, so they seem to lie inside.
    apple({455, 402}, 14);
    apple({480, 398}, 14);
    apple({505, 404}, 14);
    p.setPen(QPen(QColor(120, 70, 30), 3));
    p.setBrush(QColor(195, 140, 70));
    QPainterPath basket;
    basket.moveTo(435, 405);
    basket.lineTo(525, 405);
    basket.lineTo(512, 452);
    basket.lineTo(448, 452);
    basket.closeSubpath();
    p.drawPath(basket);
    p.setBrush(Qt::NoBrush);
    // The handle is the upper half of an ellipse whose middle is at 360 + 45 = 405, the height of
    // the rim, so both ends meet the basket.
    p.drawArc(QRectF(445, 360, 70, 90), 0, 180 * 16);
    p.drawLine(QPointF(440, 422), QPointF(520, 422));
    p.drawLine(QPointF(444, 438), QPointF(516, 438));
}

void drawTrain(QPainter &p)
{
    fillSky(p, QColor(125, 195, 250), QColor(220, 240, 255), 360);
    drawCloud(p, {110, 70}, 0.8);
    drawCloud(p, {600, 120}, 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 205, 130));
    p.drawEllipse(QPointF(120, 380), 220, 90);
    p.setBrush(QColor(110, 185, 110));
    p.drawEllipse(QPointF(520, 385), 260, 80);
    p.fillRect(QRectF(0, 360, kWidth, kHeight - 360), QColor(150, 205, 100));

    p.setBrush(QColor(130, 85, 45));
    // The sleepers start at y = 414 and the rail is painted over them down to 416, so the rail
    // visibly lies on top.
    for (int x = 0; x < kWidth; x += 26)
        p.drawRect(QRectF(x, 414, 16, 12));
    p.fillRect(QRectF(0, 410, kWidth, 6), QColor(110, 110, 120));

    // Smoke before the engine so the chimney sits on top of it.
    p.setBrush(QColor(240, 240, 245));
    // Sizes and positions of the puffs are matched by index. The puffs rise and drift to the left,
    // which makes the train seem to move to the right.
    const QPointF puffs[] = {{535, 212}, {510, 175}, {470, 138}, {420, 110}, {360, 95}};
    const qreal puffR[] = {18, 24, 30, 34, 28};
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(puffs[i], puffR[i], puffR[i] * 0.85);

    // Four lines through the hub give eight spokes, so the angle has to cover just half a turn, in
    // steps of 45 degrees. Spokes stop 3 pixels short of r to stay inside the rim. Pen and brush
    // are left changed for the caller.
    auto wheel = [&p](QPointF c, qreal r) {
        p.setPen(QPen(QColor(20, 20, 20), 3));
        p.setBrush(QColor(50, 50, 55));
        p.drawEllipse(c, r, r);
        p.setPen(QPen(QColor(180, 180, 190), 2));
        for (int i = 0; i < 4; ++i) {
            const qreal a = i * M_PI / 4;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * (r - 3),
                       c - QPointF(std::cos(a), std::sin(a)) * (r - 3));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 220, 225));
        p.drawEllipse(c, r * 0.28, r * 0.28);
    };

    p.setPen(QPen(QColor(60, 40, 20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(40, 150, 80));
    p.drawRoundedRect(QRectF(415, 288, 150, 88), 14, 14);
    p.setBrush(QColor(255, 200, 40));
    p.drawRect(QRectF(450, 288, 10, 88));
    p.drawRect(QRectF(505, 288, 10, 88));
    p.setBrush(QColor(30, 30, 35));
    p.drawRect(QRectF(520, 238, 26, 52));
    p.drawRect(QRectF(513, 228, 40, 14));
    p.setBrush(QColor(255, 200, 40));
    p.drawEllipse(QPointF(470, 284), 14, 10);
    p.setBrush(QColor(210, 45, 45));
    p.drawRect(QRectF(325, 240, 95, 136));
    p.setBrush(QColor(60, 40, 40));
    p.drawRect(QRectF(315, 226, 115, 18));
    p.setBrush(QColor(170, 220, 255));
    p.drawRect(QRectF(345, 262, 55, 45));
    p.setBrush(QColor(255, 210, 40));
    p.drawPolygon(poly({{565, 350}, {598, 398}, {565, 398}}));
    p.setBrush(QColor(255, 250, 180));
    p.drawEllipse(QPointF(568, 318), 9, 9);

    // Size and height of a wheel go together, so that it stands on the rail between 410 and 416:
    // 382 + 30 and 390 + 22 both give 412, and the wagon wheels below reach 392 + 18 = 410.
    wheel({370, 382}, 30);
    wheel({465, 390}, 22);
    wheel({530, 390}, 22);
    p.setPen(QPen(QColor(190, 190, 200), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(370, 382), QPointF(530, 390));

    const QColor wagons[] = {QColor(250, 200, 50), QColor(80, 140, 230)};
    for (int i = 0; i < 2; ++i) {
        // Wagons are placed from right to left, at x = 185 and then 35. The coupling of the first
        // ends at 325, the left side of the cab; that of the second ends at x + 150 = 185, the
        // left side of the first wagon.
        const qreal x = 185 - i * 150;
        p.setPen(QPen(QColor(60, 40, 20), 3));
        p.drawLine(QPointF(x + 130, 370), QPointF(i == 0 ? 325 : x + 150, 370));
        p.setPen(QPen(QColor(60, 40, 20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(wagons[i]);
        p.drawRect(QRectF(x, 300, 130, 76));
        if (i == 0) {
            const QColor boxes[] = {QColor(230, 80, 80), QColor(90, 190, 90), QColor(150, 100, 220)};
            for (int b = 0; b < 3; ++b) {
                p.setBrush(boxes[b]);
                // The middle box starts 10 pixels lower and is 10 shorter, so the bottoms of the
                // boxes stay level: 262 + 38 and 272 + 28 both give 300, the top edge of the
                // wagon.
                p.drawRect(QRectF(x + 8 + b * 40, 262 + (b % 2) * 10, 34, 38 - (b % 2) * 10));
            }
        } else {
            p.setBrush(QColor(170, 220, 255));
            p.drawRect(QRectF(x + 14, 315, 42, 32));
            p.drawRect(QRectF(x + 74, 315, 42, 32));
        }
        wheel({x + 30, 392}, 18);
        wheel({x + 100, 392}, 18);
    }
}

void drawRainbow(QPainter &p)
{
    fillSky(p, QColor(100, 185, 255), QColor(200, 235, 255));
    drawSun(p, {560, 85}, 44);
    drawCloud(p, {120, 70}, 0.7);

    const QColor bands[] = {QColor(230, 40, 40),  QColor(250, 140, 30), QColor(250, 225, 40), QColor(60, 180, 70),
                            QColor(40, 130, 230), QColor(75, 60, 180),  QColor(150, 70, 200)};
    const QPointF centre(320, 450);
    for (int i = 0; i < 7; ++i) {
        // Radii go from 290 down to 158 in steps of 22, while the pen is 23 wide. The extra pixel
        // makes neighbouring bands overlap, so no sky shows between them. An eighth colour would
        // also need a higher loop count.
        const qreal r = 290 - i * 22;
        p.setPen(QPen(bands[i], 23, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    }

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 195, 80));
    p.drawEllipse(QPointF(150, 500), 260, 110);
    p.setBrush(QColor(90, 175, 70));
    p.drawEllipse(QPointF(500, 510), 250, 110);
    // The hills above and these two clouds come after the bands because they hide the flat ends of
    // the rainbow at y = 450.
    drawCloud(p, {60, 418}, 1.1);
    drawCloud(p, {580, 418}, 1.1);
    const QColor dots[] = {QColor(255, 255, 255), QColor(255, 220, 60), QColor(250, 120, 180)};
    // As with the stars, a fixed seed repeats the same flowers in the meadow on each run instead
    // of scattering them anew.
    QRandomGenerator gen(107);
    for (int i = 0; i < 30; ++i) {
        p.setBrush(dots[i % 3]);
        p.drawEllipse(QPointF(140 + gen.bounded(360.0), 440 + gen.bounded(35.0)), 4, 4);
    }
}

void drawSnowman(QPainter &p)
{
    fillSky(p, QColor(140, 175, 220), QColor(215, 228, 245));
    p.setPen(Qt::NoPen);
    for (QPointF base : {QPointF(70, 360), QPointF(140, 370), QPointF(520, 365), QPointF(590, 372)}) {
        p.setBrush(QColor(40, 110, 70));
        // Each tree has three tiers, 70 high and set 45 apart, so each overlaps the one below by
        // 25. The highest tip lies 70 + 2 * 45 = 160 above the base, which is where the snow cap
        // is placed after the loop.
        for (int k = 0; k < 3; ++k) {
            const qreal w = 55 - k * 12;
            const qreal top = base.y() - 70 - k * 45;
            p.drawPolygon(
                poly({{base.x() - w, base.y() - k * 45}, {base.x(), top}, {base.x() + w, base.y() - k * 45}}));
        }
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(base.x(), base.y() - 160), 10, 6);
    }
    p.setBrush(QColor(248, 250, 255));
    p.drawEllipse(QPointF(160, 520), 360, 170);
    p.drawEllipse(QPointF(520, 520), 320, 160);

    // The light spot sits up and to the left of the centre. With a gradient radius of 1.3 r, the
    // lower right edge, about 1.5 r from the spot, is past the end of the gradient and gets the
    // full shadow colour.
    auto ball = [&p](QPointF c, qreal r) {
        QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(205, 215, 235));
        p.setPen(QPen(QColor(180, 195, 220), 3));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    };
    // The arms come first because their inner ends, at x = 270 and 370, lie inside the middle
    // ball, which then covers them.
    p.setPen(QPen(QColor(110, 70, 35), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(270, 250), QPointF(185, 195));
    p.drawLine(QPointF(205, 208), QPointF(190, 180));
    p.drawLine(QPointF(370, 250), QPointF(455, 195));
    p.drawLine(QPointF(435, 208), QPointF(452, 180));
    // The balls are stacked from the bottom up. Each overlaps the one beneath: the middle one
    // reaches down to 319 while the lowest begins at 290.
    ball({320, 378}, 88);
    ball({320, 255}, 64);
    ball({320, 160}, 46);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 35));
    p.drawRect(QRectF(272, 112, 96, 11));
    p.drawRect(QRectF(290, 52, 60, 62));
    p.setBrush(QColor(210, 40, 50));
    p.drawRect(QRectF(290, 98, 60, 11));

    p.setBrush(QColor(30, 30, 35));
    p.drawEllipse(QPointF(304, 150), 5.5, 5.5);
    p.drawEllipse(QPointF(336, 150), 5.5, 5.5);
    for (int i = -2; i <= 2; ++i)
        p.drawEllipse(QPointF(320 + i * 9, 184 - (2 - std::abs(i)) * 2.5), 3, 3);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(320, 232 + i * 26), 6, 6);
    p.setBrush(QColor(250, 130, 20));
    p.drawPolygon(poly({{318, 158}, {318, 170}, {362, 168}}));

    p.setPen(QPen(QColor(160, 20, 30), 2));
    p.setBrush(QColor(220, 45, 55));
    p.drawRoundedRect(QRectF(274, 194, 92, 20), 9, 9);
    p.drawRoundedRect(QRectF(335, 205, 22, 58), 6, 6);

    // The snowflakes reuse the star painter with a slightly transparent white. Being last, they
    // fall in front of the snowman as well as behind him in the sky.
    drawStars(p, 90, 108, QColor(255, 255, 255, 230), 3.5, 470);
}

void drawBalloons(QPainter &p)
{
    fillSky(p, QColor(110, 190, 255), QColor(225, 242, 255));
    drawCloud(p, {100, 90}, 0.8);
    drawCloud(p, {560, 60}, 0.7);
    drawCloud(p, {540, 300}, 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 195, 85));
    p.drawEllipse(QPointF(320, 560), 460, 150);
    drawFlower(p, {120, 440}, QColor(240, 80, 120));
    drawFlower(p, {520, 445}, QColor(250, 200, 40));

    // The strings end at this one point and the bow is built round it, so moving it moves both
    // together. The lower ends of the strings lie under the bow, which is painted last.
    const QPointF knot(320, 430);
    struct Balloon {
        QPointF c;
        QColor colour;
    };
    const Balloon balloons[] = {{{225, 180}, QColor(230, 45, 55)},
                                {{320, 125}, QColor(250, 205, 40)},
                                {{415, 180}, QColor(50, 120, 230)},
                                {{270, 255}, QColor(60, 185, 80)},
                                {{372, 258}, QColor(160, 80, 210)}};
    p.setBrush(Qt::NoBrush);
    // The strings get a loop of their own before the balloons. In a single loop the string of a
    // later balloon could cross over one already painted.
    for (const Balloon &b : balloons) {
        QPainterPath string;
        string.moveTo(b.c + QPointF(0, 66));
        // The control point is the middle between balloon and knot, moved 15 right and 40 down, so
        // the string sags instead of running straight.
        string.quadTo(QPointF((b.c.x() + knot.x()) / 2 + 15, (b.c.y() + knot.y()) / 2 + 40), knot);
        p.strokePath(string, QPen(QColor(90, 90, 100), 2));
    }
    for (const Balloon &b : balloons) {
        p.setPen(QPen(b.colour.darker(140), 2));
        p.setBrush(b.colour);
        p.drawPolygon(poly({b.c + QPointF(0, 58), b.c + QPointF(-8, 68), b.c + QPointF(8, 68)}));
        p.drawEllipse(b.c, 50, 60);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(b.c + QPointF(-20, -25), 10, 17);
    }
    p.setPen(QPen(QColor(200, 40, 120), 2));
    p.setBrush(QColor(245, 90, 160));
    p.drawPolygon(poly({knot, knot + QPointF(-22, -12), knot + QPointF(-22, 12)}));
    p.drawPolygon(poly({knot, knot + QPointF(22, -12), knot + QPointF(22, 12)}));
    p.drawEllipse(knot, 5, 5);
}

// Keeps a scene together with the English words that describe it. The text points to a string
// literal, which lives as long as the program, so nothing has to be freed.
struct Picture {
    std::function<void(QPainter &)> draw;
    const char *text;
};

// The table's order is the numbering of the media files: packFiles() gives entry i the number
// kFirstPicture + i, and the translated texts count the same way. Moving an entry would give it
// the wrong translation. The index has to be 0 to 9 and is not checked here.
const Picture &picture(int index)
{
    static const Picture pictures[10] = {
        {drawHouse, "This is a little yellow house with a red roof.\n"
                    "Pretty flowers grow in the garden, and a white fence goes all around it.\n"
                    "The sun is shining and the windows have pink flower boxes.\n"
                    "Who do you think lives in this house?"},
        {drawBoat, "A red sailing boat is out on the blue sea.\n"
                   "The wind blows into its white and yellow sails and pushes it along.\n"
                   "Seagulls fly high above the waves.\n"
                   "Would you like to go sailing too?"},
        {drawRocket, "Whoosh! A rocket is flying up into space.\n"
                     "Fire comes out of the bottom and pushes it higher and higher.\n"
                     "It passes the Moon, the stars and a planet with a ring around it.\n"
                     "Where would you fly in a rocket?"},
        {drawCat, "Here is an orange cat with big green eyes.\n"
                  "She has long whiskers, soft stripes and a curly tail.\n"
                  "She likes to play with her blue ball of yarn.\n"
                  "Can you say meow?"},
        {drawFishBowl, "A happy goldfish swims in a round glass bowl.\n"
                       "There are colourful pebbles and green plants at the bottom.\n"
                       "Little bubbles float up to the top of the water.\n"
                       "How many bubbles can you count?"},
        {drawAppleTree, "This big tree is full of red apples.\n"
                        "Some apples have fallen down into the grass.\n"
                        "Somebody is picking them and putting them into a basket.\n"
                        "Apples are crunchy and sweet. Yum!"},
        {drawTrain, "Choo choo! Here comes the train.\n"
                    "The engine is red and green, and puffs of smoke come out of its chimney.\n"
                    "It pulls a yellow wagon with boxes and a blue wagon with windows.\n"
                    "Where do you think the train is going?"},
        {drawRainbow, "After the rain the sun came out, and now there is a rainbow in the sky.\n"
                      "A rainbow has red, orange, yellow, green, blue, indigo and violet in it.\n"
                      "Fluffy white clouds sit at both ends.\n"
                      "Which colour do you like best?"},
        {drawSnowman, "It is winter and the snow is falling.\n"
                      "Somebody built a snowman with a black hat, a red scarf and a carrot nose.\n"
                      "He has stick arms and black buttons down his front.\n"
                      "Brrr, it is cold! Do you like to play in the snow?"},
        {drawBalloons, "Five balloons are floating up into the sky.\n"
                       "They are red, yellow, blue, green and purple.\n"
                       "Their strings are tied together with a pink bow.\n"
                       "It must be a party. Hooray!"},
    };
    return pictures[index];
}

// Renders one scene in memory and returns it as a complete BMP file, or as no bytes if the encoder
// fails; fillMediaPack() turns that empty result into an error. Each call has a fresh image and
// painter, so no colours carry over from one scene to the next.
QByteArray pictureBytes(int index)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before any scene paints on it.
    image.fill(Qt::white);
    {
        // The braces end the painter's life before the image is converted and written, so painting
        // is finished when the pixels are read.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        picture(index).draw(p);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named here, since a memory buffer has no file name whose ending could
    // tell the writer what to produce.
    QImageWriter writer(&buffer, "bmp");
    // Qt writes a 24-bit BMP for an image without alpha, which is what
    // every Windows picture viewer and the picture window expect.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        return {};
    return bytes;
}

QByteArray textBytes(int index)
{
    // Plain ASCII with Windows line ends, readable in any 8-bit code page.
    QByteArray text(picture(index).text);
    // The table's strings contain bare line feeds and no carriage returns, so this one replacement
    // cannot double a line end.
    text.replace("\n", "\r\n");
    return text;
}

// The languages the sample texts are translated into, as the names of the
// pack's subfolders ("de", "fr").
QStringList textLanguages()
{
    // The languages are found by listing the built-in folder, so a new subfolder joins the pack
    // without a change here. Sorting by name keeps the order of the pack steady. If there is no
    // such folder, the list is empty and just the English texts remain.
    return QDir(QStringLiteral(":/sampletexts")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Reads a text from the program's resources, where the names count from 100: index 3 in "de" is
// de/103.txt. If it cannot be opened, the result is empty and fillMediaPack() reports that file
// while it goes on with the others.
QByteArray translatedTextBytes(const QString &language, int index)
{
    QFile file(QStringLiteral(":/sampletexts/%1/%2.txt").arg(language).arg(100 + index));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    // Line ends are brought down to bare line feeds first. Without this, a source file with
    // Windows line ends would get a second carriage return from the replacement below.
    text.replace("\r\n", "\n");
    // As the English texts: no line end after the last line.
    while (text.endsWith('\n'))
        text.chop(1);
    text.replace("\n", "\r\n");
    // UTF-8 with its mark: accented letters are not in every code page, and
    // Windows' editors read the mark as UTF-8 as the picture window does.
    return "\xEF\xBB\xBF" + text;
}

// ---------------------------------------------------------------- sounds

constexpr int kRate = 22050;
using Wave = std::vector<double>;

// Note 69 is the A at 440 Hz, and 12 steps up double the frequency. Note 72 gives 440 * 2^(3/12),
// about 523 Hz.
double midiHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// One sine wave within a note. In a note that decays at 9 per second, a partial with a decay of 6
// fades at 15 per second, so the higher ones die away first and the tone grows softer, as on a
// struck bell.
struct Partial {
    // Multiplies the note's frequency. Whole numbers are overtones in tune with it; a value such
    // as 5.4 lies between them and sounds metallic.
    double ratio;
    double level;
    double decay; // per second, on top of the note's own decay
};

// Adds one note: a few sine partials under a short attack and an
// exponential decay, with a soft release at its end.
void addNote(Wave &wave, double start, double length, double hz, double level, const std::vector<Partial> &partials,
             double decay, double attack = 0.005, double release = 0.04)
{
    // Times in seconds become sample positions by cutting off the fraction: 0.09 s is 1984.5
    // samples and starts at 1984. The start must not be negative, because the loop checks just the
    // upper end of the wave.
    const qsizetype first = qsizetype(start * kRate);
    const qsizetype count = qsizetype(length * kRate);
    // The wave keeps its length, so a note that would run past the end is cut there instead of
    // making it longer.
    for (qsizetype i = 0; i < count && first + i < qsizetype(wave.size()); ++i) {
        const double t = double(i) / kRate;
        double env = std::exp(-decay * t);
        if (t < attack)
            env *= t / attack;
        // The release falls in a straight line to zero over the note's last moments. It multiplies
        // the decay, so even a note that is still loud ends without a jump. The max() keeps the
        // factor from going negative.
        if (t > length - release)
            env *= std::max(0.0, (length - t) / release);
        double v = 0.0;
        for (const Partial &pt : partials)
            v += pt.level * std::exp(-pt.decay * t) * std::sin(2.0 * M_PI * hz * pt.ratio * t);
        // Notes are added to what is there, which is how chords and overlapping notes come about.
        // The sum may go beyond 1, so finish() has to run before the wave is turned into bytes.
        wave[std::size_t(first + i)] += level * env * v;
    }
}

// Scales to the given peak and fades both ends so nothing clicks.
void finish(Wave &wave, double peak, double fadeIn, double fadeOut)
{
    double max = 0.0;
    for (double v : wave)
        max = std::max(max, std::abs(v));
    // A silent wave has no peak to scale by and is kept at zero, which avoids a division by zero.
    // Otherwise a wave with a peak of 1.1 and a target of 0.55 is halved.
    const double scale = max > 0 ? peak / max : 0.0;
    const qsizetype in = qsizetype(fadeIn * kRate);
    const qsizetype out = qsizetype(fadeOut * kRate);
    const qsizetype n = qsizetype(wave.size());
    for (qsizetype i = 0; i < n; ++i) {
        // The fades follow half a cosine wave, so they begin and end gently. At 5 ms, in is 110
        // samples: sample 0 gets 0 and sample 55 gets one half. The last sample of the wave gets 0
        // too. With a fade of no length the branch is not entered, so nothing is divided by zero.
        double g = scale;
        if (i < in)
            g *= 0.5 - 0.5 * std::cos(M_PI * double(i) / in);
        if (i >= n - out)
            g *= 0.5 - 0.5 * std::cos(M_PI * double(n - 1 - i) / out);
        wave[std::size_t(i)] *= g;
    }
}

QByteArray wavBytes(const Wave &wave)
{
    const quint32 dataBytes = quint32(wave.size() * 2);
    QByteArray out;
    out.reserve(44 + int(dataBytes));
    // The format stores numbers with the low byte first. Converting explicitly gives the same file
    // on a machine that orders its bytes the other way.
    auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF", 4);
    // This size leaves out the first 8 bytes, the tag and the size itself, so the header counts as
    // 44 - 8 = 36.
    u32(36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    // The format block holds 16 bytes, the six values that follow. They depend on each other: with
    // 2 bytes per sample, the bytes per second are kRate * 2. Stereo or another sample size would
    // change several of them together.
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.append("data", 4);
    u32(dataBytes);
    for (double v : wave) {
        // Clamping comes before the conversion because a value outside the range would not fit 16
        // bits. Full scale is 32767 both ways, so a peak of 0.55 becomes 18022.
        const qint16 s = qint16(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        char b[2];
        qToLittleEndian(s, b);
        out.append(b, 2);
    }
    return out;
}

// Eleven notes of the C major pentatonic scale from C5 up to C7.
constexpr double kPentatonic[11] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};

// 10 … 20 are soft bells at rising pitches; 21 … 31 are quick two-note
// chimes (a note and the fifth above it), so each of the 22 is distinct.
QByteArray pieceSoundBytes(int number)
{
    // Numbers 10 to 31 are valid, giving steps 0 to 21. A number outside would read past the table
    // of notes, which is not checked here.
    const double length = 0.25;
    Wave wave(std::size_t(length * kRate), 0.0);
    const int step = number - 10;
    if (step < 11) {
        const std::vector<Partial> bell = {{1.0, 1.0, 0.0}, {2.0, 0.35, 6.0}, {3.0, 0.12, 10.0}, {5.4, 0.05, 18.0}};
        addNote(wave, 0.0, length, midiHz(kPentatonic[step]), 1.0, bell, 9.0, 0.004, 0.03);
    } else {
        const std::vector<Partial> chime = {{1.0, 1.0, 0.0}, {2.0, 0.2, 8.0}, {4.0, 0.06, 20.0}};
        // The table's note is lowered by 5 and then followed by the note 7 higher. Sound 21 thus
        // plays 67 and 74, while the bell of sound 10 plays 72.
        const double note = kPentatonic[step - 11] - 5;
        addNote(wave, 0.0, 0.10, midiHz(note), 0.8, chime, 12.0, 0.004, 0.02);
        // The second note starts 10 ms before the first has ended, so the two run into each other
        // without a gap, and it fills the rest of the 0.25 s.
        addNote(wave, 0.09, length - 0.09, midiHz(note + 7), 1.0, chime, 10.0, 0.004, 0.03);
    }
    // Scaling to one peak keeps the bells and the two-note chimes from differing in peak level. It
    // is lower than the 0.7 of the completion tunes, so those stand out.
    finish(wave, 0.55, 0.005, 0.03);
    return wavBytes(wave);
}

struct FanfareNote {
    double beat; // start, in tenths of a second
    double beats; // length
    double note; // MIDI note number
};

// Eleven short tunes in different keys and shapes: arpeggios, a bugle
// call, a scale run, a "ta-da", each ending on a held major chord.
const std::vector<FanfareNote> &fanfare(int index)
{
    // Notes with the same start sound together, which makes the closing chords. Each tune's last
    // notes end at 12 tenths, as in 4.5 + 7.5, and that fills the 1.2 s of completionSoundBytes()
    // exactly. A longer tune would be cut off there.
    static const std::vector<FanfareNote> tunes[11] = {
        // C major arpeggio up, then the chord.
        {{0, 1.5, 72}, {1.5, 1.5, 76}, {3, 1.5, 79}, {4.5, 7.5, 84}, {4.5, 7.5, 76}, {4.5, 7.5, 79}},
        // The bugle's "charge".
        {{0, 1.2, 67}, {1.2, 1.2, 72}, {2.4, 1.2, 76}, {3.6, 2.0, 79}, {5.6, 1.0, 76}, {6.6, 5.4, 79}, {6.6, 5.4, 72}},
        // Ta-ta-daaa.
        {{0, 0.9, 79}, {1, 0.9, 79}, {2, 10, 84}, {2, 10, 76}, {2, 10, 72}},
        // A quick run up the scale of G.
        {{0, 0.6, 67},
         {0.6, 0.6, 69},
         {1.2, 0.6, 71},
         {1.8, 0.6, 72},
         {2.4, 0.6, 74},
         {3.0, 0.6, 76},
         {3.6, 0.6, 78},
         {4.2, 7.8, 79},
         {4.2, 7.8, 74},
         {4.2, 7.8, 71}},
        // D major over two octaves.
        {{0, 0.8, 62},
         {0.8, 0.8, 66},
         {1.6, 0.8, 69},
         {2.4, 0.8, 74},
         {3.2, 0.8, 78},
         {4.0, 0.8, 81},
         {4.8, 7.2, 86},
         {4.8, 7.2, 78},
         {4.8, 7.2, 74}},
        // Down and back up in C.
        {{0, 1, 88}, {1, 1, 84}, {2, 1, 79}, {3, 1, 84}, {4, 1, 88}, {5, 7, 91}, {5, 7, 84}, {5, 7, 88}},
        // Bouncing in F.
        {{0, 0.8, 65},
         {0.9, 0.8, 69},
         {1.8, 0.8, 72},
         {2.7, 0.8, 69},
         {3.6, 0.8, 72},
         {4.5, 7.5, 77},
         {4.5, 7.5, 72},
         {4.5, 7.5, 69}},
        // A major triplet and a long top note.
        {{0, 0.7, 69}, {0.7, 0.7, 73}, {1.4, 0.7, 76}, {2.1, 3.9, 81}, {6, 6, 76}, {6, 6, 81}, {6, 6, 85}},
        // B flat: three steps up, two quick calls, a high finish.
        {{0, 1, 70},
         {1, 1, 74},
         {2, 1, 77},
         {4, 0.6, 82},
         {4.7, 0.6, 82},
         {5.4, 6.6, 86},
         {5.4, 6.6, 82},
         {5.4, 6.6, 77}},
        // Two chords: G major, then C major.
        {{0, 3.8, 67}, {0, 3.8, 71}, {0, 3.8, 74}, {4, 8, 72}, {4, 8, 76}, {4, 8, 79}, {4, 8, 84}},
        // Playful turn in high C.
        {{0, 0.7, 84},
         {0.8, 0.7, 79},
         {1.6, 0.7, 76},
         {2.4, 0.7, 79},
         {3.2, 0.7, 84},
         {4.0, 0.7, 88},
         {4.8, 7.2, 91},
         {4.8, 7.2, 88},
         {4.8, 7.2, 84}},
    };
    // The index is 0 to 10, one for each sound from 100 to 110, and is not checked.
    return tunes[index];
}

QByteArray completionSoundBytes(int number)
{
    const double length = 1.2;
    Wave wave(std::size_t(length * kRate), 0.0);
    // A bright, brassy tone: many harmonics that fade at different speeds.
    const std::vector<Partial> brass
        = {{1.0, 1.0, 0.0}, {2.0, 0.55, 1.0}, {3.0, 0.35, 2.0}, {4.0, 0.2, 3.0}, {5.0, 0.1, 4.0}, {6.0, 0.05, 5.0}};
    for (const FanfareNote &n : fanfare(number - 100)) {
        const double start = n.beat * 0.1;
        // A note is shortened to end with the wave, so that its release still happens inside it.
        // If it were just cut by addNote(), it would stop at full strength.
        const double len = std::min(n.beats * 0.1, length - start);
        addNote(wave, start, len, midiHz(n.note), 1.0, brass, 1.6, 0.012, 0.05);
    }
    // Chords of three or four notes with six partials each add up to far more than full scale;
    // this brings them down to a peak of 0.7 before the samples are written.
    finish(wave, 0.7, 0.005, 0.08);
    return wavBytes(wave);
}

// ---------------------------------------------------------------- writing

struct PackFile {
    QString name;
    std::function<QByteArray()> make;
};

// The one list behind the three public functions, so names, single files and the filled folder
// cannot disagree. The makers capture their loop variables by value, because they run after the
// loops have ended.
std::vector<PackFile> packFiles()
{
    std::vector<PackFile> files;
    // The count has to stay within the ten entries of the table in picture(), and each language
    // needs a text for each of them.
    const int pictures = kLastPicture - kFirstPicture + 1;
    for (int i = 0; i < pictures; ++i)
        files.push_back({mediaFileName(MediaKind::Picture, kFirstPicture + i), [i] { return pictureBytes(i); }});
    for (int i = 0; i < pictures; ++i)
        files.push_back({mediaFileName(MediaKind::Text, kFirstPicture + i), [i] { return textBytes(i); }});
    for (const QString &language : textLanguages())
        for (int i = 0; i < pictures; ++i)
            files.push_back({language + u'/' + mediaFileName(MediaKind::Text, kFirstPicture + i),
                             [language, i] { return translatedTextBytes(language, i); }});
    // The range has to match the numbers the two sound makers accept, 10 to 31 here and 100 to 110
    // below, since they compute table positions from the number.
    for (int n = kFirstPieceSound; n <= kLastPieceSound; ++n)
        files.push_back({mediaFileName(MediaKind::Sound, n), [n] { return pieceSoundBytes(n); }});
    for (int n = kFirstCompletionSound; n <= kLastCompletionSound; ++n)
        files.push_back({mediaFileName(MediaKind::Sound, n), [n] { return completionSoundBytes(n); }});
    return files;
}

} // namespace

QStringList mediaPackFileNames()
{
    QStringList names;
    for (const PackFile &f : packFiles())
        names << f.name;
    return names;
}

// Makes just the file asked for; the name must match exactly, including the language folder and
// its slash. An unknown name and a file that could not be made both return no bytes, so a caller
// cannot tell them apart from the result.
QByteArray mediaPackFile(const QString &name)
{
    for (const PackFile &f : packFiles())
        if (f.name == name)
            return f.make();
    return {};
}

// Goes through the whole pack and collects results instead of stopping at the first failure, so
// one bad file does not cost the others. Files that were already there appear in neither list;
// running it again therefore adds just what is missing, and two empty lists mean there was nothing
// to do.
MediaPackReport fillMediaPack(const QString &directory)
{
    MediaPackReport report;
    QDir dir(directory);
    // mkpath also creates missing parent folders. If the target itself cannot be made, no file
    // could be written, so this is the one failure that ends the run early.
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath())) {
        report.errors
            << QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(dir.absolutePath()));
        return report;
    }
    for (const PackFile &f : packFiles()) {
        const QString path = dir.absoluteFilePath(f.name);
        // Names with a language in front need a subfolder. mkpath succeeds when the folder exists,
        // so it can run for each file. If a language folder cannot be made, each of its files adds
        // an error.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            report.errors << QStringLiteral("cannot create the folder %1")
                                 .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
            continue;
        }
        // Anything already there, even a folder or a broken link, is the
        // owner's and stays as it is.
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            continue;
        // The contents are made after the check for an existing file, so a full folder costs no
        // painting or sound synthesis.
        const QByteArray bytes = f.make();
        // The makers signal failure by returning no bytes. Stopping here keeps an empty file from
        // being created, which the next run would take for one of the owner's.
        if (bytes.isEmpty()) {
            report.errors << QStringLiteral("cannot make %1").arg(f.name);
            continue;
        }
        QFile file(path);
        // NewOnly: should the file appear between the look and the write,
        // the open fails rather than overwrite it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            report.errors
                << QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
            continue;
        }
        // QFile buffers what is written, so a full disk may show up only at the flush. Checking
        // both the count and the flush catches a failure early and a late one.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            report.errors
                << QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
            file.close();
            // The incomplete file is one this run created, as NewOnly ensured. It has to go,
            // because a later run would find it, leave it alone and never write the complete one.
            file.remove();
            continue;
        }
        file.close();
        // A path is listed as written after its bytes were flushed and the file closed, so the
        // tool reports no file that failed part way.
        report.written << path;
    }
    return report;
}
