// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recorddatabase.h"
#include "common/logging.h"
#include "common/regularfile.h"
#include "record/recordcsv.h"
#include "record/recordschema.h"

#include <QAtomicInt>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace {

// libpq's wait for a server to answer, in seconds, when the address names none.
constexpr int defaultConnectTimeoutS = 5;

// A second row where a name or an origin must be unique.
bool isTaken(const QSqlError &error, RecordDialect dialect)
{
    return error.nativeErrorCode()
           == (dialect == RecordDialect::SQLite ? QLatin1String("19") /* SQLITE_CONSTRAINT */
                                                : QLatin1String("23505") /* unique_violation */);
}

// The key of the row an INSERT just made: PostgreSQL hands it back with
// RETURNING, SQLite as the last row id.
qint64 insertedId(QSqlQuery &query)
{
    // An INSERT without RETURNING has no row to step to, so next() is false and the last row id
    // answers. The query must be the one that ran the INSERT, before it is used for anything else.
    if (query.next())
        return query.value(0).toLongLong();
    return query.lastInsertId().toLongLong();
}

// A value as libpq's key = 'value' pairs want it.
QString connectionValue(const QString &value)
{
    // The backslashes are doubled first; the other way round, the backslashes put in front of the
    // quotes would be doubled as well. a'b\c becomes 'a\'b\\c'.
    QString quoted = value;
    quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return u'\'' + quoted + u'\'';
}

// Qt keeps its connections in one table by name for the whole process, and adding a name that is
// in use replaces the connection already there. Each call therefore gives a new name, from
// whichever thread it comes.
QString nextConnectionName()
{
    // Relaxed order is enough: the number has to be unique and orders no other memory.
    static QAtomicInt counter;
    return QStringLiteral("chalkpad-record-%1").arg(counter.fetchAndAddRelaxed(1));
}

// record.sqlite -> record-damaged-2026-03-01T08-15-02Z.sqlite: a name
// that says when, and that every file system takes (no colons).
QString asidePath(const QString &path)
{
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")) + u'Z';
    // completeBaseName() stops at the last dot, so a file named a.b.sqlite keeps a.b in front of
    // the mark and its suffix at the end.
    const QString base = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("-damaged-") + stamp;
    QString aside = base + u'.' + info.suffix();
    // Two files moved aside within one second would get the same name, so the second gets -2, the
    // next -3. exists() follows links and says no for one that points nowhere, hence the separate
    // question about links.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + u'-' + QString::number(n) + u'.' + info.suffix();
    return aside;
}

// The damaged file, and the log and index SQLite kept beside it, go out of
// the way; the log is kept with the file, since it may hold the last answers.
Result<QString> moveAside(const QString &path)
{
    // The name is worked out once, since a second call could fall into the next second and part
    // the file from its log.
    const QString aside = asidePath(path);
    if (!QFile::rename(path, aside))
        return Failure {ErrorCode::WriteFailed, QStringLiteral("cannot move %1 aside to %2").arg(path, aside)};
    // These results are not looked at: usually there is no such file, and a rename that finds
    // nothing fails. The names have to keep matching the database's, since SQLite looks for its
    // log under the file's own name. The -shm index can go because SQLite builds it again from the
    // log.
    QFile::rename(path + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile::rename(path + QStringLiteral("-journal"), aside + QStringLiteral("-journal"));
    return aside;
}

bool hasDatabaseHeader(const QByteArray &head)
{
    // The length is given because the sixteenth byte is a NUL, at which a plain C string would
    // end. An empty file passes, as SQLite takes one for a new database; a file of 1 to 15 bytes
    // cannot equal the header and fails.
    static const QByteArray magic("SQLite format 3\0", 16);
    return head.isEmpty() || head == magic;
}

} // namespace

QString recordFilePath()
{
    // The generic location has no application name in it, so each program of the same user that
    // asks here gets the same file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/chalkpad/record.sqlite");
}

// Write-ahead logging needs memory shared between the processes that have the file open, which
// computers on a network share do not have in common. The file systems listed here get the
// rollback journal.
JournalMode journalModeForFileSystem(long fileSystemType)
{
    // The magic numbers of linux/magic.h; CIFS and SMB2 do not fit in 31 bits.
    switch (static_cast<quint32>(fileSystemType)) {
    case 0x6969u: // NFS
    case 0x517Bu: // SMB
    case 0xFF534D42u: // CIFS
    case 0xFE534D42u: // SMB2
        return JournalMode::Rollback;
    default:
        return JournalMode::WriteAhead;
    }
}

// Asks the system what the folder lies on. The folder must exist by then, which is why open()
// makes it first; if the question fails, the answer is write-ahead logging, as on a local disk.
JournalMode journalModeForFolder(const QString &folder)
{
#ifdef Q_OS_LINUX
    struct statfs info;
    if (::statfs(QFile::encodeName(folder).constData(), &info) == 0)
        return journalModeForFileSystem(static_cast<long>(info.f_type));
#else
    Q_UNUSED(folder);
#endif
    return JournalMode::WriteAhead;
}

// The text has a fixed width and is in UTC, so comparing two texts compares the times. MIN(at),
// MAX(at), ORDER BY at and the range in practiceHistoryOf() depend on that. An invalid time would
// come out as a bare Z, so write() tests the practice's times before it calls this.
QString recordTimeText(const QDateTime &at)
{
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

QString operationText(std::optional<Operation> operation)
{
    // No operation gives a null text, which write() stores as NULL.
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

std::optional<Operation> operationFromText(const QString &text)
{
    // Searches with operationText() itself, so the two directions cannot drift apart. A NULL
    // column arrives here as an empty text, matches no operation and gives nullopt.
    for (Operation operation : allOperations)
        if (operationText(operation) == text)
            return operation;
    return std::nullopt;
}

// These words are stored in the answers table, and readRecordAnswers() finds the verdict by
// comparing with them. A word changed here would no longer match the rows already written.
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

Result<QString> cleanChildName(const QString &name)
{
    // Trimming comes first, so a line break at the end of a pasted name is dropped, while one in
    // the middle is refused below. Form C makes one letter of an e followed by a combining accent,
    // so that both spellings are stored alike.
    const QString cleaned = name.trimmed().normalized(QString::NormalizationForm_C);
    if (cleaned.isEmpty())
        return Failure {ErrorCode::OutOfRange, QStringLiteral("a child's name cannot be empty")};
    for (const char32_t letter : cleaned.toUcs4()) {
        const QChar::Category category = QChar::category(letter);
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph || category == QChar::Other_Surrogate)
            return Failure {ErrorCode::NotText,
                            QStringLiteral("a child's name cannot hold a line break or another control character")};
    }
    // The length is counted in code points after composing: an accented letter typed as two counts
    // once, and so does a character that takes two UTF-16 units.
    if (cleaned.toUcs4().size() > kLongestChildName)
        return Failure {ErrorCode::TooLarge,
                        QStringLiteral("a child's name may have at most %1 characters").arg(kLongestChildName)};
    return cleaned;
}

// The key is for comparing and is not what gets stored: " ANNA " and "anna" both give "anna".
// Names are taken apart before the case is folded and put together again after, so the way an
// accent was typed makes no difference.
QString childNameKey(const QString &name)
{
    // Compatibility forms too: a name typed in full-width letters is the same name.
    return name.trimmed()
        .normalized(QString::NormalizationForm_KD)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_KC);
}

// Registers the connection under its name without opening it; the factories set the options and
// open it afterwards. For a server, path is the address as messages show it and is not used to
// connect. Qt ties a connection to the thread that made it, so the object has to be made on the
// thread that will use it.
RecordDatabase::RecordDatabase(QString path, QString connectionName, RecordDialect dialect)
    : m_path(std::move(path)), m_connectionName(std::move(connectionName)), m_dialect(dialect)
{
    m_db = QSqlDatabase::addDatabase(
        dialect == RecordDialect::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), m_connectionName);
    if (dialect == RecordDialect::SQLite)
        m_db.setDatabaseName(m_path);
}

// Takes the address apart into what Qt's driver wants: host, port, database and user by their own
// setters, the query's pairs as connect options. It neither checks nor changes the tables;
// openServer() and setupServer() do that on the connection it returns.
Result<std::unique_ptr<RecordDatabase>> RecordDatabase::connectServer(const QString &uri, int connectLimitS)
{
    const QUrl url(uri, QUrl::StrictMode);
    // The address's query may hold what must not be shown (a password, or
    // the name of a file holding one): messages name the server without it.
    const QString shown = url.toString(QUrl::RemovePassword | QUrl::RemoveQuery);
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")))
        return Failure {ErrorCode::Unsupported, QStringLiteral("%1 is no postgresql:// connection URI").arg(shown)};
    if (!url.password().isEmpty())
        return Failure {ErrorCode::Unsupported,
                        QStringLiteral("the server's address holds a password, which every pupil could read; "
                                       "use the server's own log-in (peer, Kerberos, ~/.pgpass)")};
    // From here on the object owns the connection, so the failures returned below also close and
    // unregister it. Its path is the shortened address, so later messages show that one too.
    std::unique_ptr<RecordDatabase> record(new RecordDatabase(shown, nextConnectionName(), RecordDialect::PostgreSQL));
    QSqlDatabase &db = record->m_db;
    // Parts the address leaves out are not set, so libpq fills them in from its own defaults.
    if (!url.host().isEmpty())
        db.setHostName(url.host());
    if (url.port() > 0)
        db.setPort(url.port());
    // The path begins with a slash, which is not part of the name: /records means the database
    // records.
    const QString database = url.path(QUrl::FullyDecoded).mid(1);
    if (!database.isEmpty())
        db.setDatabaseName(database);
    if (!url.userName().isEmpty())
        db.setUserName(url.userName(QUrl::FullyDecoded));
    // A server that does not answer must not hold the writer for long: the
    // URI may ask for another wait, but not for none at all (libpq's 0, which
    // waits forever), and the caller may bound it further.
    QStringList options;
    int timeoutS = defaultConnectTimeoutS;
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
            return Failure {ErrorCode::Unsupported,
                            QStringLiteral("the server's address holds a password, which every pupil could read")};
        if (key.compare(QLatin1String("connect_timeout"), Qt::CaseInsensitive) == 0) {
            bool number = false;
            // A connect_timeout of 10 is taken as 10; 0, -3 and text that is no number all become
            // 5. The pair is not passed on here, since the one value worked out is added after the
            // loop.
            const int given = value.trimmed().toInt(&number);
            timeoutS = number && given > 0 ? given : defaultConnectTimeoutS;
            continue;
        }
        options << key + u'=' + connectionValue(value);
    }
    // The caller's limit can shorten the wait but not lengthen it: with 5 seconds from above, a
    // limit of 2 gives 2 and a limit of 10 leaves 5. A limit of 0 means there is none.
    if (connectLimitS > 0)
        timeoutS = std::min(timeoutS, connectLimitS);
    options << QStringLiteral("connect_timeout=%1").arg(timeoutS);
    // Set before open(), since the options are read when the connection is made.
    db.setConnectOptions(options.join(u';'));
    if (!db.open())
        return databaseFailure(QStringLiteral("cannot reach %1").arg(record->m_path), db.lastError());
    // The server's summaries count an answer on the day it was given where
    // it was given, as the family's file does: the session takes this
    // computer's time zone. A zone the server does not know leaves its own.
    if (const QByteArray zone = QTimeZone::systemTimeZoneId(); !zone.isEmpty()) {
        QSqlQuery query(db);
        // set_config() is used because SET itself takes no bound value. The false makes the
        // setting last for the whole session; true would end it with the current transaction. A
        // refusal is noted in the log and the connection is used all the same.
        query.prepare(QStringLiteral("SELECT set_config('TimeZone', ?, false)"));
        query.addBindValue(QString::fromUtf8(zone));
        if (!query.exec())
            qCInfo(lcRecords).noquote() << "the server keeps its own time zone:" << query.lastError().text();
    }
    return record;
}

// For the everyday log-in: it compares the version and leaves the tables alone. Changing them is
// left to setupServer().
Result<std::unique_ptr<RecordDatabase>> RecordDatabase::openServer(const QString &uri, int connectLimitS)
{
    Result<std::unique_ptr<RecordDatabase>> record = connectServer(uri, connectLimitS);
    if (!record)
        return record;
    Result<int> version = recordFileVersion((*record)->m_db);
    if (!version)
        return version.failure();
    // Both an older and a newer version are refused, since the statements here are written for
    // exactly this one.
    if (*version != recordSchemaVersion)
        return Failure {ErrorCode::Unsupported,
                        QStringLiteral("%1 has the record's tables at version %2, this Chalkpad needs %3: "
                                       "the administrator runs chalkpad-records --setup-server")
                            .arg((*record)->m_path)
                            .arg(*version)
                            .arg(recordSchemaVersion)};
    return record;
}

// Brings the tables up to date first and then sets the rights, which can name tables only once
// they are there. It can fail between the two steps, with the tables already migrated.
Result<void> RecordDatabase::setupServer(const QString &uri)
{
    Result<std::unique_ptr<RecordDatabase>> record = connectServer(uri);
    if (!record)
        return record.failure();
    if (Result<void> migrated = migrateRecord((*record)->m_db); !migrated)
        return migrated;
    // The rights are set in one transaction, so a statement that fails takes the earlier ones
    // back. Returning false leaves the error in query, where inTransaction() reads it.
    return (*record)->inTransaction(QStringLiteral("cannot set the rights"), [](QSqlQuery &query) {
        for (const QString &statement : recordServerRights())
            if (!query.exec(statement))
                return false;
        return true;
    });
}

RecordDatabase::~RecordDatabase()
{
    // The order matters: Qt removes a connection cleanly only when no QSqlDatabase or QSqlQuery
    // uses it any more, so the member lets go of its copy before the name is removed. Queries made
    // on this record must be gone before the record is.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

// The file is tried once. If it proves damaged, it is moved aside, a new one is made by the same
// steps and what can be read is copied over. Another failure, such as a locked file or a folder
// that cannot be written, is returned with the file left where it is.
Result<std::unique_ptr<RecordDatabase>> RecordDatabase::open(const QString &path, OpenOptions options)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return Failure {ErrorCode::WriteFailed, QStringLiteral("cannot make the folder %1").arg(folder)};

    // One try from the checks on the file to the finished tables. When it fails, its local record
    // is destroyed on the way out and the connection closed, so the file can be renamed
    // afterwards.
    const auto tryOpen = [&]() -> Result<std::unique_ptr<RecordDatabase>> {
        // Asked afresh each time: the file may just have been moved aside.
        const QFileInfo now(path);
        // exists() says no for a link that points nowhere, so links are asked about separately and
        // go through the same check. A path with nothing on it skips the checks, and SQLite makes
        // the file.
        if (now.exists() || now.isSymLink()) {
            // A FIFO would block SQLite's open, a device would be written over.
            if (const Result<void> check = checkRegularFile(path); !check)
                return Failure {ErrorCode::NotRegularFile, path + QStringLiteral(": ") + check.message()};
            // Sixteen bytes are the whole of SQLite's header text. A file with other contents is
            // reported as damaged here, before SQLite has opened it.
            const Result<QByteArray> head = readRegularFile(path, 16);
            if (!head)
                return Failure {ErrorCode::Unreadable, path + QStringLiteral(": ") + head.message()};
            if (!hasDatabaseHeader(*head))
                return Failure {ErrorCode::Damaged, path + QStringLiteral(": not an SQLite database")};
        }
        std::unique_ptr<RecordDatabase> record(new RecordDatabase(path, nextConnectionName()));
        // The wait must be given before open() for the driver to take it over. configure() then
        // uses the same number for its own loop.
        record->m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs));
        if (!record->m_db.open())
            return databaseFailure(QStringLiteral("cannot open %1").arg(path), record->m_db.lastError());
        if (Result<void> done = record->configure(options.journal.value_or(journalModeForFolder(folder)),
                                                  options.busyTimeoutMs, options.checkFirst);
            !done)
            return done.failure();
        return record;
    };

    Result<std::unique_ptr<RecordDatabase>> record = tryOpen();
    // Only Damaged leads on to moving the file. A record that is merely busy or not readable just
    // now has to stay in its place, or its answers would disappear from view.
    if (record.ok() || record.code() != ErrorCode::Damaged)
        return record;
    // If the file cannot be moved, no new one is started: the next call finds the same damaged
    // file and tries again.
    Result<QString> aside = moveAside(path);
    if (!aside)
        return aside.failure();
    qCWarning(lcRecords).noquote() << QStringLiteral("%1 was damaged (%2); it is kept as %3 and a new record starts")
                                          .arg(path, record.message(), *aside);
    // The second try is the last one. If the new file fails as well, its error goes to the caller
    // and the old file stays under its new name.
    Result<std::unique_ptr<RecordDatabase>> fresh = tryOpen();
    if (!fresh)
        return fresh;
    // What can still be read goes into the fresh record, so a damaged page
    // costs the answers on it and no more.
    if (const Result<RecoveredRecord> back = (*fresh)->recoverFrom(*aside); !back)
        qCWarning(lcRecords).noquote() << QStringLiteral("nothing came back from %1: %2").arg(*aside, back.message());
    else
        qCWarning(lcRecords).noquote() << QStringLiteral("%1 answers, %2 sessions and %3 children came back from %4")
                                              .arg(back->answers)
                                              .arg(back->sessions)
                                              .arg(back->children)
                                              .arg(*aside);
    return fresh;
}

// Readies a connection just opened: check, journal, settings, then the tables. migrateRecord()
// comes last so that the tables are made or changed with the journal and the foreign keys already
// in force.
Result<void> RecordDatabase::configure(JournalMode journal, int busyTimeoutMs, bool checkFirst)
{
    QSqlQuery query(m_db);
    // A damaged page shows here, before anything is written next to it.
    if (checkFirst) {
        // quick_check leaves out comparing the indexes with their tables, which makes it much
        // faster than integrity_check on a long record.
        if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
            return databaseFailure(QStringLiteral("cannot check %1").arg(m_path), query.lastError());
        // A sound file gives the single row "ok"; otherwise the first row describes the first
        // problem, and that text goes into the message. Damaged is the code that makes open() move
        // the file.
        if (const QString check = query.value(0).toString(); check != QLatin1String("ok"))
            return Failure {ErrorCode::Damaged, QStringLiteral("%1 fails its check: %2").arg(m_path, check)};
        // A statement that is still open keeps its read lock, and the change of journal below
        // needs the file to itself.
        query.finish();
    } else {
        // Still a database: a file that is none fails here and is moved aside.
        if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema")))
            return databaseFailure(QStringLiteral("cannot read %1").arg(m_path), query.lastError());
        query.finish();
    }
    // DELETE is SQLite's name for the rollback journal that is removed after each transaction.
    const QString mode = journal == JournalMode::Rollback ? QStringLiteral("DELETE") : QStringLiteral("WAL");
    // Changing the journal takes the file for itself, and SQLite refuses at
    // once rather than wait when another connection is making the tables
    // of a new record (the board's writer and the school sender on a first
    // run, or two boards): try again for as long as any write would wait.
    QElapsedTimer waited;
    waited.start();
    // Tries every 10 ms until the change succeeds, fails for a reason other than a lock, or
    // busyTimeoutMs is used up. With 5000 ms that is at most about 500 tries.
    while (!query.exec(QStringLiteral("PRAGMA journal_mode = %1").arg(mode))) {
        const QString code = query.lastError().nativeErrorCode();
        const bool busy = code == QLatin1String("5") || code == QLatin1String("6"); // SQLITE_BUSY, SQLITE_LOCKED
        if (!busy || waited.hasExpired(busyTimeoutMs))
            return databaseFailure(QStringLiteral("cannot set the journal of %1").arg(m_path), query.lastError());
        query.finish();
        QThread::msleep(10);
    }
    if (query.next() && query.value(0).toString().compare(mode, Qt::CaseInsensitive) != 0)
        qCInfo(lcRecords).noquote() << m_path << "keeps journal mode" << query.value(0).toString();
    query.finish();
    // FULL: a committed answer survives the machine going down too, and the
    // writer is off the window's thread, so its fsync costs the child nothing.
    for (const QString &pragma :
         {QStringLiteral("PRAGMA synchronous = FULL"), QStringLiteral("PRAGMA foreign_keys = ON"),
          QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs)}) {
        // SQLite keeps these settings for the connection and not in the file, foreign_keys being
        // off by default in most builds, so they are needed at each opening. foreign_keys has no
        // effect inside a transaction, another reason to set it before the migration.
        if (!query.exec(pragma))
            return databaseFailure(QStringLiteral("cannot set up %1").arg(m_path), query.lastError());
        query.finish();
    }
    return migrateRecord(m_db);
}

// Works on a query the caller owns, so one function serves an open record and a file opened for
// reading. A query handed in a second time still holds the statement and runs again without being
// prepared.
Result<QList<RecordChild>> readChildren(QSqlQuery &query)
{
    // The id settles the order between children with equal positions, so the list comes out the
    // same each time. firstChild() depends on that, as it takes the first entry.
    static const QString statement = QStringLiteral("SELECT id, name FROM children ORDER BY position, id");
    if (query.lastQuery() != statement) {
        query.setForwardOnly(true);
        if (!query.prepare(statement))
            return databaseFailure(QStringLiteral("cannot list the children"), query.lastError());
    }
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot list the children"), query.lastError());
    QList<RecordChild> children;
    while (query.next())
        children.append({query.value(0).toLongLong(), query.value(1).toString()});
    // next() returns false at the end and on an error alike, so the error has to be looked at
    // after the loop. It is copied first because finish() clears it.
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        return databaseFailure(QStringLiteral("cannot list the children"), error);
    return children;
}

Result<QList<RecordChild>> RecordDatabase::children()
{
    QSqlQuery query(m_db);
    return readChildren(query);
}

// On the family's file the search takes two passes, first the exact name and then childNameKey().
// With both "Anna" and "anna" in the record, "anna" finds the second, and "ANNA" finds whichever
// stands first in the list.
Result<RecordChild> RecordDatabase::child(const QString &name)
{
    // On a school's server the names are the pupils' accounts, which are
    // told apart exactly as the server tells them apart.
    if (m_dialect == RecordDialect::PostgreSQL) {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("SELECT id, name FROM children WHERE name = ?"));
        query.addBindValue(name);
        if (!query.exec())
            return databaseFailure(QStringLiteral("cannot look for the child"), query.lastError());
        if (!query.next())
            return Failure {ErrorCode::NotFound, QStringLiteral("no child is called %1").arg(name)};
        return RecordChild {query.value(0).toLongLong(), query.value(1).toString()};
    }
    Result<QList<RecordChild>> all = children();
    if (!all)
        return all.failure();
    // The name as written first: a record from before names were compared
    // this way may hold two that only differ in case.
    for (const RecordChild &child : std::as_const(*all))
        if (child.name == name)
            return child;
    // Computed once outside the loop, since normalizing and folding is the costly part of the
    // comparison.
    const QString key = childNameKey(name);
    for (const RecordChild &child : std::as_const(*all))
        if (childNameKey(child.name) == key)
            return child;
    return Failure {ErrorCode::NotFound, QStringLiteral("no child is called %1").arg(name)};
}

Result<RecordChild> RecordDatabase::child(qint64 id)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT id, name FROM children WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot look for the child"), query.lastError());
    if (!query.next())
        return Failure {ErrorCode::NotFound, QStringLiteral("no child has the number %1").arg(id)};
    return RecordChild {query.value(0).toLongLong(), query.value(1).toString()};
}

Result<RecordChild> RecordDatabase::firstChild(const QString &defaultName)
{
    // A success or a failure other than Exists returns at once; Exists leads to one more reading
    // of the list. A second Exists ends in the error below, so the loop cannot run on.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Result<QList<RecordChild>> all = children();
        if (!all)
            return all.failure();
        if (!all->isEmpty())
            return all->first();
        // Two boards starting at once on a new record both come here; the
        // one that loses finds the other's child on its second look.
        if (Result<RecordChild> added = addChild(defaultName); added || added.code() != ErrorCode::Exists)
            return added;
    }
    return Failure {ErrorCode::Database, QStringLiteral("cannot add the first child")};
}

Result<RecordChild> RecordDatabase::addChild(const QString &name)
{
    // On a server the name is an account's name, so it is trimmed and otherwise taken as it is.
    // The family's file gets the full check and the composed form.
    QString cleaned = name.trimmed();
    if (m_dialect == RecordDialect::SQLite) {
        Result<QString> checked = cleanChildName(name);
        if (!checked)
            return checked.failure();
        cleaned = *checked;
    } else if (cleaned.isEmpty()) {
        return Failure {ErrorCode::OutOfRange, QStringLiteral("a child's name cannot be empty")};
    }
    // Here finding a child is the failure and NotFound the way forward; other errors are passed
    // on. Since child() also compares keys on the family's file, "ANNA" is refused there when
    // "Anna" exists.
    if (Result<RecordChild> same = child(cleaned); same)
        return Failure {ErrorCode::Exists, QStringLiteral("there is a child called %1 already").arg(same->name)};
    else if (same.code() != ErrorCode::NotFound)
        return same.failure();
    QSqlQuery query(m_db);
    // The position is worked out inside the INSERT, so no other writer gets between reading the
    // highest one and using it. With positions 1 to 3 the new child gets 4. In an empty table MAX
    // gives one row holding NULL, and COALESCE makes that 0 and the position 1.
    query.prepare(QStringLiteral("INSERT INTO children (name, position, created)"
                                 " SELECT ?, COALESCE(MAX(position), 0) + 1, ? FROM children")
                  + returningId());
    query.addBindValue(cleaned);
    query.addBindValue(recordTimeText(QDateTime::currentDateTimeUtc()));
    if (!query.exec()) {
        if (isTaken(query.lastError(), m_dialect)) // added meanwhile
            return Failure {ErrorCode::Exists, QStringLiteral("there is a child called %1 already").arg(cleaned)};
        return databaseFailure(QStringLiteral("cannot add %1").arg(cleaned), query.lastError());
    }
    return RecordChild {insertedId(query), cleaned};
}

// Gives a first child made automatically its real name instead of putting a second child beside
// it. That happens when it is the one child in the record, still has one of automaticNames and has
// no answers; otherwise the name is added in the usual way.
Result<RecordChild> RecordDatabase::addChild(const QString &name, const QStringList &automaticNames)
{
    Result<QList<RecordChild>> all = children();
    if (!all)
        return all.failure();
    if (all->size() != 1)
        return addChild(name);
    const RecordChild only = all->first();
    // Compared by key, so an automatic name that differs only in case or in how its accents are
    // stored still counts.
    const QString key = childNameKey(only.name);
    if (std::none_of(automaticNames.cbegin(), automaticNames.cend(),
                     [&](const QString &automatic) { return childNameKey(automatic) == key; }))
        return addChild(name);
    QSqlQuery query(m_db);
    // EXISTS stops at the first answer found, where COUNT would read through all of the child's.
    query.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers WHERE child = ?)"));
    query.addBindValue(only.id);
    if (!query.exec() || !query.next())
        return databaseFailure(QStringLiteral("cannot look for the child's answers"), query.lastError());
    if (query.value(0).toBool())
        return addChild(name);
    // Closes the read before renameChild() begins its transaction on the same connection.
    query.finish();
    if (Result<void> renamed = renameChild(only.id, name); !renamed)
        return renamed.failure();
    // Read back from the table, since renameChild() trims the name and may compose it; the caller
    // gets the name as stored, under the unchanged id.
    return child(only.id);
}

// Ties the record on a server to whoever is logged in: the account's name is looked up and added
// if it is not there yet. When another log-in of the same account adds it between the two steps,
// addChild() says Exists and the second round finds the row.
Result<RecordChild> RecordDatabase::accountChild()
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT current_user")) || !query.next())
        return databaseFailure(QStringLiteral("cannot ask who is logged in"), query.lastError());
    const QString account = query.value(0).toString();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (Result<RecordChild> found = child(account); found || found.code() != ErrorCode::NotFound)
            return found;
        if (Result<RecordChild> added = addChild(account); added || added.code() != ErrorCode::Exists)
            return added;
    }
    return Failure {ErrorCode::Database, QStringLiteral("cannot add %1").arg(account)};
}

Result<void> RecordDatabase::renameChild(qint64 child, const QString &name)
{
    QString trimmed = name.trimmed();
    if (m_dialect == RecordDialect::SQLite) {
        Result<QString> checked = cleanChildName(name);
        if (!checked)
            return checked.failure();
        trimmed = *checked;
    } else if (trimmed.isEmpty()) {
        return Failure {ErrorCode::OutOfRange, QStringLiteral("a child's name cannot be empty")};
    }
    // Another child by the same name; the child itself may change the case
    // of their own name.
    if (Result<QList<RecordChild>> all = children(); !all) {
        return all.failure();
    } else {
        // The child's own row is passed over, so "anna" may become "Anna". On a server, names that
        // differ only in case are different accounts, hence the comparison by key on SQLite alone.
        for (const RecordChild &other : std::as_const(*all))
            if (other.id != child
                && (other.name == trimmed
                    || (m_dialect == RecordDialect::SQLite && childNameKey(other.name) == childNameKey(trimmed))))
                return Failure {ErrorCode::Exists,
                                QStringLiteral("there is a child called %1 already").arg(other.name)};
    }
    Result<RecordChild> before = this->child(child);
    if (!before)
        return before.failure();
    // The groups know a child by name, and keep them under the new one.
    return inTransaction(QStringLiteral("cannot rename the child"), [&](QSqlQuery &query) {
        query.prepare(QStringLiteral("UPDATE children SET name = ? WHERE id = ?"));
        query.addBindValue(trimmed);
        query.addBindValue(child);
        if (!query.exec())
            return false;
        // A group that has the new name in it already keeps that one.
        query.prepare(QStringLiteral("DELETE FROM group_members WHERE pupil = ? AND group_name IN"
                                     " (SELECT group_name FROM group_members WHERE pupil = ?)"));
        query.addBindValue(before->name);
        query.addBindValue(trimmed);
        if (!query.exec())
            return false;
        query.prepare(QStringLiteral("UPDATE group_members SET pupil = ? WHERE pupil = ?"));
        query.addBindValue(trimmed);
        query.addBindValue(before->name);
        return query.exec();
    });
}

// Runs work between BEGIN and COMMIT and takes everything back when it returns false. work has to
// do its failing statement on the query it is given, because the error is read from there. It must
// not call inTransaction() again: SQLite refuses a BEGIN inside a transaction.
Result<void> RecordDatabase::inTransaction(const QString &what, const std::function<bool(QSqlQuery &)> &work)
{
    QSqlQuery query(m_db);
    // IMMEDIATE takes SQLite's write lock at once, so a second board waits
    // in busy_timeout here instead of failing halfway through. A server
    // locks row by row.
    if (!query.exec(m_dialect == RecordDialect::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")))
        return databaseFailure(what, query.lastError());
    if (!work(query)) {
        // Copied before the ROLLBACK, which runs on the same query and replaces its last error.
        const QSqlError error = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        return databaseFailure(what, error);
    }
    // A COMMIT can fail too, on a full disk for instance, and leave the transaction open. The
    // ROLLBACK ends it, so that the next BEGIN on this connection is not refused.
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        return databaseFailure(what, error);
    }
    return {};
}

namespace {

// statement must have exactly one placeholder, for the child. The result is passed straight on as
// the result of the work in inTransaction(), with the error left in query.
bool deleteRows(QSqlQuery &query, const QString &statement, qint64 child)
{
    query.prepare(statement);
    query.addBindValue(child);
    return query.exec();
}

} // namespace

// Runs on the caller's query and so within the caller's transaction: the summaries go together
// with the answers they were counted from, or not at all.
bool RecordDatabase::deleteSummaries(QSqlQuery &query, qint64 child)
{
    return deleteRows(query, QStringLiteral("DELETE FROM fact_summary WHERE child = ?"), child)
           && deleteRows(query, QStringLiteral("DELETE FROM day_summary WHERE child = ?"), child);
}

Result<void> RecordDatabase::clearChild(qint64 child)
{
    // The answers go before the sessions, since they refer to them and foreign keys are enforced.
    // The first statement that fails stops the chain, and the transaction brings back what was
    // deleted before it. The child's own row stays.
    return inTransaction(QStringLiteral("cannot delete the child's record"), [&](QSqlQuery &query) {
        return deleteRows(query, QStringLiteral("DELETE FROM answers WHERE child = ?"), child)
               && deleteRows(query, QStringLiteral("DELETE FROM sessions WHERE child = ?"), child)
               && deleteSummaries(query, child);
    });
}

Result<void> RecordDatabase::removeChild(qint64 child)
{
    // Goes from the rows that refer to others to the rows referred to, with the child last. The
    // groups hold names instead of numbers, so their rows have to go while the children table can
    // still supply the name.
    return inTransaction(QStringLiteral("cannot remove the child"), [&](QSqlQuery &query) {
        return deleteRows(query, QStringLiteral("DELETE FROM answers WHERE child = ?"), child)
               && deleteRows(query, QStringLiteral("DELETE FROM sessions WHERE child = ?"), child)
               && deleteSummaries(query, child)
               && deleteRows(query,
                             QStringLiteral("DELETE FROM group_members WHERE pupil IN"
                                            " (SELECT name FROM children WHERE id = ?)"),
                             child)
               && deleteRows(query, QStringLiteral("DELETE FROM children WHERE id = ?"), child);
    });
}

Result<qint64> RecordDatabase::startSession(qint64 child, const QDateTime &at, const QString &options, bool outbox)
{
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("INSERT INTO sessions (child, started, options, origin, outbox) VALUES (?, ?, ?, ?, ?)")
        + returningId());
    query.addBindValue(child);
    query.addBindValue(recordTimeText(at));
    query.addBindValue(options.isNull() ? QStringLiteral("") : options); // a null text would be NULL
    // A row id counts within one file, so two records can both have a session 7. The UUID names
    // the session apart from that number, and recoverFrom() carries it over when the damaged file
    // has one.
    query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
    query.addBindValue(outbox ? 1 : 0);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot start a session"), query.lastError());
    return insertedId(query);
}

// The end is not final: write() clears it when more answers come for the session. A number that
// matches no session changes nothing and is no error.
Result<void> RecordDatabase::endSession(qint64 session, const QDateTime &at)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE sessions SET ended = ? WHERE id = ?"));
    query.addBindValue(recordTimeText(at));
    query.addBindValue(session);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot end the session"), query.lastError());
    return {};
}

// Call it on the older batch with the newer one as the argument. The answers keep their order, and
// for a fact in both the later progress replaces the earlier: showings of 4 here and 5 in later
// leave 5, not 9, since each progress is a full state.
void RecordBatch::append(RecordBatch later)
{
    answers.append(std::move(later.answers));
    for (auto &[fact, progress] : later.progress)
        this->progress.insert_or_assign(fact, std::move(progress));
    typingChecks.append(std::move(later.typingChecks));
}

Result<void> RecordDatabase::addAnswers(qint64 session, qint64 child, const QList<JudgedAnswer> &answers, bool outbox)
{
    return write(session, child, RecordBatch {answers, {}, {}}, outbox);
}

// Writes the whole batch in one transaction, so after a failure the caller can pass the same batch
// again without doubling rows that had gone in. The answers that are dated too far ahead are
// sorted out before it begins.
Result<void> RecordDatabase::write(qint64 session, qint64 child, const RecordBatch &batch, bool outbox)
{
    // A time far ahead (a clock that was wrong when the answer was given)
    // would stretch every chart of the record out to it; a school's server
    // would refuse it and the answers behind it. The others are kept.
    const QDateTime latest = QDateTime::currentDateTimeUtc().addDays(1);
    QList<JudgedAnswer> answers;
    answers.reserve(batch.answers.size());
    for (const JudgedAnswer &answer : batch.answers) {
        if (answer.at > latest)
            qCWarning(lcRecords).noquote() << "an answer dated" << recordTimeText(answer.at)
                                           << "is more than a day ahead of this computer's clock and is not kept";
        else
            answers.append(answer);
    }
    // A batch whose answers were all left out counts as written. As a failure, it would come back
    // to be tried again and again.
    if (answers.isEmpty() && batch.progress.empty() && batch.typingChecks.isEmpty())
        return {};
    const QString what = QStringLiteral("cannot write %1 answer(s)").arg(answers.size());
    const bool family = m_dialect == RecordDialect::SQLite;
    return inTransaction(what, [&](QSqlQuery &query) {
        if (family) {
            // Answers can arrive for a session that already has an end, for instance one that
            // closeUnendedSessions() closed from another program. It is opened again here. The
            // two-argument MAX leaves an outbox of 1 at 1 even when this call passes 0; a session
            // still open is not touched.
            query.prepare(QStringLiteral("UPDATE sessions SET ended = NULL, outbox = MAX(outbox, ?)"
                                         " WHERE id = ? AND ended IS NOT NULL"));
            query.addBindValue(outbox ? 1 : 0);
            query.addBindValue(session);
            if (!query.exec())
                return false;
        }
        // Prepared once and run for each answer with new values. The binds below have to follow
        // the order of the columns, since the placeholders have no names.
        query.prepare(QStringLiteral("INSERT INTO answers (session, child, at, operation, top, bottom, given,"
                                     " verdict, millis, retry) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const JudgedAnswer &answer : answers) {
            query.addBindValue(session);
            query.addBindValue(child);
            query.addBindValue(recordTimeText(answer.at));
            const QString operation = operationText(answer.operation);
            // No operation chosen goes in as NULL, which operationFromText() turns back into no
            // operation on reading.
            query.addBindValue(operation.isEmpty() ? QVariant() : QVariant(operation));
            query.addBindValue(answer.top);
            query.addBindValue(answer.bottom);
            // A null QString would be bound as NULL, while an empty one is stored as empty text.
            // The same is done for the options in startSession().
            query.addBindValue(answer.given.isNull() ? QStringLiteral("") : answer.given);
            query.addBindValue(verdictText(answer.verdict));
            query.addBindValue(answer.millis);
            query.addBindValue(answer.retry ? 1 : 0);
            if (!query.exec())
                return false;
        }
        // The progress and the typing checks stay in the family's file, and practiceHistoryOf()
        // looks for them there alone. For a server the work ends with the answers.
        if (!family)
            return true;
        if (!batch.progress.empty()) {
            // OR REPLACE puts the new state in place of a row it collides with, so a fact's
            // progress is overwritten and not added up.
            query.prepare(QStringLiteral(
                "INSERT OR REPLACE INTO practice_facts (child, operation, first, second, showings, recent,"
                " recent_count, known, known_since, kept_after_week, last_shown) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?)"));
            // A time that is not set becomes NULL and is read back as an invalid QDateTime.
            const auto time
                = [](const QDateTime &at) { return at.isValid() ? QVariant(recordTimeText(at)) : QVariant(); };
            for (const auto &[fact, progress] : batch.progress) {
                // Eleven values in the order of the eleven columns; a column added above needs its
                // value in the same place here. keptAfterWeek has three states: NULL while
                // undecided, then 0 or 1.
                for (const QVariant &value :
                     {QVariant(child), QVariant(operationText(fact.operation)), QVariant(fact.first),
                      QVariant(fact.second), QVariant(progress.showings), QVariant(progress.recent),
                      QVariant(progress.recentCount), QVariant(progress.known ? 1 : 0), time(progress.knownSince),
                      progress.keptAfterWeek ? QVariant(*progress.keptAfterWeek ? 1 : 0) : QVariant(),
                      time(progress.lastShown)})
                    query.addBindValue(value);
                if (!query.exec())
                    return false;
            }
        }
        if (!batch.typingChecks.isEmpty()) {
            query.prepare(QStringLiteral("INSERT OR REPLACE INTO typing_checks (child, at, millis) VALUES (?, ?, ?)"));
            for (const TypingCheck &check : batch.typingChecks) {
                query.addBindValue(child);
                query.addBindValue(recordTimeText(check.at));
                query.addBindValue(check.millis);
                if (!query.exec())
                    return false;
            }
        }
        return true;
    });
}

// Ends sessions that have no end, such as those of a program that was stopped midway. The end is
// the time of the session's last answer, or its start when it has none, so the time until now is
// not counted as practice. except keeps the caller's own session open.
Result<int> RecordDatabase::closeUnendedSessions(qint64 except)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE sessions SET ended = COALESCE((SELECT MAX(at) FROM answers"
                                 " WHERE answers.session = sessions.id), started) WHERE ended IS NULL AND id <> ?"));
    query.addBindValue(except);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot close the sessions left open"), query.lastError());
    return query.numRowsAffected();
}

namespace {

// Reads table row by row in the order of its ids, past the pages that cannot
// be read: where reading stops on one, the next id that can be read is
// looked for, first in growing steps, then halving the step, since SQLite
// finds a row by its id without reading the pages before it.
// columns: what to read after the id. take: each row read. skipped: after
// each stretch that could not be read.
void readReadableRows(QSqlDatabase &db, const QString &table, const QString &columns,
                      const std::function<void(const QSqlQuery &)> &take, const std::function<void()> &skipped = {})
{
    // The id is always the first column, and the caller's columns follow from 1. NOT INDEXED keeps
    // SQLite on the table itself, so a damaged index cannot get in the way.
    const QString select
        = QStringLiteral("SELECT id, %1 FROM %2 NOT INDEXED WHERE id >= ? ORDER BY id").arg(columns, table);
    // Asks whether the first row at or after from can be read. A clean end of the table counts as
    // yes: the main loop then starts there, gets no row and no error, and returns.
    const auto readableFrom = [&](qint64 from) {
        QSqlQuery probe(db);
        probe.setForwardOnly(true);
        probe.prepare(select + QStringLiteral(" LIMIT 1"));
        probe.addBindValue(from);
        return probe.exec() && (probe.next() || !probe.lastError().isValid());
    };
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 from = std::numeric_limits<qint64>::min();
    for (;;) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.prepare(select);
        query.addBindValue(from);
        if (query.exec()) {
            while (query.next()) {
                take(query);
                // from is kept at the id after the last row taken, so when a read breaks off, no
                // row is handed over twice. The largest id has none after it, and adding 1 would
                // overflow.
                from = query.value(0).toLongLong();
                if (from == largest)
                    return;
                ++from;
            }
        }
        // A table that is not there, or a file that cannot be read at all,
        // has nothing further to give.
        if (!query.lastError().isValid() || databaseFailure(QString(), query.lastError()).code != ErrorCode::Damaged)
            return;
        query.finish();
        // The first id from which the table reads again.
        qint64 bad = from;
        // Say reading stops with from at 101 and works again from 106. The probes at 102, 103 and
        // 105 fail and the one at 109 succeeds, with step at 8. So good is 109, and bad moves to
        // 105, the last probe that failed.
        qint64 step = 1;
        while (!readableFrom(bad + step)) {
            if (step > largest / 4 || bad > largest - 2 * step)
                return; // nothing further can be read
            step *= 2;
        }
        qint64 good = bad + step;
        bad += step / 2;
        // Here bad has failed and good has worked, and the halving keeps it so until they are
        // neighbours. In the example 107 and then 106 can be read, 105 cannot, and reading goes on
        // from 106.
        while (good - bad > 1) {
            const qint64 middle = bad + (good - bad) / 2;
            (readableFrom(middle) ? good : bad) = middle;
        }
        // from has grown by at least 1, so each round gets further even when several stretches are
        // damaged. skipped tells the caller that the rows to come do not join on to the last ones.
        from = good;
        if (skipped)
            skipped();
    }
}

} // namespace

// The damaged file is reached in two ways: through a read-only connection of its own, which finds
// out what can be read, and attached to this record's connection, so that one statement can copy
// many answers. The children go first, then the sessions, then the answers, since each refers to
// the one before. The counts say what was actually inserted.
Result<RecoveredRecord> RecordDatabase::recoverFrom(const QString &path)
{
    const QString name = nextConnectionName();
    RecoveredRecord back;
    // Starts as a success; each step that fails puts its error here instead of returning, so the
    // clean-up at the end is reached in every case.
    Result<void> copied;
    {
        // The handle and its queries live in this block, so they are gone when removeDatabase() is
        // called after it.
        QSqlDatabase damaged = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        damaged.setDatabaseName(path);
        damaged.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery version(damaged);
        if (!damaged.open()) {
            copied = databaseFailure(QStringLiteral("cannot open %1").arg(path), damaged.lastError());
        } else if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
            copied = databaseFailure(QStringLiteral("cannot read %1").arg(path), version.lastError());
        } else {
            // Sessions have their own name and outbox from version 3 on.
            const bool origins = version.value(0).toInt() >= 3;
            version.finish();
            // Read-only: nothing is written into the damaged file.
            QSqlQuery attach(m_db);
            attach.prepare(QStringLiteral("ATTACH DATABASE ? AS damaged"));
            attach.addBindValue(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
            if (!attach.exec())
                copied = databaseFailure(QStringLiteral("cannot open %1").arg(path), attach.lastError());
            else
                copied = inTransaction(QStringLiteral("cannot copy what was read"), [&](QSqlQuery &insert) {
                    // Rows that a damaged page garbled break a constraint and are
                    // left out: INSERT OR IGNORE, and a failing foreign key.
                    insert.prepare(QStringLiteral("INSERT OR IGNORE INTO children (id, name, position, created)"
                                                  " VALUES (?, ?, ?, ?)"));
                    QSet<qint64> children;
                    // The ids are copied along with the rows, so the sessions and answers that
                    // follow still find their child. The row arrives with its id in column 0 and
                    // the three named columns behind it.
                    readReadableRows(damaged, QStringLiteral("children"), QStringLiteral("name, position, created"),
                                     [&](const QSqlQuery &row) {
                                         for (int column = 0; column < 4; ++column)
                                             insert.addBindValue(row.value(column));
                                         // A row that fails is passed over and the transaction
                                         // goes on, since SQLite undoes just the statement that
                                         // broke the constraint. A row left out by OR IGNORE is no
                                         // error, so the affected rows decide whether it counts.
                                         if (insert.exec() && insert.numRowsAffected() > 0) {
                                             children.insert(row.value(0).toLongLong());
                                             ++back.children;
                                         }
                                     });
                    insert.prepare(QStringLiteral("INSERT OR IGNORE INTO sessions (id, child, started, ended, options,"
                                                  " origin, outbox) VALUES (?, ?, ?, ?, ?, ?, ?)"));
                    // An older file has no origin or outbox column. NULL and 0 stand in their
                    // places, so the code below finds seven columns either way.
                    readReadableRows(damaged, QStringLiteral("sessions"),
                                     origins ? QStringLiteral("child, started, ended, options, origin, outbox")
                                             : QStringLiteral("child, started, ended, options, NULL, 0"),
                                     [&](const QSqlQuery &row) {
                                         for (int column = 0; column < 5; ++column)
                                             insert.addBindValue(row.value(column));
                                         // A session without an origin gets a new UUID here, as
                                         // startSession() gives one to a new session.
                                         insert.addBindValue(row.value(5).isNull() ? QVariant(
                                                                 QUuid::createUuid().toString(QUuid::WithoutBraces))
                                                                                   : row.value(5));
                                         insert.addBindValue(row.value(6));
                                         if (insert.exec() && insert.numRowsAffected() > 0)
                                             ++back.sessions;
                                     });
                    // The answers, many more, go over in stretches of ids that
                    // read, each in one statement from the damaged file attached
                    // to this connection: three times as fast as row by row. A
                    // stretch is its first id and how many rows it has, so that
                    // the statement never reads one row past it, into the damage.
                    QList<std::pair<qint64, qint64>> stretches;
                    // This pass reads nothing but ids and builds the list of stretches. With 1 to
                    // 40 and 61 to 100 readable and the ids between them lost, it holds {1, 40}
                    // and {61, 40}. The second number counts rows, not ids, so gaps left by
                    // deleted answers do no harm.
                    bool newStretch = true;
                    readReadableRows(
                        damaged, QStringLiteral("answers"), QStringLiteral("id"),
                        [&](const QSqlQuery &row) {
                            if (newStretch)
                                stretches.append({row.value(0).toLongLong(), 0});
                            ++stretches.last().second;
                            newStretch = false;
                        },
                        [&] { newStretch = true; });
                    // The LIMIT stands inside the subquery, before the filter on child. Beside the
                    // filter it would count only the rows that pass, and the scan would read on
                    // past the stretch to fill the number. Both statements built from this text
                    // bind the first id and the row count, in that order.
                    const QString readable = QStringLiteral(
                        " FROM (SELECT * FROM damaged.answers NOT INDEXED WHERE id >= ? ORDER BY id LIMIT ?)"
                        " WHERE child IN (SELECT id FROM main.children)");
                    // An answer whose session could not be read gets one in its
                    // place, from its first answer to its last, so it is kept.
                    QSqlQuery missing(m_db);
                    // Gives one row for each session that this stretch's answers name and the new
                    // record lacks, with a child and the first and last time from those answers.
                    missing.prepare(
                        QStringLiteral("SELECT session, MIN(child), MIN(at), MAX(at)") + readable
                        + QStringLiteral(" AND session NOT IN (SELECT id FROM main.sessions) GROUP BY session"));
                    QSqlQuery standIn(m_db);
                    // Keeps the session's old number, so its answers can be inserted unchanged.
                    // The options are unknown and stay empty.
                    standIn.prepare(QStringLiteral("INSERT INTO sessions (id, child, started, ended, options, origin)"
                                                   " VALUES (?, ?, ?, ?, '', ?)"));
                    QSet<qint64> standIns;
                    insert.prepare(
                        QStringLiteral("INSERT OR IGNORE INTO answers (id, session, child, at, operation, top,"
                                       " bottom, given, verdict, millis)"
                                       " SELECT id, session, child, at, operation, top, bottom, given, verdict,"
                                       " millis")
                        + readable + QStringLiteral(" AND session IN (SELECT id FROM main.sessions)"));
                    for (const auto &[first, rows] : std::as_const(stretches)) {
                        missing.addBindValue(first);
                        missing.addBindValue(rows);
                        // A stretch that cannot be read after all is left out, and the ones after
                        // it are still tried.
                        if (!missing.exec())
                            continue;
                        // The rows are collected and the query is finished before anything is
                        // inserted, since it reads the very sessions table that the inserts
                        // change.
                        QList<QVariantList> places;
                        while (missing.next())
                            places.append({missing.value(0), missing.value(1), missing.value(2), missing.value(3)});
                        missing.finish();
                        for (const QVariantList &place : std::as_const(places)) {
                            standIn.addBindValue(place.at(0));
                            standIn.addBindValue(place.at(1));
                            standIn.addBindValue(place.at(2));
                            standIn.addBindValue(place.at(3));
                            standIn.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
                            if (standIn.exec())
                                standIns.insert(place.at(0).toLongLong());
                        }
                        insert.addBindValue(first);
                        insert.addBindValue(rows);
                        if (insert.exec())
                            back.answers += insert.numRowsAffected();
                    }
                    insert.prepare(
                        QStringLiteral("UPDATE sessions SET"
                                       " started = (SELECT MIN(at) FROM answers WHERE session = sessions.id),"
                                       " ended = (SELECT MAX(at) FROM answers WHERE session = sessions.id)"
                                       " WHERE id = ?"));
                    for (const qint64 session : std::as_const(standIns)) {
                        insert.addBindValue(session);
                        if (!insert.exec())
                            return false;
                    }
                    return true;
                });
        }
        damaged.close();
    }
    // SQLite cannot detach a database inside a transaction, so this waits until the copying is
    // over. If the file was never attached, the statement fails and nothing depends on its result.
    QSqlQuery(m_db).exec(QStringLiteral("DETACH DATABASE damaged"));
    QSqlDatabase::removeDatabase(name);
    if (!copied)
        return copied.failure();
    return back;
}

Result<QByteArray> RecordDatabase::answersCsv(const RecordChild &child)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT session, at, operation, top, bottom, given, verdict, millis, retry"
                                 " FROM answers WHERE child = ? ORDER BY id"));
    query.addBindValue(child.id);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot read %1's answers").arg(child.name), query.lastError());
    QByteArray csv = csvRecord(recordCsvHeader());
    while (query.next()) {
        csv += csvRecord({child.name, query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                          query.value(6).toString(), query.value(7).toString(), query.value(8).toString()});
    }
    // An error in mid-reading ends the loop just as the last row does. The check keeps a table
    // that was cut short from being returned as the complete one.
    if (query.lastError().isValid())
        return databaseFailure(QStringLiteral("cannot read %1's answers").arg(child.name), query.lastError());
    return csv;
}

namespace {

// Opens the record read-only on a connection of its own, hands it to read
// (when it has tables) and closes it again. No file yet reads as nothing.
template <typename T>
Result<T> readRecordFile(const QString &path, const std::function<Result<T>(QSqlDatabase &)> &read)
{
    // A link that points nowhere does not count as no file yet: it goes on to the check.
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return T();
    if (const Result<void> check = checkRegularFile(path); !check)
        return Failure {ErrorCode::NotRegularFile, path + QStringLiteral(": ") + check.message()};
    const QString name = nextConnectionName();
    // Starts as an empty value, which is also the result for a file at version 0, one that another
    // program has created but not yet given its tables.
    Result<T> result = T();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Opened read-only, the file can be read while the board writes to it, and nothing here
        // brings its tables up to date. A lock is waited for at most one second.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
        if (!db.open()) {
            result = databaseFailure(QStringLiteral("cannot open %1").arg(path), db.lastError());
        } else {
            // The version is handed on no further, so a reader that needs newer tables has to ask
            // for it itself, as practiceHistoryOf() does.
            Result<int> version = recordFileVersion(db);
            if (!version)
                result = version.failure();
            else if (*version >= 1)
                result = read(db);
        }
        db.close();
    }
    // The block above has ended, and with it the last handle on the connection, as Qt requires
    // before the name is removed. read must not keep a query beyond its return.
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace

Result<QList<RecordChild>> readRecordChildren(const QString &path)
{
    return readRecordFile<QList<RecordChild>>(path, [](QSqlDatabase &db) -> Result<QList<RecordChild>> {
        QSqlQuery query(db);
        return readChildren(query);
    });
}

Result<QList<JudgedAnswer>> readRecordAnswers(const QString &path, qint64 child)
{
    return readRecordFile<QList<JudgedAnswer>>(path, [child](QSqlDatabase &db) -> Result<QList<JudgedAnswer>> {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT operation, top, bottom, given, verdict, millis, at FROM answers"
                                     " WHERE child = ? ORDER BY id"));
        query.addBindValue(child);
        if (!query.exec())
            return databaseFailure(QStringLiteral("cannot read the answers"), query.lastError());
        QList<JudgedAnswer> answers;
        while (query.next()) {
            JudgedAnswer answer;
            // NULL, or a word that is not known here, gives an answer without an operation; the
            // row itself is kept.
            answer.operation = operationFromText(query.value(0).toString());
            answer.top = query.value(1).toInt();
            answer.bottom = query.value(2).toInt();
            answer.given = query.value(3).toString();
            const QString verdict = query.value(4).toString();
            // The verdict is found by the words that verdictText() writes. A word that matches
            // none of the four leaves the value a new JudgedAnswer starts with.
            for (Verdict v : {Verdict::Empty, Verdict::Correct, Verdict::Wrong, Verdict::Refused})
                if (verdictText(v) == verdict)
                    answer.verdict = v;
            answer.millis = query.value(5).toLongLong();
            answer.at = QDateTime::fromString(query.value(6).toString(), Qt::ISODateWithMs);
            answers.append(answer);
        }
        return answers;
    });
}

// Adds up the gaps between neighbouring answers and leaves out those longer than a minute as
// pauses. Answers at 10:00:00, 10:00:20, 10:05:00 and 10:05:30 give 20 + 30 = 50 seconds, that is
// 50000. The times must be in ascending order; a single answer gives 0.
qint64 practisedMillis(const QList<QDateTime> &answerTimes)
{
    constexpr qint64 pause = 60 * 1000;
    qint64 total = 0;
    for (qsizetype i = 1; i < answerTimes.size(); ++i) {
        const qint64 gap = answerTimes.at(i - 1).msecsTo(answerTimes.at(i));
        // A gap of exactly 60 seconds still counts. A negative one, from times out of order, is
        // left out and does not reduce the total.
        if (gap > 0 && gap <= pause)
            total += gap;
    }
    return total;
}

namespace {

// Gathers three things: the progress of each fact, the latest typing check and the time practised
// today. It works on whatever connection it is given, so the open record and the read-only file
// share it.
Result<PracticeHistory> practiceHistoryOf(QSqlDatabase &db, qint64 child, const QDateTime &now)
{
    PracticeHistory history;
    // The practice keeps its memory on the family's computer alone.
    if (recordDialect(db) != RecordDialect::SQLite)
        return history;
    Result<int> version = recordFileVersion(db);
    if (!version)
        return version.failure();
    // The practice tables are expected from version 6 on. A file opened for reading is not
    // migrated and may be older, and then the history is empty rather than an error.
    if (*version < 6)
        return history;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT operation, first, second, showings, recent, recent_count, known,"
                                 " known_since, kept_after_week, last_shown FROM practice_facts WHERE child = ?"));
    query.addBindValue(child);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot read the practice"), query.lastError());
    const auto time = [](const QVariant &value) {
        return value.isNull() ? QDateTime() : QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    };
    while (query.next()) {
        // A row whose operation is not known here cannot be made into a Fact and is passed over.
        const std::optional<Operation> operation = operationFromText(query.value(0).toString());
        if (!operation)
            continue;
        FactProgress progress;
        progress.showings = query.value(3).toInt();
        // Only the lowest three bits are kept and the count is held between 0 and 3, so a strange
        // value in the file cannot get further: 13, binary 1101, becomes 5, binary 101.
        progress.recent = query.value(4).toUInt() & 7U;
        progress.recentCount = std::clamp(query.value(5).toInt(), 0, 3);
        progress.known = query.value(6).toInt() != 0;
        progress.knownSince = time(query.value(7));
        // NULL leaves the optional empty, which is different from a stored 0.
        if (!query.value(8).isNull())
            progress.keptAfterWeek = query.value(8).toInt() != 0;
        progress.lastShown = time(query.value(9));
        history.facts.insert_or_assign(Fact {*operation, query.value(1).toInt(), query.value(2).toInt()}, progress);
    }
    // The times sort as text, so the first row in descending order is the latest check. Without
    // one, the two fields keep their starting values.
    query.prepare(QStringLiteral("SELECT at, millis FROM typing_checks WHERE child = ? ORDER BY at DESC LIMIT 1"));
    query.addBindValue(child);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot read the typing checks"), query.lastError());
    if (query.next()) {
        history.typingCheckedAt = time(query.value(0));
        history.typingMillis = query.value(1).toLongLong();
    }
    // Today is the child's local day; the answers are kept in UTC.
    const QDateTime dayStart = now.toLocalTime().date().startOfDay().toUTC();
    // For a child two hours ahead of UTC, 1 March begins at 2026-02-28T22:00:00.000Z, and that
    // text is the lower bound. The upper bound leaves out answers dated after now. The rows are
    // sorted by time and not by id, as practisedMillis() needs them in that order.
    query.prepare(QStringLiteral("SELECT at FROM answers WHERE child = ? AND at >= ? AND at <= ? ORDER BY at"));
    query.addBindValue(child);
    query.addBindValue(recordTimeText(dayStart));
    query.addBindValue(recordTimeText(now.toUTC()));
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot read today's answers"), query.lastError());
    QList<QDateTime> times;
    while (query.next())
        times.append(time(query.value(0)));
    history.practisedTodayMillis = practisedMillis(times);
    return history;
}

} // namespace

// For the thread that has the record open: it uses that connection and opens no second one.
Result<PracticeHistory> RecordDatabase::practiceHistory(qint64 child, const QDateTime &now)
{
    return practiceHistoryOf(m_db, child, now);
}

Result<PracticeHistory> readPracticeHistory(const QString &path, qint64 child, const QDateTime &now)
{
    // For callers without an open record. A file that does not exist yet gives an empty history,
    // as for a child who has not practised.
    return readRecordFile<PracticeHistory>(
        path, [child, now](QSqlDatabase &db) { return practiceHistoryOf(db, child, now); });
}
