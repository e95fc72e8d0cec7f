// SPDX-License-Identifier: GPL-3.0-or-later
// Every media file or options store that cannot be used leaves one warning
// in its logging category that names the file and why; the pupil sees no
// more boxes than before.
#include "board/program.h"
#include "media/mediadir.h"
#include "media/soundplayer.h"
#include "media/textfile.h"
#include "settings/options.h"
#include "settings/storedoptions.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both strings are copies, so an entry stays readable after the handler has returned.
struct Logged {
    QString category;
    QString text;
};
// Qt takes a message handler as a plain function pointer, which can carry no state of its own, so
// the list lives at file scope.
QList<Logged> logged;

// While installed, this stands in for the usual handler: a message that fails the filter is
// dropped, not printed. The prefix test keeps the warnings of Qt's own categories out of the list,
// where one of them would upset the count of exactly one.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Warnings, and the debug line a missing sound is worth.
    if ((type == QtWarningMsg || type == QtDebugMsg) && context.category
        && QByteArray(context.category).startsWith("chalkpad."))
        logged.append({QString::fromLatin1(context.category), text});
}

// The folder must exist already. The bytes are on disk when this returns, because the QFile closes
// as it goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each data row spoils one resource, lets the program's own code meet it with recordMessage
// installed, and then shares one set of checks on the logged line and the message count.
class TestLogging : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row, so the count at the end covers that row alone.
    void init() { logged.clear(); }

    // "what" picks the branch of the test. "file" is read only for pictures and sounds, to choose
    // between no file and a bad one; in the other rows it is just a label. "reason" need only be a
    // part of the logged text, and "boxes" is how many messages the feedback must have received.
    void warningNamesFileAndReason_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("boxes");
        QTest::newRow("missing picture") << "picture"
                                         << "chalkpad.media"
                                         << "missing"
                                         << "file not found" << 1;
        QTest::newRow("picture that is no picture") << "picture"
                                                    << "chalkpad.media"
                                                    << "garbage"
                                                    << "not a readable picture" << 1;
        QTest::newRow("missing text") << "text"
                                      << "chalkpad.media"
                                      << "missing"
                                      << "file not found" << 0;
        // Silence for a missing sound is the normal case, so it is said at debug level.
        QTest::newRow("missing sound") << "sound"
                                       << "chalkpad.sound"
                                       << "missing"
                                       << "no sound at" << 0;
        // The fragment fits both "Format" and "format".
        QTest::newRow("sound that is no sound") << "sound"
                                                << "chalkpad.sound"
                                                << "garbage"
                                                << "ormat" << 0;
        QTest::newRow("options whose folder is a file") << "options"
                                                        << "chalkpad.settings"
                                                        << "blocked"
                                                        << "folder" << 0;
    }
    void warningNamesFileAndReason()
    {
        QFETCH(QString, what);
        QFETCH(QString, category);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QFETCH(int, boxes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path;

        const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
        // Only the picture branch hands this to a Program, so in the other rows it stays empty and
        // matches their 0 boxes.
        RecordingFeedback feedback;
        if (what == QLatin1String("picture")) {
            // The reward's picture comes from the media folder, private to
            // this test's home.
            QDir(mediaDirectory()).removeRecursively();
            // The folder is made anew and empty, so no picture is found whichever number the
            // session picks.
            QDir().mkpath(mediaDirectory());
            ScriptedRandom random;
            if (file == QLatin1String("garbage")) {
                // All ten are spoilt, as the test does not settle which one the session picks; it
                // asks for the path afterwards.
                for (int n = 100; n <= 109; ++n)
                    writeFile(mediaDirectory() + QStringLiteral("%1.bmp").arg(n), "not a bitmap at all");
            }
            Program program(feedback, random);
            path = program.session().pictureFile();
        } else if (what == QLatin1String("text")) {
            path = dir.filePath(QStringLiteral("105.txt"));
            QVERIFY(!readTextFile(path));
        } else if (what == QLatin1String("sound")) {
            path = dir.filePath(QStringLiteral("12.wav"));
            if (file == QLatin1String("garbage"))
                writeFile(path, QByteArray(4000, 'x'));
            // The player decodes off the window's thread and says why it
            // stays silent when it is done.
            QLoggingCategory::setFilterRules(QStringLiteral("chalkpad.sound.debug=true"));
            SoundPlayer player;
            player.play(path);
            // Runs the event loop until the first line arrives. The debug rule has to be set
            // before play(), or the line for a missing sound could be filtered out before it
            // reaches the handler.
            QTRY_VERIFY(!logged.isEmpty());
            QLoggingCategory::setFilterRules(QString());
        } else {
            // A plain file named config makes it impossible to create a folder of that name, so
            // the store below it cannot be written.
            writeFile(dir.filePath(QStringLiteral("config")), "a file where the folder should be");
            path = dir.filePath(QStringLiteral("config/chalkpad.conf"));
            QSettings store(path, QSettings::IniFormat);
            QVERIFY(!writeStoredOptions(store, StoredOptions()));
        }
        qInstallMessageHandler(previous);

        // Exactly one: a failure reported twice is as wrong here as one not reported.
        QCOMPARE(logged.size(), 1);
        QCOMPARE(logged[0].category, category);
        QVERIFY2(logged[0].text.contains(path), qPrintable(logged[0].text));
        QVERIFY2(logged[0].text.contains(reason), qPrintable(logged[0].text));
        QCOMPARE(feedback.messages.size(), boxes);
    }
};

QTEST_MAIN(TestLogging)
#include "tst_logging.moc"
