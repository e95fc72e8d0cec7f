// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's zoom: the sizes it can be shown at, in percent of its
// designed size, and which of them fits the screen.
#include <QSize>
#include <QString>
#include <array>
#include <optional>

inline constexpr std::array<int, 6> zoomSteps {100, 125, 150, 200, 250, 300};
inline constexpr int normalZoom = 100;

// The largest step at which a window whose outer size is normalOuter at
// 100 % still lies within available. Everything of the window is taken to
// grow with the zoom, which errs on the side of a window that fits.
// Never below 100 %: a screen too small for the designed board gets that.
int largestFittingZoom(QSize normalOuter, QSize available);

// The largest step that is neither above zoom nor above cap.
int cappedZoom(int zoom, int cap);

// The step after zoom, but not above cap; the step before zoom, but not
// below 100 %.
int biggerZoom(int zoom, int cap);
int smallerZoom(int zoom);

// A zoom written as its percentage ("150"). Only the steps are zooms.
std::optional<int> parseZoom(const QString &text);
