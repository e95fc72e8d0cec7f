// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/answercheck.h"
#include "common/failure.h"
#include "common/numbers.h"

#include <QCoreApplication>

// Works out the right answer to a problem and words the score line, in two functions that keep no
// state.
int expectedResult(std::optional<Operation> operation, int top, int bottom)
{
    if (!operation)
        return 0;
    switch (*operation) {
    case Operation::Add:
        // Added as doubles, so the sum can't overflow int before roundInt gets it.
        return roundInt(double(top) + bottom);
    case Operation::Subtract:
        return roundInt(double(top) - bottom);
    case Operation::Multiply:
        return roundInt(double(top) * bottom);
    case Operation::Divide:
        // Tested first, because dividing doubles by zero gives infinity or NaN instead of failing.
        if (bottom == 0)
            throw StepFailure("division by zero");
        return roundInt(double(top) / bottom);
    }
    return 0;
}

QString scoreText(long long correct, long long retries)
{
    // The words go to the translator; the numbers keep the board's own format.
    return QCoreApplication::translate("BoardWindow", "Correct= %1, Retries= %2")
        .arg(numberText(correct), numberText(retries));
}
