// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/feedback.h"

#include <QPointer>
#include <QWidget>

class SoundPlayer;

// Message boxes, the beep and sounds on the desktop. Boxes are modal to the
// given parent window (if it still exists) and sit over it; they are opened,
// never run in a loop of their own, so whatever comes after a box still
// runs at once.
class DesktopFeedback final : public Feedback {
public:
    explicit DesktopFeedback(QWidget *parent = nullptr);
    ~DesktopFeedback() override;

    void message(const QString &text, const QString &title = appTitle(), BoxStyle style = BoxStyle::Plain,
                 std::function<void()> closed = {}) override;
    void ask(const QString &text, const QString &title, const QString &yes, const QString &no,
             std::function<void(bool)> answered) override;
    void beep() override;
    void playSound(const QString &path) override;

    void setParentWidget(QWidget *parent) { m_parent = parent; }
    SoundPlayer &soundPlayer() { return *m_player; }

private:
    QPointer<QWidget> m_parent;
    SoundPlayer *m_player;
};
