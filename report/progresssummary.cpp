// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/progresssummary.h"

#include "settings/storedoptions.h"

#include <QSettings>
#include <algorithm>
#include <map>
#include <set>
#include <memory>

// Turns a child's record into the few lines read before the grids and into weekly curves.
// readProgressSummary fetches facts, days and practised time from a ProgressSource and hands them
// to progressSummary, which only computes; progressSummaryLines then puts the result into words.
// knownShareByWeek is a separate path that replays the first tries week by week. Both paths take
// the total from chosenFacts and the verdict from isKnown, so shares and curves measure the same
// thing.
QString operationName(Operation operation)
{
    switch (operation) {
    case Operation::Add:
        return ProgressSummaryText::tr("Addition");
    case Operation::Subtract:
        return ProgressSummaryText::tr("Subtraction");
    case Operation::Multiply:
        return ProgressSummaryText::tr("Multiplication");
    case Operation::Divide:
        return ProgressSummaryText::tr("Division");
    }
    return QString();
}

QList<Fact> chosenFacts(Operation operation, const PracticeSettings &settings)
{
    const std::vector<Fact> facts = practiceFacts(operation, settings.range, settings.tablesFor(operation));
    return QList<Fact>(facts.cbegin(), facts.cend());
}

ProgressSummary progressSummary(const QList<FactSummary> &facts, const PracticeSettings &settings,
                                const QList<DaySummary> &days, qint64 millisThisWeek, QDate today)
{
    ProgressSummary summary;
    // Holds pointers into facts, so that list must stay unchanged while the map is in use.
    std::map<Fact, const FactSummary *> byFact;
    for (const FactSummary &fact : facts)
        byFact[fact.fact] = &fact;
    for (Operation operation : allOperations) {
        // An operation without a single first try is left out, not shown as 0 known.
        if (std::none_of(facts.cbegin(), facts.cend(),
                         [&](const FactSummary &f) { return f.fact.operation == operation && f.asked > 0; }))
            continue;
        OperationShare share {operation, 0, 0};
        for (const Fact &fact : chosenFacts(operation, settings)) {
            ++share.chosen;
            // A chosen fact that was never asked has no entry here: it raises chosen but not
            // known. An asked fact outside the settings counts in neither.
            const auto found = byFact.find(fact);
            if (found != byFact.end() && isKnown(found->second->recent))
                ++share.known;
        }
        summary.operations.append(share);
    }
    // Asked and right count first tries only (the record's summaries).
    QList<const FactSummary *> missed;
    // A fact missed earlier but known by now drops out. The settings play no part here, so a fact
    // no longer chosen can still be listed.
    for (const FactSummary &fact : facts)
        if (fact.asked > fact.right && !isKnown(fact.recent))
            missed.append(&fact);
    // Sorts by the number of misses, not their rate: 10 asked with 6 right (4 missed) comes before
    // 3 asked with none right (3 missed). Equal counts fall back to the order of the facts.
    std::stable_sort(missed.begin(), missed.end(), [](const FactSummary *a, const FactSummary *b) {
        const int aMissed = a->asked - a->right;
        const int bMissed = b->asked - b->right;
        return aMissed != bMissed ? aMissed > bMissed : a->fact < b->fact;
    });
    for (qsizetype i = 0; i < std::min<qsizetype>(missed.size(), mostFactsToWorkOn); ++i)
        summary.toWorkOn.append(missed.at(i)->fact);
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a Thursday (4) goes back 3 days and a
    // Monday stays put.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    for (const DaySummary &day : days) {
        summary.anyAnswers = summary.anyAnswers || day.answers > 0;
        // A day dated after today, as a wrong clock can leave behind, is not counted.
        if (day.answers > 0 && day.day >= monday && day.day <= today)
            ++summary.daysThisWeek;
    }
    summary.millisThisWeek = millisThisWeek;
    return summary;
}

Result<ProgressSummary> readProgressSummary(ProgressSource &source, const RecordChild &child,
                                            const PracticeSettings &settings, QDate today)
{
    const Result<QList<FactSummary>> facts = source.facts(child.id);
    if (!facts)
        return facts.failure();
    const Result<QList<DaySummary>> days = source.days(child.id);
    if (!days)
        return days.failure();
    // Must be the same Monday as in progressSummary, or the days and the minutes would cover
    // different weeks.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    // The end is the start of tomorrow, so all of today is included.
    const Result<qint64> millis = source.practisedMillisBetween(child.id, monday, today.addDays(1));
    if (!millis)
        return millis.failure();
    return progressSummary(*facts, settings, *days, *millis, today);
}

PracticeSettings practiceSettingsOf(ProgressSource &source, const RecordChild &child)
{
    const Result<QList<RecordChild>> children = source.children();
    // If the children cannot be read or there are none, the child is treated as the first and gets
    // the program's own options.
    const bool first = !children || children->isEmpty() || children->constFirst().id == child.id;
    const std::unique_ptr<QSettings> store = first ? openProgramStore() : openChildStore(child.id);
    // Without a store the default settings apply.
    return store ? readPracticeSettings(*store, true) : PracticeSettings {};
}

// Takes tries by value because it sorts them. The weeks must be in ascending order, since the walk
// through the tries never goes back.
QList<OperationCurve> knownShareByWeek(QList<FirstTry> tries, const QList<WeekPoint> &weeks,
                                       const PracticeSettings &settings)
{
    // In the order of the days (a wrong clock may have put one out of it).
    std::stable_sort(tries.begin(), tries.end(), [](const FirstTry &a, const FirstTry &b) { return a.day < b.day; });
    QList<OperationCurve> curves;
    for (Operation operation : allOperations) {
        if (std::none_of(tries.cbegin(), tries.cend(),
                         [&](const FirstTry &t) { return t.fact.operation == operation; }))
            continue;
        const QList<Fact> chosenList = chosenFacts(operation, settings);
        const std::set<Fact> chosen(chosenList.cbegin(), chosenList.cend());
        std::map<Fact, QList<RecentAnswer>> recent;
        OperationCurve curve {operation, {}};
        // Kept across the weeks, as is recent: each point builds on all earlier tries, and a week
        // without practice is judged on the same answers as the one before. Tries older than the
        // first week go into its point.
        qsizetype next = 0;
        for (const WeekPoint &week : weeks) {
            // The next Monday, itself excluded, so a try on Sunday still belongs to this week.
            const QDate end = week.monday.addDays(7);
            for (; next < tries.size() && tries[next].day < end; ++next) {
                const FirstTry &given = tries[next];
                if (given.fact.operation != operation)
                    continue;
                rememberFirstTry(recent[given.fact], {given.right, 0});
            }
            // Facts outside the present choice are remembered but not counted, which keeps the
            // share at 100 percent or below.
            const auto known = std::count_if(recent.cbegin(), recent.cend(), [&](const auto &fact) {
                return chosen.count(fact.first) > 0 && isKnown(fact.second);
            });
            // With 27 of 54 chosen facts known this gives 50.0; an empty choice gives 0 instead of
            // dividing by zero.
            curve.percent.append(chosen.empty() ? 0.0 : 100.0 * double(known) / double(chosen.size()));
        }
        curves.append(curve);
    }
    return curves;
}

QStringList progressSummaryLines(const ProgressSummary &summary)
{
    if (!summary.anyAnswers)
        return {ProgressSummaryText::tr("No answers yet.")};
    QStringList lines;
    QStringList shares;
    // tr() fills %n with the chosen count and picks the plural form; the two arg() calls then fill
    // in the name and the known count.
    for (const OperationShare &share : summary.operations)
        shares << ProgressSummaryText::tr("%1 %2 of %n", "an operation's known facts of those chosen", share.chosen)
                      .arg(operationName(share.operation))
                      .arg(share.known);
    if (!shares.isEmpty())
        lines << ProgressSummaryText::tr("Facts known of those chosen for practice: %1")
                     .arg(shares.join(QStringLiteral(", ")));
    if (!summary.toWorkOn.isEmpty()) {
        QStringList facts;
        for (const Fact &fact : summary.toWorkOn)
            facts << factProblemText(fact);
        lines << ProgressSummaryText::tr("Work on: %1").arg(facts.join(QStringLiteral(", ")));
    }
    // Rounds to the nearest minute: 89999 ms gives 1, 90000 ms gives 2, and less than 30000 ms
    // gives 0.
    const int minutes = int((summary.millisThisWeek + 30000) / 60000);
    // One tr() call handles one %n, so the minutes are translated on their own, with their own
    // plural, and inserted as %1.
    lines << ProgressSummaryText::tr("This week: practice on %n day(s), %1", "", summary.daysThisWeek)
                 .arg(ProgressSummaryText::tr("%n minute(s)", "", minutes));
    return lines;
}
