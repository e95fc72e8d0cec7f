#pragma once
#include <QIcon>

// The program's icon, drawn at 16 and 32 pixels: a little green chalkboard.
QIcon appIcon();
