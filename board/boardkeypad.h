// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <array>

class BoardCanvas;
class QKeyEvent;
class QPushButton;
class Session;

// The board's keys at their designed places on the canvas: 0 to 9, the
// minus sign (shown with Negatives), Go! and Delete, each handing its press
// to the session; and the keyboard taken as the keys are, whichever control
// has the focus.
class BoardKeypad : public QObject {
    Q_OBJECT
public:
    BoardKeypad(BoardCanvas *canvas, Session &session);

    void showMinus(bool shown);
    // The designed keys, or white on black with a thick yellow ring around
    // the one that has the focus (High Contrast).
    void showLook(bool highContrast);

    // Whether a key press is typing, for the keys rather than the menus or
    // moving between controls.
    static bool takesKey(const QKeyEvent *event);
    // A key press that is typing, done: Return and Enter press Go!, Delete
    // clears the answer, Space presses Go! when it has the focus, and any
    // other character goes to the session (which takes digits and the
    // minus sign). False for one that is not typing.
    bool type(QKeyEvent *event);

private:
    // Key 3's lighter face, as designed.
    void showKeyThreeFace();

    Session &m_session;
    std::array<QPushButton *, 10> m_keys {}; // by the digit on the key
    QPushButton *m_minus = nullptr;
    QPushButton *m_go = nullptr;
    QPushButton *m_delete = nullptr;
};
