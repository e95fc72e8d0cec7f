// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/learningrecord.h"
#include "record/childdata.h"
#include "common/logging.h"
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
    if (!names.contains(QStringLiteral("Child")))
        names << QStringLiteral("Child");
    return names;
}

RecordWriter::RecordWriter(RecordSession session, QObject *parent) : QObject(parent), m_settings(std::move(session))
{ }

RecordWriter::~RecordWriter() = default;

void RecordWriter::enqueue(const JudgedAnswer &answer)
{
    enqueue([&answer](RecordBatch &batch) {
        if (batch.answers.size() >= maxPending)
            batch.answers.removeFirst();
        batch.answers.append(answer);
    });
}

void RecordWriter::enqueue(const Fact &fact, const FactProgress &progress)
{
    enqueue([&](RecordBatch &batch) { batch.progress.insert_or_assign(fact, progress); });
}

void RecordWriter::enqueue(const TypingCheck &check)
{
    enqueue([&check](RecordBatch &batch) { batch.typingChecks.append(check); });
}

void RecordWriter::enqueue(const std::function<void(RecordBatch &)> &add)
{
    QMutexLocker lock(&m_mutex);
    if (m_off)
        return;
    add(m_pending);
    if (m_flushPosted)
        return;
    m_flushPosted = true;
    lock.unlock();
    QMetaObject::invokeMethod(this, &RecordWriter::scheduleFlush, Qt::QueuedConnection);
}

qsizetype RecordWriter::pendingCount()
{
    QMutexLocker lock(&m_mutex);
    return m_pending.answers.size();
}

Result<RecordChild> RecordWriter::findChild()
{
    if (m_settings.childId == 0)
        return m_db->firstChild(defaultChildName());
    Result<RecordChild> child = m_db->child(m_settings.childId);
    if (child || child.code() != ErrorCode::NotFound || m_settings.childName.isEmpty())
        return child;
    // The number came from a record that has since been moved aside as
    // damaged, and the fresh one did not get the child back: the child is
    // made again by name, so the run's answers still have someone to go to.
    child = m_db->child(m_settings.childName);
    if (!child && child.code() == ErrorCode::NotFound)
        child = m_db->addChild(m_settings.childName);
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
    if (m_child.id == 0) {
        Result<RecordChild> child = findChild();
        if (!child)
            return child.failure();
        m_child = *child;
    }
    if (m_session == 0) {
        Result<qint64> session
            = m_db->startSession(m_child.id, m_settings.started, m_settings.options, !m_settings.server.isEmpty());
        if (!session)
            return session.failure();
        m_session = *session;
        // A board that was killed never wrote its session's end.
        if (Result<int> closed = m_db->closeUnendedSessions(m_session); !closed)
            qCInfo(lcRecords).noquote() << "sessions left open stay so:" << closed.message();
        else if (*closed > 0)
            qCInfo(lcRecords).noquote() << "sessions left open by a board that was stopped, now closed:" << *closed;
        // The retention period, here on the writer's thread, once a run.
        if (m_settings.keepDays > 0) {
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
        if (!m_openFailing)
            qCWarning(lcRecords).noquote()
                << "no learning record yet, the answers are kept and tried again:" << opened.message();
        m_openFailing = true;
        return false;
    }
    if (m_openFailing)
        qCInfo(lcRecords).noquote() << "the learning record takes answers again:" << m_db->path();
    m_openFailing = false;
    return true;
}

void RecordWriter::start()
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &RecordWriter::onFlushTimer);
    tryOpen();
    scheduleFlush();
}

void RecordWriter::scheduleFlush()
{
    if (m_timer && !m_timer->isActive())
        m_timer->start(m_failing || m_openFailing ? m_settings.retryDelayMs : m_settings.flushDelayMs);
}

void RecordWriter::onFlushTimer()
{
    if (!isOpen() && !tryOpen()) {
        scheduleFlush();
        return;
    }
    const Result<void> done = flush();
    emit flushed(done.ok());
    if (!done) {
        scheduleFlush();
        return;
    }
    QMutexLocker lock(&m_mutex);
    if (!m_pending.isEmpty()) {
        lock.unlock();
        scheduleFlush();
    }
}

Result<void> RecordWriter::flush()
{
    RecordBatch batch;
    {
        QMutexLocker lock(&m_mutex);
        std::swap(batch, m_pending);
        m_flushPosted = false;
    }
    if (batch.isEmpty())
        return {};
    Result<void> written = isOpen()
                               ? m_db->write(m_session, m_child.id, batch, !m_settings.server.isEmpty())
                               : Result<void>(Failure {ErrorCode::Database, QStringLiteral("the record is not open")});
    if (written) {
        if (m_failing)
            qCInfo(lcRecords).noquote() << "the learning record takes answers again:" << m_db->path();
        m_failing = false;
        return written;
    }
    if (!m_failing)
        qCWarning(lcRecords).noquote() << "answers not written yet, kept for the next try:" << written.message();
    m_failing = true;
    QMutexLocker lock(&m_mutex);
    batch.append(std::move(m_pending));
    m_pending = std::move(batch);
    while (m_pending.answers.size() > maxPending)
        m_pending.answers.removeFirst();
    return written;
}

void RecordWriter::finish()
{
    if (m_timer)
        m_timer->stop();
    // A last try for a record that was out of reach: the lock may be gone.
    if (!isOpen() && !tryOpen()) {
        QMutexLocker lock(&m_mutex);
        if (!m_pending.isEmpty())
            qCWarning(lcRecords).noquote()
                << "answers lost at the end, the record could not be opened:" << m_pending.answers.size();
    }
    if (isOpen()) {
        if (Result<void> done = flush(); !done)
            qCWarning(lcRecords).noquote() << "answers lost at the end:" << done.message();
        if (Result<void> ended = m_db->endSession(m_session, QDateTime::currentDateTimeUtc()); !ended)
            qCWarning(lcRecords).noquote() << "the session's end is not recorded:" << ended.message();
    }
    m_db.reset();
    QMutexLocker lock(&m_mutex);
    m_off = true;
}

LearningRecord::LearningRecord(RecordSession session, QObject *parent) : QObject(parent)
{
    const int openDelayMs = session.openDelayMs;
    if (!session.server.isEmpty()) {
        m_sender = new ServerSender(session.path, session.server, session.sendIntervalMs);
        m_senderThread.setObjectName(QStringLiteral("chalkpad-send"));
        m_sender->moveToThread(&m_senderThread);
        connect(&m_senderThread, &QThread::started, m_sender, &ServerSender::start);
        connect(&m_senderThread, &QThread::finished, m_sender, &QObject::deleteLater);
    }
    m_writer = new RecordWriter(std::move(session));
    m_thread.setObjectName(QStringLiteral("chalkpad-record"));
    m_writer->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_writer, &RecordWriter::start);
    connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    if (openDelayMs <= 0)
        startWriter();
    else
        QTimer::singleShot(openDelayMs, this, &LearningRecord::startWriter);
}

LearningRecord::~LearningRecord()
{
    // A run that ended before the record was opened had no answers to keep.
    if (!m_thread.isRunning()) {
        delete m_writer;
        delete m_sender;
        return;
    }
    QMetaObject::invokeMethod(m_writer, &RecordWriter::finish, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // After the writer, so the session's end and last answers go too.
    if (m_sender) {
        QMetaObject::invokeMethod(m_sender, &ServerSender::finish, Qt::BlockingQueuedConnection);
        m_senderThread.quit();
        m_senderThread.wait();
    }
}

void LearningRecord::startWriter()
{
    if (!m_thread.isRunning())
        m_thread.start(QThread::LowPriority);
    if (m_sender && !m_senderThread.isRunning())
        m_senderThread.start(QThread::LowPriority);
}

void LearningRecord::addAnswer(const JudgedAnswer &answer)
{
    m_writer->enqueue(answer);
    startWriter();
}

void LearningRecord::addFactProgress(const Fact &fact, const FactProgress &progress)
{
    m_writer->enqueue(fact, progress);
    startWriter();
}

void LearningRecord::addTypingCheck(qint64 millisPerNumber, const QDateTime &at)
{
    m_writer->enqueue(TypingCheck {at, millisPerNumber});
    startWriter();
}
