// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/goallight.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

// Turns practice time into a filled share of a circle. setProgress works out the share, the spoken
// minutes and the visibility, and paintEvent draws from the stored share alone, so a repaint needs
// no times.
GoalLight::GoalLight(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(tr("Today's practice"));
    setVisible(false);
}

void GoalLight::setProgress(qint64 doneMillis, qint64 goalMillis)
{
    setVisible(goalMillis > 0);
    // Leaves before the division below; the old share and description stay while the light is
    // hidden.
    if (goalMillis <= 0)
        return;
    const double filled = std::clamp(double(doneMillis) / double(goalMillis), 0.0, 1.0);
    // Whole minutes, capped at the goal: 450000 of 600000 ms fills 0.75 and reads 7 of 10.
    const int minutes = int(std::min(doneMillis, goalMillis) / 60000);
    setAccessibleDescription(tr("%1 of %2 minutes").arg(minutes).arg(goalMillis / 60000));
    setToolTip(accessibleDescription());
    if (filled != m_filled) {
        m_filled = filled;
        update();
    }
}

void GoalLight::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = std::max(1.0, width() / 12.0);
    // Inset by a full pen width, so the outline's outer half stays inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    QPainterPath round;
    round.addEllipse(circle);
    // Chalk yellow, as the board's strip edge: it reads on the green.
    const QColor chalk(255, 255, 0);
    painter.save();
    painter.setClipPath(round);
    painter.fillRect(
        QRectF(circle.left(), circle.bottom() - circle.height() * m_filled, circle.width(), circle.height() * m_filled),
        chalk);
    painter.restore();
    painter.setPen(QPen(chalk, pen));
    painter.drawEllipse(circle);
}
