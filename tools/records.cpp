// SPDX-License-Identifier: GPL-3.0-or-later
// chalkpad-records: the learning record from a script. Lists the children,
// adds one, or writes a child's answers as CSV (for a spreadsheet or a
// backup); for a teacher, the groups of the class and the class's CSV, on
// the school's server when the administrator named one; for the
// administrator, the school's roster in and old answers out; for anyone
// who keeps a child's record, everything about the child out, or erased.
#include "common/commandline.h"
#include "common/translations.h"
#include "record/childdata.h"
#include "record/learningrecord.h"
#include "record/recordchildren.h"
#include "record/recordcsv.h"
#include "record/recorddatabase.h"
#include "record/recordserver.h"
#include "record/roster.h"
#include "record/serversync.h"
#include "report/classreport.h"
#include "settings/storedoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

namespace {

// Runs one job on the learning record for each command line and returns its exit status: 0 for
// done, 1 for a failure underneath or an erasure not confirmed, 2 for a wrong request. These names
// declare the options and are also the keys of the parsed values, so declaration, check and
// dispatch stay in step. The dispatch in main takes the first job that matches and relies on the
// check having refused clashing options before it. Class, roster and purge jobs work on the
// school's server if one is set, else on the account's own file; export and erasure are given both
// places; adding, listing and --csv use the own file only.
const QString addChildName = QStringLiteral("add-child");
const QString csvName = QStringLiteral("csv");
const QString childName = QStringLiteral("child");
const QString setupServerName = QStringLiteral("setup-server");
const QString groupName = QStringLiteral("group");
const QString pupilsName = QStringLiteral("pupils");
const QString groupsName = QStringLiteral("groups");
const QString classCsvName = QStringLiteral("class-csv");
const QString rosterName = QStringLiteral("roster");
const QString dryRunName = QStringLiteral("dry-run");
const QString exportChildName = QStringLiteral("export-child");
const QString eraseChildName = QStringLiteral("erase-child");
const QString yesName = QStringLiteral("yes");
const QString purgeName = QStringLiteral("purge");

// Hands the status straight back, so a caller can report and leave in one statement: return
// complain(text, 2). The message goes to standard error, which keeps it out of a CSV that is being
// written to standard output.
int complain(const QString &message, int status)
{
    std::fprintf(stderr, "chalkpad-records: %s\n", qPrintable(message));
    return status;
}

// Used in error messages to show which names would have been accepted. An empty list gives an
// empty string, so the message then shows empty brackets.
QString childNames(const QList<RecordChild> &children)
{
    QStringList names;
    for (const RecordChild &child : children)
        names << child.name;
    return names.join(QStringLiteral(", "));
}

// Standard output for "-", else the file, whole or not at all.
int writeOut(const QByteArray &bytes, const QString &file)
{
    // The QFile borrows stdout and does not own it, so the stream stays open when out goes out of
    // scope. A short write counts as a failure, just as a failed open does.
    if (file == QLatin1String("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return complain(QCoreApplication::translate("RecordsTool", "cannot write to standard output"), 1);
        return 0;
    }
    // QSaveFile writes to a temporary file and puts it in place only in commit(). The conditions
    // must stay in this order: if the open or the write fails, commit() is not reached, the
    // temporary file is dropped and a file already standing under that name keeps its old content.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return complain(QCoreApplication::translate("RecordsTool", "cannot write %1: %2")
                            .arg(QDir::toNativeSeparators(file), out.errorString()),
                        1);
    return 0;
}

// The status for a failure: 2 for what the caller asked wrongly, 1 for
// what went wrong underneath.
int complainOf(const Failure &failure)
{
    // The message is the same in both branches; only the status differs, so that a script can tell
    // a request it should correct from a fault it might retry. A new error code falls to 1 unless
    // it is added to the list here.
    switch (failure.code) {
    case ErrorCode::NotFound:
    case ErrorCode::OutOfRange:
    case ErrorCode::NotPermitted:
    case ErrorCode::Exists:
        return complain(failure.message, 2);
    default:
        return complain(failure.message, 1);
    }
}

// The teacher's work: on the school's server when there is one, as the
// account that runs this; on this account's record file otherwise.
int classWork(const QHash<QString, QString> &values)
{
    // An empty setting means that no server is named. Both branches give a ClassSource, so nothing
    // below needs to know which of the two it is talking to.
    const QString server = recordServerSetting();
    Result<std::unique_ptr<ClassSource>> opened
        = server.isEmpty() ? ClassSource::open(recordFilePath()) : ClassSource::openServer(server);
    if (!opened)
        return complainOf(opened.failure());
    // The first star opens the Result, the second the unique_ptr inside it. The reference is good
    // only as long as opened lives, which is to the end of this function.
    ClassSource &source = **opened;
    // Groups are printed as they are fetched, one line each, such as "4b: ada, ben". If the
    // members of a later group cannot be read, the lines before it are already out and the status
    // tells of the failure.
    if (values.contains(groupsName)) {
        Result<QStringList> groups = source.groups();
        if (!groups)
            return complainOf(groups.failure());
        for (const QString &group : *groups) {
            Result<QStringList> members = source.groupMembers(group);
            if (!members)
                return complainOf(members.failure());
            std::printf("%s: %s\n", group.toUtf8().constData(),
                        members->join(QStringLiteral(", ")).toUtf8().constData());
        }
        return 0;
    }
    // The option's presence is tested, not its value, because an empty --pupils is a valid
    // request: the split then gives an empty list, which is how a group is removed. Empty parts
    // are skipped, so "ada,,ben," gives the two names ada and ben. Spaces around a name are not
    // trimmed here.
    if (values.contains(pupilsName)) {
        const Result<void> set
            = source.setGroup(values.value(groupName), values.value(pupilsName).split(u',', Qt::SkipEmptyParts));
        return set ? 0 : complainOf(set.failure());
    }
    // From here on the job is --class-csv: the check in main lets --group through only with
    // exactly one of --pupils and --class-csv, and the other two jobs have returned. The list
    // stays empty when no group was given, and that stands for the whole class in classCsv below.
    QList<qint64> pupils;
    if (values.contains(groupName)) {
        Result<QList<qint64>> inGroup = source.groupPupils(values.value(groupName));
        if (!inGroup)
            return complainOf(inGroup.failure());
        // A group whose pupils have not answered yet has no answers, not
        // the whole class's.
        if (inGroup->isEmpty())
            return writeOut(csvRecord(recordCsvHeader()), values.value(classCsvName));
        pupils = *inGroup;
    }
    Result<QByteArray> csv = source.classCsv(pupils);
    if (!csv)
        return complainOf(csv.failure());
    return writeOut(*csv, values.value(classCsvName));
}

// Writes one child's answers. The child may be left unnamed if the record holds exactly one;
// otherwise the name must be found. The caller opens the record and keeps it open during the call.
int writeCsv(RecordDatabase &record, const QString &file, const QString &name)
{
    // The list is read even when a name is given, because the message for an unknown name shows
    // the names there are.
    Result<QList<RecordChild>> children = RecordChildren(record).list();
    if (!children)
        return complain(children.message(), 1);
    RecordChild chosen;
    if (name.isEmpty()) {
        // Both none and several are refused here. With three children the user is told the number
        // and the names; with none the number is 0. Past this test first() has an element to
        // return.
        if (children->size() != 1)
            return complain(
                QCoreApplication::translate("RecordsTool", "there are %1 children (%2): name one with --child")
                    .arg(children->size())
                    .arg(childNames(*children)),
                2);
        chosen = children->first();
    } else {
        Result<RecordChild> found = RecordChildren(record).find(name);
        // An unknown name is handled apart from other failures so that it gets status 2 and the
        // list of names. Both texts go into one arg() call, which replaces them in a single pass:
        // a child's name containing "%2" is not taken for the second placeholder.
        if (!found && found.code() == ErrorCode::NotFound)
            return complain(QCoreApplication::translate("RecordsTool", "no child is called '%1' (there are: %2)")
                                .arg(name, childNames(*children)),
                            2);
        if (!found)
            return complain(found.message(), 1);
        chosen = *found;
    }
    Result<QByteArray> csv = answersCsv(record, chosen);
    if (!csv)
        return complain(csv.message(), 1);
    return writeOut(*csv, file);
}

// The roster goes to the school's server when one is named (the
// administrator's run), else to this account's record file.
int importRosterFrom(const QString &path, bool dryRun)
{
    const QString server = recordServerSetting();
    // The database is opened on a dry run too, since the report is made against what the record
    // holds; dryRun is simply passed on to importRoster.
    Result<std::unique_ptr<RecordDatabase>> record
        = server.isEmpty() ? RecordDatabase::open(recordFilePath()) : RecordDatabase::openServer(server);
    if (!record)
        return complainOf(record.failure());
    Result<RosterReport> report = importRoster(**record, path, dryRun);
    if (!report)
        return complainOf(report.failure());
    // The report is printed before the status is chosen, so its lines appear also when there were
    // problems. Problems give 2, because they lie in the roster that was handed in; a failure of
    // the import itself goes through complainOf above.
    for (const QString &line : report->lines())
        std::printf("%s\n", line.toUtf8().constData());
    return report->problems.isEmpty() ? 0 : 2;
}

// The child's files from each place that keeps them: the family's record
// into the folder, the school's server into its subfolder "server".
int exportChildTo(const QString &name, const QString &folder)
{
    bool found = false;
    // Handles one place and returns 0 to let the next one be tried. A child missing from this
    // place is no error by itself, as they may be kept in only one of the two; found remembers
    // across both calls whether there was a match. Any other failure ends the export, and files
    // written for the first place stay.
    const auto from = [&](Result<std::unique_ptr<RecordDatabase>> record, const QString &into) -> int {
        if (!record)
            return complainOf(record.failure());
        Result<RecordChild> child = RecordChildren(**record).find(name);
        if (!child)
            return child.code() == ErrorCode::NotFound ? 0 : complainOf(child.failure());
        found = true;
        Result<ChildExport> written = exportChild(**record, *child, into);
        if (!written)
            return complainOf(written.failure());
        std::printf("%s\n", qPrintable(QCoreApplication::translate("RecordsTool", "%1: %2 answers in %3")
                                           .arg((*record)->path())
                                           .arg(written->answers)
                                           .arg(QDir::toNativeSeparators(into))));
        return 0;
    };
    // Without a record file on this account the family's part is skipped, not reported, so that a
    // child known only to the server can still be exported.
    if (QFileInfo::exists(recordFilePath()))
        if (const int status = from(RecordDatabase::open(recordFilePath()), folder); status != 0)
            return status;
    if (const QString server = recordServerSetting(); !server.isEmpty())
        if (const int status
            = from(RecordDatabase::openServer(server), QDir(folder).filePath(QStringLiteral("server")));
            status != 0)
            return status;
    // Reached when no place failed. It also covers the case where there is neither a record file
    // nor a server, since found is then never set.
    if (!found)
        return complain(QCoreApplication::translate("RecordsTool", "no child is called '%1'").arg(name), 2);
    return 0;
}

// Erases a child after a confirmation, or at once with yes. The name is not looked up before the
// question, so an unknown name is reported only after the answer.
int eraseChildNamed(const QString &name, bool yes)
{
    if (!yes) {
        // Where standard input is not a terminal, as in a scheduled job or a pipe, the tool
        // refuses with status 2 before asking. A piped "y" is therefore not taken as consent;
        // --yes is the way to give it.
        if (!::isatty(STDIN_FILENO))
            return complain(QCoreApplication::translate("RecordsTool",
                                                        "--erase-child asks first; add --yes where nobody can answer"),
                            2);
        std::printf("%s ", qPrintable(QCoreApplication::translate(
                                          "RecordsTool",
                                          "Erase %1 and everything kept about them? This cannot be undone. [y/N]")
                                          .arg(name)));
        // The question ends without a newline, so a line-buffered stdout could hold it back while
        // the tool waits for input.
        std::fflush(stdout);
        char line[16] = {};
        // Only the first character counts: "y", "Y" and "yes" go on. An empty line, " y" with a
        // leading space, or end of input leaves with 1, and nothing has been erased.
        if (!std::fgets(line, sizeof line, stdin) || (line[0] != 'y' && line[0] != 'Y'))
            return 1;
    }
    // Both places go in one call, and the server setting is passed even when it is empty.
    Result<QStringList> erased = eraseChildEverywhere(name, recordFilePath(), recordServerSetting());
    if (!erased)
        return complainOf(erased.failure());
    return 0;
}

// Old answers out of the school's server (or the family's file without
// one), for a scheduled job.
int purgeOldAnswers()
{
    const int keepDays = recordKeepDaysSetting();
    // Zero means that no period is set. It is refused before any database is opened, so a missing
    // setting cannot turn into a purge with a cutoff of today.
    if (keepDays == 0)
        return complain(
            QCoreApplication::translate("RecordsTool", "no retention period is set: [Records] KeepDays= in %1")
                .arg(systemStorePath()),
            2);
    const QString server = recordServerSetting();
    Result<std::unique_ptr<RecordDatabase>> record
        = server.isEmpty() ? RecordDatabase::open(recordFilePath()) : RecordDatabase::openServer(server);
    if (!record)
        return complainOf(record.failure());
    // The cutoff day is worked out once from the local date, and the same value goes to the purge
    // and into the printed line, so the two agree even if midnight passes in between.
    const QDate first = firstKeptDay(QDate::currentDate(), keepDays);
    Result<PurgeResult> purged = purgeAnswers(**record, first);
    if (!purged)
        return complainOf(purged.failure());
    std::printf("%s\n", qPrintable(QCoreApplication::translate(
                                       "RecordsTool", "%1: answers kept from %2 on; %3 older answers and %4 sessions "
                                                      "deleted, the summaries of %5 children rebuilt")
                                       .arg((*record)->path(), first.toString(Qt::ISODate))
                                       .arg(purged->answers)
                                       .arg(purged->sessions)
                                       .arg(purged->children)));
    return 0;
}

} // namespace

// Parses and checks the command line, then runs the one job it names. Without a job option it
// lists the children.
int main(int argc, char *argv[])
{
    // A function, not a finished structure: no application object or translation is installed yet
    // at this point, and the texts are translated only when answerCommandLine calls it.
    const auto describe = [] {
        CommandLineInterface line;
        line.description = QCoreApplication::translate(
            "RecordsTool",
            "Chalkpad's learning record: every answer each child gave. Without options, lists the children.");
        line.options
            << QCommandLineOption(addChildName, QCoreApplication::translate("RecordsTool", "Adds a child called NAME."),
                                  QCoreApplication::translate("RecordsTool", "NAME"))
            << QCommandLineOption(
                   csvName,
                   QCoreApplication::translate("RecordsTool",
                                               "Writes a child's answers to FILE as CSV (- for standard output)."),
                   QCoreApplication::translate("RecordsTool", "FILE"))
            << QCommandLineOption(
                   setupServerName,
                   QCoreApplication::translate("RecordsTool",
                                               "Sets up the school's server named in the system-wide settings "
                                               "([Records] Server=): its tables and who may read what. Run once by "
                                               "the administrator, as an account that owns the database."))
            << QCommandLineOption(groupName,
                                  QCoreApplication::translate(
                                      "RecordsTool",
                                      "With --pupils, puts those pupils in group GROUP (and no others); with "
                                      "--class-csv, writes the answers of its pupils only. A teacher's work: on the "
                                      "school's server when one is named, else on this account's record."),
                                  QCoreApplication::translate("RecordsTool", "GROUP"))
            << QCommandLineOption(pupilsName,
                                  QCoreApplication::translate(
                                      "RecordsTool", "The pupils of the --group, by login name, separated by commas; "
                                                     "\"\" removes the group."),
                                  QCoreApplication::translate("RecordsTool", "NAMES"))
            << QCommandLineOption(groupsName,
                                  QCoreApplication::translate("RecordsTool", "Lists the groups and their pupils."))
            << QCommandLineOption(classCsvName,
                                  QCoreApplication::translate(
                                      "RecordsTool",
                                      "Writes the answers of the class (or of a --group) to FILE as CSV, oldest first "
                                      "(- for standard output)."),
                                  QCoreApplication::translate("RecordsTool", "FILE"))
            << QCommandLineOption(
                   childName,
                   QCoreApplication::translate("RecordsTool",
                                               "The child whose answers --csv writes (needed with several children)."),
                   QCoreApplication::translate("RecordsTool", "NAME"));
        line.options
            << QCommandLineOption(rosterName,
                                  QCoreApplication::translate(
                                      "RecordsTool",
                                      "Makes the pupils, teachers and groups of the school's OneRoster CSV roster at "
                                      "PATH (a folder or a zip): on the school's server, run by its administrator; "
                                      "else children and groups in this account's record."),
                                  QCoreApplication::translate("RecordsTool", "PATH"))
            << QCommandLineOption(dryRunName, QCoreApplication::translate(
                                                  "RecordsTool", "With --roster: reports the same, changes nothing."))
            << QCommandLineOption(
                   exportChildName,
                   QCoreApplication::translate("RecordsTool",
                                               "Writes everything kept about the child NAME into the folder DIR: CSV "
                                               "files and child.json."),
                   QCoreApplication::translate("RecordsTool", "NAME"))
            << QCommandLineOption(
                   eraseChildName,
                   QCoreApplication::translate("RecordsTool",
                                               "Erases the child NAME everywhere: this account's record and their "
                                               "options, and the school's server when one is named. Asks first."),
                   QCoreApplication::translate("RecordsTool", "NAME"))
            << QCommandLineOption(yesName,
                                  QCoreApplication::translate("RecordsTool", "With --erase-child: does not ask."))
            << QCommandLineOption(purgeName, QCoreApplication::translate(
                                                 "RecordsTool",
                                                 "Deletes the answers older than [Records] KeepDays= of the "
                                                 "system-wide settings, from the school's server when one is named."));
        line.argument = QCoreApplication::translate("RecordsTool", "DIR");
        line.argumentDescription = QCoreApplication::translate("RecordsTool", "The folder --export-child writes into.");
        // Rules are tried from the top and the first one broken gives the message. An option given
        // with an empty value still counts as given, which is why some rules test the value as
        // well.
        line.check = [](const QHash<QString, QString> &given) {
            // The positional DIR is kept under the null string as its key. Comparing the two tests
            // refuses --export-child without a DIR and a DIR without --export-child alike.
            if (given.contains(exportChildName) != given.contains(QString()))
                return QCoreApplication::translate("RecordsTool", "--export-child takes a NAME and a DIR");
            if (given.contains(dryRunName) && !given.contains(rosterName))
                return QCoreApplication::translate("RecordsTool", "--dry-run goes with --roster");
            if (given.contains(yesName) && !given.contains(eraseChildName))
                return QCoreApplication::translate("RecordsTool", "--yes goes with --erase-child");
            const int administrative = int(given.contains(rosterName)) + int(given.contains(exportChildName))
                                       + int(given.contains(eraseChildName)) + int(given.contains(purgeName));
            const int companions
                = int(given.contains(dryRunName)) + int(given.contains(yesName)) + int(given.contains(QString()));
            // Such a job may have only its own companions beside it. "--roster PATH --dry-run" has
            // size 2 and one companion, so 2 equals 1 + 1 and passes. "--roster PATH --purge" has
            // size 2 and no companion, so 2 differs from 1 and is refused. The rules above have
            // already tied each companion to its job.
            if (administrative > 0 && given.size() != 1 + companions)
                return QCoreApplication::translate("RecordsTool",
                                                   "--roster, --export-child, --erase-child and --purge go alone");
            if (given.contains(childName) && !given.contains(csvName))
                return QCoreApplication::translate("RecordsTool", "--child goes with --csv");
            if (given.contains(addChildName) && given.contains(csvName))
                return QCoreApplication::translate("RecordsTool", "--add-child and --csv are two runs");
            if (given.contains(setupServerName) && given.size() > 1)
                return QCoreApplication::translate("RecordsTool", "--setup-server goes alone");
            if (given.contains(csvName) && given.value(csvName).isEmpty())
                return QCoreApplication::translate("RecordsTool", "--csv needs a file name");
            // --pupils is not listed because it needs --group, which the rule after next makes
            // sure of.
            const bool classWork
                = given.contains(groupName) || given.contains(groupsName) || given.contains(classCsvName);
            if (classWork && (given.contains(csvName) || given.contains(addChildName) || given.contains(childName)))
                return QCoreApplication::translate("RecordsTool", "the class's options and a child's are two runs");
            if (given.contains(pupilsName) && !given.contains(groupName))
                return QCoreApplication::translate("RecordsTool", "--pupils goes with --group");
            if (given.contains(groupName) && given.value(groupName).trimmed().isEmpty())
                return QCoreApplication::translate("RecordsTool", "--group needs a name");
            // Equal means both or neither. Neither would leave the group without a job, and both
            // would ask for a change and an export in one run.
            if (given.contains(groupName) && given.contains(pupilsName) == given.contains(classCsvName))
                return QCoreApplication::translate("RecordsTool", "--group goes with either --pupils or --class-csv");
            if (given.contains(groupsName) && given.size() > 1)
                return QCoreApplication::translate("RecordsTool", "--groups goes alone");
            if (given.contains(classCsvName) && given.value(classCsvName).isEmpty())
                return QCoreApplication::translate("RecordsTool", "--class-csv needs a file name");
            // The null string says that no rule was broken.
            return QString();
        };
        return line;
    };
    QHash<QString, QString> values;
    // A status here means the run is over, for instance with a message about the options.
    // Otherwise values holds the options given, and the code below may count on the rules of the
    // check.
    if (const std::optional<int> status = answerCommandLine(argc, argv, "chalkpad-records", describe, &values))
        return *status;

    QCoreApplication app(argc, argv);
    installTranslations(&app);
    // Handled before the record is opened, since setting up the server does not involve this
    // account's file.
    if (values.contains(setupServerName)) {
        const QString server = recordServerSetting();
        if (server.isEmpty())
            return complain(QCoreApplication::translate("RecordsTool", "no server is named: [Records] Server= in %1")
                                .arg(systemStorePath()),
                            2);
        if (const Result<void> done = setupRecordServer(server); !done)
            return complain(done.message(), 1);
        return 0;
    }
    // --pupils needs no test of its own here, because the check lets it through only with --group.
    if (values.contains(groupName) || values.contains(groupsName) || values.contains(classCsvName))
        return classWork(values);
    if (values.contains(rosterName))
        return importRosterFrom(values.value(rosterName), values.contains(dryRunName));
    if (values.contains(exportChildName))
        return exportChildTo(values.value(exportChildName), values.value(QString()));
    if (values.contains(eraseChildName))
        return eraseChildNamed(values.value(eraseChildName), values.contains(yesName));
    if (values.contains(purgeName))
        return purgeOldAnswers();
    // The jobs left are --add-child, --csv and the plain list. They work on this account's own
    // file even when a server is named.
    Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::open(recordFilePath());
    if (!record)
        return complain(record.message(), 1);
    // Only the board makes a child by itself, when it starts with none; the
    // parents' first child takes the place of that one while it has no answers.
    if (values.contains(addChildName)) {
        Result<RecordChild> added = RecordChildren(**record).add(values.value(addChildName), defaultChildNames());
        // Only a database failure counts as a fault underneath; any other refusal of the new name
        // is put down to the request and gives 2.
        if (!added)
            return complain(added.message(), added.code() == ErrorCode::Database ? 1 : 2);
        return 0;
    }
    // Without --child the value is an empty string, which writeCsv takes as "the only child there
    // is".
    if (values.contains(csvName))
        return writeCsv(**record, values.value(csvName), values.value(childName));

    Result<QList<RecordChild>> children = RecordChildren(**record).list();
    if (!children)
        return complain(children.message(), 1);
    // One name a line in UTF-8, for scripts to read. A record without children prints nothing and
    // still ends with 0.
    for (const RecordChild &child : *children)
        std::printf("%s\n", child.name.toUtf8().constData());
    return 0;
}
