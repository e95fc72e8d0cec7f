// The board's designed layout: its drawn strokes, its controls and its
// menus, at their places in twips.
#include "board/boardcanvas.h"
#include "board/frmblackboard.h"
#include "platform/twips.h"

#include <QLabel>
#include <QMenu>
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
