// SPDX-License-Identifier: GPL-3.0-or-later
// The record service: every read and change the pages make, run through
// RecordService::run from this thread on a family's file and on a private
// PostgreSQL server holding the same answers; the failures that arrive
// instead of values; a value for a context that is gone; and the one kept
// connection with its statements kept prepared on the service's thread.
//
// Runs in UTC, so the local days are the answers' dates.
#include <QTest>

#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/recordcsv.h"
#include "record/recorddatabase.h"
#include "record/recordqueries.h"
#include "record/recordserver.h"
#include "record/recordservice.h"

#include "bench/delayproxy.h"
#include "privatepostgres.h"

#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <map>
#include <optional>

namespace {

using Render = std::function<Result<QString>(RecordQueries &)>;

// Builds one fixture answer. The time string ends in Z and carries milliseconds, so it is read as
// UTC and the gaps between answers are exact to the millisecond. A string that does not parse
// would give an invalid QDateTime and no error here. Only the answers that pass true at the end
// are retries; the rest take the default.
JudgedAnswer answer(Operation operation, int top, int bottom, const char *given, Verdict verdict, qint64 millis,
                    const char *at, bool retry = false)
{
    return JudgedAnswer {operation,
                         top,
                         bottom,
                         QString::fromLatin1(given),
                         verdict,
                         millis,
                         QDateTime::fromString(QLatin1String(at), Qt::ISODateWithMs),
                         retry};
}

// Ann: 3 + 4 right twice, 6 x 7 wrong and then right as a retry, and after
// a pause of over a minute 3 + 4 wrong. Ben: 3 + 4 wrong.
const QList<JudgedAnswer> annAnswers {
    answer(Operation::Add, 3, 4, "7", Verdict::Correct, 1500, "2026-03-02T09:00:00.000Z"),
    answer(Operation::Add, 3, 4, "7", Verdict::Correct, 2500, "2026-03-02T09:00:10.000Z"),
    answer(Operation::Multiply, 6, 7, "48", Verdict::Wrong, 4000, "2026-03-02T09:00:20.000Z"),
    answer(Operation::Multiply, 6, 7, "42", Verdict::Correct, 3000, "2026-03-02T09:00:30.000Z", true),
    answer(Operation::Add, 3, 4, "8", Verdict::Wrong, 2000, "2026-03-02T09:03:00.000Z"),
};
// One wrong answer is enough to make Ben the contrast to Ann: he has asked 3 + 4 once, has 0 of 1
// first tries right and knows nothing. Changing these two lists changes nearly all the expected
// lines in operations_data.
const QList<JudgedAnswer> benAnswers {
    answer(Operation::Add, 3, 4, "6", Verdict::Wrong, 5000, "2026-03-02T10:00:00.000Z"),
};

// The numbers are those of the fact, which need not be those of the question. The answer to 9 - 4
// in the class below belongs to the fact written "subtract 5 4", and that is how the expected
// texts have to name it.
QString factText(const Fact &fact)
{
    return QStringLiteral("%1 %2 %3").arg(operationText(fact.operation)).arg(fact.first).arg(fact.second);
}

// A fact's summary as one line, its last answers included.
QString summaryText(const FactSummary &fact)
{
    // Right comes out as 1 or 0 before the colon and the time in milliseconds after it, so a wrong
    // answer of two seconds is "0:2000".
    QString line
        = QStringLiteral("%1 asked %2 right %3 recent").arg(factText(fact.fact)).arg(fact.asked).arg(fact.right);
    // The recent answers are not sorted: their order is part of what is compared. Ann's 3 + 4
    // gives "0:2000 1:2500 1:1500", her last answer first.
    for (const RecentAnswer &recent : fact.recent)
        line += QStringLiteral(" %1:%2").arg(int(recent.right)).arg(recent.millis);
    return line;
}

// The class the one-statement reads are held to the step-by-step ones on:
// Eve with a retry, a refused and an empty press and a day the week
// before; Finn from the week before only; Gus with no answers; Hal named
// in a group before his first answer. Groups: 3A (Eve, Hal), 3B (Finn,
// Gus), 3C (Hal only: nobody who has answered).
const QList<std::pair<QString, QList<JudgedAnswer>>> bundledClass {
    {QStringLiteral("eve"),
     {
         answer(Operation::Add, 3, 4, "7", Verdict::Correct, 1500, "2026-02-25T09:00:00.000Z"),
         answer(Operation::Add, 3, 4, "7", Verdict::Correct, 2500, "2026-03-02T09:00:10.000Z"),
         answer(Operation::Multiply, 6, 7, "48", Verdict::Wrong, 4000, "2026-03-02T09:00:20.000Z"),
         answer(Operation::Multiply, 6, 7, "42", Verdict::Correct, 3000, "2026-03-02T09:00:30.000Z", true),
         answer(Operation::Multiply, 6, 7, "99999", Verdict::Refused, 900, "2026-03-02T09:00:40.000Z"),
         answer(Operation::Subtract, 9, 4, "", Verdict::Empty, 700, "2026-03-02T09:00:50.000Z"),
         answer(Operation::Subtract, 9, 4, "6", Verdict::Wrong, 2200, "2026-03-02T09:01:00.000Z"),
         answer(Operation::Add, 3, 4, "8", Verdict::Wrong, 2000, "2026-03-03T09:03:00.000Z"),
     }},
    {QStringLiteral("finn"),
     {
         answer(Operation::Add, 3, 4, "6", Verdict::Wrong, 5000, "2026-02-24T10:00:00.000Z"),
         answer(Operation::Divide, 56, 8, "7", Verdict::Correct, 3100, "2026-02-24T10:00:10.000Z"),
     }},
    {QStringLiteral("gus"), {}},
};
// Hal stands in no answer list, only here, so no child is ever added for him and he comes back
// from pupils() with the id 0. That makes 3C a group with a member but without a single id to ask
// about.
const QList<std::pair<QString, QStringList>> bundledGroups {
    {QStringLiteral("3A"), {QStringLiteral("eve"), QStringLiteral("hal")}},
    {QStringLiteral("3B"), {QStringLiteral("finn"), QStringLiteral("gus")}},
    {QStringLiteral("3C"), {QStringLiteral("hal")}},
};

// Writes out a whole class read so that two of them can be compared with one QCOMPARE, and a
// difference can be read in its message. Nothing is sorted: the order of pupils, groups, facts,
// missing names and figures counts as part of the value. A field left out here is a field
// bundledReads no longer checks.
QString classText(const ClassRead &read)
{
    QStringList lines;
    for (const ClassPupil &pupil : read.pupils)
        lines << QStringLiteral("pupil %1 %2 [%3]")
                     .arg(pupil.child.name)
                     .arg(pupil.child.id)
                     .arg(pupil.groups.join(u','));
    // The chosen group is written beside the list, in quotes, so that falling back to the whole
    // class shows as an empty pair of quotes and not as a line that merely looks shorter.
    lines << QStringLiteral("groups %1; group '%2'").arg(read.groups.join(u','), read.group);
    for (const ClassFact &fact : read.facts)
        lines << QStringLiteral("fact %1 asked %2 known %3 missing %4")
                     .arg(factText(fact.fact))
                     .arg(fact.asked)
                     .arg(fact.known)
                     .arg(fact.missing.join(u','));
    // The pupil is given by id and not by name, which is fine for comparing two reads of the same
    // database. A text written by hand has to leave the id out.
    for (const PupilFigures &pupil : read.figures) {
        QStringList work;
        for (const Fact &fact : pupil.toWorkOn)
            work << factText(fact);
        lines << QStringLiteral("figures %1 last %2 week %3 first %4/%5 known %6 work %7")
                     .arg(pupil.child)
                     .arg(pupil.lastDay.toString(Qt::ISODate))
                     .arg(pupil.answersThisWeek)
                     .arg(pupil.firstTriesRight)
                     .arg(pupil.firstTries)
                     .arg(pupil.factsKnown)
                     .arg(work.join(u','));
    }
    return lines.join(u'\n');
}

// The counterpart of classText for a pupil's report. Only the facts are made independent of order;
// the days keep theirs, so two reads that give the same days in another order differ.
QString reportText(const ChildReportRead &read)
{
    QStringList lines;
    for (const FactSummary &fact : read.facts)
        lines << QStringLiteral("fact ") + summaryText(fact);
    // The facts come in no order of their own.
    lines.sort();
    // The days are added after the sort on purpose: sorted together with the facts they would lose
    // the order that is to be checked.
    for (const DaySummary &day : read.days)
        lines << QStringLiteral("day %1 answers %2 right %3 known %4")
                     .arg(day.day.toString(Qt::ISODate))
                     .arg(day.answers)
                     .arg(day.right)
                     .arg(day.knownChange);
    lines << QStringLiteral("practised %1 first %2").arg(read.practisedMillis).arg(int(read.first));
    // A report without a last day has one line fewer, so a missing value and a day with zero
    // answers do not look alike. Within the line, -1 stands for a day that has no median, a value
    // no real time can have.
    if (read.lastDay)
        lines << QStringLiteral("last day answers %1 right %2 median %3")
                     .arg(read.lastDay->answers)
                     .arg(read.lastDay->right)
                     .arg(read.lastDay->medianMillis.value_or(-1));
    return lines.join(u'\n');
}

// The class page's read as it was made of the reads of their own, one
// after another: what classRead must give.
Result<ClassRead> classStepByStep(RecordQueries &q, const QString &group, QDate monday)
{
    ClassRead read;
    // Both reads are made before either is looked at, and the first failure in the order of the
    // calls is the one passed on.
    Result<QList<ClassPupil>> pupils = q.pupils();
    Result<QStringList> groups = q.groups();
    if (!pupils || !groups)
        return !pupils ? pupils.failure() : groups.failure();
    read.pupils = *pupils;
    read.groups = *groups;
    // A group that is not in the list turns into the empty name, and from here on the empty name
    // means the whole class. Asked for "gone", this read therefore gives the same pupils, figures
    // and facts as asked for no group.
    read.group = read.groups.contains(group) ? group : QString();
    QList<qint64> ids;
    // The id 0 marks a pupil who is named in a group but has no child in the record yet. He stays
    // in the list of pupils but must not be asked about by id. For 3A this leaves Eve alone, as
    // Hal is skipped.
    for (const ClassPupil &pupil : read.pupils)
        if (pupil.child.id != 0 && (read.group.isEmpty() || pupil.groups.contains(read.group)))
            ids << pupil.child.id;
    // Returning here matters for more than speed. An empty list given to classFacts below is how
    // the whole class is asked for, so a group like 3C, with no ids left, would otherwise be given
    // everyone's facts.
    if (ids.isEmpty())
        return read;
    Result<QList<PupilFigures>> figures = q.pupilFigures(ids, monday);
    // Without a group the ids are not passed on, although they are known: the empty list asks for
    // all pupils. With a group, only its own ids count, and the check above has made sure there is
    // at least one.
    Result<QList<ClassFact>> facts = q.classFacts(read.group.isEmpty() ? QList<qint64>() : ids);
    if (!figures || !facts)
        return !figures ? figures.failure() : facts.failure();
    read.figures = *figures;
    read.facts = *facts;
    return read;
}

// A report's reads of their own: what childReport must give. The last
// day's details come with it when that day lies between from and to.
Result<ChildReportRead> reportStepByStep(RecordQueries &q, qint64 child, QDate from, QDate to)
{
    ChildReportRead read;
    // The four reads are made one after another and checked together, so which of them failed is
    // not kept. That is enough here, since the test only asks whether this side succeeded before
    // it compares.
    Result<QList<FactSummary>> facts = q.facts(child);
    Result<QList<DaySummary>> days = q.days(child);
    Result<qint64> millis = q.practisedMillisBetween(child, from, to);
    Result<QList<RecordChild>> children = q.children();
    if (!facts || !days || !millis || !children)
        return Failure {ErrorCode::Database, QStringLiteral("a read of its own failed")};
    read.facts = *facts;
    read.days = *days;
    read.practisedMillis = *millis;
    // True for the first child of the list, and also when there are no children at all, so that an
    // unknown id in an empty record still counts as first.
    read.first = children->isEmpty() || children->constFirst().id == child;
    // The days are taken to run from oldest to newest, so the last one is the latest. The range
    // includes from and leaves out to: Eve's last day, 3 March, lies within 2 to 4 March but not
    // within 9 to 10 March. The empty check comes first because constLast needs an element.
    if (!read.days.isEmpty() && read.days.constLast().day >= from && read.days.constLast().day < to) {
        Result<DayDetails> last = q.dayDetails(child, read.days.constLast().day);
        if (!last)
            return last.failure();
        read.lastDay = *last;
    }
    return read;
}

// Gives a failure a name that can stand in a table of expected texts. A code not listed here comes
// out as its number, so a test that meets an unforeseen failure still shows which one it was.
QString failureText(const Failure &failure)
{
    switch (failure.code) {
    case ErrorCode::NotFound:
        return QStringLiteral("NotFound");
    case ErrorCode::OutOfRange:
        return QStringLiteral("OutOfRange");
    case ErrorCode::NotPermitted:
        return QStringLiteral("NotPermitted");
    case ErrorCode::NotRegularFile:
        return QStringLiteral("NotRegularFile");
    case ErrorCode::Database:
        return QStringLiteral("Database");
    default:
        return QStringLiteral("code %1").arg(int(failure.code));
    }
}

// The value as a line of text, or its failure.
template <typename T> Result<QString> shown(Result<T> result, const std::function<QString(const T &)> &text)
{
    // A failure goes through unchanged and text is not called, so the writers below may take it
    // for granted that there is a value. Callers name T themselves: from a lambda the compiler
    // could not work out the type of the std::function parameter.
    if (!result)
        return result.failure();
    return text(*result);
}

// Finds a child by its exact name, so that no test has to know how a database numbers its
// children. A failed read and an unknown name both give -1, and the query made with that id then
// has to show the trouble.
qint64 idOf(RecordQueries &queries, const QString &name)
{
    const Result<QList<RecordChild>> children = queries.children();
    if (children)
        for (const RecordChild &child : *children)
            if (child.name == name)
                return child.id;
    return -1;
}

// A function of its own, so that it can be handed to shown as it is for each read whose value is a
// list of names.
QString joined(const QStringList &names)
{
    return names.join(u',');
}

// Each operation of the table by name, its value written out.
const std::map<QString, Render> &operationTable()
{
    // Built at the first call and only read after that. The test's thread looks entries up and
    // goneContext also does so on the service's thread; the language makes the first building of a
    // local static happen once even then. Each entry does its lookup of ids and its read within
    // one query, on the thread that holds the connection.
    static const std::map<QString, Render> table {
        {QStringLiteral("children"),
         [](RecordQueries &q) {
             return shown<QList<RecordChild>>(q.children(), [](const QList<RecordChild> &children) {
                 QStringList names;
                 for (const RecordChild &child : children)
                     names << child.name;
                 return joined(names);
             });
         }},
        {QStringLiteral("facts"),
         [](RecordQueries &q) {
             return shown<QList<FactSummary>>(q.facts(idOf(q, QStringLiteral("ann"))), [](const auto &facts) {
                 QStringList lines;
                 for (const FactSummary &fact : facts)
                     lines << summaryText(fact);
                 // The facts are promised in no order, so the lines are sorted before they are
                 // joined. The recent answers inside a line are left as they came.
                 lines.sort();
                 return lines.join(QStringLiteral("; "));
             });
         }},
        {QStringLiteral("factDetails"),
         [](RecordQueries &q) {
             // The id is looked up once and used for both facts, so one text covers a fact with a
             // retry and one without.
             const qint64 ann = idOf(q, QStringLiteral("ann"));
             QStringList lines;
             for (const Fact &fact : {Fact {Operation::Add, 3, 4}, Fact {Operation::Multiply, 6, 7}}) {
                 Result<FactDetails> details = q.factDetails(ann, fact);
                 // The two returns of this lambda are both written as Result<QString>, because a
                 // lambda without a stated return type needs the same type from each of them.
                 if (!details)
                     return Result<QString>(details.failure());
                 QString line = QStringLiteral("%1 asked %2 right %3 wrong")
                                    .arg(factText(fact))
                                    .arg(details->asked)
                                    .arg(details->right);
                 // Each wrong answer is what was typed and how often: "8x1" is one 8 given for 3 +
                 // 4. The pairs keep the order in which the read gives them.
                 for (const auto &[given, count] : details->wrongAnswers)
                     line += QStringLiteral(" %1x%2").arg(given).arg(count);
                 // Only right answers count. For 3 + 4 they took 1500 and 2500, which gives 2000;
                 // the wrong one of 2000 plays no part. For 6 x 7 the retry of 3000 is the only
                 // right one. Without any right answer the text says -1.
                 line += QStringLiteral(" median %1").arg(details->medianMillis.value_or(-1));
                 lines << line;
             }
             return Result<QString>(lines.join(QStringLiteral("; ")));
         }},
        {QStringLiteral("days"),
         [](RecordQueries &q) {
             return shown<QList<DaySummary>>(q.days(idOf(q, QStringLiteral("ann"))), [](const auto &days) {
                 QStringList lines;
                 for (const DaySummary &day : days)
                     lines << QStringLiteral("%1 answers %2 right %3 known %4")
                                  .arg(day.day.toString(Qt::ISODate))
                                  .arg(day.answers)
                                  .arg(day.right)
                                  .arg(day.knownChange);
                 return lines.join(QStringLiteral("; "));
             });
         }},
        {QStringLiteral("dayDetails"),
         [](RecordQueries &q) {
             // Here the retry does count: Ann's right answers of the day took 1500, 2500 and 3000
             // milliseconds, so the median is 2500, with 3 right of 5. Leaving the retry out would
             // give 2000 and 2 of 4.
             return shown<DayDetails>(q.dayDetails(idOf(q, QStringLiteral("ann")), QDate(2026, 3, 2)),
                                      [](const DayDetails &day) {
                                          return QStringLiteral("answers %1 right %2 median %3")
                                              .arg(day.answers)
                                              .arg(day.right)
                                              .arg(day.medianMillis.value_or(-1));
                                      });
         }},
        {QStringLiteral("practisedMillisBetween"),
         [](RecordQueries &q) {
             // The second date is the day after the last one wanted. Two equal dates would be an
             // empty range, so one day is asked for as 2 March to 3 March.
             return shown<qint64>(
                 q.practisedMillisBetween(idOf(q, QStringLiteral("ann")), QDate(2026, 3, 2), QDate(2026, 3, 3)),
                 [](qint64 millis) { return QString::number(millis); });
         }},
        {QStringLiteral("firstTries"),
         [](RecordQueries &q) {
             // In the order they were given, oldest first, which is the reverse of the recent
             // answers in facts. Ann's five answers leave four lines, and the same fact may come
             // more than once.
             return shown<QList<FirstTry>>(q.firstTries(idOf(q, QStringLiteral("ann"))), [](const auto &tries) {
                 QStringList lines;
                 for (const FirstTry &first : tries)
                     lines << QStringLiteral("%1 %2 %3")
                                  .arg(first.day.toString(Qt::ISODate), factText(first.fact))
                                  .arg(int(first.right));
                 return lines.join(QStringLiteral("; "));
             });
         }},
        {QStringLiteral("teaches"),
         [](RecordQueries &q) { return shown<bool>(q.teaches(), [](bool yes) { return QString::number(int(yes)); }); }},
        {QStringLiteral("groups"), [](RecordQueries &q) { return shown<QStringList>(q.groups(), joined); }},
        {QStringLiteral("groupMembers"),
         [](RecordQueries &q) { return shown<QStringList>(q.groupMembers(QStringLiteral(" 3A ")), joined); }},
        {QStringLiteral("groupMembers of none"),
         [](RecordQueries &q) { return shown<QStringList>(q.groupMembers(QStringLiteral("4B")), joined); }},
        {QStringLiteral("groupPupils"),
         [](RecordQueries &q) {
             // Compares the whole list with Ann's id alone, so an entry for Carl, who is named in
             // 3A but has no child, would turn the text into "other". The id is copied into the
             // inner lambda as a plain number.
             const qint64 ann = idOf(q, QStringLiteral("ann"));
             return shown<QList<qint64>>(q.groupPupils(QStringLiteral("3A")), [ann](const QList<qint64> &ids) {
                 return QString(ids == QList<qint64> {ann} ? QStringLiteral("ann") : QStringLiteral("other"));
             });
         }},
        {QStringLiteral("setGroup without a name"),
         [](RecordQueries &q) -> Result<QString> {
             // The name is nothing but spaces, and the expected failure shows that it counts as no
             // name. The refusal also matters to the other rows, which read the same record: a
             // change that went through here would alter the groups they expect. The stated return
             // type lets one path return a failure and the other a text.
             if (Result<void> done = q.setGroup(QStringLiteral("  "), {QStringLiteral("ann")}); !done)
                 return done.failure();
             return QStringLiteral("changed");
         }},
        {QStringLiteral("pupils"),
         [](RecordQueries &q) {
             // The list holds those with a child and those only named in a group. The latter have
             // the id 0 and are marked, so that Carl cannot be taken for a pupil who has an
             // account but no answers.
             return shown<QList<ClassPupil>>(q.pupils(), [](const QList<ClassPupil> &pupils) {
                 QStringList lines;
                 for (const ClassPupil &pupil : pupils)
                     lines << QStringLiteral("%1%2[%3]")
                                  .arg(pupil.child.name, pupil.child.id == 0 ? QStringLiteral("(none yet)") : QString(),
                                       joined(pupil.groups));
                 return joined(lines);
             });
         }},
        {QStringLiteral("classFacts"),
         [](RecordQueries &q) {
             // Called without ids, so it is about all pupils. Asked counts pupils and not answers:
             // 3 + 4 gives 2, for Ann and Ben, although it was answered four times.
             return shown<QList<ClassFact>>(q.classFacts(), [](const QList<ClassFact> &facts) {
                 QStringList lines;
                 for (const ClassFact &fact : facts)
                     lines << QStringLiteral("%1 asked %2 known %3 missing %4")
                                  .arg(factText(fact.fact))
                                  .arg(fact.asked)
                                  .arg(fact.known)
                                  .arg(joined(fact.missing));
                 return lines.join(QStringLiteral("; "));
             });
         }},
        {QStringLiteral("pupilFigures"),
         [](RecordQueries &q) {
             // The ids are asked for with Ben first and the finished lines are sorted, so the
             // order of the figures does not matter to the expected text. The facts to work on
             // keep their order within the line, since that order means something.
             const qint64 ann = idOf(q, QStringLiteral("ann"));
             const qint64 ben = idOf(q, QStringLiteral("ben"));
             return shown<QList<PupilFigures>>(
                 q.pupilFigures({ben, ann}, QDate(2026, 3, 2)), [ann](const QList<PupilFigures> &figures) {
                     QStringList lines;
                     for (const PupilFigures &pupil : figures) {
                         QStringList work;
                         for (const Fact &fact : pupil.toWorkOn)
                             work << factText(fact);
                         lines << QStringLiteral("%1 last %2 week %3 first %4/%5 known %6 work %7")
                                      .arg(pupil.child == ann ? QStringLiteral("ann") : QStringLiteral("ben"),
                                           pupil.lastDay.toString(Qt::ISODate))
                                      .arg(pupil.answersThisWeek)
                                      .arg(pupil.firstTriesRight)
                                      .arg(pupil.firstTries)
                                      .arg(pupil.factsKnown)
                                      .arg(joined(work));
                     }
                     lines.sort();
                     return lines.join(QStringLiteral("; "));
                 });
         }},
        {QStringLiteral("classCsv"),
         [](RecordQueries &q) {
             return shown<QByteArray>(q.classCsv({idOf(q, QStringLiteral("ben"))}),
                                      [](const QByteArray &csv) { return QString::fromUtf8(csv); });
         }},
        {QStringLiteral("answersCsv"),
         [](RecordQueries &q) {
             // The child is put together by hand from its id and name. The name ends up in the
             // first column of the export, so it has to be the one the record uses for the text to
             // match that of classCsv.
             const RecordChild ben {idOf(q, QStringLiteral("ben")), QStringLiteral("ben")};
             return shown<QByteArray>(q.answersCsv(ben), [](const QByteArray &csv) { return QString::fromUtf8(csv); });
         }},
    };
    return table;
}

// Each line of the export ends in a carriage return and a line feed, the header included. The
// expected rows have to do so too.
const QString csvHeader = QStringLiteral("child,session,time,operation,top,bottom,given,verdict,millis,retry\r\n");

} // namespace

// Holds two records, each as a file and as a database on the private server: Ann and Ben for
// values written by hand, and a larger class for comparing reads. They are filled once in
// initTestCase and then shared, so a test that changes anything works on a record of its own, as
// childrenChanged does.
class TestRecordService : public QObject {
    Q_OBJECT

private slots:
    // A failed check here would stop all the tests, so trouble with the server is not treated as
    // one at first. Its text is kept in m_serverError; the server rows then fail with it, while
    // the file rows still run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("record.sqlite"));
        {
            // The block bounds the life of this connection, which belongs to the test's thread. By
            // the time a service opens the same file from its own thread, the objects used for
            // filling it are gone.
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(m_file);
            QVERIFY(db.ok());
            // The order of the two children shows in the expected values: Ann's answers are the
            // first session, so Ben's are session 2 in the exports. It is the same order as on the
            // server below.
            for (const auto &[name, answers] :
                 {std::pair {QStringLiteral("ann"), annAnswers}, std::pair {QStringLiteral("ben"), benAnswers}}) {
                Result<RecordChild> child = RecordChildren(**db).add(name);
                QVERIFY(child.ok());
                QVERIFY(give(**db, child->id, answers));
            }
            // The children have to be added before this line, as the queries take the database
            // over and db holds nothing usable after the move.
            RecordQueries queries(std::move(*db));
            QVERIFY(queries.setGroup(QStringLiteral("3A"), {QStringLiteral("ann"), QStringLiteral("carl")}).ok());
        }
        // Kept apart from the first file because the expected texts of operations list every
        // child, group and fact. Eve and the others in the same record would change nearly all of
        // them.
        m_classFile = m_dir.filePath(QStringLiteral("class.sqlite"));
        {
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(m_classFile);
            QVERIFY(db.ok());
            for (const auto &[name, answers] : bundledClass) {
                Result<RecordChild> child = RecordChildren(**db).add(name);
                QVERIFY(child.ok());
                // give takes its session's start from the first answer, so it must not be called
                // with an empty list. Gus has none; he is added as a child and gets no session.
                QVERIFY(answers.isEmpty() || give(**db, child->id, answers));
            }
            RecordQueries queries(std::move(*db));
            for (const auto &[group, members] : bundledGroups)
                QVERIFY(queries.setGroup(group, members).ok());
        }
        m_serverError = m_postgres.start();
        // Each step runs only if the ones before it left no error text, so m_serverError ends up
        // with the first thing that went wrong.
        if (m_serverError.isEmpty()) {
            if (Result<void> setUp = setupRecordServer(m_postgres.uri(QStringLiteral("postgres"))); !setUp)
                m_serverError = setUp.message();
        }
        // The setup has to come first: the teacher is created as a member of chalkpad_teacher, and
        // PostgreSQL refuses that if the role is not there. Ann and Ben are plain logins without
        // that membership, which is what the rows about a pupil's rights depend on.
        if (m_serverError.isEmpty())
            m_serverError = m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("chalkpad"),
                                           QStringLiteral("CREATE ROLE teacher LOGIN IN ROLE chalkpad_teacher;"
                                                          " CREATE ROLE ann LOGIN; CREATE ROLE ben LOGIN"));
        // From here on the server is known to be up, so what fails below is checked as a real
        // failure of the tests and no longer noted as a missing server.
        if (!m_serverError.isEmpty())
            return;
        for (const auto &[name, answers] :
             {std::pair {QStringLiteral("ann"), annAnswers}, std::pair {QStringLiteral("ben"), benAnswers}}) {
            // Each pupil connects as herself and takes the child that belongs to her account,
            // instead of being added by name as in the file. The answers are therefore stored
            // under the pupil's own rights.
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(m_postgres.uri(name));
            QVERIFY(db.ok());
            Result<RecordChild> child = RecordChildren(**db).account();
            QVERIFY(child.ok());
            QVERIFY(give(**db, child->id, answers));
        }
        // The group is set over a connection of the teacher's, since a pupil's account is refused
        // this, as failures checks.
        Result<std::unique_ptr<RecordQueries>> teacher
            = RecordQueries::openServer(m_postgres.uri(QStringLiteral("teacher")));
        QVERIFY(teacher.ok());
        QVERIFY((*teacher)->setGroup(QStringLiteral("3A"), {QStringLiteral("ann"), QStringLiteral("carl")}).ok());

        // The bundled reads' class in a database of its own on the server.
        QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                QStringLiteral("CREATE DATABASE bundled")),
                 QString());
        // The new database starts out empty and needs the setup of its own. Roles in PostgreSQL
        // belong to the whole server and not to one database, so the teacher made above can be
        // used here and only the three new pupils have to be created.
        QVERIFY(setupRecordServer(classUri(QStringLiteral("postgres"))).ok());
        QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("bundled"),
                                QStringLiteral("CREATE ROLE eve LOGIN; CREATE ROLE finn LOGIN; CREATE ROLE gus LOGIN")),
                 QString());
        // account() is called for Gus too, before his lack of answers is looked at. So the server,
        // like the file, has three children of whom one has no answers. Hal gets no login on
        // purpose.
        for (const auto &[name, answers] : bundledClass) {
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(classUri(name));
            QVERIFY(db.ok());
            Result<RecordChild> child = RecordChildren(**db).account();
            QVERIFY(child.ok());
            QVERIFY(answers.isEmpty() || give(**db, child->id, answers));
        }
        Result<std::unique_ptr<RecordQueries>> classTeacher
            = RecordQueries::openServer(classUri(QStringLiteral("teacher")));
        QVERIFY(classTeacher.ok());
        for (const auto &[group, members] : bundledGroups)
            QVERIFY((*classTeacher)->setGroup(group, members).ok());
    }

    // Qt Test forgets these patterns after each test function, so the call has to be made again
    // for every test and every data row. The pattern matches any warning that has text at all.
    void init()
    {
        // A connection used or removed on the wrong thread is only a warning.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }

    // Each operation on both back ends: the same answers give the same
    // values, a failure its code.
    void operations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("expected");
        // The list is read in pairs, the name of an operation and then its expected text. The name
        // must be a key of operationTable, and an entry without its partner would shift all pairs
        // that follow.
        const QStringList rows {
            QStringLiteral("children"),
            QStringLiteral("ann,ben"),
            // First tries only (the retry of 6 x 7 is left out), newest first.
            QStringLiteral("facts"),
            QStringLiteral(
                "add 3 4 asked 3 right 2 recent 0:2000 1:2500 1:1500; multiply 6 7 asked 1 right 0 recent 0:4000"),
            // Every answer of the fact, retries too; the median of the right ones.
            QStringLiteral("factDetails"),
            QStringLiteral(
                "add 3 4 asked 3 right 2 wrong 8x1 median 2000; multiply 6 7 asked 2 right 1 wrong 48x1 median 3000"),
            QStringLiteral("days"),
            QStringLiteral("2026-03-02 answers 5 right 3 known 1"),
            QStringLiteral("dayDetails"),
            QStringLiteral("answers 5 right 3 median 2500"),
            // 3 x 10 s; the 150 s before the last answer are a pause.
            QStringLiteral("practisedMillisBetween"),
            QStringLiteral("30000"),
            QStringLiteral("firstTries"),
            QStringLiteral(
                "2026-03-02 add 3 4 1; 2026-03-02 add 3 4 1; 2026-03-02 multiply 6 7 0; 2026-03-02 add 3 4 0"),
            QStringLiteral("teaches"),
            QStringLiteral("1"),
            QStringLiteral("groups"),
            QStringLiteral("3A"),
            QStringLiteral("groupMembers"),
            QStringLiteral("ann,carl"),
            QStringLiteral("groupMembers of none"),
            QStringLiteral("error NotFound"),
            // Carl is named in the group but has not answered.
            QStringLiteral("groupPupils"),
            QStringLiteral("ann"),
            QStringLiteral("setGroup without a name"),
            QStringLiteral("error OutOfRange"),
            QStringLiteral("pupils"),
            QStringLiteral("ann[3A],ben[],carl(none yet)[3A]"),
            // 3 + 4 is known to Ann (two of her last three right), not to Ben.
            QStringLiteral("classFacts"),
            QStringLiteral("add 3 4 asked 2 known 1 missing ben; multiply 6 7 asked 1 known 0 missing ann"),
            QStringLiteral("pupilFigures"),
            QStringLiteral("ann last 2026-03-02 week 5 first 2/4 known 1 work multiply 6 7; "
                           "ben last 2026-03-02 week 1 first 0/1 known 0 work add 3 4"),
            QStringLiteral("classCsv"),
            csvHeader + QStringLiteral("ben,2,2026-03-02T10:00:00.000Z,add,3,4,6,wrong,5000,0\r\n"),
            QStringLiteral("answersCsv"),
            csvHeader + QStringLiteral("ben,2,2026-03-02T10:00:00.000Z,add,3,4,6,wrong,5000,0\r\n"),
        };
        // Steps over the pairs and gives each a row per back end with the same expected text, so a
        // difference between the file and the server fails one of the two. The ending of the row's
        // name is what operations goes by.
        for (qsizetype i = 0; i + 1 < rows.size(); i += 2) {
            QTest::addRow("%s, file", qPrintable(rows[i])) << rows[i] << rows[i + 1];
            QTest::addRow("%s, server", qPrintable(rows[i])) << rows[i] << rows[i + 1];
        }
    }
    void operations()
    {
        QFETCH(QString, operation);
        QFETCH(QString, expected);
        // The back end is read from the row's name and has no column of its own. Another ending in
        // operations_data would quietly send every row to the file.
        const bool server = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String(", server"));
        if (server)
            QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        std::unique_ptr<RecordService> service
            = server ? RecordService::forServer(m_postgres.uri(QStringLiteral("teacher")))
                     : RecordService::forFile(m_file);
        // Each row has a new service and so a new connection. A name missing from the table makes
        // at() throw, so a misspelt row cannot pass unnoticed.
        const Result<QString> value = through<QString>(*service, operationTable().at(operation));
        // A failure is turned into a text of the same kind as a value, so both can stand in one
        // column. The failure is only asked for when there is no value.
        QCOMPARE(value ? *value : QStringLiteral("error ") + failureText(value.failure()), expected);
    }

    // The class page's one statement and a report's give what the reads
    // of their own gave, on both back ends: each group (one whose pupils
    // have not answered, one that is not there, the whole class) and each
    // pupil over this week (the last day in it) and a later one (not).
    void bundledReads_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void bundledReads()
    {
        QFETCH(bool, server);
        if (server)
            QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        // Opened on this thread without a service: the aim is to compare values, and the
        // step-by-step reads need the queries object itself for several calls in a row.
        Result<std::unique_ptr<RecordQueries>> opened
            = server ? RecordQueries::openServer(classUri(QStringLiteral("teacher")))
                     : RecordQueries::openFile(m_classFile);
        QVERIFY(opened.ok());
        RecordQueries &q = **opened;
        const QDate monday(2026, 3, 2);
        for (const QString &group :
             {QString(), QStringLiteral("3A"), QStringLiteral("3B"), QStringLiteral("3C"), QStringLiteral("gone")}) {
            // Both reads go over the same connection to a record nobody is changing, so any
            // difference comes from the reads themselves. They must both have succeeded before
            // their values are taken, or two equal failures would have nothing to compare.
            const Result<ClassRead> bundled = q.classRead(group, monday);
            const Result<ClassRead> steps = classStepByStep(q, group, monday);
            QVERIFY(bundled.ok() && steps.ok());
            QCOMPARE(classText(*bundled), classText(*steps));
        }
        // The whole class, checked once by hand, as the reads of their own
        // are not all there is to go by: Hal named in two groups; 3 + 4
        // known to Eve (two of her last three first tries right), not to
        // Finn; Eve's week of four first tries (isFirstTry: the retry, the
        // refused and the empty press left out) and her two facts to work
        // on, the most missed first.
        const QString whole = classText(q.classRead(QString(), monday).value());
        // Only parts of lines are looked for, because the figures start with an id that the test
        // does not fix. For Eve, 1/4 comes from 3 + 4 right on the 2nd, then 6 x 7, 9 - 4 and, on
        // the 3rd, 3 + 4 wrong. Her right answer of 25 February is before the week but still
        // counts towards knowing 3 + 4.
        for (const QString &line :
             {QStringLiteral("pupil hal 0 [3A,3C]"), QStringLiteral("fact add 3 4 asked 2 known 1 missing finn"),
              QStringLiteral("last 2026-03-03 week 6 first 1/4 known 1 work subtract 5 4,multiply 6 7")})
            QVERIFY2(whole.contains(line), qPrintable(whole));
        const Result<QList<RecordChild>> children = q.children();
        QVERIFY(children.ok());
        // Three, as Hal has no child. It also guards the loop below, which would pass without
        // comparing anything if the list were empty.
        QCOMPARE(children->size(), bundledClass.size());
        for (const RecordChild &child : *children) {
            // The ranges leave out their second day: 2 to 4 March, 3 to 4 March and 9 to 10 March.
            // Eve's last day falls in the first two. Finn's, 24 February, falls in none, and Gus
            // has no days, so both the presence and the absence of the last day's details are
            // compared.
            for (const auto &[from, to] :
                 {std::pair {monday, monday.addDays(2)}, std::pair {monday.addDays(1), monday.addDays(2)},
                  std::pair {monday.addDays(7), monday.addDays(8)}}) {
                const Result<ChildReportRead> bundled = q.childReport(child.id, from, to);
                const Result<ChildReportRead> steps = reportStepByStep(q, child.id, from, to);
                QVERIFY(bundled.ok() && steps.ok());
                QCOMPARE(reportText(*bundled), reportText(*steps));
            }
        }
    }

    // What a page's read costs a far server, counted where the bytes pass:
    // the class page's read, a pupil's report and a cell's details one
    // round trip each, whatever the driver does around them; the first
    // class read one more to prepare (it binds the group's typed name; the
    // others, run as they are, never); the program's first question, none.
    void pageReadRoundTrips()
    {
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        // For PostgreSQL a host that is a path means the folder of a Unix socket, and the socket's
        // name in it ends in the port. The proxy needs that full name, so it is put together from
        // the connection text.
        const QString socket
            = QUrlQuery(QUrl(m_postgres.uri(QStringLiteral("teacher")))).queryItemValue(QStringLiteral("host"))
              + QStringLiteral("/.s.PGSQL.5432");
        DelayProxy proxy(socket, 0);
        QVERIFY(proxy.port() != 0);
        // The connection is made over TCP to the proxy's port and names the bundled database. All
        // the traffic passes the counter that way; a connection straight to the socket would leave
        // the count at nothing.
        Result<std::unique_ptr<RecordQueries>> opened = RecordQueries::openServer(
            QStringLiteral("postgresql:///bundled?host=127.0.0.1&port=%1&user=teacher").arg(proxy.port()));
        QVERIFY(opened.ok());
        RecordQueries &q = **opened;
        // Looked up before anything is measured, so that the trips of this read are not added to
        // one of the counts below.
        const qint64 eve = idOf(q, QStringLiteral("eve"));
        const QDate monday(2026, 3, 2);
        // The proxy's thread counts a reply before it hands it on.
        const auto trips = [&](const std::function<bool()> &read) {
            // The count only ever matters as a difference, as opening the connection and finding
            // Eve have already used some trips. A read that fails gives -1, which equals none of
            // the expected numbers, so a quick failure cannot pass for a cheap read.
            const int before = proxy.roundTrips();
            return read() ? proxy.roundTrips() - before : -1;
        };
        // Whether the account teaches came with the connection's opening;
        // asked again, the server is asked.
        const auto teaches = [&] {
            const Result<bool> asked = q.teaches();
            return asked.ok() && *asked;
        };
        // The order of these two lines is what is tested: the first question uses up the answer
        // that came with the opening, and the second costs a trip. An earlier call to teaches on
        // this connection would break the first line.
        QCOMPARE(trips(teaches), 0);
        QCOMPARE(trips(teaches), 1);
        // This has to be the first class read on the connection, or the trip for preparing would
        // already have been made. The next one asks for another group and still needs only one, so
        // the prepared statement serves any group.
        QCOMPARE(trips([&] { return q.classRead(QStringLiteral("3A"), monday).ok(); }), 2);
        QCOMPARE(trips([&] { return q.classRead(QString(), monday).ok(); }), 1);
        QCOMPARE(trips([&] { return q.childReport(eve, monday, monday.addDays(7)).ok(); }), 1);
        QCOMPARE(trips([&] { return q.factDetails(eve, {Operation::Add, 3, 4}).ok(); }), 1);
        // The report and the details are asked for a second time, with another fact for the
        // details, to show that one trip is the steady cost and not just that of a first or a
        // repeated question.
        QCOMPARE(trips([&] { return q.childReport(eve, monday, monday.addDays(7)).ok(); }), 1);
        QCOMPARE(trips([&] { return q.factDetails(eve, {Operation::Multiply, 6, 7}).ok(); }), 1);
    }

    // What a family's parents change, through the service, as the next
    // read shows it.
    void childrenChanged()
    {
        // A folder of its own, because this test renames, clears and removes children, and the
        // shared file has to stay as the other tests expect it.
        QTemporaryDir dir;
        std::unique_ptr<RecordService> service = RecordService::forFile(dir.filePath(QStringLiteral("record.sqlite")));
        // Goes through the service each time, so what is compared is what the record holds after
        // the change and not what the change returned.
        const auto names
            = [&] { return through<QString>(*service, operationTable().at(QStringLiteral("children"))).value(); };
        Result<RecordChild> cleo
            = through<RecordChild>(*service, [](RecordQueries &q) { return q.addChild(QStringLiteral("Cleo")); });
        QVERIFY(cleo.ok());
        QVERIFY(
            through<RecordChild>(*service, [](RecordQueries &q) { return q.addChild(QStringLiteral("Dan")); }).ok());
        QCOMPARE(names(), QStringLiteral("Cleo,Dan"));
        // The name differs from the one there only in its capital letter and is still refused as
        // taken. No child is added by the attempt, as the next list of names shows.
        QCOMPARE(
            through<RecordChild>(*service, [](RecordQueries &q) { return q.addChild(QStringLiteral("cleo")); }).code(),
            ErrorCode::Exists);
        // The helper hands back a value of some type, so a change that has none of its own returns
        // true when it succeeds. The id is copied into the lambda, which runs on another thread.
        QVERIFY(through<bool>(*service, [id = cleo->id](RecordQueries &q) -> Result<bool> {
                    if (Result<void> renamed = q.renameChild(id, QStringLiteral("Cleo Z")); !renamed)
                        return renamed.failure();
                    return true;
                }).ok());
        QCOMPARE(names(), QStringLiteral("Cleo Z,Dan"));
        // Cleared: her answers go, she stays; removed: she goes.
        const auto answers = [&](qint64 id) {
            return through<qint64>(*service,
                                   [id](RecordQueries &q) -> Result<qint64> {
                                       Result<DayDetails> day = q.dayDetails(id, QDate(2026, 3, 2));
                                       if (!day)
                                           return day.failure();
                                       return qint64(day->answers);
                                   })
                .value();
        };
        QVERIFY(through<bool>(*service, [id = cleo->id](RecordQueries &q) -> Result<bool> {
                    // The answers are written through the database under the queries, within the
                    // query and so on the thread the connection belongs to. The session has to
                    // exist first, since its id goes with the answers.
                    Result<qint64> session
                        = RecordAnswers(q.record())
                              .startSession(id, QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC), QString());
                    if (!session)
                        return session.failure();
                    if (Result<void> added = RecordAnswers(q.record()).add(*session, id, annAnswers); !added)
                        return added.failure();
                    return true;
                }).ok());
        QCOMPARE(answers(cleo->id), 5);
        QVERIFY(through<bool>(*service, [id = cleo->id](RecordQueries &q) -> Result<bool> {
                    if (Result<void> cleared = q.clearChild(id); !cleared)
                        return cleared.failure();
                    return true;
                }).ok());
        QCOMPARE(answers(cleo->id), 0);
        // The count of 0 alone would also fit a child that had been removed; the unchanged list of
        // names tells the two apart.
        QCOMPARE(names(), QStringLiteral("Cleo Z,Dan"));
        QVERIFY(through<bool>(*service, [id = cleo->id](RecordQueries &q) -> Result<bool> {
                    if (Result<void> removed = q.removeChild(id); !removed)
                        return removed.failure();
                    return true;
                }).ok());
        QCOMPARE(names(), QStringLiteral("Dan"));
    }

    // What cannot be done arrives as a failure in done, never as a value.
    void failures_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("code");
        QTest::newRow("a folder for the file") << "folder"
                                               << "children" << int(ErrorCode::NotRegularFile);
        QTest::newRow("no server there") << "nowhere"
                                         << "children" << int(ErrorCode::Database);
        // The pupil's account may not read the groups: the server's rights
        // say no, and the failure says so.
        QTest::newRow("a pupil reads the groups") << "pupil"
                                                  << "groups" << int(ErrorCode::NotPermitted);
        QTest::newRow("a pupil sets a group") << "pupil"
                                              << "setGroup" << int(ErrorCode::NotPermitted);
    }
    void failures()
    {
        QFETCH(QString, where);
        QFETCH(QString, operation);
        QFETCH(int, code);
        // The row with the folder has no use for the server and still runs where none could be
        // started.
        if (where != QLatin1String("folder"))
            QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        std::unique_ptr<RecordService> service;
        // The path is that of the temporary folder itself, so there is something at that place but
        // not a file. In the next case the host is a path nothing was ever created at, so no
        // socket can be found there. In each case the service is made first and the failure is
        // expected later, as the query's result.
        if (where == QLatin1String("folder"))
            service = RecordService::forFile(m_dir.path());
        else if (where == QLatin1String("nowhere"))
            service = RecordService::forServer(
                QStringLiteral("postgresql:///chalkpad?host=%1").arg(m_dir.filePath(QStringLiteral("none"))));
        else
            service = RecordService::forServer(m_postgres.uri(QStringLiteral("ann")));
        // The table only has a setGroup with a blank name, which is refused for the name. Here the
        // name and the member are good, so that the server's rights are what stands in the way.
        // The lambda is wrapped in Render because both sides of the condition need a common type.
        const Render render = operation == QLatin1String("setGroup") ? Render([](RecordQueries &q) -> Result<QString> {
            if (Result<void> done = q.setGroup(QStringLiteral("3A"), {QStringLiteral("ann")}); !done)
                return done.failure();
            return QStringLiteral("changed");
        })
                                                                     : operationTable().at(operation);
        const Result<QString> value = through<QString>(*service, render);
        QVERIFY(!value.ok());
        // Compared as numbers, which Qt Test can print when they differ.
        QCOMPARE(int(value.code()), code);
        // A pupil is told she does not teach.
        if (where == QLatin1String("pupil"))
            QCOMPARE(through<QString>(*service, operationTable().at(QStringLiteral("teaches"))).value(),
                     QStringLiteral("0"));
    }

    // done is not called for a context that has gone while its query ran.
    void goneContext()
    {
        // Two semaphores hold the service's thread inside the query while the context is
        // destroyed. Without them the query might be finished before the context goes, and the
        // test would pass or fail by chance.
        std::unique_ptr<RecordService> service = RecordService::forFile(m_file);
        QSemaphore started;
        QSemaphore release;
        bool called = false;
        auto context = std::make_unique<QObject>();
        service->run<QString>(
            context.get(),
            [&](RecordQueries &q) {
                // Tells the test that the query is running and then waits, so the context is
                // certain to go in the middle of it and neither before the start nor after the
                // end.
                started.release();
                release.acquire();
                return operationTable().at(QStringLiteral("children"))(q);
            },
            [&](Result<QString>) { called = true; });
        // Waits until the query has really begun, ten seconds at the most, so that a service that
        // never starts it fails the test and does not hang it.
        QVERIFY(started.tryAcquire(1, 10000));
        // Destroyed before the query is let go on: the other way round, its value could be on its
        // way already while the context still exists.
        context.reset();
        release.release();
        // The next query's value comes after the first one's would have.
        QCOMPARE(through<QString>(*service, operationTable().at(QStringLiteral("children"))).value(),
                 QStringLiteral("ann,ben"));
        // Waiting for the second query ran this thread's event loop, so a call for the first one,
        // had it been sent, would have been made by now. Checking without that wait would prove
        // nothing.
        QVERIFY(!called);
    }

    // One connection on one thread (not this one), opened once, its
    // statements prepared once and kept; closed on that thread when the
    // service goes.
    void oneKeptConnection_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void oneKeptConnection()
    {
        QFETCH(bool, server);
        if (server)
            QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        // Taken before the service exists, so that the comparison at the end is not disturbed by
        // connections that other parts of the test may hold.
        const QStringList before = QSqlDatabase::connectionNames();
        std::unique_ptr<RecordService> service
            = server ? RecordService::forServer(m_postgres.uri(QStringLiteral("teacher")))
                     : RecordService::forFile(m_file);
        struct Seen {
            QThread *thread = nullptr;
            QString connection;
            QString session; // the server's backend
        };
        // Run within a query, as that is the only place where the service's thread and its
        // connection can be seen. It is called before and after some work, and the two results
        // must agree.
        const auto look = [&] {
            return through<Seen>(*service, [](RecordQueries &q) -> Result<Seen> {
                Seen seen {QThread::currentThread(), q.record().connection().connectionName(), QString()};
                // A file has no server process, so its session stays empty and the later
                // comparison says nothing for that row. For the server, the process number changes
                // with a new connection even if the connection's name in Qt stays the same.
                if (q.record().dialect() == RecordDialect::PostgreSQL) {
                    QSqlQuery query(q.record().connection());
                    if (!query.exec(QStringLiteral("SELECT pg_backend_pid()")) || !query.next())
                        return Failure {ErrorCode::Database, QString()};
                    seen.session = query.value(0).toString();
                }
                return seen;
            });
        };
        const Result<Seen> first = look();
        QVERIFY(first.ok());
        QVERIFY(first->thread != QThread::currentThread());
        // Three runs, so that preparing a statement anew each time would leave more than one copy
        // or show up as a changed session.
        for (int i = 0; i < 3; ++i)
            QVERIFY(through<QString>(*service, operationTable().at(QStringLiteral("pupilFigures"))).ok());
        const Result<Seen> second = look();
        QVERIFY(second.ok());
        QCOMPARE(second->thread, first->thread);
        QCOMPARE(second->connection, first->connection);
        QCOMPARE(second->session, first->session);
        if (server) {
            // The server keeps each statement prepared once, however often
            // it ran: the figures' three statements are there, once each.
            const Result<QString> kept = through<QString>(*service, [](RecordQueries &q) -> Result<QString> {
                // PostgreSQL lists only the prepared statements of the session that asks, so this
                // must go over the service's own connection. From any other, the list would lack
                // the ones looked for.
                QSqlQuery query(q.record().connection());
                if (!query.exec(QStringLiteral("SELECT statement FROM pg_prepared_statements")))
                    return Failure {ErrorCode::Database, QString()};
                QStringList statements;
                while (query.next())
                    statements << query.value(0).toString();
                // Three counts written side by side, one for each table the figures are read from:
                // "111" means each is there once. A statement prepared for every run would give a
                // larger digit, one not kept a 0.
                return QString::number(statements.filter(QStringLiteral("FROM day_summary WHERE child IN")).size())
                       + QString::number(statements.filter(QStringLiteral("FROM answers WHERE child IN")).size())
                       + QString::number(statements.filter(QStringLiteral("FROM fact_summary WHERE child IN")).size());
            });
            QCOMPARE(kept.value(), QStringLiteral("111"));
        }
        // Done by hand, ahead of the comparison, because at the end of the function it would come
        // too late to be seen.
        service.reset();
        // Closed and removed on its thread: no warning (init fails on one)
        // and no connection left behind.
        QCOMPARE(QSqlDatabase::connectionNames(), before);
    }

private:
    // Puts all the answers into one session that starts at the time of the first of them, so the
    // list must not be empty. If the session cannot be started, nothing is added; either failure
    // gives false.
    static bool give(RecordDatabase &db, qint64 child, const QList<JudgedAnswer> &answers)
    {
        Result<qint64> session = RecordAnswers(db).startSession(child, answers.first().at, QString());
        return session && RecordAnswers(db).add(*session, child, answers);
    }

    // The query's value through the service, waited for here.
    template <typename T>
    static Result<T> through(RecordService &service, std::function<Result<T>(RecordQueries &)> query)
    {
        // Declared before the context so that it outlives it. If the wait runs out, the context
        // goes first, and a value arriving after that is dropped, as goneContext checks, instead
        // of being written to a variable that no longer exists.
        std::optional<Result<T>> got;
        QObject context;
        // The value is expected on this thread, where the context lives, so got needs no lock.
        service.run<T>(&context, std::move(query), [&](Result<T> value) { got.emplace(std::move(value)); });
        // The wait keeps the event loop running; a plain blocking wait would keep the value from
        // ever being delivered. After twenty seconds the caller gets a failure of its own, with a
        // code none of the tests expects.
        if (!QTest::qWaitFor([&] { return got.has_value(); }, 20000))
            return Failure {ErrorCode::Cancelled, QStringLiteral("no value came")};
        return std::move(*got);
    }

    // The bundled reads' class on the server, as a role.
    QString classUri(const QString &role) const
    {
        // Only the name of the database in the connection text is replaced; the host and the role
        // stay. If the text did not contain the name in this form, it would come back unchanged
        // and lead to the first database.
        return m_postgres.uri(role).replace(QLatin1String("///chalkpad"), QStringLiteral("///bundled"));
    }

    // Holds both record files, so it has to last as long as the tests. Members are destroyed in
    // reverse order, so the folder goes after the server object.
    QTemporaryDir m_dir;
    QString m_file;
    QString m_classFile;
    PrivatePostgres m_postgres;
    // Empty when the server is up and set up. Otherwise it holds the reason, which each test that
    // needs the server checks first and shows as its message.
    QString m_serverError;
};

int main(int argc, char *argv[])
{
    // Before anything asks for the local time, and for the server's too.
    qputenv("TZ", "UTC");
    // The tests need an application object for the event loop that brings the service's values to
    // this thread, but no window, so the core one is enough.
    QCoreApplication app(argc, argv);
    TestRecordService test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_recordservice.moc"
