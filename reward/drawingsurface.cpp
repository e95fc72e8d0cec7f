#include "reward/drawingsurface.h"

#include <QPaintEvent>
#include <QPainter>

DrawingSurface::DrawingSurface(QWidget *parent) : QWidget(parent)
{
    // Every pixel is painted below, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingSurface::reset(QSize size)
{
    m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    updateGeometry();
    update();
}

void DrawingSurface::clear()
{
    m_image.fill(Qt::white);
    update();
}

void DrawingSurface::copyFrom(const QImage &source, const QRect &rect)
{
    const QRect target = rect & m_image.rect() & source.rect();
    if (target.isEmpty())
        return;
    QPainter painter(&m_image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target.topLeft(), source, target);
    painter.end();
    update(target);
}

QSize DrawingSurface::sizeHint() const
{
    return m_image.isNull() ? QWidget::sizeHint() : m_image.size();
}

void DrawingSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, Qt::white);
    const QRect shown = dirty & m_image.rect();
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), m_image, shown);
}
