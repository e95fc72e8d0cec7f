// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>

// The window system Qt is to use, unless the user chose one
// (QT_QPA_PLATFORM): X11 wherever there is an X server, XWayland on a
// Wayland desktop included, since a Wayland client cannot place its
// windows and the board and the picture window are laid out side by side;
// Wayland itself where there is no X server. Empty: leave it to Qt.
QByteArray preferredWindowSystem(const QByteArray &userChoice, const QByteArray &x11Display,
                                 const QByteArray &waylandDisplay);

// Call before the QApplication is made: sets QT_QPA_PLATFORM as above.
// Call again once it is made: takes back what it set, so that programs
// started from this one (a file manager) choose for themselves.
void preferWindowSystem();
void forgetWindowSystemPreference();
