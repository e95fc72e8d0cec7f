// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/stallbench.h"
#include "bench/delayproxy.h"
#include "bench/stallprobe.h"
#include "parents/classpage.h"
#include "parents/progresspage.h"
#include "platform/feedback.h"
#include "record/recorddatabase.h"
#include "record/recordserver.h"
#include "record/recordservice.h"
#include "report/classreport.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "privatepostgres.h"

namespace {

constexpr int kPupils = 30;
constexpr int kAnswersEach = 2000;
constexpr int kFarDelayMs = 100; // each way: a round trip of 200 ms
constexpr double kFrameMs = StallProbe::frameMs;
// Every step's reads together, at 200 ms a round trip, end well within this.
constexpr int kStepLimitMs = 60000;
// After the data is in, the page's layout and paint still run on the thread.
constexpr int kSettleMs = 200;

class QuietFeedback final : public Feedback {
public:
    void message(const QString &text, const QString &, BoxStyle, std::function<void()> closed) override
    {
        messages.append(text);
        // As a box closed at once, from the event loop as a click on OK.
        if (closed)
            QTimer::singleShot(0, std::move(closed));
    }
    void ask(const QString &text, const QString &, const QString &, const QString &, std::function<void(bool)>) override
    {
        messages.append(text);
    }
    void beep() override { }
    void playSound(const QString &) override { }
    QStringList messages;
};

// The first cell of a grid that holds a fact the pupil or the class was
// asked, found without asking the source anything.
QModelIndex askedCell(const QTableView *view)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return {};
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (const auto *family = qobject_cast<const FactGridModel *>(model);
                family && family->state(row, column) != FactMastery::NeverAsked)
                return model->index(row, column);
            if (const auto *grid = qobject_cast<const ClassGridModel *>(model); grid && grid->fact(row, column))
                return model->index(row, column);
        }
    }
    return {};
}

// The pointed cell's details are on the line under the grid: at once for
// the class grid, which has them with its counts, once read for a pupil's.
bool detailsShown(const QTableView *view)
{
    const QModelIndex cell = askedCell(view);
    if (const auto *family = qobject_cast<const FactGridModel *>(cell.model()))
        return family->hasDetails(cell.row(), cell.column());
    return cell.isValid();
}

// The mouse comes to rest on a cell: it moves there (the line under the
// grid tells the cell's details) and stays (its tooltip).
bool pointAt(QTableView *view)
{
    const QModelIndex cell = askedCell(view);
    if (!cell.isValid())
        return false;
    view->scrollTo(cell);
    const QPoint at = view->visualRect(cell).center();
    const QPoint global = view->viewport()->mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QHelpEvent rest(QEvent::ToolTip, at, global);
    QApplication::sendEvent(view->viewport(), &rest);
    return true;
}

// The school's server, reached as its accounts through the proxy.
struct StallServer {
    quint16 port = 0;
    QString teacher;
    QString pupil; // the pupil whose report is opened
    QString uri(const QString &role) const
    {
        return QStringLiteral("postgresql:///chalkpad?host=127.0.0.1&port=%1&user=%2").arg(port).arg(role);
    }
};

// What the steps make; it all goes with it, the pages before the services
// they read.
struct StallPages {
    std::unique_ptr<RecordService> school;
    std::unique_ptr<RecordService> own;
    std::unique_ptr<ClassPage> classPage;
    std::unique_ptr<ProgressPage> ownPage;
    std::unique_ptr<QObject> program = std::make_unique<QObject>(); // what the program's own reads report to
    bool classOffered = false;
    bool classRead = false;
    bool reportRead = false;
    bool ownChecked = false;
    bool ownShown = false;
};

struct StallStep {
    const char *name;
    std::function<void()> start; // on the window's thread, as a click's handler
    std::function<bool()> shown; // the page shows what the step asked for
};

bool gridShown(const ProgressPage *page)
{
    return page && !page->isEmptyShown() && askedCell(page->findChild<QTableView *>(QStringLiteral("grid0"))).isValid();
}

// The steps timed, in the order they run: the one place that knows how the
// pages are made, opened and read, to change when the pages change.
std::vector<StallStep> stallSteps(StallPages &pages, const StallServer &server, Feedback &feedback)
{
    return {
        {"the program starts until the school's server says the account teaches (the Class button waits for it)",
         [&] {
             // As the parents' program at its start: the school's service,
             // whose connection opens at this first query, asked whether the
             // account teaches before the Class page is offered at all.
             pages.school = RecordService::forServer(server.uri(server.teacher));
             pages.school->run<bool>(
                 pages.program.get(), [](RecordQueries &queries) { return queries.teaches(); },
                 [&pages](Result<bool> teaches) { pages.classOffered = teaches.ok() && *teaches; });
         },
         [&] { return pages.classOffered; }},
        {"the Class page opens until it shows the class",
         [&] {
             // As the Class button opens it: the page over the program's
             // school service.
             pages.classPage = std::make_unique<ClassPage>(*pages.school, feedback);
             QObject::connect(pages.classPage.get(), &ClassPage::classRead, [&pages] { pages.classRead = true; });
             QObject::connect(pages.classPage.get(), &ClassPage::reportRead, [&pages] { pages.reportRead = true; });
             pages.classPage->resize(1100, 760);
             pages.classPage->show();
             pages.classPage->activateWindow();
         },
         [&] {
             return pages.classRead && pages.classPage->listedNames().size() == kPupils
                    && !pages.classPage->isEmptyShown();
         }},
        {"a cell of the class grid pointed at",
         [&] {
             if (auto *tabs = pages.classPage->findChild<QTabWidget *>(QStringLiteral("tabsClass")))
                 tabs->setCurrentIndex(1);
             pointAt(pages.classPage->findChild<QTableView *>(QStringLiteral("classGrid0")));
         },
         [&] { return detailsShown(pages.classPage->findChild<QTableView *>(QStringLiteral("classGrid0"))); }},
        {"a pupil's report (the Progress page) opens as the teacher",
         [&] { pages.classPage->selectPupil(server.pupil); },
         [&] {
             return pages.reportRead && pages.classPage->isReportShown() && gridShown(pages.classPage->pupilReport());
         }},
        {"a cell of the pupil's grid pointed at",
         [&] { pointAt(pages.classPage->pupilReport()->findChild<QTableView *>(QStringLiteral("grid0"))); },
         [&] {
             return detailsShown(pages.classPage->pupilReport()->findChild<QTableView *>(QStringLiteral("grid0")));
         }},
        {"the pupil's program starts until the school's server says the account does not teach",
         [&] {
             // As the parents' program starts for a pupil at school: its
             // service of the school's server opens the pupil's connection
             // at the class check, and keeps it.
             pages.own = RecordService::forServer(server.uri(server.pupil));
             pages.own->run<bool>(
                 pages.program.get(), [](RecordQueries &queries) { return queries.teaches(); },
                 [&pages](Result<bool> teaches) { pages.ownChecked = teaches.ok() && !*teaches; });
         },
         [&] { return pages.ownChecked; }},
        {"the Progress page opens over a pupil's own record on the server",
         [&] {
             // As the Progress button opens the family's record: a service
             // of the record (here the pupil's own on the server, over the
             // connection the program keeps), the page over it, reading
             // beside the window.
             pages.ownPage = std::make_unique<ProgressPage>(*pages.own);
             QObject::connect(pages.ownPage.get(), &ProgressPage::childShown, [&pages] { pages.ownShown = true; });
             pages.ownPage->resize(900, 760);
             pages.ownPage->show();
             pages.ownPage->raise();
             pages.ownPage->activateWindow();
         },
         [&] { return pages.ownShown && gridShown(pages.ownPage.get()); }},
        {"a cell of the pupil's own grid pointed at",
         [&] { pointAt(pages.ownPage->findChild<QTableView *>(QStringLiteral("grid0"))); },
         [&] { return detailsShown(pages.ownPage->findChild<QTableView *>(QStringLiteral("grid0"))); }},
    };
}

// A class of kPupils with kAnswersEach answers each over the last six weeks
// (the four operations in turns, one answer in five wrong), written through
// the server's own trigger, a teacher, and a group of half the class.
QString fillClass(PrivatePostgres &postgres)
{
    if (const QString error = postgres.start(); !error.isEmpty())
        return error;
    if (Result<void> done = setupRecordServer(postgres.uri(QStringLiteral("postgres"))); !done)
        return done.message();
    QStringList statements {QStringLiteral("CREATE ROLE teacher LOGIN IN ROLE chalkpad_teacher")};
    const QString created = QDateTime::currentDateTimeUtc().addDays(-60).toString(Qt::ISODateWithMs);
    for (int pupil = 1; pupil <= kPupils; ++pupil) {
        const QString name = QStringLiteral("pupil%1").arg(pupil);
        const QString child = QStringLiteral("(SELECT id FROM children WHERE name = '%1')").arg(name);
        statements << QStringLiteral("CREATE ROLE %1 LOGIN").arg(name)
                   << QStringLiteral("INSERT INTO children (name, position, created) VALUES ('%1', %2, '%3')")
                          .arg(name)
                          .arg(pupil)
                          .arg(created)
                   << QStringLiteral("INSERT INTO sessions (child, started, options) VALUES (%1, '%2', '')")
                          .arg(child, created)
                   << QStringLiteral(
                          "INSERT INTO answers (session, child, at, operation, top, bottom, given, verdict, millis)"
                          " SELECT (SELECT id FROM sessions WHERE child = %1 LIMIT 1), %1,"
                          " to_char((now() AT TIME ZONE 'UTC') - (%2 - i) * interval '30 minutes',"
                          " 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'),"
                          " (ARRAY['add', 'subtract', 'multiply', 'divide'])[(k + 1)::int],"
                          " CASE k WHEN 1 THEN a + b WHEN 3 THEN a * b ELSE a END, b, '0',"
                          " CASE WHEN (i * 31 + %3) % 5 = 0 THEN 'wrong' ELSE 'correct' END, 1000 + (i * 37) % 5000"
                          " FROM (SELECT i, (i * 7919 + %3) % 13 AS a, (i * 104729) % 12 + 1 AS b, (i / 50) % 4 AS k"
                          " FROM generate_series(1::bigint, %2) AS i) g ORDER BY i")
                          .arg(child)
                          .arg(kAnswersEach)
                          .arg(pupil);
    }
    // VACUUM on its own: psql runs one -c's statements in one transaction.
    for (const QString &batch : {statements.join(QStringLiteral(";\n")), QStringLiteral("VACUUM ANALYZE")})
        if (const QString error = postgres.sql(QStringLiteral("postgres"), QStringLiteral("chalkpad"), batch);
            !error.isEmpty())
            return error;
    Result<std::unique_ptr<ClassSource>> teacher = ClassSource::openServer(postgres.uri(QStringLiteral("teacher")));
    if (!teacher)
        return teacher.message();
    QStringList blue;
    for (int pupil = 1; pupil <= kPupils; pupil += 2)
        blue << QStringLiteral("pupil%1").arg(pupil);
    if (Result<void> done = (*teacher)->setGroup(QStringLiteral("Blue"), blue); !done)
        return done.message();
    return QString();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double most(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

struct StepFigures {
    std::vector<double> stall, lost, shown;
    // The step's own call (a page made and shown, a cell pointed at): what
    // of the stall is the window's own work rather than a wait.
    std::vector<double> call;
    // The round trips to the server until the page showed it (the
    // connection's opening included), counted by the proxy.
    std::vector<double> trips;
    QString gaps; // the last round's stalls over a frame, with when each ended
    int missed = 0; // times the page did not show its data within the limit
};

} // namespace

void benchStall(int rounds)
{
    PrivatePostgres postgres;
    if (const QString error = fillClass(postgres); !error.isEmpty()) {
        std::printf("stall: no private PostgreSQL server with a class: %s\n", qPrintable(error));
        return;
    }
    const QString socketFolder
        = QUrlQuery(QUrl(postgres.uri(QStringLiteral("postgres")))).queryItemValue(QStringLiteral("host"));
    DelayProxy proxy(socketFolder + QStringLiteral("/.s.PGSQL.5432"), kFarDelayMs);
    if (proxy.port() == 0) {
        std::printf("stall: the delaying proxy could not listen\n");
        return;
    }
    StallServer server {proxy.port(), QStringLiteral("teacher"), QStringLiteral("pupil7")};
    QuietFeedback feedback;

    // A round trip through the proxy, to show the distance is there, and a
    // connection's opening, which every page's first read waits for.
    std::vector<double> trips, opens;
    int openTrips = 0;
    for (const int delay : {0, kFarDelayMs}) {
        proxy.setDelay(delay);
        const int tripsBefore = proxy.roundTrips();
        QElapsedTimer open;
        open.start();
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(server.uri(server.teacher));
        opens.push_back(open.nsecsElapsed() / 1e6);
        openTrips = proxy.roundTrips() - tripsBefore;
        if (!db) {
            std::printf("stall: %s\n", qPrintable(db.message()));
            return;
        }
        QSqlQuery query((*db)->connection());
        query.prepare(QStringLiteral("SELECT 1"));
        QElapsedTimer t;
        t.start();
        query.exec();
        query.next();
        trips.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("stall: %d pupils with %d answers each on a private server; a prepared SELECT 1 through the proxy"
                " near %.1f ms, far %.1f ms; opening a connection (RecordDatabase::openServer) near %.1f ms, far"
                " %.1f ms, %d round trips\n",
                kPupils, kAnswersEach, trips[0], trips[1], opens[0], opens[1], openTrips);
    std::fflush(stdout);

    StallProbe probe;
    std::vector<double> idle;
    std::vector<StepFigures> near, far;
    std::vector<const char *> names;
    for (int round = 0; round < rounds + 1; ++round) {
        // The probe on a thread with nothing to do: the machine's own noise.
        probe.start();
        turnUntil([&probe] { return probe.elapsedMs() >= 1000; }, 2000);
        probe.stop();
        if (round > 0)
            idle.push_back(probe.longestMs());
        // Near, then far: each pair of figures is taken moments apart.
        for (const int delay : {0, kFarDelayMs}) {
            proxy.setDelay(delay);
            StallPages pages;
            const std::vector<StallStep> steps = stallSteps(pages, server, feedback);
            std::vector<StepFigures> &figures = delay ? far : near;
            figures.resize(steps.size());
            names.clear();
            for (size_t i = 0; i < steps.size(); ++i) {
                names.push_back(steps[i].name);
                probe.start();
                const int tripsBefore = proxy.roundTrips();
                QElapsedTimer callClock;
                callClock.start();
                steps[i].start();
                const double callMs = callClock.nsecsElapsed() / 1e6;
                const bool shown = turnUntil(steps[i].shown, kStepLimitMs);
                const double shownMs = probe.elapsedMs();
                const int stepTrips = proxy.roundTrips() - tripsBefore;
                const double until = shownMs + kSettleMs;
                turnUntil([&probe, until] { return probe.elapsedMs() >= until; }, kSettleMs * 10);
                probe.stop();
                if (round == 0)
                    continue; // the first round warms the server, the fonts and the style
                if (!shown)
                    ++figures[i].missed;
                figures[i].stall.push_back(probe.longestMs());
                figures[i].lost.push_back(probe.overFrameMs());
                figures[i].shown.push_back(shownMs);
                figures[i].call.push_back(callMs);
                figures[i].trips.push_back(stepTrips);
                figures[i].gaps.clear();
                for (const StallProbe::Gap &gap : probe.gapsOverFrame())
                    figures[i].gaps += QStringLiteral(" %1 ms ending at %2 ms;")
                                           .arg(gap.widthMs, 0, 'f', 1)
                                           .arg(gap.endMs, 0, 'f', 0);
            }
            // The pages close between rounds, outside the figures.
            pages.ownPage.reset();
            pages.classPage.reset();
            turnUntil([] { return false; }, 500);
        }
    }
    std::printf("stall: the probe on an idle window thread (1 s): longest gap median %.1f ms, worst %.1f ms over %d"
                " rounds (the machine's own noise)\n",
                median(idle), most(idle), rounds);
    for (size_t i = 0; i < names.size(); ++i) {
        const StepFigures &f = far[i];
        const StepFigures &n = near[i];
        std::printf("stall: %s, server 200 ms away: longest stall of the window's thread median %.1f ms, worst %.1f ms"
                    " over %d rounds (target under %.0f ms): %s; the step's own call %.1f ms of it; time in stalls"
                    " over a frame %.0f ms; shown after %.0f ms, %.0f round trips%s\n",
                    names[i], median(f.stall), most(f.stall), rounds, kFrameMs,
                    most(f.stall) < kFrameMs ? "met" : "NOT met", median(f.call), median(f.lost), median(f.shown),
                    median(f.trips),
                    f.missed ? qPrintable(
                        QStringLiteral(" (NOT shown within %1 s in %2 rounds)").arg(kStepLimitMs / 1000).arg(f.missed))
                             : "");
        std::printf("  beside it, the server near: longest stall median %.1f ms, worst %.1f ms, the step's own call"
                    " %.1f ms; shown after %.0f ms\n",
                    median(n.stall), most(n.stall), median(n.call), median(n.shown));
        if (!f.gaps.isEmpty() || !n.gaps.isEmpty())
            std::printf("  the last round's stalls over a frame, far:%s near:%s\n",
                        qPrintable(f.gaps.isEmpty() ? QStringLiteral(" none") : f.gaps),
                        qPrintable(n.gaps.isEmpty() ? QStringLiteral(" none") : n.gaps));
    }
    if (!feedback.messages.isEmpty())
        std::printf("  page messages: %s\n", qPrintable(feedback.messages.join(QStringLiteral(" | "))));
}
