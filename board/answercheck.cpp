// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/answercheck.h"
#include "common/failure.h"
#include "common/numbers.h"

int expectedResult(std::optional<Operation> operation, int top, int bottom)
{
    if (!operation)
        return 0;
    switch (*operation) {
    case Operation::Add:
        return roundInt(double(top) + bottom);
    case Operation::Subtract:
        return roundInt(double(top) - bottom);
    case Operation::Multiply:
        return roundInt(double(top) * bottom);
    case Operation::Divide:
        if (bottom == 0)
            throw StepFailure("division by zero");
        return roundInt(double(top) / bottom);
    }
    return 0;
}

QString scoreText(long long correct, long long retries)
{
    return QStringLiteral("Correct= ") + numberText(correct) + QStringLiteral(", Retries= ") + numberText(retries);
}
