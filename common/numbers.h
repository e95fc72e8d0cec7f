// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>

// Decimal text of an integer: '7', '-12', '0'.
QString numberText(long long value);

// Decimal text with a leading blank for values that are not negative
// (' 7', '-3'). Media file names are cut from its last characters.
QString spaceNumber(long long value);

// Leading-number reading: blanks, optional sign, digits, optional point and
// more digits; stops at the first other character; no digit gives 0.
double readNumber(QStringView text);

// Nearest integer, halves to the even neighbour. Throws StepFailure when the
// result does not fit the signed 16-bit (roundInt) or 32-bit (roundLong) range.
std::int16_t roundInt(double x);
std::int32_t roundLong(double x);
