// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktopfeedback.h"

#include "media/soundplayer.h"

#include <QApplication>
#include <QMessageBox>

DesktopFeedback::DesktopFeedback(QWidget *parent) : m_parent(parent), m_player(new SoundPlayer)
{ }

DesktopFeedback::~DesktopFeedback()
{
    delete m_player;
}

void DesktopFeedback::message(const QString &text, const QString &title, BoxStyle style)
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
    QMessageBox box(icon, title, text, QMessageBox::Ok, m_parent.data());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

void DesktopFeedback::beep()
{
    QApplication::beep();
}

void DesktopFeedback::playSound(const QString &path)
{
    m_player->play(path);
}
