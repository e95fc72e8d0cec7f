// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/factprogress.h"

#include <algorithm>
#include <bit>

FactProgress advanceProgress(FactProgress progress, bool right, qint64 millis, qint64 quickMillis, const QDateTime &at)
{
    // Seven days after it became known, the first answer tells whether it
    // stayed: right is enough there, a slow answer still remembers the fact.
    if (progress.known && progress.knownSince.isValid() && !progress.keptAfterWeek
        && at >= progress.knownSince.addDays(7))
        progress.keptAfterWeek = right;
    const bool good = right && (quickMillis <= 0 || millis <= quickMillis);
    ++progress.showings;
    progress.recent = ((progress.recent << 1) | (good ? 1U : 0U)) & 7U;
    progress.recentCount = std::min(progress.recentCount + 1, 3);
    const bool known = progress.showings == 1 ? good : std::popcount(progress.recent) >= 2;
    if (known && !progress.knownSince.isValid())
        progress.knownSince = at;
    progress.known = known;
    progress.lastShown = at;
    return progress;
}

qint64 childQuickMillis(qint64 settingMillis, std::optional<qint64> typingMillis)
{
    if (settingMillis <= 0)
        return 0;
    return settingMillis + std::max<qint64>(0, typingMillis.value_or(adultTypingMillis) - adultTypingMillis);
}
