// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/random.h"
#include "media/mediadir.h"
#include "media/soundcues.h"
#include "testsupport.h"

#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Cuts the directory off by its length alone and does not check that the path starts with it, so
// callers test startsWith() first.
QString fileName(const QString &path)
{
    return path.mid(mediaDirectory().size());
}

} // namespace

class TestSoundCues : public QObject {
    Q_OBJECT
private slots:
    void directoryFollowsTheUserDataFolder()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // qgetenv() gives a null array for an unset variable and an empty one for a variable set
        // to nothing, so the restore below can tell them apart.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const QString dir = mediaDirectory();
        const QString path = mediaPath(QStringLiteral("10.wav"));
        if (saved.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", saved);

        // Compared only after the variable is restored: a failing QCOMPARE returns at once and
        // would otherwise leave the temporary folder set for later tests.
        QCOMPARE(dir, home.path() + QStringLiteral("/chalkpad/locker/"));
        QCOMPARE(path, home.path() + QStringLiteral("/chalkpad/locker/10.wav"));
    }

    void everyNameAndNothingElse()
    {
        ClockRandom random(20240611);
        QSet<QString> pieces;
        QSet<QString> completions;
        // With 22 piece names and 11 completion names, 3000 even draws leave practically no chance
        // of a missing name, so whole sets can be compared.
        for (int i = 0; i < 3000; ++i) {
            const QString piece = pieceSoundPath(random);
            const QString completion = completionSoundPath(random);
            QVERIFY2(piece.startsWith(mediaDirectory()), qPrintable(piece));
            QVERIFY2(completion.startsWith(mediaDirectory()), qPrintable(completion));
            pieces << fileName(piece);
            completions << fileName(completion);
        }
        QSet<QString> expectedPieces;
        for (int n = 10; n <= 31; ++n)
            expectedPieces << QStringLiteral("%1.wav").arg(n);
        QSet<QString> expectedCompletions;
        for (int n = 100; n <= 110; ++n)
            expectedCompletions << QStringLiteral("%1.wav").arg(n);
        QCOMPARE(pieces, expectedPieces);
        QCOMPARE(completions, expectedCompletions);
        QVERIFY(!pieces.contains(QStringLiteral("100.wav")));
    }

    // k is the expected bound of the draw: 31 - 10 + 1 = 22 pieces, 110 - 100 + 1 = 11
    // completions. A draw of 21 must give 10 + 21 = 31.
    void oneDrawAfterMixingTheClock_data()
    {
        QTest::addColumn<bool>("completion");
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("name");
        QTest::newRow("first piece") << false << 0 << 22 << "10.wav";
        QTest::newRow("last piece") << false << 21 << 22 << "31.wav";
        QTest::newRow("first completion") << true << 0 << 11 << "100.wav";
        QTest::newRow("last completion") << true << 10 << 11 << "110.wav";
    }
    void oneDrawAfterMixingTheClock()
    {
        QFETCH(bool, completion);
        QFETCH(int, draw);
        QFETCH(int, k);
        QFETCH(QString, name);
        ScriptedRandom random;
        random.fallback = draw;
        const QString path = completion ? completionSoundPath(random) : pieceSoundPath(random);
        QCOMPARE(path, mediaDirectory() + name);
        // The whole log is compared, so a second draw, a missing mix or a draw made before the mix
        // fails here.
        QCOMPARE(random.log, (QStringList {QStringLiteral("mix"), QStringLiteral("draw%1").arg(k)}));
    }
};

QTEST_GUILESS_MAIN(TestSoundCues)
#include "tst_soundcues.moc"
