/*
 * Runs the board's window: it shows a problem, takes digits from the keypad or keyboard, judges
 * the answer and hands out the picture reward. The widgets hold the working state: Go! reads the
 * problem and the answer back from their labels, and the check marks in the menus say which
 * operation, signs, sounds and reward are in force. The constructor builds canvas, controls and
 * menus before loadSequence() sets them from the stored options. Every change of operation goes
 * through operationChoice(), and endProgram() writes the marks back to the store.
 */
#include "board/frmblackboard.h"
#include "board/answercheck.h"
#include "board/boardcanvas.h"
#include "board/aboutwindow.h"
#include "common/failure.h"
#include "common/numbers.h"
#include "common/random.h"
#include "platform/appicon.h"
#include "platform/feedback.h"
#include "platform/keypreview.h"
#include "media/soundcues.h"
#include "platform/twips.h"
#include "reward/completiondialog.h"
#include "reward/picturewindow.h"
#include "reward/picturereward.h"
#include "settings/storedoptions.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>

// The store may be null: the board then starts from default options and saves none.
frmBlackBoard::frmBlackBoard(Feedback &feedback, RandomSource &random, QSettings *store, QWidget *parent)
    : QMainWindow(parent), m_feedback(feedback), m_random(random), m_store(store)
{
    setObjectName(QStringLiteral("frmBlackBoard"));
    setWindowTitle(QStringLiteral("My Math Board"));
    setWindowIcon(appIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    m_reward = new PictureReward(m_feedback, m_random, this);
    connect(m_reward, &PictureReward::restartRequested, this, &frmBlackBoard::restartFromPicture);
    connect(m_reward, &PictureReward::windowClosedByUser, this, &frmBlackBoard::rewardOff);

    m_canvas = new BoardCanvas(this);
    m_canvas->setObjectName(QStringLiteral("boardCanvas"));
    m_canvas->setFixedSize(twipsToPixels(4860), twipsToPixels(3588));
    m_canvas->setAccessibleName(QStringLiteral("Chalkboard"));
    setCentralWidget(m_canvas);
    buildShapes();
    buildControls();
    buildMenus();
    // The client area is fixed; the window takes the menu bar on top of it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_keyPreview = new KeyPreview(
        this, [this](QKeyEvent *e) { return previewKey(e); }, [this](QKeyEvent *e) { return takesKey(e); });

    // Comes last because it sets menu items, labels, shapes and the reward, which must all exist
    // by now.
    loadSequence();
}

frmBlackBoard::~frmBlackBoard() = default;

void frmBlackBoard::loadSequence()
{
    // What the store says, with a usable operation and grid size even when
    // the file was edited by hand.
    const StoredOptions stored = m_store ? repairStoredOptions(readStoredOptions(*m_store)) : StoredOptions();
    // setChecked() does not emit triggered(), so what a mark stands for is applied by hand after
    // each group below.
    auto apply = [this, &stored](std::initializer_list<const char *> keys) {
        for (const char *key : keys)
            storedItem(key)->setChecked(stored.get(QLatin1String(key)));
    };

    m_reward->shufflePictureOrder();
    lblAns->clear();

    apply({"mnuNegNums"});
    cmdNegSign->setVisible(mnuNegNums->isChecked());

    apply({"mnuAdd", "mnuSubtract", "mnuMultiply", "mnuDivide"});
    if (const auto op = checkedOperation())
        operationChoice(*op);

    apply({"mnuSounds", "mnuShowScore"});
    lblScore->setVisible(mnuScoreShow->isChecked());

    apply({"mnu3by3", "mnu4by4", "mnu5by5", "mnu6by6", "mnu7by7", "mnu8by8", "mnu9by9", "mnu10by10"});
    // The first checked size wins, counting up from 3; mnuSizes[0] is the 3 by 3 item, hence n -
    // 3.
    m_iGridSize = 0;
    for (int n = 3; n <= 10 && m_iGridSize == 0; ++n)
        if (mnuSizes[n - 3]->isChecked())
            m_iGridSize = n;

    // Left until the grid size is known, since rewardStartup() passes it on to the picture.
    apply({"mnuBitmap"});
    rewardStartup();
}

// Goes from the option's key to its table row, and from there to the menu item by object name.
// Callers use the result without a check, so the key must be in the table and the menus already
// built.
QAction *frmBlackBoard::storedItem(const char *key) const
{
    const int row = storedOptionIndex(QLatin1String(key));
    return findChild<QAction *>(QString(storedOptionTable[row].menuItem));
}

void frmBlackBoard::rewardStartup()
{
    const bool on = mnuBitmap->isChecked();
    mnuRestart->setEnabled(on);
    mnuPieces->setEnabled(on);
    if (on) {
        startup();
        moveFrameTwips(this, 100, 100);
        m_reward->showWindow();
    } else {
        centreOnScreen(this);
    }
}

// ---- Math menu -------------------------------------------------------------

QAction *frmBlackBoard::operationItem(Operation operation) const
{
    switch (operation) {
    case Operation::Add:
        return mnuAdd;
    case Operation::Subtract:
        return mnuSubtract;
    case Operation::Multiply:
        return mnuMultiply;
    case Operation::Divide:
        return mnuDivide;
    }
    return nullptr;
}

// Returns the first checked item in this order, or nothing if none is checked; Go! must cope with
// both.
std::optional<Operation> frmBlackBoard::checkedOperation() const
{
    for (Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide})
        if (operationItem(op)->isChecked())
            return op;
    return std::nullopt;
}

// Also deals a new problem and empties the answer when the operation is the one already in force.
void frmBlackBoard::operationChoice(Operation operation)
{
    writeProblem(freshProblem(operation, m_random));
    lblAns->clear();
    // Clicking the item already checked makes Qt uncheck it, so all four marks are set again to
    // leave exactly one.
    for (Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide})
        operationItem(op)->setChecked(op == operation);

    const bool add = operation == Operation::Add;
    const bool subtract = operation == Operation::Subtract;
    const bool multiply = operation == Operation::Multiply;
    const bool divide = operation == Operation::Divide;
    // The middle bar serves three signs: alone it is the minus, with the vertical line the plus,
    // and with the shapes above and below it the division sign. Multiply uses no shape, only the
    // label's X.
    m_canvas->setShapeVisible(QStringLiteral("shpDivSignMid"), add || subtract || divide);
    m_canvas->setShapeVisible(QStringLiteral("shpVertLine"), add);
    m_canvas->setShapeVisible(QStringLiteral("shpDivSignTop"), divide);
    m_canvas->setShapeVisible(QStringLiteral("shpDivSignBottom"), divide);
    lblSign->setText(multiply ? QStringLiteral("X") : QString());
    lblSign->setVisible(subtract || multiply);

    // The sign is drawn, not written, so a screen reader needs it in words.
    static const char *const names[] = {"plus", "minus", "times", "divided by"};
    // Indexed by the enumerator's value, so the words must stay in the order of Operation or the
    // wrong sign is read out.
    m_canvas->setAccessibleDescription(tr("Operation: %1").arg(QLatin1String(names[int(operation)])));
}

// isVisibleTo() tells whether the key would show if the window did, so the flip also works while
// the window is hidden. It relies on loadSequence() having put key and mark in step.
void frmBlackBoard::toggleNegatives()
{
    // Qt has already flipped the check mark of the triggered item.
    cmdNegSign->setVisible(!cmdNegSign->isVisibleTo(this));
    // The new problem is drawn without regard to the mark; Go! reads the mark when it draws the
    // sign factors for the problem after it.
    if (const auto op = checkedOperation())
        operationChoice(*op);
}

// ---- Answer entry ----------------------------------------------------------

void frmBlackBoard::keypadClick(int index)
{
    try {
        // The digit is the first character of the key's caption, so changing a caption changes
        // what the key types.
        appendDigit(cmdNum[index]->text().at(0));
    } catch (const std::exception &) {
        m_feedback.message(QStringLiteral("Invalid input..."));
    }
}

void frmBlackBoard::appendDigit(QChar digit)
{
    lblAns->setText(lblAns->text() + digit);
}

// The sign goes in front of whatever is there, so it can be pressed before or after the digits. A
// second press adds a second sign; nothing is checked before Go!.
void frmBlackBoard::minusAction()
{
    lblAns->setText(cmdNegSign->text() + lblAns->text());
}

void frmBlackBoard::clearAnswer()
{
    lblAns->clear();
}

bool frmBlackBoard::takesKey(const QKeyEvent *event) const
{
    // Shift and the number pad's modifier are not in this mask, so digits typed with them still
    // count.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false; // menu access keys and shortcuts stay with the menus
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
        return true;
    // Tab carries text of its own, so without this case the default below would take it and the
    // focus could not move.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // moving between controls is not typing
    default:
        // Keys without text, such as the arrows and function keys, are left to the controls.
        return !event->text().isEmpty();
    }
}

bool frmBlackBoard::previewKey(QKeyEvent *event)
{
    if (!takesKey(event))
        return false;
    try {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            cmdGo->click();
            return true;
        case Qt::Key_Delete:
            clearAnswer();
            // With the focus on Go!, the next Space presses it, by the case below.
            cmdGo->setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Space:
            // Elsewhere Space only moves the focus to Go!, so from a keypad button the first Space
            // presses nothing and the second one presses Go!.
            if (focusWidget() == cmdGo) {
                cmdGo->click();
                return true;
            }
            break;
        default:
            break;
        }
        // There is a first character: takesKey() turned away keys without text, and the keys it
        // takes regardless have returned above.
        const QChar ch = event->text().at(0);
        if (ch == QLatin1Char('-'))
            minusAction();
        else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            appendDigit(ch);
        // Anything else is swallowed: it reaches no control.
        cmdGo->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception &) {
        m_feedback.message(QStringLiteral("Invalid input..."));
    }
    // A key that failed counts as handled too, so it is not passed on after the message.
    return true;
}

// ---- Go! -------------------------------------------------------------------

void frmBlackBoard::writeProblem(const Problem &problem)
{
    // These labels are the only place the problem is kept; Go! parses them again, so the text must
    // be something readNumber() can read.
    lblTopNum->setText(numberText(problem.top));
    lblBottomNum->setText(numberText(problem.bottom));
}

void frmBlackBoard::cmdGo_Click()
{
    try {
        const int top = roundInt(readNumber(lblTopNum->text()));
        const int bottom = roundInt(readNumber(lblBottomNum->text()));
        const int answer = roundInt(readNumber(lblAns->text()));
        const std::optional<Operation> operation = checkedOperation();
        const int expected = expectedResult(operation, top, bottom);
        // Drawn on each press that gets this far, even if the answer turns out empty or wrong;
        // only the problem after a correct answer uses them.
        const SignFactors signs = signFactors(mnuNegNums->isChecked(), m_random);

        // An empty answer is no retry: it leaves before the counters and the score are touched.
        if (lblAns->text().isEmpty()) {
            m_feedback.beep();
            m_feedback.message(QStringLiteral("Please Re-Enter!"), QStringLiteral("Eeek"), BoxStyle::Exclamation);
            lblAns->clear();
            return;
        }
        if (answer == expected) {
            // The next problem is up before the reward, which may open the completion dialog and
            // wait there, so the pupil comes back to a new problem and an empty answer.
            if (operation)
                writeProblem(nextProblem(*operation, signs, m_random));
            lblAns->clear();
            rewardCorrectAnswer();
            if (m_ended)
                return; // the pupil left from the completion dialog
            // Counted only after the reward, so an answer followed by leaving from the dialog is
            // not added.
            ++m_iCorrect;
        } else {
            m_feedback.beep();
            m_feedback.message(QStringLiteral("Try Again!"), QStringLiteral("Ooops"), BoxStyle::Stop);
            lblAns->clear();
            ++m_iRetries;
        }
        writeScore();
    } catch (const std::exception &) {
        // Input that cannot be read or does not fit ends here: the pupil is asked again and no
        // retry is counted.
        m_feedback.beep();
        m_feedback.message(QStringLiteral("Please Re-Enter!"), QStringLiteral("Eeek"), BoxStyle::Exclamation);
        lblAns->clear();
    }
}

void frmBlackBoard::rewardCorrectAnswer()
{
    // Without a picture to uncover (none could be loaded) the answer is
    // still rewarded, with a sound, rather than refused.
    if (mnuBitmap->isChecked() && m_reward->hasPicture())
        cmdTest_Click();
    else if (mnuSounds->isChecked())
        playPieceSound();
}

void frmBlackBoard::playPieceSound()
{
    m_feedback.playSound(pieceSoundPath(m_random));
}

// The sound setting goes along with the step, so playPieceSound() is not used on this path. When
// the step reports true, the pupil is asked how to go on.
void frmBlackBoard::cmdTest_Click()
{
    if (m_reward->revealStep(mnuSounds->isChecked()))
        completionDialog();
}

void frmBlackBoard::completionDialog()
{
    CompletionDialog dialog(m_random, this);
    dialog.setWindowIcon(appIcon());
    switch (dialog.ask()) {
    case CompletionDialog::Choice::Restart:
        restart();
        break;
    case CompletionDialog::Choice::GoToPicture: {
        PictureWindow *picture = m_reward->window();
        picture->raise();
        picture->activateWindow();
        picture->toggleText();
        break;
    }
    // This runs inside Go!'s own click, which goes on afterwards; it looks at m_ended to stop
    // before counting and writing the score.
    case CompletionDialog::Choice::ExitProgram:
        endProgram();
        break;
    }
}

// ---- Options menu: the picture reward ----------------------------------------

QString frmBlackBoard::pBmpFile() const
{
    return m_reward->pictureFile();
}

void frmBlackBoard::startup()
{
    m_reward->startup(m_iGridSize);
}

void frmBlackBoard::restart()
{
    m_reward->restart(m_iGridSize);
}

void frmBlackBoard::restartFromPicture()
{
    restart();
    activateWindow();
}

// Takes 3 to 10; 5, for example, checks mnuSizes[2]. The picture starts over even when the size is
// the current one.
void frmBlackBoard::chooseGridSize(int size)
{
    for (int n = 3; n <= 10; ++n)
        mnuSizes[n - 3]->setChecked(n == size);
    m_iGridSize = size;
    restart();
}

void frmBlackBoard::toggleBitmap()
{
    // Qt has already flipped the check mark.
    if (!mnuBitmap->isChecked()) {
        rewardOff();
        return;
    }
    mnuRestart->setEnabled(true);
    mnuPieces->setEnabled(true);
    // The picture is made ready before its window appears. The board is raised and activated after
    // it, so the keyboard stays with the board.
    restart();
    m_reward->showWindow();
    moveFrameTwips(this, 100, 100);
    show();
    raise();
    activateWindow();
}

// Reached from the menu and also when the pupil closes the picture window, so it clears the mark
// itself; from the menu the mark is already clear.
void frmBlackBoard::rewardOff()
{
    mnuBitmap->setChecked(false);
    mnuRestart->setEnabled(false);
    mnuPieces->setEnabled(false);
    centreOnScreen(this);
    m_reward->closeWindow();
}

void frmBlackBoard::writeScore()
{
    // Written even while the label is hidden, so the score is up to date when it is shown again.
    lblScore->setText(scoreText(m_iCorrect, m_iRetries));
}

// ---- Score menu ------------------------------------------------------------

void frmBlackBoard::toggleScoreShow()
{
    lblScore->setVisible(mnuScoreShow->isChecked());
}

void frmBlackBoard::resetScore()
{
    m_iCorrect = 0;
    m_iRetries = 0;
    writeScore();
}

// ---- Program menu and closing ----------------------------------------------

void frmBlackBoard::showAbout()
{
    // Made on first use and then kept, so later calls bring the same window forward.
    if (!m_about)
        m_about = new AboutWindow(this);
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void frmBlackBoard::storeOptions()
{
    if (!m_store)
        return;
    StoredOptions options;
    // Each row of the table must name an existing menu item, since the item found is used at once.
    for (const StoredOptionSpec &option : storedOptionTable)
        options.set(option.key, findChild<QAction *>(QString(option.menuItem))->isChecked());
    // A store that cannot be written must not keep the pupil from leaving.
    writeStoredOptions(*m_store, options);
}

void frmBlackBoard::closeEvent(QCloseEvent *event)
{
    event->accept();
    // When endProgram() has already run, a later close must not save the options or announce the
    // end again.
    if (!m_ended)
        endProgram();
}

// The marks are saved before the picture window closes, because rewardOff() clears the picture
// mark and a later save could store the reward as off.
void frmBlackBoard::endProgram()
{
    // Every orderly way out keeps the options of this run.
    storeOptions();
    // Set before any window is closed, so a close event arriving from here on does not start the
    // ending again.
    m_ended = true;
    if (m_about)
        m_about->close();
    m_reward->closeWindow();
    hide();
    // Sent last, when the options are saved and the windows are out of sight.
    emit programEnding();
}
