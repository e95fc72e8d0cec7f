// SPDX-License-Identifier: GPL-3.0-or-later
// The board with its learning record and the desktop's own boxes: what the
// child answered reaches the record while the box about it is still open.
#include <QTest>

#include "board/program.h"
#include "platform/desktopfeedback.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The answers in the record as "operation top bottom 'given' verdict", read
// on a connection of the test's own that makes nothing.
QStringList answersIn(const QString &path)
{
    QStringList rows;
    const QString name = QStringLiteral("look");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT operation, top, bottom, given, verdict FROM answers ORDER BY id")))
                while (query.next())
                    rows << QStringLiteral("%1 %2 %3 '%4' %5")
                                .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                     query.value(3).toString(), query.value(4).toString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace

class TestBoardRecord : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("PULSE_SERVER", "unix:/nonexistent/chalkpad-no-sound-server"); }

    // The box is opened, not run in a loop of its own: nothing that listens
    // to the answer after the board waits for the child to close it, and the
    // typed answer stays in sight behind it until then.
    void answerIsRecordedWhileItsBoxIsOpen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("row");
        QTest::newRow("wrong") << "8"
                               << "Try Again!"
                               << "add 3 4 '8' wrong";
        QTest::newRow("empty") << ""
                               << "Please Re-Enter!"
                               << "add 3 4 '' empty";
    }
    void answerIsRecordedWhileItsBoxIsOpen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, row);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // No picture to uncover: its window would only get in the way.
        QSettings store(dir.filePath(QStringLiteral("chalkpad.conf")), QSettings::IniFormat);
        store.setValue(QStringLiteral("Startup/mnuBitmap"), QStringLiteral("False"));
        ScriptedRandom random;
        DesktopFeedback feedback;
        Program program(feedback, random, &store);
        BoardWindow &board = program.board();
        feedback.setParentWidget(&board);
        RecordWriterSettings recorded;
        recorded.path = dir.filePath(QStringLiteral("record.sqlite"));
        recorded.options = QStringLiteral("mnuAdd=True");
        program.keepRecord(recorded);
        board.show();
        board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&board));

        random.script({3, 4});
        namedChild<QAction>(&board, QStringLiteral("mnuAdd"))->trigger();
        for (QChar digit : typed)
            namedChild<QPushButton>(&board, QStringLiteral("keypad%1").arg(digit))->click();
        // A box run in a loop of its own would hold Go! until it is closed:
        // closed here after a while, so that shows as a failure, not a hang.
        bool goReturned = false;
        bool closedForGo = false;
        QTimer::singleShot(3000, &board, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && !goReturned) {
                closedForGo = true;
                box->done(QMessageBox::Ok);
            }
        });
        namedChild<QPushButton>(&board, QStringLiteral("goButton"))->click();
        goReturned = true;
        QVERIFY2(!closedForGo, "Go! waited for the box to be closed");

        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(shown);
        QCOMPARE(shown->text(), box);
        QCOMPARE(namedChild<QLabel>(&board, QStringLiteral("answerLabel"))->text(), typed);
        QTRY_COMPARE_WITH_TIMEOUT(answersIn(recorded.path), QStringList {row}, 1000);
        QVERIFY(shown->isVisible());

        QTest::keyClick(shown, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(namedChild<QLabel>(&board, QStringLiteral("answerLabel"))->text().isEmpty());
    }
};

QTEST_MAIN(TestBoardRecord)
#include "tst_boardrecord.moc"
