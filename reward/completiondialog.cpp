// SPDX-License-Identifier: GPL-3.0-or-later
#include "reward/completiondialog.h"

#include "common/random.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QFont>
#include <QPushButton>

namespace {
// Builds and runs a modal dialog with three buttons over a flashing background. Each button goes
// through choose(), which stores the choice, lets the dialog close, ends it with done() and then
// emits chosen(). Until then reject() does nothing and closeEvent() refuses. Showing the dialog
// starts the flash timer and bars closing again; hiding it stops the timer.
QPushButton *makeButton(const QString &caption, int left, int top, double zoom, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.6 * zoom);
    button->setFont(font);
    button->setGeometry(twipsRect(left, top, 1452, 492, zoom));
    return button;
}
} // namespace

CompletionDialog::CompletionDialog(RandomSource &random, QWidget *parent, double zoom)
    : QDialog(parent), m_random(random)
{
    setObjectName(QStringLiteral("completionDialog"));
    // No control box and no minimize button: the buttons are the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(tr("You Did It ! "));
    setModal(true);
    setAutoFillBackground(true);
    setBackground(Qt::white);

    m_restartButton = makeButton(tr("Restart"), 360, 132, zoom, this);
    m_goToPictureButton = makeButton(tr("Go To Picture"), 336, 720, zoom, this);
    m_exitButton = makeButton(tr("Exit Program"), 360, 1320, zoom, this);

    QPalette blue = m_restartButton->palette();
    blue.setColor(QPalette::Button, QColor(0, 0, 192));
    blue.setColor(QPalette::ButtonText, Qt::white); // dark text on dark blue would not read
    m_restartButton->setPalette(blue);
    m_restartButton->setDefault(true);
    m_restartButton->setFocus();

    connect(m_restartButton, &QPushButton::clicked, this, [this] { choose(Choice::Restart); });
    connect(m_goToPictureButton, &QPushButton::clicked, this, [this] { choose(Choice::GoToPicture); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { choose(Choice::ExitProgram); });

    setFixedSize(twipsToPixels(2184, zoom), twipsToPixels(2172, zoom));
    // Only the size follows zoom; the position is the same at every zoom.
    move(twipsToPixels(3216), twipsToPixels(1308));

    m_flashTimer.setInterval(kFlashIntervalMs);
    connect(&m_flashTimer, &QTimer::timeout, this, &CompletionDialog::flash);
}

void CompletionDialog::open()
{
    // QDialog::open() would make the dialog modal for its parent alone.
    setWindowModality(Qt::ApplicationModal);
    // Clears the result of an earlier showing.
    setResult(0);
    show();
}

QColor CompletionDialog::backgroundColor() const
{
    return palette().color(QPalette::Window);
}

void CompletionDialog::flash()
{
    // The palette has sixteen entries and the index is not checked, so the draw must lie between 0
    // and 15.
    setBackground(QColor::fromRgb(kFlashPalette[m_random.drawInt(16)]));
}

void CompletionDialog::setBackground(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

void CompletionDialog::choose(Choice choice)
{
    m_choice = choice;
    // Must be set before done(): a close event that arrives while the dialog ends is accepted only
    // with this flag up. The choice is stored earlier still, so handlers of finished() already
    // read the new one.
    m_closingByButton = true;
    done(resultFor(choice));
    emit chosen(choice);
}

void CompletionDialog::reject()
{ }

void CompletionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimized window,
    // and change nothing here. When the program shows the dialog again, the flag is still up from
    // the last button and has to be lowered, or Alt+F4 would close it.
    if (!event->spontaneous()) {
        m_closingByButton = false;
        m_flashTimer.start();
    }
}

void CompletionDialog::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        m_flashTimer.stop();
    QDialog::hideEvent(event);
}

void CompletionDialog::closeEvent(QCloseEvent *event)
{
    // A close that does not come from a button (Alt+F4, the window system)
    // is refused.
    if (m_closingByButton)
        event->accept();
    else
        event->ignore();
}
