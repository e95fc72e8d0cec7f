// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLocale>
#include <QStringList>

class QCoreApplication;

// Puts the program's own translation for locale (the user's, from LANGUAGE,
// LC_MESSAGES or LANG, unless a test names another) into app, with Qt's
// translation of its standard texts (the OK of a message box, the command
// line's "Usage:"). English is the source language: for it, and for a
// language no translation exists for, nothing is installed. Calling it
// again replaces what an earlier call put in; for the same locale, in a
// new application, it installs what was loaded before.
void installTranslations(QCoreApplication *app, const QLocale &locale = QLocale());

// The language folders to look in for a translated media file, best first,
// for locale's languages: "de_AT" then "de" for a user in Austria. English
// has none, its files being the untranslated ones.
QStringList mediaLanguageFolders(const QLocale &locale = QLocale());
