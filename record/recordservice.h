// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/background.h"
#include "common/result.h"
#include "record/recordqueries.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>

// The one owner of a record's connection for a window: the queries run on
// a thread of the service's own, with the connection opened at the first
// query and kept, so the window's thread never waits for the file or the
// server.
class RecordService {
public:
    using Opener = std::function<Result<std::unique_ptr<RecordQueries>>()>;

    // The family's SQLite file.
    static std::unique_ptr<RecordService> forFile(const QString &path);
    // The school's server (a libpq connection URI).
    static std::unique_ptr<RecordService> forServer(const QString &uri);
    // Whatever open gives; where names it in messages.
    RecordService(Opener open, const QString &where);
    // Closes the connection on its own thread, after the queries given
    // before.
    ~RecordService();
    RecordService(const RecordService &) = delete;
    RecordService &operator=(const RecordService &) = delete;

    QString where() const { return m_where; }

    // Runs query on the service's thread and hands its value to done on
    // context's thread; nothing is handed when context is gone by then. A
    // connection that cannot be opened, and an SQL error, arrive as
    // failures. After a failure of the database (a server that went away)
    // the next query opens a new connection.
    template <typename T>
    void run(QObject *context, std::function<Result<T>(RecordQueries &)> query, std::function<void(Result<T>)> done)
    {
        runInBackground(
            m_pool.get(), context,
            [state = m_state, query = std::move(query)]() -> Result<T> {
                Result<RecordQueries *> queries = state->queries();
                if (!queries)
                    return queries.failure();
                Result<T> result = query(**queries);
                if (!result && result.code() == ErrorCode::Database)
                    state->drop();
                return result;
            },
            [guard = QPointer<QObject>(context), done = std::move(done)](Result<T> result) {
                if (guard)
                    done(std::move(result));
            });
    }

private:
    // What the thread works with; touched there only.
    struct State {
        Opener open;
        std::unique_ptr<RecordQueries> opened;
        Result<RecordQueries *> queries();
        void drop();
    };

    QString m_where;
    std::shared_ptr<State> m_state;
    std::unique_ptr<QThreadPool> m_pool;
};
