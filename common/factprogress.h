// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the practice and the report know of each fact, from the child's
// first try each time the fact is shown: a retry of a problem still on the
// board after a wrong answer says nothing new about the fact, so it never
// counts. Two words on a fact live here, each once: the report's isKnown
// (right in two of the last three first tries) and the practice's
// FactProgress, which also takes a fact known at its first showing and
// weighs the time; the record keeps the practice's so the board need not
// replay every past answer.
#include "common/answer.h"
#include "common/fact.h"

#include <QDateTime>
#include <QList>
#include <map>
#include <optional>

struct FactProgress {
    int showings = 0; // first tries so far
    // The last three first tries, newest in bit 0: set when it was right
    // (within the quick time, when there is one).
    unsigned recent = 0;
    int recentCount = 0; // how many of those bits are real (0 .. 3)
    bool known = false;
    // UTC; when it first became known. A fact forgotten and learnt again
    // keeps its first date, so that whether it stayed is measured once.
    QDateTime knownSince;
    // Right at the first showing seven or more days after it became known;
    // none until such a showing came.
    std::optional<bool> keptAfterWeek;
    QDateTime lastShown; // UTC

    friend bool operator==(const FactProgress &, const FactProgress &) = default;
};

// One first try at a fact, as the report weighs it.
struct RecentAnswer {
    bool right = false;
    qint64 millis = 0;
};

// Whether an answer tells what the child knows of its fact: a first try,
// right or wrong. A retry after a wrong answer (the board keeps the problem
// until it is right) is the child correcting themselves, and empty and
// refused presses are no answers. The record's summary triggers keep to it
// in SQL (record/recordschema.cpp); tst_rulesacross holds them together.
bool isFirstTry(const JudgedAnswer &answer);

// How many of a fact's latest first tries say whether it is known, and how
// many of those must be right.
inline constexpr int firstTriesWeighed = 3;
inline constexpr int rightOfWeighedToKnow = 2;
// Adds a first try to a fact's latest ones (newest first), the oldest
// going once there are firstTriesWeighed.
void rememberFirstTry(QList<RecentAnswer> &recent, RecentAnswer answer);

// The report's word on a fact (the grids, the summary, the curve and the
// class page): known when right at the first try in at least two of its
// last three showings (recent newest first, as rememberFirstTry keeps it).
// The record's summary triggers count the known facts per day with the
// same rule in SQL (record/recordschema.cpp), and the class page reads it
// from the summaries; tst_rulesacross holds every copy to this function.
bool isKnown(const QList<RecentAnswer> &recent);
// Known, and at least two of those right answers within quickMillis.
bool isKnownQuick(const QList<RecentAnswer> &recent, qint64 quickMillis);

// The practice's word, which Learn goes by: a fact counts as known after one
// first try right at its first showing (a child who knows it already is not
// drilled on it), and from then on while at least two of its last three
// first tries were right within the quick time. quickMillis 0: no timing, a
// right answer counts whatever it took.
FactProgress advanceProgress(FactProgress progress, bool right, qint64 millis, qint64 quickMillis, const QDateTime &at);

// An adult types a two-digit number and presses Go! in about a second; a
// child who needs longer has the difference added to the quick time, so
// that the keypad is not what holds a fact back.
inline constexpr qint64 adultTypingMillis = 1000;
// The quick time for a child: the parents' setting (0: no timing, which
// stays 0) and the child's last typing check, if any.
qint64 childQuickMillis(qint64 settingMillis, std::optional<qint64> typingMillis);

// What the record hands the practice at the start of a run.
struct PracticeHistory {
    std::map<Fact, FactProgress> facts;
    // The child's last typing check: milliseconds per two-digit number typed
    // and sent with Go!; none when never measured.
    std::optional<qint64> typingMillis;
    QDateTime typingCheckedAt; // UTC
    // Today's practice before this run, pauses over a minute left out.
    qint64 practisedTodayMillis = 0;
};
