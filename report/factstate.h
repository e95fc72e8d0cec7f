// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/answer.h"
#include "common/fact.h"
#include "common/factprogress.h"
#include "common/operation.h"
#include "record/recordvalues.h"

#include <QDate>
#include <QList>
#include <QString>
#include <compare>
#include <optional>

// A fact's place in its grid: the grid of a subtraction or a division is the
// grid of the addition or multiplication it undoes, so 7 - 3 sits where
// 3 + 4 sits and 56 / 8 where 8 x 7 does.
struct FactCell {
    int row = 0;
    int column = 0;
};
FactCell cellOfFact(const Fact &fact);
// None for a cell that holds no fact (a division by 0).
std::optional<Fact> factOfCell(Operation operation, int row, int column);
// "7 - 3", "56 ÷ 8", as the board writes the problem without signs.
QString factProblemText(const Fact &fact);

enum class FactMastery {
    NeverAsked,
    MissedRecently, // not known, and the last answer was wrong
    Learning, // not known, and the last answer was right
    Known, // isKnown
    KnownQuick, // isKnownQuick
};

inline constexpr qint64 defaultQuickMillis = 3000;
inline constexpr qint64 youngChildQuickMillis = 6000;

FactMastery factMastery(const FactSummary &summary, qint64 quickMillis);
// A fact's summary from its answers, oldest first, as the record's
// summaries keep it: asked, right and the last three are first tries only.
FactSummary factSummaryOf(const Fact &fact, const QList<JudgedAnswer> &answers);

// One week (from Monday) of the curve: answers in it, and the facts known
// at its end.
struct WeekPoint {
    QDate monday;
    int answers = 0;
    int known = 0;
};
// The weeks from the first day practised to the last, oldest first. A pause
// of up to longestPauseShown weeks shows as empty weeks; a longer one is left
// out, so a date far ahead (a wrong clock) adds one week, not one per week
// between. At most mostWeeksShown weeks, the latest; the known facts still
// count from the first day.
inline constexpr int longestPauseShown = 52;
inline constexpr int mostWeeksShown = 260;
QList<WeekPoint> weeklyProgress(const QList<DaySummary> &days);

// What the practice says of a child this week and of what sticks.
struct PracticeFigures {
    int learntThisWeek = 0; // became known since Monday, and known still
    int checkedAfterWeek = 0; // facts asked again seven or more days after they became known
    int keptAfterWeek = 0; // of those, right at that first answer
    int daysThisWeek = 0; // days with answers since Monday
};
// The week is the one of today, from Monday, in local days.
PracticeFigures practiceFigures(const PracticeHistory &practice, const QList<DaySummary> &days, QDate today);
// A daily goal met on this many days a week is what short, frequent
// practice asks for.
inline constexpr int practiceDaysGoal = 3;

// The side of the grids: 10 (0 .. 9) or more when facts up to 12 were asked.
int gridSide(const QList<FactSummary> &facts);
