// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/messages.h"
#include <QString>
#include <functional>

// What the program says to the pupil besides its windows: message boxes,
// the system beep and sounds. The desktop implementation shows and plays
// them; tests put a recorder in its place so no box is shown.
class Feedback {
public:
    virtual ~Feedback() = default;
    // A box with an OK button, opened without waiting for it: closed runs
    // once the pupil has closed it.
    virtual void message(const QString &text, const QString &title = appTitle(), BoxStyle style = BoxStyle::Plain,
                         std::function<void()> closed = {})
        = 0;
    // A question with two answers, asked without waiting for it: answered
    // gets true for the first answer (yes), false for the second or a box
    // closed without one.
    virtual void ask(const QString &text, const QString &title, const QString &yes, const QString &no,
                     std::function<void(bool)> answered)
        = 0;
    virtual void beep() = 0;
    // Starts the sound file at path in the background and returns at once;
    // a newer sound cuts off the one playing; a bad file plays nothing.
    virtual void playSound(const QString &path) = 0;
};
