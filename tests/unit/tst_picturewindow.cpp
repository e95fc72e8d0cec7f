// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbers.h"
#include "media/mediadir.h"
#include "platform/twips.h"
#include "reward/drawingsurface.h"
#include "reward/picturewindow.h"
#include "testsupport.h"

#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

class TestPictureWindow : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QImage m_picture;
    RecordingFeedback m_feedback;
    const QString m_text = QStringLiteral("The tiger is the largest cat.\nIt hunts alone.");

    QString mediaPath(const QString &name) const { return m_dir.filePath(name); }

    // A failed See Text / Hide Text: one plain "Sorry Charlie..." box with
    // this text, and the window back to its closed-text state.
    void verifyCouldNotOpen(const PictureWindow &w, const QString &text)
    {
        QCOMPARE(m_feedback.messages.size(), 1);
        QCOMPARE(m_feedback.messages.at(0).text, text);
        QCOMPARE(m_feedback.messages.at(0).title, QStringLiteral("Sorry Charlie..."));
        QCOMPARE(m_feedback.messages.at(0).style, BoxStyle::Plain);
        QVERIFY(w.textBox()->isHidden());
        QCOMPARE(w.toggleTextAction()->text(), QStringLiteral("See Text"));
    }
    void writeText(const QString &name, const QByteArray &bytes)
    {
        QFile file(mediaPath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_picture = noiseImage(QSize(120, 90), 3);
        QVERIFY(m_picture.save(mediaPath(QStringLiteral("103.bmp")), "BMP"));
    }
    void init()
    {
        m_feedback.clear();
        writeText(QStringLiteral("103.txt"), m_text.toUtf8());
    }

    // Window places are designed in twips; the screen's logical DPI turns
    // them into pixels (15 twips a pixel at 96 dpi).
    void twipsAtScreenResolution()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double dpi = screen->logicalDotsPerInch();
        QCOMPARE(twipsPerPixel(), 1440.0 / dpi);
        if (qFuzzyCompare(dpi, 96.0)) {
            QCOMPARE(twipsPerPixel(), 15.0);
            QCOMPARE(twipsToPixels(1188), 79);
            QCOMPARE(twipsToPixels(84), 6);
        }
        QCOMPARE(twipsToPixels(pixelsToTwips(123)), 123);
        QCOMPARE(screenSizeTwips(), QSize(qRound(screen->geometry().width() * twipsPerPixel()),
                                          qRound(screen->geometry().height() * twipsPerPixel())));
    }

    void designedState()
    {
        PictureWindow w(m_feedback, m_dir.path());
        QCOMPARE(w.windowTitle(), QString());
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));

        const QList<QAction *> items = w.menuBar()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0), w.restartAction());
        QCOMPARE(items.at(1), w.toggleTextAction());
        QCOMPARE(w.restartAction()->text(), QStringLiteral("&Restart"));
        QCOMPARE(w.toggleTextAction()->text(), QStringLiteral("See Text"));
        QVERIFY(!w.restartAction()->menu() && !w.toggleTextAction()->menu());

        QPlainTextEdit *box = w.textBox();
        QVERIFY(box->isHidden());
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->geometry(),
                 QRect(twipsToPixels(12), twipsToPixels(84), twipsToPixels(1788), twipsToPixels(1188)));
        QCOMPARE(box->parentWidget(), w.centralWidget()); // placed in the client area, below the menu
    }

    void loadFitsAndPlaces_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("120x90") << QSize(120, 90);
        QTest::newRow("640x480") << QSize(640, 480);
        QTest::newRow("301x77") << QSize(301, 77);
    }
    // The whole picture shows below the menu bar, and the outer frame sits
    // 100 twips from the right edge, 450 above the bottom.
    void loadFitsAndPlaces()
    {
        QFETCH(QSize, size);
        const QImage picture = noiseImage(size, 11);
        const QString file = mediaPath(QStringLiteral("107.bmp"));
        QVERIFY(picture.save(file, "BMP"));

        PictureWindow w(m_feedback, m_dir.path());
        const Result<QSize> loaded = w.loadPicture(file);
        QVERIFY2(loaded.ok(), loaded.ok() ? "" : qPrintable(loaded.message()));
        QCOMPARE(*loaded, size);
        QCOMPARE(w.windowTitle(), QStringLiteral("107.bmp"));
        QCOMPARE(w.picture(), picture);
        QCOMPARE(w.pictureSize(), size);
        QCOMPARE(w.drawing().size(), size);
        QVERIFY(allWhite(w.drawing()));

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.centralWidget()->size(), size);
        QCOMPARE(w.centralWidget()->y(), w.menuBar()->geometry().bottom() + 1);

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect frame = w.frameGeometry();
        QCOMPARE(frame.right() + 1, screen.right() + 1 - twipsToPixels(100));
        QCOMPARE(frame.bottom() + 1, screen.bottom() + 1 - twipsToPixels(450));
        QFile::remove(file);
    }

    void failedLoadChangesNothing()
    {
        PictureWindow w(m_feedback, m_dir.path());
        QVERIFY(w.loadPicture(mediaPath(QStringLiteral("103.bmp"))).ok());
        const QRect before = w.geometry();
        const Result<QSize> failed = w.loadPicture(mediaPath(QStringLiteral("104.bmp")));
        QVERIFY(!failed);
        QVERIFY(!failed.message().isEmpty());
        QCOMPARE(w.windowTitle(), QStringLiteral("103.bmp"));
        QCOMPARE(w.picture(), m_picture);
        QCOMPARE(w.geometry(), before);
        QVERIFY(m_feedback.messages.isEmpty()); // the board says what went wrong
    }

    // See Text shows the text and flips the caption; Hide Text reads the
    // file again, so a text that has gone is reported either way.
    void seeAndHideText()
    {
        PictureWindow w(m_feedback, m_dir.path());
        QVERIFY(w.loadPicture(mediaPath(QStringLiteral("103.bmp"))).ok());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int height = w.textBox()->height();
        // What Read Aloud says: the text as the file has it, each time it is shown.
        QSignalSpy shown(&w, &PictureWindow::textShown);

        w.toggleTextAction()->trigger();
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), m_text);
        QCOMPARE(w.toggleTextAction()->text(), QStringLiteral("Hide Text"));
        QVERIFY(w.textBox()->isVisible());
        QCOMPARE(w.textBox()->toPlainText(), m_text);
        QCOMPARE(w.textBox()->width(), twipsToPixels(roundInt(pixelsToTwips(120) - 50)));
        QCOMPARE(w.textBox()->height(), height);

        w.toggleTextAction()->trigger();
        QCOMPARE(w.toggleTextAction()->text(), QStringLiteral("See Text"));
        QVERIFY(w.textBox()->isHidden());
        QVERIFY(m_feedback.messages.isEmpty());

        w.toggleText(); // the completion dialog's way in
        QVERIFY(w.textBox()->isVisible());
        QCOMPARE(shown.count(), 2); // not when hidden
        QVERIFY(QFile::remove(mediaPath(QStringLiteral("103.txt"))));
        w.toggleTextAction()->trigger();
        verifyCouldNotOpen(w, QStringLiteral("Could not open ") + m_dir.path() + QStringLiteral("/103.txt"));
        QCOMPARE(shown.count(), 2);
    }

    // The menu caption is only shown, never read back: in another language
    // See Text and Hide Text still take turns.
    void toggleWorksInAnyLanguage()
    {
        // Every text comes out changed, as in a language nobody wrote yet.
        class Pseudo : public QTranslator {
        public:
            QString translate(const char *, const char *source, const char *, int) const override
            {
                return QStringLiteral("[") + QString::fromUtf8(source) + u']';
            }
            bool isEmpty() const override { return false; }
        } pseudo;
        QVERIFY(QCoreApplication::installTranslator(&pseudo));
        PictureWindow w(m_feedback, m_dir.path());
        QVERIFY(w.loadPicture(mediaPath(QStringLiteral("103.bmp"))).ok());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.toggleTextAction()->text(), QStringLiteral("[See Text]"));
        for (const bool shown : {true, false, true}) {
            w.toggleTextAction()->trigger();
            QCOMPARE(w.textBox()->isVisible(), shown);
            QCOMPARE(w.toggleTextAction()->text(),
                     shown ? QStringLiteral("[Hide Text]") : QStringLiteral("[See Text]"));
        }
        w.clearForRestart();
        QVERIFY(w.textBox()->isHidden());
        QCOMPARE(w.toggleTextAction()->text(), QStringLiteral("[See Text]"));
        QCoreApplication::removeTranslator(&pseudo);
        QVERIFY(m_feedback.messages.isEmpty());
    }

    // Every See Text shows the file as it is now, from the top, whether or
    // not it changed since the last time.
    void seeTextAgainShowsTheFileFromTheTop()
    {
        QByteArray lines;
        for (int i = 0; i < 200; ++i)
            lines += "Line " + QByteArray::number(i) + "\n";
        writeText(QStringLiteral("103.txt"), lines);
        PictureWindow w(m_feedback, m_dir.path());
        QVERIFY(w.loadPicture(mediaPath(QStringLiteral("103.bmp"))).ok());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QScrollBar *bar = w.textBox()->verticalScrollBar();

        w.toggleText();
        bar->setValue(bar->maximum());
        QVERIFY(bar->value() > 0);
        w.toggleText();
        w.toggleText();
        QCOMPARE(w.textBox()->toPlainText(), QString::fromLatin1(lines));
        QCOMPARE(bar->value(), 0);

        writeText(QStringLiteral("103.txt"), "Changed.");
        w.toggleText();
        w.toggleText();
        QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("Changed."));
        QVERIFY(m_feedback.messages.isEmpty());
    }

    void missingTextAtSeeText()
    {
        QVERIFY(QFile::remove(mediaPath(QStringLiteral("103.txt"))));
        PictureWindow w(m_feedback, m_dir.path() + QStringLiteral("/"));
        QVERIFY(w.loadPicture(mediaPath(QStringLiteral("103.bmp"))).ok());
        w.toggleText();
        verifyCouldNotOpen(w, QStringLiteral("Could not open ") + m_dir.path() + QStringLiteral("/103.txt"));
    }

    // A picture the user has no text for reads the shipped one; the user's
    // own text, once there, is read instead.
    void textFromTheShippedPackUnlessTheUserHasOne()
    {
        QTemporaryDir pack;
        QVERIFY(pack.isValid());
        QFile shipped(pack.filePath(QStringLiteral("103.txt")));
        QVERIFY(shipped.open(QIODevice::WriteOnly));
        shipped.write("The shipped text.");
        shipped.close();
        setShippedMediaDirectories({pack.path()});
        QVERIFY(QFile::remove(mediaPath(QStringLiteral("103.txt"))));
        PictureWindow w(m_feedback, m_dir.path() + QStringLiteral("/"));
        QVERIFY(w.loadPicture(mediaPath(QStringLiteral("103.bmp"))).ok());
        w.toggleText();
        const QString fromPack = w.textBox()->toPlainText();
        writeText(QStringLiteral("103.txt"), m_text.toUtf8());
        w.toggleText();
        w.toggleText();
        const QString own = w.textBox()->toPlainText();
        setShippedMediaDirectories({});
        QVERIFY(m_feedback.messages.isEmpty());
        QCOMPARE(fromPack, QStringLiteral("The shipped text."));
        QCOMPARE(own, m_text);
    }

    // The box width in twips passes 16 bits from about 2188 pixels on; the
    // text still opens, in a box as wide as the window.
    void wideWindowOpensItsText()
    {
        PictureWindow w(m_feedback, m_dir.path());
        QVERIFY(w.loadPicture(mediaPath(QStringLiteral("103.bmp"))).ok());
        w.resize(int(40000 / twipsPerPixel()), w.height());
        w.toggleText();
        QVERIFY(m_feedback.messages.isEmpty());
        QCOMPARE(w.textBox()->toPlainText(), m_text);
        QCOMPARE(w.textBox()->width(), twipsToPixels(pixelsToTwips(w.width()) - 50));
    }

    // A piece lands at its own place and nowhere else, and stays there when
    // the window is painted again.
    void paintPieceCopiesExactlyThatRectangle()
    {
        PictureWindow w(m_feedback, m_dir.path());
        QVERIFY(w.loadPicture(mediaPath(QStringLiteral("103.bmp"))).ok());
        const QRect piece(40, 30, 40, 30);
        w.paintPiece(piece);
        const QImage drawing = w.drawing();
        for (int y = 0; y < drawing.height(); ++y)
            for (int x = 0; x < drawing.width(); ++x) {
                const QRgb expected = piece.contains(x, y) ? m_picture.pixel(x, y) : qRgb(255, 255, 255);
                if (drawing.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QImage shown = w.drawingSurface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.copy(QRect(QPoint(0, 0), m_picture.size())), drawing);

        w.paintPiece(QRect(100, 80, 40, 30)); // reaches past the picture: cut at its edge
        QCOMPARE(w.drawing().copy(100, 80, 20, 10), m_picture.copy(100, 80, 20, 10));
    }

    void clearForRestart()
    {
        PictureWindow w(m_feedback, m_dir.path());
        QVERIFY(w.loadPicture(mediaPath(QStringLiteral("103.bmp"))).ok());
        w.show();
        w.paintPiece(QRect(0, 0, 120, 90));
        w.toggleText();
        QVERIFY(w.textBox()->isVisible());
        QVERIFY(!allWhite(w.drawing()));

        w.clearForRestart();
        QVERIFY(allWhite(w.drawing()));
        QCOMPARE(w.drawing().size(), m_picture.size());
        QVERIFY(w.textBox()->isHidden());
        QCOMPARE(w.toggleTextAction()->text(), QStringLiteral("See Text"));
    }

    void restartAndCloseSignals()
    {
        PictureWindow w(m_feedback, m_dir.path());
        QSignalSpy restart(&w, &PictureWindow::restartRequested);
        QSignalSpy closed(&w, &PictureWindow::closedByUser);
        w.restartAction()->trigger();
        QCOMPARE(restart.size(), 1);

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.close(); // the program's own close
        QCOMPARE(closed.size(), 0);

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.windowHandle()->close(); // still the program's
        QCOMPARE(closed.size(), 0);

        // The frame's close button: the window system's event, which the
        // application delivers without making it the program's own.
        w.show();
        QCloseEvent fromFrame;
        QSpontaneKeyEvent::setSpontaneous(&fromFrame);
        QApplication::instance()->notify(&w, &fromFrame);
        QCOMPARE(closed.size(), 1);
        QVERIFY(fromFrame.isAccepted());
    }
};

QTEST_MAIN(TestPictureWindow)
#include "tst_picturewindow.moc"
