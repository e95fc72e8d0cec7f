// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Starts reading which fonts the system has (fontconfig's configuration and
// font list) on a thread of its own, once per run, so the first text a
// window measures or draws finds them read, or waits only for the rest.
// Needs the application object; returns at once.
void startReadingFonts();
