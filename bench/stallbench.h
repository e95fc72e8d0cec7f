// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parents' program's pages with the school's server 200 ms away: the
// longest the window's thread goes without turning its event loop while the
// Class page opens, a pupil's report (the Progress page) opens, and a cell
// of a grid is pointed at; and how long until each page shows its data.
// Beside each, the same steps with the server near, and the probe on an idle
// thread. Starts a private PostgreSQL server with a class of its own.
void benchStall(int rounds);
