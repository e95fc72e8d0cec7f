// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/boardcanvas.h"
#include "platform/twips.h"

#include <QPainter>

// Draws the chalkboard's shapes and lays out the controls over them, both from designed places in
// twips. Shapes are kept in the order added and looked up by name; changing one schedules a
// repaint, and paintEvent draws the visible ones at the current zoom. Controls are only recorded
// by place, so a setZoom must follow before they get their geometry and font.
BoardCanvas::BoardCanvas(QWidget *parent) : QWidget(parent)
{
    // In the window's palette's green (chalkboardPalette).
    setAutoFillBackground(true);
}

QPalette BoardCanvas::chalkboardPalette(QPalette palette, bool highContrast)
{
    palette.setColor(QPalette::Window, highContrast ? QColor(Qt::black) : QColor(0, 64, 0));
    return palette;
}

void BoardCanvas::addShape(BoardShape shape)
{
    m_shapes.push_back(std::move(shape));
    update();
}

BoardShape *BoardCanvas::find(const QString &name)
{
    // The first match wins, so a later shape with the same name can't be reached. The pointer is
    // into the vector: don't keep it across addShape, which may reallocate.
    for (auto &s : m_shapes)
        if (s.name == name)
            return &s;
    return nullptr;
}

const BoardShape *BoardCanvas::find(const QString &name) const
{
    return const_cast<BoardCanvas *>(this)->find(name);
}

void BoardCanvas::setShapeVisible(const QString &name, bool visible)
{
    // An unknown name is ignored, and an unchanged state costs no repaint.
    if (BoardShape *s = find(name); s && s->visible != visible) {
        s->visible = visible;
        update();
    }
}

bool BoardCanvas::isShapeVisible(const QString &name) const
{
    const BoardShape *s = find(name);
    return s && s->visible;
}

void BoardCanvas::setShapeColours(const QString &name, const QColor &colour, const QColor &border)
{
    if (BoardShape *s = find(name); s && (s->colour != colour || s->border != border)) {
        s->colour = colour;
        s->border = border;
        update();
    }
}

namespace {

QFont boardFont(double points)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

} // namespace

void BoardCanvas::place(QWidget *control, QRectF twips, double points)
{
    // The pointer is kept without ownership and used at each later setZoom, so the control must
    // still exist then.
    m_designedPlaces.push_back({control, twips, points});
}

void BoardCanvas::setZoom(double zoom)
{
    setFixedSize(twipsToPixels(widthTwips, zoom), twipsToPixels(heightTwips, zoom));
    if (zoom != m_zoom) {
        m_zoom = zoom;
        update();
    }
    // Runs even at an unchanged zoom, to lay out controls placed since the last call.
    for (const DesignedPlace &designed : m_designedPlaces) {
        const QRectF &r = designed.twips;
        designed.control->setGeometry(twipsRect(r.x(), r.y(), r.width(), r.height(), zoom));
        designed.control->setFont(boardFont(designed.points * zoom));
    }
}

void BoardCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double tpp = twipsPerPixel();
    // The pens are given in twips too, so they grow with the zoom.
    p.scale(m_zoom / tpp, m_zoom / tpp);
    for (const BoardShape &s : m_shapes) {
        if (!s.visible)
            continue;
        switch (s.kind) {
        case BoardShape::Line:
            // Multiplying by tpp cancels the painter's division: a width of 3 at zoom 2 comes out
            // 6 pixels wide.
            p.setPen(QPen(s.colour, s.widthPixels * tpp, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(s.line);
            break;
        case BoardShape::Circle:
            // The pen carries over from the shape before, so without this the dot could get an
            // outline.
            p.setPen(Qt::NoPen);
            p.setBrush(s.colour);
            p.drawEllipse(s.rect);
            break;
        case BoardShape::Rectangle:
            p.setPen(QPen(s.border, tpp));
            p.setBrush(s.colour);
            p.drawRect(s.rect);
            break;
        }
    }
}
