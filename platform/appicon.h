// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

// The program's icon, a little green chalkboard: the one of the icon theme
// (io.github.chalkpad.Chalkpad) when installed, else drawn at 16 and 32 pixels.
QIcon appIcon();
