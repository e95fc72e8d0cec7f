// SPDX-License-Identifier: GPL-3.0-or-later
// chalkpad-records: the learning record from a script. Lists the children,
// adds one, or writes a child's answers as CSV (for a spreadsheet or a
// backup).
#include "common/commandline.h"
#include "common/translations.h"
#include "record/learningrecord.h"
#include "record/recorddatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace {

const QString addChildName = QStringLiteral("add-child");
const QString csvName = QStringLiteral("csv");
const QString childName = QStringLiteral("child");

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
    if (file == QLatin1String("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(*csv) != csv->size())
            return complain(QCoreApplication::translate("RecordsTool", "cannot write to standard output"), 1);
        return 0;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(*csv) != csv->size() || !out.commit())
        return complain(QCoreApplication::translate("RecordsTool", "cannot write %1: %2")
                            .arg(QDir::toNativeSeparators(file), out.errorString()),
                        1);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const auto describe = [] {
        CommandLineInterface line;
        line.description = QCoreApplication::translate(
            "RecordsTool",
            "Chalkpad's learning record: every answer each child gave. Without options, lists the children.");
        line.options << QCommandLineOption(addChildName,
                                           QCoreApplication::translate("RecordsTool", "Adds a child called NAME."),
                                           QCoreApplication::translate("RecordsTool", "NAME"))
                     << QCommandLineOption(
                            csvName,
                            QCoreApplication::translate(
                                "RecordsTool", "Writes a child's answers to FILE as CSV (- for standard output)."),
                            QCoreApplication::translate("RecordsTool", "FILE"))
                     << QCommandLineOption(
                            childName,
                            QCoreApplication::translate(
                                "RecordsTool", "The child whose answers --csv writes (needed with several children)."),
                            QCoreApplication::translate("RecordsTool", "NAME"));
        line.check = [](const QHash<QString, QString> &given) {
            if (given.contains(childName) && !given.contains(csvName))
                return QCoreApplication::translate("RecordsTool", "--child goes with --csv");
            if (given.contains(addChildName) && given.contains(csvName))
                return QCoreApplication::translate("RecordsTool", "--add-child and --csv are two runs");
            if (given.contains(csvName) && given.value(csvName).isEmpty())
                return QCoreApplication::translate("RecordsTool", "--csv needs a file name");
            return QString();
        };
        return line;
    };
    QHash<QString, QString> values;
    if (const std::optional<int> status = answerCommandLine(argc, argv, "chalkpad-records", describe, &values))
        return *status;

    QCoreApplication app(argc, argv);
    installTranslations(&app);
    Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::open(recordFilePath());
    if (!record)
        return complain(record.message(), 1);
    // The board makes the first child on its first run; so does this, so
    // the two always agree on who the answers belong to.
    if (Result<RecordChild> first = (*record)->firstChild(defaultChildName()); !first)
        return complain(first.message(), 1);

    if (values.contains(addChildName)) {
        Result<RecordChild> added = (*record)->addChild(values.value(addChildName));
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
