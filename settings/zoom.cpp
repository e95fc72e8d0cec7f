// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/zoom.h"

#include <algorithm>

namespace {
// Chooses among the zoom steps by walking zoomSteps, whose ascending order makes the last match
// the largest and the first larger step the next one up. Searches start from normalZoom, so 100 is
// the floor even when nothing matches.
bool fits(QSize normalOuter, QSize available, int zoom)
{
    // In whole numbers: 1.25 x 325 must not round its way into a screen.
    return qint64(normalOuter.width()) * zoom <= qint64(available.width()) * 100
           && qint64(normalOuter.height()) * zoom <= qint64(available.height()) * 100;
}
} // namespace

int largestFittingZoom(QSize normalOuter, QSize available)
{
    int best = normalZoom;
    for (int step : zoomSteps)
        if (fits(normalOuter, available, step))
            best = step;
    return best;
}

int cappedZoom(int zoom, int cap)
{
    const int limit = std::min(zoom, cap);
    int best = normalZoom;
    for (int step : zoomSteps)
        if (step <= limit)
            best = step;
    return best;
}

int biggerZoom(int zoom, int cap)
{
    // When the next step exceeds the cap, the result can drop below zoom: 200 with cap 125 finds
    // 250 and gives 125.
    for (int step : zoomSteps)
        if (step > zoom)
            return step <= cap ? step : cappedZoom(zoom, cap);
    return cappedZoom(zoom, cap);
}

int smallerZoom(int zoom)
{
    // A zoom between steps goes to the one beneath: 130 gives 125.
    int previous = normalZoom;
    for (int step : zoomSteps)
        if (step < zoom)
            previous = step;
    return previous;
}

std::optional<int> parseZoom(const QString &text)
{
    bool ok = false;
    const int percent = text.trimmed().toInt(&ok);
    // A number that is no step, such as 110, is refused, not rounded.
    if (!ok || std::find(zoomSteps.begin(), zoomSteps.end(), percent) == zoomSteps.end())
        return std::nullopt;
    return percent;
}
