// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/factstate.h"

#include <algorithm>

// Turns facts and the record's summaries into what a report shows: grid cells, problem texts,
// mastery, weekly points and this week's figures. A subtraction or division keeps its answer first
// and the number taken away or divided by second, and the cell and text functions all rest on that
// order. cellOfFact and factOfCell must stay each other's inverse.
FactCell cellOfFact(const Fact &fact)
{
    switch (fact.operation) {
    case Operation::Add:
    case Operation::Multiply:
        return {fact.first, fact.second};
    case Operation::Subtract:
    case Operation::Divide:
        break;
    }
    return {fact.second, fact.first};
}

std::optional<Fact> factOfCell(Operation operation, int row, int column)
{
    switch (operation) {
    case Operation::Add:
    case Operation::Multiply:
        return Fact {operation, row, column};
    case Operation::Subtract:
        return Fact {operation, column, row};
    case Operation::Divide:
        // The row is the divisor, so only row 0 is empty; row 5, column 0 is 0 ÷ 5.
        if (row == 0)
            return std::nullopt;
        return Fact {operation, column, row};
    }
    return std::nullopt;
}

QString factProblemText(const Fact &fact)
{
    switch (fact.operation) {
    case Operation::Add:
        return QStringLiteral("%1 + %2").arg(fact.first).arg(fact.second);
    case Operation::Multiply:
        return QStringLiteral("%1 \u00d7 %2").arg(fact.first).arg(fact.second);
    case Operation::Subtract:
        // The larger number is rebuilt from the answer: first 4 and second 3 give 7 − 3.
        return QStringLiteral("%1 \u2212 %2").arg(fact.first + fact.second).arg(fact.second);
    case Operation::Divide:
        return QStringLiteral("%1 \u00f7 %2").arg(fact.first * fact.second).arg(fact.second);
    }
    return QString();
}

FactSummary factSummaryOf(const Fact &fact, const QList<JudgedAnswer> &answers)
{
    FactSummary summary {fact, 0, 0, {}};
    for (const JudgedAnswer &answer : answers) {
        if (!isFirstTry(answer))
            continue;
        const bool right = answer.verdict == Verdict::Correct;
        ++summary.asked;
        summary.right += right ? 1 : 0;
        rememberFirstTry(summary.recent, {right, answer.millis});
    }
    return summary;
}

FactMastery factMastery(const FactSummary &summary, qint64 quickMillis)
{
    if (summary.recent.isEmpty())
        return FactMastery::NeverAsked;
    if (isKnown(summary.recent))
        return isKnownQuick(summary.recent, quickMillis) ? FactMastery::KnownQuick : FactMastery::Known;
    // recent starts with the newest first try, so this one alone tells the two states apart.
    return summary.recent.constFirst().right ? FactMastery::Learning : FactMastery::MissedRecently;
}

QList<WeekPoint> weeklyProgress(const QList<DaySummary> &days)
{
    QList<DaySummary> sorted = days;
    // Weeks are only ever appended and known is a running sum, so the days must come oldest first.
    std::sort(sorted.begin(), sorted.end(), [](const DaySummary &a, const DaySummary &b) { return a.day < b.day; });
    QList<WeekPoint> weeks;
    int known = 0;
    for (const DaySummary &day : sorted) {
        if (!day.day.isValid())
            continue;
        // Monday is day 1, so a Thursday (4) goes back 3 days.
        const QDate monday = day.day.addDays(1 - day.day.dayOfWeek());
        if (weeks.isEmpty() || weeks.constLast().monday < monday) {
            // Whole weeks strictly between: Mondays 21 days apart give 21 / 7 - 1 = 2 empty weeks,
            // which repeat the known count so far.
            const qint64 pause = weeks.isEmpty() ? 0 : weeks.constLast().monday.daysTo(monday) / 7 - 1;
            if (pause <= longestPauseShown)
                for (qint64 i = 0; i < pause; ++i)
                    weeks.append({weeks.constLast().monday.addDays(7), 0, known});
            weeks.append({monday, 0, known});
        }
        known += day.knownChange;
        weeks.last().answers += day.answers;
        weeks.last().known = known;
    }
    // Trimmed only after the sum is done, so the first week kept still counts facts learnt
    // earlier.
    if (weeks.size() > mostWeeksShown)
        weeks.remove(0, weeks.size() - mostWeeksShown);
    return weeks;
}

int gridSide(const QList<FactSummary> &facts)
{
    int largest = 9;
    for (const FactSummary &summary : facts) {
        const FactCell cell = cellOfFact(summary.fact);
        largest = std::max({largest, cell.row, cell.column});
    }
    // The added 1 is for the row and column of 0.
    return std::min(largest, largestFactNumber) + 1;
}

PracticeFigures practiceFigures(const PracticeHistory &practice, const QList<DaySummary> &days, QDate today)
{
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    PracticeFigures figures;
    for (const auto &[fact, progress] : practice.facts) {
        // Compared as a local date, because monday is one.
        if (progress.known && progress.knownSince.isValid() && progress.knownSince.toLocalTime().date() >= monday)
            ++figures.learntThisWeek;
        // Unset means not yet asked again, which counts neither as kept nor as lost.
        if (progress.keptAfterWeek) {
            ++figures.checkedAfterWeek;
            figures.keptAfterWeek += *progress.keptAfterWeek ? 1 : 0;
        }
    }
    for (const DaySummary &day : days)
        if (day.answers > 0 && day.day >= monday && day.day <= today)
            ++figures.daysThisWeek;
    return figures;
}
