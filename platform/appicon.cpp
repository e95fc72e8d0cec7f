// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/appicon.h"
#include "platform/firstframe.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {
QPixmap drawIcon(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 32.0;
    // Wooden frame, green slate, a white plus sign and a yellow chalk stick.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(139, 90, 43));
    p.drawRoundedRect(QRectF(1 * s, 3 * s, 30 * s, 24 * s), 3 * s, 3 * s);
    p.setBrush(QColor(0, 96, 0));
    p.drawRect(QRectF(4 * s, 6 * s, 24 * s, 18 * s));
    p.setPen(QPen(Qt::white, 2.5 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10 * s, 15 * s), QPointF(20 * s, 15 * s));
    p.drawLine(QPointF(15 * s, 10 * s), QPointF(15 * s, 20 * s));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 0));
    p.drawRect(QRectF(18 * s, 27 * s, 10 * s, 3 * s));
    return pm;
}
} // namespace

void setAppIconAfterFirstFrame(QWidget *window)
{
    afterFirstFrame(window, [window] { window->setWindowIcon(appIcon()); });
}

QIcon appIcon()
{
    // The installed icon theme's picture of the program, so the windows match
    // the menu entry; the drawn one where the program is not installed.
    QIcon drawn;
    drawn.addPixmap(drawIcon(16));
    drawn.addPixmap(drawIcon(32));
    return QIcon::fromTheme(QStringLiteral("io.github.chalkpad.Chalkpad"), drawn);
}
