// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' program with the keyboard and a screen reader, in process
// through QAccessible: each window (the pictures, Practice, Children,
// Progress, Class) is a frame; every control Tab reaches has a name and a
// role; Tab walks out of every text box and every grid; Esc closes a page.
#include "parents/childrenpage.h"
#include "parents/classpage.h"
#include "parents/parentwindow.h"
#include "parents/practicepage.h"
#include "parents/progresspage.h"
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/recorddatabase.h"
#include "record/recordqueries.h"
#include "record/recordservice.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimeZone>

namespace {

// Fills one record file with two children and a few answers, then opens the program's windows one
// at a time and puts each through checkWindow. That check shows the window, asks QAccessible for
// its role and name, collects faulty controls with unnamedControls and walks the Tab key round
// with tabTraps. Both helpers return lists of text instead of failing, so one message can name
// several culprits. initTestCase has to run first, because the page tests open the file it wrote,
// and each of them waits for its data before the check. The sample answers come from here:
// answer(6, 7, false, 1) gives "99", judged Wrong, at 10:00:01 UTC.
JudgedAnswer answer(int top, int bottom, bool right, int second)
{
    return {Operation::Multiply,
            top,
            bottom,
            right ? QString::number(top * bottom) : QStringLiteral("99"),
            right ? Verdict::Correct : Verdict::Wrong,
            900,
            QDateTime(QDate(2026, 3, 2), QTime(10, 0, second), QTimeZone::utc())};
}

// What a screen reader would be missing for the window's controls that
// Tab reaches.
QStringList unnamedControls(QWidget *window)
{
    QStringList missing;
    // The search is recursive and also finds controls on tabs that are not in front; the
    // visibility test drops those, which is why the tabbed pages are checked once per tab.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // A widget with a proxy (a tab widget's tab bar) is never the focus itself.
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        const QString what
            = QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
        // Without an interface there is nothing to ask, and the calls below would go through a
        // null pointer.
        if (!face) {
            missing << what + QStringLiteral(": no interface");
            continue;
        }
        // A name made only of spaces counts as missing. One control can be listed twice, for its
        // name and for its role.
        if (face->text(QAccessible::Name).trimmed().isEmpty())
            missing << what + QStringLiteral(": no name");
        // Client is what Qt reports for a plain widget that was given no role of its own, so it
        // tells a screen reader nothing.
        if (face->role() == QAccessible::NoRole || face->role() == QAccessible::Client)
            missing << what + QStringLiteral(": no role");
    }
    return missing;
}

bool isTextOrGrid(const QWidget *w)
{
    // QPlainTextEdit and QTextEdit do not derive from each other, so both are needed;
    // QAbstractItemView covers tables, lists and trees.
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QAbstractItemView *>(w);
}

// Presses Tab from each text box and grid on the way round the window: the
// focus must move on. Returns what held the focus, or an empty list.
QStringList tabTraps(QWidget *window, QStringList *visited)
{
    QStringList traps;
    // Only the active window has a focus widget, so without activation the walk below would end at
    // once.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("the window is not active")};
    // A window just shown may have no focus yet; one Tab gives the walk its starting point.
    if (!window->focusWidget())
        QTest::keyClick(window, Qt::Key_Tab);
    // The count is fixed and does not stop at the first control again: a window with 30 stops is
    // walked five times, one with more than 150 only in part.
    for (int press = 0; press < 150; ++press) {
        QWidget *before = QApplication::focusWidget();
        if (!before)
            return {QStringLiteral("nothing has the focus")};
        visited->append(before->objectName().isEmpty() ? QLatin1String(before->metaObject()->className())
                                                       : before->objectName());
        QTest::keyClick(before, Qt::Key_Tab);
        // Moving from cell to cell inside a grid still counts as a trap, since the focus widget
        // stays the same. A trap holds the focus for the remaining presses, so contains() keeps it
        // from being listed each time.
        if (isTextOrGrid(before) && QApplication::focusWidget() == before && !traps.contains(before->objectName()))
            traps << before->objectName();
    }
    return traps;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_record;
    RecordingFeedback m_feedback;

    // The checks every window of the program passes; page: Esc closes it.
    void checkWindow(QWidget *window, bool escCloses)
    {
        // A failed QVERIFY in here leaves only this function; the calling test is marked as failed
        // but carries on with its next line.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window);
        QVERIFY(face);
        QVERIFY2(face->role() == QAccessible::Window || face->role() == QAccessible::Dialog,
                 qPrintable(QString::number(face->role())));
        QVERIFY(!face->text(QAccessible::Name).isEmpty());
        const QStringList missing = unnamedControls(window);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
        QStringList visited;
        const QStringList traps = tabTraps(window, &visited);
        QVERIFY2(traps.isEmpty(), qPrintable(traps.join(u' ') + QStringLiteral(" in ") + visited.join(u' ')));
        if (escCloses) {
            // The key goes to the control where the Tab walk ended, not to the window, so Esc must
            // work from inside the page.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!window->isVisible());
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_record = m_dir.filePath(QStringLiteral("record.sqlite"));
        std::unique_ptr<RecordDatabase> db = RecordDatabase::open(m_record).value();
        for (const QString &name : {QStringLiteral("Ann"), QStringLiteral("Ben")}) {
            const RecordChild child = RecordChildren(*db).add(name).value();
            // The session starts at second 0 and ends at second 59, so the answers at seconds 1 to
            // 3 lie inside it.
            const Result<qint64> session = RecordAnswers(*db).startSession(child.id, answer(1, 1, true, 0).at, {});
            QVERIFY(session.ok());
            QVERIFY(RecordAnswers(*db)
                        .add(*session, child.id, {answer(6, 7, false, 1), answer(6, 7, true, 2), answer(7, 8, true, 3)})
                        .ok());
            QVERIFY(RecordAnswers(*db).endSession(*session, answer(1, 1, true, 59).at).ok());
        }
    }

    void parentsWindow()
    {
        ParentPicturesWindow window(m_feedback, m_dir.filePath(QStringLiteral("locker")));
        checkWindow(&window, false);
        QVERIFY(window.isVisible()); // Esc does not close the program's window
        window.close();
    }

    void progressPage()
    {
        // Declared before the page, so it is destroyed after it.
        auto record = RecordService::forFile(m_record);
        ProgressPage page(*record);
        QSignalSpy shown(&page, &ProgressPage::childShown);
        // wait() counts only a signal that arrives while it runs, so childShown must not come
        // before this line.
        QVERIFY(shown.wait(20000));
        QVERIFY2(page.problem().isEmpty(), qPrintable(page.problem()));
        // Each tab of the page in turn.
        auto *tabs = page.findChild<QTabWidget *>();
        QVERIFY(tabs);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // Esc closes the page, so only the last tab tries it: with three tabs the calls pass
            // false, false, true.
            checkWindow(&page, tab == tabs->count() - 1);
        }
    }

    void classPage()
    {
        // A local copy lets the opener below hold its own path instead of capturing this.
        const QString record = m_record;
        RecordService school([record] { return RecordQueries::openFile(record); }, record);
        ClassPage page(school, m_feedback);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isReading(), 20000);
        QVERIFY(page.selectPupil(QStringLiteral("Ann")));
        // Choosing a pupil may start another read; the tabs are checked only once the page is idle
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(!page.isReading(), 20000);
        auto *views = namedChild<QTabWidget>(&page, QStringLiteral("tabsClass"));
        for (int tab = 0; tab < views->count(); ++tab) {
            views->setCurrentIndex(tab);
            checkWindow(&page, tab == views->count() - 1);
        }
    }

    void childrenPage()
    {
        auto record = RecordService::forFile(m_record);
        ChildrenPage page(*record);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 20000);
        // Changing a window flag hides a widget, so this comes before checkWindow shows the page.
        page.setWindowFlag(Qt::Window);
        checkWindow(&page, true);
    }

    void practiceDialog()
    {
        auto record = RecordService::forFile(m_record);
        openPracticeDialog(nullptr, *record);
        QDialog *dialog = nullptr;
        // The dialog is looked up by object name among the visible top-level windows, and the
        // retry below runs the event loop between tries until it appears.
        const auto find = [&dialog] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("dlgPractice") && w->isVisible())
                    dialog = qobject_cast<QDialog *>(w);
            return dialog != nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(find(), 20000);
        checkWindow(dialog, true);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
