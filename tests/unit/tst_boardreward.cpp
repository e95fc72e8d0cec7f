// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/program.h"
#include "common/random.h"
#include "media/mediadir.h"
#include "platform/twips.h"
#include "reward/completiondialog.h"
#include "reward/picturewindow.h"
#include "settings/storedoptions.h"
#include "testsupport.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

// Calls seen each time watched receives an event of this type.
class EventWatch : public QObject {
public:
    EventWatch(QObject *watched, QEvent::Type type, std::function<void()> seen) : m_type(type), m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// The board with its picture reward and its stored options: pictures in a
// private media folder, options in a private store.
class TestBoardReward : public QObject {
    Q_OBJECT

    QTemporaryDir m_storeDir;
    RecordingFeedback feedback;
    ClockRandom random {2024};
    std::unique_ptr<QSettings> store;
    std::unique_ptr<Program> program;
    BoardWindow *board = nullptr;

    template <typename T> T *child(const QString &name) { return namedChild<T>(board, name); }
    QAction *item(const char *name) { return child<QAction>(QLatin1String(name)); }
    QLabel *label(const char *name) { return child<QLabel>(QLatin1String(name)); }
    PictureWindow *picture()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<PictureWindow *>(w); p && !p->testAttribute(Qt::WA_WState_Hidden))
                return p;
        return nullptr;
    }

    static QImage scene(int index, QSize size)
    {
        // Every pixel different enough to catch a piece in the wrong place.
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb((x * 7 + index * 25) % 256, (y * 5) % 256, (x * y + index) % 256));
        return image;
    }

    static void fillMedia(QSize size = QSize(130, 97))
    {
        QDir().mkpath(mediaDirectory());
        for (int i = 0; i < 10; ++i) {
            QVERIFY(scene(i, size).save(mediaPath(QStringLiteral("%1.bmp").arg(100 + i)), "BMP"));
            QFile text(mediaPath(QStringLiteral("%1.txt").arg(100 + i)));
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Picture number " + QByteArray::number(100 + i) + ".\r\n");
        }
    }

    void makeBoard()
    {
        program.reset();
        board = nullptr;
        store = std::make_unique<QSettings>(m_storeDir.filePath("chalkpad.conf"), QSettings::IniFormat);
        program = std::make_unique<Program>(feedback, random, store.get());
        board = &program->board();
        board->show();
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board));
        // The picture window comes after the board's first frame.
        if (program->session().options().bitmap)
            QTRY_VERIFY(picture());
        QTRY_VERIFY(board->isActiveWindow());
    }

    // A store holding only these lines of the [Startup] group, and no board.
    void writeStore(const QByteArray &startup)
    {
        program.reset();
        board = nullptr;
        store.reset();
        QFile file(m_storeDir.filePath("chalkpad.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Startup]\n" + startup + "\n");
    }

    // Types the right answer on the keyboard and presses Go!.
    void answerCorrectly()
    {
        QTest::keyClicks(board, QString::number(program->session().drill().expectedAnswer()));
        child<QPushButton>("goButton")->click();
    }

    // The completion dialog, while it is open: it opens and Go! returns.
    static CompletionDialog *completionDialog()
    {
        return qobject_cast<CompletionDialog *>(QApplication::activeModalWidget());
    }

    QString caption() { return picture() ? picture()->windowTitle() : QString(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_storeDir.isValid());
        QVERIFY(mediaDirectory().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    }
    void init()
    {
        QDir(mediaDirectory()).removeRecursively();
        QFile::remove(m_storeDir.filePath("chalkpad.conf"));
        fillMedia();
        feedback.clear();
        makeBoard();
    }
    void cleanup()
    {
        program.reset();
        board = nullptr;
        store.reset();
    }

    // ---- start ----------------------------------------------------------

    void startShowsFirstPicture()
    {
        PictureWindow *w = picture();
        QVERIFY(w);
        QVERIFY(QRegularExpression("^10[0-9]\\.bmp$").match(w->windowTitle()).hasMatch());
        QCOMPARE(program->session().pictureFile(), mediaDirectory() + w->windowTitle());
        QVERIFY(allWhite(w->drawing()));
        // The whole picture fits below the menu bar.
        QCOMPARE(w->centralWidget()->size(), QSize(130, 97));
        // Bottom right of the screen, board at the top left.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(w->frameGeometry().right() + 1, screen.right() + 1 - twipsToPixels(100));
        QCOMPARE(w->frameGeometry().bottom() + 1, screen.bottom() + 1 - twipsToPixels(450));
        QCOMPARE(board->frameGeometry().topLeft(), QPoint(twipsToPixels(100), twipsToPixels(100)));
        QVERIFY(item("mnuRestart")->isEnabled());
        QVERIFY(child<QMenu>("mnuPieces")->isEnabled());
        QVERIFY(feedback.messages.isEmpty());
    }

    // The whole start from nothing, with a scripted source: first the
    // picture order (seeded once, ten draws of nine), then the first problem,
    // then the first picture's grid, a clock mix before each of its draws.
    // Each draw shows in what it decided: the picture, the numbers, and the
    // piece the first correct answer uncovers.
    void startDrawsInOrder()
    {
        writeStore("mnu5by5=False\nmnu3by3=True\nmnuSounds=False");
        ScriptedRandom scripted({1, 2, 3, 4, 5, 6, 7, 8, 0, 0, // order 9, 2, 3, ...: 109.bmp first
                                 6, 3, // 6 + 3
                                 2, 1, 0, 1, 0, 2, 1, 0, 1, 1,
                                 1, 2, 2, 0, 2, 1, 2, 2}); // cell (0, 0) gets piece (2, 1)
        store = std::make_unique<QSettings>(m_storeDir.filePath("chalkpad.conf"), QSettings::IniFormat);
        program = std::make_unique<Program>(feedback, scripted, store.get());
        board = &program->board();

        QStringList expected {QStringLiteral("seed")};
        expected << QStringList(10, QStringLiteral("draw9")) << QStringLiteral("mix") << QStringLiteral("draw10")
                 << QStringLiteral("draw10");
        for (int i = 0; i < 18; ++i)
            expected << QStringLiteral("mix") << QStringLiteral("draw3");
        QCOMPARE(scripted.log, expected);
        QVERIFY(scripted.exhausted());
        board->show();
        QTRY_VERIFY(picture());
        QCOMPARE(caption(), QStringLiteral("109.bmp"));
        QCOMPARE(label("topLabel")->text(), QStringLiteral("6"));
        QCOMPARE(label("bottomLabel")->text(), QStringLiteral("3"));

        answerCorrectly();
        // 130 x 97 in thirds: pieces 43 x 32, the last row 33 high.
        const QRect piece(43, 64, 43, 33);
        QImage expectedDrawing(picture()->picture().size(), QImage::Format_RGB32);
        expectedDrawing.fill(Qt::white);
        QPainter(&expectedDrawing).drawImage(piece.topLeft(), picture()->picture(), piece);
        QCOMPARE(picture()->drawing().convertToFormat(QImage::Format_RGB32), expectedDrawing);
        program.reset();
        board = nullptr;
    }

    // The board's first frame does not wait for the picture window, which
    // comes right after it: in its place, behind the board, without taking
    // the keys from it, and holding the piece of an answer given before it
    // was there.
    void pictureWindowAfterBoardFrame()
    {
        program.reset();
        board = nullptr;
        program = std::make_unique<Program>(feedback, random, store.get());
        board = &program->board();
        QVERIFY(!picture());
        std::optional<bool> pictureAtBoardFrame;
        EventWatch boardPaint(board, QEvent::Paint, [&] {
            if (!pictureAtBoardFrame)
                pictureAtBoardFrame = picture() != nullptr;
        });
        board->show();
        board->activateWindow();
        answerCorrectly();
        QTRY_VERIFY(picture());
        QCOMPARE(pictureAtBoardFrame, std::optional<bool>(false));
        QVERIFY(!allWhite(picture()->drawing()));
        QCOMPARE(label("scoreLabel")->text(), QStringLiteral("Correct= 1, Retries= 0"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(picture()->frameGeometry().right() + 1, screen.right() + 1 - twipsToPixels(100));
        QCOMPARE(picture()->frameGeometry().bottom() + 1, screen.bottom() + 1 - twipsToPixels(450));
        QCOMPARE(board->frameGeometry().topLeft(), QPoint(twipsToPixels(100), twipsToPixels(100)));
        QTRY_VERIFY(board->isActiveWindow());
        QTest::qWait(50);
        QVERIFY(board->isActiveWindow());
        QVERIFY(!picture()->isActiveWindow());
        // Typed at once, the next answer goes to the board.
        const QString expected = QString::number(program->session().drill().expectedAnswer());
        QTest::keyClicks(QApplication::focusWidget(), expected);
        QCOMPARE(label("answerLabel")->text(), expected);
        QVERIFY(feedback.messages.isEmpty());
    }

    // The first picture is read while the board is built; one that cannot be
    // shown is still reported at the start, and no grid is drawn for it.
    void firstPictureFailsAtStart_data()
    {
        QTest::addColumn<QByteArray>("damage");
        QTest::newRow("cut short") << QByteArray("cut");
        QTest::newRow("not a picture") << QByteArray("text");
        QTest::newRow("missing") << QByteArray("remove");
    }
    void firstPictureFailsAtStart()
    {
        QFETCH(QByteArray, damage);
        writeStore("mnuSounds=False");
        const QString first = mediaPath(QStringLiteral("109.bmp"));
        QFile file(first);
        if (damage == "cut") {
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(file.size() / 2));
        } else if (damage == "text") {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("Picture number 109.\r\n");
        } else {
            QVERIFY(file.remove());
        }
        file.close();
        ScriptedRandom scripted({1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 6, 3}); // 109.bmp first, then 6 + 3
        store = std::make_unique<QSettings>(m_storeDir.filePath("chalkpad.conf"), QSettings::IniFormat);
        feedback.clear();
        program = std::make_unique<Program>(feedback, scripted, store.get());
        board = &program->board();

        QCOMPARE(feedback.messages.size(), 1);
        QCOMPARE(feedback.messages[0].text, QStringLiteral("Problem With Bitmap: ") + first);
        QStringList expected {QStringLiteral("seed")};
        expected << QStringList(10, QStringLiteral("draw9")) << QStringLiteral("mix") << QStringLiteral("draw10")
                 << QStringLiteral("draw10");
        QCOMPARE(scripted.log, expected);
        QVERIFY(scripted.exhausted());
        QVERIFY(!program->session().hasPicture());
        program.reset();
        board = nullptr;
    }

    // A picture whose header reads but whose pixels do not is known to fail
    // only once they are read, after the board's first frame: it is reported
    // then and dropped as one that failed at the start, and the answers given
    // meanwhile still count.
    void firstPixelsFailAfterFirstFrame()
    {
        writeStore("mnuSounds=True");
        // A PNG whose compressed pixel data is damaged: its size is in the
        // header before them.
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(scene(0, QSize(130, 97)).save(&buffer, "PNG"));
        const qsizetype data = png.indexOf("IDAT") + 4;
        QVERIFY(data > 4 && data + 40 < png.size());
        for (qsizetype i = data + 8; i < data + 40; ++i)
            png[i] = char(~png[i]);
        for (int i = 0; i < 10; ++i) {
            QFile file(mediaPath(QStringLiteral("%1.bmp").arg(100 + i)));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(png);
        }
        store = std::make_unique<QSettings>(m_storeDir.filePath("chalkpad.conf"), QSettings::IniFormat);
        feedback.clear();
        program = std::make_unique<Program>(feedback, random, store.get());
        board = &program->board();
        Session &session = program->session();
        QVERIFY(feedback.messages.isEmpty());
        QVERIFY(session.hasPicture());
        answerCorrectly(); // before the first frame, while the grid is there

        board->show();
        board->activateWindow();
        QTRY_COMPARE(feedback.messages.size(), 1);
        QCOMPARE(feedback.messages[0].text, QStringLiteral("Problem With Bitmap: ") + session.pictureFile());
        QVERIFY(!session.hasPicture());
        QTRY_VERIFY(picture());
        QVERIFY(picture()->picture().isNull());
        QCOMPARE(label("scoreLabel")->text(), QStringLiteral("Correct= 1, Retries= 0"));
        // Without a picture a right answer is rewarded with a sound.
        feedback.clear();
        answerCorrectly();
        QCOMPARE(label("scoreLabel")->text(), QStringLiteral("Correct= 2, Retries= 0"));
        QCOMPARE(feedback.sounds.size(), 1);
        QVERIFY(feedback.messages.isEmpty());
    }

    // ---- reveal and completion ---------------------------------------------

    void completesAtLastPiece_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("sounds");
        QTest::newRow("3x3 with sounds") << "mnu3by3" << 3 << true;
        QTest::newRow("4x4 silent") << "mnu4by4" << 4 << false;
    }
    void completesAtLastPiece()
    {
        QFETCH(QString, size);
        QFETCH(int, n);
        QFETCH(bool, sounds);
        child<QAction>(size)->trigger();
        if (!sounds)
            item("mnuSounds")->trigger();
        QCOMPARE(item("mnuSounds")->isChecked(), sounds);
        PictureWindow *w = picture();
        feedback.clear();
        for (int i = 1; i < n * n; ++i) {
            answerCorrectly();
            QVERIFY(!allWhite(w->drawing()));
            QVERIFY(!completionDialog());
        }
        QVERIFY(w->drawing() != w->picture());
        QCOMPARE(feedback.sounds.size(), sounds ? n * n - 1 : 0);

        const QString before = caption();
        answerCorrectly();
        CompletionDialog *dialog = completionDialog();
        QVERIFY(dialog);
        const QString scoreWhileOpen = label("scoreLabel")->text();
        const QImage drawingWhileOpen = w->drawing();
        const QImage pictureWhileOpen = w->picture();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("You Did It ! "));
        dialog->restartButton()->click();
        QVERIFY(!completionDialog());
        // Every pixel was uncovered, each piece once.
        QCOMPARE(drawingWhileOpen, pictureWhileOpen);
        // The score still showed the old count while the dialog was open.
        QCOMPARE(scoreWhileOpen, QStringLiteral("Correct= %1, Retries= 0").arg(n * n - 1));
        QCOMPARE(label("scoreLabel")->text(), QStringLiteral("Correct= %1, Retries= 0").arg(n * n));
        if (sounds) {
            QCOMPARE(feedback.sounds.size(), n * n + 1);
            for (int i = 0; i < n * n; ++i)
                QVERIFY(QRegularExpression("/(1[0-9]|2[0-9]|3[01])\\.wav$").match(feedback.sounds[i]).hasMatch());
            QVERIFY(QRegularExpression("/1(0[0-9]|10)\\.wav$").match(feedback.sounds.last()).hasMatch());
        } else {
            QVERIFY(feedback.sounds.isEmpty());
        }
        // Restart brought the next picture and an empty drawing.
        QVERIFY(caption() != before);
        QVERIFY(allWhite(picture()->drawing()));
        QVERIFY(feedback.messages.isEmpty());
    }

    void goToPictureShowsText()
    {
        item("mnu3by3")->trigger();
        for (int i = 1; i < 9; ++i)
            answerCorrectly();
        const QString before = caption();
        answerCorrectly();
        QVERIFY(completionDialog());
        completionDialog()->goToPictureButton()->click();
        PictureWindow *w = picture();
        QCOMPARE(caption(), before);
        QCOMPARE(w->drawing(), w->picture()); // still complete
        QVERIFY(w->textBox()->isVisible());
        QCOMPARE(w->toggleTextAction()->text(), QStringLiteral("Hide Text"));
        QCOMPARE(w->textBox()->toPlainText(), QStringLiteral("Picture number %1.\n").arg(before.left(3)));
        // The next correct answer paints the same grid again from its start.
        answerCorrectly();
        QCOMPARE(w->drawing(), w->picture());
    }

    void exitProgramStoresOptionsAndEnds()
    {
        item("mnuMultiply")->trigger();
        item("mnuAdd")->trigger();
        item("mnuNegNums")->trigger();
        item("mnuNegNums")->trigger();
        item("mnu3by3")->trigger();
        item("mnuDivide")->trigger(); // the option to be remembered
        QSignalSpy ending(board, &BoardWindow::programEnding);
        for (int i = 0; i < 9; ++i)
            answerCorrectly();
        QVERIFY(completionDialog());
        completionDialog()->exitButton()->click();
        QCOMPARE(ending.count(), 1);
        // Nothing after the dialog ran: the last answer was not counted.
        QCOMPARE(label("scoreLabel")->text(), QStringLiteral("Correct= 8, Retries= 0"));
        QVERIFY(!board->isVisible());
        QVERIFY(!picture());
        store->sync();
        QSettings written(m_storeDir.filePath("chalkpad.conf"), QSettings::IniFormat);
        QCOMPARE(written.value("Startup/mnuDivide").toString(), QStringLiteral("True"));
        QCOMPARE(written.value("Startup/mnuAdd").toString(), QStringLiteral("False"));
        QCOMPARE(written.value("Startup/mnu3by3").toString(), QStringLiteral("True"));
    }

    // ---- reward options --------------------------------------------------------

    void bitmapOffAndOn()
    {
        answerCorrectly();
        const QString halfDone = caption();
        item("mnuBitmap")->trigger();
        QVERIFY(!item("mnuBitmap")->isChecked());
        QVERIFY(!picture());
        QVERIFY(!item("mnuRestart")->isEnabled());
        QVERIFY(!child<QMenu>("mnuPieces")->isEnabled());
        // Board centred.
        const QSize screen = screenSizeTwips();
        const QRect frame = frameTwips(board);
        QVERIFY(qAbs(frame.left() - (screen.width() - frame.width()) / 2) <= 30);
        // While off a correct answer sounds instead of revealing.
        feedback.clear();
        answerCorrectly();
        QCOMPARE(feedback.sounds.size(), 1);
        QVERIFY(feedback.messages.isEmpty());

        item("mnuBitmap")->trigger();
        QVERIFY(item("mnuBitmap")->isChecked());
        QVERIFY(item("mnuRestart")->isEnabled());
        QVERIFY(picture() && picture()->isVisible());
        QVERIFY(caption() != halfDone); // the next picture, not the half-revealed one
        QVERIFY(allWhite(picture()->drawing()));
        QCOMPARE(board->frameGeometry().topLeft(), QPoint(twipsToPixels(100), twipsToPixels(100)));
    }

    // With the picture reward off in the store the board starts centred by
    // its real outer size, not by the size of a window never shown.
    void centredAtStartWithBitmapOff()
    {
        writeStore("mnuBitmap=False");
        makeBoard();
        QVERIFY(!picture());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect frame = board->frameGeometry();
        QVERIFY2(qAbs(frame.center().x() - screen.center().x()) <= 1, qPrintable(QString::number(frame.x())));
        QVERIFY2(qAbs(frame.center().y() - screen.center().y()) <= 1, qPrintable(QString::number(frame.y())));
    }

    void gridSizeRestartsAtOnce()
    {
        answerCorrectly();
        answerCorrectly();
        const QString before = caption();
        item("mnu4by4")->trigger();
        QCOMPARE(program->session().options().gridSize, 4);
        QVERIFY(item("mnu4by4")->isChecked());
        QVERIFY(!item("mnu5by5")->isChecked());
        QVERIFY(caption() != before);
        QVERIFY(allWhite(picture()->drawing()));
        for (int i = 0; i < 15; ++i)
            answerCorrectly();
        QVERIFY(!completionDialog());
        answerCorrectly();
        QVERIFY(completionDialog()); // 16 pieces
        completionDialog()->restartButton()->click();
        // The size already in force still restarts.
        const QString again = caption();
        item("mnu4by4")->trigger();
        QVERIFY(caption() != again);
    }

    void restartFromEitherWindow()
    {
        QStringList captions {caption()};
        answerCorrectly();
        item("mnuRestart")->trigger();
        QVERIFY(allWhite(picture()->drawing()));
        captions << caption();
        answerCorrectly();
        picture()->restartAction()->trigger();
        QVERIFY(allWhite(picture()->drawing()));
        captions << caption();
        for (int i = 0; i < 7; ++i) {
            item("mnuRestart")->trigger();
            captions << caption();
        }
        QCOMPARE(QSet<QString>(captions.begin(), captions.end()).size(), 10);
        item("mnuRestart")->trigger();
        QCOMPARE(caption(), captions.first()); // the eleventh is the first again
    }

    void closingPictureWindowTurnsRewardOff()
    {
        PictureWindow *w = picture();
        QCloseEvent fromFrame;
        QSpontaneKeyEvent::setSpontaneous(&fromFrame);
        QApplication::instance()->notify(w, &fromFrame);
        QVERIFY(!item("mnuBitmap")->isChecked());
        QVERIFY(!item("mnuRestart")->isEnabled());
        QVERIFY(!child<QMenu>("mnuPieces")->isEnabled());
        feedback.clear();
        answerCorrectly();
        QVERIFY(feedback.messages.isEmpty());
        QCOMPARE(feedback.sounds.size(), 1);
        QCOMPARE(program->session().drill().correctCount(), 1);
    }

    // ---- missing and broken pictures ---------------------------------------------

    // A sound that fails while a correct answer is rewarded is logged; the
    // answer still counts, its piece is still uncovered, and the pupil sees
    // no box.
    void failingSoundKeepsTheAnswer_data()
    {
        QTest::addColumn<bool>("bitmap");
        QTest::newRow("piece sound, picture reward off") << false;
        QTest::newRow("piece sound of a reveal") << true;
    }
    void failingSoundKeepsTheAnswer()
    {
        QFETCH(bool, bitmap);
        if (!bitmap)
            item("mnuBitmap")->trigger();
        feedback.clear();
        feedback.failSounds = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sound not played: "));
        answerCorrectly();
        feedback.failSounds = false;
        QVERIFY(feedback.messages.isEmpty());
        QCOMPARE(feedback.beeps, 0);
        QCOMPARE(program->session().drill().correctCount(), 1);
        QCOMPARE(label("scoreLabel")->text(), QStringLiteral("Correct= 1, Retries= 0"));
        if (bitmap)
            QVERIFY(!allWhite(picture()->drawing()));
    }

    // The completion sound failing still brings the completion dialog.
    void failingCompletionSoundStillCompletes()
    {
        item("mnu3by3")->trigger();
        for (int i = 1; i < 9; ++i)
            answerCorrectly();
        feedback.clear();
        feedback.failSounds = true;
        // the last piece's sound and the completion sound
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sound not played: .*/(1[0-9]|2[0-9]|3[01])\\.wav"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sound not played: .*/1(0[0-9]|10)\\.wav"));
        answerCorrectly();
        feedback.failSounds = false;
        QVERIFY(completionDialog());
        completionDialog()->restartButton()->click();
        QVERIFY(feedback.messages.isEmpty());
        QCOMPARE(program->session().drill().correctCount(), 9);
    }

    void missingPictures()
    {
        program.reset();
        board = nullptr;
        QDir(mediaDirectory()).removeRecursively();
        feedback.clear();
        makeBoard();
        QCOMPARE(feedback.messages.size(), 1);
        QCOMPARE(feedback.messages[0].text, QStringLiteral("Problem With Bitmap: ") + program->session().pictureFile());
        QCOMPARE(feedback.messages[0].title, QStringLiteral("Chalkpad"));
        QCOMPARE(feedback.messages[0].style, BoxStyle::Plain);
        QVERIFY(program->session().pictureFile().startsWith(mediaDirectory()));
        // No picture: a correct answer still counts, with a sound.
        feedback.clear();
        answerCorrectly();
        QVERIFY(feedback.messages.isEmpty());
        QCOMPARE(feedback.sounds.size(), 1);
        QCOMPARE(program->session().drill().correctCount(), 1);
    }

    void brokenPictureKeepsThePreviousOne()
    {
        answerCorrectly();
        const QString shown = caption();
        // Cut every picture short: the next one fails to load.
        for (int i = 0; i < 10; ++i) {
            QFile f(mediaPath(QStringLiteral("%1.bmp").arg(100 + i)));
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.resize(f.size() / 2);
        }
        feedback.clear();
        item("mnuRestart")->trigger();
        QCOMPARE(feedback.messages.size(), 1);
        QVERIFY(feedback.messages[0].text.startsWith("Problem With Bitmap: "));
        QCOMPARE(caption(), shown);
        QVERIFY(program->session().pictureFile() != mediaDirectory() + shown);
        // The old picture and grid stay, and answers still reveal pieces.
        feedback.clear();
        answerCorrectly();
        QVERIFY(feedback.messages.isEmpty());
        QVERIFY(!allWhite(picture()->drawing()));
    }

    // ---- stored options ----------------------------------------------------------

    void emptyStoreGivesDefaults()
    {
        for (const char *on : {"mnuAdd", "mnuSounds", "mnuScoreShow", "mnu5by5", "mnuBitmap"})
            QVERIFY2(item(on)->isChecked(), on);
        for (const char *off : {"mnuNegNums", "mnuSubtract", "mnuMultiply", "mnuDivide", "mnu3by3", "mnu10by10"})
            QVERIFY2(!item(off)->isChecked(), off);
        QCOMPARE(program->session().options().gridSize, 5);
    }

    void optionsSurviveClosingByFrame()
    {
        item("mnuMultiply")->trigger();
        item("mnu8by8")->trigger();
        item("mnuNegNums")->trigger();
        item("mnuScoreShow")->trigger();
        board->close();
        QVERIFY(!picture());
        store.reset();

        QFile file(m_storeDir.filePath("chalkpad.conf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        QCOMPARE(text.count(QRegularExpression("^mnu\\w+=(True|False)$", QRegularExpression::MultilineOption)), 16);

        makeBoard();
        QVERIFY(item("mnuMultiply")->isChecked());
        QVERIFY(!item("mnuAdd")->isChecked());
        QVERIFY(item("mnu8by8")->isChecked());
        QVERIFY(!item("mnu5by5")->isChecked());
        QCOMPARE(program->session().options().gridSize, 8);
        QVERIFY(item("mnuNegNums")->isChecked());
        QVERIFY(child<QPushButton>("minusButton")->isVisible());
        QVERIFY(!label("scoreLabel")->isVisible());
        QCOMPARE(label("signLabel")->text(), QStringLiteral("X"));
    }

    void handEditedStore()
    {
        program.reset();
        board = nullptr;
        store.reset();
        QFile file(m_storeDir.filePath("chalkpad.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Startup]\nmnuAdd=False\nmnu5by5=False\nmnuBitmap=maybe\nmnuSounds=FALSE\n");
        file.close();
        makeBoard();
        QVERIFY(item("mnuAdd")->isChecked()); // some operation is always there
        QVERIFY(item("mnu5by5")->isChecked()); // and some grid size
        QVERIFY(item("mnuBitmap")->isChecked()); // garbage means the default
        QVERIFY(!item("mnuSounds")->isChecked());
        QVERIFY(label("topLabel")->text() != QStringLiteral("99"));
        QVERIFY(picture());
    }

    // Each stored key comes up in its menu item: a store with that key
    // turned from its default (an operation or a size checked in place of
    // the default one) turns the item.
    void storedKeysShowInTheirMenuItems_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("mnuNegNums") << "mnuNegNums" << QByteArray("mnuNegNums=True") << true;
        QTest::newRow("mnuAdd") << "mnuAdd" << QByteArray("mnuAdd=False\nmnuMultiply=True") << false;
        for (const char *op : {"mnuSubtract", "mnuMultiply", "mnuDivide"})
            QTest::newRow(op) << op << "mnuAdd=False\n" + QByteArray(op) + "=True" << true;
        QTest::newRow("mnuBitmap") << "mnuBitmap" << QByteArray("mnuBitmap=False") << false;
        QTest::newRow("mnuSounds") << "mnuSounds" << QByteArray("mnuSounds=False") << false;
        // the score key is the one key not named after its menu item
        QTest::newRow("mnuShowScore") << "mnuScoreShow" << QByteArray("mnuShowScore=False") << false;
        QTest::newRow("mnu5by5") << "mnu5by5" << QByteArray("mnu5by5=False\nmnu9by9=True") << false;
        for (int n : {3, 4, 6, 7, 8, 9, 10}) {
            const QByteArray key = "mnu" + QByteArray::number(n) + "by" + QByteArray::number(n);
            QTest::newRow(key.constData()) << QString::fromLatin1(key) << "mnu5by5=False\n" + key + "=True" << true;
        }
    }
    void storedKeysShowInTheirMenuItems()
    {
        QFETCH(QString, menuItem);
        QFETCH(QByteArray, stored);
        QFETCH(bool, checked);
        writeStore(stored);
        makeBoard();
        QCOMPARE(child<QAction>(menuItem)->isChecked(), checked);
    }

    // Several operations or grid sizes checked by hand: the first of each is
    // in force. The other operations lose their marks at once; the other
    // sizes keep theirs, in the menu and in the store, until a size is
    // chosen.
    void severalCheckedByHand()
    {
        writeStore("mnuAdd=False\nmnuSubtract=True\nmnuDivide=True\nmnu5by5=False\nmnu4by4=True\nmnu8by8=True");
        makeBoard();
        QCOMPARE(program->session().drill().operation(), Operation::Subtract);
        QVERIFY(item("mnuSubtract")->isChecked());
        QVERIFY(!item("mnuDivide")->isChecked());
        QCOMPARE(program->session().options().gridSize, 4);
        QVERIFY(item("mnu4by4")->isChecked());
        QVERIFY(item("mnu8by8")->isChecked());
        board->close();
        store.reset();
        {
            QSettings written(m_storeDir.filePath("chalkpad.conf"), QSettings::IniFormat);
            QCOMPARE(written.value("Startup/mnuSubtract").toString(), QStringLiteral("True"));
            QCOMPARE(written.value("Startup/mnuDivide").toString(), QStringLiteral("False"));
            QCOMPARE(written.value("Startup/mnu4by4").toString(), QStringLiteral("True"));
            QCOMPARE(written.value("Startup/mnu8by8").toString(), QStringLiteral("True"));
        }

        makeBoard();
        item("mnu6by6")->trigger();
        for (int n = 3; n <= 10; ++n)
            QCOMPARE(child<QAction>(QStringLiteral("mnu%1by%1").arg(n))->isChecked(), n == 6);
        board->close();
        store.reset();
        QSettings written(m_storeDir.filePath("chalkpad.conf"), QSettings::IniFormat);
        QCOMPARE(written.value("Startup/mnu4by4").toString(), QStringLiteral("False"));
        QCOMPARE(written.value("Startup/mnu8by8").toString(), QStringLiteral("False"));
        QCOMPARE(written.value("Startup/mnu6by6").toString(), QStringLiteral("True"));
    }
};

int main(int argc, char **argv)
{
    // Media and options of the tests' own, never the user's.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    QApplication app(argc, argv);
    TestBoardReward test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boardreward.moc"
