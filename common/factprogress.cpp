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
    progress.recent = ((progress.recent << 1) | (good ? 1U : 0U)) & ((1U << firstTriesWeighed) - 1);
    progress.recentCount = std::min(progress.recentCount + 1, firstTriesWeighed);
    const bool known = progress.showings == 1 ? good : std::popcount(progress.recent) >= rightOfWeighedToKnow;
    if (known && !progress.knownSince.isValid())
        progress.knownSince = at;
    progress.known = known;
    progress.lastShown = at;
    return progress;
}

bool isFirstTry(const JudgedAnswer &answer)
{
    return !answer.retry && (answer.verdict == Verdict::Correct || answer.verdict == Verdict::Wrong);
}

void rememberFirstTry(QList<RecentAnswer> &recent, RecentAnswer answer)
{
    recent.prepend(answer);
    if (recent.size() > firstTriesWeighed)
        recent.resize(firstTriesWeighed);
}

namespace {

// The right ones among the weighed first tries; with a quick time, the
// right ones within it.
qsizetype rightOfWeighed(const QList<RecentAnswer> &recent, std::optional<qint64> quickMillis)
{
    return std::count_if(recent.cbegin(), recent.cbegin() + std::min<qsizetype>(recent.size(), firstTriesWeighed),
                         [&](const RecentAnswer &a) { return a.right && (!quickMillis || a.millis <= *quickMillis); });
}

} // namespace

bool isKnown(const QList<RecentAnswer> &recent)
{
    return rightOfWeighed(recent, std::nullopt) >= rightOfWeighedToKnow;
}

bool isKnownQuick(const QList<RecentAnswer> &recent, qint64 quickMillis)
{
    return rightOfWeighed(recent, quickMillis) >= rightOfWeighedToKnow;
}

qint64 childQuickMillis(qint64 settingMillis, std::optional<qint64> typingMillis)
{
    if (settingMillis <= 0)
        return 0;
    return settingMillis + std::max<qint64>(0, typingMillis.value_or(adultTypingMillis) - adultTypingMillis);
}
