// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' page of the children: what each step does to the record and
// to the children's options, and that removing anything asks first.
#include "parents/childrenpage.h"
#include "settings/storedoptions.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList names(const ChildrenPage &page)
{
    QStringList result;
    for (int i = 0; i < page.list()->count(); ++i)
        result << page.list()->item(i)->text();
    return result;
}

} // namespace

class TestChildrenPage : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_path = m_dir->filePath(QStringLiteral("record.sqlite"));
    }

    void addRenameRemove()
    {
        makeBoardsChild();
        ChildrenPage page(m_path);
        QCOMPARE(names(page), QStringList {QStringLiteral("Child")});
        QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("cmdRemoveChild"))->isEnabled());

        // The parents' first child takes the place of the one the board
        // made, who has no answers: no "Child" beside Ann.
        QVERIFY(page.addChild(QStringLiteral("Ann")));
        QCOMPARE(names(page), QStringList {QStringLiteral("Ann")});
        QVERIFY(page.addChild(QStringLiteral("Ben")));
        QVERIFY(!page.addChild(QStringLiteral(" ben ")));
        QVERIFY2(page.problem().contains(QLatin1String("ben")), qPrintable(page.problem()));
        QVERIFY(!page.addChild(QStringLiteral("   ")));
        QVERIFY(!page.addChild(QStringLiteral("Cy\nDi")));
        QVERIFY2(page.problem().contains(QLatin1String("control")), qPrintable(page.problem()));
        QVERIFY(!page.addChild(QString(65, u'x')));
        QVERIFY2(page.problem().contains(QLatin1String("64")), qPrintable(page.problem()));
        QCOMPARE(names(page), (QStringList {QStringLiteral("Ann"), QStringLiteral("Ben")}));
        QCOMPARE(page.list()->currentRow(), 1);

        page.list()->setCurrentRow(0);
        QVERIFY(page.renameSelected(QStringLiteral("Anna")));
        QVERIFY(!page.renameSelected(QStringLiteral("BEN")));
        QCOMPARE(names(page), (QStringList {QStringLiteral("Anna"), QStringLiteral("Ben")}));

        // Ben's answers and his options file go with him, and only after a yes.
        const qint64 ben = addAnswerFor(QStringLiteral("Ben"));
        addAnswerFor(QStringLiteral("Anna"));
        const QString options = childStorePath(ben);
        QVERIFY(QDir().mkpath(QFileInfo(options).absolutePath()));
        QFile file(options);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[Startup]\nmnuAdd=True\n") > 0);
        file.close();
        QStringList asked;
        bool answer = false;
        page.confirm = [&](const QString &question) {
            asked << question;
            return answer;
        };
        page.list()->setCurrentRow(1);
        QVERIFY(page.findChild<QPushButton *>(QStringLiteral("cmdRemoveChild"))->isEnabled());
        QVERIFY(!page.removeSelected());
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().contains(QLatin1String("Ben")));
        QCOMPARE(answers(), 2);
        answer = true;
        QVERIFY(page.removeSelected());
        QCOMPARE(names(page), QStringList {QStringLiteral("Anna")});
        QCOMPARE(answers(), 1);
        QVERIFY(!QFileInfo::exists(options));
    }

    void exportAndDelete()
    {
        makeBoardsChild();
        ChildrenPage page(m_path);
        addAnswerFor(QStringLiteral("Child"));
        page.list()->setCurrentRow(0);
        const QString csv = m_dir->filePath(QStringLiteral("child.csv"));
        QVERIFY(page.exportSelected(csv));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 3); // header, one answer, the end
        QVERIFY(lines.at(1).startsWith("Child,"));

        const QString nowhere = m_dir->filePath(QStringLiteral("no/such/folder/child.csv"));
        QVERIFY(!page.exportSelected(nowhere));
        QVERIFY2(page.problem().contains(QDir::toNativeSeparators(nowhere)), qPrintable(page.problem()));

        page.confirm = [](const QString &) { return false; };
        QVERIFY(!page.deleteSelectedRecord());
        QCOMPARE(answers(), 1);
        page.confirm = [](const QString &) { return true; };
        QVERIFY(page.deleteSelectedRecord());
        QCOMPARE(answers(), 0);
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
        ChildrenPage page(m_path);
        page.confirm = [](const QString &) { return true; };
        QVERIFY(page.addChild(QStringLiteral("Ann")));
        QVERIFY(page.addChild(QStringLiteral("Ben")));
        addAnswerFor(QStringLiteral("Ann"));
        const qint64 ben = addAnswerFor(QStringLiteral("Ben"));
        const QString program = programStorePath();
        const QString own = childStorePath(ben);
        QVERIFY(QDir().mkpath(QFileInfo(own).absolutePath()));
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        QVERIFY(write(program, "[Startup]\nmnuAdd=False\n"));
        QFile::remove(own);
        if (benHasOptions)
            QVERIFY(write(own, "[Startup]\nmnuMultiply=True\n"));

        page.list()->setCurrentRow(0);
        const QString folder = m_dir->filePath(QStringLiteral("saved/Ann"));
        QVERIFY(page.exportEverything(folder));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/child.json")));
        QFile saved(folder + QStringLiteral("/answers.csv"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().count('\n'), 2);

        QVERIFY(page.removeSelected());
        QCOMPARE(names(page), QStringList {QStringLiteral("Ben")});
        QCOMPARE(answers(), 1);
        QVERIFY(!QFileInfo::exists(own));
        QFile file(program);
        if (benHasOptions) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("[Startup]\nmnuMultiply=True\n"));
        } else {
            QVERIFY(!file.exists());
        }
        QFile::remove(program);
        QFile record(m_path);
        QVERIFY(record.open(QIODevice::ReadOnly));
        QVERIFY(!record.readAll().contains("Ann"));
    }

    // Something other than a record in its place: the page says so and
    // changes nothing.
    void recordThatCannotBeOpened()
    {
        QVERIFY(QDir().mkpath(m_path));
        ChildrenPage page(m_path);
        QCOMPARE(page.list()->count(), 0);
        QVERIFY2(page.problem().contains(QLatin1String("is a folder")), qPrintable(page.problem()));
        QVERIFY(!page.addChild(QStringLiteral("Ben")));
        QVERIFY(QFileInfo(m_path).isDir());
    }

private:
    // What the board's first run leaves: one child it named itself.
    void makeBoardsChild()
    {
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(m_path);
        QVERIFY(db.ok());
        QVERIFY((*db)->firstChild(QStringLiteral("Child")).ok());
    }
    qint64 addAnswerFor(const QString &name)
    {
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(m_path);
        Result<RecordChild> child = (*db)->child(name);
        const qint64 session = (*db)->startSession(child->id, QDateTime::currentDateTimeUtc(), QString()).value();
        JudgedAnswer answer {
            Operation::Add, 1, 1, QStringLiteral("2"), Verdict::Correct, 5, QDateTime::currentDateTimeUtc()};
        if (!(*db)->addAnswers(session, child->id, {answer}))
            qFatal("no answer added");
        return child->id;
    }
    qint64 answers()
    {
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(m_path);
        QSqlQuery query((*db)->connection());
        query.exec(QStringLiteral("SELECT COUNT(*) FROM answers"));
        return query.next() ? query.value(0).toLongLong() : -1;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_MAIN(TestChildrenPage)
#include "tst_childrenpage.moc"
