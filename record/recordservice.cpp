// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordservice.h"
#include "record/recorddatabase.h"

std::unique_ptr<RecordService> RecordService::forFile(const QString &path)
{
    return std::make_unique<RecordService>([path] { return RecordQueries::openFile(path); }, path);
}

std::unique_ptr<RecordService> RecordService::forServer(const QString &uri)
{
    return std::make_unique<RecordService>([uri] { return RecordQueries::openServer(uri); }, uri);
}

RecordService::RecordService(Opener open, const QString &where)
    : m_where(where), m_state(std::make_shared<State>()), m_pool(singleThreadPool(QStringLiteral("record")))
{
    m_state->open = std::move(open);
}

RecordService::~RecordService()
{
    // The connection belongs to the pool's thread: it is closed there, after
    // every query given before, and the pool's end waits for that.
    runInBackground(m_pool.get(), [state = m_state] { state->drop(); });
    m_pool.reset();
}

Result<RecordQueries *> RecordService::State::queries()
{
    if (!opened) {
        Result<std::unique_ptr<RecordQueries>> made = open();
        if (!made)
            return made.failure();
        opened = std::move(*made);
    }
    return opened.get();
}

void RecordService::State::drop()
{
    opened.reset();
}
