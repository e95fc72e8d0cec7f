// SPDX-License-Identifier: GPL-3.0-or-later
#include "reward/drawingsurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

DrawingSurface::DrawingSurface(QWidget *parent) : QWidget(parent)
{
    // Every pixel is painted below, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingSurface::reset(QSize size)
{
    m_size = size;
    m_layers.clear();
    updateGeometry();
    update();
}

void DrawingSurface::clear()
{
    m_layers.clear();
    update();
}

void DrawingSurface::copyFrom(const QImage &source, const QRect &rect)
{
    const QRect target = rect & QRect(QPoint(0, 0), m_size) & source.rect();
    if (target.isEmpty())
        return;
    const qint64 key = source.cacheKey();
    // The new piece covers whatever other pictures showed there.
    for (Layer &layer : m_layers)
        if (layer.key != key)
            layer.shown -= target;
    std::erase_if(m_layers, [](const Layer &layer) { return layer.shown.isEmpty(); });
    const auto same = std::find_if(m_layers.begin(), m_layers.end(), [key](const Layer &l) { return l.key == key; });
    if (same != m_layers.end()) {
        same->shown += target;
    } else {
        // The drawing is opaque: a picture with an alpha channel loses it
        // (its colours stay). Pictures the program loads are opaque
        // already, and for them this is no copy at all.
        QImage pixels = source.hasAlphaChannel() ? source.convertToFormat(QImage::Format_RGB32) : source;
        m_layers.push_back(Layer {key, std::move(pixels), QRegion(target)});
    }
    update(target);
}

QImage DrawingSurface::image() const
{
    if (m_size.isEmpty())
        return QImage();
    QImage drawing(m_size, QImage::Format_RGB32);
    QPainter painter(&drawing);
    paintDrawing(painter, QRegion(drawing.rect()));
    return drawing;
}

QSize DrawingSurface::sizeHint() const
{
    return m_size.isEmpty() ? QWidget::sizeHint() : m_size;
}

void DrawingSurface::paintDrawing(QPainter &painter, const QRegion &area) const
{
    QRegion white = area;
    for (const Layer &layer : m_layers) {
        const QRegion shown = layer.shown & area;
        for (const QRect &r : shown)
            painter.drawImage(r.topLeft(), layer.pixels, r);
        white -= shown;
    }
    for (const QRect &r : white)
        painter.fillRect(r, Qt::white);
}

void DrawingSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintDrawing(painter, event->region());
}
