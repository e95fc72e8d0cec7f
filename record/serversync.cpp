// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/serversync.h"
#include "common/logging.h"
#include "record/recordchildren.h"
#include "settings/storedoptions.h"

#include <QDateTime>
#include <QSettings>
#include <QVariant>

namespace {

// Rows per INSERT: a server far away costs one round trip per statement.
constexpr int rowsPerStatement = 200;
// The longest a new connection waits for the server, whatever the address
// says (libpq's shortest wait): the sender tries again a second later
// anyway, and the board's process waits for the attempt under way when it
// closes.
constexpr int connectLimitS = 2;
// An attempt that failed after this long found a server that does not answer.
constexpr int unansweredMs = 1000;

struct OutboxSession {
    qint64 id = 0;
    QString origin;
    QString started;
    QVariant ended;
    QString options;
};

struct LocalAnswer {
    qint64 id = 0;
    QVariantList values; // at, operation, top, bottom, given, verdict, millis, retry
};

Result<QList<OutboxSession>> outboxSessions(RecordDatabase &local)
{
    QSqlQuery query(local.connection());
    if (!query.exec(QStringLiteral("SELECT id, origin, started, ended, options FROM sessions"
                                   " WHERE outbox = 1 ORDER BY id")))
        return databaseFailure(QStringLiteral("cannot read the sessions to send"), query.lastError());
    QList<OutboxSession> sessions;
    while (query.next())
        sessions.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3), query.value(4).toString()});
    return sessions;
}

Result<QList<LocalAnswer>> answersAfter(RecordDatabase &local, qint64 session, qint64 after)
{
    QSqlQuery query(local.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT id, at, operation, top, bottom, given, verdict, millis, retry FROM answers"
                                 " WHERE session = ? AND id > ? ORDER BY id"));
    query.addBindValue(session);
    query.addBindValue(after);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot read the answers to send"), query.lastError());
    QList<LocalAnswer> answers;
    while (query.next()) {
        LocalAnswer answer {query.value(0).toLongLong(), {}};
        for (int column = 1; column <= 8; ++column)
            answer.values << query.value(column);
        answers.append(answer);
    }
    return answers;
}

// What the server's table takes of the answers (see recordSchemaStep 5): a
// time no later than latestMs (the server's clock and a day), and a typed
// answer cut to the server's length. A pupil types a few digits, but a
// key held down types on, the family's file takes anything, and one answer
// the server refused would hold back every answer after it. What is left
// out stays in the file.
QList<LocalAnswer> acceptedByServer(const QList<LocalAnswer> &answers, qint64 latestMs)
{
    QList<LocalAnswer> taken;
    taken.reserve(answers.size());
    qsizetype ahead = 0;
    for (LocalAnswer answer : answers) {
        const QDateTime at = QDateTime::fromString(answer.values.at(0).toString(), Qt::ISODateWithMs);
        if (!at.isValid() || at.toMSecsSinceEpoch() > latestMs) {
            ++ahead;
            continue;
        }
        QString given = answer.values.at(4).toString();
        if (given.size() > serverGivenLimit) {
            given.truncate(given.at(serverGivenLimit - 1).isHighSurrogate() ? serverGivenLimit - 1 : serverGivenLimit);
            answer.values[4] = given;
        }
        taken.append(answer);
    }
    if (ahead > 0)
        qCWarning(lcRecords).noquote() << ahead
                                       << "answer(s) without a time or dated more than a day ahead of the school's"
                                          " server stay on this computer";
    return taken;
}

} // namespace

QString recordServerSetting()
{
    const std::unique_ptr<QSettings> system = openSystemStore();
    return system ? system->value(QStringLiteral("Records/Server")).toString().trimmed() : QString();
}

Result<int> sendOutbox(RecordDatabase &local, RecordDatabase &server, qint64 serverChild,
                       QHash<qint64, qint64> *sentUpTo)
{
    Result<QList<OutboxSession>> sessions = outboxSessions(local);
    if (!sessions)
        return sessions.failure();
    int sent = 0;
    for (const OutboxSession &session : *sessions) {
        if (sentUpTo && session.ended.isNull() && sentUpTo->contains(session.id)) {
            QSqlQuery last(local.connection());
            last.prepare(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM answers WHERE session = ?"));
            last.addBindValue(session.id);
            if (!last.exec() || !last.next())
                return databaseFailure(QStringLiteral("cannot read the answers to send"), last.lastError());
            if (last.value(0).toLongLong() == sentUpTo->value(session.id))
                continue;
        }
        Result<QList<LocalAnswer>> answers = QList<LocalAnswer>();
        qint64 serverHas = 0;
        qsizetype sentNow = 0;
        const Result<void> done
            = server.inTransaction(QStringLiteral("cannot send the answers"), [&](QSqlQuery &query) {
                  query.prepare(QStringLiteral("INSERT INTO sessions (child, started, ended, options, origin)"
                                               " VALUES (?, ?, ?, ?, ?) ON CONFLICT (origin)"
                                               " DO UPDATE SET ended = EXCLUDED.ended RETURNING id"));
                  query.addBindValue(serverChild);
                  query.addBindValue(session.started);
                  query.addBindValue(session.ended.isNull() ? QVariant(QMetaType(QMetaType::QString)) : session.ended);
                  query.addBindValue(session.options);
                  query.addBindValue(session.origin);
                  if (!query.exec() || !query.next())
                      return false;
                  const qint64 serverSession = query.value(0).toLongLong();
                  query.prepare(QStringLiteral("SELECT COALESCE(MAX(origin_id), 0) FROM answers WHERE session = ?"));
                  query.addBindValue(serverSession);
                  if (!query.exec() || !query.next())
                      return false;
                  serverHas = query.value(0).toLongLong();
                  answers = answersAfter(local, session.id, serverHas);
                  if (!answers)
                      return false;
                  const QString latest = QStringLiteral("SELECT (extract(epoch FROM now() + interval '1 day')"
                                                        " * 1000)::bigint");
                  if (!query.exec(latest) || !query.next())
                      return false;
                  const QList<LocalAnswer> taken = acceptedByServer(*answers, query.value(0).toLongLong());
                  sentNow = taken.size();
                  for (qsizetype first = 0; first < taken.size(); first += rowsPerStatement) {
                      const qsizetype count = std::min<qsizetype>(rowsPerStatement, taken.size() - first);
                      QStringList rows(count, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
                      query.prepare(QStringLiteral("INSERT INTO answers (session, child, at, operation, top, bottom,"
                                                   " given, verdict, millis, retry, origin_id) VALUES ")
                                    + rows.join(QStringLiteral(", ")));
                      for (qsizetype i = first; i < first + count; ++i) {
                          const LocalAnswer &answer = taken.at(i);
                          query.addBindValue(serverSession);
                          query.addBindValue(serverChild);
                          for (const QVariant &value : answer.values)
                              query.addBindValue(value);
                          query.addBindValue(answer.id);
                      }
                      if (!query.exec())
                          return false;
                  }
                  return true;
              });
        if (!answers)
            return answers.failure();
        if (!done)
            return done.failure();
        sent += int(sentNow);
        if (sentUpTo)
            sentUpTo->insert(session.id, answers->isEmpty() ? serverHas : answers->last().id);
        // The writer ends a session after its last answer, so an end seen
        // before the answers were read means none can follow; unless another
        // board closed it as left open and its own board, alive after all,
        // has opened it again meanwhile.
        if (!session.ended.isNull()) {
            QSqlQuery query(local.connection());
            query.prepare(QStringLiteral("UPDATE sessions SET outbox = 0 WHERE id = ? AND ended IS NOT NULL"));
            query.addBindValue(session.id);
            if (!query.exec())
                return databaseFailure(QStringLiteral("cannot mark a session as sent"), query.lastError());
        }
    }
    return sent;
}

ServerSender::ServerSender(QString localPath, QString serverUri, int retryDelayMs)
    : m_localPath(std::move(localPath)), m_serverUri(std::move(serverUri)), m_retryDelayMs(retryDelayMs)
{ }

ServerSender::~ServerSender() = default;

Result<int> ServerSender::sendOnce()
{
    if (!m_local) {
        Result<std::unique_ptr<RecordDatabase>> local = RecordDatabase::open(m_localPath);
        if (!local)
            return local.failure();
        m_local = std::move(*local);
    }
    if (!m_server) {
        Result<std::unique_ptr<RecordDatabase>> server = RecordDatabase::openServer(m_serverUri, connectLimitS);
        if (!server)
            return server.failure();
        Result<RecordChild> child = RecordChildren(**server).account();
        if (!child)
            return child.failure();
        m_server = std::move(*server);
        m_serverChild = child->id;
    }
    Result<int> sent = sendOutbox(*m_local, *m_server, m_serverChild, &m_sentUpTo);
    // A broken connection is not mended by asking again: the next attempt
    // connects afresh.
    if (!sent) {
        m_server.reset();
        m_sentUpTo.clear();
    }
    return sent;
}

RetryingWorker::Outcome ServerSender::attempt()
{
    QElapsedTimer attempt;
    attempt.start();
    const Result<int> sent = sendOnce();
    if (sent)
        m_notice.worked();
    else
        m_notice.failed(sent.message());
    // A server that is away refuses at once; one that takes the connection
    // and never answers holds every attempt until the wait runs out.
    m_unanswered = !sent && attempt.elapsed() >= unansweredMs;
    if (!sent)
        m_sinceFailure.start();
    return {sent.ok(), true};
}

void ServerSender::finish()
{
    // The board's window is gone by now, but its process waits for this.
    // A server that left the last attempt unanswered a moment ago is not
    // waited for again; one that refused it, or failed longer ago, may be
    // back by now.
    if (m_unanswered && m_sinceFailure.elapsed() < 2 * m_retryDelayMs)
        qCWarning(lcRecords).noquote() << "the last answers go to the school's server next time";
    else if (const Result<int> sent = sendOnce(); !sent)
        qCWarning(lcRecords).noquote() << "the last answers go to the school's server next time:" << sent.message();
    m_server.reset();
    m_local.reset();
}
