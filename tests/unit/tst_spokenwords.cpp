// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/spokenwords.h"
#include "common/translations.h"

#include <QtTest>

// Checks how numbers and whole problems are put into words in English, German, French and Spanish.
// The number tests hand the language straight to spokenNumber, while the problem tests install a
// translation first and let spokenProblem take its language from that. The installed translation
// is state shared by the whole process, so cleanup() goes back to English after every row. Both
// tests are driven by tables, and a new language needs rows in each.
class TestSpokenWords : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { installTranslations(QCoreApplication::instance(), QLocale(QLocale::English)); }

    // The numbers a child meets on the board, and the places where each
    // language's rules bend: the teens, the first compound, 70 to 99.
    void numbers_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("words");
        // Adds one language's cases and names each row after its language and value, such as "de
        // 21", so a failure points at the case. fromUtf8 keeps the accented letters intact.
        const auto rows = [](const char *language, std::initializer_list<std::pair<int, const char *>> cases) {
            for (const auto &[value, words] : cases)
                QTest::addRow("%s %d", language, value) << language << value << QString::fromUtf8(words);
        };
        rows("en", {{0, "zero"},
                    {7, "seven"},
                    {12, "twelve"},
                    {13, "thirteen"},
                    {21, "twenty-one"},
                    {99, "ninety-nine"},
                    {100, "one hundred"},
                    {144, "one hundred forty-four"},
                    {-8, "negative eight"},
                    {2021, "two thousand twenty-one"}});
        // One is "eins" alone or at the end (101), but "ein" inside a compound, as in 21, 100 and
        // 1000. Units come before tens, also after a hundred (121).
        rows("de", {{0, "null"},
                    {1, "eins"},
                    {7, "sieben"},
                    {12, "zwölf"},
                    {13, "dreizehn"},
                    {21, "einundzwanzig"},
                    {30, "dreißig"},
                    {99, "neunundneunzig"},
                    {100, "einhundert"},
                    {101, "einhunderteins"},
                    {121, "einhunderteinundzwanzig"},
                    {-8, "minus acht"},
                    {1000, "eintausend"}});
        // "vingts" and "cents" carry an s only when they end the number: 80 and 200 have it, 81,
        // 201 and 80000 do not. 21 and 71 take "et", while 81 and 91 do not.
        rows("fr", {{0, "zéro"},
                    {7, "sept"},
                    {12, "douze"},
                    {13, "treize"},
                    {17, "dix-sept"},
                    {21, "vingt et un"},
                    {22, "vingt-deux"},
                    {70, "soixante-dix"},
                    {71, "soixante et onze"},
                    {79, "soixante-dix-neuf"},
                    {80, "quatre-vingts"},
                    {81, "quatre-vingt-un"},
                    {91, "quatre-vingt-onze"},
                    {99, "quatre-vingt-dix-neuf"},
                    {100, "cent"},
                    {200, "deux cents"},
                    {201, "deux cent un"},
                    {-8, "moins huit"},
                    {80000, "quatre-vingt mille"}});
        // 100 is "cien" alone but "ciento" before more, and 21 shortens from "veintiuno" to
        // "veintiún" before "mil".
        rows("es", {{0, "cero"},
                    {7, "siete"},
                    {12, "doce"},
                    {13, "trece"},
                    {16, "dieciséis"},
                    {21, "veintiuno"},
                    {22, "veintidós"},
                    {31, "treinta y uno"},
                    {99, "noventa y nueve"},
                    {100, "cien"},
                    {101, "ciento uno"},
                    {500, "quinientos"},
                    {-8, "menos ocho"},
                    {21000, "veintiún mil"}});
    }
    void numbers()
    {
        QFETCH(QString, language);
        QFETCH(int, value);
        QFETCH(QString, words);
        // The language is an argument here, so the result must not depend on the installed
        // translation, which is English for all of these rows.
        QCOMPARE(spokenNumber(value, language), words);
    }

    // The whole sentence in the board's language: the operation's word from
    // the translation, the numbers by that translation's rules.
    void problems_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("top");
        // The operation travels through the table as an int and is cast back in the test, which
        // spares the enum a metatype declaration.
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<QString>("words");
        const auto row = [](const char *language, int top, Operation operation, int bottom, const char *words) {
            QTest::addRow("%s %d %d %d", language, top, int(operation), bottom)
                << language << top << int(operation) << bottom << QString::fromUtf8(words);
        };
        row("en", 3, Operation::Add, 4, "three plus four");
        // The negative operand is there to show that the sign is spoken as well as the operation.
        // In German, French and Spanish both use the same word, so it has to appear twice.
        row("en", 12, Operation::Subtract, -8, "twelve minus negative eight");
        row("en", 7, Operation::Multiply, 8, "seven times eight");
        row("en", 56, Operation::Divide, 8, "fifty-six divided by eight");
        row("de", 3, Operation::Add, 4, "drei plus vier");
        row("de", 12, Operation::Subtract, -8, "zwölf minus minus acht");
        row("de", 7, Operation::Multiply, 8, "sieben mal acht");
        row("de", 56, Operation::Divide, 8, "sechsundfünfzig geteilt durch acht");
        row("fr", 3, Operation::Add, 4, "trois plus quatre");
        row("fr", 12, Operation::Subtract, -8, "douze moins moins huit");
        row("fr", 7, Operation::Multiply, 8, "sept fois huit");
        row("fr", 56, Operation::Divide, 8, "cinquante-six divisé par huit");
        row("es", 3, Operation::Add, 4, "tres más cuatro");
        row("es", 12, Operation::Subtract, -8, "doce menos menos ocho");
        row("es", 7, Operation::Multiply, 8, "siete por ocho");
        row("es", 56, Operation::Divide, 8, "cincuenta y seis entre ocho");
    }
    void problems()
    {
        QFETCH(QString, language);
        QFETCH(int, top);
        QFETCH(int, operation);
        QFETCH(int, bottom);
        QFETCH(QString, words);
        installTranslations(QCoreApplication::instance(), QLocale(language));
        // Confirms first that the installed translation names the expected language, so a
        // translation that did not load fails here and not as a puzzling difference in words.
        QCOMPARE(spokenNumberLanguage(), language);
        QCOMPARE(spokenProblem(top, Operation(operation), bottom), words);
    }
};

QTEST_GUILESS_MAIN(TestSpokenWords)
#include "tst_spokenwords.moc"
