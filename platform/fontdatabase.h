// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Starts loading the system's font configuration (fontconfig's settings and
// caches, where the platform has them) on a thread of its own. Meant for the
// first lines of main(), before the application object: connecting to the
// display takes about as long, so by the time the first window asks for its
// fonts the configuration is there. Returns at once; does nothing the second
// time, nor where the platform has no fontconfig.
void startLoadingFontConfiguration();

// Starts reading which fonts the system has on a thread of its own, once per
// run, so the first text a window measures or draws finds them read, or
// waits only for the rest. Needs the application object; returns at once.
void startReadingFonts();
