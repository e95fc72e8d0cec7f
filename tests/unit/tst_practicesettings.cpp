// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/practicesettings.h"
#include "settings/storedoptions.h"
#include "testsupport.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Checks the way practice settings travel between an INI file and a PracticeSettings value. Each
// read row writes a file made of startupGroup plus an optional [Practice] group, reads it through
// QSettings, and compares both the value and the warnings, which a temporary message handler
// gathers in the shared settingsWarnings list. The write tests go the other way: they save
// settings through a QSettings object, let it go out of scope so that its data reaches the disk,
// and then look at the raw bytes. The metatype declaration lets a whole PracticeSettings be a
// column of a data table and be fetched by QFETCH.
Q_DECLARE_METATYPE(PracticeSettings)

namespace {

// Filled by keepSettingsWarnings and emptied by init(), which Qt Test calls before each data row
// as well, so a row counts its own warnings only. It lives outside the class because a Qt message
// handler is a plain function pointer and cannot carry state.
QStringList settingsWarnings;

// Takes the place of Qt's message handler while a store is read. Messages of other types or
// categories are dropped, not printed, since the previous handler is not called from here.
void keepSettingsWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The category is a C string and may be null, so it is tested first. Wrapping it in QByteArray
    // makes == compare the characters and not the pointers.
    if (type == QtWarningMsg && context.category && QByteArray(context.category) == "chalkpad.settings")
        settingsWarnings << text;
}

// Builds an expected value from the defaults, so a row names only the fields its file should
// change and goes on working when a default it does not mention is altered.
PracticeSettings with(std::function<void(PracticeSettings &)> change)
{
    PracticeSettings settings;
    change(settings);
    return settings;
}

// Marks the given table numbers in a TableSet: tables({2, 5, 10}) marks 2, 5 and 10.
TableSet tables(std::initializer_list<int> numbers)
{
    TableSet set;
    // The cast to std::size_t would turn a negative number into a huge index, so callers must pass
    // numbers from 0 up.
    for (int n : numbers)
        set.set(std::size_t(n));
    return set;
}

// What a store the board wrote looks like: the sixteen keys and the zoom.
const QByteArray startupGroup = "[Startup]\nmnuNegNums=False\nmnuAdd=True\nmnuSubtract=False\nmnuMultiply=False\n"
                                "mnuDivide=False\nmnuBitmap=True\nmnuSounds=True\nmnuShowScore=True\nmnu3by3=False\n"
                                "mnu4by4=False\nmnu5by5=True\nmnu6by6=False\nmnu7by7=False\nmnu8by8=False\n"
                                "mnu9by9=False\nmnu10by10=False\n\n[View]\nZoom=150\n";

} // namespace

// The [Practice] group of the options file: what an administrator may write
// by hand, what the parents' program writes, and that a store nobody chose
// anything in is never touched.
class TestPracticeSettings : public QObject {
    Q_OBJECT
private slots:
    void init() { settingsWarnings.clear(); }

    // A row holds the text put under [Practice], the settings expected from it, and the keys
    // expected in the warnings. The keys stand in the order in which the warnings arrive, because
    // read() matches them by position.
    void read_data()
    {
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<PracticeSettings>("expected");
        QTest::addColumn<QStringList>("warnedKeys");

        // With an empty group read() leaves out the [Practice] header too, so the store has the
        // board's own keys only.
        QTest::newRow("no group: the board's own") << QByteArray() << PracticeSettings {} << QStringList {};
        // AddTables=All has no line in the expected value because it equals the default. The two
        // lists reach the reader in different forms: QSettings splits the unquoted 2,5,10 into a
        // string list but returns the quoted "3, 4" as one string.
        QTest::newRow("all keys") << QByteArray("Choice=Learn\nRange=12\nAddTables=All\nSubtractTables=0\n"
                                                "MultiplyTables=2,5,10\nDivideTables=\"3, 4\"\nNewFacts=8\n"
                                                "QuickSeconds=4.5\nSessionMinutes=30\n")
                                  << with([](PracticeSettings &s) {
                                         s.choice = PracticeChoice::Learn;
                                         s.newFacts = 8;
                                         // The file holds seconds and the setting whole
                                         // milliseconds: 4.5 × 1000 = 4500.
                                         s.quickMillis = 4500;
                                         s.sessionMinutes = 30;
                                         s.range = 12;
                                         s.setTables(Operation::Subtract, tables({0}));
                                         s.setTables(Operation::Multiply, tables({2, 5, 10}));
                                         s.setTables(Operation::Divide, tables({3, 4}));
                                     })
                                  << QStringList {};
        QTest::newRow("any case, blanks")
            << QByteArray("Choice= learn \nRange= 10\nMultiplyTables=all\n") << with([](PracticeSettings &s) {
                   s.choice = PracticeChoice::Learn;
                   s.range = 10;
               })
            << QStringList {};
        QTest::newRow("the older Needs is Learn")
            << QByteArray("Choice=Needs\n") << with([](PracticeSettings &s) { s.choice = PracticeChoice::Learn; })
            << QStringList {};
        // The ends belong to the ranges. This row has the lowest NewFacts and SessionMinutes and
        // the highest QuickSeconds; the highest of the other two, 8 and 30, are in the row "all
        // keys".
        QTest::newRow("the ends of each range")
            << QByteArray("NewFacts=1\nQuickSeconds=30\nSessionMinutes=5\n") << with([](PracticeSettings &s) {
                   s.newFacts = 1;
                   s.quickMillis = 30000;
                   s.sessionMinutes = 5;
               })
            << QStringList {};
        // Zero stands outside the range and is still accepted: QuickSeconds=1 is refused further
        // down, while 0 is kept without a warning.
        QTest::newRow("no timing, no goal")
            << QByteArray("QuickSeconds=0\nSessionMinutes=0\n") << with([](PracticeSettings &s) {
                   s.quickMillis = 0;
                   s.sessionMinutes = 0;
               })
            << QStringList {};
        // One step past the upper ends 8, 30 and 30. A refused value costs one warning and leaves
        // its field at the default.
        QTest::newRow("beyond each range")
            << QByteArray("NewFacts=9\nQuickSeconds=31\nSessionMinutes=31\n") << PracticeSettings {}
            << QStringList {"Practice/NewFacts", "Practice/QuickSeconds", "Practice/SessionMinutes"};
        // NewFacts=0 is refused, so zero does not mean "none" for this key as it does for the
        // other two.
        QTest::newRow("below each range, not numbers")
            << QByteArray("NewFacts=0\nQuickSeconds=1\nSessionMinutes=ten\n") << PracticeSettings {}
            << QStringList {"Practice/NewFacts", "Practice/QuickSeconds", "Practice/SessionMinutes"};
        // 2.25 is not a multiple of half a second and 2.5 is not a whole count. The file has
        // QuickSeconds first but the expected warnings begin with NewFacts, so their order is not
        // that of the lines in the file.
        QTest::newRow("seconds between the half seconds")
            << QByteArray("QuickSeconds=2.25\nNewFacts=2.5\n") << PracticeSettings {}
            << QStringList {"Practice/NewFacts", "Practice/QuickSeconds"};
        // A bad key costs only itself: Range=10 in the same group is still used.
        QTest::newRow("unknown choice") << QByteArray("Choice=Often\nRange=10\n")
                                        << with([](PracticeSettings &s) { s.range = 10; })
                                        << QStringList {"Practice/Choice"};
        // 11 is refused although it lies between 10 and 12, which other rows accept, so the range
        // is picked from a list and is not an interval.
        QTest::newRow("range not offered")
            << QByteArray("Range=11\n") << PracticeSettings {} << QStringList {"Practice/Range"};
        QTest::newRow("range not a number")
            << QByteArray("Range=twelve\nChoice=Learn\n")
            << with([](PracticeSettings &s) { s.choice = PracticeChoice::Learn; }) << QStringList {"Practice/Range"};
        // One bad number spoils its whole list: the usable 3 in "3,13" is not kept, and addition
        // falls back to its default tables.
        QTest::newRow("table beyond 12") << QByteArray("AddTables=3,13\nSubtractTables=-1\n") << PracticeSettings {}
                                         << QStringList {"Practice/AddTables", "Practice/SubtractTables"};
        // A key present without a value is an error, unlike a missing key, and the gap in "2,,5"
        // is not skipped to give 2 and 5.
        QTest::newRow("empty and gappy lists") << QByteArray("AddTables=\nMultiplyTables=2,,5\n") << PracticeSettings {}
                                               << QStringList {"Practice/AddTables", "Practice/MultiplyTables"};
        // Table 0 is accepted for subtraction in the row "all keys", but as a divisor it would
        // leave no problem to ask.
        QTest::newRow("no divisor 0") << QByteArray("DivideTables=0\n") << PracticeSettings {}
                                      << QStringList {"Practice/DivideTables"};
        // Without a Range line the default range applies, and neither 11 nor 12 lies within it, so
        // the list would give nothing to ask. The next row accepts the same list once Range=12 is
        // there.
        QTest::newRow("table beyond the range")
            << QByteArray("MultiplyTables=11,12\n") << PracticeSettings {} << QStringList {"Practice/MultiplyTables"};
        QTest::newRow("within a wider range")
            << QByteArray("Range=12\nMultiplyTables=11,12\n") << with([](PracticeSettings &s) {
                   s.range = 12;
                   s.setTables(Operation::Multiply, tables({11, 12}));
               })
            << QStringList {};
        // One usable table is enough. The list is kept whole, with 12 still in it although the
        // default range does not reach that far.
        QTest::newRow("part beyond the range") << QByteArray("MultiplyTables=2,12\n") << with([](PracticeSettings &s) {
            s.setTables(Operation::Multiply, tables({2, 12}));
        }) << QStringList {};
    }
    void read()
    {
        QFETCH(QByteArray, group);
        QFETCH(PracticeSettings, expected);
        QFETCH(QStringList, warnedKeys);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chalkpad.conf"));
        QVERIFY(writeAll(path, startupGroup + (group.isEmpty() ? QByteArray() : "\n[Practice]\n" + group)));
        QSettings store(path, QSettings::IniFormat);

        // The handler is swapped in for this one read and put back before the first check. A
        // failing QCOMPARE returns from the function at once and would otherwise leave the handler
        // in place for later rows.
        const QtMessageHandler previous = qInstallMessageHandler(keepSettingsWarnings);
        const PracticeSettings read = readPracticeSettings(store);
        qInstallMessageHandler(previous);

        QCOMPARE(read, expected);
        // The sizes have to agree before the loop uses one index for both lists.
        QCOMPARE(settingsWarnings.size(), warnedKeys.size());
        for (int i = 0; i < warnedKeys.size(); ++i)
            QVERIFY2(settingsWarnings[i].contains(warnedKeys[i]), qPrintable(settingsWarnings[i]));
    }

    // Choosing nothing, or what the file already says in its own spelling,
    // leaves the file as it was, byte for byte.
    void unchangedStoreStaysByteForByte_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("no practice group") << startupGroup;
        // The program itself writes Learn, sorted tables and All, so rewriting these lines would
        // change the bytes. They survive only if writing compares the meaning of the stored value
        // with the new one.
        QTest::newRow("an administrator's spelling")
            << startupGroup
                   + "\n[Practice]\nChoice=needs\nRange=10\nMultiplyTables=5,2, 10\nDivideTables=ALL\n"
                     "QuickSeconds=3.0\nNewFacts=03\n";
        // Reading gives the default range in place of 11. Writing that default back must not
        // replace or remove the stored 11.
        QTest::newRow("an unusable value") << startupGroup + "\n[Practice]\nRange=11\n";
    }
    void unchangedStoreStaysByteForByte()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chalkpad.conf"));
        QVERIFY(writeAll(path, file));
        {
            // The destructor of QSettings writes out pending changes, so the block has to end
            // before the file is compared. Otherwise a change still waiting in memory would go
            // unnoticed.
            QSettings store(path, QSettings::IniFormat);
            QVERIFY(writePracticeSettings(store, readPracticeSettings(store)));
        }
        QCOMPARE(readAll(path), file);

        // No file at all stays no file.
        const QString none = dir.filePath(QStringLiteral("none.conf"));
        {
            // A single key set here would make QSettings create the file.
            QSettings store(none, QSettings::IniFormat);
            QVERIFY(writePracticeSettings(store, PracticeSettings {}));
        }
        QVERIFY(!QFile::exists(none));
    }

    // What the parents choose comes back as chosen, in a file a person can
    // read, and the sixteen check marks and the zoom keep their lines.
    // A new key at its default keeps the board's own draws; only the
    // choice, the range and the tables say what is drawn.
    void boardsOwnWhateverTheTiming()
    {
        PracticeSettings settings;
        settings.newFacts = 8;
        settings.quickMillis = 0;
        settings.sessionMinutes = 30;
        QVERIFY(settings.isBoardsOwn());
        // Only the choice changes between the two checks, so it alone turns the answer to false.
        settings.choice = PracticeChoice::Learn;
        QVERIFY(!settings.isBoardsOwn());
    }

    void writeThenRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chalkpad.conf"));
        // The old AddTables=3 meets a chosen value that leaves addition at its default. The write
        // therefore has to replace a stored value by a default, and not merely skip fields that
        // are at their defaults.
        QVERIFY(writeAll(path, startupGroup + "\n[Practice]\nAddTables=3\n"));
        PracticeSettings chosen;
        chosen.choice = PracticeChoice::Learn;
        chosen.range = 12;
        chosen.quickMillis = 1500;
        chosen.sessionMinutes = 0;
        chosen.setTables(Operation::Multiply, tables({2, 5, 10}));
        chosen.setTables(Operation::Divide, tables({12}));
        {
            QSettings store(path, QSettings::IniFormat);
            QVERIFY(writePracticeSettings(store, chosen));
        }
        const QByteArray written = readAll(path);
        // The newline on both sides pins the whole line. The missing quotes matter as well:
        // QSettings writes a string list this way, but puts quotes around one string with commas
        // in it.
        QVERIFY2(written.contains("\nMultiplyTables=2, 5, 10\n"), written.constData());
        QVERIFY2(written.contains("\nDivideTables=12\n"), written.constData());
        QVERIFY2(written.contains("\nAddTables=All\n"), written.constData()); // was 3, now every table
        QVERIFY2(!written.contains("SubtractTables"), written.constData()); // the default, never written
        QVERIFY2(written.contains("\nChoice=Learn\n"), written.constData());
        QVERIFY2(written.contains("\nQuickSeconds=1.5\n"), written.constData());
        QVERIFY2(written.contains("\nSessionMinutes=0\n"), written.constData());
        QVERIFY2(!written.contains("NewFacts"), written.constData());
        QSettings store(path, QSettings::IniFormat);
        QCOMPARE(readPracticeSettings(store), chosen);
        // QSettings puts the groups and keys in its own order; what they say stays.
        QSettings before(dir.filePath(QStringLiteral("before.conf")), QSettings::IniFormat);
        QVERIFY(writeAll(before.fileName(), startupGroup));
        QCOMPARE(readStoredOptions(store), readStoredOptions(before));
        QCOMPARE(readStoredZoom(store), 150);
    }
};

// A core application without a window system is enough for settings and files.
QTEST_GUILESS_MAIN(TestPracticeSettings)
#include "tst_practicesettings.moc"
