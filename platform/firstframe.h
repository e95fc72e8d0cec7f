// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

class QWidget;

// Runs action once window's first frame is painted, on the next turn of the
// event loop, when that frame has gone out to the window system: for work
// the first sight of the window need not wait for. Nothing runs if the
// window goes first.
void afterFirstFrame(QWidget *window, std::function<void()> action);
