// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/storedoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

namespace {

// Checks how the board's sixteen check marks, its zoom and its view switches are read from a
// settings file, written back, repaired and turned into typed options. The helpers convert between
// lists of key names and StoredOptions, so expectations can be written as plain lists in table
// order. Most tests write a file, by hand or through writeStoredOptions, and read it again with a
// new QSettings in a folder of their own. The failure cases block the store in several ways and
// demand a prompt false with the old file untouched. main() redirects the per-user configuration
// folder before the application object exists.
const QStringList allKeys
    = {"mnuNegNums", "mnuAdd",  "mnuSubtract", "mnuMultiply", "mnuDivide", "mnuBitmap", "mnuSounds", "mnuShowScore",
       "mnu3by3",    "mnu4by4", "mnu5by5",     "mnu6by6",     "mnu7by7",   "mnu8by8",   "mnu9by9",   "mnu10by10"};

// The keys come out in table order, whatever order they were set in, so expected lists must follow
// that order too.
QStringList checkedKeys(const StoredOptions &options)
{
    QStringList keys;
    for (const StoredOptionSpec &option : storedOptionTable)
        if (options.get(option.key))
            keys.append(option.key);
    return keys;
}

// Sets every key in the table, on or off, so no default shines through. A name that is not in the
// table is simply passed over.
StoredOptions onlyChecked(const QStringList &keys)
{
    StoredOptions options;
    for (const StoredOptionSpec &option : storedOptionTable)
        options.set(option.key, keys.contains(option.key));
    return options;
}

QByteArray fileBytes(const QString &path)
{
    // A file that cannot be opened gives a marker text, so a missing file can't pass for an empty
    // one in a comparison.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Opening for writing empties an existing file. A short write counts as failure, so a test
    // can't go on with half of its content.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs a command quietly; true when it ran and succeeded.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that is missing or still running after 10 seconds gives false, and so do a crash
    // and a non-zero exit code. The output stays in the QProcess and is not printed.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Tries a real write, since the permission bits alone don't tell whether this user is held back by
// them. The probe is removed again, so it doesn't show up in later folder listings.
bool folderAcceptsFiles(const QString &folder)
{
    QFile probe(folder + "/probe");
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.remove();
    return true;
}

// Ways to make a store that cannot be written. Root ignores permission bits,
// so the permission cases skip there; the others fail for anyone.
enum class Blocker {
    // The store's path leads through a regular file, so its folder can't be created.
    ParentIsFile,
    ReadOnlyFolder,
    ReadOnlyFile,
    // Set up only around the write itself, because the limit applies to the whole process.
    SizeLimit,
    // A tiny file system of its own, filled until one block is left.
    FullFileSystem,
    LockHeld,
    // Nobody holds the lock here, but a folder sits where the lock file would have to be created.
    LockIsFolder
};

} // namespace

// The declaration has to stand at global scope, which is why the unnamed namespace closes before
// it and opens again after it. It lets the data tables carry the type through addColumn and
// QFETCH.
Q_DECLARE_METATYPE(Blocker)
Q_DECLARE_METATYPE(Options)

namespace {
// The other members stay unset, which tells the writer to leave their stored values alone.
StoredView zoomOnly(int percent)
{
    StoredView view;
    view.zoom = percent;
    return view;
}
} // namespace

class TestStoredOptions : public QObject {
    Q_OBJECT
public:
    explicit TestStoredOptions(QString configHome) : m_configHome(std::move(configHome)) { }

private:
    // The folder main() has put into the environment. It must not exist until programStore() runs,
    // as that test checks.
    QString m_configHome;
    QTemporaryDir m_dir;
    int m_serial = 0;

    // A folder no other test has used: QSettings shares state between
    // objects on the same file name for as long as the process lives.
    QString freshFolder()
    {
        // The number goes up on every call, so the rows of a data-driven test get separate folders
        // as well.
        const QString folder = m_dir.filePath(QString::number(++m_serial));
        QDir().mkpath(folder);
        return folder;
    }

    // The QSettings lives only for this call, so no open store is left behind when a test writes
    // to the path next.
    StoredOptions readFile(const QString &path)
    {
        QSettings store(path, QSettings::IniFormat);
        return readStoredOptions(store);
    }

private slots:
    // If the temporary folder could not be made, this fails and Qt Test runs none of the other
    // tests.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void tableAndLoadOrder()
    {
        QStringList keys, loadOrder;
        // (Which menu item shows each key: tst_boardreward.)
        for (const StoredOptionSpec &option : storedOptionTable)
            keys.append(option.key);
        QCOMPARE(keys, allKeys);

        for (const StoredOptionSpec &option : storedOptionLoadOrder)
            loadOrder.append(option.key);
        QStringList expected = allKeys;
        // The load order is the table order with one exception: mnuBitmap moves from index 5 to
        // the end, index 15, and the keys after it move up by one.
        expected.move(expected.indexOf("mnuBitmap"), expected.size() - 1);
        QCOMPARE(loadOrder, expected);

        QCOMPARE(storedOptionIndex(u"mnu10by10"), 15);
        // An unknown key is reported in two ways: the index look-up answers -1, while get() and
        // set() throw. The name used here is a real key with its last two words swapped.
        QCOMPARE(storedOptionIndex(u"mnuScoreShow"), -1);
        StoredOptions options;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, options.get(u"mnuScoreShow"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, options.set(u"", true));
    }

    void emptyStoreGivesDefaults()
    {
        const QString path = freshFolder() + "/none.conf";
        // With no file at all, these five keys are on and the other eleven are off.
        QCOMPARE(checkedKeys(readFile(path)),
                 QStringList({"mnuAdd", "mnuBitmap", "mnuSounds", "mnuShowScore", "mnu5by5"}));
        QVERIFY(!QFile::exists(path)); // reading creates nothing
    }

    void roundTrip()
    {
        const QString folder = freshFolder();
        const QString path = folder + "/chalkpad.conf";
        const StoredOptions chosen = onlyChecked({"mnuMultiply", "mnu8by8"});
        {
            // The inner block ends the store's life before the file is read, so what is compared
            // has been written out.
            QSettings store(path, QSettings::IniFormat);
            QVERIFY(writeStoredOptions(store, chosen));
        }
        QCOMPARE(checkedKeys(readFile(path)), QStringList({"mnuMultiply", "mnu8by8"}));

        // a second close overwrites every key, including ones turned off
        const StoredOptions next = onlyChecked({"mnuNegNums", "mnuDivide", "mnu3by3"});
        {
            QSettings store(path, QSettings::IniFormat);
            QVERIFY(writeStoredOptions(store, next));
        }
        QCOMPARE(readFile(path), next);
        // no lock, scratch or temporary file stays behind
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList {"chalkpad.conf"});
    }

    void writtenFileText()
    {
        const QString path = freshFolder() + "/chalkpad.conf";
        {
            QSettings store(path, QSettings::IniFormat);
            QVERIFY(writeStoredOptions(store, onlyChecked({"mnuAdd", "mnuShowScore", "mnu10by10"})));
        }
        // The group heading must come first, but the order of the keys is left to QSettings, so
        // both lists are sorted before comparing. value(0) gives an empty string for an empty
        // file, which fails the comparison instead of crashing.
        QStringList lines = QString::fromUtf8(fileBytes(path)).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QString("[Startup]"));
        lines.removeFirst();
        QStringList expected;
        for (const QString &key : allKeys) {
            const bool on = key == "mnuAdd" || key == "mnuShowScore" || key == "mnu10by10";
            expected.append(key + (on ? "=True" : "=False"));
        }
        lines.sort();
        expected.sort();
        // Comparing the whole lists also catches a key too many, and shows that keys which are off
        // are written as False and not left out.
        QCOMPARE(lines, expected);
    }

    // The zoom has a group of its own: the sixteen keys come out of a
    // zoomed board's close exactly as out of any other, and a close that
    // gives no zoom (none chosen this run) leaves the stored one alone.
    void zoomGroup()
    {
        const QString folder = freshFolder();
        const QString plainPath = folder + "/plain.conf";
        const QString zoomedPath = folder + "/zoomed.conf";
        const StoredOptions chosen = onlyChecked({"mnuSubtract", "mnuBitmap", "mnu7by7"});
        {
            QSettings plain(plainPath, QSettings::IniFormat);
            QVERIFY(writeStoredOptions(plain, chosen));
            QSettings zoomed(zoomedPath, QSettings::IniFormat);
            QVERIFY(writeStoredOptions(zoomed, chosen, zoomOnly(150)));
        }
        const QByteArray plainText = fileBytes(plainPath);
        const QByteArray zoomedText = fileBytes(zoomedPath);
        // The file with a zoom must begin with the very bytes of the one without, so the zoom can
        // only add text after the sixteen keys.
        QVERIFY2(zoomedText.startsWith(plainText), zoomedText.constData());
        QCOMPARE(zoomedText.mid(plainText.size()).trimmed(), QByteArray("[View]\nZoom=150"));
        {
            QSettings store(zoomedPath, QSettings::IniFormat);
            QCOMPARE(readStoredZoom(store), 150);
            QCOMPARE(readStoredOptions(store), chosen);
        }

        // Another close without a zoom of its own, and one that zooms back.
        {
            QSettings store(zoomedPath, QSettings::IniFormat);
            // No view is given here, so the stored 150 has to survive although all sixteen keys
            // are rewritten.
            QVERIFY(writeStoredOptions(store, onlyChecked({"mnuAdd", "mnu5by5"})));
        }
        {
            QSettings store(zoomedPath, QSettings::IniFormat);
            QCOMPARE(readStoredZoom(store), 150);
            // 100 is also what a missing zoom reads as, yet giving it counts as a choice and must
            // replace the stored 150.
            QVERIFY(writeStoredOptions(store, chosen, zoomOnly(100)));
        }
        QSettings store(zoomedPath, QSettings::IniFormat);
        QCOMPARE(readStoredZoom(store), 100);
    }

    // Read Aloud and High Contrast sit in the View group beside the zoom,
    // each written only when chosen, so a close that chose one keeps the
    // others as the store had them; only "True" turns one on.
    void viewSwitches()
    {
        const QString path = freshFolder() + "/view.conf";
        {
            QSettings store(path, QSettings::IniFormat);
            // With nothing stored, the switch reads as off.
            QVERIFY(!readStoredViewSwitch(store, storedReadAloudKey));
            StoredView view;
            view.readAloud = true;
            QVERIFY(writeStoredOptions(store, StoredOptions(), view));
        }
        {
            QSettings store(path, QSettings::IniFormat);
            StoredView view;
            view.highContrast = true;
            view.zoom = 150;
            QVERIFY(writeStoredOptions(store, StoredOptions(), view));
        }
        // This close gave only the contrast and the zoom, so ReadAloud=True must have been kept
        // from the one before. The keys stand in alphabetical order within their group.
        QVERIFY2(fileBytes(path).contains("[View]\nHighContrast=True\nReadAloud=True\nZoom=150"),
                 fileBytes(path).constData());
        {
            QSettings store(path, QSettings::IniFormat);
            QVERIFY(readStoredViewSwitch(store, storedReadAloudKey));
            QVERIFY(readStoredViewSwitch(store, storedHighContrastKey));
            StoredView view;
            // False is a choice and differs from leaving the member unset: it turns the stored
            // switch off, while the contrast, not given here, stays on.
            view.readAloud = false;
            QVERIFY(writeStoredOptions(store, StoredOptions(), view));
        }
        QSettings store(path, QSettings::IniFormat);
        QVERIFY(!readStoredViewSwitch(store, storedReadAloudKey));
        QVERIFY(readStoredViewSwitch(store, storedHighContrastKey));
        for (const char *odd : {"yes", "1", ""}) {
            // Set directly on the open store and read back through the same object, so these texts
            // need no file of their own.
            store.setValue("View/HighContrast", QString::fromLatin1(odd));
            QVERIFY2(!readStoredViewSwitch(store, storedHighContrastKey), odd);
        }
        // Letter case doesn't matter, as with the sixteen keys.
        store.setValue("View/HighContrast", QStringLiteral("TRUE"));
        QVERIFY(readStoredViewSwitch(store, storedHighContrastKey));
    }

    void storedZoom_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("zoom");
        // 100 is the fallback for a missing zoom and for any value that is not one of the accepted
        // steps.
        QTest::newRow("none") << QByteArray("[Startup]\nmnuAdd=True\n") << 100;
        QTest::newRow("200") << QByteArray("[View]\nZoom=200\n") << 200;
        QTest::newRow("300") << QByteArray("[View]\nZoom=300\n") << 300;
        // A value between two steps is not rounded to the nearest one; it falls back to 100 like
        // any other bad value.
        QTest::newRow("between steps") << QByteArray("[View]\nZoom=175\n") << 100;
        QTest::newRow("too big") << QByteArray("[View]\nZoom=1000\n") << 100;
        QTest::newRow("zero") << QByteArray("[View]\nZoom=0\n") << 100;
        QTest::newRow("word") << QByteArray("[View]\nZoom=big\n") << 100;
        QTest::newRow("empty") << QByteArray("[View]\nZoom=\n") << 100;
        // QSettings reads an unquoted comma as a list of strings, so the value doesn't arrive as
        // one text. Its first entry, 150, must not be picked out.
        QTest::newRow("list") << QByteArray("[View]\nZoom=150, 200\n") << 100;
        // The zoom counts only in its own group, so the same key under Startup is ignored.
        QTest::newRow("other group") << QByteArray("[Startup]\nZoom=150\n") << 100;
    }
    void storedZoom()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, zoom);
        const QString path = freshFolder() + "/chalkpad.conf";
        QVERIFY(writeBytes(path, content));
        QSettings store(path, QSettings::IniFormat);
        QCOMPARE(readStoredZoom(store), zoom);
    }

    void storedTexts_data()
    {
        // Each value is stored for one key whose default is on (mnuSounds)
        // and one whose default is off (mnuDivide).
        QTest::addColumn<QByteArray>("value");
        // One value under two keys with opposite defaults tells "read as True or False" apart from
        // "not understood": a value that is not understood leaves sounds on and divide off, as the
        // "yes" row shows.
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<bool>("divide");
        QTest::newRow("True") << QByteArray("True") << true << true;
        QTest::newRow("False") << QByteArray("False") << false << false;
        QTest::newRow("TRUE") << QByteArray("TRUE") << true << true;
        QTest::newRow("false") << QByteArray("false") << false << false;
        QTest::newRow("tRuE") << QByteArray("tRuE") << true << true;
        QTest::newRow("yes") << QByteArray("yes") << true << false;
        QTest::newRow("1") << QByteArray("1") << true << false;
        QTest::newRow("0") << QByteArray("0") << true << false;
        QTest::newRow("empty") << QByteArray("") << true << false;
        QTest::newRow("Truex") << QByteArray("Truex") << true << false;
        // The comma makes this a list, so it is not taken for False even though both entries say
        // so.
        QTest::newRow("list") << QByteArray("False, False") << true << false;
        // QSettings uses this text for an invalid variant, so the key exists but holds no value.
        QTest::newRow("invalid variant") << QByteArray("@Invalid()") << true << false;
    }
    void storedTexts()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, sounds);
        QFETCH(bool, divide);
        const QString path = freshFolder() + "/chalkpad.conf";
        QVERIFY(writeBytes(path, "[Startup]\nmnuSounds=" + value + "\nmnuDivide=" + value + "\n"));
        const StoredOptions options = readFile(path);
        QCOMPARE(options.get(u"mnuSounds"), sounds);
        QCOMPARE(options.get(u"mnuDivide"), divide);
        QCOMPARE(options.get(u"mnuAdd"), true); // untouched keys keep their defaults
    }

    void damagedFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("checked");
        const QStringList defaults = {"mnuAdd", "mnuBitmap", "mnuSounds", "mnuShowScore", "mnu5by5"};

        QByteArray noise(4096, '\0');
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator random(20240613);
        for (char &c : noise)
            c = char(random.bounded(256));

        QTest::newRow("empty file") << QByteArray() << defaults;
        QTest::newRow("random bytes") << noise << defaults;
        // Without an equals sign a line sets nothing: mnuSounds stays on although the word False
        // follows it.
        QTest::newRow("lines without values") << QByteArray("[Startup]\nmnuAdd\nmnuSounds False\n") << defaults;
        // An unknown key is ignored, and mnuAdd outside the Startup group does not turn the real
        // one off.
        QTest::newRow("other keys only") << QByteArray("[Startup]\nmnuBogus=True\n[Other]\nmnuAdd=False\n") << defaults;
        // Noise in front must not hide a readable section. The two keys given there change, and
        // the others keep their defaults.
        QTest::newRow("good section after noise")
            << noise + "\n[Startup]\nmnuAdd=False\nmnuMultiply=True\n"
            << QStringList({"mnuMultiply", "mnuBitmap", "mnuSounds", "mnuShowScore", "mnu5by5"});
    }
    void damagedFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, checked);
        const QString path = freshFolder() + "/chalkpad.conf";
        QVERIFY(writeBytes(path, content));
        QCOMPARE(checkedKeys(readFile(path)), checked);

        // The board closes and writes over the damage; a damaged file leaves
        // QSettings reporting FormatError for good, which must not read as a
        // failed write.
        const StoredOptions chosen = onlyChecked({"mnuSubtract", "mnu7by7"});
        {
            QSettings store(path, QSettings::IniFormat);
            QVERIFY(writeStoredOptions(store, chosen));
        }
        // Nothing of the damage may affect the next read: the values written over it come back
        // exactly.
        QCOMPARE(readFile(path), chosen);
    }

    void repairs_data()
    {
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("repaired");
        // A missing operation becomes mnuAdd and a missing grid size mnu5by5. Nothing else is
        // filled in, so the sounds and the bitmap stay off here.
        QTest::newRow("nothing checked") << QStringList() << QStringList({"mnuAdd", "mnu5by5"});
        QTest::newRow("no operation") << QStringList({"mnuNegNums", "mnuSounds", "mnu9by9"})
                                      << QStringList({"mnuNegNums", "mnuAdd", "mnuSounds", "mnu9by9"});
        QTest::newRow("no grid size") << QStringList({"mnuDivide", "mnuBitmap"})
                                      << QStringList({"mnuDivide", "mnuBitmap", "mnu5by5"});
        // With an operation and a grid size present, the options come back unchanged, not reset to
        // the defaults.
        QTest::newRow("complete") << QStringList({"mnuSubtract", "mnu3by3"}) << QStringList({"mnuSubtract", "mnu3by3"});
    }
    void repairs()
    {
        QFETCH(QStringList, checked);
        QFETCH(QStringList, repaired);
        QCOMPARE(checkedKeys(repairStoredOptions(onlyChecked(checked))), repaired);
    }

    // Check marks to typed options and back. Of several operations the
    // first counts and the others are dropped; of several grid sizes the
    // first counts and the others keep their check marks.
    void typedOptions_data()
    {
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<Options>("options");
        QTest::addColumn<QStringList>("back"); // the check marks the options give back

        const QStringList defaults = {"mnuAdd", "mnuBitmap", "mnuSounds", "mnuShowScore", "mnu5by5"};
        // A default Options object must match the default check marks, so the two sets of defaults
        // can't drift apart.
        QTest::newRow("defaults") << defaults << Options() << defaults;

        Options o;
        // Each of these fields is turned away from its default, so a field the conversion forgets
        // shows up as a difference.
        o.negatives = true;
        o.operation = Operation::Divide;
        o.bitmap = false;
        o.sounds = false;
        o.showScore = false;
        o.gridSize = 10;
        const QStringList turned = {"mnuNegNums", "mnuDivide", "mnu10by10"};
        QTest::newRow("all turned") << turned << o << turned;

        o = Options();
        o.operation = Operation::Subtract;
        o.gridSize = 4;
        // mnu4by4 comes first in the table and becomes the grid size; 8 and 10 are kept as extras
        // so that their check marks survive the way back.
        o.extraGridSizes = {8, 10};
        QTest::newRow("several checked") << QStringList {"mnuSubtract", "mnuMultiply", "mnuDivide",
                                                         "mnuBitmap",   "mnuSounds",   "mnuShowScore",
                                                         "mnu4by4",     "mnu8by8",     "mnu10by10"}
                                         << o << QStringList {"mnuSubtract", "mnuBitmap", "mnuSounds", "mnuShowScore",
                                                              "mnu4by4",     "mnu8by8",   "mnu10by10"};

        o = Options();
        // No operation is an empty optional and no grid size is 0. The conversion passes both
        // holes on; filling them is the job of repairStoredOptions.
        o.operation = std::nullopt;
        o.gridSize = 0;
        QTest::newRow("holes left unrepaired") << QStringList {"mnuBitmap", "mnuSounds", "mnuShowScore"} << o
                                               << QStringList {"mnuBitmap", "mnuSounds", "mnuShowScore"};
    }
    void typedOptions()
    {
        QFETCH(QStringList, checked);
        QFETCH(Options, options);
        QFETCH(QStringList, back);
        QCOMPARE(optionsFromStored(onlyChecked(checked)), options);
        QCOMPARE(checkedKeys(storedFromOptions(options)), back);
        // Options survive the trip through check marks whole. The other direction may lose marks,
        // as extra operations are dropped, which is why the expected marks have a column of their
        // own.
        QCOMPARE(optionsFromStored(storedFromOptions(options)), options);
    }

    void unwritableStore_data()
    {
        QTest::addColumn<Blocker>("blocker");
        QTest::addColumn<QByteArray>("oldContent");
        const QByteArray good = "[Startup]\nmnuAdd=True\nmnu5by5=True\n";
        // The heading lacks its closing bracket and the next line has no equals sign, so this
        // can't be read as a valid settings file.
        const QByteArray damaged = "[Startup\n\x01\x02 no equals sign\n";
        // A null array means that there is no old file. The test asks isNull(), which an empty but
        // existing content would not satisfy.
        QTest::newRow("parent is a file") << Blocker::ParentIsFile << QByteArray();
        QTest::newRow("read-only folder") << Blocker::ReadOnlyFolder << good;
        QTest::newRow("read-only file") << Blocker::ReadOnlyFile << good;
        QTest::newRow("disk full") << Blocker::SizeLimit << good;
        QTest::newRow("disk full, damaged old file") << Blocker::SizeLimit << damaged;
        QTest::newRow("one block left") << Blocker::FullFileSystem << good;
        QTest::newRow("lock held by another writer") << Blocker::LockHeld << good;
        QTest::newRow("folder in the lock's place") << Blocker::LockIsFolder << damaged;
    }
    void unwritableStore()
    {
        QFETCH(Blocker, blocker);
        QFETCH(QByteArray, oldContent);
        const QString folder = freshFolder();
        // Not const, because the case with a file in the folder's place moves the store below that
        // file.
        QString path = folder + "/chalkpad.conf";
        if (!oldContent.isNull())
            QVERIFY(writeBytes(path, oldContent));

        // Declared outside the switch, so the lock stays held during the write and until the test
        // returns.
        std::unique_ptr<QLockFile> heldLock;
        bool mounted = false;
        // Runs on every way out, including a failed check or a skip, both of which return early.
        // Without it a read-only or mounted folder would get in the way when the temporary folder
        // is deleted.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (mounted)
                run("umount", {folder});
        });
        switch (blocker) {
        case Blocker::ParentIsFile:
            QVERIFY(writeBytes(folder + "/plain", "not a folder"));
            path = folder + "/plain/chalkpad.conf";
            break;
        case Blocker::ReadOnlyFolder:
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            if (folderAcceptsFiles(folder))
                QSKIP("this user writes into read-only folders (root)");
            break;
        case Blocker::ReadOnlyFile:
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            // ReadWrite does not truncate, so the trial leaves the old content alone even when it
            // succeeds.
            if (QFile(path).open(QIODevice::ReadWrite))
                QSKIP("this user writes into read-only files (root)");
            break;
        case Blocker::SizeLimit:
            break;
        case Blocker::FullFileSystem: {
            // The case QSaveFile gets wrong: room for the lock file but not
            // for the new file.
            mounted = run("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder});
            if (!mounted)
                QSKIP("cannot mount a small tmpfs here (needs root with mount rights)");
            // The mount covers the folder and the file written into it earlier, so the old content
            // is written once more, now onto the small file system.
            QVERIFY(writeBytes(path, oldContent));
            QFile filler(folder + "/filler");
            // Unbuffered, so a full file system shows at the write that hits it and ends the loop
            // below.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) { }
            // Rounds the size down to whole blocks and gives one back: a filler of 57344 bytes
            // shrinks to 53248, which frees 4096.
            QVERIFY(filler.resize(filler.size() / 4096 * 4096 - 4096));
            break;
        }
        case Blocker::LockHeld:
            heldLock = std::make_unique<QLockFile>(path + ".lock");
            // Taken without waiting. A separate QLockFile object plays the other writer, and the
            // store has to give up on it in good time.
            QVERIFY(heldLock->tryLock(0));
            break;
        case Blocker::LockIsFolder:
            QVERIFY(QDir().mkpath(path + ".lock"));
            break;
        }

        // Listed after the obstacle is in place, so the filler, the lock or the plain file counts
        // as already there.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QSettings store(path, QSettings::IniFormat);
        const StoredOptions options = onlyChecked({"mnuDivide", "mnu4by4"});

        QElapsedTimer clock;
        // Starts as true, so the check for failure passes only if the write really reports it.
        bool written = true;
        if (blocker == Blocker::SizeLimit) {
            // A file size limit fails writes the way a full disk does, for
            // any user. Nothing may be logged while it holds: the log may be
            // a file too.
            rlimit saved {};
            QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
            rlimit tight = saved;
            // Only the soft limit is lowered, so it can be raised again afterwards. 160 bytes are
            // too few for the new file: sixteen lines of at least 12 bytes already make 192.
            tight.rlim_cur = 160;
            // By default this signal ends the process. It has to be ignored before the limit is
            // set, so that an oversized write comes back as an error.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            QVERIFY(setrlimit(RLIMIT_FSIZE, &tight) == 0);
            clock.start();
            written = writeStoredOptions(store, options);
            // Lifted straight after the write and before any check, because a failing check would
            // print.
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        } else {
            clock.start();
            written = writeStoredOptions(store, options);
        }
        const qint64 elapsed = clock.elapsed();

        QVERIFY(!written);
        // Waiting for a lock must have an end: a close that fails may take some time but must not
        // hang.
        QVERIFY2(elapsed < 5000, qPrintable(QString("took %1 ms").arg(elapsed)));
        // A failed write must leave the old file byte for byte as it was, even a damaged one.
        if (!oldContent.isNull())
            QCOMPARE(fileBytes(path), oldContent);
        // Nor may it leave a lock, scratch or half-written file behind.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }

    void programStore()
    {
        // The configuration folder does not exist yet, as on a first run.
        QVERIFY(!QFileInfo::exists(m_configHome));
        // Opening must cope with the missing folder, and the write below has to create it.
        const auto store = openProgramStore();
        QCOMPARE(store->fileName(), m_configHome + "/chalkpad.conf");
        const StoredOptions chosen = onlyChecked({"mnuNegNums", "mnuMultiply", "mnu6by6", "mnuSounds"});
        QVERIFY(writeStoredOptions(*store, chosen));
        QVERIFY(fileBytes(m_configHome + "/chalkpad.conf").startsWith("[Startup]\n"));

        // Opened a second time while the first store still exists; both must lead to the same file
        // and the same values.
        const auto reopened = openProgramStore();
        QCOMPARE(readStoredOptions(*reopened), chosen);
    }
};

int main(int argc, char **argv)
{
    // Before anything asks where the per-user configuration lives, so the
    // program's store lands in a folder of our own.
    QTemporaryDir configHome(QDir::tempPath() + "/chalkpad-config-XXXXXX");
    if (!configHome.isValid())
        return 1;
    // A folder inside the temporary one that is named but not created, so programStore() finds it
    // missing.
    const QString configFolder = configHome.filePath("config");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder));
    QCoreApplication app(argc, argv);
    // The test gets the same path as the environment, so it can check where the program's store
    // ends up.
    TestStoredOptions test(configFolder);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storedoptions.moc"
