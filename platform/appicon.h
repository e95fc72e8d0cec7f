// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

class QWidget;

// The program's icon, a little green chalkboard: the one of the icon theme
// (io.github.chalkpad.Chalkpad) when installed, else drawn at 16 and 32 pixels.
QIcon appIcon();

// Gives window the program's icon once its first frame is painted: looking
// the icon up in the theme reads the theme's index, a few milliseconds that
// the first sight of the window need not wait for.
void setAppIconAfterFirstFrame(QWidget *window);
