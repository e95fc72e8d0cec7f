// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/classreport.h"

// Opens a class for reading, from a school's server or from a record file, and hands the opened
// queries over to the ClassSource it makes. Only the server's way goes through checkTeacher,
// before the source exists, so a refused account gets none.
Result<void> checkTeacher(RecordQueries &queries)
{
    const Result<bool> teaches = queries.teaches();
    if (!teaches)
        return teaches.failure();
    if (*teaches)
        return {};
    // Asked only to word the refusal: if it fails too, the name stays blank and the answer is
    // still NotPermitted.
    const Result<QString> account = queries.account();
    return Failure {ErrorCode::NotPermitted, QStringLiteral("%1 is not a teacher (the role chalkpad_teacher) on %2")
                                                 .arg(account ? *account : QString(), queries.where())};
}

Result<std::unique_ptr<ClassSource>> ClassSource::openServer(const QString &uri)
{
    Result<std::unique_ptr<RecordQueries>> queries = RecordQueries::openServer(uri);
    if (!queries)
        return queries.failure();
    if (Result<void> allowed = checkTeacher(**queries); !allowed)
        return allowed.failure();
    return std::make_unique<ClassSource>(std::move(*queries));
}

Result<std::unique_ptr<ClassSource>> ClassSource::open(const QString &path)
{
    Result<std::unique_ptr<RecordQueries>> queries = RecordQueries::openFile(path);
    if (!queries)
        return queries.failure();
    return std::make_unique<ClassSource>(std::move(*queries));
}
