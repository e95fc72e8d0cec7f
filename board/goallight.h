// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

// A small round light on the chalkboard that fills from the bottom as
// today's practice goes towards its goal: a child sees how far it is without
// reading a number. A screen reader hears the minutes.
class GoalLight : public QWidget {
    Q_OBJECT
public:
    explicit GoalLight(QWidget *parent = nullptr);
    // goalMillis 0: no goal, and the light is hidden.
    void setProgress(qint64 doneMillis, qint64 goalMillis);
    // 0 .. 1
    double filled() const { return m_filled; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_filled = 0;
};
