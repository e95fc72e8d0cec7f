// Speed and memory figures of the program's hot paths, each beside a bare
// Qt baseline measured in the same run. Run it on the platform you care
// about (under Xvfb: QT_QPA_PLATFORM=xcb; headless: offscreen).
#include "board/frmblackboard.h"
#include "common/random.h"
#include "platform/feedback.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

class SilentFeedback final : public Feedback {
public:
    void message(const QString &, const QString &, BoxStyle) override {}
    void beep() override {}
    void playSound(const QString &) override {}
};

// Waits until the widget has painted once after being shown.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *w) { w->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Creates a window, shows it and waits for its first painted frame.
double timeToFirstFrame(const std::function<QWidget *()> &make, const std::function<QWidget *(QWidget *)> &paintTarget)
{
    QElapsedTimer t;
    t.start();
    QWidget *w = make();
    FirstPaint probe(paintTarget(w));
    w->show();
    if (!QTest::qWaitForWindowExposed(w, 5000))
        std::fprintf(stderr, "window not exposed\n");
    while (!probe.painted && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = t.nsecsElapsed() / 1e6;
    delete w;
    QCoreApplication::processEvents();
    return ms;
}

void benchBoardLoad(int rounds)
{
    SilentFeedback feedback;
    std::vector<double> board, bare;
    auto makeBoard = [&feedback]() -> QWidget * { return new frmBlackBoard(feedback, programRandom()); };
    auto makeBare = []() -> QWidget * {
        auto *w = new QMainWindow;
        w->setWindowTitle(QStringLiteral("bare"));
        auto *c = new QWidget;
        c->setFixedSize(324, 239);
        w->setCentralWidget(c);
        return w;
    };
    auto central = [](QWidget *w) { return static_cast<QMainWindow *>(w)->centralWidget(); };
    // Warm both paths once (fonts, style, platform), then interleave.
    timeToFirstFrame(makeBoard, central);
    timeToFirstFrame(makeBare, central);
    for (int i = 0; i < rounds; ++i) {
        board.push_back(timeToFirstFrame(makeBoard, central));
        bare.push_back(timeToFirstFrame(makeBare, central));
    }
    const double b = median(board), r = median(bare);
    std::printf("board load to first frame: median %.3f ms; bare window %.3f ms; ratio %.2f (target <= 1.20)\n", b, r,
                r > 0 ? b / r : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    std::printf("platform: %s, rounds: %d\n", qPrintable(QGuiApplication::platformName()), rounds);
    benchBoardLoad(rounds);
    return 0;
}
