// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/program.h"
#include "platform/twips.h"
#include "settings/storedoptions.h"
#include "settings/zoom.h"
#include "testsupport.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// View > Bigger, Smaller and Normal Size: the whole board grows, its keys
// keep working, the screen limits it, and the store keeps the zoom apart
// from the sixteen options.
class TestBoardZoom : public QObject {
    Q_OBJECT

    RecordingFeedback feedback;
    ScriptedRandom random;
    QTemporaryDir m_storeDir;
    std::unique_ptr<QSettings> store;
    std::unique_ptr<Program> program;
    BoardWindow *board = nullptr;

    QString storePath() const { return m_storeDir.filePath(QStringLiteral("chalkpad.conf")); }
    template <typename T> T *child(const QString &name) { return namedChild<T>(board, name); }
    QAction *item(const char *name) { return child<QAction>(QLatin1String(name)); }
    QString answer() { return child<QLabel>(QStringLiteral("answerLabel"))->text(); }

    void writeStore(const QByteArray &content)
    {
        program.reset();
        board = nullptr;
        store.reset();
        QFile file(storePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void makeBoard()
    {
        program.reset();
        board = nullptr;
        store = std::make_unique<QSettings>(storePath(), QSettings::IniFormat);
        program = std::make_unique<Program>(feedback, random, store.get());
        board = &program->board();
        board->show();
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board));
    }

    // Closes the board the way the pupil does and reads back the file.
    QByteArray closeAndRead()
    {
        board->close();
        program.reset();
        board = nullptr;
        store.reset();
        QFile file(storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray startupGroup(const QByteArray &fileText)
    {
        const qsizetype end = fileText.indexOf("\n[", fileText.indexOf("[Startup]"));
        return (end < 0 ? fileText : fileText.left(end)).trimmed();
    }

    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : board;
        QTest::keyClick(target, Qt::Key(keyCode), modifiers);
    }

private slots:
    void initTestCase() { QVERIFY(m_storeDir.isValid()); }
    void init()
    {
        feedback.clear();
        random = ScriptedRandom();
        writeStore("[Startup]\nmnuBitmap=False\n");
    }
    void cleanup()
    {
        program.reset();
        board = nullptr;
        store.reset();
    }

    // Controls at 150 % are where 1.5 x their places and sizes at 100 %
    // are, give or take the pixel that rounding from twips can make, and
    // their lettering is 1.5 x as big.
    void controlsScale_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("board") << "boardCanvas";
        QTest::newRow("answer") << "answerLabel";
        QTest::newRow("top number") << "topLabel";
        QTest::newRow("score") << "scoreLabel";
        QTest::newRow("Go!") << "goButton";
        QTest::newRow("key 0") << "keypad0";
        QTest::newRow("key 9") << "keypad9";
        QTest::newRow("Delete") << "deleteButton";
        QTest::newRow("minus") << "minusButton";
    }
    void controlsScale()
    {
        QFETCH(QString, name);
        makeBoard();
        QWidget *control = child<QWidget>(name);
        // The board itself lies under the menu bar, which keeps its size:
        // only its size counts.
        const bool isBoard = name == QLatin1String("boardCanvas");
        const auto place
            = [control, isBoard] { return isBoard ? QRect(QPoint(), control->size()) : control->geometry(); };
        const QRect normal = place();
        const qreal normalPoints = control->font().pointSizeF();
        board->setZoom(150);
        QCOMPARE(board->zoom(), 150);
        const QRect zoomed = place();
        const auto near = [](int actual, double expected) { return std::abs(actual - expected) <= 1.0; };
        QVERIFY2(near(zoomed.x(), normal.x() * 1.5) && near(zoomed.y(), normal.y() * 1.5)
                     && near(zoomed.width(), normal.width() * 1.5) && near(zoomed.height(), normal.height() * 1.5),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 at 100 %, %5,%6 %7x%8 at 150 %")
                                .arg(normal.x())
                                .arg(normal.y())
                                .arg(normal.width())
                                .arg(normal.height())
                                .arg(zoomed.x())
                                .arg(zoomed.y())
                                .arg(zoomed.width())
                                .arg(zoomed.height())));
        if (!isBoard)
            QCOMPARE(control->font().pointSizeF(), normalPoints * 1.5);

        // and back, to the very pixel
        board->setZoom(100);
        QCOMPARE(place(), normal);
    }

    // The window follows its board: fixed at the new size, placed by the
    // same rules as at the start.
    void windowFollows()
    {
        makeBoard(); // picture off: centred on the screen
        const QSize normal = board->frameGeometry().size();
        board->setZoom(150);
        QCOMPARE(board->minimumSize(), board->maximumSize());
        QCOMPARE(board->centralWidget()->size(), QSize(twipsToPixels(4860, 1.5), twipsToPixels(3588, 1.5)));
        QVERIFY(board->frameGeometry().width() > normal.width());
        const QRect screen = board->screen()->geometry();
        const QPoint offCentre = board->frameGeometry().center() - screen.center();
        QVERIFY2(std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 off centre").arg(offCentre.x()).arg(offCentre.y())));

        writeStore("[Startup]\nmnuBitmap=True\n");
        makeBoard(); // picture on: the frame's corner at 100, 100 twips
        item("mnuBigger")->trigger();
        QCOMPARE(board->zoom(), 125);
        QCOMPARE(board->frameGeometry().topLeft(), QPoint(twipsToPixels(100), twipsToPixels(100)));
    }

    // Ctrl+ shortcuts reach the View menu rather than the answer, and the
    // board's own keys keep working at every zoom.
    void keys()
    {
        makeBoard();
        struct Step {
            int key;
            Qt::KeyboardModifiers modifiers;
            int zoom;
        };
        const Step steps[] = {
            {Qt::Key_Plus, Qt::ControlModifier, 125},  {Qt::Key_Equal, Qt::ControlModifier, 150},
            {Qt::Key_Equal, Qt::ControlModifier, 200}, {Qt::Key_Minus, Qt::ControlModifier, 150},
            {Qt::Key_0, Qt::ControlModifier, 100},
        };
        for (const Step &step : steps) {
            key(step.key, step.modifiers);
            QCOMPARE(board->zoom(), step.zoom);
            QCOMPARE(answer(), QString()); // nothing typed
        }

        for (int zoom : {150, 200}) {
            board->setZoom(zoom);
            QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : board, "-7");
            QCOMPARE(answer(), QStringLiteral("-7"));
            key(Qt::Key_Delete);
            QCOMPARE(answer(), QString());
            feedback.clear();
            key(Qt::Key_Return); // Go! with no answer asks again
            QCOMPARE(feedback.messages.size(), 1);
            QCOMPARE(feedback.messages.front().text, QStringLiteral("Please Re-Enter!"));
        }
    }

    // Never bigger than the screen's free area; Bigger stops there.
    void cappedToScreen()
    {
        makeBoard();
        board->setZoom(300);
        const QRect area = board->screen()->availableGeometry();
        const int cap = board->zoom();
        QVERIFY(cap >= 100);
        QVERIFY2(board->frameGeometry().width() <= area.width() && board->frameGeometry().height() <= area.height(),
                 qPrintable(QStringLiteral("%1 %: %2x%3 on %4x%5")
                                .arg(cap)
                                .arg(board->frameGeometry().width())
                                .arg(board->frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())));
        if (cap < 300) {
            QVERIFY(!item("mnuBigger")->isEnabled());
            item("mnuBigger")->trigger();
            QCOMPARE(board->zoom(), cap);
        }
        QVERIFY(item("mnuSmaller")->isEnabled());
    }

    // A zoom chosen in the menu is remembered in [View], the sixteen keys
    // are written as without it; a zoom given for one run is not
    // remembered.
    void stored()
    {
        writeStore("[Startup]\nmnuBitmap=False\nmnuMultiply=True\nmnu7by7=True\n");
        makeBoard();
        const QByteArray unzoomed = startupGroup(closeAndRead());

        makeBoard();
        item("mnuBigger")->trigger();
        item("mnuBigger")->trigger();
        QCOMPARE(board->zoom(), 150);
        const QByteArray zoomed = closeAndRead();
        QCOMPARE(startupGroup(zoomed), unzoomed);
        QVERIFY2(zoomed.contains("[View]\nZoom=150"), zoomed.constData());

        makeBoard();
        QCOMPARE(board->zoom(), 150);
        QCOMPARE(child<QLabel>(QStringLiteral("answerLabel"))->font().pointSizeF(), 24 * 1.5);
        board->setZoom(100); // as --zoom does
        QVERIFY(closeAndRead().contains("Zoom=150"));

        writeStore("[Startup]\nmnuBitmap=False\n[View]\nZoom=huge\n");
        makeBoard();
        QCOMPARE(board->zoom(), 100);
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    QApplication app(argc, argv);
    TestBoardZoom test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boardzoom.moc"
