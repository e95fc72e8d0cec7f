// SPDX-License-Identifier: GPL-3.0-or-later
// Where a media file is found: the user's own folder first, then the pack
// that ships with the program.
#include "common/random.h"
#include "media/mediadir.h"
#include "media/packsums.h"
#include "media/soundcues.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray sha256Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Restores an environment variable at the end of a test.
class EnvGuard {
public:
    explicit EnvGuard(const char *name) : m_name(name), m_value(qgetenv(name)), m_set(qEnvironmentVariableIsSet(name))
    { }
    ~EnvGuard()
    {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_value;
    bool m_set;
};

} // namespace

class TestMediaDir : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setShippedMediaDirectories({}); }

    // own: what stands in the user's folder; packs: which of the two shipped
    // folders have the file. The result names the folder it was found in.
    void lookupOrder_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("inFirstPack");
        QTest::addColumn<bool>("inSecondPack");
        QTest::addColumn<QString>("foundIn");
        QTest::newRow("own file wins over both packs") << "file" << true << true << "user";
        QTest::newRow("own broken file is still the user's") << "empty" << true << false << "user";
        QTest::newRow("a folder under the name is the user's too") << "folder" << true << false << "user";
        QTest::newRow("no own file: first pack") << "" << true << true << "first";
        QTest::newRow("no own file: second pack when the first lacks it") << "" << false << true << "second";
        QTest::newRow("missing everywhere: the user's path") << "" << false << false << "user";
    }
    void lookupOrder()
    {
        QFETCH(QString, own);
        QFETCH(bool, inFirstPack);
        QFETCH(bool, inSecondPack);
        QFETCH(QString, foundIn);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString user = root.filePath(QStringLiteral("user/"));
        const QString first = root.filePath(QStringLiteral("first"));
        const QString second = root.filePath(QStringLiteral("second/"));
        QVERIFY(QDir().mkpath(user) && QDir().mkpath(first) && QDir().mkpath(second));
        const QString name = QStringLiteral("104.bmp");
        if (own == QLatin1String("file"))
            touch(user + name);
        else if (own == QLatin1String("empty"))
            touch(user + name, QByteArray());
        else if (own == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(user + name));
        if (inFirstPack)
            touch(first + u'/' + name);
        if (inSecondPack)
            touch(second + name);
        // With and without the trailing separator.
        setShippedMediaDirectories({first, second});

        const QString expected = foundIn == QLatin1String("user")    ? user + name
                                 : foundIn == QLatin1String("first") ? first + u'/' + name
                                                                     : second + name;
        QCOMPARE(locateMediaFile(user, name), expected);
    }

    // A picture's text in the user's language: the user's own text first,
    // whatever its language; then the pack's text in the language (region
    // before language), then its English one.
    void textInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("files"); // what stands where
        QTest::addColumn<QString>("found");
        const QStringList all {"user/103.txt", "pack/de/103.txt", "pack/103.txt"};
        QTest::newRow("own text wins in German") << "de" << all << "user/103.txt";
        QTest::newRow("German pack text")
            << "de" << QStringList {"pack/de/103.txt", "pack/103.txt"} << "pack/de/103.txt";
        QTest::newRow("region's folder first")
            << "de_AT" << QStringList {"pack/de_AT/103.txt", "pack/de/103.txt"} << "pack/de_AT/103.txt";
        QTest::newRow("region falls back to its language")
            << "de_AT" << QStringList {"pack/de/103.txt"} << "pack/de/103.txt";
        QTest::newRow("no text in the language: English")
            << "fr" << QStringList {"pack/de/103.txt", "pack/103.txt"} << "pack/103.txt";
        QTest::newRow("English ignores the language folders")
            << "en_US" << QStringList {"pack/de/103.txt", "pack/103.txt"} << "pack/103.txt";
        QTest::newRow("missing everywhere: the user's path") << "de" << QStringList {} << "user/103.txt";
    }
    void textInTheUsersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        for (const QString &file : files)
            touch(root.filePath(file));
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("user"))));
        setShippedMediaDirectories({root.filePath(QStringLiteral("pack"))});
        QLocale::setDefault(QLocale(language));
        const QString path = locateMediaText(root.filePath(QStringLiteral("user/")), QStringLiteral("103.txt"));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(path, root.filePath(found));
    }

    // The program's own lookups go through the same search: the sound cues
    // and mediaPath find the shipped file the user lacks, and keep a file
    // the user has.
    void soundCuesAndMediaPathUseTheShippedPack()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        EnvGuard data("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
        const QString pack = root.filePath(QStringLiteral("pack/"));
        for (int n = 10; n <= 31; ++n)
            touch(pack + QStringLiteral("%1.wav").arg(n));
        touch(mediaDirectory() + QStringLiteral("100.bmp"));
        setShippedMediaDirectories({pack});

        ClockRandom random(7);
        for (int i = 0; i < 50; ++i)
            QVERIFY2(pieceSoundPath(random).startsWith(pack), "a piece sound not taken from the pack");
        // Only piece sounds are shipped here: a completion sound is missing
        // everywhere and keeps the user's path.
        QVERIFY(completionSoundPath(random).startsWith(mediaDirectory()));
        QCOMPARE(mediaPath(QStringLiteral("100.bmp")), mediaDirectory() + QStringLiteral("100.bmp"));
        QCOMPARE(mediaPath(QStringLiteral("101.bmp")), mediaDirectory() + QStringLiteral("101.bmp"));
    }

    // Where a program finds its pack: its build tree's share/ beside it, an
    // installed bin/'s ../share/, then the system's data folders; folders
    // that are not there, the user's own folder and repeats are left out.
    void shippedFoldersOfAProgram()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        EnvGuard data("XDG_DATA_HOME");
        EnvGuard dirs("XDG_DATA_DIRS");
        const QString home = root.filePath(QStringLiteral("home"));
        const QString prefix = root.filePath(QStringLiteral("usr"));
        const QString system = root.filePath(QStringLiteral("system"));
        const QString empty = root.filePath(QStringLiteral("empty"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home));
        // The installed prefix is a system data folder too: found once.
        qputenv("XDG_DATA_DIRS",
                QFile::encodeName(QStringList {empty, prefix + QStringLiteral("/share"), system, home}.join(u':')));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/chalkpad/locker")));
        QVERIFY(QDir().mkpath(prefix + QStringLiteral("/bin")));
        QVERIFY(QDir().mkpath(prefix + QStringLiteral("/share/chalkpad/locker")));
        QVERIFY(QDir().mkpath(system + QStringLiteral("/chalkpad/locker")));
        QVERIFY(QDir().mkpath(empty));

        QCOMPARE(findShippedMediaDirectories(prefix + QStringLiteral("/bin")),
                 (QStringList {prefix + QStringLiteral("/share/chalkpad/locker/"),
                               system + QStringLiteral("/chalkpad/locker/")}));

        // A build tree: the program and share/ side by side.
        const QString build = root.filePath(QStringLiteral("build"));
        QVERIFY(QDir().mkpath(build + QStringLiteral("/share/chalkpad/locker")));
        QCOMPARE(findShippedMediaDirectories(build).value(0), build + QStringLiteral("/share/chalkpad/locker/"));
    }

    // The pack's checksum list as sha256sum writes it; list is null where
    // there is none. entries: how many names it gives, -1 when it is refused.
    void checksumLists_data()
    {
        const QByteArray a = sha256Hex("a");
        const QByteArray b = sha256Hex("b");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("code");
        QTest::newRow("as sha256sum writes it") << a + "  100.bmp\n" + b + "  de/100.txt\n" << 2 << -1;
        QTest::newRow("binary marks, CRLF, blank lines") << a + " *100.bmp\r\n\r\n" + b + "  101.bmp" << 2 << -1;
        QTest::newRow("upper-case digits") << a.toUpper() + "  100.bmp\n" << 1 << -1;
        QTest::newRow("empty") << QByteArray("") << 0 << -1;
        QTest::newRow("none") << QByteArray() << -1 << int(ErrorCode::NotFound);
        QTest::newRow("one space only") << a + " 100.bmp\n" << -1 << int(ErrorCode::Damaged);
        QTest::newRow("digest cut short") << a.left(63) + "   100.bmp\n" << -1 << int(ErrorCode::Damaged);
        QTest::newRow("digest not hexadecimal") << QByteArray(64, 'g') + "  100.bmp\n" << -1 << int(ErrorCode::Damaged);
        QTest::newRow("no name") << a + "  \n" << -1 << int(ErrorCode::Damaged);
    }
    void checksumLists()
    {
        QFETCH(QByteArray, list);
        QFETCH(int, entries);
        QFETCH(int, code);
        QTemporaryDir dir;
        if (!list.isNull())
            touch(dir.filePath(QString(kPackChecksumsName)), list);
        const Result<QHash<QString, QByteArray>> sums = readPackChecksums(dir.path());
        QCOMPARE(sums.ok(), entries >= 0);
        if (!sums) {
            QCOMPARE(int(sums.code()), code);
            return;
        }
        QCOMPARE(int(sums->size()), entries);
        if (entries > 0)
            QCOMPARE(sums->value(QStringLiteral("100.bmp")), QCryptographicHash::hash("a", QCryptographicHash::Sha256));
    }

    // A file is the sample when it holds the bytes the list gives for its
    // name, in the first pack folder that lists the name.
    void sampleOrOwn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: no file
        QTest::addColumn<bool>("sample");
        QTest::newRow("the sample's bytes") << "100.bmp" << QByteArray("sample picture") << true;
        QTest::newRow("as long, other bytes") << "100.bmp" << QByteArray("sample pictur!") << false;
        QTest::newRow("the sample's bytes under another name") << "101.bmp" << QByteArray("sample picture") << false;
        QTest::newRow("a name no pack lists") << "own.bmp" << QByteArray("sample picture") << false;
        QTest::newRow("a translated text") << "de/100.txt" << QByteArray("Ein Haus") << true;
        QTest::newRow("listed in the second pack only") << "102.bmp" << QByteArray("second") << true;
        QTest::newRow("no file") << "100.bmp" << QByteArray() << false;
    }
    void sampleOrOwn()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, sample);
        QTemporaryDir root;
        const QString first = root.filePath(QStringLiteral("first"));
        const QString second = root.filePath(QStringLiteral("second"));
        touch(first + u'/' + QString(kPackChecksumsName), sha256Hex("sample picture") + "  100.bmp\n"
                                                              + sha256Hex("other") + "  101.bmp\n"
                                                              + sha256Hex("Ein Haus") + "  de/100.txt\n");
        touch(second + u'/' + QString(kPackChecksumsName),
              sha256Hex("not this") + "  100.bmp\n" + sha256Hex("second") + "  102.bmp\n");
        setShippedMediaDirectories({first, second});
        const QString own = root.filePath(QStringLiteral("own/file"));
        if (!bytes.isNull())
            touch(own, bytes);
        QCOMPARE(isShippedSample(own, name), sample);
    }
};

QTEST_GUILESS_MAIN(TestMediaDir)
#include "tst_mediadir.moc"
