// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/boardwindow.h"
#include "board/boardcanvas.h"
#include "board/boardkeypad.h"
#include "board/boardmenus.h"
#include "board/goallight.h"
#include "board/aboutwindow.h"
#include "board/answercheck.h"
#include "board/session.h"
#include "common/numbers.h"
#include "common/spokenwords.h"
#include "platform/appicon.h"
#include "platform/feedback.h"
#include "platform/firstframe.h"
#include "platform/keypreview.h"
#include "platform/speech.h"
#include "platform/twips.h"
#include "settings/zoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <utility>

BoardWindow::BoardWindow(Session &session, Feedback &feedback, QWidget *parent)
    : QMainWindow(parent), m_session(session), m_feedback(feedback)
{
    setObjectName(QStringLiteral("boardWindow"));
    setWindowTitle(tr("My Math Board"));
    setAppIconAfterFirstFrame(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    // The green is the window's, not the canvas's own: a palette set on the
    // canvas would be copied into each of its controls, and the style, which
    // keeps a drawn key by its palette, would then draw every key anew
    // instead of once for all the keys that look alike. The menu bar keeps
    // the desktop's colour.
    setPalette(BoardCanvas::chalkboardPalette(palette()));
    showDesktopColourInMenuBar();
    m_canvas = new BoardCanvas(this);
    m_canvas->setObjectName(QStringLiteral("boardCanvas"));
    m_canvas->setAccessibleName(tr("Chalkboard"));
    setCentralWidget(m_canvas);
    buildShapes();
    buildControls();
    m_menus = new BoardMenus(menuBar(), m_session);
    connect(m_menus, &BoardMenus::exitChosen, this, &QWidget::close);
    connect(m_menus, &BoardMenus::aboutChosen, this, &BoardWindow::showAbout);
    connect(m_menus, &BoardMenus::biggerChosen, this, [this] { onZoomChosen(biggerZoom(zoom(), zoomCap())); });
    connect(m_menus, &BoardMenus::smallerChosen, this, [this] { onZoomChosen(smallerZoom(zoom())); });
    connect(m_menus, &BoardMenus::normalSizeChosen, this, [this] { onZoomChosen(normalZoom); });
    connect(m_menus, &BoardMenus::readAloudChosen, this, &BoardWindow::onReadAloudChosen);
    connect(m_menus, &BoardMenus::sayAgainChosen, this, [this] {
        if (m_session.options().readAloud)
            sayProblem();
    });
    layOut();
    // The client area is fixed; the window takes the menu bar on top of it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_keyPreview = new KeyPreview(
        this, [this](QKeyEvent *e) { return m_keypad->type(e); },
        [](QKeyEvent *e) { return BoardKeypad::takesKey(e); });

    connect(&m_session, &Session::problemChanged, this, &BoardWindow::showProblem);
    connect(&m_session, &Session::answerChanged, this, &BoardWindow::showAnswer);
    connect(&m_session, &Session::scoreChanged, this,
            [this](long long correct, long long retries) { m_scoreLabel->setText(scoreText(correct, retries)); });
    connect(&m_session, &Session::optionsChanged, this, &BoardWindow::showOptions);
    connect(&m_session, &Session::answerJudged, this, &BoardWindow::showVerdict);
    connect(&m_session, &Session::ending, this, &BoardWindow::onEnding);
    connect(&m_session, &Session::typingCheckShown, this, &BoardWindow::showTypingCheck);
    connect(&m_session, &Session::practiceTimeChanged, m_goalLight, &GoalLight::setProgress);
    connect(&m_session, &Session::dailyGoalReached, this, &BoardWindow::askAfterDailyGoal);

    // Nothing of the speech engine before the first frame: whether one is
    // installed is looked up, and one made, only after it.
    m_speech = new Speech(this);
    m_speech->setLocale(QLocale(spokenNumberLanguage()));
    connect(m_speech, &Speech::failed, this, &BoardWindow::showSpeechAvailability);
    afterFirstFrame(this, [this] {
        m_speechInstalled = Speech::engineInstalled();
        showSpeechAvailability();
        m_speech->release();
    });
}

BoardWindow::~BoardWindow() = default;

void BoardWindow::showPictureReward(bool on)
{
    if (on) {
        moveFrameTwips(this, 100, 100);
        // Turned on from the menu: the board comes in front of the new
        // picture window.
        if (isVisible()) {
            raise();
            activateWindow();
        }
    } else if (isVisible()) {
        centreOnScreen(this);
    } else {
        // A window never shown has a made-up size (640 x 480): centre it
        // once it is laid out, as it is shown.
        m_centreWhenShown = true;
    }
}

void BoardWindow::setChildName(const QString &name)
{
    m_childLabel->setText(name);
    m_childLabel->setVisible(!name.isEmpty());
    // A screen reader says whose score it is with the score.
    m_scoreLabel->setAccessibleDescription(name.isEmpty() ? tr("score") : tr("score of %1").arg(name));
}

void BoardWindow::readAloud(const QString &text)
{
    if (m_session.options().readAloud)
        m_speech->say(text);
}

void BoardWindow::sayProblem()
{
    const std::optional<Operation> operation = m_session.drill().operation();
    if (!operation || m_hiddenForTyping)
        return;
    const Problem problem = m_session.drill().problem();
    m_speech->say(spokenProblem(problem.top, *operation, problem.bottom));
}

void BoardWindow::showSpeechAvailability()
{
    const bool locked = m_session.locks().isLocked(LockedChoice::ReadAloud);
    // Unknown before the first frame: the item is left as it is.
    const bool speaks = !m_speechInstalled || (*m_speechInstalled && m_speech->usable());
    m_menus->showSpeech(speaks, locked, m_session.options().readAloud);
}

void BoardWindow::showDesktopColourInMenuBar()
{
    QPalette desktop = menuBar()->palette();
    desktop.setColor(QPalette::Window, QApplication::palette(menuBar()).color(QPalette::Window));
    menuBar()->setPalette(desktop);
}

void BoardWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        showDesktopColourInMenuBar();
}

void BoardWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only now are the frame and the screen known for sure.
    if (const int fitting = fittingZoom(zoom()); fitting != zoom())
        setZoom(fitting);
    showZoom();
    if (m_centreWhenShown) {
        m_centreWhenShown = false;
        centreOnScreen(this);
    }
}

// ---- What the window shows ---------------------------------------------------

void BoardWindow::showOperation(Operation operation)
{
    const bool add = operation == Operation::Add;
    const bool subtract = operation == Operation::Subtract;
    const bool multiply = operation == Operation::Multiply;
    const bool divide = operation == Operation::Divide;
    m_canvas->setShapeVisible(QStringLiteral("shpDivSignMid"), add || subtract || divide);
    m_canvas->setShapeVisible(QStringLiteral("shpVertLine"), add);
    m_canvas->setShapeVisible(QStringLiteral("shpDivSignTop"), divide);
    m_canvas->setShapeVisible(QStringLiteral("shpDivSignBottom"), divide);
    m_signLabel->setText(multiply ? QStringLiteral("X") : QString());
    m_signLabel->setVisible(subtract || multiply);

    // The sign is drawn, not written, so a screen reader needs it in words.
    static const char *const names[]
        = {QT_TR_NOOP("plus"), QT_TR_NOOP("minus"), QT_TR_NOOP("times"), QT_TR_NOOP("divided by")};
    m_canvas->setAccessibleDescription(tr("Operation: %1").arg(tr(names[int(operation)])));
}

namespace {
// The strokes of the operation signs, hidden while the board shows a number
// to type.
const std::array<QString, 4> signShapes {QStringLiteral("shpDivSignMid"), QStringLiteral("shpVertLine"),
                                         QStringLiteral("shpDivSignTop"), QStringLiteral("shpDivSignBottom")};
} // namespace

void BoardWindow::showTypingCheck(int number, int position, int count)
{
    hideForTypingCheck();
    m_noticeLabel->setVisible(true);
    m_topLabel->setText(numberText(number));
    m_bottomLabel->clear();
    m_noticeLabel->setText(tr("Type the number, then press Go! (%1 of %2)").arg(position).arg(count));
}

void BoardWindow::hideForTypingCheck()
{
    if (m_hiddenForTyping)
        return;
    HiddenForTyping hidden {m_signLabel->isVisibleTo(m_canvas), {}, m_scoreLabel->isVisibleTo(m_canvas)};
    for (std::size_t i = 0; i < signShapes.size(); ++i) {
        hidden.shapes[i] = m_canvas->isShapeVisible(signShapes[i]);
        m_canvas->setShapeVisible(signShapes[i], false);
    }
    m_hiddenForTyping = hidden;
    m_signLabel->setVisible(false);
    m_scoreLabel->setVisible(false);
}

void BoardWindow::showHiddenForTypingCheck()
{
    if (!m_hiddenForTyping)
        return;
    const HiddenForTyping hidden = *std::exchange(m_hiddenForTyping, std::nullopt);
    for (std::size_t i = 0; i < signShapes.size(); ++i)
        m_canvas->setShapeVisible(signShapes[i], hidden.shapes[i]);
    m_signLabel->setVisible(hidden.sign);
    m_scoreLabel->setVisible(hidden.score);
}

void BoardWindow::endTypingCheck()
{
    showHiddenForTypingCheck();
    m_noticeLabel->setVisible(false);
}

void BoardWindow::askAfterDailyGoal()
{
    // One box at a time: the goal's question waits for the verdict's box.
    if (m_verdictShown) {
        m_goalQuestionWaits = true;
        return;
    }
    m_feedback.ask(tr("That's today's practice. Well done!"), tr("Well Done"), tr("Go On"), tr("Stop"),
                   [board = QPointer<BoardWindow>(this)](bool goOn) {
                       if (!goOn && board)
                           board->close();
                   });
}

void BoardWindow::showProblem(const Problem &problem)
{
    if (m_hiddenForTyping)
        endTypingCheck();
    m_topLabel->setText(numberText(problem.top));
    m_bottomLabel->setText(numberText(problem.bottom));
    if (m_session.options().readAloud)
        sayProblem();
}

void BoardWindow::showOptions(const Options &options)
{
    // The screen decides how big the board can be; a zoom that does not
    // fit is taken back to one that does, for this run.
    if (const int fitting = fittingZoom(options.zoom); fitting != options.zoom) {
        m_session.setZoom(fitting, false);
        return;
    }
    // The options decide what shows; the typing check then hides it again.
    const bool typingCheck = m_hiddenForTyping.has_value();
    showHiddenForTypingCheck();
    m_menus->showOptions(options);
    m_keypad->showMinus(options.negatives);
    // Without an operation the designed look stays: a plus sign without its bar.
    if (options.operation)
        showOperation(*options.operation);
    m_scoreLabel->setVisible(options.showScore);
    if (!options.readAloud)
        m_speech->stop();
    if (options.highContrast != m_shownHighContrast) {
        m_shownHighContrast = options.highContrast;
        showLook(options.highContrast);
    }
    showLocks();
    if (options.zoom != m_shownZoom) {
        m_shownZoom = options.zoom;
        layOut();
        // The window takes its new size now, not when the layout gets round
        // to it, so that it is placed by the size it has.
        layout()->activate();
        if (m_about)
            m_about->setZoom(m_shownZoom / 100.0);
        showZoom();
        if (isVisible())
            placeWindow();
    }
    if (typingCheck)
        hideForTypingCheck();
}

void BoardWindow::showAnswer(const QString &answer)
{
    if (!m_verdictShown)
        m_answerLabel->setText(answer);
}

void BoardWindow::showVerdict(const JudgedAnswer &judged)
{
    const auto tell = [this](const QString &text, const QString &title, BoxStyle style) {
        m_feedback.beep();
        readAloud(text);
        // The box is opened, not run, and the session goes on at once; the
        // typed answer stays in sight behind the box until it is closed.
        m_verdictShown = true;
        m_feedback.message(text, title, style, [board = QPointer<BoardWindow>(this)] {
            if (board)
                board->verdictClosed();
        });
    };
    switch (judged.verdict) {
    case Verdict::Empty:
    case Verdict::Refused:
        tell(tr("Please Re-Enter!"), tr("Eeek"), BoxStyle::Exclamation);
        break;
    case Verdict::Wrong:
        tell(tr("Try Again!"), tr("Ooops"), BoxStyle::Stop);
        break;
    case Verdict::Correct:
        break;
    }
}

void BoardWindow::verdictClosed()
{
    m_verdictShown = false;
    m_answerLabel->setText(m_session.drill().answer());
    if (std::exchange(m_goalQuestionWaits, false))
        askAfterDailyGoal();
}

// ---- View menu -------------------------------------------------------------

int BoardWindow::zoom() const
{
    return m_session.options().zoom;
}

void BoardWindow::setZoom(int percent)
{
    m_session.setZoom(fittingZoom(percent), false);
}

int BoardWindow::fittingZoom(int percent) const
{
    // Normal size always fits, and what more fits costs a layout of the menu
    // bar to find out, which a board at normal size need not pay for.
    return percent <= normalZoom ? normalZoom : cappedZoom(percent, zoomCap());
}

int BoardWindow::zoomCap() const
{
    const QScreen *screen = this->screen();
    if (!screen)
        return zoomSteps.back();
    // The menu bar and the frame, which a window not yet shown does not
    // know: then the menu bar alone.
    const QSize around
        = isVisible() ? frameGeometry().size() - m_canvas->size() : QSize(0, menuBar()->sizeHint().height());
    const QSize normal
        = QSize(twipsToPixels(BoardCanvas::widthTwips), twipsToPixels(BoardCanvas::heightTwips)) + around;
    return largestFittingZoom(normal, screen->availableGeometry().size());
}

void BoardWindow::onZoomChosen(int percent)
{
    m_session.setZoom(cappedZoom(percent, zoomCap()), true);
}

void BoardWindow::onReadAloudChosen()
{
    const bool on = !m_session.options().readAloud;
    m_session.setReadAloud(on);
    if (on && m_session.options().readAloud)
        sayProblem();
    showSpeechAvailability();
}

void BoardWindow::showZoom()
{
    const bool free = !m_session.locks().isLocked(LockedChoice::Zoom);
    m_menus->showZoom(free && biggerZoom(zoom(), zoomCap()) != zoom(), free && zoom() != normalZoom, free);
}

void BoardWindow::showLocks()
{
    m_menus->showLocks(m_session.locks());
    showSpeechAvailability();
}

void BoardWindow::placeWindow()
{
    if (m_session.options().bitmap)
        moveFrameTwips(this, 100, 100);
    else
        centreOnScreen(this);
}

// ---- Program menu and closing ----------------------------------------------

void BoardWindow::showAbout()
{
    // Once closed, About comes back new: at its place, scrolled to the top.
    if (m_about && !m_about->isVisible())
        delete m_about;
    if (!m_about)
        m_about = new AboutWindow(this, zoom() / 100.0);
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void BoardWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The session writes the options, once, and says so; onEnding does the rest.
    m_session.end();
}

void BoardWindow::onEnding()
{
    if (m_about)
        m_about->close();
    hide();
    emit programEnding();
}
