// SPDX-License-Identifier: GPL-3.0-or-later
// The board's designed layout: its drawn strokes, its controls and its
// menus, at their places in twips.
#include "board/boardcanvas.h"
#include "board/boardwindow.h"
#include "board/drill.h"
#include "board/goallight.h"
#include "board/session.h"
#include "platform/twips.h"
#include "settings/zoom.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kStripCyan(0, 255, 255);
const QColor kStripBorder(192, 255, 255);
const QColor kChalkYellow(255, 255, 0);

void setTextColour(QWidget *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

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
    {3348, 660},
    {3828, 648},
    {4284, 648}, // 1 2 3
    {3348, 1128},
    {3828, 1128},
    {4296, 1128}, // 4 5 6
    {3348, 1608},
    {3828, 1608},
    {4296, 1608}, // 7 8 9
}};
} // namespace

void BoardWindow::buildShapes()
{
    using S = BoardShape;
    const QColor none;
    // Back to front: the strip along the bottom first, so its edge line and
    // the score label lie in front of it.
    m_canvas->addShape({"Shape1", S::Rectangle, {}, QRectF(-48, 3252, 5412, 492), kStripCyan, kStripBorder, 1});
    m_canvas->addShape({"Line3", S::Line, QLineF(-72, 3264, 5328, 3264), {}, kChalkYellow, none, 5});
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

void BoardWindow::buildControls()
{
    auto makeLabel = [this](const char *name, QRectF place, const QString &text, const QString &role) {
        auto *label = new QLabel(text, m_canvas);
        label->setObjectName(QLatin1String(name));
        this->place(label, place, 24);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, kWhite);
        label->setPalette(pal);
        // The accessible name follows the text; the description says what it is.
        label->setAccessibleDescription(role);
        return label;
    };
    m_topLabel = makeLabel("topLabel", QRectF(708, 648, 1212, 612), QStringLiteral("99"), tr("top number"));
    m_bottomLabel = makeLabel("bottomLabel", QRectF(696, 1260, 1212, 612), QStringLiteral("99"), tr("bottom number"));
    m_answerLabel = makeLabel("answerLabel", QRectF(708, 2088, 1212, 612), QStringLiteral("99"), tr("answer"));
    m_signLabel = makeLabel("signLabel", QRectF(228, 1368, 492, 492), QString(), tr("operation sign"));
    m_signLabel->setVisible(false);

    m_scoreLabel = new QLabel(tr("Keeping Score"), m_canvas);
    m_scoreLabel->setObjectName(QStringLiteral("scoreLabel"));
    place(m_scoreLabel, QRectF(240, 3336, 4572, 252), 9.6);
    m_scoreLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette scorePal = m_scoreLabel->palette();
    scorePal.setColor(QPalette::WindowText, kGrey);
    m_scoreLabel->setPalette(scorePal);
    m_scoreLabel->setAccessibleDescription(tr("score"));
    m_scoreLabel->setVisible(false);

    // What the board asks for when it shows no problem (the typing check),
    // where the score stands: black on the strip reads at any zoom.
    m_noticeLabel = new QLabel(m_canvas);
    m_noticeLabel->setObjectName(QStringLiteral("noticeLabel"));
    place(m_noticeLabel, QRectF(240, 3336, 4572, 252), 9.6);
    m_noticeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette noticePal = m_noticeLabel->palette();
    noticePal.setColor(QPalette::WindowText, Qt::black);
    m_noticeLabel->setPalette(noticePal);
    m_noticeLabel->setVisible(false);

    // Who is practising, in chalk at the top of the board between the goal
    // light and Go!, where the board is empty: the strip has no room beside
    // a score in German. Shown only when the record has more than one child.
    m_childLabel = new QLabel(m_canvas);
    m_childLabel->setObjectName(QStringLiteral("childLabel"));
    place(m_childLabel, QRectF(600, 150, 1900, 420), 12);
    m_childLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_childLabel->setTextFormat(Qt::PlainText);
    setTextColour(m_childLabel, kWhite);
    m_childLabel->setAccessibleDescription(tr("practising"));
    m_childLabel->setVisible(false);

    m_goalLight = new GoalLight(m_canvas);
    m_goalLight->setObjectName(QStringLiteral("goalLight"));
    place(m_goalLight, QRectF(120, 120, 360, 360), 9.6);

    auto makeButton = [this](const char *name, const QString &caption, QRectF place) {
        auto *button = new QPushButton(caption, m_canvas);
        button->setObjectName(QLatin1String(name));
        this->place(button, place, 12);
        button->setAutoDefault(false);
        return button;
    };
    // Created in the designed order of the keys, 1 to 9 then 0, which is
    // also the order Tab goes through them.
    for (int i = 0; i < 10; ++i) {
        const int digit = (i + 1) % 10;
        const KeyPlace place = kKeyPlaceByDigit[digit];
        m_keypadButtons[digit] = makeButton(qPrintable(QStringLiteral("keypad%1").arg(digit)), QString::number(digit),
                                            QRectF(place.left, place.top, 372, 372));
        connect(m_keypadButtons[digit], &QPushButton::clicked, this, [this, digit] { onKeypadClicked(digit); });
    }
    showKeyThreeFace();

    m_minusButton = makeButton("minusButton", QString(QChar(Drill::minusSign)), QRectF(3708, 192, 612, 348));
    m_minusButton->setVisible(false);
    connect(m_minusButton, &QPushButton::clicked, &m_session, &Session::typeMinus);

    m_goButton = makeButton("goButton", tr("Go!"), QRectF(2592, 648, 612, 1092));
    connect(m_goButton, &QPushButton::clicked, &m_session, &Session::go);

    m_deleteButton = makeButton("deleteButton", tr("Delete"), QRectF(3528, 2580, 960, 360));
    connect(m_deleteButton, &QPushButton::clicked, &m_session, &Session::clearAnswer);
}

void BoardWindow::place(QWidget *control, QRectF twips, double points)
{
    m_designedPlaces.push_back({control, twips, points});
}

void BoardWindow::layOut()
{
    const double zoom = m_shownZoom / 100.0;
    m_canvas->setFixedSize(twipsToPixels(4860, zoom), twipsToPixels(3588, zoom));
    m_canvas->setZoom(zoom);
    for (const DesignedPlace &designed : m_designedPlaces) {
        const QRectF &r = designed.twips;
        designed.control->setGeometry(twipsRect(r.x(), r.y(), r.width(), r.height(), zoom));
        designed.control->setFont(boardFont(designed.points * zoom));
    }
}

QAction *BoardWindow::addCheckItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    return item;
}

// The menu items keep the names they have always had; tests and
// accessibility tools find them by these.
void BoardWindow::buildMenus()
{
    QMenu *program = menuBar()->addMenu(tr("&Program"));
    program->setObjectName(QStringLiteral("mnuProgram"));
    m_restartAction = program->addAction(tr("&Restart"));
    m_restartAction->setObjectName(QStringLiteral("mnuRestart"));
    m_exitAction = program->addAction(tr("&Exit"));
    m_exitAction->setObjectName(QStringLiteral("mnuExit"));
    program->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    m_aboutAction = program->addAction(tr("About"));
    m_aboutAction->setObjectName(QStringLiteral("mnuAbout"));
    connect(m_restartAction, &QAction::triggered, &m_session, &Session::restart);
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);
    connect(m_aboutAction, &QAction::triggered, this, &BoardWindow::showAbout);

    QMenu *math = menuBar()->addMenu(tr("&Math"));
    math->setObjectName(QStringLiteral("mnuMath"));
    m_negativesAction = addCheckItem(math, "mnuNegNums", tr("Negatives"));
    math->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    m_operationActions[int(Operation::Add)] = addCheckItem(math, "mnuAdd", tr("Add"));
    m_operationActions[int(Operation::Subtract)] = addCheckItem(math, "mnuSubtract", tr("Subtract"));
    m_operationActions[int(Operation::Multiply)] = addCheckItem(math, "mnuMultiply", tr("Multiply"));
    m_operationActions[int(Operation::Divide)] = addCheckItem(math, "mnuDivide", tr("Divide"));
    connect(m_negativesAction, &QAction::triggered, &m_session, &Session::toggleNegatives);
    for (Operation operation : allOperations)
        connect(m_operationActions[int(operation)], &QAction::triggered, this,
                [this, operation] { m_session.chooseOperation(operation); });

    QMenu *options = menuBar()->addMenu(tr("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    m_bitmapAction = addCheckItem(options, "mnuBitmap", tr("Bitmap"));
    connect(m_bitmapAction, &QAction::triggered, this,
            [this] { m_session.setPictureReward(!m_session.options().bitmap); });
    m_piecesMenu = options->addMenu(tr("Pieces"));
    m_piecesMenu->setObjectName(QStringLiteral("mnuPieces"));
    for (int n = Options::minGridSize; n <= Options::maxGridSize; ++n) {
        QAction *item = addCheckItem(m_piecesMenu, qPrintable(QStringLiteral("mnu%1by%1").arg(n)),
                                     tr("%1  (%2 X %2)").arg(n * n).arg(n));
        m_gridSizeActions[n - Options::minGridSize] = item;
        connect(item, &QAction::triggered, this, [this, n] { m_session.chooseGridSize(n); });
    }
    m_soundsAction = addCheckItem(options, "mnuSounds", tr("Sounds"));
    connect(m_soundsAction, &QAction::triggered, &m_session, &Session::toggleSounds);
    QMenu *score = options->addMenu(tr("Score"));
    score->setObjectName(QStringLiteral("mnuScore"));
    m_showScoreAction = addCheckItem(score, "mnuScoreShow", tr("Show"));
    m_resetScoreAction = score->addAction(tr("Reset"));
    m_resetScoreAction->setObjectName(QStringLiteral("mnuReset"));
    connect(m_showScoreAction, &QAction::triggered, &m_session, &Session::toggleScoreShown);
    connect(m_resetScoreAction, &QAction::triggered, &m_session, &Session::resetScore);

    QMenu *view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    m_biggerAction = view->addAction(tr("Bigger"));
    m_biggerAction->setObjectName(QStringLiteral("mnuBigger"));
    // Ctrl+= too: on many keyboards + is the shifted =.
    m_biggerAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_smallerAction = view->addAction(tr("Smaller"));
    m_smallerAction->setObjectName(QStringLiteral("mnuSmaller"));
    m_smallerAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_normalSizeAction = view->addAction(tr("Normal Size"));
    m_normalSizeAction->setObjectName(QStringLiteral("mnuNormalSize"));
    m_normalSizeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(m_biggerAction, &QAction::triggered, this, [this] { onZoomChosen(biggerZoom(zoom(), zoomCap())); });
    connect(m_smallerAction, &QAction::triggered, this, [this] { onZoomChosen(smallerZoom(zoom())); });
    connect(m_normalSizeAction, &QAction::triggered, this, [this] { onZoomChosen(normalZoom); });

    view->addSeparator()->setObjectName(QStringLiteral("mnuSep3"));
    // The greyed Read Aloud says in its tooltip what to install.
    view->setToolTipsVisible(true);
    m_readAloudAction = addCheckItem(view, "mnuReadAloud", tr("Read Aloud"));
    connect(m_readAloudAction, &QAction::triggered, this, [this] {
        const bool on = !m_session.options().readAloud;
        m_session.setReadAloud(on);
        if (on && m_session.options().readAloud)
            sayProblem();
        showSpeechAvailability();
    });
    m_sayAgainAction = view->addAction(tr("Say It Again"));
    m_sayAgainAction->setObjectName(QStringLiteral("mnuSayAgain"));
    m_sayAgainAction->setShortcut(QKeySequence(Qt::Key_F5));
    m_sayAgainAction->setEnabled(false);
    connect(m_sayAgainAction, &QAction::triggered, this, [this] {
        if (m_session.options().readAloud)
            sayProblem();
    });
    m_highContrastAction = addCheckItem(view, "mnuHighContrast", tr("High Contrast"));
    connect(m_highContrastAction, &QAction::triggered, &m_session, &Session::toggleHighContrast);
}

void BoardWindow::showLook(bool highContrast)
{
    // Every text at 7:1 or more against what lies behind it: white on the
    // black board, black on the white strip, the keys white on black with a
    // thick yellow ring around the one that has the focus.
    setPalette(BoardCanvas::chalkboardPalette(palette(), highContrast));
    showDesktopColourInMenuBar();
    m_canvas->setShapeColours(QStringLiteral("Shape1"), highContrast ? kWhite : kStripCyan,
                              highContrast ? kWhite : kStripBorder);
    m_canvas->setShapeColours(QStringLiteral("Line3"), highContrast ? kWhite : kChalkYellow);
    m_canvas->setShapeColours(QStringLiteral("Line7"), highContrast ? kWhite : kGrey);
    setTextColour(m_scoreLabel, highContrast ? QColor(Qt::black) : kGrey);
    // On each key, not the canvas: a style sheet on the canvas would take
    // the board's colour from it as it is first shown.
    const QString keys = highContrast ? QStringLiteral("QPushButton { color: white; background-color: black;"
                                                       " border: 1px solid white; outline: none; }"
                                                       "QPushButton:focus { border: 3px solid rgb(255, 255, 0); }"
                                                       "QPushButton:pressed { color: black; background-color: white; }")
                                      : QString();
    for (QPushButton *key : m_canvas->findChildren<QPushButton *>()) {
        key->setStyleSheet(keys);
        // The style sheet leaves a palette of its own behind; the designed
        // keys take the window's again, so the style shades their frames
        // from the green and draws the keys that look alike once.
        if (!highContrast)
            key->setPalette(QPalette());
    }
    if (!highContrast)
        showKeyThreeFace();
}

void BoardWindow::showKeyThreeFace()
{
    QPalette three = m_keypadButtons[3]->palette();
    three.setColor(QPalette::Button, palette().color(QPalette::Base));
    m_keypadButtons[3]->setPalette(three);
}
