// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/spokenwords.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

namespace {

// Builds the words for whole numbers and for two-number problems in English, German, French or
// Spanish. spokenProblem picks the language once, has spokenNumber word both operands and sets
// them into a translated pattern. spokenNumber splits off the sign and passes the magnitude to
// unsignedWords, which chooses one language's function. Those functions look small numbers up in
// tables and call themselves for the hundreds and thousands.
constexpr long long kMillion = 1000000;

// The tables hold UTF-8 bytes, so decoding them any other way could spoil letters such as "ü" and
// "é".
QString words(const char *text)
{
    return QString::fromUtf8(text);
}

// ---- English ---------------------------------------------------------------

const std::array<const char *, 20> enOnes {
    "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
    "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// The first two entries are never read, because numbers below 20 come from enOnes.
const std::array<const char *, 10> enTens {"",      "",      "twenty",  "thirty", "forty",
                                           "fifty", "sixty", "seventy", "eighty", "ninety"};

// Expects 0 to 999999, as do its three sisters; a negative n would index before the table. 342
// gives "three hundred", then english(42) adds "forty-two".
QString english(long long n)
{
    if (n < 20)
        return words(enOnes[n]);
    if (n < 100)
        return words(enTens[n / 10]) + (n % 10 ? QLatin1Char('-') + words(enOnes[n % 10]) : QString());
    if (n < 1000)
        return english(n / 100) + QStringLiteral(" hundred")
               + (n % 100 ? QLatin1Char(' ') + english(n % 100) : QString());
    return english(n / 1000) + QStringLiteral(" thousand")
           + (n % 1000 ? QLatin1Char(' ') + english(n % 1000) : QString());
}

// ---- German: one word, the units before the tens ---------------------------

const std::array<const char *, 20> deOnes {
    "null", "eins", "zwei",  "drei",     "vier",     "fünf",     "sechs",    "sieben",   "acht",     "neun",
    "zehn", "elf",  "zwölf", "dreizehn", "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
const std::array<const char *, 10> deTens {"",        "",        "zwanzig", "dreißig", "vierzig",
                                           "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};

// "ein" stands for one before "und", "hundert" and "tausend".
QString germanPrefix(long long n)
{
    return n == 1 ? QStringLiteral("ein") : QString();
}

// Below 100 the unit is put before the ten: 21 is "ein" + "und" + "zwanzig", 45 is "fünf" + "und"
// + "vierzig".
QString german(long long n)
{
    if (n < 20)
        return words(deOnes[n]);
    if (n < 100) {
        const long long unit = n % 10;
        if (unit == 0)
            return words(deTens[n / 10]);
        const QString unitWord = unit == 1 ? germanPrefix(1) : words(deOnes[unit]);
        return unitWord + QStringLiteral("und") + words(deTens[n / 10]);
    }
    // A count of exactly one becomes "ein", while the rest keeps its full form, so 101 is
    // "einhunderteins". Nothing is put between the parts, since the number is one word.
    const auto scaled = [](long long count, const char *scale, long long rest) {
        const QString head = count == 1 ? germanPrefix(1) : german(count);
        return head + words(scale) + (rest ? german(rest) : QString());
    };
    if (n < 1000)
        return scaled(n / 100, "hundert", n % 100);
    return scaled(n / 1000, "tausend", n % 1000);
}

// ---- French: soixante-dix, quatre-vingts -----------------------------------

const std::array<const char *, 20> frOnes {"zéro",     "un",     "deux",  "trois",    "quatre",   "cinq",    "six",
                                           "sept",     "huit",   "neuf",  "dix",      "onze",     "douze",   "treize",
                                           "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
// Seven entries are enough: 70 to 99 are built on sixty and on eighty, so the index stops at 6.
const std::array<const char *, 7> frTens {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};

// final: the number ends the whole number, so vingt and cent take their
// plural s ("quatre-vingts", "deux cents", but "quatre-vingt mille").
QString french(long long n, bool final = true)
{
    if (n < 20)
        return words(frOnes[n]);
    if (n < 70) {
        const long long unit = n % 10;
        const QString tens = words(frTens[n / 10]);
        if (unit == 0)
            return tens;
        // Only a unit of one takes "et" here: 21 is "vingt et un", 22 is "vingt-deux".
        return tens + (unit == 1 ? QStringLiteral(" et un") : QLatin1Char('-') + words(frOnes[unit]));
    }
    // Seventy has no word of its own, so the count runs on from sixty: 75 looks up entry 15 and
    // gives "soixante-quinze".
    if (n < 80) // soixante-dix .. soixante-dix-neuf, soixante et onze
        return QStringLiteral("soixante") + (n == 71 ? QStringLiteral(" et ") : QStringLiteral("-"))
               + words(frOnes[n - 60]);
    if (n < 100) {
        if (n == 80)
            return final ? QStringLiteral("quatre-vingts") : QStringLiteral("quatre-vingt");
        // Counts on from eighty up to 19, always with a hyphen: 81 is "quatre-vingt-un" and 91 is
        // "quatre-vingt-onze".
        return QStringLiteral("quatre-vingt-") + words(frOnes[n - 80]);
    }
    if (n < 1000) {
        const long long hundreds = n / 100;
        const long long rest = n % 100;
        QString head = hundreds == 1 ? QStringLiteral("cent") : french(hundreds) + QStringLiteral(" cent");
        // The s needs several hundreds, nothing after them and the end of the whole number: 200 is
        // "deux cents", 201 "deux cent un", 200000 "deux cent mille".
        if (hundreds > 1 && rest == 0 && final)
            head += QLatin1Char('s');
        return rest ? head + QLatin1Char(' ') + french(rest, final) : head;
    }
    const long long thousands = n / 1000;
    const long long rest = n % 1000;
    // A single thousand is plain "mille". The count passes false because "mille" follows it, while
    // the rest below keeps the caller's final, so 1080 still ends in "quatre-vingts".
    const QString head = thousands == 1 ? QStringLiteral("mille") : french(thousands, false) + QStringLiteral(" mille");
    return rest ? head + QLatin1Char(' ') + french(rest, final) : head;
}

// ---- Spanish: veintiuno, dieciséis, ciento, quinientos ---------------------

const std::array<const char *, 30> esOnes {
    "cero",         "uno",         "dos",        "tres",        "cuatro",     "cinco",      "seis",      "siete",
    "ocho",         "nueve",       "diez",       "once",        "doce",       "trece",      "catorce",   "quince",
    "dieciséis",    "diecisiete",  "dieciocho",  "diecinueve",  "veinte",     "veintiuno",  "veintidós", "veintitrés",
    "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
// Numbers up to 29 are single words in esOnes, so the first three entries are never read.
const std::array<const char *, 10> esTens {"",          "",        "",        "treinta", "cuarenta",
                                           "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
const std::array<const char *, 10> esHundreds {
    "",           "ciento",      "doscientos",  "trescientos", "cuatrocientos",
    "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

QString spanish(long long n)
{
    if (n < 30)
        return words(esOnes[n]);
    if (n < 100)
        return words(esTens[n / 10]) + (n % 10 ? QStringLiteral(" y ") + words(esOnes[n % 10]) : QString());
    if (n < 1000) {
        // Exactly 100 is "cien", and "ciento" is used once something follows, as in "ciento uno".
        // The thousands come through here too, so 100000 is "cien mil".
        if (n == 100)
            return QStringLiteral("cien");
        return words(esHundreds[n / 100]) + (n % 100 ? QLatin1Char(' ') + spanish(n % 100) : QString());
    }
    const long long thousands = n / 1000;
    const long long rest = n % 1000;
    QString head;
    // One thousand is just "mil" with no count before it, so head stays empty for it.
    if (thousands > 1) {
        // One before "mil" is "un": "veintiún mil", "treinta y un mil".
        head = spanish(thousands);
        // The longer ending is tested first because it also ends in "uno"; merely chopping the
        // last letter would lose the accent of "veintiún". For 31000 the second branch turns
        // "treinta y uno" into "treinta y un".
        if (head.endsWith(QStringLiteral("veintiuno")))
            head.replace(head.size() - 9, 9, QStringLiteral("veintiún"));
        else if (head.endsWith(QStringLiteral("uno")))
            head.chop(1);
        head += QLatin1Char(' ');
    }
    head += QStringLiteral("mil");
    return rest ? head + QLatin1Char(' ') + spanish(rest) : head;
}

QString unsignedWords(long long n, QStringView language)
{
    // From 1000000 on the result is digits, which also keeps the thousands count handed down below
    // 1000.
    if (n >= kMillion)
        return QString::number(n);
    if (language == u"de")
        return german(n);
    if (language == u"fr")
        return french(n);
    if (language == u"es")
        return spanish(n);
    return english(n);
}

// The context must be the one given to QT_TRANSLATE_NOOP in spokenProblem, or the lookup finds no
// translation.
QString translated(const char *text)
{
    return QCoreApplication::translate("SpokenWords", text);
}

} // namespace

// The source text "en" is itself the answer when no translation is installed. A translated code
// counts only if it is in spokenLanguages; anything else falls back to English.
QString spokenNumberLanguage()
{
    //: The language whose rules say the numbers aloud: en, de, fr or es.
    const QString code = QCoreApplication::translate("SpokenWords", "en", "language code of the number words");
    for (QStringView known : spokenLanguages)
        if (code == known)
            return code;
    return QStringLiteral("en");
}

// The sign is handled here, so the language functions see no minus: -8 words 8 and puts the sign's
// word in front. Digits get that word as well, so -2000000 in English is "negative 2000000".
QString spokenNumber(long long value, QStringView language)
{
    if (value >= 0)
        return unsignedWords(value, language);
    const QString magnitude = unsignedWords(-value, language);
    // Per language, not the installed translation's: a table of words of
    // one language stays in that language.
    if (language == u"de")
        return QStringLiteral("minus ") + magnitude;
    if (language == u"fr")
        return QStringLiteral("moins ") + magnitude;
    if (language == u"es")
        return QStringLiteral("menos ") + magnitude;
    return QStringLiteral("negative ") + magnitude;
}

// The language is asked for once, so both numbers follow the same rules.
QString spokenProblem(int top, Operation operation, int bottom)
{
    const QString language = spokenNumberLanguage();
    const char *pattern = nullptr;
    switch (operation) {
    case Operation::Add:
        // The macro only marks the text for the translation tools and leaves the literal as it is;
        // the lookup happens in translated below, when the installed translation is known.
        pattern = QT_TRANSLATE_NOOP("SpokenWords", "%1 plus %2");
        break;
    case Operation::Subtract:
        pattern = QT_TRANSLATE_NOOP("SpokenWords", "%1 minus %2");
        break;
    case Operation::Multiply:
        pattern = QT_TRANSLATE_NOOP("SpokenWords", "%1 times %2");
        break;
    case Operation::Divide:
        pattern = QT_TRANSLATE_NOOP("SpokenWords", "%1 divided by %2");
        break;
    }
    // Both numbers go in with one arg call, and a translation may swap %1 and %2 where its word
    // order needs it. With no translation, 7 times 8 gives "seven times eight".
    return translated(pattern).arg(spokenNumber(top, language), spokenNumber(bottom, language));
}
