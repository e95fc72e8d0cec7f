// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/answer.h"
#include "common/factprogress.h"
#include "common/result.h"
#include "record/recordschema.h"
#include "record/recordvalues.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The learning record's file for this user account:
// $XDG_DATA_HOME/chalkpad/record.sqlite on Linux. The three programs have
// different application names, so the folder is named here rather than
// taken from each program's own data location.
QString recordFilePath();

// SQLite's write-ahead log needs shared memory that a network file system
// does not give reliably: there the record keeps the rollback journal.
enum class JournalMode {
    WriteAhead,
    Rollback,
};
// The mode for a file system of this statfs type.
JournalMode journalModeForFileSystem(long fileSystemType);
// The mode for a file in this folder (statfs on the folder; WriteAhead when
// it cannot be asked).
JournalMode journalModeForFolder(const QString &folder);

// The child typed shown numbers with Go!: milliseconds per number.
struct TypingCheck {
    QDateTime at; // UTC
    qint64 millis = 0;
};

// What a writer gathers between two writes and writes in one transaction.
struct RecordBatch {
    QList<JudgedAnswer> answers;
    // The facts' latest progress; an older one is overwritten.
    std::map<Fact, FactProgress> progress;
    QList<TypingCheck> typingChecks;

    bool isEmpty() const { return answers.isEmpty() && progress.empty() && typingChecks.isEmpty(); }
    // Takes what later holds over this batch: later answers after these,
    // later progress over this one.
    void append(RecordBatch later);
};

// The longest name a child may have, in characters.
inline constexpr int kLongestChildName = 64;

// A child's name as the record keeps it: without spaces around it and in
// Unicode's composed form. OutOfRange when nothing is left, TooLarge beyond
// kLongestChildName characters, NotText with a line break or another control
// character in it (a list shows one name a line).
Result<QString> cleanChildName(const QString &name);

// What two names are compared by: Ann, ANN and "Ann" written with other
// Unicode code points for the same letters are one name.
QString childNameKey(const QString &name);

// What came back of a damaged record.
struct RecoveredRecord {
    qint64 children = 0;
    qint64 sessions = 0;
    qint64 answers = 0;
};

// One open connection to the record. A connection belongs to the thread
// that opened it: every call, and the destruction, must come from there.
class RecordDatabase {
public:
    struct OpenOptions {
        // How long a write waits for another program holding the file.
        int busyTimeoutMs = 5000;
        // The journal; by default the one the folder's file system asks for.
        std::optional<JournalMode> journal;
        // SQLite's quick check reads the whole file (half a second for a
        // million answers): the board's writer wants a damaged file found
        // before it writes next to it; a reader that only shows the record
        // reports a damaged page when it meets one.
        bool checkFirst = true;
    };

    // Opens the record at path, creating it and its folder when missing and
    // bringing its tables up to date. A file that is not a database, or a
    // damaged one, is moved aside with the date in its name (a warning
    // names both paths) and a fresh record starts in its place. Anything but
    // a regular file under the name is left alone: NotRegularFile.
    static Result<std::unique_ptr<RecordDatabase>> open(const QString &path, OpenOptions options);
    static Result<std::unique_ptr<RecordDatabase>> open(const QString &path) { return open(path, OpenOptions {}); }

    // Connects to a school's server, given as a libpq connection URI
    // (postgresql://host:port/database, postgresql:///database?host=/run/postgresql),
    // as the account the program runs under unless the URI names another.
    // The server must have been set up (setupServer): a pupil never changes
    // its tables. A URI with a password is refused: pupils can read the
    // settings it comes from. The connection waits for the server as long
    // as the URI's connect_timeout says, 5 s without one (never forever),
    // and at most connectLimitS when that is given (libpq waits 2 s at least).
    static Result<std::unique_ptr<RecordDatabase>> openServer(const QString &uri, int connectLimitS = 0);
    // Creates or updates the server's tables and sets who may do what
    // (recordServerRights); the administrator's run.
    static Result<void> setupServer(const QString &uri);
    ~RecordDatabase();
    RecordDatabase(const RecordDatabase &) = delete;
    RecordDatabase &operator=(const RecordDatabase &) = delete;

    QString path() const { return m_path; }
    RecordDialect dialect() const { return m_dialect; }
    QSqlDatabase &connection() { return m_db; }

    // The children in the order they were added.
    Result<QList<RecordChild>> children();
    Result<RecordChild> child(const QString &name);
    Result<RecordChild> child(qint64 id);
    // The first child; a record without children gets one, named
    // defaultName, which the parents can rename later.
    Result<RecordChild> firstChild(const QString &defaultName);
    Result<RecordChild> addChild(const QString &name);
    // On a school's server: the child named as the account this connection
    // logged in as, added on its first answer.
    Result<RecordChild> accountChild();
    Result<void> renameChild(qint64 child, const QString &name);
    // The child with every session and answer of theirs.
    Result<void> removeChild(qint64 child);
    // Every session and answer of the child; the child stays.
    Result<void> clearChild(qint64 child);
    // addChild, except on a record whose only child is one the board made
    // by itself (named as one of automaticNames) and who has no answer: that
    // child is given the name instead, so the parents' first child does not
    // come second after one they never made.
    Result<RecordChild> addChild(const QString &name, const QStringList &automaticNames);

    // outbox: the session's answers are to be sent to a school's server.
    Result<qint64> startSession(qint64 child, const QDateTime &at, const QString &options, bool outbox = false);
    Result<void> endSession(qint64 session, const QDateTime &at);
    // All of them, or none, in one transaction; an answer dated more than a
    // day ahead of this computer's clock is left out with a warning. A
    // session that another board closed as left open is open again (and,
    // with outbox, waits to be sent again): answers are coming, so its board
    // is alive.
    Result<void> addAnswers(qint64 session, qint64 child, const QList<JudgedAnswer> &answers, bool outbox = false);
    // The answers, the facts' progress and the typing checks, all or none,
    // as addAnswers. Progress and typing checks are kept in a family's file
    // only.
    Result<void> write(qint64 session, qint64 child, const RecordBatch &batch, bool outbox = false);

    // What the practice starts from (readPracticeHistory below).
    Result<PracticeHistory> practiceHistory(qint64 child, const QDateTime &now);
    // Gives every session but except that has no end (its board was killed
    // or lost its power) the time of its last answer as its end, or its
    // start when it has none. The number of sessions closed.
    Result<int> closeUnendedSessions(qint64 except);

    // Copies into this record what can still be read of the damaged record
    // at path: its children, sessions and answers under their own numbers,
    // skipping the pages that cannot be read. The summaries follow from the
    // answers.
    Result<RecoveredRecord> recoverFrom(const QString &path);

    // The child's answers as CSV, oldest first (see recordcsv.h).
    Result<QByteArray> answersCsv(const RecordChild &child);

    // work in one transaction: committed when it returns true, rolled back
    // (and what the last statement said returned) when it returns false.
    Result<void> inTransaction(const QString &what, const std::function<bool(QSqlQuery &)> &work);

private:
    RecordDatabase(QString path, QString connectionName, RecordDialect dialect = RecordDialect::SQLite);
    static Result<std::unique_ptr<RecordDatabase>> connectServer(const QString &uri, int connectLimitS = 0);
    QString returningId() const
    {
        return m_dialect == RecordDialect::PostgreSQL ? QStringLiteral(" RETURNING id") : QString();
    }
    Result<void> configure(JournalMode journal, int busyTimeoutMs, bool checkFirst);
    bool deleteSummaries(QSqlQuery &query, qint64 child);

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    RecordDialect m_dialect = RecordDialect::SQLite;
};

// The children in the order they were added: the one statement every
// reader lists them with, prepared on query unless it holds it already.
Result<QList<RecordChild>> readChildren(QSqlQuery &query);

// The children, read without writing anything and without waiting for a
// writer: for the board's start, which must know whether to ask who is
// practising. No file yet gives no children. Safe on any thread (the
// connection is its own) once a QCoreApplication exists.
Result<QList<RecordChild>> readRecordChildren(const QString &path);

// The child's answers, oldest first, read the same way.
Result<QList<JudgedAnswer>> readRecordAnswers(const QString &path, qint64 child);

// What the practice starts from, read the same way: each fact's progress,
// the last typing check, and the practice of the local day of now before it.
// A record from before the practice kept its memory gives an empty history.
Result<PracticeHistory> readPracticeHistory(const QString &path, qint64 child, const QDateTime &now);

// Today's practice from the times of today's first tries and retries: the
// time between two answers, a gap over a minute left out (a pause).
qint64 practisedMillis(const QList<QDateTime> &answerTimes);

// The text a time is stored and exported as: 2026-03-01T08:15:02.250Z.
QString recordTimeText(const QDateTime &at);
QString operationText(std::optional<Operation> operation);
// The operation a stored text names; none for anything else.
std::optional<Operation> operationFromText(const QString &text);
QString verdictText(Verdict verdict);
