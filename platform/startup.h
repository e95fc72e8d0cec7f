// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the board's program does around making its application object, so
// that the board's first frame comes sooner. main() calls both, and so does
// the benchmark that measures the program's start.

// First thing in main(), before the application object: starts loading the
// font configuration on a thread, and keeps the program's menus in its
// windows. Qt would otherwise ask the session bus, at the first menu bar,
// whether a desktop panel shows applications' menus: a synchronous round
// trip of several milliseconds before the board can show. The board's
// designed layout, and the zoom that fits it to the screen, count its menu
// bar as part of the window, so the menus stay there on every desktop.
void prepareBoardStart();

// Once the application object exists, before the first window: the
// desktop's style behind a thin layer that makes a menu bar's overflow icon
// only when it is first drawn. Each menu bar builds that button hidden, at
// once, and its icon alone has Qt load every image plugin and decode two
// bitmaps; the board's menus always fit, so it is never drawn there.
void finishBoardStart();
