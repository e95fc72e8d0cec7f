// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordvalues.h"

#include <algorithm>

// Converts record values to the fixed texts they are kept as, reads an operation back from its
// text, and takes the median of a list of numbers.
QString recordTimeText(const QDateTime &at)
{
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

QString operationText(std::optional<Operation> operation)
{
    if (!operation)
        return QString();
    switch (*operation) {
    case Operation::Add:
        return QStringLiteral("add");
    case Operation::Subtract:
        return QStringLiteral("subtract");
    case Operation::Multiply:
        return QStringLiteral("multiply");
    case Operation::Divide:
        return QStringLiteral("divide");
    }
    return QString();
}

// Searches with operationText itself, so both directions share one set of words. The match is
// exact: "Add" finds nothing.
std::optional<Operation> operationFromText(const QString &text)
{
    for (Operation operation : allOperations)
        if (operationText(operation) == text)
            return operation;
    return std::nullopt;
}

QString verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Empty:
        return QStringLiteral("empty");
    case Verdict::Correct:
        return QStringLiteral("correct");
    case Verdict::Wrong:
        return QStringLiteral("wrong");
    case Verdict::Refused:
        return QStringLiteral("refused");
    }
    return QString();
}

std::optional<qint64> medianOf(QList<qint64> values)
{
    if (values.isEmpty())
        return std::nullopt;
    const auto middle = values.begin() + values.size() / 2;
    // Puts the upper middle value in its place with nothing larger before it, so the lower one is
    // the maximum of the front part: 1, 9, 4, 6 gives 6 and 4, median 5.
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1)
        return *middle;
    const qint64 upper = *middle;
    const qint64 lower = *std::max_element(values.begin(), middle);
    return (lower + upper) / 2;
}
