// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Window geometry is designed in twips (1/1440 inch). Converting through
// the screen's logical resolution keeps the layout in proportion on HiDPI
// screens: 15 twips per pixel at 96 dpi.
// A zoom (1.5 for 150 %) makes a window's own layout bigger: only the
// windows that zoom pass one.
double twipsPerPixel();
int twipsToPixels(double twips, double zoom = 1.0);
double pixelsToTwips(double pixels);
QRect twipsRect(double left, double top, double width, double height, double zoom = 1.0);
QSize screenSizeTwips();

// Outer (frame) geometry of a top-level window, in twips.
QRect frameTwips(const QWidget *window);
// Moves a top-level window so that its frame's top left corner is there,
// and once more when the window manager's frame turns up, if it has none yet.
void moveFrameTwips(QWidget *window, double left, double top);
// Centres a top-level window on its screen by its outer size, with the same
// second look once it is framed.
void centreOnScreen(QWidget *window);
