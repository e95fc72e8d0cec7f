#include "board/frmblackboard.h"
#include "board/answercheck.h"
#include "board/boardcanvas.h"
#include "board/frmabout.h"
#include "common/failure.h"
#include "common/numbers.h"
#include "common/random.h"
#include "platform/appicon.h"
#include "platform/feedback.h"
#include "platform/keypreview.h"
#include "platform/twips.h"
#include "media/soundcues.h"
#include "reward/frmanswerme.h"
#include "reward/frmpictest.h"
#include "reward/picturereward.h"
#include "settings/storedoptions.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

namespace {
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);

QFont boardFont(double points)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

// Designed places of the keypad keys, by the digit on the key.
struct KeyPlace {
    int left, top;
};
constexpr std::array<KeyPlace, 10> kKeyPlaceByDigit = {{
    {3828, 2088}, // 0
    {3348, 660}, {3828, 648}, {4284, 648},    // 1 2 3
    {3348, 1128}, {3828, 1128}, {4296, 1128}, // 4 5 6
    {3348, 1608}, {3828, 1608}, {4296, 1608}, // 7 8 9
}};
} // namespace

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

    loadSequence();
}

frmBlackBoard::~frmBlackBoard() = default;

void frmBlackBoard::buildShapes()
{
    using S = BoardShape;
    const QColor none;
    // Back to front: the strip along the bottom first, so its edge line and
    // the score label lie in front of it.
    m_canvas->addShape({"Shape1", S::Rectangle, {}, QRectF(-48, 3252, 5412, 492), QColor(0, 255, 255), QColor(192, 255, 255), 1});
    m_canvas->addShape({"Line3", S::Line, QLineF(-72, 3264, 5328, 3264), {}, QColor(255, 255, 0), none, 5});
    m_canvas->addShape({"Line4", S::Line, QLineF(324, 3204, 564, 3204), {}, kWhite, none, 3});
    m_canvas->addShape({"Line6", S::Line, QLineF(1884, 3204, 2124, 3204), {}, kWhite, none, 3});
    m_canvas->addShape({"Line5", S::Line, QLineF(3264, 3204, 3816, 3204), {}, kWhite, none, 3});
    m_canvas->addShape({"Shape2", S::Rectangle, {}, QRectF(852, 3060, 660, 156), Qt::black, Qt::black, 1});
    m_canvas->addShape({"Line7", S::Line, QLineF(876, 3024, 1476, 3024), {}, kGrey, none, 5});
    m_canvas->addShape({"Line1", S::Line, QLineF(1068, 1968, 2268, 1968), {}, kWhite, none, 5});
    m_canvas->addShape({"shpDivSignMid", S::Line, QLineF(336, 1608, 696, 1608), {}, kWhite, none, 3, false});
    m_canvas->addShape({"shpVertLine", S::Line, QLineF(528, 1428, 528, 1788), {}, kWhite, none, 3});
    m_canvas->addShape({"shpDivSignTop", S::Circle, {}, QRectF(468, 1368, 132, 132), kWhite, none, 1, false});
    m_canvas->addShape({"shpDivSignBottom", S::Circle, {}, QRectF(468, 1728, 132, 132), kWhite, none, 1, false});
}

void frmBlackBoard::buildControls()
{
    auto makeLabel = [this](const char *name, QRect place, const QString &text, const QString &role) {
        auto *label = new QLabel(text, m_canvas);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(place);
        label->setFont(boardFont(24));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, kWhite);
        label->setPalette(pal);
        // The accessible name follows the text; the description says what it is.
        label->setAccessibleDescription(role);
        return label;
    };
    lblTopNum = makeLabel("lblTopNum", twipsRect(708, 648, 1212, 612), QStringLiteral("99"), tr("top number"));
    lblBottomNum = makeLabel("lblBottomNum", twipsRect(696, 1260, 1212, 612), QStringLiteral("99"), tr("bottom number"));
    lblAns = makeLabel("lblAns", twipsRect(708, 2088, 1212, 612), QStringLiteral("99"), tr("answer"));
    lblSign = makeLabel("lblSign", twipsRect(228, 1368, 492, 492), QString(), tr("operation sign"));
    lblSign->setVisible(false);

    lblScore = new QLabel(QStringLiteral("Keeping Score"), m_canvas);
    lblScore->setObjectName(QStringLiteral("lblScore"));
    lblScore->setGeometry(twipsRect(240, 3336, 4572, 252));
    lblScore->setFont(boardFont(9.6));
    lblScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette scorePal = lblScore->palette();
    scorePal.setColor(QPalette::WindowText, kGrey);
    lblScore->setPalette(scorePal);
    lblScore->setAccessibleDescription(tr("score"));
    lblScore->setVisible(false);

    auto makeButton = [this](const char *name, const QString &caption, QRect place) {
        auto *button = new QPushButton(caption, m_canvas);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(place);
        button->setFont(boardFont(12));
        button->setAutoDefault(false);
        return button;
    };
    for (int i = 0; i < 10; ++i) {
        const int digit = (i + 1) % 10;
        const KeyPlace place = kKeyPlaceByDigit[digit];
        cmdNum[i] = makeButton(qPrintable(QStringLiteral("cmdNum%1").arg(i)), QString::number(digit),
                               twipsRect(place.left, place.top, 372, 372));
        connect(cmdNum[i], &QPushButton::clicked, this, [this, i] { keypadClick(i); });
    }
    QPalette three = cmdNum[2]->palette();
    three.setColor(QPalette::Button, palette().color(QPalette::Base));
    cmdNum[2]->setPalette(three);

    cmdNegSign = makeButton("cmdNegSign", QStringLiteral("-"), twipsRect(3708, 192, 612, 348));
    cmdNegSign->setVisible(false);
    connect(cmdNegSign, &QPushButton::clicked, this, &frmBlackBoard::minusAction);

    cmdGo = makeButton("cmdGo", QStringLiteral("Go!"), twipsRect(2592, 648, 612, 1092));
    connect(cmdGo, &QPushButton::clicked, this, &frmBlackBoard::cmdGo_Click);

    cmdDelete = makeButton("cmdDelete", QStringLiteral("Delete"), twipsRect(3528, 2580, 960, 360));
    connect(cmdDelete, &QPushButton::clicked, this, &frmBlackBoard::clearAnswer);

    cmdTest = makeButton("cmdTest", QStringLiteral("Build Bitmap"), twipsRect(72, 108, 780, 504));
    cmdTest->setVisible(false);
    cmdTest->setEnabled(false);
}

QAction *frmBlackBoard::addCheckItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    return item;
}

void frmBlackBoard::buildMenus()
{
    QMenu *program = menuBar()->addMenu(QStringLiteral("&Program"));
    program->setObjectName(QStringLiteral("mnuProgram"));
    mnuRestart = program->addAction(QStringLiteral("&Restart"));
    mnuRestart->setObjectName(QStringLiteral("mnuRestart"));
    mnuExit = program->addAction(QStringLiteral("&Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    program->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    mnuAbout = program->addAction(QStringLiteral("About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuAbout, &QAction::triggered, this, &frmBlackBoard::showAbout);

    QMenu *math = menuBar()->addMenu(QStringLiteral("&Math"));
    math->setObjectName(QStringLiteral("mnuMath"));
    mnuNegNums = addCheckItem(math, "mnuNegNums", QStringLiteral("Negatives"));
    math->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    mnuAdd = addCheckItem(math, "mnuAdd", QStringLiteral("Add"));
    mnuSubtract = addCheckItem(math, "mnuSubtract", QStringLiteral("Subtract"));
    mnuMultiply = addCheckItem(math, "mnuMultiply", QStringLiteral("Multiply"));
    mnuDivide = addCheckItem(math, "mnuDivide", QStringLiteral("Divide"));
    connect(mnuNegNums, &QAction::triggered, this, &frmBlackBoard::toggleNegatives);
    for (Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide})
        connect(operationItem(op), &QAction::triggered, this, [this, op] { operationChoice(op); });

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    mnuBitmap = addCheckItem(options, "mnuBitmap", QStringLiteral("Bitmap"));
    mnuPieces = options->addMenu(QStringLiteral("Pieces"));
    mnuPieces->setObjectName(QStringLiteral("mnuPieces"));
    for (int n = 3; n <= 10; ++n) {
        const QString name = QStringLiteral("mnu%1by%1").arg(n);
        mnuSizes[n - 3] = addCheckItem(mnuPieces, qPrintable(name), QStringLiteral("%1  (%2 X %2)").arg(n * n).arg(n));
        connect(mnuSizes[n - 3], &QAction::triggered, this, [this, n] { chooseGridSize(n); });
    }
    connect(mnuBitmap, &QAction::triggered, this, &frmBlackBoard::toggleBitmap);
    connect(mnuRestart, &QAction::triggered, this, &frmBlackBoard::restart);
    mnuSizes[5 - 3]->setChecked(true);
    mnuSounds = addCheckItem(options, "mnuSounds", QStringLiteral("Sounds"));
    QMenu *score = options->addMenu(QStringLiteral("Score"));
    score->setObjectName(QStringLiteral("mnuScore"));
    mnuScoreShow = addCheckItem(score, "mnuScoreShow", QStringLiteral("Show"));
    mnuReset = score->addAction(QStringLiteral("Reset"));
    mnuReset->setObjectName(QStringLiteral("mnuReset"));
    connect(mnuScoreShow, &QAction::triggered, this, &frmBlackBoard::toggleScoreShow);
    connect(mnuReset, &QAction::triggered, this, &frmBlackBoard::resetScore);
}

void frmBlackBoard::loadSequence()
{
    // What the store says, with a usable operation and grid size even when
    // the file was edited by hand.
    const StoredOptions stored = m_store ? repairStoredOptions(readStoredOptions(*m_store)) : StoredOptions();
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
    m_iGridSize = 0;
    for (int n = 3; n <= 10 && m_iGridSize == 0; ++n)
        if (mnuSizes[n - 3]->isChecked())
            m_iGridSize = n;

    apply({"mnuBitmap"});
    rewardStartup();
}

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

std::optional<Operation> frmBlackBoard::checkedOperation() const
{
    for (Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide})
        if (operationItem(op)->isChecked())
            return op;
    return std::nullopt;
}

void frmBlackBoard::operationChoice(Operation operation)
{
    writeProblem(freshProblem(operation, m_random));
    lblAns->clear();
    for (Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide})
        operationItem(op)->setChecked(op == operation);

    const bool add = operation == Operation::Add;
    const bool subtract = operation == Operation::Subtract;
    const bool multiply = operation == Operation::Multiply;
    const bool divide = operation == Operation::Divide;
    m_canvas->setShapeVisible(QStringLiteral("shpDivSignMid"), add || subtract || divide);
    m_canvas->setShapeVisible(QStringLiteral("shpVertLine"), add);
    m_canvas->setShapeVisible(QStringLiteral("shpDivSignTop"), divide);
    m_canvas->setShapeVisible(QStringLiteral("shpDivSignBottom"), divide);
    lblSign->setText(multiply ? QStringLiteral("X") : QString());
    lblSign->setVisible(subtract || multiply);

    // The sign is drawn, not written, so a screen reader needs it in words.
    static const char *const names[] = {"plus", "minus", "times", "divided by"};
    m_canvas->setAccessibleDescription(tr("Operation: %1").arg(QLatin1String(names[int(operation)])));
}

void frmBlackBoard::toggleNegatives()
{
    // Qt has already flipped the check mark of the triggered item.
    cmdNegSign->setVisible(!cmdNegSign->isVisibleTo(this));
    if (const auto op = checkedOperation())
        operationChoice(*op);
}

// ---- Answer entry ----------------------------------------------------------

void frmBlackBoard::keypadClick(int index)
{
    try {
        appendDigit(cmdNum[index]->text().at(0));
    } catch (const std::exception &) {
        m_feedback.message(QStringLiteral("Invalid input..."));
    }
}

void frmBlackBoard::appendDigit(QChar digit)
{
    lblAns->setText(lblAns->text() + digit);
}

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
            cmdGo->setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Space:
            if (focusWidget() == cmdGo) {
                cmdGo->click();
                return true;
            }
            break;
        default:
            break;
        }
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
    return true;
}

// ---- Go! -------------------------------------------------------------------

void frmBlackBoard::writeProblem(const Problem &problem)
{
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
        const SignFactors signs = signFactors(mnuNegNums->isChecked(), m_random);

        if (lblAns->text().isEmpty()) {
            m_feedback.beep();
            m_feedback.message(QStringLiteral("Please Re-Enter!"), QStringLiteral("Eeek"), BoxStyle::Exclamation);
            lblAns->clear();
            return;
        }
        if (answer == expected) {
            if (operation)
                writeProblem(nextProblem(*operation, signs, m_random));
            lblAns->clear();
            rewardCorrectAnswer();
            if (m_ended)
                return; // the pupil left from the completion dialog
            ++m_iCorrect;
        } else {
            m_feedback.beep();
            m_feedback.message(QStringLiteral("Try Again!"), QStringLiteral("Ooops"), BoxStyle::Stop);
            lblAns->clear();
            ++m_iRetries;
        }
        writeScore();
    } catch (const std::exception &) {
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

void frmBlackBoard::cmdTest_Click()
{
    if (m_reward->revealStep(mnuSounds->isChecked()))
        completionDialog();
}

void frmBlackBoard::completionDialog()
{
    frmAnswerMe dialog(m_random, this);
    dialog.setWindowIcon(appIcon());
    switch (dialog.ask()) {
    case frmAnswerMe::Choice::Restart:
        restart();
        break;
    case frmAnswerMe::Choice::GoToPicture: {
        frmPicTest *picture = m_reward->window();
        picture->raise();
        picture->activateWindow();
        picture->toggleExplain();
        break;
    }
    case frmAnswerMe::Choice::ExitProgram:
        endProgram();
        break;
    }
}

// ---- Options menu: the picture reward ----------------------------------------

QString frmBlackBoard::pBmpFile() const
{
    return m_reward->pBmpFile();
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
    restart();
    m_reward->showWindow();
    moveFrameTwips(this, 100, 100);
    show();
    raise();
    activateWindow();
}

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
    if (!m_about)
        m_about = new frmAbout(this);
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void frmBlackBoard::storeOptions()
{
    if (!m_store)
        return;
    StoredOptions options;
    for (const StoredOptionSpec &spec : storedOptionTable)
        options.set(spec.key, findChild<QAction *>(QString(spec.menuItem))->isChecked());
    // A store that cannot be written must not keep the pupil from leaving.
    writeStoredOptions(*m_store, options);
}

void frmBlackBoard::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_ended)
        endProgram();
}

void frmBlackBoard::endProgram()
{
    // Every orderly way out keeps the options of this run.
    storeOptions();
    m_ended = true;
    if (m_about)
        m_about->close();
    m_reward->closeWindow();
    hide();
    emit programEnding();
}
