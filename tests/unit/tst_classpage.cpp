// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's class page over a record file and over a private
// PostgreSQL server (the pupils writing as their own accounts, the teacher
// reading): the class grids' counts, colours and texts for a small class,
// the groups filtering the list and the counts, one pupil's report holding
// that pupil's facts only, the CSV export; and the parents' window offering
// the class to its teacher only, without waiting for the server.
#include "parents/classpage.h"
#include "parents/parentsprogram.h"
#include "parents/parentwindow.h"
#include "parents/progresspage.h"
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/recorddatabase.h"
#include "record/recordqueries.h"
#include "record/recordserver.h"
#include "record/recordservice.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>
#include <QTreeWidget>
#include "privatepostgres.h"
#include "testsupport.h"

namespace {

enum class Backend {
    File,
    Server,
};

QDateTime at(int second)
{
    return QDateTime(QDate(2026, 3, 2), QTime(10, 0, second), QTimeZone::utc());
}

JudgedAnswer answer(Operation operation, int top, int bottom, bool right, int second)
{
    const int result = operation == Operation::Multiply   ? top * bottom
                       : operation == Operation::Add      ? top + bottom
                       : operation == Operation::Subtract ? top - bottom
                                                          : top / bottom;
    return {operation,
            top,
            bottom,
            right ? QString::number(result) : QStringLiteral("99"),
            right ? Verdict::Correct : Verdict::Wrong,
            900,
            at(second)};
}

// The class of the tests: 7 x 8 known by both, 3 x 4 by Ann only (Ben
// missed it), 2 x 2 asked to Ann only and missed, 7 - 3 known by Ben only;
// nobody was asked 5 x 5.
QList<JudgedAnswer> annsAnswers()
{
    return {answer(Operation::Multiply, 7, 8, true, 1), answer(Operation::Multiply, 7, 8, true, 2),
            answer(Operation::Multiply, 3, 4, true, 3), answer(Operation::Multiply, -3, 4, true, 4),
            answer(Operation::Multiply, 2, 2, false, 5)};
}
QList<JudgedAnswer> bensAnswers()
{
    return {answer(Operation::Multiply, 7, 8, true, 11), answer(Operation::Multiply, 7, 8, true, 12),
            answer(Operation::Multiply, 3, 4, false, 13), answer(Operation::Subtract, 7, 3, true, 14),
            answer(Operation::Subtract, 7, 3, true, 15)};
}

void writeAnswers(RecordDatabase &db, const RecordChild &child, const QList<JudgedAnswer> &answers)
{
    const Result<qint64> session = RecordAnswers(db).startSession(child.id, at(0), {});
    if (!session || !RecordAnswers(db).add(*session, child.id, answers)
        || !RecordAnswers(db).endSession(*session, at(59)))
        qFatal("cannot write %s's answers", qPrintable(child.name));
}

// "row column": the cells checked in the grids.
struct Cell {
    Operation operation;
    int row;
    int column;
};

QColor pixelOfCell(ClassPage &page, const Cell &cell)
{
    namedChild<QTabWidget>(&page, QStringLiteral("tabsGrids"))->setCurrentIndex(int(cell.operation));
    auto *view = namedChild<QTableView>(&page, QStringLiteral("classGrid%1").arg(int(cell.operation)));
    view->clearSelection();
    const QRect rect = view->visualRect(view->model()->index(cell.row, cell.column));
    const QImage shot = view->viewport()->grab().toImage();
    // Above the count, below the frame.
    return shot.pixelColor(rect.center().x(), rect.top() + 4);
}

QString textOf(ClassPage &page, const Cell &cell)
{
    return page.grid(cell.operation)->index(cell.row, cell.column).data(Qt::DisplayRole).toString();
}

QString toolTipOf(ClassPage &page, const Cell &cell)
{
    return page.grid(cell.operation)->index(cell.row, cell.column).data(Qt::ToolTipRole).toString();
}

QStringList csvNames(const QByteArray &csv)
{
    QStringList names;
    const QList<QByteArray> lines = csv.trimmed().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        names << QString::fromUtf8(lines[i].left(lines[i].indexOf(',')));
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Backend)

class TestClassPage : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    PrivatePostgres m_postgres;
    QString m_serverError; // why there is no server; empty when there is
    int m_classes = 0;
    QString m_lastClass; // the record file or the server's database makeClass made last
    RecordingFeedback m_feedback;

    // A server database of its own for each class, from the set-up one.
    QString databaseUri(const QString &database, const QString &role) const
    {
        return m_postgres.uri(role).replace(QStringLiteral(":///chalkpad?"), QStringLiteral(":///%1?").arg(database));
    }

    // The class above, as its teacher opens it. groups: name -> pupils.
    RecordService::Opener makeClass(Backend backend, const QMap<QString, QStringList> &groups = {})
    {
        RecordService::Opener open;
        if (backend == Backend::File) {
            const QString path = m_dir.filePath(QStringLiteral("class-%1.sqlite").arg(++m_classes));
            {
                std::unique_ptr<RecordDatabase> db = RecordDatabase::open(path).value();
                writeAnswers(*db, RecordChildren(*db).add(QStringLiteral("ann")).value(), annsAnswers());
                writeAnswers(*db, RecordChildren(*db).add(QStringLiteral("ben")).value(), bensAnswers());
            }
            open = [path] { return RecordQueries::openFile(path); };
            m_lastClass = path;
        } else {
            if (!m_serverError.isEmpty())
                qFatal("no server: %s", qPrintable(m_serverError));
            const QString database = QStringLiteral("class%1").arg(++m_classes);
            const QString made = m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                                QStringLiteral("CREATE DATABASE %1 TEMPLATE chalkpad").arg(database));
            if (!made.isEmpty())
                qFatal("%s", qPrintable(made));
            // Each pupil writes as their own account, as the board's sender does.
            for (const auto &[pupil, answers] :
                 {std::pair {QStringLiteral("ann"), annsAnswers()}, std::pair {QStringLiteral("ben"), bensAnswers()}}) {
                std::unique_ptr<RecordDatabase> db = RecordDatabase::openServer(databaseUri(database, pupil)).value();
                writeAnswers(*db, RecordChildren(*db).account().value(), answers);
            }
            const QString uri = databaseUri(database, QStringLiteral("teacher"));
            m_lastClass = database;
            open = [uri] { return RecordQueries::openServer(uri); };
        }
        if (!groups.isEmpty()) {
            Result<std::unique_ptr<RecordQueries>> teacher = open();
            if (!teacher)
                qFatal("the teacher cannot read the class: %s", qPrintable(teacher.message()));
            for (auto it = groups.cbegin(); it != groups.cend(); ++it)
                if (Result<void> made = (*teacher)->setGroup(it.key(), it.value()); !made)
                    qFatal("no group %s: %s", qPrintable(it.key()), qPrintable(made.message()));
        }
        return open;
    }

    // The class's record behind its service, as the program gives it to the page.
    std::unique_ptr<RecordService> classService(Backend backend, const QMap<QString, QStringList> &groups = {})
    {
        RecordService::Opener open = makeClass(backend, groups);
        return std::make_unique<RecordService>(std::move(open), m_lastClass);
    }

    static QTabWidget *m_views(ClassPage &page) { return namedChild<QTabWidget>(&page, QStringLiteral("tabsClass")); }

    // Until the page has shown what it read.
    static bool settle(ClassPage &page)
    {
        QElapsedTimer clock;
        clock.start();
        while (page.isReading() && clock.elapsed() < 20000)
            QTest::qWait(10);
        return !page.isReading();
    }
    bool exported(ClassPage &page, const QString &file)
    {
        QSignalSpy done(&page, &ClassPage::exported);
        page.exportCsv(file);
        // The service may hand a quick answer back before the call returns.
        if (done.isEmpty() && !done.wait(20000))
            qFatal("the export did not end");
        return done.constFirst().constFirst().toBool();
    }

    static void backends()
    {
        QTest::addColumn<Backend>("backend");
        QTest::newRow("file") << Backend::File;
        QTest::newRow("server") << Backend::Server;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_serverError = m_postgres.start();
        if (m_serverError.isEmpty())
            if (Result<void> setUp = setupRecordServer(m_postgres.uri(QStringLiteral("postgres"))); !setUp)
                m_serverError = setUp.message();
        if (m_serverError.isEmpty())
            m_serverError = m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                           QStringLiteral("CREATE ROLE ann LOGIN; CREATE ROLE ben LOGIN;"
                                                          " CREATE ROLE teacher LOGIN IN ROLE chalkpad_teacher"));
    }
    void init() { m_feedback.clear(); }

    // Each cell: the count of the pupils who know the fact over those of
    // the chosen pupils who practised it, with who does not know it, its colour getting darker as
    // more know it, and a plain cell without a count for a fact nobody was
    // asked.
    void gridCountsAndColours_data() { backends(); }
    void gridCountsAndColours()
    {
        QFETCH(Backend, backend);
        const auto school = classService(backend);
        ClassPage page(*school, m_feedback);
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(settle(page));
        QVERIFY2(page.problem().isEmpty(), qPrintable(page.problem()));
        QCOMPARE(page.listedNames(), (QStringList {QStringLiteral("ann"), QStringLiteral("ben")}));

        const Cell both {Operation::Multiply, 7, 8};
        const Cell half {Operation::Multiply, 3, 4};
        const Cell none {Operation::Multiply, 2, 2};
        const Cell never {Operation::Multiply, 5, 5};
        const Cell subtraction {Operation::Subtract, 3, 4}; // 7 - 3 where 3 + 4 is
        QCOMPARE(textOf(page, both), QStringLiteral("2/2"));
        QCOMPARE(textOf(page, half), QStringLiteral("1/2"));
        QCOMPARE(textOf(page, none), QStringLiteral("0/1"));
        QCOMPARE(textOf(page, never), QString());
        QCOMPARE(textOf(page, subtraction), QStringLiteral("1/1"));
        QCOMPARE(toolTipOf(page, half),
                 QStringLiteral("3 × 4: known by 1 of 2 who practised it\nNot known yet by: ben"));
        QCOMPARE(toolTipOf(page, none),
                 QStringLiteral("2 × 2: known by 0 of 1 who practised it\nNot known yet by: ann"));
        QCOMPARE(toolTipOf(page, subtraction), QStringLiteral("7 − 3: known by 1 of 1 who practised it"));
        QCOMPARE(toolTipOf(page, never), QStringLiteral("5 × 5: never asked"));
        // No addition was asked: no tab for it; no grid cell for a division by 0.
        auto *tabs = namedChild<QTabWidget>(&page, QStringLiteral("tabsGrids"));
        QVERIFY(!tabs->isTabVisible(int(Operation::Add)));
        QVERIFY(tabs->isTabVisible(int(Operation::Subtract)));
        QVERIFY(!page.grid(Operation::Divide)->index(0, 0).data(ClassGridModel::HasFactRole).toBool());

        // Darker as more pupils know the fact, also in grey; never asked
        // is the plain grey of the child's grid.
        const QColor allKnow = pixelOfCell(page, both);
        const QColor halfKnow = pixelOfCell(page, half);
        const QColor noneKnow = pixelOfCell(page, none);
        QVERIFY2(qGray(noneKnow.rgb()) > qGray(halfKnow.rgb()) && qGray(halfKnow.rgb()) > qGray(allKnow.rgb()),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(noneKnow.name(), halfKnow.name(), allKnow.name())));
        QCOMPARE(pixelOfCell(page, never), QColor(0xf2, 0xf2, 0xf2));
        QCOMPARE(pixelOfCell(page, subtraction), allKnow);
        QVERIFY(noneKnow != QColor(0xf2, 0xf2, 0xf2));
    }

    // A group chosen filters the list and the grids, and the counts are
    // over its pupils who practised the fact; a pupil named in a group
    // before answering counts nowhere.
    void groupsFilterListAndCounts_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("cells"); // 7 x 8, 3 x 4, 2 x 2, 7 - 3
        for (const auto &[name, backend] : {std::pair {"file", Backend::File}, std::pair {"server", Backend::Server}}) {
            const auto row = [&](const char *what, const char *group, QStringList names, QStringList cells) {
                QTest::addRow("%s: %s", name, what) << backend << QString::fromLatin1(group) << names << cells;
            };
            row("whole class, a pupil yet to answer included", "", {"ann", "ben", "zoe"}, {"2/2", "1/2", "0/1", "1/1"});
            row("ann's group", "Reds", {"ann"}, {"1/1", "1/1", "0/1", ""});
            row("ben and a pupil yet to answer", "Blues", {"ben", "zoe"}, {"1/1", "0/1", "", "1/1"});
        }
    }
    void groupsFilterListAndCounts()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, group);
        QFETCH(QStringList, names);
        QFETCH(QStringList, cells);
        const auto school
            = classService(backend, {{QStringLiteral("Reds"), {QStringLiteral("ann")}},
                                     {QStringLiteral("Blues"), {QStringLiteral("ben"), QStringLiteral("zoe")}},
                                     {QStringLiteral("Greens"), {QStringLiteral("zoe")}}});
        ClassPage page(*school, m_feedback);
        QVERIFY(settle(page));
        const auto *chooser = namedChild<QComboBox>(&page, QStringLiteral("cmbGroup"));
        QCOMPARE(chooser->count(), 4); // the whole class and the three groups
        QVERIFY(page.selectGroup(group));
        QVERIFY(settle(page));
        QCOMPARE(page.listedNames(), names);
        QStringList shown;
        for (const Cell &cell : {Cell {Operation::Multiply, 7, 8}, Cell {Operation::Multiply, 3, 4},
                                 Cell {Operation::Multiply, 2, 2}, Cell {Operation::Subtract, 3, 4}})
            shown << textOf(page, cell);
        QCOMPARE(shown, cells);
        QVERIFY(page.problem().isEmpty());

        // Back to the whole class after a refresh that keeps the group.
        page.refresh();
        QVERIFY(settle(page));
        QCOMPARE(page.listedNames(), names);
        QVERIFY(page.selectGroup(QString()));
        QVERIFY(settle(page));
        QCOMPARE(textOf(page, Cell {Operation::Multiply, 7, 8}), QStringLiteral("2/2"));
    }

    // A group none of whose pupils has answered: no grids, and nothing to
    // export (an empty list of pupils must not mean the whole class).
    void groupWithoutAnswers()
    {
        const auto school = classService(Backend::File, {{QStringLiteral("Greens"), {QStringLiteral("zoe")}}});
        ClassPage page(*school, m_feedback);
        QVERIFY(settle(page));
        QVERIFY(page.selectGroup(QStringLiteral("Greens")));
        QVERIFY(settle(page));
        QCOMPARE(page.listedNames(), QStringList {QStringLiteral("zoe")});
        QVERIFY(page.isEmptyShown());
        QVERIFY(page.grid(Operation::Multiply)->isEmpty());
        const QString file = m_dir.filePath(QStringLiteral("greens.csv"));
        QVERIFY(!exported(page, file));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(m_feedback.messages.size(), 1);
        QVERIFY(!page.selectPupil(QStringLiteral("ann")));
        QVERIFY(page.selectPupil(QStringLiteral("zoe")));
        QVERIFY(settle(page));
        QVERIFY(!page.isReportShown());
        QVERIFY(page.isNoAnswersShown());
    }

    // A pupil chosen: the Progress page over the same connection, with that
    // pupil's facts and no other's.
    void pupilReportShowsThatPupilOnly_data() { backends(); }
    void pupilReportShowsThatPupilOnly()
    {
        QFETCH(Backend, backend);
        const auto school = classService(backend);
        ClassPage page(*school, m_feedback);
        QVERIFY(settle(page));
        QVERIFY(!page.isReportShown());
        QVERIFY(!page.pupilReport());
        struct Expected {
            const char *pupil;
            FactMastery sevenEights, threeFours, twoTwos;
            bool subtracted;
        };
        for (const Expected &e :
             {Expected {"ben", FactMastery::KnownQuick, FactMastery::MissedRecently, FactMastery::NeverAsked, true},
              Expected {"ann", FactMastery::KnownQuick, FactMastery::KnownQuick, FactMastery::MissedRecently, false}}) {
            QVERIFY(page.selectPupil(QLatin1String(e.pupil)));
            QVERIFY(settle(page));
            QVERIFY(page.isReportShown());
            ProgressPage *report = page.pupilReport();
            QVERIFY2(!report->isEmptyShown(), qPrintable(report->emptyText() + report->problem()));
            FactGridModel *multiply = report->grid(Operation::Multiply);
            QCOMPARE(multiply->state(7, 8), e.sevenEights);
            QCOMPARE(multiply->state(3, 4), e.threeFours);
            QCOMPARE(multiply->state(2, 2), e.twoTwos);
            QCOMPARE(report->grid(Operation::Subtract)->state(3, 4) != FactMastery::NeverAsked, e.subtracted);
        }
    }

    // A report read comes forward a turn of the event loop later: a pupil
    // chosen in between is the one shown, under their own name.
    void pupilChosenWhileAReportComesForward()
    {
        const auto school = classService(Backend::File);
        ClassPage page(*school, m_feedback);
        QVERIFY(settle(page));
        QVERIFY(page.selectPupil(QStringLiteral("ben")));
        QVERIFY(page.pupilReport());
        auto *views = namedChild<QTabWidget>(&page, QStringLiteral("tabsClass"));
        QStringList titles; // of the report's tab at each report read
        connect(&page, &ClassPage::reportRead, &page, [&] { titles << views->tabText(2); });
        bool chosen = false;
        // Once ben's report is read, at the next event: before it comes forward.
        connect(page.pupilReport(), &ProgressPage::childShown, &page, [&] {
            if (!std::exchange(chosen, true))
                QMetaObject::invokeMethod(
                    &page, [&page] { page.selectPupil(QStringLiteral("ann")); }, Qt::QueuedConnection);
        });
        QVERIFY(settle(page));
        QVERIFY(chosen);
        QVERIFY(page.isReportShown());
        // ben's report never came forward over ann's choice.
        QCOMPARE(titles.size(), 2);
        QVERIFY2(!titles.contains(QStringLiteral("P&upil's Report: ben")), qPrintable(titles.join(u'|')));
        QCOMPARE(titles.constLast(), QStringLiteral("P&upil's Report: ann"));
        // ann's 2 × 2, which ben was never asked.
        QCOMPARE(page.pupilReport()->grid(Operation::Multiply)->state(2, 2), FactMastery::MissedRecently);
    }

    // Refresh reads the class again: answers given since show in the grid
    // and in the report open, which keeps nothing from before.
    void refreshShowsNewAnswers_data() { backends(); }
    void refreshShowsNewAnswers()
    {
        QFETCH(Backend, backend);
        const auto school = classService(backend);
        ClassPage page(*school, m_feedback);
        QVERIFY(settle(page));
        QVERIFY(page.selectPupil(QStringLiteral("ben")));
        QVERIFY(settle(page));
        QCOMPARE(page.pupilReport()->grid(Operation::Multiply)->state(2, 2), FactMastery::NeverAsked);
        const QList<JudgedAnswer> more {answer(Operation::Multiply, 2, 2, true, 30),
                                        answer(Operation::Multiply, 2, 2, true, 31)};
        if (backend == Backend::File) {
            std::unique_ptr<RecordDatabase> db = RecordDatabase::open(m_lastClass).value();
            writeAnswers(*db, RecordChildren(*db).find(QStringLiteral("ben")).value(), more);
        } else {
            std::unique_ptr<RecordDatabase> db
                = RecordDatabase::openServer(databaseUri(m_lastClass, QStringLiteral("ben"))).value();
            writeAnswers(*db, RecordChildren(*db).account().value(), more);
        }
        page.refresh();
        QVERIFY(settle(page));
        QCOMPARE(textOf(page, Cell {Operation::Multiply, 2, 2}), QStringLiteral("1/2"));
        QCOMPARE(toolTipOf(page, Cell {Operation::Multiply, 2, 2}),
                 QStringLiteral("2 × 2: known by 1 of 2 who practised it\nNot known yet by: ann"));
        QVERIFY(page.isReportShown());
        QCOMPARE(page.pupilReport()->grid(Operation::Multiply)->state(2, 2), FactMastery::KnownQuick);
    }

    // The table of pupils: last day, this week's answers, the share right
    // at the first try (a retry after a wrong answer is not one), facts
    // known and to work on, sorted by a column; a pupil without answers
    // chosen after one with a report shows that there is nothing, not the
    // other pupil's grids.
    void pupilTableAndEmptyReport_data() { backends(); }
    void pupilTableAndEmptyReport()
    {
        QFETCH(Backend, backend);
        const auto school = classService(backend, {{QStringLiteral("Greens"), {QStringLiteral("zoe")}}});
        // This week, ben misses 6 x 7, is right at the retry, and is right at 6 x 8.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto recent = [&now](Operation operation, int top, int bottom, bool right, int second) {
            JudgedAnswer a = answer(operation, top, bottom, right, second);
            a.at = now.addSecs(second - 60);
            return a;
        };
        JudgedAnswer retry = recent(Operation::Multiply, 6, 7, true, 2);
        retry.retry = true; // as the board marks it
        const QList<JudgedAnswer> week {recent(Operation::Multiply, 6, 7, false, 1), retry,
                                        recent(Operation::Multiply, 6, 8, true, 3)};
        {
            std::unique_ptr<RecordDatabase> db
                = backend == Backend::File
                      ? RecordDatabase::open(m_lastClass).value()
                      : RecordDatabase::openServer(databaseUri(m_lastClass, QStringLiteral("ben"))).value();
            const RecordChild ben = backend == Backend::File ? RecordChildren(*db).find(QStringLiteral("ben")).value()
                                                             : RecordChildren(*db).account().value();
            const Result<qint64> session = RecordAnswers(*db).startSession(ben.id, now.addSecs(-60), {});
            QVERIFY(session.ok());
            QVERIFY(RecordAnswers(*db).add(*session, ben.id, week).ok());
            QVERIFY(RecordAnswers(*db).endSession(*session, now).ok());
        }
        ClassPage page(*school, m_feedback);
        QVERIFY(settle(page));
        auto *list = namedChild<QTreeWidget>(&page, QStringLiteral("lstPupils"));
        QCOMPARE(list->columnCount(), 7);
        QMap<QString, QStringList> rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList texts;
            for (int column = 2; column < list->columnCount(); ++column)
                texts << list->topLevelItem(i)->text(column);
            rows[list->topLevelItem(i)->text(0)] = texts;
        }
        const QLocale locale;
        QCOMPARE(rows.value(QStringLiteral("ben")).mid(0, 4),
                 (QStringList {locale.toString(now.toLocalTime().date(), QLocale::ShortFormat), QStringLiteral("3"),
                               QStringLiteral("50 %"), QStringLiteral("2")}));
        QVERIFY2(rows.value(QStringLiteral("ben")).at(4).startsWith(QStringLiteral("3 × 4, 6 × 7")),
                 qPrintable(rows.value(QStringLiteral("ben")).at(4)));
        QCOMPARE(
            rows.value(QStringLiteral("ann")).mid(0, 3),
            (QStringList {locale.toString(QDate(2026, 3, 2), QLocale::ShortFormat), QStringLiteral("0"), QString()}));
        QVERIFY(rows.value(QStringLiteral("ann")).at(4).contains(QStringLiteral("2 × 2")));
        QCOMPARE(rows.value(QStringLiteral("zoe")).at(1), QString());

        // By this week's answers, most first; by name again.
        list->sortByColumn(3, Qt::DescendingOrder);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("ben"));
        list->sortByColumn(0, Qt::AscendingOrder);
        QCOMPARE(page.listedNames(),
                 (QStringList {QStringLiteral("ann"), QStringLiteral("ben"), QStringLiteral("zoe")}));

        QVERIFY(page.selectPupil(QStringLiteral("ben")));
        QVERIFY(settle(page));
        QVERIFY(page.isReportShown());
        // The list is the one chooser: the report's own is hidden.
        QVERIFY(namedChild<QComboBox>(page.pupilReport(), QStringLiteral("cboChild"))->isHidden());
        QVERIFY(page.selectPupil(QStringLiteral("zoe")));
        QVERIFY(settle(page));
        QVERIFY(!page.isReportShown());
        QVERIFY(page.isNoAnswersShown());
        QVERIFY(namedChild<QLabel>(&page, QStringLiteral("lblNoAnswers"))->text().contains(QStringLiteral("zoe")));
        QVERIFY(m_views(page)->tabText(m_views(page)->currentIndex()).contains(QStringLiteral("zoe")));
    }

    // A group made, changed and removed in the page, as the teacher.
    void groupsEditedInThePage_data() { backends(); }
    void groupsEditedInThePage()
    {
        QFETCH(Backend, backend);
        const auto school = classService(backend);
        ClassPage page(*school, m_feedback);
        QVERIFY(settle(page));
        const auto edit = [&page](const QString &name, const QStringList &members) {
            namedChild<QPushButton>(&page, QStringLiteral("cmdEditGroup"))->click();
            auto *dialog = page.findChild<QDialog *>(QStringLiteral("dlgGroup"));
            if (!dialog)
                return false;
            namedChild<QLineEdit>(dialog, QStringLiteral("txtGroupName"))->setText(name);
            auto *pupils = namedChild<QListWidget>(dialog, QStringLiteral("lstGroupPupils"));
            for (int i = 0; i < pupils->count(); ++i)
                pupils->item(i)->setCheckState(members.contains(pupils->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
            QSignalSpy changed(&page, &ClassPage::groupChanged);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            return (!changed.isEmpty() || changed.wait(20000)) && changed.constFirst().constFirst().toBool()
                   && settle(page);
        };
        QVERIFY(edit(QStringLiteral("Reds"), {QStringLiteral("ben")}));
        QCOMPARE(namedChild<QComboBox>(&page, QStringLiteral("cmbGroup"))->currentData().toString(),
                 QStringLiteral("Reds"));
        QCOMPARE(page.listedNames(), QStringList {QStringLiteral("ben")});
        QCOMPARE(textOf(page, Cell {Operation::Multiply, 3, 4}), QStringLiteral("0/1"));
        QVERIFY(edit(QStringLiteral("Reds"), {QStringLiteral("ann"), QStringLiteral("ben")}));
        QCOMPARE(page.listedNames(), (QStringList {QStringLiteral("ann"), QStringLiteral("ben")}));
        QVERIFY(edit(QStringLiteral("Reds"), {}));
        QCOMPARE(namedChild<QComboBox>(&page, QStringLiteral("cmbGroup"))->count(), 1);
        QVERIFY(m_feedback.messages.isEmpty());
    }

    // chalkpad-pictures --pdf --group and --class, as the teacher, from
    // the school's server: a page per pupil who answered.
    void pdfOfAGroup()
    {
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        makeClass(Backend::Server, {{QStringLiteral("Reds"), {QStringLiteral("ben"), QStringLiteral("zoe")}}});
        QTemporaryDir config;
        QVERIFY(writeAll(config.filePath(QStringLiteral("chalkpad.conf")),
                         QStringLiteral("[Records]\nServer=%1\n")
                             .arg(databaseUri(m_lastClass, QStringLiteral("teacher")))
                             .toUtf8()));
        const auto run = [&config](const QStringList &arguments) {
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_CONFIG_DIRS"), config.path());
            env.remove(QStringLiteral("DISPLAY"));
            program.setProcessEnvironment(env);
            program.start(QStringLiteral(CHALKPAD_PICTURES), arguments);
            program.waitForFinished(60000);
            return std::make_pair(program.exitCode(), QString::fromUtf8(program.readAllStandardError()));
        };
        const auto text = [](const QString &file) {
            QProcess pdftotext;
            pdftotext.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
            pdftotext.waitForFinished(30000);
            return QString::fromUtf8(pdftotext.readAllStandardOutput());
        };
        const QString file = m_dir.filePath(QStringLiteral("reds.pdf"));
        const auto [status, error]
            = run({QStringLiteral("--pdf"), file, QStringLiteral("--group"), QStringLiteral("Reds")});
        QVERIFY2(status == 0, qPrintable(error));
        const QString reds = text(file);
        QVERIFY2(reds.contains(QStringLiteral("ben")) && !reds.contains(QStringLiteral("ann")), qPrintable(reds));
        const QString all = m_dir.filePath(QStringLiteral("class.pdf"));
        QCOMPARE(run({QStringLiteral("--pdf"), all, QStringLiteral("--class")}).first, 0);
        QVERIFY(text(all).contains(QStringLiteral("ann")) && text(all).contains(QStringLiteral("ben")));
        const auto [unknown, reason]
            = run({QStringLiteral("--pdf"), file, QStringLiteral("--group"), QStringLiteral("Blues")});
        QCOMPARE(unknown, 2);
        QVERIFY2(reason.contains(QStringLiteral("Blues")), qPrintable(reason));
    }

    // The server goes away under an open page, and comes back: the page
    // says what failed and keeps what it showed; Refresh reads again over
    // a new connection.
    void serverAwayAndBack()
    {
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        const auto school = classService(Backend::Server);
        ClassPage page(*school, m_feedback);
        QVERIFY(settle(page));
        QVERIFY(m_postgres.stopServer().isEmpty());
        page.refresh();
        QVERIFY(settle(page));
        QVERIFY2(!page.problem().isEmpty(), "no word that the class could not be read");
        QCOMPARE(page.listedNames(), (QStringList {QStringLiteral("ann"), QStringLiteral("ben")}));
        QCOMPARE(textOf(page, Cell {Operation::Multiply, 7, 8}), QStringLiteral("2/2"));
        const QString restarted = m_postgres.startServer();
        QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
        page.refresh();
        QVERIFY(settle(page));
        QVERIFY2(page.problem().isEmpty(), qPrintable(page.problem()));
        QCOMPARE(textOf(page, Cell {Operation::Multiply, 7, 8}), QStringLiteral("2/2"));
    }

    // A page closed while the server keeps it waiting goes at once; the
    // read finishes on its own and the connection closes after it.
    void closingDoesNotWaitForTheServer()
    {
        const RecordService::Opener slow = [open = makeClass(Backend::File)] {
            QThread::msleep(1500);
            return open();
        };
        RecordService school(slow, m_lastClass);
        auto page = std::make_unique<ClassPage>(school, m_feedback);
        QVERIFY(page->isReading());
        QTest::qWait(100);
        QElapsedTimer clock;
        clock.start();
        page.reset();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(2000);
    }

    // The export: the chosen pupils' answers, each row under its pupil's
    // name, and a box when the file cannot be written.
    void exportCsv_data() { backends(); }
    void exportCsv()
    {
        QFETCH(Backend, backend);
        const auto school = classService(backend, {{QStringLiteral("Reds"), {QStringLiteral("ann")}}});
        ClassPage page(*school, m_feedback);
        QVERIFY(settle(page));
        const QString file = m_dir.filePath(QStringLiteral("class-%1.csv").arg(m_classes));
        QVERIFY(exported(page, file));
        const QStringList names = csvNames(readAll(file));
        QCOMPARE(names.count(QStringLiteral("ann")), annsAnswers().size());
        QCOMPARE(names.count(QStringLiteral("ben")), bensAnswers().size());
        QCOMPARE(names.size(), annsAnswers().size() + bensAnswers().size());

        QVERIFY(page.selectGroup(QStringLiteral("Reds")));
        QVERIFY(settle(page));
        QVERIFY(exported(page, file));
        QCOMPARE(csvNames(readAll(file)), QStringList(annsAnswers().size(), QStringLiteral("ann")));
        QVERIFY(m_feedback.messages.isEmpty());

        const QString nowhere = m_dir.filePath(QStringLiteral("no-such-folder/class.csv"));
        QVERIFY(!exported(page, nowhere));
        QCOMPARE(m_feedback.messages.size(), 1);
        QVERIFY2(m_feedback.messages.constFirst().text.contains(QStringLiteral("no-such-folder")),
                 qPrintable(m_feedback.messages.constFirst().text));
        QCOMPARE(m_feedback.messages.constFirst().style, BoxStyle::Exclamation);
    }

    // The parents' window offers the class to the account that teaches it,
    // as the server says, and to nobody else; a slow server does not hold
    // the window up; the window's own Progress page stays its own.
    void classOfferedToTheTeacherOnly_data()
    {
        QTest::addColumn<QString>("role"); // empty: no server named
        QTest::addColumn<bool>("offered");
        QTest::newRow("teacher") << QStringLiteral("teacher") << true;
        QTest::newRow("pupil") << QStringLiteral("ann") << false;
        QTest::newRow("a family, no server") << QString() << false;
    }
    void classOfferedToTheTeacherOnly()
    {
        QFETCH(QString, role);
        QFETCH(bool, offered);
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        makeClass(Backend::Server);
        const QString uri = databaseUri(QStringLiteral("class%1").arg(m_classes), role);
        ParentsProgram program(m_feedback, m_dir.filePath(QStringLiteral("media")),
                               RecordService::forFile(m_dir.filePath(QStringLiteral("family.sqlite"))),
                               role.isEmpty() ? nullptr : RecordService::forServer(uri));
        ParentPicturesWindow &window = program.window();
        window.show();
        auto *button = namedChild<QPushButton>(&window, QStringLiteral("cmdClass"));
        if (!role.isEmpty()) {
            QSignalSpy checked(&program, &ParentsProgram::classChecked);
            QVERIFY(checked.wait(10000));
        }
        QCOMPARE(window.isClassOffered(), offered);
        QCOMPARE(button->isVisible(), offered);
        if (!offered) {
            QVERIFY(!program.openClassPage());
            QVERIFY(!window.findChild<ClassPage *>());
            return;
        }
        button->click();
        auto *page = window.findChild<ClassPage *>();
        QVERIFY(page);
        QVERIFY(page->isVisible());
        QVERIFY(settle(*page));
        QCOMPARE(page->listedNames(), (QStringList {QStringLiteral("ann"), QStringLiteral("ben")}));
        QVERIFY(page->selectPupil(QStringLiteral("ben")));
        QVERIFY(settle(*page));
        QVERIFY(page->isReportShown());
        // Progress... opens the window's page, not the pupil's report inside the class page.
        namedChild<QPushButton>(&window, QStringLiteral("cmdProgress"))->click();
        QVERIFY(!page->pupilReport()->isWindow());
        QVERIFY(window.findChild<ProgressPage *>(QString(), Qt::FindDirectChildrenOnly));
        // Closed, the page and its connection go; the button opens a new one.
        page->close();
        QTRY_VERIFY(!window.findChild<ClassPage *>());
        QVERIFY(program.openClassPage());
        QVERIFY(window.findChild<ClassPage *>());
    }

    // A server that takes its time: the window is up at once and offers
    // the class once the answer came; one that is away is asked again when
    // the window is next activated.
    void slowOrAwayServer()
    {
        const QString path = m_dir.filePath(QStringLiteral("slow.sqlite"));
        RecordDatabase::open(path).value();
        std::atomic<int> asked = 0;
        std::atomic<bool> away = true;
        const RecordService::Opener opener = [&]() -> Result<std::unique_ptr<RecordQueries>> {
            ++asked;
            QThread::msleep(1500);
            if (away)
                return Failure {ErrorCode::Database, QStringLiteral("cannot reach the server")};
            return RecordQueries::openFile(path);
        };
        QElapsedTimer clock;
        clock.start();
        ParentsProgram program(m_feedback, m_dir.filePath(QStringLiteral("media")),
                               RecordService::forFile(m_dir.filePath(QStringLiteral("family.sqlite"))),
                               std::make_unique<RecordService>(opener, path));
        ParentPicturesWindow &window = program.window();
        QSignalSpy checked(&program, &ParentsProgram::classChecked);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(checked.wait(5000));
        QVERIFY(!window.isClassOffered());
        QVERIFY(!namedChild<QPushButton>(&window, QStringLiteral("cmdClass"))->isVisible());
        away = false;
        QEvent activated(QEvent::ActivationChange);
        QApplication::sendEvent(&window, &activated);
        QVERIFY(checked.wait(5000));
        QVERIFY(window.isClassOffered());
        QVERIFY(namedChild<QPushButton>(&window, QStringLiteral("cmdClass"))->isVisible());
        QCOMPARE(asked.load(), 2);
        // Known now: activating the window again does not ask again.
        QApplication::sendEvent(&window, &activated);
        QTest::qWait(100);
        QCOMPARE(asked.load(), 2);
    }
};

QTEST_MAIN(TestClassPage)
#include "tst_classpage.moc"
