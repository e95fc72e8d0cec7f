// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/boardcanvas.h"
#include "board/goallight.h"
#include "board/program.h"
#include "testsupport.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <map>
#include <memory>

namespace {

// WCAG's relative luminance and contrast ratio.
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of what is drawn in rect against what lies behind it: the
// commonest colour there is the background, and the text's own colour is
// the one furthest from it (the strokes' cores, past their smoothed edges).
double drawnContrast(const QImage &image, const QRect &rect)
{
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    QRgb background = 0;
    int most = 0;
    for (const auto &[colour, count] : counts)
        if (count > most)
            std::tie(background, most) = std::tie(colour, count);
    double best = 1.0;
    for (const auto &[colour, count] : counts)
        best = std::max(best, contrast(colour, background));
    return best;
}

} // namespace

// What lets every child use the board: High Contrast, the child's name, and
// the Read Aloud item on a computer that cannot speak. The tests run without
// any speech engine (the plug-in folders are emptied), as on a computer
// without speech-dispatcher.
class TestBoardAccess : public QObject {
    Q_OBJECT

    RecordingFeedback feedback;
    ScriptedRandom random;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> store;
    std::unique_ptr<Program> program;
    BoardWindow *board = nullptr;

    template <typename T> T *child(const char *name) { return namedChild<T>(board, QLatin1String(name)); }
    QWidget *canvas() { return child<BoardCanvas>("boardCanvas"); }
    QImage grabCanvas() { return canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void start(const QByteArray &stored = {}, const OptionLocks &locks = {})
    {
        program.reset();
        QFile file(dir.filePath(QStringLiteral("chalkpad.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(stored) == stored.size());
        file.close();
        store = std::make_unique<QSettings>(file.fileName(), QSettings::IniFormat);
        program = std::make_unique<Program>(feedback, random, store.get(), PracticeHistory {}, locks);
        board = &program->board();
        board->show();
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(board));
        feedback.clear();
    }

private slots:
    void initTestCase()
    {
        // No speech plug-in is found: the computer cannot speak.
        QCoreApplication::setLibraryPaths({dir.filePath(QStringLiteral("no-plugins"))});
    }
    void cleanup()
    {
        program.reset();
        board = nullptr;
    }

    // Every text and key at 7:1 or more against what lies behind it, read
    // from the board as drawn; off again, the board is drawn exactly as
    // designed.
    void highContrast()
    {
        start();
        board->setChildName(QStringLiteral("Mia"));
        program->session().go(); // an empty answer: the score shows
        program->session().typeDigit(7);
        auto *light = child<GoalLight>("goalLight");
        light->setProgress(10 * 60000, 20 * 60000);
        QTRY_VERIFY(light->isVisible());
        const QImage designed = grabCanvas();
        QCOMPARE(QColor(designed.pixel(2, 2)), QColor(0, 64, 0));
        // The designed grey score on the cyan strip is the low contrast the
        // look was made with.
        // The score stands right in its label, the name left in the same strip.
        const QRect scoreText = child<QLabel>("scoreLabel")
                                    ->geometry()
                                    .adjusted(child<QLabel>("childLabel")->geometry().width(), 0, 0, 0);
        const double designedScore = drawnContrast(designed, scoreText);
        QVERIFY2(designedScore < 4.5, qPrintable(QString::number(designedScore)));

        child<QAction>("mnuHighContrast")->trigger();
        QVERIFY(program->session().options().highContrast);
        QVERIFY(child<QAction>("mnuHighContrast")->isChecked());
        child<QPushButton>("goButton")->setFocus();
        QTRY_VERIFY(child<QPushButton>("goButton")->hasFocus());
        const QImage high = grabCanvas();
        QCOMPARE(QColor(high.pixel(2, 2)), QColor(Qt::black));
        for (const char *name : {"topLabel", "bottomLabel", "answerLabel", "scoreLabel", "childLabel"}) {
            auto *label = child<QLabel>(name);
            QVERIFY2(label->isVisible() && !label->text().isEmpty(), name);
            const double ratio = drawnContrast(high, label->geometry());
            QVERIFY2(ratio >= 7.0, qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(name)).arg(ratio)));
        }
        QVERIFY(drawnContrast(high, light->geometry()) >= 7.0);
        for (QPushButton *key : canvas()->findChildren<QPushButton *>()) {
            if (!key->isVisible())
                continue;
            // Inside the ring, the caption on the key's face.
            const QRect face = key->geometry().adjusted(4, 4, -4, -4);
            const double ratio = drawnContrast(high, face);
            QVERIFY2(ratio >= 7.0, qPrintable(QStringLiteral("%1: %2:1").arg(key->objectName()).arg(ratio)));
        }
        // The key with the focus has a ring 3 pixels wide a child sees on
        // the black board; the others a thin line.
        const auto ringAt = [&high](const QPushButton *key, int inset) {
            const QRect r = key->geometry();
            return high.pixel(r.left() + inset, r.center().y()) | 0xff000000;
        };
        const QPushButton *go = child<QPushButton>("goButton");
        for (int inset : {0, 1, 2})
            QVERIFY2(contrast(ringAt(go, inset), qRgb(0, 0, 0)) >= 7.0, qPrintable(QString::number(inset)));
        QCOMPARE(contrast(ringAt(child<QPushButton>("keypad5"), 1), qRgb(0, 0, 0)), 1.0);
        // The notice the typing check shows in the strip reads too.
        auto *notice = child<QLabel>("noticeLabel");
        child<QLabel>("scoreLabel")->hide();
        notice->setText(QStringLiteral("Type the number, then press Go! (1 of 6)"));
        notice->show();
        QVERIFY(drawnContrast(grabCanvas(), notice->geometry()) >= 7.0);
        notice->hide();
        child<QLabel>("scoreLabel")->show();

        child<QAction>("mnuHighContrast")->trigger();
        QVERIFY(!program->session().options().highContrast);
        QTRY_VERIFY(child<QPushButton>("goButton")->hasFocus());
        child<QPushButton>("goButton")->clearFocus();
        QCOMPARE(grabCanvas(), designed);

        // Kept for the next run, in [View].
        child<QAction>("mnuHighContrast")->trigger();
        program->session().end();
        store->sync();
        QCOMPARE(store->value(QStringLiteral("View/HighContrast")).toString(), QStringLiteral("True"));
    }

    // Stored on, the board starts in high contrast; locked by the
    // administrator, the item is greyed and keeps their choice.
    void highContrastStoredAndLocked()
    {
        start("[View]\nHighContrast=True\n");
        QVERIFY(child<QAction>("mnuHighContrast")->isChecked());
        QCOMPARE(QColor(grabCanvas().pixel(2, 2)), QColor(Qt::black));

        QTemporaryDir systemDir;
        QSettings system(systemDir.filePath(QStringLiteral("system.conf")), QSettings::IniFormat);
        system.setValue(QStringLiteral("View/HighContrast"), QStringLiteral("False"));
        system.setValue(QStringLiteral("Locked/HighContrast"), QStringLiteral("True"));
        system.setValue(QStringLiteral("Locked/ReadAloud"), QStringLiteral("True"));
        start("[View]\nHighContrast=True\nReadAloud=True\n", readOptionLocks(system));
        QVERIFY(!child<QAction>("mnuHighContrast")->isEnabled());
        QVERIFY(!child<QAction>("mnuHighContrast")->isChecked());
        QVERIFY(!child<QAction>("mnuReadAloud")->isEnabled());
        QVERIFY(!program->session().options().readAloud);
        program->session().toggleHighContrast();
        program->session().setReadAloud(true);
        QVERIFY(!program->session().options().highContrast);
        QVERIFY(!program->session().options().readAloud);
    }

    // The child's name stands on the board when the record has more than
    // one child, and a screen reader hears it with the score; the title
    // stays the board's.
    void childName()
    {
        start();
        auto *name = child<QLabel>("childLabel");
        QVERIFY(!name->isVisible());
        QCOMPARE(child<QLabel>("scoreLabel")->accessibleDescription(), QStringLiteral("score"));
        board->setChildName(QStringLiteral("Mia & Leo"));
        QVERIFY(name->isVisible());
        QCOMPARE(name->text(), QStringLiteral("Mia & Leo"));
        QCOMPARE(child<QLabel>("scoreLabel")->accessibleDescription(), QStringLiteral("score of Mia & Leo"));
        QCOMPARE(board->windowTitle(), QStringLiteral("My Math Board"));
        // In white chalk on the board, readable as every text on it.
        QVERIFY(drawnContrast(grabCanvas(), name->geometry()) >= 7.0);
        board->setChildName(QString());
        QVERIFY(!name->isVisible());
    }

    // Without a speech engine the item is greyed once the board is up, says
    // what to install, and the board is as it was: nothing is turned on or
    // stored.
    void readAloudWithoutEngine()
    {
        start("[View]\nReadAloud=False\n");
        QAction *readAloud = child<QAction>("mnuReadAloud");
        QTRY_VERIFY(!readAloud->isEnabled());
        QVERIFY(readAloud->toolTip().contains(QLatin1String("speech-dispatcher")));
        QVERIFY(readAloud->toolTip().contains(QLatin1String("espeak-ng")));
        QVERIFY(!child<QAction>("mnuSayAgain")->isEnabled());
        const Options before = program->session().options();
        readAloud->trigger();
        QTest::keyClick(board, Qt::Key_F5);
        QCOMPARE(program->session().options(), before);
        QVERIFY(feedback.events.isEmpty());
    }
};

QTEST_MAIN(TestBoardAccess)
#include "tst_boardaccess.moc"
