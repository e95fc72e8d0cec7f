#include "board/frmblackboard.h"
#include "common/random.h"
#include "media/mediadir.h"
#include "platform/twips.h"
#include "reward/completiondialog.h"
#include "reward/picturewindow.h"
#include "settings/storedoptions.h"
#include "testsupport.h"

#include <QAction>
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

// The board with its picture reward and its stored options: pictures in a
// private media folder, options in a private store.
class TestBoardReward : public QObject {
    Q_OBJECT

    QTemporaryDir m_storeDir;
    RecordingFeedback feedback;
    ClockRandom random{2024};
    std::unique_ptr<QSettings> store;
    std::unique_ptr<frmBlackBoard> board;

    template <typename T> T *child(const QString &name) { return namedChild<T>(board.get(), name); }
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
        board.reset();
        store = std::make_unique<QSettings>(m_storeDir.filePath("chalkpad.conf"), QSettings::IniFormat);
        board = std::make_unique<frmBlackBoard>(feedback, random, store.get());
        board->show();
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board.get()));
    }

    // Answers the problem on the board correctly (it is an Add problem).
    void answerCorrectly()
    {
        const int sum = label("lblTopNum")->text().toInt() + label("lblBottomNum")->text().toInt();
        label("lblAns")->setText(QString::number(sum));
        child<QPushButton>("cmdGo")->click();
    }

    // Runs act on the completion dialog as soon as it is shown (it is modal).
    void onCompletionDialog(std::function<void(CompletionDialog *)> act, bool *seen)
    {
        *seen = false;
        auto *poll = new QTimer(this);
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, this, [poll, act, seen] {
            if (auto *dialog = qobject_cast<CompletionDialog *>(QApplication::activeModalWidget())) {
                poll->stop();
                poll->deleteLater();
                *seen = true;
                act(dialog);
            }
        });
        poll->start();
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
        board.reset();
        store.reset();
    }

    // ---- start ----------------------------------------------------------

    void startShowsFirstPicture()
    {
        PictureWindow *w = picture();
        QVERIFY(w);
        QVERIFY(QRegularExpression("^10[0-9]\\.bmp$").match(w->windowTitle()).hasMatch());
        QCOMPARE(board->pBmpFile(), mediaDirectory() + w->windowTitle());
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
        bool seen = false;
        for (int i = 1; i < n * n; ++i) {
            answerCorrectly();
            QVERIFY(!allWhite(w->drawing()));
        }
        QVERIFY(w->drawing() != w->picture());
        QCOMPARE(feedback.sounds.size(), sounds ? n * n - 1 : 0);

        QString scoreWhileOpen;
        QImage drawingWhileOpen, pictureWhileOpen;
        const QString before = caption();
        onCompletionDialog(
            [&](CompletionDialog *dialog) {
                scoreWhileOpen = label("lblScore")->text();
                drawingWhileOpen = w->drawing();
                pictureWhileOpen = w->picture();
                QCOMPARE(dialog->windowTitle(), QStringLiteral("You Did It ! "));
                dialog->restartButton()->click();
            },
            &seen);
        answerCorrectly();
        QVERIFY(seen);
        // Every pixel was uncovered, each piece once.
        QCOMPARE(drawingWhileOpen, pictureWhileOpen);
        // The score still showed the old count while the dialog was open.
        QCOMPARE(scoreWhileOpen, QStringLiteral("Correct= %1, Retries= 0").arg(n * n - 1));
        QCOMPARE(label("lblScore")->text(), QStringLiteral("Correct= %1, Retries= 0").arg(n * n));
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
        bool seen = false;
        onCompletionDialog([](CompletionDialog *dialog) { dialog->goToPictureButton()->click(); }, &seen);
        const QString before = caption();
        answerCorrectly();
        QVERIFY(seen);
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
        QSignalSpy ending(board.get(), &frmBlackBoard::programEnding);
        bool seen = false;
        onCompletionDialog([](CompletionDialog *dialog) { dialog->exitButton()->click(); }, &seen);
        for (int i = 0; i < 9 && !seen; ++i) {
            const int top = label("lblTopNum")->text().toInt();
            const int bottom = label("lblBottomNum")->text().toInt();
            label("lblAns")->setText(QString::number(top / bottom));
            child<QPushButton>("cmdGo")->click();
        }
        QVERIFY(seen);
        QCOMPARE(ending.count(), 1);
        // Nothing after the dialog ran: the last answer was not counted.
        QCOMPARE(label("lblScore")->text(), QStringLiteral("Correct= 8, Retries= 0"));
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
        const QRect frame = frameTwips(board.get());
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

    void gridSizeRestartsAtOnce()
    {
        answerCorrectly();
        answerCorrectly();
        const QString before = caption();
        item("mnu4by4")->trigger();
        QCOMPARE(board->iGridSize(), 4);
        QVERIFY(item("mnu4by4")->isChecked());
        QVERIFY(!item("mnu5by5")->isChecked());
        QVERIFY(caption() != before);
        QVERIFY(allWhite(picture()->drawing()));
        bool seen = false;
        onCompletionDialog([](CompletionDialog *dialog) { dialog->restartButton()->click(); }, &seen);
        for (int i = 0; i < 15; ++i)
            answerCorrectly();
        QVERIFY(!seen);
        answerCorrectly();
        QVERIFY(seen); // 16 pieces
        // The size already in force still restarts.
        const QString again = caption();
        item("mnu4by4")->trigger();
        QVERIFY(caption() != again);
    }

    void restartFromEitherWindow()
    {
        QStringList captions{caption()};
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
        QCOMPARE(board->iCorrect(), 1);
    }

    // ---- missing and broken pictures ---------------------------------------------

    void missingPictures()
    {
        board.reset();
        QDir(mediaDirectory()).removeRecursively();
        feedback.clear();
        makeBoard();
        QCOMPARE(feedback.messages.size(), 1);
        QCOMPARE(feedback.messages[0].text, QStringLiteral("Problem With Bitmap: ") + board->pBmpFile());
        QCOMPARE(feedback.messages[0].title, QStringLiteral("Chalkpad"));
        QCOMPARE(feedback.messages[0].style, BoxStyle::Plain);
        QVERIFY(board->pBmpFile().startsWith(mediaDirectory()));
        // No picture: a correct answer still counts, with a sound.
        feedback.clear();
        answerCorrectly();
        QVERIFY(feedback.messages.isEmpty());
        QCOMPARE(feedback.sounds.size(), 1);
        QCOMPARE(board->iCorrect(), 1);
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
        QVERIFY(board->pBmpFile() != mediaDirectory() + shown);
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
        QCOMPARE(board->iGridSize(), 5);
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
        QCOMPARE(board->iGridSize(), 8);
        QVERIFY(item("mnuNegNums")->isChecked());
        QVERIFY(child<QPushButton>("cmdNegSign")->isVisible());
        QVERIFY(!label("lblScore")->isVisible());
        QCOMPARE(label("lblSign")->text(), QStringLiteral("X"));
    }

    void handEditedStore()
    {
        board.reset();
        store.reset();
        QFile file(m_storeDir.filePath("chalkpad.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Startup]\nmnuAdd=False\nmnu5by5=False\nmnuBitmap=maybe\nmnuSounds=FALSE\n");
        file.close();
        makeBoard();
        QVERIFY(item("mnuAdd")->isChecked());   // some operation is always there
        QVERIFY(item("mnu5by5")->isChecked());  // and some grid size
        QVERIFY(item("mnuBitmap")->isChecked()); // garbage means the default
        QVERIFY(!item("mnuSounds")->isChecked());
        QVERIFY(label("lblTopNum")->text() != QStringLiteral("99"));
        QVERIFY(picture());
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
