// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few lines a parent or a teacher reads before any grid: what the child
// knows of the facts chosen for practice, the facts to work on, and how much
// the child practised this week.
#include "report/progresssource.h"
#include "settings/practicefacts.h"
#include "settings/practicesettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QStringList>

struct OperationShare {
    Operation operation = Operation::Add;
    int chosen = 0; // the facts the child's tables and range give
    int known = 0; // of those, known (isKnown over the first tries)
};

struct ProgressSummary {
    // The operations the child was asked, in the order of the Math menu.
    QList<OperationShare> operations;
    // Not known, most often missed at the first try first; at most five.
    QList<Fact> toWorkOn;
    int daysThisWeek = 0;
    qint64 millisThisWeek = 0;
    bool anyAnswers = false;
};

// The facts the settings choose for one operation (the tables within the
// range, as the board draws them).
QList<Fact> chosenFacts(Operation operation, const PracticeSettings &settings);

// From what the record keeps; the week is the one of today, from Monday.
ProgressSummary progressSummary(const QList<FactSummary> &facts, const PracticeSettings &settings,
                                const QList<DaySummary> &days, qint64 millisThisWeek, QDate today);

// Read from a source for one child with the child's practice settings
// (practiceSettingsOf).
Result<ProgressSummary> readProgressSummary(ProgressSource &source, const RecordChild &child,
                                            const PracticeSettings &settings, QDate today);

// The child's [Practice] settings: the first child's are in the program's
// options file, every other child's in a file of their own.
PracticeSettings practiceSettingsOf(ProgressSource &source, const RecordChild &child);

// Each practised operation's known facts at the end of each week, as a
// share of the facts chosen for it: one value per week of weeks (from
// weeklyProgress), in percent, known by isKnown over the first tries so far.
struct OperationCurve {
    Operation operation = Operation::Add;
    QList<double> percent;
};
QList<OperationCurve> knownShareByWeek(QList<FirstTry> tries, const QList<WeekPoint> &weeks,
                                       const PracticeSettings &settings);

// The summary as lines of text for the page, the PDF and the class page:
// "Facts known of those chosen for practice: Multiplication 31 of 54",
// "Work on: 6 × 7, 6 × 8", "This week: practice on 3 days, 22 minutes";
// one line for a child without answers.
QStringList progressSummaryLines(const ProgressSummary &summary);

// "Addition", "Subtraction", ... as the report's headings and tabs name them.
QString operationName(Operation operation);

class ProgressSummaryText {
    Q_DECLARE_TR_FUNCTIONS(ProgressSummaryText)
};
