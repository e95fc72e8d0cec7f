// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' page of the children: what each step does to the record and
// to the children's options, that removing anything asks first, and that a
// step runs on the record's thread with the buttons off and says when it
// failed.
#include <QTest>

#include "parents/childrenpage.h"
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/recorddatabase.h"
#include "record/recordservice.h"
#include "settings/storedoptions.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Runs a step of the page and waits for its end: whether it was done.
bool step(ChildrenPage &page, const std::function<void()> &action)
{
    // The spy listens before the action runs, so a stepDone sent from inside the call is recorded
    // too.
    QSignalSpy done(&page, &ChildrenPage::stepDone);
    action();
    // wait() sees only signals that come after it starts. A step that ended within action() is
    // already in the spy, and without the isEmpty() test it would be waited for in vain for 20
    // seconds and end the program.
    if (done.isEmpty() && !done.wait(20000))
        qFatal("the step did not end");
    return done.constFirst().constFirst().toBool();
}

// The page, once it has read the children.
bool ready(ChildrenPage &page)
{
    // Being ready means that the reading has ended, not that it succeeded: a record that cannot be
    // opened gets through here as well, with problem() set. A page no longer busy is not waited
    // for, as its signal may already be past.
    QSignalSpy read(&page, &ChildrenPage::refreshed);
    return !page.isBusy() || read.wait(20000);
}

// The texts are in row order, so comparing them checks the order of the list as well as its
// content.
QStringList names(const ChildrenPage &page)
{
    QStringList result;
    for (int i = 0; i < page.list()->count(); ++i)
        result << page.list()->item(i)->text();
    return result;
}

} // namespace

// The page reaches the record through a RecordService, while the helpers at the end open the same
// file over short connections of their own. What they read back is therefore what a step has
// committed, not what the page believes.
class TestChildrenPage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so no record carries over
    // from one to the next.
    void init()
    {
        // Replacing the old QTemporaryDir deletes its folder with the record in it.
        m_dir.reset(new QTemporaryDir);
        m_path = m_dir->filePath(QStringLiteral("record.sqlite"));
    }

    void addRenameRemove()
    {
        // The board's child has to be in the record before the page is made, as the page reads the
        // children once at its start.
        makeBoardsChild();
        auto record = RecordService::forFile(m_path);
        ChildrenPage page(*record);
        QVERIFY(ready(page));
        QCOMPARE(names(page), QStringList {QStringLiteral("Child")});
        QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("cmdRemoveChild"))->isEnabled());

        // The parents' first child takes the place of the one the board
        // made, who has no answers: no "Child" beside Ann.
        QVERIFY(step(page, [&] { page.addChild(QStringLiteral("Ann")); }));
        QCOMPARE(names(page), QStringList {QStringLiteral("Ann")});
        QVERIFY(step(page, [&] { page.addChild(QStringLiteral("Ben")); }));
        // Differs from Ben only in case and outer spaces, and still counts as the same name.
        QVERIFY(!step(page, [&] { page.addChild(QStringLiteral(" ben ")); }));
        QVERIFY2(page.problem().contains(QLatin1String("ben")), qPrintable(page.problem()));
        QVERIFY(!step(page, [&] { page.addChild(QStringLiteral("   ")); }));
        QVERIFY(!step(page, [&] { page.addChild(QStringLiteral("Cy\nDi")); }));
        QVERIFY2(page.problem().contains(QLatin1String("control")), qPrintable(page.problem()));
        // 65 characters, one more than the 64 that the message names.
        QVERIFY(!step(page, [&] { page.addChild(QString(65, u'x')); }));
        QVERIFY2(page.problem().contains(QLatin1String("64")), qPrintable(page.problem()));
        QCOMPARE(names(page), (QStringList {QStringLiteral("Ann"), QStringLiteral("Ben")}));
        // Row 1 is Ben, the last child added: the refused names in between moved neither the list
        // nor the selection.
        QCOMPARE(page.list()->currentRow(), 1);

        page.list()->setCurrentRow(0);
        QVERIFY(step(page, [&] { page.renameSelected(QStringLiteral("Anna")); }));
        // Row 0 is still Anna here, so the clash is with the other child and not with her own
        // name.
        QVERIFY(!step(page, [&] { page.renameSelected(QStringLiteral("BEN")); }));
        QCOMPARE(names(page), (QStringList {QStringLiteral("Anna"), QStringLiteral("Ben")}));

        // Ben's answers and his options file go with him, and only after a yes.
        const qint64 ben = addAnswerFor(QStringLiteral("Ben"));
        addAnswerFor(QStringLiteral("Anna"));
        // The path is made from the child's id, not from the name.
        const QString options = childStorePath(ben);
        // QFile creates a file but not its folders.
        QVERIFY(QDir().mkpath(QFileInfo(options).absolutePath()));
        QFile file(options);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[Startup]\nmnuAdd=True\n") > 0);
        file.close();
        QStringList asked;
        bool answer = false;
        // The page gets its answer through the reply callback rather than a return value. Both
        // asked and answer are captured by reference, so changing answer below changes what the
        // next question gets.
        page.confirm = [&](const QString &question, const std::function<void(bool)> &reply) {
            asked << question;
            reply(answer);
        };
        page.list()->setCurrentRow(1);
        QVERIFY(page.findChild<QPushButton *>(QStringLiteral("cmdRemoveChild"))->isEnabled());
        // A no ends the step too: stepDone comes with false, and Ben's answer stays beside Anna's,
        // which makes two.
        QVERIFY(!step(page, [&] { page.removeSelected(); }));
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().contains(QLatin1String("Ben")));
        QCOMPARE(answers(), 2);
        answer = true;
        QVERIFY(step(page, [&] { page.removeSelected(); }));
        QCOMPARE(names(page), QStringList {QStringLiteral("Anna")});
        // Anna's answer is the one left, so the removal took Ben's only.
        QCOMPARE(answers(), 1);
        QVERIFY(!QFileInfo::exists(options));
    }

    void exportAndDelete()
    {
        makeBoardsChild();
        auto record = RecordService::forFile(m_path);
        ChildrenPage page(*record);
        QVERIFY(ready(page));
        addAnswerFor(QStringLiteral("Child"));
        page.list()->setCurrentRow(0);
        const QString csv = m_dir->filePath(QStringLiteral("child.csv"));
        QVERIFY(step(page, [&] { page.exportSelected(csv); }));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 3); // header, one answer, the end
        QVERIFY(lines.at(1).startsWith("Child,"));

        // The folder is missing and the export does not make it, so the file cannot be opened for
        // writing.
        const QString nowhere = m_dir->filePath(QStringLiteral("no/such/folder/child.csv"));
        QVERIFY(!step(page, [&] { page.exportSelected(nowhere); }));
        QVERIFY2(page.problem().contains(QDir::toNativeSeparators(nowhere)), qPrintable(page.problem()));

        page.confirm = [](const QString &, const std::function<void(bool)> &reply) { reply(false); };
        QVERIFY(!step(page, [&] { page.deleteSelectedRecord(); }));
        QCOMPARE(answers(), 1);
        page.confirm = [](const QString &, const std::function<void(bool)> &reply) { reply(true); };
        QVERIFY(step(page, [&] { page.deleteSelectedRecord(); }));
        QCOMPARE(answers(), 0);
        // Deleting the record takes the answers but leaves the child in the list, unlike
        // removeSelected().
        QCOMPARE(names(page), QStringList {QStringLiteral("Child")});
    }

    // Everything about Ann saved, then Ann, the first child, removed: the
    // program's options file, which was hers, takes Ben's own, so Ben keeps
    // his options and none of Ann's stay; without a file of Ben's it goes.
    void saveEverythingThenRemoveTheFirstChild_data()
    {
        QTest::addColumn<bool>("benHasOptions");
        QTest::newRow("Ben has options of his own") << true;
        QTest::newRow("Ben has none") << false;
    }
    void saveEverythingThenRemoveTheFirstChild()
    {
        QFETCH(bool, benHasOptions);
        makeBoardsChild();
        auto record = RecordService::forFile(m_path);
        ChildrenPage page(*record);
        QVERIFY(ready(page));
        page.confirm = [](const QString &, const std::function<void(bool)> &reply) { reply(true); };
        // Ann takes the place of the board's child, who has no answers, and so becomes the first
        // child, the one who uses the program's options file.
        QVERIFY(step(page, [&] { page.addChild(QStringLiteral("Ann")); }));
        QVERIFY(step(page, [&] { page.addChild(QStringLiteral("Ben")); }));
        addAnswerFor(QStringLiteral("Ann"));
        const qint64 ben = addAnswerFor(QStringLiteral("Ben"));
        const QString program = programStorePath();
        const QString own = childStorePath(ben);
        QVERIFY(QDir().mkpath(QFileInfo(own).absolutePath()));
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            // The file closes when the lambda returns, so the bytes are on disk before the page
            // looks for them.
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        QVERIFY(write(program, "[Startup]\nmnuAdd=False\n"));
        // This path does not depend on m_dir, and each new record may give out the same ids again,
        // so a file from an earlier run could lie here and spoil the row without options.
        QFile::remove(own);
        if (benHasOptions)
            QVERIFY(write(own, "[Startup]\nmnuMultiply=True\n"));

        page.list()->setCurrentRow(0);
        const QString folder = m_dir->filePath(QStringLiteral("saved/Ann"));
        QVERIFY(step(page, [&] { page.exportEverything(folder); }));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/child.json")));
        QFile saved(folder + QStringLiteral("/answers.csv"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Two line ends: the header's and that of Ann's one answer.
        QCOMPARE(saved.readAll().count('\n'), 2);

        QVERIFY(step(page, [&] { page.removeSelected(); }));
        QCOMPARE(names(page), QStringList {QStringLiteral("Ben")});
        QCOMPARE(answers(), 1);
        // Gone in both rows: either its content moved to the program's file or it was never there.
        QVERIFY(!QFileInfo::exists(own));
        QFile file(program);
        if (benHasOptions) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Compared byte for byte, so a line of Ann's such as mnuAdd=False left beside Ben's
            // would show.
            QCOMPARE(file.readAll(), QByteArray("[Startup]\nmnuMultiply=True\n"));
        } else {
            QVERIFY(!file.exists());
        }
        // The program's file is not in the temporary folder; left here, it would reach the next
        // row or test.
        QFile::remove(program);
        QFile recordFile(m_path);
        QVERIFY(recordFile.open(QIODevice::ReadOnly));
        // SQLite can leave the bytes of deleted rows in the file's free space, where a query no
        // longer finds them. Searching the raw file checks that the name itself is gone.
        QVERIFY(!recordFile.readAll().contains("Ann"));
    }

    // Something other than a record in its place: the page says so and
    // changes nothing.
    void recordThatCannotBeOpened()
    {
        // Makes a folder at the path where the record file should be.
        QVERIFY(QDir().mkpath(m_path));
        auto record = RecordService::forFile(m_path);
        ChildrenPage page(*record);
        QVERIFY(ready(page));
        QCOMPARE(page.list()->count(), 0);
        QVERIFY2(page.problem().contains(QLatin1String("is a folder")), qPrintable(page.problem()));
        QVERIFY(!step(page, [&] { page.addChild(QStringLiteral("Ben")); }));
        QVERIFY(QFileInfo(m_path).isDir());
    }

    // A record that refuses a change (here a trigger stands for a full disk
    // or a damaged page): each step says so, and the list and the buttons
    // are as before. While a step is under way the buttons wait.
    void stepThatTheRecordRefuses_data()
    {
        // The refusal is put into the CREATE TRIGGER statement, and the action chooses the step
        // that runs into it.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("action");
        QTest::newRow("add") << QStringLiteral("BEFORE INSERT ON children") << QStringLiteral("add");
        QTest::newRow("rename") << QStringLiteral("BEFORE UPDATE ON children") << QStringLiteral("rename");
        QTest::newRow("remove") << QStringLiteral("BEFORE DELETE ON children") << QStringLiteral("remove");
        QTest::newRow("delete answers") << QStringLiteral("BEFORE DELETE ON answers") << QStringLiteral("delete");
    }
    void stepThatTheRecordRefuses()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, action);
        makeBoardsChild();
        addChild(QStringLiteral("Ben"));
        // A DELETE trigger fires once for each row deleted, so "delete answers" needs an answer to
        // be refused at all.
        addAnswerFor(QStringLiteral("Child"));
        {
            // The trigger comes after the rows above, which it might otherwise refuse. It is
            // stored in the file, so it also holds for the connection the service opens later. The
            // block closes this connection first.
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(m_path);
            QVERIFY(db.ok());
            QSqlQuery query((*db)->connection());
            // For "add" this reads CREATE TRIGGER refuse BEFORE INSERT ON children BEGIN ... END.
            // RAISE(ABORT) undoes the statement and passes its text on as the error, which the
            // page's message must contain.
            QVERIFY2(
                query.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                               .arg(refusal)),
                qPrintable(query.lastError().text()));
        }
        auto record = RecordService::forFile(m_path);
        ChildrenPage page(*record);
        QVERIFY(ready(page));
        page.confirm = [](const QString &, const std::function<void(bool)> &reply) { reply(true); };
        page.list()->setCurrentRow(0);
        const QStringList before = names(page);
        auto *add = page.findChild<QPushButton *>(QStringLiteral("cmdAddChild"));
        auto *remove = page.findChild<QPushButton *>(QStringLiteral("cmdRemoveChild"));
        // The record's thread is held until the page has been looked at.
        QSemaphore held;
        // Queued ahead of the page's step, this work blocks the record's thread, so the step
        // cannot end before held is released. Without it the step might be over before the buttons
        // are looked at.
        record->run<bool>(
            &page,
            [&held](RecordQueries &) -> Result<bool> {
                held.acquire();
                return true;
            },
            [](Result<bool>) {});
        QSignalSpy done(&page, &ChildrenPage::stepDone);
        if (action == QLatin1String("add"))
            page.addChild(QStringLiteral("Cy"));
        else if (action == QLatin1String("rename"))
            page.renameSelected(QStringLiteral("Cy"));
        else if (action == QLatin1String("remove"))
            page.removeSelected();
        else
            page.deleteSelectedRecord();
        // Runs the event loop, so that a stepDone sent too early would arrive and be caught by the
        // next check.
        QTest::qWait(20);
        QVERIFY(done.isEmpty());
        QVERIFY(page.isBusy());
        QVERIFY(!add->isEnabled() && !remove->isEnabled());
        held.release();
        QVERIFY(done.wait(20000));
        QCOMPARE(done.constFirst().constFirst().toBool(), false);
        // The first part is the page's own wording, the second the trigger's text, so the cause
        // reaches the parents.
        QVERIFY2(page.problem().contains(QLatin1String("could not be changed"))
                     && page.problem().contains(QLatin1String("disk is full")),
                 qPrintable(page.problem()));
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("lblProblem"))->text(), page.problem());
        QCOMPARE(names(page), before);
        // The one answer is still there after a refused removal or deletion as well: nothing is
        // left half done.
        QCOMPARE(answers(), 1);
        QVERIFY(!page.isBusy());
        QVERIFY(add->isEnabled() && remove->isEnabled());
    }

private:
    // What the board's first run leaves: one child it named itself.
    void makeBoardsChild()
    {
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(m_path);
        QVERIFY(db.ok());
        QVERIFY(RecordChildren(**db).first(QStringLiteral("Child")).ok());
    }
    void addChild(const QString &name)
    {
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(m_path);
        QVERIFY(db.ok() && RecordChildren(**db).add(name).ok());
    }
    // The child must already be in the record under this name. Returns the child's id, which the
    // tests need for childStorePath().
    qint64 addAnswerFor(const QString &name)
    {
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(m_path);
        Result<RecordChild> child = RecordChildren(**db).find(name);
        // The session comes first, because the answer is stored under its id.
        const qint64 session
            = RecordAnswers(**db).startSession(child->id, QDateTime::currentDateTimeUtc(), QString()).value();
        JudgedAnswer answer {
            Operation::Add, 1, 1, QStringLiteral("2"), Verdict::Correct, 5, QDateTime::currentDateTimeUtc()};
        if (!RecordAnswers(**db).add(session, child->id, {answer}))
            qFatal("no answer added");
        return child->id;
    }
    // Counts the answers of all children together. A query without a result gives -1, which no
    // test expects, so it cannot pass for an empty table.
    qint64 answers()
    {
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(m_path);
        QSqlQuery query((*db)->connection());
        query.exec(QStringLiteral("SELECT COUNT(*) FROM answers"));
        return query.next() ? query.value(0).toLongLong() : -1;
    }

    // Held by pointer so that init() can put a new folder in its place.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// With widgets in use this main makes a QApplication, which the page needs.
QTEST_MAIN(TestChildrenPage)
#include "tst_childrenpage.moc"
