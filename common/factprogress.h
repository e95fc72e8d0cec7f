// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the practice knows of each fact, kept from the child's first try each
// time the fact is shown: a retry of a problem still on the board after a
// wrong answer says nothing new about the fact, so it never counts. The
// practice, the record (which keeps it so the board need not replay every
// past answer) and the report all read this one rule.
#include "common/fact.h"

#include <QDateTime>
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

// A fact counts as known after one first try right at its first showing (a
// child who knows it already is not drilled on it), and from then on while
// at least two of its last three first tries were right. quickMillis 0: no
// timing, a right answer counts whatever it took.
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
