// SPDX-License-Identifier: GPL-3.0-or-later
// Speed and memory figures of the program's hot paths, each beside a bare
// Qt baseline measured in the same run. Run it on the platform you care
// about (under Xvfb: QT_QPA_PLATFORM=xcb; headless: offscreen).
//
//   chalkpad-bench [rounds] [load] [go] [record] [startup] [memory] [cold] [zoom] [replace] [text] [report]
//                  [school] [classgrid] [stall] [readaloud] [readaloud-turns]
//
// rounds (default 30) is the number of interleaved rounds of the in-process
// load and startup figures and of the cold starts (at least 20 of those; at
// most ten for replace and text); naming figures runs only those.
//
// The bench keeps to a private temporary folder: its own media folder
// (XDG_DATA_HOME points there before Qt starts) holding ten 1920 x 1080
// pictures it draws itself, and its own option stores, so neither the user's
// pictures nor the user's options take part or are touched. Memory and cold
// start figures come from child processes: the bench runs itself again with
// "--child MODE ...". Set CHALKPAD_BENCH_KEEP to keep the folder, e.g. to
// profile a child by hand.
#include "bench/stallbench.h"
#include "bench/stallprobe.h"
#include "board/program.h"
#include "common/background.h"
#include "common/random.h"
#include "media/mediadir.h"
#include "platform/desktopfeedback.h"
#include "parents/picturereplace.h"
#include "parents/progresspage.h"
#include "platform/feedback.h"
#include "platform/startup.h"
#include "platform/windowsystem.h"
#include "record/learningrecord.h"
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/recordcsv.h"
#include "record/recordserver.h"
#include "record/recordservice.h"
#include "record/serversync.h"
#include "report/classreport.h"
#include "report/progresssource.h"
#include "reward/drawingsurface.h"
#include "reward/picturewindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "privatepostgres.h"

#ifdef CHALKPAD_BENCH_XCB
#include <xcb/xcb.h>
#endif

namespace {

constexpr int kPictureWidth = 1920;
constexpr int kPictureHeight = 1080;
constexpr qint64 kDecodedPictureBytes = qint64(kPictureWidth) * kPictureHeight * 4;
constexpr int kGrid = 10;
constexpr int kTextBytes = 64 * 1024;
// The Progress page's reads of a million answers end well within this.
constexpr int kReportLimitMs = 120000;

class SilentFeedback final : public Feedback {
public:
    void message(const QString &text, const QString &, BoxStyle, std::function<void()> closed) override
    {
        messages.append(text);
        if (closed)
            closed();
    }
    void ask(const QString &text, const QString &, const QString &, const QString &, std::function<void(bool)>) override
    {
        messages.append(text);
    }
    void beep() override { }
    void playSound(const QString &) override { }
    QStringList messages;
};

// Counts the paint events a widget receives.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget *w) : m_widget(w) { w->installEventFilter(this); }
    ~PaintProbe() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    int paints = 0;
    QRect lastRect;
    void reset() { paints = 0; }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            lastRect = static_cast<QPaintEvent *>(e)->rect();
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
};

// Waits until the window system has taken every request made so far, so a
// frame handed to it counts as shown. Only the X11 platform has a server to
// wait for; elsewhere a flushed backing store is as far as a frame goes.
void windowSystemRoundTrip()
{
#ifdef CHALKPAD_BENCH_XCB
    // The offscreen platform answers to the X11 interface too, without a
    // connection.
    static xcb_connection_t *const c = [] {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        return QGuiApplication::platformName() == QLatin1String("xcb") && x11 ? x11->connection() : nullptr;
    }();
    if (c)
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
#endif
}

// Spins the event loop until every probe has seen a paint (or 5 s passed).
// No QTest::qWaitFor*: those sleep 10 ms between looks, which would swamp
// the figures.
bool waitForPaints(std::initializer_list<const PaintProbe *> probes)
{
    QElapsedTimer t;
    t.start();
    auto done = [&probes] {
        return std::all_of(probes.begin(), probes.end(), [](const PaintProbe *p) { return p->paints > 0; });
    };
    while (!done()) {
        if (t.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    windowSystemRoundTrip();
    return true;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t rank = size_t(std::ceil(p * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

double most(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

const char *verdict(bool met)
{
    return met ? "met" : "NOT met";
}

qint64 nowNs()
{
    // CLOCK_MONOTONIC: the same clock in every process, so a child can
    // measure from a moment its parent took.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QByteArray loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').mid(0, 3).join(' ') : QByteArray("?");
}

// ---- the bench's own media folder and option stores ------------------------

// A busy picture (gradients and a few hundred soft shapes), so the file is no
// easier to read than a photograph saved as a bitmap.
QImage drawPicture(int index)
{
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, kPictureWidth, kPictureHeight);
    sky.setColorAt(0, QColor::fromHsv((index * 36) % 360, 120, 250));
    sky.setColorAt(1, QColor::fromHsv((index * 36 + 150) % 360, 200, 120));
    p.fillRect(image.rect(), sky);
    QRandomGenerator rng(quint32(1000 + index));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 300; ++i) {
        p.setBrush(
            QColor::fromHsv(rng.bounded(360), 80 + rng.bounded(175), 80 + rng.bounded(175), 60 + rng.bounded(195)));
        const int r = 10 + rng.bounded(140);
        p.drawEllipse(QPoint(rng.bounded(kPictureWidth), rng.bounded(kPictureHeight)), r, r * 2 / 3);
    }
    return image;
}

// The ten pictures 100.bmp ... 109.bmp, as 24-bit bitmaps.
bool writePictures()
{
    const QString dir = mediaDirectory();
    if (!QDir().mkpath(dir))
        return false;
    for (int i = 0; i < 10; ++i) {
        const QString path = dir + QString::number(100 + i) + QStringLiteral(".bmp");
        if (!drawPicture(i).save(path, "BMP"))
            return false;
    }
    return true;
}

// An option store with the picture reward on or off, a 10 x 10 grid and no
// sounds; everything else keeps its default (Add, no negatives).
QString writeStore(const QString &dir, bool pictures)
{
    const QString path = dir + (pictures ? QStringLiteral("/store-pictures.ini") : QStringLiteral("/store-board.ini"));
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(QStringLiteral("Startup"));
    store.setValue(QStringLiteral("mnu10by10"), QStringLiteral("True"));
    store.setValue(QStringLiteral("mnu5by5"), QStringLiteral("False"));
    store.setValue(QStringLiteral("mnuSounds"), QStringLiteral("False"));
    store.setValue(QStringLiteral("mnuBitmap"), pictures ? QStringLiteral("True") : QStringLiteral("False"));
    store.endGroup();
    store.sync();
    return path;
}

// ---- windows under test ------------------------------------------------------

QMainWindow *makeBareWindow()
{
    auto *w = new QMainWindow;
    w->setWindowTitle(QStringLiteral("bare"));
    auto *c = new QWidget;
    c->setFixedSize(324, 239);
    w->setCentralWidget(c);
    return w;
}

// The bare window with one line of text: the least a window that shows any
// text pays, since the first text starts the font system. The board's cold
// start is held against it.
QMainWindow *makeBareTextWindow()
{
    auto *w = new QMainWindow;
    w->setWindowTitle(QStringLiteral("bare"));
    auto *c = new QLabel(QStringLiteral("12 + 7"));
    c->setFixedSize(324, 239);
    w->setCentralWidget(c);
    return w;
}

// The least a window with menus and text pays: a menu bar with the board's
// four menus and their items, and one label. Printed beside the board's load,
// without a target: the board shows far more than this.
QMainWindow *makeBareMenuWindow()
{
    auto *w = new QMainWindow;
    w->setWindowTitle(QStringLiteral("bare"));
    const int items[] = {4, 6, 5, 3};
    int menu = 0;
    for (const char *title : {"&Program", "&Math", "&Options", "&View"}) {
        QMenu *m = w->menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < items[menu]; ++i)
            m->addAction(QStringLiteral("Item %1").arg(i))->setCheckable(menu == 1 || menu == 2);
        ++menu;
    }
    auto *c = new QLabel(QStringLiteral("12 + 7"));
    c->setFixedSize(324, 239);
    w->setCentralWidget(c);
    return w;
}

// A menu's items copied into another: titles, check marks, shortcuts and
// submenus, none of them connected to anything.
void copyMenuItems(const QList<QAction *> &items, QWidget *into)
{
    for (const QAction *item : items) {
        if (item->isSeparator()) {
            into->addAction(QStringLiteral("-"))->setSeparator(true);
        } else if (const QMenu *sub = item->menu()) {
            auto *copy = new QMenu(sub->title(), into);
            copyMenuItems(sub->actions(), copy);
            if (auto *bar = qobject_cast<QMenuBar *>(into))
                bar->addMenu(copy);
            else
                static_cast<QMenu *>(into)->addMenu(copy);
        } else {
            QAction *copy = into->addAction(item->text());
            copy->setCheckable(item->isCheckable());
            copy->setChecked(item->isChecked());
            copy->setShortcuts(item->shortcuts());
        }
    }
}

// The same colours in a palette of its own, as each new board makes its own:
// the style keeps the keys it has drawn by their palette, so a palette shared
// with the pattern would hand the copy keys already drawn, which a new board
// never gets.
QPalette ownCopy(const QPalette &palette)
{
    return palette.resolve(QPalette());
}

// The board's own Qt controls and nothing of the program: a copy of a shown
// board's menus, labels and keys (text, place, font, colours, shown or
// hidden) on a plain window of the board's colour, with no drawing of its own,
// no session and no handlers. What the board costs beyond this is the
// program's own work, which is what its load is held against.
QMainWindow *makeBoardControlsWindow(const QMainWindow &board)
{
    auto *w = new QMainWindow;
    w->setWindowTitle(board.windowTitle());
    w->setPalette(ownCopy(board.palette()));
    w->menuBar()->setPalette(ownCopy(board.menuBar()->palette()));
    copyMenuItems(board.menuBar()->actions(), w->menuBar());
    auto *central = new QWidget;
    central->setFixedSize(board.centralWidget()->size());
    central->setAutoFillBackground(true);
    for (QObject *child : board.centralWidget()->children()) {
        QWidget *copy = nullptr;
        if (const auto *label = qobject_cast<QLabel *>(child)) {
            auto *l = new QLabel(label->text(), central);
            l->setAlignment(label->alignment());
            copy = l;
        } else if (const auto *button = qobject_cast<QPushButton *>(child)) {
            auto *b = new QPushButton(button->text(), central);
            b->setAutoDefault(false);
            copy = b;
        }
        if (!copy)
            continue;
        const auto *original = static_cast<QWidget *>(child);
        copy->setGeometry(original->geometry());
        copy->setFont(original->font());
        if (original->testAttribute(Qt::WA_SetPalette))
            copy->setPalette(ownCopy(original->palette()));
        copy->setVisible(!original->isHidden());
    }
    w->setCentralWidget(central);
    return w;
}

PictureWindow *pictureWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *pic = qobject_cast<PictureWindow *>(w); pic && pic->isVisible())
            return pic;
    return nullptr;
}

// The picture window of a board just shown: it comes after the board's first
// frame (or null after 5 s).
PictureWindow *waitForPictureWindow()
{
    QElapsedTimer t;
    t.start();
    PictureWindow *picture = pictureWindow();
    while (!picture && t.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        picture = pictureWindow();
    }
    return picture;
}

template <typename T> T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found) {
        std::fprintf(stderr, "no %s in the board\n", name);
        std::exit(2);
    }
    return found;
}

// Types the right answer to the problem on the board on its keypad (Add, no
// negatives: never a minus sign).
void typeRightAnswer(Program &program)
{
    const QString answer = QString::number(program.session().drill().expectedAnswer());
    for (QChar digit : answer)
        child<QPushButton>(&program.board(), qPrintable(QStringLiteral("keypad") + digit))->click();
}

// ---- board load to first frame (in process) ----------------------------------

std::shared_ptr<QMainWindow> makeBare()
{
    return std::shared_ptr<QMainWindow>(makeBareWindow());
}

// The board of a whole program, which goes when the board is let go.
std::shared_ptr<QMainWindow> makeProgramBoard(Feedback &feedback, QSettings &store)
{
    auto program = std::make_shared<Program>(feedback, programRandom(), &store);
    return std::shared_ptr<QMainWindow>(program, &program->board());
}

// Creates a window, shows it and waits for its first painted frame.
// The window is shared with whatever owns it (the board's program).
double timeToFirstFrame(const std::function<std::shared_ptr<QMainWindow>()> &make)
{
    QElapsedTimer t;
    t.start();
    std::shared_ptr<QMainWindow> w = make();
    PaintProbe probe(w->centralWidget());
    w->show();
    if (!waitForPaints({&probe}))
        std::fprintf(stderr, "no first frame\n");
    const double ms = t.nsecsElapsed() / 1e6;
    w.reset();
    QCoreApplication::processEvents();
    return ms;
}

void benchBoardLoad(int rounds, const QString &boardStorePath, const QString &pictureStorePath)
{
    SilentFeedback feedback;
    QSettings boardStore(boardStorePath, QSettings::IniFormat);
    QSettings pictureStore(pictureStorePath, QSettings::IniFormat);
    std::vector<double> board, withPicture, bare, bareMenu, controls;
    auto makeBoard = [&] { return makeProgramBoard(feedback, boardStore); };
    auto makeWithPicture = [&] { return makeProgramBoard(feedback, pictureStore); };
    auto makeBareMenu = [] { return std::shared_ptr<QMainWindow>(makeBareMenuWindow()); };
    // The pattern of the board's controls is a board as it stands shown.
    const std::shared_ptr<QMainWindow> pattern = makeBoard();
    pattern->show();
    QCoreApplication::processEvents();
    auto makeControls = [&pattern] { return std::shared_ptr<QMainWindow>(makeBoardControlsWindow(*pattern)); };
    pattern->hide();
    // Warm every path once (fonts, style, platform), then interleave.
    timeToFirstFrame(makeBoard);
    timeToFirstFrame(makeBare);
    timeToFirstFrame(makeBareMenu);
    timeToFirstFrame(makeControls);
    for (int i = 0; i < rounds; ++i) {
        board.push_back(timeToFirstFrame(makeBoard));
        bare.push_back(timeToFirstFrame(makeBare));
        bareMenu.push_back(timeToFirstFrame(makeBareMenu));
        controls.push_back(timeToFirstFrame(makeControls));
    }
    // Apart, and after: handing picture-sized buffers back and forth changes
    // what the allocator has at hand, and with it the cost of the small
    // windows beside.
    timeToFirstFrame(makeWithPicture);
    for (int i = 0; i < rounds; ++i)
        withPicture.push_back(timeToFirstFrame(makeWithPicture));

    const double b = median(board), p = median(withPicture), r = median(bare), m = median(bareMenu),
                 c = median(controls);
    std::printf("board load to first frame (in process, picture reward off): median %.3f ms; bare window with the"
                " board's own Qt controls (its labels, keys and menus; none of the program's code) %.3f ms; ratio"
                " %.2f (target <= 1.20): %s\n",
                b, c, b / c, verdict(b <= 1.2 * c));
    std::printf("  bare window with a menu bar and a label %.3f ms (ratio %.2f, no target)\n", m, b / m);
    std::printf("  empty bare window %.3f ms (ratio %.2f, no target)\n", r, b / r);
    std::printf("  with the picture reward on (1920x1080 picture loaded; its window is shown after this frame):"
                " median %.3f ms (no target)\n",
                p);
    if (!feedback.messages.isEmpty())
        std::printf("  board messages: %s\n", qPrintable(feedback.messages.join(QStringLiteral(" | "))));
}

// ---- Go! with a right answer ----------------------------------------------

// A board with the picture reward on, shown, with both windows painted.
struct ShownBoard {
    SilentFeedback feedback;
    QSettings store;
    Program program;
    BoardWindow &board;
    PictureWindow *picture = nullptr;
    DrawingSurface *surface = nullptr;

    explicit ShownBoard(const QString &storePath)
        : store(storePath, QSettings::IniFormat), program(feedback, programRandom(), &store), board(program.board())
    {
        board.show();
        board.activateWindow();
        picture = waitForPictureWindow();
        if (!picture) {
            std::fprintf(stderr, "the picture window did not open: %s\n",
                         qPrintable(feedback.messages.join(QStringLiteral(" | "))));
            std::exit(2);
        }
        surface = picture->drawingSurface();
        // The picture window opened right after the board's first frame, so
        // its first paint may be gone already: give both windows time to
        // settle.
        if (!QTest::qWaitForWindowExposed(&board, 5000) || !QTest::qWaitForWindowExposed(picture, 5000))
            std::fprintf(stderr, "the windows were not shown\n");
        QTest::qWait(100);
    }
};

// With record, the learning record listens as in the program, and the time
// its slot takes on the window's thread is measured on each answer.
// With a server, the record also sends every answer there, as at a school.
// With readAloud, View > Read Aloud is on and each new problem is said
// through whatever speech engine this computer has.
// Gives the median.
double benchGo(const QString &storePath, int pictures, bool record = false, const QString &server = QString(),
               bool readAloud = false)
{
    ShownBoard shown(storePath);
    BoardWindow &board = shown.board;
    if (readAloud) {
        auto *item = child<QAction>(&board, "mnuReadAloud");
        item->trigger();
        // The engine is made on the first sentence; one that fails greys the item.
        QTest::qWait(500);
        std::printf("with Read Aloud on (speech engine %s):\n",
                    item->isEnabled() && shown.program.session().options().readAloud ? "speaking" : "not available");
    }
    std::unique_ptr<LearningRecord> learningRecord;
    std::vector<double> recordTimes;
    if (record) {
        RecordWriterSettings session {recordFilePath(), 0, optionsText(shown.program.session().options())};
        session.server = server;
        learningRecord = std::make_unique<LearningRecord>(session);
        QObject::connect(&shown.program.session(), &Session::answerJudged, learningRecord.get(),
                         [&](const JudgedAnswer &answer) {
                             QElapsedTimer t;
                             t.start();
                             learningRecord->addAnswer(answer);
                             recordTimes.push_back(t.nsecsElapsed() / 1e6);
                         });
    }
    auto *go = child<QPushButton>(&board, "goButton");
    auto *restart = child<QAction>(&board, "mnuRestart");
    PaintProbe surfacePaint(shown.surface), answerPaint(child<QLabel>(&board, "answerLabel"));

    std::vector<double> times;
    qint64 pieceArea = 0, paintedArea = 0;
    for (int picture = 0; picture < pictures; ++picture) {
        // The hundredth right answer would open the modal completion
        // dialog; a restart (not timed) brings a fresh picture first.
        restart->trigger();
        surfacePaint.reset();
        waitForPaints({&surfacePaint});
        const QSize drawing = shown.picture->pictureSize();
        for (int piece = 0; piece < kGrid * kGrid - 1; ++piece) {
            typeRightAnswer(shown.program);
            QCoreApplication::processEvents(); // the typed answer is on screen before Go!
            surfacePaint.reset();
            answerPaint.reset();
            QElapsedTimer t;
            t.start();
            go->click();
            const bool ok = waitForPaints({&surfacePaint, &answerPaint});
            times.push_back(t.nsecsElapsed() / 1e6);
            if (!ok)
                std::fprintf(stderr, "a piece was not painted\n");
            pieceArea += qint64(drawing.width() / kGrid) * (drawing.height() / kGrid);
            paintedArea += qint64(surfacePaint.lastRect.width()) * surfacePaint.lastRect.height();
        }
    }
    const double med = median(times), p95 = percentile(times, 0.95), p99 = percentile(times, 0.99);
    if (record) {
        const double recordP99 = percentile(recordTimes, 0.99);
        std::printf("  with the learning record listening%s: Go! median %.3f ms, p95 %.3f ms, p99 %.3f ms; the record's"
                    " own share on the window's thread: median %.4f ms, p99 %.4f ms over %zu answers"
                    " (target p99 < 0.2 ms): %s\n",
                    server.isEmpty() ? "" : " and sending to a school's server 200 ms slow", med, p95, p99,
                    median(recordTimes), recordP99, recordTimes.size(), verdict(recordP99 < 0.2));
        learningRecord.reset(); // writes what is left
        if (Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(recordFilePath()); db.ok()) {
            const QByteArray csv = answersCsv(**db, RecordChildren(**db).first(defaultChildName()).value()).value();
            std::printf("  answers in the record afterwards: %lld\n", qint64(csv.count('\n')) - 1);
        }
        if (!server.isEmpty()) {
            if (Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(server); db.ok()) {
                QSqlQuery query((*db)->connection());
                query.exec(QStringLiteral("SELECT COUNT(*) FROM answers"));
                std::printf("  answers on the server when the board closed: %lld\n",
                            query.next() ? query.value(0).toLongLong() : -1);
            }
        }
        return med;
    }
    std::printf("%sGo! with a right answer to next problem and piece on screen (10x10, 1920x1080): median %.3f ms,"
                " p95 %.3f ms, p99 %.3f ms over %zu answers (target median <= 1 ms): %s\n",
                readAloud ? "  " : "", med, p95, p99, times.size(), verdict(med <= 1.0));
    std::printf("  drawing surface repainted %.2f x the piece area per answer\n",
                pieceArea ? double(paintedArea) / double(pieceArea) : 0.0);
    const Drill &drill = shown.program.session().drill();
    if (drill.correctCount() != qint64(times.size()))
        std::printf("  WARNING: the board counted %lld right answers\n", drill.correctCount());
    return med;
}

// Go! with Read Aloud off and on in turns, each board for two pictures, so
// that both sides are taken under the same load of a shared computer.
void benchReadAloudTurns(const QString &storePath, int turns)
{
    std::vector<double> off, on, differences;
    for (int turn = 0; turn < turns; ++turn) {
        // Which comes first changes each turn, so a trend over the run
        // favours neither.
        const bool onFirst = turn % 2;
        const double first = benchGo(storePath, 2, false, QString(), onFirst);
        const double second = benchGo(storePath, 2, false, QString(), !onFirst);
        off.push_back(onFirst ? second : first);
        on.push_back(onFirst ? first : second);
        differences.push_back(on.back() - off.back());
    }
    std::printf("Go! with Read Aloud on against off, in %d turns: median of the boards' medians %.3f ms on, %.3f ms"
                " off; difference on - off median %+.3f ms, from %+.3f to %+.3f ms (target: unchanged within noise)\n",
                turns, median(on), median(off), median(differences),
                *std::min_element(differences.begin(), differences.end()),
                *std::max_element(differences.begin(), differences.end()));
}

// ---- a school: a private PostgreSQL server ------------------------------------

// Starts the private server and sets it up as a school's administrator
// would; gives the administrator's address, or empty (said under the
// figure's name) when either fails.
QString startSchoolServer(PrivatePostgres &postgres, const char *figure)
{
    if (const QString error = postgres.start(); !error.isEmpty()) {
        std::printf("%s: no private PostgreSQL server: %s\n", figure, qPrintable(error));
        return {};
    }
    const QString admin = postgres.uri(QStringLiteral("postgres"));
    if (Result<void> done = setupRecordServer(admin); !done) {
        std::printf("%s: the server was not set up: %s\n", figure, qPrintable(done.message()));
        return {};
    }
    return admin;
}

// The board's own share with the server 200 ms away (every INSERT there
// waits that long in a trigger), then 30 pupils answering every 2 s, each
// with the program's own record and sender: how long from Go! to the
// answer's row on the server.
void benchSchool(const QString &storePath, int seconds)
{
    PrivatePostgres postgres;
    const QString admin = startSchoolServer(postgres, "school");
    if (admin.isEmpty())
        return;
    constexpr int pupils = 30;
    QStringList roles;
    for (int i = 0; i <= pupils; ++i)
        roles << QStringLiteral("CREATE ROLE pupil%1 LOGIN").arg(i);
    // When each row arrived, on the server's clock (the bench's own column).
    roles << QStringLiteral("ALTER TABLE answers ADD COLUMN arrived TIMESTAMPTZ DEFAULT clock_timestamp()")
          << QStringLiteral("CREATE FUNCTION slow() RETURNS trigger LANGUAGE plpgsql AS"
                            " $$ BEGIN PERFORM pg_sleep(0.2); RETURN NULL; END $$")
          << QStringLiteral("CREATE TRIGGER slow BEFORE INSERT ON answers FOR EACH STATEMENT EXECUTE FUNCTION slow()")
          << QStringLiteral("CREATE TRIGGER slow BEFORE INSERT ON sessions FOR EACH STATEMENT EXECUTE FUNCTION slow()");
    if (const QString error
        = postgres.sql(QStringLiteral("postgres"), QStringLiteral("chalkpad"), roles.join(QStringLiteral(";\n")));
        !error.isEmpty()) {
        std::printf("school: %s\n", qPrintable(error));
        return;
    }
    benchGo(storePath, 4, true, postgres.uri(QStringLiteral("pupil0")));
    std::fflush(stdout);

    postgres.sql(QStringLiteral("postgres"), QStringLiteral("chalkpad"),
                 QStringLiteral("DROP TRIGGER slow ON answers; DROP TRIGGER slow ON sessions"));
    QTemporaryDir homes;
    std::vector<std::thread> threads;
    for (int pupil = 1; pupil <= pupils; ++pupil) {
        threads.emplace_back([&, pupil] {
            // A writer's and a sender's thread of their own for each pupil,
            // as each board has; this thread plays the child.
            RecordWriterSettings session;
            session.path = homes.filePath(QStringLiteral("%1/record.sqlite").arg(pupil));
            session.options = QStringLiteral("mnuAdd=True");
            session.openDelayMs = 0;
            session.server = postgres.uri(QStringLiteral("pupil%1").arg(pupil));
            LearningRecord record(session);
            // The pupils do not all answer at the same moment.
            std::this_thread::sleep_for(std::chrono::milliseconds(2000 * pupil / pupils));
            for (int answered = 0; answered < seconds / 2; ++answered) {
                record.addAnswer(JudgedAnswer {Operation::Add, answered, 1, QString::number(answered + 1),
                                               Verdict::Correct, 1500, QDateTime::currentDateTimeUtc()});
                std::this_thread::sleep_for(std::chrono::seconds(2));
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(admin);
    if (!db) {
        std::printf("school: %s\n", qPrintable(db.message()));
        return;
    }
    QSqlQuery query((*db)->connection());
    query.exec(QStringLiteral("SELECT EXTRACT(EPOCH FROM arrived - at::timestamptz) * 1000 FROM answers a"
                              " JOIN children c ON c.id = a.child WHERE c.name <> 'pupil0'"));
    std::vector<double> delays;
    while (query.next())
        delays.push_back(query.value(0).toDouble());
    const qint64 expected = qint64(pupils) * (seconds / 2);
    const double p99 = delays.empty() ? 1e9 : percentile(delays, 0.99);
    std::printf("school: %d pupils answering every 2 s for %d s against one server: %zu of %lld answers arrived;"
                " Go! to the row on the server median %.0f ms, p99 %.0f ms, most %.0f ms (target every answer"
                " within 1000 ms): %s\n",
                pupils, seconds, delays.size(), expected, delays.empty() ? 0.0 : median(delays), p99,
                delays.empty() ? 0.0 : *std::max_element(delays.begin(), delays.end()),
                verdict(qint64(delays.size()) == expected && !delays.empty()
                        && *std::max_element(delays.begin(), delays.end()) < 1000));
}

// ---- a school's class grid over a million answers ------------------------------

// 30 pupils with 1,000,000 answers in all on a private server, written
// through the summaries' trigger as a pupil's answers are; then the
// teacher's class grid, beside a round trip and one pupil's own facts on the
// same connection. Also what the trigger costs a writer: 100,000 answers
// with and without it.
void benchClassGrid(int runs)
{
    PrivatePostgres postgres;
    const QString admin = startSchoolServer(postgres, "classgrid");
    if (admin.isEmpty())
        return;
    constexpr int pupils = 30;
    constexpr qint64 total = 1000000;
    if (const QString error = postgres.sql(QStringLiteral("postgres"), QStringLiteral("chalkpad"),
                                           QStringLiteral("CREATE ROLE teacher LOGIN IN ROLE chalkpad_teacher"));
        !error.isEmpty()) {
        std::printf("classgrid: %s\n", qPrintable(error));
        return;
    }
    Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(admin);
    if (!db) {
        std::printf("classgrid: %s\n", qPrintable(db.message()));
        return;
    }
    QSqlQuery query((*db)->connection());
    const auto run = [&](const QString &statement) {
        if (query.exec(statement))
            return true;
        std::printf("classgrid: %s: %s\n", qPrintable(statement.left(60)), qPrintable(query.lastError().text()));
        return false;
    };
    // Every pupil a session a day over a school year, answers a quarter of
    // an hour apart up to the first of September 2025 (the server refuses
    // times ahead of its clock); the four operations in turns of 500, one
    // answer in five wrong.
    const auto answersOf = [](const QString &child, qint64 count) {
        return QStringLiteral("INSERT INTO answers (session, child, at, operation, top, bottom, given, verdict, millis)"
                              " SELECT (SELECT id FROM sessions WHERE child = %1 LIMIT 1), %1,"
                              " to_char(timestamp '2025-09-01 07:00' + (i - %2) * interval '15 minutes',"
                              " 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'),"
                              " (ARRAY['add', 'subtract', 'multiply', 'divide'])[(k + 1)::int],"
                              " CASE k WHEN 1 THEN a + b WHEN 3 THEN a * b ELSE a END, b, '0',"
                              " CASE WHEN (i * 31) % 5 = 0 THEN 'wrong' ELSE 'correct' END, 1000 + (i * 37) % 5000"
                              " FROM (SELECT i, (i * 7919) % 13 AS a, (i * 104729) % 12 + 1 AS b, (i / 500) % 4 AS k"
                              " FROM generate_series(1::bigint, %2) AS i) g ORDER BY i")
            .arg(child)
            .arg(count);
    };
    const auto addChild = [&](const QString &name) {
        return run(QStringLiteral("INSERT INTO children (name, position, created)"
                                  " VALUES ('%1', 1, '2025-09-01T07:00:00.000Z')")
                       .arg(name))
               && run(QStringLiteral("INSERT INTO sessions (child, started, options) SELECT id,"
                                     " '2025-09-01T07:00:00.000Z', '' FROM children WHERE name = '%1'")
                          .arg(name));
    };
    const QString childOf = QStringLiteral("(SELECT id FROM children WHERE name = '%1')");

    // The writer's share: the same 100,000 answers without the trigger and
    // with it, for a pupil who is then taken out again.
    if (!addChild(QStringLiteral("trial")))
        return;
    double bare = 0, summed = 0;
    for (bool withTrigger : {false, true}) {
        if (!run(QStringLiteral("ALTER TABLE answers %1 TRIGGER answers_summarised")
                     .arg(withTrigger ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE"))))
            return;
        QElapsedTimer t;
        t.start();
        if (!run(answersOf(childOf.arg(QStringLiteral("trial")), 100000)))
            return;
        (withTrigger ? summed : bare) = t.nsecsElapsed() / 1e9;
        if (!run(QStringLiteral("DELETE FROM answers WHERE child = %1").arg(childOf.arg(QStringLiteral("trial")))))
            return;
    }
    if (!run(QStringLiteral("DELETE FROM children WHERE name = 'trial'")))
        return;
    std::printf("classgrid: 100,000 answers written in one statement: %.1f s without the summaries' trigger,"
                " %.1f s with it (%.0f us against %.0f us an answer)\n",
                bare, summed, bare * 10, summed * 10);
    std::fflush(stdout);

    QElapsedTimer fill;
    fill.start();
    for (int pupil = 1; pupil <= pupils; ++pupil) {
        const QString name = QStringLiteral("pupil%1").arg(pupil);
        const qint64 count = total / pupils + (pupil <= total % pupils ? 1 : 0);
        if (!run(QStringLiteral("CREATE ROLE %1 LOGIN").arg(name)) || !addChild(name)
            || !run(answersOf(childOf.arg(name), count)))
            return;
    }
    const double fillSeconds = fill.nsecsElapsed() / 1e9;
    if (!run(QStringLiteral("VACUUM ANALYZE")))
        return;
    if (!run(QStringLiteral("SELECT COUNT(*), (SELECT COUNT(*) FROM fact_summary),"
                            " (SELECT COUNT(*) FROM day_summary) FROM answers"))
        || !query.next())
        return;
    std::printf("classgrid: %lld answers of %d pupils written through the trigger in %.1f s (%.0f answers/s);"
                " %lld fact and %lld day summaries\n",
                query.value(0).toLongLong(), pupils, fillSeconds, double(total) / fillSeconds,
                query.value(1).toLongLong(), query.value(2).toLongLong());
    query.finish();
    std::fflush(stdout);

    Result<std::unique_ptr<ClassSource>> teacher = ClassSource::openServer(postgres.uri(QStringLiteral("teacher")));
    if (!teacher) {
        std::printf("classgrid: %s\n", qPrintable(teacher.message()));
        return;
    }
    const qint64 firstPupil = (*teacher)->children()->first().id;
    // The round trip on a teacher's connection of its own, as far away.
    Result<std::unique_ptr<RecordDatabase>> other = RecordDatabase::openServer(postgres.uri(QStringLiteral("teacher")));
    if (!other) {
        std::printf("classgrid: %s\n", qPrintable(other.message()));
        return;
    }
    QSqlQuery roundTrip((*other)->connection());
    std::vector<double> gridMs, pupilMs, tripMs;
    int facts = 0;
    for (int i = 0; i < runs + 1; ++i) {
        QElapsedTimer t;
        t.start();
        Result<QList<ClassFact>> grid = (*teacher)->classFacts();
        const double g = t.nsecsElapsed() / 1e6;
        t.restart();
        Result<QList<FactSummary>> own = (*teacher)->facts(firstPupil);
        const double p = t.nsecsElapsed() / 1e6;
        t.restart();
        roundTrip.exec(QStringLiteral("SELECT 1"));
        roundTrip.next();
        const double r = t.nsecsElapsed() / 1e6;
        if (!grid || !own) {
            std::printf("classgrid: %s\n", qPrintable(grid ? own.message() : grid.message()));
            return;
        }
        facts = int(grid->size());
        if (i == 0)
            continue; // the first warms the server's caches
        gridMs.push_back(g);
        pupilMs.push_back(p);
        tripMs.push_back(r);
    }
    std::printf("classgrid: the teacher's class grid over %lld answers of %d pupils (%d facts): median %.1f ms,"
                " p95 %.1f ms over %d runs; beside one pupil's facts %.1f ms and a round trip (SELECT 1) %.2f ms"
                " (target <= 500 ms): %s\n",
                total, pupils, facts, median(gridMs), percentile(gridMs, 0.95), runs, median(pupilMs), median(tripMs),
                verdict(percentile(gridMs, 0.95) <= 500));
}

// ---- picture switch beside a bare decode -------------------------------------

void benchStartup(const QString &storePath, int rounds)
{
    ShownBoard shown(storePath);
    BoardWindow &board = shown.board;
    auto *restart = child<QAction>(&board, "mnuRestart");
    PaintProbe surfacePaint(shown.surface);
    std::vector<double> switchMs, switchPaintedMs, decodeMs;
    for (int i = 0; i < rounds + 1; ++i) {
        surfacePaint.reset();
        QElapsedTimer t;
        t.start();
        restart->trigger();
        const double sw = t.nsecsElapsed() / 1e6;
        waitForPaints({&surfacePaint});
        const double painted = t.nsecsElapsed() / 1e6;

        // The same file, read bare: what any program showing it must pay.
        const QString path = shown.program.session().pictureFile();
        t.restart();
        QImageReader reader(path);
        const QImage image = reader.read();
        const double decode = t.nsecsElapsed() / 1e6;
        if (image.isNull() || image.size() != QSize(kPictureWidth, kPictureHeight))
            std::fprintf(stderr, "bare decode of %s failed\n", qPrintable(path));
        if (i == 0)
            continue; // warm-up
        switchMs.push_back(sw);
        switchPaintedMs.push_back(painted);
        decodeMs.push_back(decode);
    }
    const double s = median(switchMs), d = median(decodeMs);
    std::printf("startup (board Restart to the next 1920x1080 picture): median %.3f ms; bare QImageReader decode"
                " %.3f ms; ratio %.2f (target <= 1.50): %s\n",
                s, d, s / d, verdict(s <= 1.5 * d));
    std::printf("  Restart until the new empty drawing is on screen: median %.3f ms (no target)\n",
                median(switchPaintedMs));
    if (!shown.feedback.messages.isEmpty())
        std::printf("  board messages: %s\n", qPrintable(shown.feedback.messages.join(QStringLiteral(" | "))));
}

// ---- the board zoomed ----------------------------------------------------------

// The board loaded with a remembered zoom of 150 % beside the same board at
// 100 %, and one View menu step (Bigger, then Normal Size) until the bigger
// or smaller board is painted.
void benchZoom(int rounds, const QString &boardStorePath)
{
    SilentFeedback feedback;
    const QString zoomedPath = boardStorePath + QStringLiteral(".zoomed");
    QFile::remove(zoomedPath);
    QFile::copy(boardStorePath, zoomedPath);
    {
        QSettings zoomed(zoomedPath, QSettings::IniFormat);
        zoomed.setValue(QStringLiteral("View/Zoom"), QStringLiteral("150"));
    }
    QSettings normalStore(boardStorePath, QSettings::IniFormat);
    QSettings zoomedStore(zoomedPath, QSettings::IniFormat);
    std::vector<double> normal, zoomed;
    auto makeNormal = [&] { return makeProgramBoard(feedback, normalStore); };
    auto makeZoomed = [&] { return makeProgramBoard(feedback, zoomedStore); };
    timeToFirstFrame(makeNormal);
    timeToFirstFrame(makeZoomed);
    for (int i = 0; i < rounds; ++i) {
        normal.push_back(timeToFirstFrame(makeNormal));
        zoomed.push_back(timeToFirstFrame(makeZoomed));
    }
    const double n = median(normal), z = median(zoomed);
    std::printf("board load to first frame at 150 %%: median %.3f ms; at 100 %% %.3f ms; ratio %.2f (no target)\n", z,
                n, z / n);

    Program program(feedback, programRandom(), &normalStore);
    BoardWindow &board = program.board();
    board.show();
    board.activateWindow();
    if (!QTest::qWaitForWindowExposed(&board, 5000))
        std::fprintf(stderr, "the board was not shown\n");
    auto *bigger = child<QAction>(&board, "mnuBigger");
    auto *normalSize = child<QAction>(&board, "mnuNormalSize");
    PaintProbe canvasPaint(board.centralWidget());
    std::vector<double> stepMs;
    for (int i = 0; i < 2 * rounds + 2; ++i) {
        canvasPaint.reset();
        QElapsedTimer t;
        t.start();
        (i % 2 == 0 ? bigger : normalSize)->trigger();
        waitForPaints({&canvasPaint});
        if (i >= 2)
            stepMs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("  one View menu step (Bigger or Normal Size) until the board is painted: median %.3f ms (no target)\n",
                median(stepMs));
    if (!feedback.messages.isEmpty())
        std::printf("  board messages: %s\n", qPrintable(feedback.messages.join(QStringLiteral(" | "))));
}

// ---- See Text with a long text on one line -----------------------------------

// 64 KiB on one line: words, or one endless "word" with no chance to break it.
QByteArray oneLineText(bool words)
{
    if (!words)
        return QByteArray(kTextBytes, 'x');
    static const char *const w[] = {"the ", "tiger ", "sleeps ", "in ", "the ", "tall ", "grass. "};
    QByteArray text;
    for (int i = 0; text.size() < kTextBytes; ++i)
        text += w[i % 7];
    return text.left(kTextBytes);
}

// The same bytes as ordinary text: lines of about 70 characters.
QByteArray ordinaryText()
{
    QByteArray text = oneLineText(true);
    for (qsizetype at = 70; at < text.size(); at += 71) {
        const qsizetype blank = text.lastIndexOf(' ', at);
        text[blank > at - 70 ? blank : at] = '\n';
    }
    return text;
}

// See Text in the picture window, from the click to the text on screen,
// beside a bare QPlainTextEdit of the same size given the same text, and the
// same bytes as ordinary lines (of which only those in view are laid out).
// The parents' Progress page over a record of 1,000,000 answers of one
// child (about 550 a day for five years), read through the record's service
// as the program reads it: from the page's making until its grids and
// summary are shown, and until its curve over the weeks is, with the longest
// stall of the window's thread meanwhile; beside a bare SELECT COUNT(*) over
// the same answers and the queries the page would need without the record's
// summaries.
void benchReport(const QString &tempDir, int rounds)
{
    const QString path = tempDir + QStringLiteral("/report.sqlite");
    constexpr int total = 1000000;
    qint64 child = 0;
    {
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        if (!db) {
            std::fprintf(stderr, "report: %s\n", qPrintable(db.message()));
            return;
        }
        child = RecordChildren(**db).add(QStringLiteral("Ann"))->id;
        const qint64 session = *RecordAnswers(**db).startSession(child, QDateTime::currentDateTimeUtc(), QString());
        QRandomGenerator random(20);
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-5 * 365);
        const qint64 spanMs = qint64(5) * 365 * 24 * 3600 * 1000;
        QElapsedTimer t;
        t.start();
        for (int written = 0; written < total;) {
            QList<JudgedAnswer> batch;
            for (int i = 0; i < 20000; ++i, ++written) {
                JudgedAnswer a;
                a.operation = allOperations[random.bounded(4)];
                const int x = random.bounded(10);
                const int y = random.bounded(10);
                a.top = *a.operation == Operation::Subtract ? x + y
                        : *a.operation == Operation::Divide ? x * (y + 1)
                                                            : x;
                a.bottom = *a.operation == Operation::Divide ? y + 1 : y;
                a.verdict = random.bounded(100) < 85 ? Verdict::Correct : Verdict::Wrong;
                a.given = QString::number(random.bounded(100));
                a.millis = 500 + random.bounded(7500);
                a.at = start.addMSecs(spanMs / total * written);
                batch.append(a);
            }
            if (!RecordAnswers(**db).add(session, child, batch)) {
                std::fprintf(stderr, "report: cannot write the answers\n");
                return;
            }
        }
        std::printf("report: %d answers written in %.1f s (%.1f us each, summaries included)\n", total,
                    t.elapsed() / 1000.0, t.nsecsElapsed() / 1000.0 / total);
    }
    // What the summaries cost the record's writer thread: the same 100,000
    // answers into a record without the trigger and its two indexes.
    for (const bool summaries : {false, true}) {
        const QString other
            = tempDir + (summaries ? QStringLiteral("/with.sqlite") : QStringLiteral("/without.sqlite"));
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(other);
        if (!db)
            return;
        if (!summaries) {
            QSqlQuery drop((*db)->connection());
            for (const char *statement :
                 {"DROP TRIGGER answers_summarised", "DROP INDEX answers_by_problem", "DROP INDEX answers_by_time"})
                drop.exec(QLatin1String(statement));
        }
        const qint64 id = RecordChildren(**db).add(QStringLiteral("Ann"))->id;
        const qint64 session = *RecordAnswers(**db).startSession(id, QDateTime::currentDateTimeUtc(), QString());
        QRandomGenerator random(21);
        // The last of them a minute before now: an answer more than a day
        // ahead of the clock is refused.
        const QDateTime past = QDateTime::currentDateTimeUtc().addSecs(-100 * 1000 - 60);
        QElapsedTimer t;
        t.start();
        for (int batch = 0; batch < 100; ++batch) {
            QList<JudgedAnswer> answers;
            for (int i = 0; i < 1000; ++i)
                answers.append({Operation::Multiply, int(random.bounded(10)), int(random.bounded(10)),
                                QStringLiteral("12"), Verdict::Correct, 900, past.addSecs(batch * 1000 + i)});
            (void)RecordAnswers(**db).add(session, id, answers);
        }
        std::printf("  100000 answers in batches of 1000 %s: %.1f us each\n",
                    summaries ? "with the summaries" : "without the summaries (trigger and indexes dropped)",
                    t.nsecsElapsed() / 1000.0 / 100000);
    }
    std::vector<double> countMs, withoutMs, makeMs, shownMs, curveMs, stallMs, renderMs, daysMs, chartMs;
    QString gaps; // the last round's stalls over a frame
    for (int round = 0; round < rounds; ++round) {
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        QSqlQuery query((*db)->connection());
        QElapsedTimer t;
        t.start();
        query.exec(QStringLiteral("SELECT COUNT(*) FROM answers"));
        query.next();
        countMs.push_back(t.nsecsElapsed() / 1e6);
        query.finish();
        if (round < 3) {
            // Each fact's counts and last three answers, and the days, straight
            // from the answers.
            t.restart();
            query.exec(QStringLiteral("SELECT operation, top, bottom, COUNT(*), SUM(verdict = 'correct')"
                                      " FROM answers WHERE child = %1 GROUP BY operation, top, bottom")
                           .arg(child));
            while (query.next()) { }
            query.exec(QStringLiteral("SELECT * FROM (SELECT operation, top, bottom, verdict, millis,"
                                      " ROW_NUMBER() OVER (PARTITION BY operation, top, bottom ORDER BY id DESC) AS n"
                                      " FROM answers WHERE child = %1) WHERE n <= 3")
                           .arg(child));
            while (query.next()) { }
            query.exec(QStringLiteral("SELECT date(at, 'localtime'), COUNT(*) FROM answers WHERE child = %1"
                                      " GROUP BY 1")
                           .arg(child));
            while (query.next()) { }
            withoutMs.push_back(t.nsecsElapsed() / 1e6);
        }
        query.finish();
        db = Failure {ErrorCode::Cancelled, {}};

        // As the Progress button: a service of the record, whose file opens
        // at the page's first read, and the page over it. The probe runs
        // from the page's making (on the window's thread, as a click's
        // handler) until the curve is drawn.
        const std::unique_ptr<RecordService> record = RecordService::forFile(path);
        StallProbe probe;
        probe.start();
        t.restart();
        qint64 childNs = -1, curveNs = -1;
        auto page = std::make_unique<ProgressPage>(*record);
        QObject::connect(page.get(), &ProgressPage::childShown, [&] { childNs = t.nsecsElapsed(); });
        QObject::connect(page.get(), &ProgressPage::curveShown, [&] { curveNs = t.nsecsElapsed(); });
        page->resize(1000, 800);
        page->show();
        page->raise();
        page->activateWindow();
        makeMs.push_back(t.nsecsElapsed() / 1e6);
        const bool shown = turnUntil([&] { return curveNs >= 0; }, kReportLimitMs);
        // The curve's frame is painted after its signal, still on the thread.
        const double settleUntil = probe.elapsedMs() + 100;
        (void)turnUntil([&] { return probe.elapsedMs() >= settleUntil; }, 1000);
        probe.stop();
        if (!shown || childNs < 0 || page->isEmptyShown()) {
            std::printf("  Progress page: NOT shown within %d s (grids %s, curve %s)%s%s\n", kReportLimitMs / 1000,
                        childNs < 0 ? "not shown" : "shown", curveNs < 0 ? "not shown" : "shown",
                        page->problem().isEmpty() ? "" : ": ", qPrintable(page->problem()));
            return;
        }
        shownMs.push_back(childNs / 1e6);
        curveMs.push_back(curveNs / 1e6);
        stallMs.push_back(probe.longestMs());
        gaps.clear();
        for (const StallProbe::Gap &gap : probe.gapsOverFrame())
            gaps += QStringLiteral("%1 ms ending at %2 ms, ").arg(gap.widthMs, 0, 'f', 1).arg(gap.endMs, 0, 'f', 0);
        // What painting the whole page costs now that its data is in.
        QImage frame(page->size(), QImage::Format_ARGB32_Premultiplied);
        t.restart();
        page->render(&frame);
        renderMs.push_back(t.nsecsElapsed() / 1e6);
        auto *tabs = page->findChild<QTabWidget *>();
        t.restart();
        tabs->setCurrentIndex(1);
        page->render(&frame);
        daysMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        tabs->setCurrentIndex(2);
        page->render(&frame);
        chartMs.push_back(t.nsecsElapsed() / 1e6);
    }
    const double shown = median(shownMs);
    const double stall = most(stallMs);
    std::printf("  SELECT COUNT(*) over the %d answers: %.1f ms; what the page reads, straight from the answers"
                " (no summaries): %.1f ms\n",
                total, median(countMs), median(withoutMs));
    std::printf("  Progress page over a record service (file opened on its thread), from the page's making: grids,"
                " days and summary shown after %.1f ms median, worst %.1f ms (target page shown < 200 ms) %s;"
                " Over Time curve shown after %.1f ms median, worst %.1f ms\n",
                shown, most(shownMs), verdict(most(shownMs) < 200.0), median(curveMs), most(curveMs));
    std::printf("  longest stall of the window's thread meanwhile (1 ms timer probe, until the curve's frame):"
                " median %.1f ms, worst %.1f ms over %d rounds (target window thread stall < %.0f ms) %s;"
                " the whole page painted again %.1f ms, Days tab %.1f ms, Over Time tab %.1f ms\n",
                median(stallMs), stall, int(stallMs.size()), StallProbe::frameMs, verdict(stall < StallProbe::frameMs),
                median(renderMs), median(daysMs), median(chartMs));
    std::printf("  the page's making and showing itself %.1f ms; the last round's stalls over a frame: %s(grids shown"
                " at %.0f ms, curve at %.0f ms)\n",
                median(makeMs), qPrintable(gaps.isEmpty() ? QStringLiteral("none ") : gaps), shownMs.back(),
                curveMs.back());
}

void benchSeeText(int rounds)
{
    SilentFeedback feedback;
    PictureWindow window(feedback, mediaDirectory());
    if (!window.loadPicture(mediaDirectory() + QStringLiteral("100.bmp"))) {
        std::fprintf(stderr, "the picture window could not load its picture\n");
        return;
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 5000))
        std::fprintf(stderr, "the picture window was not shown\n");
    const QString textPath = window.textPath();
    auto writeText = [&textPath](const QByteArray &bytes) {
        QFile file(textPath);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };

    QMainWindow bare;
    auto *box = new QPlainTextEdit(&bare);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare.show();
    (void)QTest::qWaitForWindowExposed(&bare, 5000);
    const QString ordinary = QString::fromLatin1(ordinaryText());

    struct Case {
        const char *name;
        int width; // of the picture window, in pixels
        bool words;
        std::vector<double> see, hide, again, baseline, lines;
    };
    std::vector<Case> cases {{"words, 1920 px", kPictureWidth, true, {}, {}, {}, {}, {}},
                             {"words, 400 px", 400, true, {}, {}, {}, {}, {}},
                             {"no break chance, 1920 px", kPictureWidth, false, {}, {}, {}, {}, {}},
                             {"no break chance, 400 px", 400, false, {}, {}, {}, {}, {}}};
    auto toggle = [&window](bool waitForText) {
        PaintProbe textPaint(window.textBox()->viewport());
        QElapsedTimer t;
        t.start();
        window.toggleTextAction()->trigger();
        if (waitForText) {
            if (!waitForPaints({&textPaint}))
                std::fprintf(stderr, "the text was not painted\n");
        } else {
            QCoreApplication::processEvents();
        }
        return t.nsecsElapsed() / 1e6;
    };
    for (Case &c : cases) {
        window.resize(c.width, window.height());
        QCoreApplication::processEvents();
        for (int i = 0; i < rounds + 1; ++i) {
            // A text of its own each round, so none is shown from before.
            QByteArray text = oneLineText(c.words);
            text[text.size() - 1] = char('a' + i % 26);
            if (!writeText(text)) {
                std::fprintf(stderr, "could not write %s\n", qPrintable(textPath));
                return;
            }
            const double see = toggle(true);
            const double hide = toggle(false);
            const double again = toggle(true); // the same text once more
            toggle(false);

            box->setGeometry(window.textBox()->geometry());
            auto bareShow = [box](const QString &content) {
                box->clear();
                QCoreApplication::processEvents();
                PaintProbe barePaint(box->viewport());
                QElapsedTimer t;
                t.start();
                box->setPlainText(content);
                waitForPaints({&barePaint});
                return t.nsecsElapsed() / 1e6;
            };
            const double base = bareShow(QString::fromLatin1(text));
            const double lines = bareShow(ordinary);
            if (i == 0)
                continue; // warm-up
            c.see.push_back(see);
            c.hide.push_back(hide);
            c.again.push_back(again);
            c.baseline.push_back(base);
            c.lines.push_back(lines);
        }
        const double m = median(c.see);
        std::printf("See Text, 64 KiB on one line (%s): median %.1f ms, p95 %.1f ms; bare text box of the same size"
                    " given the same text %.1f ms (target <= 100 ms): %s\n",
                    c.name, m, percentile(c.see, 0.95), median(c.baseline), verdict(m <= 100.0));
        std::printf("  bare text box given the same bytes as lines of 70 characters: %.1f ms\n", median(c.lines));
        std::printf("  Hide Text (reads the same text again) %.1f ms; See Text once more %.1f ms (no targets)\n",
                    median(c.hide), median(c.again));
    }
    if (!feedback.messages.isEmpty())
        std::printf("  window messages: %s\n", qPrintable(feedback.messages.join(QStringLiteral(" | "))));
    QFile::remove(textPath);
}

// ---- a slot replaced with a camera's photograph ------------------------------

// A 12-megapixel JPEG (4000 x 3000), as a phone or camera saves it, put into
// a slot: read, turned upright, fitted to 1024 x 768 and written as a bitmap.
// Beside it, the bare decode of the same file at full size.
void benchReplace(const QString &tempDir, int rounds)
{
    const QSize photoSize(4000, 3000);
    QImage photo = drawPicture(3).scaled(photoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    {
        // Fine detail all over, so the file is as hard to decode as a photograph.
        QPainter p(&photo);
        QRandomGenerator rng(7);
        for (int i = 0; i < 20000; ++i)
            p.fillRect(rng.bounded(photoSize.width()), rng.bounded(photoSize.height()), 3, 3,
                       QColor::fromRgb(rng.generate() | 0xff000000u));
    }
    const QString photoPath = tempDir + QStringLiteral("/photo-12mp.jpg");
    QImageWriter writer(photoPath, "jpeg");
    writer.setQuality(90);
    // Taken with the camera held sideways: stored 4000 x 3000, upright 3000 x 4000.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    if (!writer.write(photo)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(photoPath));
        return;
    }
    const QString folder = tempDir + QStringLiteral("/replace");
    std::vector<double> replaceMs, decodeMs;
    for (int i = 0; i < rounds + 1; ++i) {
        QElapsedTimer t;
        t.start();
        const Result<QString> change = replaceSlotPicture(folder, 100, photoPath);
        const double replaced = t.nsecsElapsed() / 1e6;
        if (!change)
            std::fprintf(stderr, "replace failed: %s\n", qPrintable(change.message()));
        else if (const QSize written = QImageReader(*change).size(); written != QSize(576, 768))
            std::fprintf(stderr, "replace wrote %dx%d, not the upright 576x768\n", written.width(), written.height());

        t.restart();
        QImageReader reader(photoPath); // turns it upright too, as Qt 6 does by default
        const QImage full = reader.read();
        const double decoded = t.nsecsElapsed() / 1e6;
        if (full.size() != photoSize.transposed())
            std::fprintf(stderr, "bare decode of %s failed\n", qPrintable(photoPath));
        if (i == 0)
            continue; // warm-up
        replaceMs.push_back(replaced);
        decodeMs.push_back(decoded);
    }
    const double r = median(replaceMs), d = median(decodeMs);
    std::printf("replace a slot with a 12-megapixel JPEG (read, upright, fit to 1024x768, write a 24-bit BMP):"
                " median %.1f ms, max %.1f ms; bare full-size QImageReader decode %.1f ms (target <= 1000 ms): %s\n",
                r, *std::max_element(replaceMs.begin(), replaceMs.end()), d, verdict(r <= 1000.0));
}

// The moment the first paint of any picture window arrives, whenever that
// window is made: it may come into being only after the board is shown.
class PicturePaintClock : public QObject {
public:
    PicturePaintClock() { qApp->installEventFilter(this); }
    ~PicturePaintClock() override { qApp->removeEventFilter(this); }
    std::optional<qint64> paintedNs;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!paintedNs && e->type() == QEvent::Paint && o->isWidgetType()
            && qobject_cast<PictureWindow *>(static_cast<QWidget *>(o)->window()))
            paintedNs = nowNs();
        return false;
    }
};

// Spins the event loop until a picture window has painted (or 5 s passed),
// then waits for the window system as waitForPaints does.
bool waitForPicturePaint(const PicturePaintClock &clock)
{
    QElapsedTimer t;
    t.start();
    while (!clock.paintedNs) {
        if (t.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    windowSystemRoundTrip();
    return true;
}

// ---- child processes: peak memory and cold start ---------------------------

struct ChildResult {
    bool ok = false;
    qint64 wallNs = 0;
    QByteArray out;
};

// Runs the bench again as "--child ARGS... T0", T0 being the moment (on the
// monotonic clock) just before the start.
ChildResult runChild(const QStringList &args)
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    ChildResult result;
    const qint64 t0 = nowNs();
    process.setArguments(QStringList {QStringLiteral("--child")} + args + QStringList {QString::number(t0)});
    process.start();
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(2000);
        std::fprintf(stderr, "child %s did not finish\n", qPrintable(args.join(u' ')));
        return result;
    }
    result.wallNs = nowNs() - t0;
    result.out = process.readAllStandardOutput();
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!result.ok)
        std::fprintf(stderr, "child %s failed (%d): %s\n", qPrintable(args.join(u' ')), process.exitCode(),
                     process.readAllStandardError().constData());
    return result;
}

// The number after key in a child's "key value" lines.
std::optional<qint64> childValue(const QByteArray &out, const char *key)
{
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2 && words[0] == key)
            return words[1].toLongLong();
    }
    return std::nullopt;
}

qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

struct MemorySample {
    std::vector<double> hwm, anon, file, shmem;
    void add(const QByteArray &out)
    {
        hwm.push_back(double(childValue(out, "VmHWM").value_or(0)));
        anon.push_back(double(childValue(out, "RssAnon").value_or(0)));
        file.push_back(double(childValue(out, "RssFile").value_or(0)));
        shmem.push_back(double(childValue(out, "RssShmem").value_or(0)));
    }
};

void benchMemory(const QString &storePath, int runs)
{
    MemorySample board, boardSwitch, bare;
    for (int i = 0; i < runs; ++i) {
        for (auto [mode, sample] : {std::pair {"mem-board", &board}, std::pair {"mem-board-switch", &boardSwitch},
                                    std::pair {"mem-bare", &bare}}) {
            const ChildResult r = runChild({QString::fromLatin1(mode), storePath});
            if (r.ok && childValue(r.out, "VmHWM"))
                sample->add(r.out);
        }
    }
    const double picKb = kDecodedPictureBytes / 1024.0;
    const double b = median(board.hwm), s = median(boardSwitch.hwm), r = median(bare.hwm);
    std::printf("peak resident memory (VmHWM), board with a 1920x1080 picture shown and 20 pieces uncovered: %.0f KiB;"
                " bare window %.0f KiB; decoded picture %.0f KiB; board - bare = %.0f KiB = %.2f x picture"
                " (target <= 3.00): %s\n",
                b, r, picKb, b - r, (b - r) / picKb, verdict(b <= r + 3 * picKb));
    std::printf("  at the end, board - bare: anonymous %+.0f KiB, file-backed (libraries, fonts) %+.0f KiB,"
                " shared memory (X11 backing store) %+.0f KiB\n",
                median(board.anon) - median(bare.anon), median(board.file) - median(bare.file),
                median(board.shmem) - median(bare.shmem));
    std::printf("  the same plus one Restart to the next picture and 20 more pieces: %.0f KiB = bare + %.2f x picture"
                " (no target)\n",
                s, (s - r) / picKb);
}

void benchColdStart(const QString &storePath, int runs)
{
    // A record with one child, as after the first run, so the start reads it.
    if (Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(recordFilePath());
        !db || !RecordChildren(**db).first(defaultChildName()))
        std::fprintf(stderr, "no learning record for the cold start\n");
    struct Case {
        const char *mode;
        std::vector<double> frame, wall, lookup, pictureFrame;
    };
    Case board {"cold-board", {}, {}, {}, {}}, picture {"cold-board-picture", {}, {}, {}, {}},
        bare {"cold-bare", {}, {}, {}, {}}, bareText {"cold-bare-text", {}, {}, {}, {}},
        recorded {"cold-board-record", {}, {}, {}, {}};
    // One unkept run each first, so the page cache holds every library.
    for (int i = 0; i < runs + 1; ++i) {
        for (Case *c : {&board, &bare, &bareText, &picture, &recorded}) {
            const ChildResult r = runChild({QString::fromLatin1(c->mode), storePath});
            const auto ns = childValue(r.out, "first-frame-ns");
            if (!r.ok || !ns || i == 0)
                continue;
            c->frame.push_back(*ns / 1e6);
            c->wall.push_back(r.wallNs / 1e6);
            if (const auto lookup = childValue(r.out, "lookup-ns"))
                c->lookup.push_back(*lookup / 1e6);
            if (const auto painted = childValue(r.out, "picture-frame-ns"))
                c->pictureFrame.push_back(*painted / 1e6);
        }
    }
    const double b = median(board.frame), r = median(bare.frame);
    const double t = median(bareText.frame);
    std::printf("cold start to first frame (new process, picture reward off): median %.1f ms; bare window with one"
                " label %.1f ms; ratio %.2f (target <= 1.20): %s\n",
                b, t, b / t, verdict(b <= 1.2 * t));
    std::printf("  bare window without text %.1f ms (ratio board / that %.2f); board with the picture reward on"
                " (1920x1080 picture; its window follows the board's frame) %.1f ms (ratio to the bare window"
                " without text %.2f; no targets)\n",
                r, b / r, median(picture.frame), median(picture.frame) / r);
    std::printf("  with the picture reward on, the picture window's first frame: %.1f ms after the start, %.1f ms after"
                " the board's (no target)\n",
                median(picture.pictureFrame), median(picture.pictureFrame) - median(picture.frame));
    std::printf("  board with the learning record opening on its thread, as the program starts: %.1f ms"
                " (ratio to the board alone %.2f, target: noise); of it, reading who is practising %.2f ms\n",
                median(recorded.frame), median(recorded.frame) / b, median(recorded.lookup));
    std::printf("  process start to exit: board %.1f, bare %.1f, bare with label %.1f, board with picture %.1f ms\n",
                median(board.wall), median(bare.wall), median(bareText.wall), median(picture.wall));
}

// What a child runs; returns its exit code.
int childMain(int argc, char **argv)
{
    // --child MODE STORE T0
    if (argc < 5)
        return 2;
    const QByteArray mode = argv[2];
    const QString storePath = QString::fromLocal8Bit(argv[3]);
    const qint64 t0 = QByteArray(argv[4]).toLongLong();

    // The board's cold starts begin as the program's main() does.
    const bool boardStart = mode.startsWith("cold-board");
    if (boardStart)
        prepareBoardStart();
    QApplication app(argc, argv);
    if (boardStart)
        finishBoardStart();
    DesktopFeedback feedback;
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<Program> program;

    if (mode.startsWith("cold-")) {
        // The store beside the one given turns the picture reward off.
        QString path = storePath;
        if (mode == "cold-board" || mode == "cold-board-record")
            path.replace(QStringLiteral("store-pictures.ini"), QStringLiteral("store-board.ini"));
        else if (mode.startsWith("cold-learn-"))
            path.replace(QStringLiteral("store-pictures.ini"), QStringLiteral("store-learn.ini"));
        QSettings store(path, QSettings::IniFormat);
        if (mode == "cold-bare")
            window.reset(makeBareWindow());
        else if (mode == "cold-bare-text")
            window.reset(makeBareTextWindow());
        // Who is practising is read first, as the program does; here nothing
        // else runs beside it, so its whole cost counts.
        if (mode == "cold-board-record") {
            const qint64 lookupStart = nowNs();
            if (!startInBackground(QThreadPool::globalInstance(), [] { return readRecordChildren(recordFilePath()); })
                     .result()
                     .ok())
                return 4;
            std::printf("lookup-ns %lld\n", nowNs() - lookupStart);
        }
        // Learn's start, as the program's: the practice's past read off the
        // window's thread while the board is built, from a record beside the
        // store (one with a million answers, or one with none).
        QFuture<PracticeHistory> history;
        if (mode.startsWith("cold-learn-")) {
            const QString record
                = QFileInfo(storePath).absolutePath() + u'/' + QString::fromLatin1(mode) + QStringLiteral(".sqlite");
            history = startInBackground(QThreadPool::globalInstance(), [record] {
                Result<PracticeHistory> read = readPracticeHistory(record, 1, QDateTime::currentDateTimeUtc());
                return read ? *read : PracticeHistory();
            });
            program = std::make_unique<Program>(
                feedback, programRandom(), &store, [&history] { return history.result(); }, OptionLocks {});
        }
        if (mode == "cold-board" || mode == "cold-board-picture" || mode == "cold-board-record")
            program = std::make_unique<Program>(feedback, programRandom(), &store);
        else if (mode != "cold-bare" && mode != "cold-bare-text" && !program)
            return 2;
        std::unique_ptr<LearningRecord> record;
        if (mode == "cold-board-record")
            record = std::make_unique<LearningRecord>(RecordWriterSettings {recordFilePath(), 0, QString()});
        QMainWindow *shown = program ? &program->board() : window.get();
        PaintProbe paint(shown->centralWidget());
        PicturePaintClock picturePaint;
        shown->show();
        shown->activateWindow();
        if (!waitForPaints({&paint}))
            return 3;
        std::printf("first-frame-ns %lld\n", nowNs() - t0);
        // The picture window's own first frame, whether it came before the
        // board's or after it: its cost is not to be hidden by coming late.
        if (mode == "cold-board-picture") {
            if (!waitForPicturePaint(picturePaint))
                return 5;
            std::printf("picture-frame-ns %lld\n", nowNs() - t0);
        }
        return 0;
    }

    QSettings store(storePath, QSettings::IniFormat);
    if (mode == "mem-bare") {
        window.reset(makeBareWindow());
        PaintProbe paint(window->centralWidget());
        window->show();
        if (!waitForPaints({&paint}))
            return 3;
    } else if (mode == "mem-board" || mode == "mem-board-switch") {
        program = std::make_unique<Program>(feedback, programRandom(), &store);
        BoardWindow *board = &program->board();
        feedback.setParentWidget(board);
        board->show();
        board->activateWindow();
        PictureWindow *picture = waitForPictureWindow();
        if (!picture)
            return 4;
        PaintProbe surfacePaint(picture->drawingSurface());
        if (!QTest::qWaitForWindowExposed(board, 5000) || !QTest::qWaitForWindowExposed(picture, 5000))
            return 3;
        QTest::qWait(100);
        auto answer = [&] {
            for (int i = 0; i < 20; ++i) {
                typeRightAnswer(*program);
                surfacePaint.reset();
                child<QPushButton>(board, "goButton")->click();
                waitForPaints({&surfacePaint});
            }
        };
        answer();
        if (mode == "mem-board-switch") {
            surfacePaint.reset();
            child<QAction>(board, "mnuRestart")->trigger();
            waitForPaints({&surfacePaint});
            answer();
        }
    } else {
        return 2;
    }
    QTest::qWait(50);
    for (const char *field : {"VmHWM", "VmRSS", "RssAnon", "RssFile", "RssShmem"})
        std::printf("%s %lld\n", field, statusKb(field));
    return 0;
}

void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // The offscreen platform says this once per window; it is no fault here.
    if (text.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

// Learn's start over a record of 1,000,000 answers of one child (five
// years of practice, every fact of the four operations up to 12 in the
// practice's memory, today's answers among them), beside its start over a
// record with the child alone: the practice reads each fact's progress and
// today's answers, never the years behind them.
void benchLearnStart(const QString &storePath, int runs)
{
    const QString dir = QFileInfo(storePath).absolutePath();
    {
        QSettings store(dir + QStringLiteral("/store-learn.ini"), QSettings::IniFormat);
        store.setValue(QStringLiteral("Startup/mnuBitmap"), QStringLiteral("False"));
        store.setValue(QStringLiteral("Startup/mnuSounds"), QStringLiteral("False"));
        store.setValue(QStringLiteral("Startup/mnuMultiply"), QStringLiteral("True"));
        store.setValue(QStringLiteral("Practice/Choice"), QStringLiteral("Learn"));
        store.setValue(QStringLiteral("Practice/Range"), QStringLiteral("12"));
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const bool big : {false, true}) {
        const QString path
            = dir + (big ? QStringLiteral("/cold-learn-big.sqlite") : QStringLiteral("/cold-learn-empty.sqlite"));
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        if (!db || !RecordChildren(**db).add(QStringLiteral("Ann"))) {
            std::fprintf(stderr, "learnstart: no record at %s\n", qPrintable(path));
            return;
        }
        const qint64 session = *RecordAnswers(**db).startSession(1, now, QString());
        RecordBatch batch;
        // Measured this month: no typing check at these starts.
        batch.typingChecks.append({now.addDays(-1), 1200});
        if (big) {
            QRandomGenerator random(29);
            constexpr int total = 1000000;
            const qint64 spanMs = qint64(5) * 365 * 24 * 3600 * 1000;
            const QDateTime first = now.addMSecs(-spanMs);
            for (int written = 0; written < total;) {
                for (int i = 0; i < 20000; ++i, ++written) {
                    JudgedAnswer a;
                    a.operation = Operation::Multiply;
                    a.top = int(random.bounded(13));
                    a.bottom = int(random.bounded(13));
                    a.verdict = random.bounded(100) < 85 ? Verdict::Correct : Verdict::Wrong;
                    a.given = QString::number(a.top * a.bottom);
                    a.millis = 500 + random.bounded(7500);
                    a.at = first.addMSecs(spanMs / total * written);
                    batch.answers.append(a);
                }
                if (!RecordAnswers(**db).write(session, 1, batch)) {
                    std::fprintf(stderr, "learnstart: cannot write the answers\n");
                    return;
                }
                batch = {};
            }
            for (Operation op : allOperations)
                for (const Fact &f : practiceFacts(op, 12, allTables))
                    batch.progress[f] = advanceProgress({}, random.bounded(10) < 7, 1500, 3000, now.addDays(-30));
        }
        if (!RecordAnswers(**db).write(session, 1, batch)) {
            std::fprintf(stderr, "learnstart: cannot write the practice\n");
            return;
        }
    }
    std::vector<double> empty, big;
    for (int i = 0; i < runs + 1; ++i) {
        for (auto &[mode, times] : {std::pair("cold-learn-empty", &empty), std::pair("cold-learn-big", &big)}) {
            const ChildResult r = runChild({QString::fromLatin1(mode), storePath});
            const auto ns = childValue(r.out, "first-frame-ns");
            if (r.ok && ns && i > 0)
                times->push_back(*ns / 1e6);
        }
    }
    const double e = median(empty), b = median(big);
    std::printf("Learn's cold start to first frame: with 1,000,000 past answers %.1f ms, with none %.1f ms; ratio %.2f"
                " (target <= 1.20): %s\n",
                b, e, b / e, verdict(b <= 1.2 * e));
}

// ---- Learn: the next problem over a long record --------------------------

// The Learn rules weigh each answer and choose the next problem from every
// fact's progress, as the record hands it over: 2,000 facts, more than the
// four operations up to 12 hold, as a record of years of practice may.
void benchLearn(int rounds)
{
    PracticeSettings settings;
    settings.choice = PracticeChoice::Learn;
    settings.range = 12;
    std::map<Fact, FactProgress> progress;
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-100);
    QRandomGenerator generator(2026);
    for (Operation op : allOperations) {
        for (const Fact &f : practiceFacts(op, 12, allTables)) {
            const int tries = 1 + int(generator.bounded(5));
            for (int k = 0; k < tries; ++k)
                progress[f] = advanceProgress(progress[f], generator.bounded(10) < 8, 1000 + generator.bounded(4000),
                                              3000, start.addSecs(qint64(generator.bounded(8640000))));
        }
    }
    for (int a = largestFactNumber + 1; progress.size() < 2000; ++a)
        for (int b = 0; b <= largestFactNumber && progress.size() < 2000; ++b)
            progress[Fact {Operation::Add, a, b}] = advanceProgress({}, true, 1500, 3000, start);
    std::vector<double> micros;
    for (int round = 0; round < rounds; ++round) {
        Practice practice(programRandom(), settings);
        practice.setProgress(progress);
        Problem p = practice.freshProblem(Operation::Multiply);
        for (int i = 0; i < 200; ++i) {
            JudgedAnswer judged;
            judged.operation = Operation::Multiply;
            judged.top = p.top;
            judged.bottom = p.bottom;
            judged.verdict = generator.bounded(10) < 8 ? Verdict::Correct : Verdict::Wrong;
            judged.millis = 1000 + generator.bounded(4000);
            judged.at = QDateTime::currentDateTimeUtc();
            QElapsedTimer t;
            t.start();
            practice.learn(judged);
            p = practice.nextProblem(Operation::Multiply, {});
            micros.push_back(t.nsecsElapsed() / 1e3);
        }
    }
    const double p99 = percentile(micros, 0.99);
    std::printf("Learn: an answer weighed and the next problem chosen, %zu facts of progress: median %.1f us, 99th "
                "percentile %.1f us (target under 1 ms: %s)\n",
                progress.size(), median(micros), p99, verdict(p99 < 1000));
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietMessages);
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);

    // Before Qt starts, so the media folder is the bench's own from the first
    // look on; the children inherit it.
    QTemporaryDir temp;
    if (!temp.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    if (qEnvironmentVariableIsSet("CHALKPAD_BENCH_KEEP")) {
        temp.setAutoRemove(false);
        std::printf("keeping %s\n", qPrintable(temp.path()));
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(temp.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temp.path() + QStringLiteral("/config")));

    // A desktop has a session bus, and a program's start talks to it; without
    // one (a bare display, CI), the bench brings its own for the whole run,
    // so the start-up figures are those of a desktop. The children inherit it.
    QString sessionBus = QStringLiteral("the desktop's");
    QProcess busDaemon;
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        sessionBus = QStringLiteral("none (no dbus-daemon)");
        busDaemon.start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (busDaemon.waitForStarted(5000) && busDaemon.waitForReadyRead(5000)) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", busDaemon.readLine().trimmed());
            sessionBus = QStringLiteral("the bench's own");
        }
    }
    const auto stopBus = qScopeGuard([&busDaemon] {
        if (busDaemon.state() != QProcess::NotRunning) {
            busDaemon.terminate();
            busDaemon.waitForFinished(5000);
        }
    });

    // The program's own choice of window system; the children inherit it.
    preferWindowSystem();
    // The process starts as the program's does, so the in-process figures are
    // the program's; the bare windows beside share the same start.
    prepareBoardStart();
    QApplication app(argc, argv);
    finishBoardStart();
    int rounds = 30;
    QStringList figures;
    for (int i = 1; i < argc; ++i) {
        if (const int n = std::atoi(argv[i]); n > 0)
            rounds = n;
        else
            figures.append(QString::fromLocal8Bit(argv[i]));
    }
    auto wanted = [&figures](const char *name) { return figures.isEmpty() || figures.contains(QLatin1String(name)); };

    std::printf("platform: %s, session bus: %s, rounds: %d, load average at start: %s\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(sessionBus), rounds, loadAverage().constData());
    if (!writePictures()) {
        std::fprintf(stderr, "could not write the pictures to %s\n", qPrintable(mediaDirectory()));
        return 1;
    }
    const QString boardStore = writeStore(temp.path(), false);
    const QString pictureStore = writeStore(temp.path(), true);

    std::fflush(stdout);
    if (wanted("load"))
        benchBoardLoad(rounds, boardStore, pictureStore);
    std::fflush(stdout);
    if (wanted("go") || wanted("record"))
        benchGo(pictureStore, 8);
    std::fflush(stdout);
    if (wanted("go") || wanted("record"))
        benchGo(pictureStore, 8, true);
    std::fflush(stdout);
    // Named only: it starts the computer's speech service.
    if (figures.contains(QLatin1String("readaloud")))
        benchGo(pictureStore, 8, false, QString(), true);
    std::fflush(stdout);
    if (figures.contains(QLatin1String("readaloud-turns")))
        benchReadAloudTurns(pictureStore, std::min(rounds, 8));
    std::fflush(stdout);
    if (figures.contains(QLatin1String("school")))
        benchSchool(pictureStore, 60);
    std::fflush(stdout);
    // Named only: it fills a server with a million answers first.
    if (figures.contains(QLatin1String("classgrid")))
        benchClassGrid(std::max(rounds, 10));
    std::fflush(stdout);
    // Named only: it starts a server with a class, and each round waits for
    // the pages' reads at 200 ms a round trip.
    if (figures.contains(QLatin1String("stall")))
        benchStall(std::min(rounds, 5));
    std::fflush(stdout);
    if (wanted("startup"))
        benchStartup(pictureStore, rounds);
    std::fflush(stdout);
    if (wanted("memory"))
        benchMemory(pictureStore, 3);
    std::fflush(stdout);
    if (wanted("cold"))
        benchColdStart(pictureStore, std::max(rounds, 20));
    std::fflush(stdout);
    if (wanted("zoom"))
        benchZoom(rounds, boardStore);
    std::fflush(stdout);
    if (wanted("replace"))
        benchReplace(temp.path(), std::min(rounds, 10));
    std::fflush(stdout);
    if (wanted("text"))
        benchSeeText(std::min(rounds, 10));
    std::fflush(stdout);
    if (wanted("report"))
        benchReport(temp.path(), std::min(rounds, 10));
    std::fflush(stdout);
    if (wanted("learn"))
        benchLearn(rounds);
    std::fflush(stdout);
    // Named only: it writes a million answers first.
    if (figures.contains(QLatin1String("learnstart")))
        benchLearnStart(pictureStore, std::max(rounds, 20));
    std::printf("load average at end: %s\n", loadAverage().constData());
    return 0;
}
