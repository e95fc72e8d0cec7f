// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/practicepage.h"
#include "record/recordchildren.h"
#include "record/recorddatabase.h"
#include "record/recordservice.h"
#include "settings/storedoptions.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The practice dialog, once it has read the children and opened: the one
// shown now.
QDialog *openDialog(RecordService &record)
{
    // The call returns before there is a dialog to use: the children are read first. So the new
    // window is looked for by its object name among the top-level widgets, and the callers check
    // the result for null.
    openPracticeDialog(nullptr, record);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        // The visibility test skips a closed dialog of the same name that has not been deleted
        // yet.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("dlgPractice") && w->isVisible())
                return qobject_cast<QDialog *>(w);
        // Waiting through qWait keeps the event loop running, which the dialog needs in order to
        // read the children and open.
        QTest::qWait(10);
    }
    return nullptr;
}

} // namespace

// The parents' page for the practice, clicked as a parent would, with the
// options file it writes.
class TestPracticePage : public QObject {
    Q_OBJECT

    static QCheckBox *table(const PracticePage &page, const char *key, int n)
    {
        // Builds the box's object name from the settings key and the number: "MultiplyTables" and
        // 7 give chkMultiplyTables7.
        return namedChild<QCheckBox>(&page, QStringLiteral("chk%1%2").arg(QLatin1String(key)).arg(n));
    }

private slots:
    void choicesReachTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chalkpad.conf"));
        // The file starts with a group the page does not edit, so that the test can tell at the
        // end whether saving kept it.
        const QByteArray startup = "[Startup]\nmnuAdd=False\nmnuMultiply=True\n";
        QVERIFY(writeAll(path, startup));
        QSettings store(path, QSettings::IniFormat);
        PracticePage page(&store);

        // What a new child starts with: the board's own draws.
        QVERIFY(namedChild<QRadioButton>(&page, QStringLiteral("optRandom"))->isChecked());
        QCOMPARE(namedChild<QComboBox>(&page, QStringLiteral("cboRange"))->currentData().toInt(), 9);
        QVERIFY(table(page, "MultiplyTables", 7)->isChecked());
        QVERIFY(!table(page, "MultiplyTables", 10)->isEnabled()); // beyond 0-9
        QVERIFY(!table(page, "DivideTables", 0)->isEnabled()); // no divisor 0
        QCOMPARE(readAll(path), startup); // looking changes nothing
        auto *newFacts = namedChild<QSpinBox>(&page, QStringLiteral("spnNewFacts"));
        auto *quick = namedChild<QComboBox>(&page, QStringLiteral("cboQuickSeconds"));
        auto *goal = namedChild<QComboBox>(&page, QStringLiteral("cboSessionMinutes"));
        QCOMPARE(newFacts->value(), 3);
        QVERIFY(!newFacts->isEnabled()); // only Learn brings new facts in
        // The box's data are milliseconds, while the key in the file is QuickSeconds; 0 means no
        // timing in both.
        QCOMPARE(quick->currentData().toInt(), 3000);
        QCOMPARE(goal->currentData().toInt(), 10);
        // Each setting is named by its label and described by its sentence,
        // for a screen reader.
        for (QWidget *control : std::initializer_list<QWidget *> {newFacts, quick, goal}) {
            QVERIFY2(!control->accessibleDescription().isEmpty(), qPrintable(control->objectName()));
            bool labelled = false;
            for (QLabel *label : page.findChildren<QLabel *>())
                labelled |= label->buddy() == control;
            QVERIFY2(labelled, qPrintable(control->objectName()));
        }

        namedChild<QRadioButton>(&page, QStringLiteral("optLearn"))->click();
        QVERIFY(newFacts->isEnabled());
        newFacts->setValue(5);
        // Entries are found by the value they stand for, not by position, so the test does not
        // depend on their order.
        quick->setCurrentIndex(quick->findData(0));
        goal->setCurrentIndex(goal->findData(0));
        // Widening the range to 0-12 has to come before the clicks below: click() does nothing on
        // a disabled box, and table 10 is disabled while the range is 0-9.
        namedChild<QComboBox>(&page, QStringLiteral("cboRange"))->setCurrentIndex(2);
        QVERIFY(table(page, "MultiplyTables", 12)->isEnabled());
        // All tables start ticked and a click toggles, so they are cleared first; the clicks on 2,
        // 5 and 10 then tick them.
        namedChild<QToolButton>(&page, QStringLiteral("btnNoneMultiplyTables"))->click();
        for (int n : {2, 5, 10})
            table(page, "MultiplyTables", n)->click();
        // An operation without a table is not kept: it would be read as
        // every table.
        namedChild<QToolButton>(&page, QStringLiteral("btnNoneDivideTables"))->click();
        // With no divide table ticked, save() must refuse and the page must say why; ticking 12
        // below makes the page complete again.
        QVERIFY(!page.isComplete());
        QVERIFY(!page.save());
        QVERIFY(!namedChild<QLabel>(&page, QStringLiteral("lblPracticeProblem"))->text().isEmpty());
        table(page, "DivideTables", 12)->click();
        // Nothing reaches the file before the parent saves.
        QCOMPARE(readAll(path), startup);
        QVERIFY(page.hasChanges());
        QVERIFY(page.save());

        // A second QSettings reads what was saved through the first one.
        QSettings again(path, QSettings::IniFormat);
        const PracticeSettings stored = readPracticeSettings(again);
        QCOMPARE(stored, page.settings());
        QCOMPARE(stored.choice, PracticeChoice::Learn);
        QCOMPARE(stored.range, 12);
        QCOMPARE(stored.newFacts, 5);
        QCOMPARE(stored.quickMillis, 0);
        QCOMPARE(stored.sessionMinutes, 0);
        // This looks at the bytes on the disk instead of QSettings' view of them, so it proves
        // that the write has really happened.
        QVERIFY2(readAll(path).contains("\nQuickSeconds=0\n"), readAll(path).constData());
        QCOMPARE(tablesText(stored.tablesFor(Operation::Multiply)), QStringLiteral("2,5,10"));
        QCOMPARE(tablesText(stored.tablesFor(Operation::Divide)), QStringLiteral("12"));
        // No addition table was clicked, and the choice still reads as "All" after the range went
        // from 9 to 12.
        QCOMPARE(tablesText(stored.tablesFor(Operation::Add)), QStringLiteral("All"));
        QCOMPARE(again.value(QStringLiteral("Startup/mnuMultiply")).toString(), QStringLiteral("True"));

        // A page opened on that file shows it.
        PracticePage reopened(&again);
        QCOMPARE(reopened.settings(), stored);
        QVERIFY(!table(reopened, "MultiplyTables", 7)->isChecked());
        QVERIFY(namedChild<QRadioButton>(&reopened, QStringLiteral("optLearn"))->isChecked());
        QCOMPARE(namedChild<QComboBox>(&reopened, QStringLiteral("cboQuickSeconds"))->currentText(),
                 PracticePage::tr("No timing"));
    }

    // A file from before Learn, with the ladder's Needs, shows Learn and
    // keeps its spelling until a parent changes something.
    void needsShowsAsLearn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chalkpad.conf"));
        const QByteArray file = "[Practice]\nChoice=Needs\n";
        QVERIFY(writeAll(path, file));
        QSettings store(path, QSettings::IniFormat);
        PracticePage page(&store);
        QVERIFY(namedChild<QRadioButton>(&page, QStringLiteral("optLearn"))->isChecked());
        QCOMPARE(readAll(path), file);
        // The new number counts as a change, so save() has something to write. The choice itself
        // is not clicked, yet it must read back as Learn.
        namedChild<QSpinBox>(&page, QStringLiteral("spnNewFacts"))->setValue(4);
        QVERIFY(page.save());
        QSettings again(path, QSettings::IniFormat);
        QCOMPARE(readPracticeSettings(again).choice, PracticeChoice::Learn);
        QCOMPARE(readPracticeSettings(again).newFacts, 4);
    }

    // With two children the dialog asks whose practice it is, and the
    // second child's goes into that child's own options file.
    void eachChildTheirOwn()
    {
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("record.sqlite"));
        // Declared outside the block because the id is needed after the record is closed. The
        // block ends the test's own connection before the service opens the same file.
        qint64 second = 0;
        {
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(record);
            QVERIFY(db.ok());
            QVERIFY(RecordChildren(**db).add(QStringLiteral("Ann")).ok());
            Result<RecordChild> ben = RecordChildren(**db).add(QStringLiteral("Ben"));
            QVERIFY(ben.ok());
            second = ben->id;
        }
        // These two files lie outside the temporary folder, so one left by another test would
        // upset the checks that they do not exist.
        QFile::remove(programStorePath());
        QFile::remove(childStorePath(second));

        auto service = RecordService::forFile(record);
        QDialog *dialog = openDialog(*service);
        QVERIFY(dialog);
        auto *child = namedChild<QComboBox>(dialog, QStringLiteral("cboChild"));
        QCOMPARE(child->count(), 2);
        QVERIFY(!child->isHidden());
        // Index 1 is the child added second. Choosing it adds a page for that child beside the
        // first one's, which is why two pages are counted next.
        child->setCurrentIndex(1);
        QCOMPARE(dialog->findChildren<PracticePage *>().size(), 2);
        // Both pages have a button named optLearn; isVisibleTo picks the one on the page now
        // showing.
        for (QRadioButton *learn : dialog->findChildren<QRadioButton *>(QStringLiteral("optLearn")))
            if (learn->isVisibleTo(dialog))
                learn->click();
        QVERIFY(!QFile::exists(childStorePath(second))); // nothing before OK

        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        buttons->button(QDialogButtonBox::Ok)->click();
        QSettings secondStore(childStorePath(second), QSettings::IniFormat);
        QCOMPARE(readPracticeSettings(secondStore).choice, PracticeChoice::Learn);
        // The first child's options live in the program's own file. That page was not changed, so
        // OK must not create the file.
        QVERIFY(!QFile::exists(programStorePath())); // the first child's stays as it was
    }

    // Cancel keeps nothing; tables beyond the range are shown unticked and
    // never stored; a table's button ticks it in every operation.
    void cancelAndTables()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chalkpad.conf"));
        // No range is given, so 0-9 applies, and 10, 11 and 12 of this list lie beyond it.
        const QByteArray file = "[Practice]\nMultiplyTables=3, 4, 10, 11, 12\n";
        QVERIFY(writeAll(path, file));
        QSettings store(path, QSettings::IniFormat);
        PracticePage page(&store);
        QVERIFY(!table(page, "MultiplyTables", 10)->isChecked());
        QVERIFY(table(page, "MultiplyTables", 4)->isChecked());
        QCOMPARE(table(page, "MultiplyTables", 4)->accessibleName(), QStringLiteral("Multiply: 4"));
        QCOMPARE(readAll(path), file);

        // Multiply has no 5 yet while the other three operations start with every table. A button
        // whose table is ticked in some operations only therefore ticks it in the rest; it unticks
        // once all four have it.
        namedChild<QToolButton>(&page, QStringLiteral("btnTable5"))->click();
        for (const char *key : {"AddTables", "SubtractTables", "MultiplyTables", "DivideTables"})
            QVERIFY2(table(page, key, 5)->isChecked(), key);
        namedChild<QToolButton>(&page, QStringLiteral("btnTable5"))->click(); // ticked everywhere: off
        QVERIFY(!table(page, "AddTables", 5)->isChecked());
        QVERIFY(!table(page, "MultiplyTables", 5)->isChecked());
        table(page, "MultiplyTables", 6)->click();
        // From 3, 4, 10, 11, 12 the tables beyond the range are gone, 5 was ticked and unticked
        // again, and 6 was added: 3, 4, 6.
        QCOMPARE(tablesText(page.settings().tablesFor(Operation::Multiply)), QStringLiteral("3,4,6"));
        // The second click on the 5 button took 5 from Subtract as well, so this button has
        // something to restore.
        namedChild<QToolButton>(&page, QStringLiteral("btnAllSubtractTables"))->click();
        QCOMPARE(tablesText(page.settings().tablesFor(Operation::Subtract)), QStringLiteral("All"));
        QCOMPARE(readAll(path), file);
        QVERIFY(page.save());
        QSettings again(path, QSettings::IniFormat);
        QCOMPARE(tablesText(readPracticeSettings(again).tablesFor(Operation::Multiply)), QStringLiteral("3,4,6"));

        // Through the dialog: Cancel leaves the file as it was.
        QFile::remove(programStorePath());
        // No record was made at this path, so there are no children to choose from; the dialog
        // must open all the same, with a page whose choices belong in the program's own file.
        auto service = RecordService::forFile(dir.filePath(QStringLiteral("none.sqlite")));
        QDialog *dialog = openDialog(*service);
        QVERIFY(dialog);
        namedChild<QRadioButton>(dialog, QStringLiteral("optLearn"))->click();
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!QFile::exists(programStorePath()));
    }
};

QTEST_MAIN(TestPracticePage)
#include "tst_practicepage.moc"
