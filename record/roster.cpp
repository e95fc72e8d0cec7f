// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/roster.h"
#include "common/regularfile.h"
#include "record/recordchildren.h"
#include "record/recordcsv.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <map>
#include <memory>

namespace {

// A roster file is a few megabytes for a large school.
constexpr qint64 largestRosterFile = 256 * 1024 * 1024;

// The roles of OneRoster 1.1 and 1.2; any other is a mistake in the file.
const QStringList knownRoles {
    QStringLiteral("administrator"),
    QStringLiteral("aide"),
    QStringLiteral("guardian"),
    QStringLiteral("parent"),
    QStringLiteral("proctor"),
    QStringLiteral("relative"),
    QStringLiteral("student"),
    QStringLiteral("teacher"),
    QStringLiteral("districtAdministrator"),
    QStringLiteral("principal"),
    QStringLiteral("siteAdministrator"),
    QStringLiteral("systemAdministrator"),
    QStringLiteral("counselor"),
    QStringLiteral("externalUser"),
};

// One CSV file of the roster, with its header row split off. Cells are looked up by column name,
// so the order of the columns in the file does not matter.
struct Table {
    QString file;
    bool delta = false;
    QStringList header;
    QList<CsvRow> rows;
    QString value(const CsvRow &row, const QString &column) const
    {
        const qsizetype at = header.indexOf(column);
        // A column the header lacks and a row too short to reach it both come back as empty text,
        // so callers test for empty rather than for a missing column.
        return at >= 0 && at < row.fields.size() ? row.fields.at(at).trimmed() : QString();
    }
    bool deleted(const CsvRow &row) const
    {
        return value(row, QStringLiteral("status")).compare(QLatin1String("tobedeleted"), Qt::CaseInsensitive) == 0;
    }
};

// A row of users.csv that passed the checks. The role has the spelling of knownRoles, whatever
// case the file used, so it can be compared with ==. The username is checked for students and
// teachers, not for other roles.
struct User {
    QString username;
    QString role;
    bool deleted = false;
};

// A class of the roster, which becomes a group of the record under its title. A pupil is in one of
// the two sets at most, because readEnrollments refuses a second row for the same class and user.
struct Group {
    QString name;
    bool deleted = false;
    QSet<QString> pupils; // bulk: all of them; delta: to add
    QSet<QString> leaving; // delta: to take out
};

// SQL takes no bound value where a role's name stands, so the name goes into the statement as a
// quoted identifier: a"b becomes "a""b". The quotes also keep PostgreSQL from folding capitals to
// lower case.
QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Binds the values to the question marks in their order. The error of a failed statement stays in
// the caller's query, where importRoster's failed() picks it up.
bool exec(QSqlQuery &query, const QString &statement, const QVariantList &values = {})
{
    query.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

class RosterReader {
public:
    RosterReport report;
    QHash<QString, User> users; // by sourcedId
    std::map<QString, Group> groups; // by sourcedId, in order
    QStringList pupilOrder; // the pupils' usernames in the file's order
    QStringList teacherOrder;

    // Fails outright when the manifest cannot be read. Trouble with the other files is put in
    // report.problems, so the caller must look there too before using users and groups.
    Result<void> read(const QString &folder)
    {
        m_folder = folder;
        Result<Table> manifest = readTable(QStringLiteral("manifest.csv"));
        if (!manifest)
            return manifest.failure();
        QHash<QString, std::pair<QString, int>> modes;
        for (const CsvRow &row : manifest->rows)
            modes.insert(manifest->value(row, QStringLiteral("propertyName")),
                         {manifest->value(row, QStringLiteral("value")).toLower(), row.line});
        const auto table = [&](const QString &name, bool needed) -> std::optional<Table> {
            const QString key = QStringLiteral("file.") + name;
            // A file the manifest does not mention counts as absent, the same as one it calls
            // absent.
            const auto [mode, line] = modes.value(key, {QStringLiteral("absent"), 0});
            if (mode != QLatin1String("bulk") && mode != QLatin1String("delta")) {
                // An unknown mode is a problem for the files the groups are built from; for the
                // others it leaves the table out without a word.
                if (needed && mode != QLatin1String("absent"))
                    refuse(QStringLiteral("manifest.csv"), line,
                           QStringLiteral("%1 is '%2', neither bulk, delta nor absent").arg(key, mode));
                return std::nullopt;
            }
            const QString file = name + QStringLiteral(".csv");
            if (!QFileInfo::exists(QDir(m_folder).filePath(file))) {
                refuse(QStringLiteral("manifest.csv"), line,
                       QStringLiteral("names %1, which is not in the roster").arg(file));
                return std::nullopt;
            }
            Result<Table> read = readTable(file);
            if (!read) {
                refuse(file, 0, read.message());
                return std::nullopt;
            }
            read->delta = mode == QLatin1String("delta");
            // One delta file makes the whole report a delta. importRoster then takes out just the
            // pupils marked as leaving, and does not list what the roster lacks.
            report.delta = report.delta || read->delta;
            return *read;
        };
        const std::optional<Table> usersTable = table(QStringLiteral("users"), true);
        const std::optional<Table> rolesTable = table(QStringLiteral("roles"), false);
        const std::optional<Table> classesTable = table(QStringLiteral("classes"), true);
        const std::optional<Table> enrollmentsTable = table(QStringLiteral("enrollments"), true);
        // orgs.csv and academicSessions.csv say which school and term; the
        // groups do not need them, but a file the manifest names must be there.
        table(QStringLiteral("orgs"), false);
        table(QStringLiteral("academicSessions"), false);
        // The order matters: readEnrollments looks up its ids in users and groups, so both must be
        // filled before it runs. An enrollment therefore needs its user and its class in the same
        // roster, in a delta as well.
        if (usersTable)
            readUsers(*usersTable, rolesTable);
        if (classesTable)
            readClasses(*classesTable);
        if (enrollmentsTable)
            readEnrollments(*enrollmentsTable);
        return {};
    }

private:
    void refuse(const QString &file, int line, const QString &why) { report.problems.append({file, line, why}); }

    Result<Table> readTable(const QString &file)
    {
        const QString path = QDir(m_folder).filePath(file);
        // The size limit goes to the reader of the file, so an oversized file is turned down there
        // and not parsed here.
        Result<QByteArray> bytes = readRegularFile(path, largestRosterFile);
        if (!bytes)
            return Failure {bytes.code(), path + QStringLiteral(": ") + bytes.message()};
        int badLine = 0;
        std::optional<QList<CsvRow>> rows = readCsv(*bytes, &badLine);
        if (!rows)
            return Failure {ErrorCode::Damaged,
                            QStringLiteral("%1:%2: a quote is never closed").arg(file).arg(badLine)};
        Table table;
        table.file = file;
        // takeFirst() needs a row to take. An empty file skips this and gives a table with no
        // columns and no rows. Header names are trimmed as the cells are, so a space after a comma
        // does not hide a column.
        if (!rows->isEmpty()) {
            for (const QString &column : rows->takeFirst().fields)
                table.header << column.trimmed();
        }
        table.rows = *rows;
        return table;
    }

    void readUsers(const Table &table, const std::optional<Table> &roles)
    {
        // OneRoster 1.2 moved the role to roles.csv; the primary one counts.
        QHash<QString, QString> roleOf;
        if (roles && !table.header.contains(QStringLiteral("role"))) {
            for (const CsvRow &row : roles->rows) {
                const QString user = roles->value(row, QStringLiteral("userSourcedId"));
                // The first row of a user is taken whatever its type, and a primary one replaces
                // it: teacher as secondary, then student as primary, gives student. Without a
                // primary row the first one stands.
                if (!roleOf.contains(user)
                    || roles->value(row, QStringLiteral("roleType"))
                               .compare(QLatin1String("primary"), Qt::CaseInsensitive)
                           == 0)
                    roleOf.insert(user, roles->value(row, QStringLiteral("role")));
            }
        }
        QHash<QString, int> usernames;
        for (const CsvRow &row : table.rows) {
            const QString id = table.value(row, QStringLiteral("sourcedId"));
            // The header decides where the role comes from, not the cell. With a role column in
            // users.csv, an empty cell is refused as an unknown role even if roles.csv has one for
            // the user.
            const QString role = table.header.contains(QStringLiteral("role"))
                                     ? table.value(row, QStringLiteral("role"))
                                     : roleOf.value(id);
            const QString username = table.value(row, QStringLiteral("username"));
            if (id.isEmpty()) {
                refuse(table.file, row.line, QStringLiteral("no sourcedId"));
                continue;
            }
            if (users.contains(id)) {
                refuse(table.file, row.line, QStringLiteral("a duplicate sourcedId '%1'").arg(id));
                continue;
            }
            const auto known = std::find_if(knownRoles.cbegin(), knownRoles.cend(), [&](const QString &r) {
                return r.compare(role, Qt::CaseInsensitive) == 0;
            });
            if (known == knownRoles.cend()) {
                refuse(table.file, row.line, QStringLiteral("unknown role '%1'").arg(role));
                continue;
            }
            // Takes the role in the spelling of knownRoles, so "Student" in the file is stored as
            // "student" and the exact comparisons below and in importRoster hold.
            User user {username, *known, table.deleted(row)};
            // Students and teachers are the users who can get a login, so their usernames alone
            // must be valid and unique. A guardian may have an empty one.
            if (user.role == QLatin1String("student") || user.role == QLatin1String("teacher")) {
                if (!isValidLoginName(username)) {
                    refuse(table.file, row.line,
                           QStringLiteral("username '%1' is not a valid login name").arg(username));
                    continue;
                }
                // Keyed in lower case, so "Ab" and "ab" clash, also between a pupil and a teacher,
                // and also when one of the rows is to be deleted. A name not seen yet gives 0,
                // which is no line of a file.
                if (const int first = usernames.value(username.toLower()); first > 0) {
                    refuse(table.file, row.line,
                           QStringLiteral("a duplicate username '%1' (line %2)").arg(username).arg(first));
                    continue;
                }
                usernames.insert(username.toLower(), row.line);
                (user.role == QLatin1String("student") ? pupilOrder : teacherOrder) << username;
            }
            // Reached by accepted rows only. The id of a refused user stays unknown, so that
            // user's enrollments are reported as well.
            users.insert(id, user);
        }
    }

    void readClasses(const Table &table)
    {
        QHash<QString, int> names;
        for (const CsvRow &row : table.rows) {
            const QString id = table.value(row, QStringLiteral("sourcedId"));
            const QString title = table.value(row, QStringLiteral("title"));
            if (id.isEmpty()) {
                refuse(table.file, row.line, QStringLiteral("no sourcedId"));
                continue;
            }
            if (groups.count(id) > 0) {
                refuse(table.file, row.line, QStringLiteral("a duplicate sourcedId '%1'").arg(id));
                continue;
            }
            if (title.isEmpty()) {
                refuse(table.file, row.line, QStringLiteral("the class has no title"));
                continue;
            }
            // The title is the name the group has in the record, so two classes cannot share one
            // even if their ids differ. Unlike usernames, titles are compared with their case.
            if (const int first = names.value(title); first > 0) {
                refuse(table.file, row.line,
                       QStringLiteral("a duplicate class title '%1' (line %2)").arg(title).arg(first));
                continue;
            }
            names.insert(title, row.line);
            // A class to be deleted is kept too: its enrollments must still find it, and
            // importRoster needs its title to remove the group.
            groups[id] = Group {title, table.deleted(row), {}, {}};
        }
    }

    void readEnrollments(const Table &table)
    {
        QSet<QString> seen;
        for (const CsvRow &row : table.rows) {
            const QString classId = table.value(row, QStringLiteral("classSourcedId"));
            const QString userId = table.value(row, QStringLiteral("userSourcedId"));
            const QString role = table.value(row, QStringLiteral("role"));
            const auto group = groups.find(classId);
            if (group == groups.end()) {
                refuse(table.file, row.line, QStringLiteral("class id '%1' missing from classes.csv").arg(classId));
                continue;
            }
            if (!users.contains(userId)) {
                refuse(table.file, row.line, QStringLiteral("user id '%1' missing from users.csv").arg(userId));
                continue;
            }
            if (std::none_of(knownRoles.cbegin(), knownRoles.cend(),
                             [&](const QString &r) { return r.compare(role, Qt::CaseInsensitive) == 0; })) {
                refuse(table.file, row.line, QStringLiteral("unknown role '%1'").arg(role));
                continue;
            }
            // The check above matters here: operator[] on a QHash would add an empty user for an
            // unknown id.
            const User &user = users[userId];
            // Both the user and the enrollment must be a student's, compare() giving non-zero for
            // a difference. A teacher's enrollment is a valid row that adds nobody to the group.
            if (user.role != QLatin1String("student") || role.compare(QLatin1String("student"), Qt::CaseInsensitive))
                continue;
            // The line break keeps the two ids apart: class 1 with user 23 and class 12 with user
            // 3 would both read 123 without it.
            if (seen.contains(classId + u'\n' + userId)) {
                refuse(table.file, row.line,
                       QStringLiteral("a duplicate enrollment of '%1' in '%2'").arg(user.username, group->second.name));
                continue;
            }
            seen.insert(classId + u'\n' + userId);
            // A deleted user leaves the group even where the enrollment itself is not marked as
            // deleted.
            if (table.deleted(row) || user.deleted)
                group->second.leaving.insert(user.username);
            else
                group->second.pupils.insert(user.username);
        }
    }

    QString m_folder;
};

// The roster's folder: the folder given, or a zip unpacked into tmp by
// the unzip program (Qt has no public zip reader).
Result<QString> rosterFolder(const QString &path, QTemporaryDir &tmp)
{
    // For a zip the result lies inside tmp, which removes its folder when it is destroyed, so the
    // caller must keep tmp until the roster has been read.
    const QFileInfo info(path);
    QString folder = path;
    if (info.isFile()) {
        if (!tmp.isValid())
            return Failure {ErrorCode::WriteFailed, QStringLiteral("no temporary folder to unpack %1").arg(path)};
        QProcess unzip;
        // Merges the error output into the normal output, so that readAll() below finds unzip's
        // own complaint for the message.
        unzip.setProcessChannelMode(QProcess::MergedChannels);
        // The option -o overwrites without asking; a question would wait for an answer nobody
        // gives. The absolute path cannot start with a dash, so a file's name is not taken for an
        // option.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-qq"), QStringLiteral("-o"), info.absoluteFilePath(),
                                              QStringLiteral("-d"), tmp.path()});
        // Waits two minutes at most (120000 ms). A program that could not start ends up here too
        // and is told apart by its error, since it has no output to show.
        if (!unzip.waitForFinished(120000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
            return Failure {ErrorCode::Unreadable,
                            QStringLiteral("cannot unpack %1: %2")
                                .arg(path, unzip.error() == QProcess::FailedToStart
                                               ? QStringLiteral("the program unzip is missing")
                                               : QString::fromLocal8Bit(unzip.readAll()).trimmed())};
        folder = tmp.path();
    } else if (!info.isDir()) {
        return Failure {ErrorCode::NotFound, QStringLiteral("no roster at %1").arg(path)};
    }
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("manifest.csv"))))
        return folder;
    // A zip made of the folder rather than of its files.
    const QStringList inside = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Looks one level down, and just when there is a single folder, so there is no choice to make
    // between several.
    if (inside.size() == 1
        && QFileInfo::exists(QDir(folder).filePath(inside.first() + QStringLiteral("/manifest.csv"))))
        return QDir(folder).filePath(inside.first());
    return Failure {ErrorCode::NotFound, QStringLiteral("%1 has no manifest.csv").arg(path)};
}

// Reads the first column of the result into a set, which drops order and duplicates. It runs on
// the caller's query, so after a failure query.lastError() still holds the cause.
Result<QSet<QString>> column(QSqlQuery &query, const QString &statement, const QVariantList &values = {})
{
    if (!exec(query, statement, values))
        return databaseFailure(QStringLiteral("cannot read the record"), query.lastError());
    QSet<QString> found;
    while (query.next())
        found.insert(query.value(0).toString());
    return found;
}

} // namespace

QString RosterProblem::text() const
{
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(why)
                    : QStringLiteral("%1: %2").arg(file, why);
}

// Puts the refused rows first and the summary last. The lists of what is not in the roster come
// between and are left out when empty.
QStringList RosterReport::lines() const
{
    QStringList out;
    for (const RosterProblem &problem : problems)
        out << problem.text();
    if (!pupilsNotInRoster.isEmpty())
        out << QStringLiteral("pupils not in the roster, left as they are: %1")
                   .arg(pupilsNotInRoster.join(QStringLiteral(", ")));
    if (!groupsNotInRoster.isEmpty())
        out << QStringLiteral("groups not in the roster, left as they are: %1")
                   .arg(groupsNotInRoster.join(QStringLiteral(", ")));
    QString summary
        = QStringLiteral("pupils added: %1, teachers added: %2, groups made or changed: %3, rows refused: %4")
              .arg(pupilsAdded)
              .arg(teachersAdded)
              .arg(groupsChanged)
              .arg(problems.size());
    if (delta)
        summary += QStringLiteral(", pupils erased: %1").arg(pupilsErased);
    // Problems are asked about before the dry run, because refused rows stop the import in either
    // case and are the reason to give.
    if (!problems.isEmpty())
        summary += QStringLiteral(" (nothing was changed)");
    else if (dryRun)
        summary += QStringLiteral(" (a dry run: nothing was changed)");
    out << summary;
    return out;
}

// The name becomes a PostgreSQL role as well as a pupil's name, so the rules are those of a role,
// and readUsers applies them to a family's record too.
bool isValidLoginName(const QString &name)
{
    // The first character may not be a dot, an at sign or a dash: "a.b@c" passes, "-ab" does not.
    // \z matches at the very end, where $ would also let a line break through after the name.
    static const QRegularExpression shape(QStringLiteral("\\A[A-Za-z0-9_][A-Za-z0-9_.@-]*\\z"));
    static const QStringList reserved {QStringLiteral("public"),          QStringLiteral("none"),
                                       QStringLiteral("current_user"),    QStringLiteral("session_user"),
                                       QStringLiteral("current_role"),    QStringLiteral("postgres"),
                                       QStringLiteral("chalkpad_teacher")};
    // PostgreSQL cuts identifiers at 63 bytes, so two longer names could end up as the same role.
    // It also keeps the prefix pg_ for itself. Prefix and reserved names are tested in lower case,
    // so "Postgres" is refused too.
    return shape.match(name).hasMatch() && name.toUtf8().size() <= 63
           && !name.toLower().startsWith(QLatin1String("pg_")) && !reserved.contains(name.toLower());
}

// Reads the whole roster first and then brings the record in line within one transaction: pupils,
// teachers, groups, and the list of what the roster lacks. A Failure means the import broke off;
// refused rows come back as a normal report with problems, so callers must check both.
Result<RosterReport> importRoster(RecordDatabase &record, const QString &path, bool dryRun)
{
    // Declared before the reading starts because it owns the unpacked files, and lives until the
    // function returns.
    QTemporaryDir unpacked;
    Result<QString> folder = rosterFolder(path, unpacked);
    if (!folder)
        return folder.failure();
    RosterReader reader;
    reader.report.dryRun = dryRun;
    if (Result<void> read = reader.read(*folder); !read)
        return read.failure();
    RosterReport &report = reader.report;
    // One refused row stops the import before the transaction begins, so a roster is taken whole
    // or not at all.
    if (!report.problems.isEmpty())
        return report;

    const bool server = record.dialect() == RecordDialect::PostgreSQL;
    QSqlQuery query(record.connection());
    // Copies the error before rolling back, and rolls back on a query of its own, so the message
    // gives the cause and not the outcome of the ROLLBACK. Once the transaction has begun, each
    // early return must go through here or it stays open.
    const auto failed = [&](const QString &what) -> Result<RosterReport> {
        const QSqlError error = query.lastError();
        QSqlQuery(record.connection()).exec(QStringLiteral("ROLLBACK"));
        return databaseFailure(what, error);
    };
    // Makes SQLite overwrite deleted content with zeros, for the pupils who may be erased below. A
    // server has no such setting.
    if (!server && !query.exec(QStringLiteral("PRAGMA secure_delete = ON")))
        return databaseFailure(QStringLiteral("cannot prepare the record"), query.lastError());
    // IMMEDIATE takes SQLite's write lock at the start, so another writer is met here and not
    // halfway through the changes. PostgreSQL does not know the word.
    if (!query.exec(server ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")))
        return databaseFailure(QStringLiteral("cannot start the roster"), query.lastError());

    // Both start as empty sets rather than failures, so they can be used below without a server,
    // where they stay empty.
    Result<QSet<QString>> roles = QSet<QString>();
    Result<QSet<QString>> teaching = QSet<QString>();
    if (server) {
        roles = column(query, QStringLiteral("SELECT rolname FROM pg_roles"));
        // Asked only when the first read worked; a second statement would replace the error that
        // failed() reports.
        if (roles)
            teaching = column(query, QStringLiteral("SELECT m.rolname FROM pg_auth_members a"
                                                    " JOIN pg_roles m ON m.oid = a.member"
                                                    " JOIN pg_roles g ON g.oid = a.roleid"
                                                    " WHERE g.rolname = 'chalkpad_teacher'"));
        if (!roles || !teaching)
            return failed(QStringLiteral("cannot read the server's logins"));
    }

    // The pupils; in delta mode those to be deleted are erased.
    QSet<QString> inRoster;
    for (const User &user : std::as_const(reader.users)) {
        if (user.role != QLatin1String("student"))
            continue;
        // Noted through childNameKey, and the children's names go through it too when they are
        // compared at the end.
        inRoster.insert(childNameKey(user.username));
        if (user.deleted) {
            // A pupil the record does not have is no error, so a roster that deletes the same
            // pupil again goes through. Other failures stop the import.
            Result<RecordChild> child = RecordChildren(record).find(user.username);
            bool erased = false;
            if (child) {
                if (!exec(query, QStringLiteral("DELETE FROM children WHERE id = ?"), {child->id}))
                    return failed(QStringLiteral("cannot erase %1").arg(user.username));
                erased = true;
            } else if (child.code() != ErrorCode::NotFound) {
                return failed(QStringLiteral("cannot look for %1").arg(user.username));
            }
            // Memberships are stored by the pupil's name and not by the child's id, so they are
            // removed separately, also when no child was found.
            if (!exec(query, QStringLiteral("DELETE FROM group_members WHERE pupil = ?"), {user.username}))
                return failed(QStringLiteral("cannot erase %1").arg(user.username));
            if (server && roles->contains(user.username)) {
                if (!query.exec(QStringLiteral("DROP ROLE ") + quotedIdentifier(user.username)))
                    return failed(QStringLiteral("cannot remove the login %1").arg(user.username));
                erased = true;
            }
            // Counts the pupil once, though both a child and a login may have gone, and not at all
            // if there was neither.
            report.pupilsErased += erased ? 1 : 0;
            continue;
        }
        bool added = false;
        // The login and the child are checked separately, so an import completes a pupil who has
        // just one of them. A login present and a child missing still counts as one pupil added.
        if (server && !roles->contains(user.username)) {
            if (!query.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(quotedIdentifier(user.username))))
                return failed(QStringLiteral("cannot make the login %1").arg(user.username));
            added = true;
        }
        Result<RecordChild> child = RecordChildren(record).find(user.username);
        if (!child && child.code() == ErrorCode::NotFound) {
            child = RecordChildren(record).add(user.username);
            added = added || child.ok();
        }
        if (!child)
            return failed(QStringLiteral("cannot add %1: %2").arg(user.username, child.message()));
        report.pupilsAdded += added ? 1 : 0;
    }
    // The teachers: on a school's server only.
    for (const User &user : std::as_const(reader.users)) {
        if (!server || user.role != QLatin1String("teacher"))
            continue;
        const QString role = quotedIdentifier(user.username);
        if (user.deleted) {
            // A deleted teacher loses the membership that makes a teacher, while the login itself
            // stays. Unlike a pupil's, it is not dropped.
            if (teaching->contains(user.username)
                && !query.exec(QStringLiteral("REVOKE chalkpad_teacher FROM ") + role))
                return failed(QStringLiteral("cannot take chalkpad_teacher from %1").arg(user.username));
            continue;
        }
        if (!roles->contains(user.username) && !query.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)))
            return failed(QStringLiteral("cannot make the login %1").arg(user.username));
        if (!teaching->contains(user.username)) {
            if (!query.exec(QStringLiteral("GRANT chalkpad_teacher TO ") + role))
                return failed(QStringLiteral("cannot grant chalkpad_teacher to %1").arg(user.username));
            // Counts the grants and not the new logins: someone who had a login already and
            // becomes a teacher now is counted, a teacher granted before is not.
            ++report.teachersAdded;
        }
    }
    // The groups.
    Result<QSet<QString>> existing = column(query, QStringLiteral("SELECT name FROM class_groups"));
    if (!existing)
        return failed(QStringLiteral("cannot read the groups"));
    QSet<QString> groupsInRoster;
    for (const auto &[id, group] : reader.groups) {
        groupsInRoster.insert(group.name);
        // Removing a group the record does not have is passed over and not counted, so the same
        // roster can be imported twice.
        if (group.deleted) {
            if (existing->contains(group.name)) {
                if (!exec(query, QStringLiteral("DELETE FROM class_groups WHERE name = ?"), {group.name}))
                    return failed(QStringLiteral("cannot remove the group %1").arg(group.name));
                ++report.groupsChanged;
            }
            continue;
        }
        bool changed = false;
        if (!existing->contains(group.name)) {
            if (!exec(query, QStringLiteral("INSERT INTO class_groups (name) VALUES (?)"), {group.name}))
                return failed(QStringLiteral("cannot make the group %1").arg(group.name));
            changed = true;
        }
        Result<QSet<QString>> members
            = column(query, QStringLiteral("SELECT pupil FROM group_members WHERE group_name = ?"), {group.name});
        if (!members)
            return failed(QStringLiteral("cannot read the group %1").arg(group.name));
        QSet<QString> leaving = group.leaving;
        // A bulk roster names the whole group, so whoever is a member and not in it leaves. With
        // members a, b and pupils b, c, a is taken out, b is left alone and c is put in, which
        // counts as one group changed. A delta relies on its marked rows instead.
        if (!reader.report.delta)
            leaving = *members - group.pupils;
        for (const QString &pupil : std::as_const(leaving)) {
            // Keeps groupsChanged to real changes. A pupil erased above has no membership left by
            // now and is passed over here.
            if (!members->contains(pupil))
                continue;
            if (!exec(query, QStringLiteral("DELETE FROM group_members WHERE group_name = ? AND pupil = ?"),
                      {group.name, pupil}))
                return failed(QStringLiteral("cannot change the group %1").arg(group.name));
            changed = true;
        }
        for (const QString &pupil : group.pupils) {
            if (members->contains(pupil))
                continue;
            if (!exec(query, QStringLiteral("INSERT INTO group_members (group_name, pupil) VALUES (?, ?)"),
                      {group.name, pupil}))
                return failed(QStringLiteral("cannot change the group %1").arg(group.name));
            changed = true;
        }
        report.groupsChanged += changed ? 1 : 0;
    }
    // A delta holds changes only, so a name it lacks says nothing. After a bulk roster the names
    // left over are reported, not removed.
    if (!report.delta) {
        Result<QSet<QString>> children = column(query, QStringLiteral("SELECT name FROM children"));
        if (!children)
            return failed(QStringLiteral("cannot list the children"));
        for (const QString &name : std::as_const(*children))
            if (!inRoster.contains(childNameKey(name)))
                report.pupilsNotInRoster << name;
        for (const QString &name : std::as_const(*existing))
            if (!groupsInRoster.contains(name))
                report.groupsNotInRoster << name;
        // The names come out of hash sets in no fixed order; sorting gives the same report for the
        // same record.
        report.pupilsNotInRoster.sort();
        report.groupsNotInRoster.sort();
    }
    // A dry run has carried out the same statements by now, so its counts are real and a statement
    // the database turns down shows up as it would in earnest. CREATE ROLE and DROP ROLE are
    // undone by PostgreSQL's ROLLBACK as well.
    if (!query.exec(dryRun ? QStringLiteral("ROLLBACK") : QStringLiteral("COMMIT")))
        return failed(QStringLiteral("cannot finish the roster"));
    // An erased pupil's bytes leave the family's file as erasure does.
    if (!server && !dryRun && report.pupilsErased > 0) {
        // Must come after the COMMIT, as VACUUM cannot run inside a transaction. The first
        // checkpoint moves the log into the file and empties it, VACUUM rebuilds the file without
        // its free pages, and the second does the same for what VACUUM wrote to the log.
        for (const QString &statement : {QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), QStringLiteral("VACUUM"),
                                         QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")})
            query.exec(statement);
    }
    return report;
}
