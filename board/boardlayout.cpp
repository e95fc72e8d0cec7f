// SPDX-License-Identifier: GPL-3.0-or-later
// The board's designed layout: its drawn strokes and its controls at their
// places in twips, and its colours.
#include "board/boardcanvas.h"
#include "board/boardkeypad.h"
#include "board/boardwindow.h"
#include "board/goallight.h"
#include "board/session.h"

#include <QLabel>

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
        m_canvas->place(label, place, 24);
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
    m_canvas->place(m_scoreLabel, QRectF(240, 3336, 4572, 252), 9.6);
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
    m_canvas->place(m_noticeLabel, QRectF(240, 3336, 4572, 252), 9.6);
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
    m_canvas->place(m_childLabel, QRectF(600, 150, 1900, 420), 12);
    m_childLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_childLabel->setTextFormat(Qt::PlainText);
    setTextColour(m_childLabel, kWhite);
    m_childLabel->setAccessibleDescription(tr("practising"));
    m_childLabel->setVisible(false);

    m_goalLight = new GoalLight(m_canvas);
    m_goalLight->setObjectName(QStringLiteral("goalLight"));
    m_canvas->place(m_goalLight, QRectF(120, 120, 360, 360), 9.6);

    m_keypad = new BoardKeypad(m_canvas, m_session);
}

void BoardWindow::layOut()
{
    m_canvas->setZoom(m_shownZoom / 100.0);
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
    m_keypad->showLook(highContrast);
}
