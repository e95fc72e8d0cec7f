// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktopfeedback.h"

#include "media/soundplayer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

// Shows messages and questions as QMessageBox windows and passes sounds to a SoundPlayer it owns.
// message() and ask() return as soon as their box is open; the answer comes later, through the
// box's finished signal. No member keeps track of open boxes, so several can be up at once.
DesktopFeedback::DesktopFeedback(QWidget *parent) : m_parent(parent), m_player(new SoundPlayer)
{ }

DesktopFeedback::~DesktopFeedback()
{
    // The player is held by a plain pointer, so it has to be freed here.
    delete m_player;
}

void DesktopFeedback::message(const QString &text, const QString &title, BoxStyle style, std::function<void()> closed)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style) {
    case BoxStyle::Plain:
        icon = QMessageBox::NoIcon;
        break;
    case BoxStyle::Exclamation:
        icon = QMessageBox::Warning;
        break;
    case BoxStyle::Stop:
        icon = QMessageBox::Critical;
        break;
    }
    auto *box = new QMessageBox(icon, title, text, QMessageBox::Ok, m_parent.data());
    // No pointer to the box is kept, so without this a closed one would stay in memory until its
    // parent went.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    // Calling an empty std::function throws, so the default closed = {} gets no connection.
    if (closed)
        QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)] { closed(); });
    box->open();
}

void DesktopFeedback::ask(const QString &text, const QString &title, const QString &yes, const QString &no,
                          std::function<void(bool)> answered)
{
    // Opened, not run: the board goes on drawing behind it, and nothing
    // connected after whatever asked runs inside a loop of its own.
    auto *box = new QMessageBox(QMessageBox::Question, title, text, QMessageBox::NoButton, m_parent.data());
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *yesButton = box->addButton(yes, QMessageBox::AcceptRole);
    QPushButton *noButton = box->addButton(no, QMessageBox::RejectRole);
    box->setDefaultButton(yesButton);
    box->setEscapeButton(noButton);
    // Return presses the default yesButton and gives true; Escape or closing the window counts as
    // noButton and gives false.
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, yesButton, answered = std::move(answered)] { answered(box->clickedButton() == yesButton); });
    box->open();
}

void DesktopFeedback::beep()
{
    QApplication::beep();
}

void DesktopFeedback::playSound(const QString &path)
{
    m_player->play(path);
}
