// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/progresssource.h"

// Gives sources that do not override them no practised time and no first tries, and opens a record
// file as a source that takes over its queries.
Result<qint64> ProgressSource::practisedMillisBetween(qint64, QDate, QDate)
{
    return 0;
}

Result<QList<FirstTry>> ProgressSource::firstTries(qint64)
{
    return QList<FirstTry> {};
}

Result<std::unique_ptr<RecordProgressSource>> RecordProgressSource::open(const QString &path)
{
    Result<std::unique_ptr<RecordQueries>> queries = RecordQueries::openFile(path);
    if (!queries)
        return queries.failure();
    return std::make_unique<RecordProgressSource>(std::move(*queries));
}
