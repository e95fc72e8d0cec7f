#pragma once
#include <QSize>

// Window sizes and places are designed in twips (1/1440 inch). The screen
// decides how many twips make one pixel: 15 at 96 dots per inch.

// 1440 / the logical DPI of the primary screen; 15 when there is no screen.
double twipsPerPixel();

// Nearest whole pixel count for a length in twips.
int twipsToPixels(double twips);

// A length in pixels expressed in twips (not rounded).
double pixelsToTwips(double pixels);

// The primary screen's full size in twips; empty when there is no screen.
QSize screenSizeTwips();
