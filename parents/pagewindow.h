// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"

#include <QByteArray>
#include <QString>

class QWidget;

// What every page of the parents' program does as a window of its own: Esc
// closes it (a page shown inside another lets the key go to that one), and
// a screen reader is told it is a window, not a piece of one.
void makePageWindow(QWidget *page);
// Either makes the page's controls named by their labels (buddies) for a
// screen reader when it is shown.
// Without Esc: the parents' main window, which Esc does not close.
void tellAsWindow(QWidget *window);
// Only the names: a dialog, which is a window and closes on Esc already.
void nameControlsByLabels(QWidget *dialog);

// Handles the layout requests that changes to the shown pages left, down to
// the widgets nested deepest, so that the next paint is of the settled
// layout: a widget with a layout inside another takes its size at a turn of
// the event loop of its own, and a page would be painted whole once per
// level.
void settleLayouts();

// Writes bytes into file whole or not at all: an old export stays until the
// new one is written. WriteFailed says "FILE could not be written: why".
// Off the window's thread (the record's, which read the bytes).
Result<void> saveWholeFile(const QString &file, const QByteArray &bytes);
