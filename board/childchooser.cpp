// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/childchooser.h"
#include "platform/appicon.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>
#include <utility>

namespace {

constexpr int kSpacing = 16;
constexpr int kSideMargin = 32;
constexpr int kTopMargin = 24;
constexpr int kBottomMargin = 32;
// What a window manager's title bar and frame take of the screen's height.
constexpr int kWindowFrame = 48;
// The focus ring's width.
constexpr int kFocusRing = 3;

} // namespace

ChildChooser::ChildChooser(const QStringList &names, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChildChooser"));
    setWindowTitle(QStringLiteral("Chalkpad"));
    setWindowIcon(appIcon());
    // The board's chalkboard green, so the question looks like the board to
    // come. The keys are white with black names, and the one with the focus
    // has a thick yellow ring that stands out from the green (7:1), where the
    // style's own thin dotted line is lost on a child.
    setStyleSheet(QStringLiteral("ChildChooser { background: #006000; } QLabel { color: white; }"
                                 " QScrollArea, #childButtons { background: transparent; }"
                                 " QPushButton { color: black; background: white; border: %1px solid #006000;"
                                 " border-radius: 8px; padding: 4px 16px; outline: none; }"
                                 " QPushButton:focus { border-color: #ffff00; }"
                                 " QPushButton:pressed { background: #c0c0c0; }")
                      .arg(kFocusRing));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kBottomMargin);
    layout->setSpacing(kSpacing);
    m_question = new QLabel(tr("Who is practising?"), this);
    m_question->setObjectName(QStringLiteral("question"));
    QFont questionFont = m_question->font();
    questionFont.setPointSizeF(questionFont.pointSizeF() * 2);
    questionFont.setBold(true);
    m_question->setFont(questionFont);
    m_question->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_question);

    auto *buttons = new QWidget;
    buttons->setObjectName(QStringLiteral("childButtons"));
    m_grid = new QGridLayout(buttons);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(kSpacing);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(buttons);
    layout->addWidget(m_scroll, 1);

    QFont buttonFont = font();
    buttonFont.setPointSizeF(buttonFont.pointSizeF() * 2.2);
    buttonFont.setBold(true);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A name is shown as given: an & in it is a letter, not an access key.
        QString caption = names.at(i);
        caption.replace(u'&', QStringLiteral("&&"));
        if (i < 9)
            caption = QStringLiteral("%1   %2").arg(i + 1).arg(caption);
        auto *button = new QPushButton(caption, buttons);
        button->setObjectName(QStringLiteral("child%1").arg(i + 1));
        button->setFont(buttonFont);
        button->setMinimumSize(320, 72);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { choose(int(i)); });
        m_buttons.append(button);
    }
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    arrangeFor(screen ? screen->availableGeometry().size() : QSize(1024, 768));
    if (!m_buttons.isEmpty())
        m_buttons.first()->setFocus();
}

void ChildChooser::arrangeFor(const QSize &available)
{
    if (m_buttons.isEmpty())
        return;
    QSize button(0, 0);
    for (const QPushButton *each : std::as_const(m_buttons))
        button = button.expandedTo(each->sizeHint()).expandedTo(each->minimumSize());
    // As many rows as the screen's height takes, the names in order down
    // each column, so the digits still read top to bottom; a list too wide
    // for the screen scrolls sideways, below the buttons.
    const int scrollBar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int chrome = kTopMargin + m_question->sizeHint().height() + kSpacing + kBottomMargin + kWindowFrame;
    const int roomWide = std::max(button.width(), available.width() - 2 * kSideMargin);
    const int count = int(m_buttons.size());
    const auto layOut = [&](int roomHigh) {
        const int rows = std::max(1, (roomHigh + kSpacing) / (button.height() + kSpacing));
        const int columns = (count + rows - 1) / rows;
        return std::pair {(count + columns - 1) / columns, columns};
    };
    int roomHigh = std::max(button.height(), available.height() - chrome);
    auto [rows, columns] = layOut(roomHigh);
    const auto width = [&](int columns) { return columns * button.width() + (columns - 1) * kSpacing; };
    const bool sideways = width(columns) > roomWide;
    if (sideways) {
        roomHigh = std::max(button.height(), roomHigh - scrollBar);
        std::tie(rows, columns) = layOut(roomHigh);
    }
    for (QPushButton *each : std::as_const(m_buttons))
        m_grid->removeWidget(each);
    for (int i = 0; i < count; ++i)
        m_grid->addWidget(m_buttons.at(i), i % rows, i / rows);
    const int height = rows * button.height() + (rows - 1) * kSpacing;
    m_scroll->setHorizontalScrollBarPolicy(sideways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(height > roomHigh ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_scroll->setMinimumSize(std::min(width(columns), roomWide),
                             std::min(height, roomHigh) + (sideways ? scrollBar : 0));
    adjustSize();
}

void ChildChooser::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() == 1 && text.at(0) >= u'1' && text.at(0) <= u'9') {
        const int index = text.at(0).digitValue() - 1;
        if (index < m_buttons.size())
            choose(index);
        return;
    }
    QDialog::keyPressEvent(event);
}

void ChildChooser::choose(int index)
{
    m_chosen = index;
    accept();
}
