// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/learningrecord.h"
#include "record/childdata.h"
#include "common/logging.h"
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/serversync.h"
#include "settings/options.h"
#include "settings/storedoptions.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTimer>

namespace {
// Answers kept in memory while the record cannot take them: hours of
// practice, and a bound on what a record that never comes back can cost.
constexpr qsizetype maxPending = 100000;
} // namespace

// Goes through the table of stored options by index, so the pairs come in the table's order, and
// closes with the zoom as a number. Semicolons stand between the pairs only, none at the end.
QString optionsText(const Options &options)
{
    const StoredOptions stored = storedFromOptions(options);
    QStringList parts;
    for (std::size_t i = 0; i < storedOptionCount; ++i)
        parts << storedOptionTable[i].key + QStringLiteral("=")
                     + (stored.at(i) ? QStringLiteral("True") : QStringLiteral("False"));
    parts << storedZoomKey + QStringLiteral("=") + QString::number(options.zoom);
    return parts.join(u';');
}

QString defaultChildName()
{
    return QCoreApplication::translate("LearningRecord", "Child");
}

QStringList defaultChildNames()
{
    QStringList names {defaultChildName()};
    // In a language where the translated name is already this one, the list stays at one entry
    // instead of holding the name twice.
    if (!names.contains(QStringLiteral("Child")))
        names << QStringLiteral("Child");
    return names;
}

RecordWriter::RecordWriter(RecordWriterSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings))
{ }

RecordWriter::~RecordWriter() = default;

void RecordWriter::enqueue(const JudgedAnswer &answer)
{
    enqueue([&answer](RecordBatch &batch) {
        // At the bound the oldest answer makes room for the new one: with 100000 waiting, the
        // first goes and the count stays at 100000.
        if (batch.answers.size() >= maxPending)
            batch.answers.removeFirst();
        batch.answers.append(answer);
    });
}

void RecordWriter::enqueue(const Fact &fact, const FactProgress &progress)
{
    // Only the latest state of a fact waits. Ten showings of one fact between two writes leave one
    // entry, so the map grows with the number of different facts, not with the showings.
    enqueue([&](RecordBatch &batch) { batch.progress.insert_or_assign(fact, progress); });
}

void RecordWriter::enqueue(const TypingCheck &check)
{
    enqueue([&check](RecordBatch &batch) { batch.typingChecks.append(check); });
}

// The three public forms all come through here. The function passed in runs with m_mutex held, and
// that mutex is not recursive: it must stay short and must not call child(), pendingCount() or
// anything else here that locks.
void RecordWriter::enqueue(const std::function<void(RecordBatch &)> &add)
{
    QMutexLocker lock(&m_mutex);
    if (!m_off)
        add(m_pending);
}

// Counts answers only, not progress or typing checks. Answers that flush() has taken out and is
// just writing are not counted either, until a failure puts them back.
qsizetype RecordWriter::pendingCount()
{
    QMutexLocker lock(&m_mutex);
    return m_pending.answers.size();
}

// Returns a copy made under the lock, because the writer's thread may be setting m_child in open()
// while another thread asks.
RecordChild RecordWriter::child()
{
    QMutexLocker lock(&m_mutex);
    return m_child;
}

Result<RecordChild> RecordWriter::findChild()
{
    if (m_settings.childId == 0)
        return RecordChildren(*m_db).first(defaultChildName());
    Result<RecordChild> child = RecordChildren(*m_db).find(m_settings.childId);
    // Only a number that is not found, with a name at hand, leads on to the search by name. Any
    // other failure goes back to the caller, so a passing database error does not make a second
    // child.
    if (child || child.code() != ErrorCode::NotFound || m_settings.childName.isEmpty())
        return child;
    // The number came from a record that has since been moved aside as
    // damaged, and the fresh one did not get the child back: the child is
    // made again by name, so the run's answers still have someone to go to.
    child = RecordChildren(*m_db).find(m_settings.childName);
    // A child who already has this name is used as they are; a new one is added only when the name
    // is missing too.
    if (!child && child.code() == ErrorCode::NotFound)
        child = RecordChildren(*m_db).add(m_settings.childName);
    if (child)
        qCInfo(lcRecords).noquote() << QStringLiteral("the record has no child number %1; the answers go to %2")
                                           .arg(m_settings.childId)
                                           .arg(child->name);
    return child;
}

Result<void> RecordWriter::open()
{
    // Each step is kept once done, so a retry does not check the whole file
    // again nor start a second session.
    if (!m_db) {
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(
            m_settings.path, RecordDatabase::OpenOptions {m_settings.busyTimeoutMs, std::nullopt});
        if (!db)
            return db.failure();
        m_db = std::move(*db);
    }
    RecordChild child = this->child();
    if (child.id == 0) {
        Result<RecordChild> found = findChild();
        if (!found)
            return found.failure();
        child = *found;
        // The lock covers the assignment alone. The search in the database has ended by now, so
        // enqueue() on another thread does not wait for it.
        QMutexLocker lock(&m_mutex);
        m_child = child;
    }
    // A session number other than 0 is the sign that opening is complete; attempt(), flush() and
    // finish() test it. If starting the session fails, it stays 0 and the next call resumes here
    // with the database and child already found.
    if (m_session == 0) {
        Result<qint64> session = RecordAnswers(*m_db).startSession(child.id, m_settings.started, m_settings.options,
                                                                   !m_settings.server.isEmpty());
        if (!session)
            return session.failure();
        // From here on open() succeeds whatever the tidying below does. Its failures are only
        // logged and, since this block is not entered again, not tried again in this run. The new
        // session is passed as the exception because it has no end yet either.
        m_session = *session;
        // A board that was killed never wrote its session's end.
        if (Result<int> closed = RecordAnswers(*m_db).closeUnendedSessions(m_session); !closed)
            qCInfo(lcRecords).noquote() << "sessions left open stay so:" << closed.message();
        else if (*closed > 0)
            qCInfo(lcRecords).noquote() << "sessions left open by a board that was stopped, now closed:" << *closed;
        // The retention period, here on the writer's thread, once a run.
        if (m_settings.keepDays > 0) {
            // Counted from the local day the run started, so a record that opens late, even after
            // midnight, gets the same first day.
            const QDate first = firstKeptDay(m_settings.started.toLocalTime().date(), m_settings.keepDays);
            if (Result<PurgeResult> purged = purgeAnswers(*m_db, first); !purged)
                qCWarning(lcRecords).noquote()
                    << "the answers before" << first.toString(Qt::ISODate) << "stay for now:" << purged.message();
            else if (purged->answers > 0)
                qCInfo(lcRecords).noquote() << QStringLiteral("answers kept from %1 on: %2 older ones deleted")
                                                   .arg(first.toString(Qt::ISODate))
                                                   .arg(purged->answers);
        }
    }
    return {};
}

bool RecordWriter::tryOpen()
{
    if (Result<void> opened = open(); !opened) {
        m_openNotice.failed(opened.message());
        return false;
    }
    m_openNotice.worked(m_db->path());
    return true;
}

RetryingWorker::Outcome RecordWriter::attempt()
{
    // Work is reported as left even when no answer waits, since the session itself has still to be
    // started.
    if (m_session == 0 && !tryOpen())
        return {false, true};
    const Result<void> done = flush();
    // Emitted before the lock is taken, so a slot called directly may use pendingCount() without
    // blocking itself.
    emit flushed(done.ok());
    QMutexLocker lock(&m_mutex);
    return {done.ok(), !m_pending.isEmpty()};
}

Result<void> RecordWriter::flush()
{
    RecordBatch batch;
    {
        QMutexLocker lock(&m_mutex);
        // Taking the whole batch by a swap keeps the lock short; answers given during the write
        // gather in the now empty m_pending.
        std::swap(batch, m_pending);
    }
    if (batch.isEmpty())
        return {};
    const RecordChild child = this->child();
    // Without a session m_db may be null, so a failure is made here instead of using it, and the
    // batch goes back below.
    Result<void> written = m_session != 0
                               ? RecordAnswers(*m_db).write(m_session, child.id, batch, !m_settings.server.isEmpty())
                               : Result<void>(Failure {ErrorCode::Database, QStringLiteral("the record is not open")});
    if (written) {
        m_writeNotice.worked(m_db->path());
        return written;
    }
    m_writeNotice.failed(written.message());
    QMutexLocker lock(&m_mutex);
    // The failed batch goes first and what arrived meanwhile after it, so answers keep their order
    // and newer progress wins. With 100000 put back and 5 new ones, the 5 oldest are then dropped.
    batch.append(std::move(m_pending));
    m_pending = std::move(batch);
    while (m_pending.answers.size() > maxPending)
        m_pending.answers.removeFirst();
    return written;
}

void RecordWriter::finish()
{
    // A last try for a record that was out of reach: the lock may be gone.
    if (m_session == 0 && !tryOpen()) {
        QMutexLocker lock(&m_mutex);
        if (!m_pending.isEmpty())
            qCWarning(lcRecords).noquote()
                << "answers lost at the end, the record could not be opened:" << m_pending.answers.size();
    }
    if (m_session != 0) {
        if (Result<void> done = flush(); !done)
            qCWarning(lcRecords).noquote() << "answers lost at the end:" << done.message();
        // The end must come after the flush: in a SQLite record, writing to an ended session
        // clears its end again. It is written even when the flush failed.
        if (Result<void> ended = RecordAnswers(*m_db).endSession(m_session, QDateTime::currentDateTimeUtc()); !ended)
            qCWarning(lcRecords).noquote() << "the session's end is not recorded:" << ended.message();
    }
    m_db.reset();
    QMutexLocker lock(&m_mutex);
    m_off = true;
}

// The writer gets a copy of the settings, because the later initialisers and the body still read
// them.
LearningRecord::LearningRecord(RecordWriterSettings settings, QObject *parent)
    : QObject(parent), m_writer(std::make_unique<RecordWriter>(settings)),
      m_sender(settings.server.isEmpty()
                   ? nullptr
                   : std::make_unique<ServerSender>(settings.path, settings.server, settings.retryDelayMs)),
      m_writing(
          QStringLiteral("chalkpad-record"), [writer = m_writer.get()] { return writer->attempt(); },
          settings.flushDelayMs, settings.retryDelayMs)
{
    if (m_sender)
        m_sending = std::make_unique<RetryingWorker>(
            QStringLiteral("chalkpad-send"), [sender = m_sender.get()] { return sender->attempt(); },
            settings.sendIntervalMs, settings.retryDelayMs);
    // This object is the timer's context, so nothing fires once it is gone.
    if (settings.openDelayMs <= 0)
        startWorkers();
    else
        QTimer::singleShot(settings.openDelayMs, this, &LearningRecord::startWorkers);
}

LearningRecord::~LearningRecord()
{
    // A run that ended before the record was opened had no answers to keep.
    if (!m_writing.started())
        return;
    m_writing.finish([writer = m_writer.get()] { writer->finish(); });
    // After the writer, so the session's end and last answers go too.
    if (m_sending)
        m_sending->finish([sender = m_sender.get()] { sender->finish(); });
}

// Runs again for each thing added and when the timer fires, so starting a worker that already runs
// has to be harmless.
void LearningRecord::startWorkers()
{
    m_writing.start();
    if (m_sending)
        m_sending->start();
}

// The answer is in the batch before the worker is started and woken, so the attempt this brings
// about finds it.
void LearningRecord::addAnswer(const JudgedAnswer &answer)
{
    m_writer->enqueue(answer);
    startWorkers();
    m_writing.wake();
}

void LearningRecord::addFactProgress(const Fact &fact, const FactProgress &progress)
{
    m_writer->enqueue(fact, progress);
    startWorkers();
    m_writing.wake();
}

void LearningRecord::addTypingCheck(qint64 millisPerNumber, const QDateTime &at)
{
    m_writer->enqueue(TypingCheck {at, millisPerNumber});
    startWorkers();
    m_writing.wake();
}
