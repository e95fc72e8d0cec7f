// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/operation.h"

#include <QDateTime>
#include <QString>
#include <optional>

// What Go! made of the answer.
enum class Verdict {
    Empty, // nothing typed
    Correct, // the next problem is up
    Wrong, // one more retry; the problem stays
    Refused, // the answer cannot be taken (beyond the 16-bit range)
};

// One press of Go!, as the drill judged it: what everything that keeps or
// weighs the child's answers (the record, the practice, the report) hears.
struct JudgedAnswer {
    // None before an operation is chosen (the board's opening 99 / 99).
    std::optional<Operation> operation;
    int top = 0;
    int bottom = 0;
    QString given; // as typed, also when it is not a number
    Verdict verdict = Verdict::Empty;
    qint64 millis = 0; // from the problem being shown to Go!
    QDateTime at; // UTC
    // The problem was answered wrong already and is still on the board: not
    // a first try, so it says nothing new about what the child knows.
    bool retry = false;
};
