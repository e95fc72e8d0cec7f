// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Problems in words, for Read Aloud: "seven times eight", "sieben mal
// acht". The sentence around the numbers (the operation's word, a negative
// number's word) is translated like every other text; how numbers are said
// follows rules of each language's own, named by a translated text too, so a
// translation picks the rules that fit it.
#include "common/operation.h"

#include <QString>
#include <QStringView>

// The languages whose number rules are known; any other says numbers in
// English.
inline constexpr QStringView spokenLanguages[] = {u"en", u"de", u"fr", u"es"};

// The language code the installed translation names for its numbers ("de").
QString spokenNumberLanguage();

// A whole number in words of language ("en", "de", "fr", "es"): 21 is
// "twenty-one", "einundzwanzig", "vingt et un", "veintiuno". A negative
// number takes the translated word for it ("negative eight", "minus acht").
// Beyond a million the digits are given, which a speech engine reads itself.
QString spokenNumber(long long value, QStringView language);

// The problem top operation bottom in words, in the installed translation.
QString spokenProblem(int top, Operation operation, int bottom);
