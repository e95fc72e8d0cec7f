// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/boardwindow.h"
#include "board/boardcanvas.h"
#include "board/aboutwindow.h"
#include "common/logging.h"
#include "common/numbers.h"
#include "platform/appicon.h"
#include "platform/feedback.h"
#include "platform/keypreview.h"
#include "platform/twips.h"
#include "reward/picturereward.h"
#include "settings/storedoptions.h"
#include "settings/zoom.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

BoardWindow::BoardWindow(Feedback &feedback, RandomSource &random, QSettings *store, QWidget *parent)
    : QMainWindow(parent), m_feedback(feedback), m_random(random), m_store(store), m_drill(random)
{
    setObjectName(QStringLiteral("boardWindow"));
    setWindowTitle(tr("My Math Board"));
    setAppIconAfterFirstFrame(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    m_reward = new PictureReward(m_feedback, m_random, this);
    connect(m_reward, &PictureReward::restartRequested, this, &BoardWindow::restartFromPicture);
    connect(m_reward, &PictureReward::windowClosedByUser, this, &BoardWindow::rewardOff);

    m_canvas = new BoardCanvas(this);
    m_canvas->setObjectName(QStringLiteral("boardCanvas"));
    m_canvas->setAccessibleName(tr("Chalkboard"));
    setCentralWidget(m_canvas);
    buildShapes();
    buildControls();
    buildMenus();
    layOut();
    // The client area is fixed; the window takes the menu bar on top of it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_keyPreview = new KeyPreview(
        this, [this](QKeyEvent *e) { return previewKey(e); }, [this](QKeyEvent *e) { return takesKey(e); });

    loadSequence();
}

BoardWindow::~BoardWindow() = default;

void BoardWindow::loadSequence()
{
    // What the store says, with a usable operation and grid size even when
    // the file was edited by hand.
    if (m_store) {
        m_options = optionsFromStored(repairStoredOptions(readStoredOptions(*m_store)));
        setZoom(readStoredZoom(*m_store));
    }

    m_reward->shufflePictureOrder();
    m_drill.setNegatives(m_options.negatives);
    if (m_options.operation)
        m_drill.chooseOperation(*m_options.operation);
    showOperation();
    showDrill();
    showOptions();
    rewardStartup();
}

void BoardWindow::rewardStartup()
{
    if (m_options.bitmap) {
        m_reward->startup(m_options);
        moveFrameTwips(this, 100, 100);
        m_reward->showWindow();
    } else {
        // A window never shown has a made-up size (640 x 480): centre it
        // once it is laid out, as it is shown.
        m_centreWhenShown = true;
    }
}

void BoardWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only now are the frame and the screen known for sure.
    if (const int fitting = cappedZoom(zoom(), zoomCap()); fitting != zoom())
        setZoom(fitting);
    showZoom();
    if (m_centreWhenShown) {
        m_centreWhenShown = false;
        centreOnScreen(this);
    }
}

// ---- What the window shows ---------------------------------------------------

void BoardWindow::showOperation()
{
    const std::optional<Operation> operation = m_drill.operation();
    if (!operation)
        return; // the designed look stays: a plus sign without its bar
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
    m_canvas->setAccessibleDescription(tr("Operation: %1").arg(tr(names[int(*operation)])));
}

void BoardWindow::showDrill()
{
    m_topLabel->setText(numberText(m_drill.problem().top));
    m_bottomLabel->setText(numberText(m_drill.problem().bottom));
    m_answerLabel->setText(m_drill.answer());
}

void BoardWindow::showScore()
{
    m_scoreLabel->setText(m_drill.scoreText());
}

void BoardWindow::showOptions()
{
    m_negativesAction->setChecked(m_options.negatives);
    m_minusButton->setVisible(m_options.negatives);
    for (Operation operation : allOperations)
        m_operationActions[int(operation)]->setChecked(m_options.operation == operation);
    m_bitmapAction->setChecked(m_options.bitmap);
    m_restartAction->setEnabled(m_options.bitmap);
    m_piecesMenu->setEnabled(m_options.bitmap);
    for (int size = Options::minGridSize; size <= Options::maxGridSize; ++size)
        m_gridSizeActions[size - Options::minGridSize]->setChecked(m_options.gridSizeChecked(size));
    m_soundsAction->setChecked(m_options.sounds);
    m_showScoreAction->setChecked(m_options.showScore);
    m_scoreLabel->setVisible(m_options.showScore);
}

// ---- Math menu -------------------------------------------------------------

void BoardWindow::onOperationChosen(Operation operation)
{
    m_drill.chooseOperation(operation);
    m_options.operation = operation;
    showDrill();
    showOptions();
    showOperation();
}

void BoardWindow::onNegativesToggled()
{
    m_drill.toggleNegatives();
    m_options.negatives = m_drill.negatives();
    showDrill();
    showOptions();
}

// ---- Answer entry ----------------------------------------------------------

void BoardWindow::onKeypadClicked(int digit)
{
    try {
        m_drill.typeDigit(digit);
        showDrill();
    } catch (const std::exception &) {
        m_feedback.message(tr("Invalid input..."));
    }
}

void BoardWindow::onMinusClicked()
{
    m_drill.typeMinus();
    showDrill();
}

void BoardWindow::onDeleteClicked()
{
    m_drill.clearAnswer();
    showDrill();
}

bool BoardWindow::takesKey(const QKeyEvent *event) const
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false; // menu access keys and shortcuts stay with the menus
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // moving between controls is not typing
    default:
        return !event->text().isEmpty();
    }
}

bool BoardWindow::previewKey(QKeyEvent *event)
{
    if (!takesKey(event))
        return false;
    try {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_goButton->click();
            return true;
        case Qt::Key_Delete:
            onDeleteClicked();
            m_goButton->setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Space:
            if (focusWidget() == m_goButton) {
                m_goButton->click();
                return true;
            }
            break;
        default:
            break;
        }
        // Anything but a digit or the minus sign is swallowed: it reaches
        // no control.
        m_drill.typeCharacter(event->text().at(0));
        showDrill();
        m_goButton->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception &) {
        m_feedback.message(tr("Invalid input..."));
    }
    return true;
}

// ---- Go! -------------------------------------------------------------------

void BoardWindow::onGoClicked()
{
    try {
        switch (m_drill.submit()) {
        case Verdict::Empty:
        case Verdict::Refused:
            askToReEnter();
            return;
        case Verdict::Wrong:
            m_feedback.beep();
            m_feedback.message(tr("Try Again!"), tr("Ooops"), BoxStyle::Stop);
            showDrill(); // the wrong answer stays in sight while the box is up
            break;
        case Verdict::Correct:
            showDrill();
            if (rewardCorrectAnswer()) {
                endProgram(); // chosen in the completion dialog
                return;
            }
            m_drill.countCorrect();
            break;
        }
        showScore();
    } catch (const std::exception &) {
        askToReEnter();
    }
}

bool BoardWindow::rewardCorrectAnswer()
{
    // A picture or a sound that fails must not turn a right answer into
    // "Please Re-Enter!": the answer counts, the failure goes to the log.
    try {
        return m_reward->rewardCorrectAnswer(m_options, this);
    } catch (const std::exception &error) {
        qCWarning(lcMedia) << "reward of a correct answer failed:" << error.what();
        return false;
    }
}

void BoardWindow::askToReEnter()
{
    m_feedback.beep();
    m_feedback.message(tr("Please Re-Enter!"), tr("Eeek"), BoxStyle::Exclamation);
    showDrill();
}

// ---- Options menu ------------------------------------------------------------

QString BoardWindow::pictureFile() const
{
    return m_reward->pictureFile();
}

void BoardWindow::restart()
{
    m_reward->restart(m_options);
}

void BoardWindow::restartFromPicture()
{
    restart();
    activateWindow();
}

void BoardWindow::onGridSizeChosen(int size)
{
    m_options.gridSize = size;
    m_options.extraGridSizes.clear();
    showOptions();
    restart();
}

void BoardWindow::onBitmapToggled()
{
    if (m_options.bitmap) {
        rewardOff();
        return;
    }
    m_options.bitmap = true;
    showOptions();
    restart();
    m_reward->showWindow();
    moveFrameTwips(this, 100, 100);
    show();
    raise();
    activateWindow();
}

void BoardWindow::rewardOff()
{
    m_options.bitmap = false;
    showOptions();
    centreOnScreen(this);
    m_reward->closeWindow();
}

void BoardWindow::onOptionToggled(bool Options::*option)
{
    m_options.*option = !(m_options.*option);
    showOptions();
}

void BoardWindow::onResetScore()
{
    m_drill.resetScore();
    showScore();
}

// ---- View menu -------------------------------------------------------------

void BoardWindow::setZoom(int percent)
{
    // Normal size always fits, and what fits costs a layout of the menu bar
    // to find out, which the board's load need not pay for.
    const int zoom = percent <= normalZoom ? normalZoom : cappedZoom(percent, zoomCap());
    if (zoom == m_options.zoom)
        return;
    m_options.zoom = zoom;
    layOut();
    // The window takes its new size now, not when the layout gets round to
    // it, so that it is placed by the size it has.
    layout()->activate();
    if (m_about)
        m_about->setZoom(zoom / 100.0);
    showZoom();
    if (isVisible())
        placeWindow();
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
    const QSize normal = QSize(twipsToPixels(4860), twipsToPixels(3588)) + around;
    return largestFittingZoom(normal, screen->availableGeometry().size());
}

void BoardWindow::onZoomChosen(int percent)
{
    setZoom(percent);
    m_zoomToStore = zoom();
}

void BoardWindow::showZoom()
{
    m_biggerAction->setEnabled(biggerZoom(zoom(), zoomCap()) != zoom());
    m_smallerAction->setEnabled(zoom() != normalZoom);
}

void BoardWindow::placeWindow()
{
    if (m_options.bitmap)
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
    if (!m_ended)
        endProgram();
}

void BoardWindow::endProgram()
{
    // Every orderly way out keeps the options of this run. A store that
    // cannot be written must not keep the pupil from leaving.
    if (m_store)
        writeStoredOptions(*m_store, storedFromOptions(m_options), m_zoomToStore);
    m_ended = true;
    if (m_about)
        m_about->close();
    m_reward->closeWindow();
    hide();
    emit programEnding();
}
