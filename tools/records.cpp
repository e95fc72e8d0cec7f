// SPDX-License-Identifier: GPL-3.0-or-later
// chalkpad-records: the learning record from a script. Lists the children,
// adds one, or writes a child's answers as CSV (for a spreadsheet or a
// backup); for a teacher, the groups of the class and the class's CSV, on
// the school's server when the administrator named one.
#include "common/commandline.h"
#include "common/translations.h"
#include "record/learningrecord.h"
#include "record/recordcsv.h"
#include "record/recorddatabase.h"
#include "record/serversync.h"
#include "report/classreport.h"
#include "settings/storedoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <cstdio>

namespace {

const QString addChildName = QStringLiteral("add-child");
const QString csvName = QStringLiteral("csv");
const QString childName = QStringLiteral("child");
const QString setupServerName = QStringLiteral("setup-server");
const QString groupName = QStringLiteral("group");
const QString pupilsName = QStringLiteral("pupils");
const QString groupsName = QStringLiteral("groups");
const QString classCsvName = QStringLiteral("class-csv");

int complain(const QString &message, int status)
{
    std::fprintf(stderr, "chalkpad-records: %s\n", qPrintable(message));
    return status;
}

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
    if (file == QLatin1String("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return complain(QCoreApplication::translate("RecordsTool", "cannot write to standard output"), 1);
        return 0;
    }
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
    const QString server = recordServerSetting();
    Result<std::unique_ptr<ClassSource>> opened
        = server.isEmpty() ? ClassSource::open(recordFilePath()) : ClassSource::openServer(server);
    if (!opened)
        return complainOf(opened.failure());
    ClassSource &source = **opened;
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
    if (values.contains(pupilsName)) {
        const Result<void> set
            = source.setGroup(values.value(groupName), values.value(pupilsName).split(u',', Qt::SkipEmptyParts));
        return set ? 0 : complainOf(set.failure());
    }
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

int writeCsv(RecordDatabase &record, const QString &file, const QString &name)
{
    Result<QList<RecordChild>> children = record.children();
    if (!children)
        return complain(children.message(), 1);
    RecordChild chosen;
    if (name.isEmpty()) {
        if (children->size() != 1)
            return complain(
                QCoreApplication::translate("RecordsTool", "there are %1 children (%2): name one with --child")
                    .arg(children->size())
                    .arg(childNames(*children)),
                2);
        chosen = children->first();
    } else {
        Result<RecordChild> found = record.child(name);
        if (!found && found.code() == ErrorCode::NotFound)
            return complain(QCoreApplication::translate("RecordsTool", "no child is called '%1' (there are: %2)")
                                .arg(name, childNames(*children)),
                            2);
        if (!found)
            return complain(found.message(), 1);
        chosen = *found;
    }
    Result<QByteArray> csv = record.answersCsv(chosen);
    if (!csv)
        return complain(csv.message(), 1);
    return writeOut(*csv, file);
}

} // namespace

int main(int argc, char *argv[])
{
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
        line.check = [](const QHash<QString, QString> &given) {
            if (given.contains(childName) && !given.contains(csvName))
                return QCoreApplication::translate("RecordsTool", "--child goes with --csv");
            if (given.contains(addChildName) && given.contains(csvName))
                return QCoreApplication::translate("RecordsTool", "--add-child and --csv are two runs");
            if (given.contains(setupServerName) && given.size() > 1)
                return QCoreApplication::translate("RecordsTool", "--setup-server goes alone");
            if (given.contains(csvName) && given.value(csvName).isEmpty())
                return QCoreApplication::translate("RecordsTool", "--csv needs a file name");
            const bool classWork
                = given.contains(groupName) || given.contains(groupsName) || given.contains(classCsvName);
            if (classWork && (given.contains(csvName) || given.contains(addChildName) || given.contains(childName)))
                return QCoreApplication::translate("RecordsTool", "the class's options and a child's are two runs");
            if (given.contains(pupilsName) && !given.contains(groupName))
                return QCoreApplication::translate("RecordsTool", "--pupils goes with --group");
            if (given.contains(groupName) && given.value(groupName).trimmed().isEmpty())
                return QCoreApplication::translate("RecordsTool", "--group needs a name");
            if (given.contains(groupName) && given.contains(pupilsName) == given.contains(classCsvName))
                return QCoreApplication::translate("RecordsTool", "--group goes with either --pupils or --class-csv");
            if (given.contains(groupsName) && given.size() > 1)
                return QCoreApplication::translate("RecordsTool", "--groups goes alone");
            if (given.contains(classCsvName) && given.value(classCsvName).isEmpty())
                return QCoreApplication::translate("RecordsTool", "--class-csv needs a file name");
            return QString();
        };
        return line;
    };
    QHash<QString, QString> values;
    if (const std::optional<int> status = answerCommandLine(argc, argv, "chalkpad-records", describe, &values))
        return *status;

    QCoreApplication app(argc, argv);
    installTranslations(&app);
    if (values.contains(setupServerName)) {
        const QString server = recordServerSetting();
        if (server.isEmpty())
            return complain(QCoreApplication::translate("RecordsTool", "no server is named: [Records] Server= in %1")
                                .arg(systemStorePath()),
                            2);
        if (const Result<void> done = RecordDatabase::setupServer(server); !done)
            return complain(done.message(), 1);
        return 0;
    }
    if (values.contains(groupName) || values.contains(groupsName) || values.contains(classCsvName))
        return classWork(values);
    Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::open(recordFilePath());
    if (!record)
        return complain(record.message(), 1);
    // Only the board makes a child by itself, when it starts with none; the
    // parents' first child takes the place of that one while it has no answers.
    if (values.contains(addChildName)) {
        Result<RecordChild> added = (*record)->addChild(values.value(addChildName), defaultChildNames());
        if (!added)
            return complain(added.message(), added.code() == ErrorCode::Database ? 1 : 2);
        return 0;
    }
    if (values.contains(csvName))
        return writeCsv(**record, values.value(csvName), values.value(childName));

    Result<QList<RecordChild>> children = (*record)->children();
    if (!children)
        return complain(children.message(), 1);
    for (const RecordChild &child : *children)
        std::printf("%s\n", child.name.toUtf8().constData());
    return 0;
}
