// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fontdatabase.h"

#include <QFontDatabase>
#include <QThreadPool>
#include <mutex>

void startReadingFonts()
{
    static std::once_flag started;
    // Any question to the font database has it read in full; the database
    // is shared by all threads and guarded, so a window that needs it
    // meanwhile waits for this reading instead of doing its own.
    std::call_once(started, [] { QThreadPool::globalInstance()->start([] { QFontDatabase::families(); }); });
}
