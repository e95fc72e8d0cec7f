// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mediadir.h"
#include "media/packsums.h"
#include "parents/parentwindow.h"
#include "parents/picturereplace.h"
#include "tools/mediapack.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>
#include "testsupport.h"

namespace {

// Replaces the whole text as a parent typing it would, so the box counts
// it as edited.
void retype(QPlainTextEdit *edit, const QString &text)
{
    edit->selectAll();
    edit->insertPlainText(text);
}

// The checksum list the build writes beside the pack, here from the
// generator's own bytes.
bool writeSampleChecksums(const QString &directory)
{
    QByteArray list;
    for (const QString &name : mediaPackFileNames())
        list += QCryptographicHash::hash(mediaPackFile(name), QCryptographicHash::Sha256).toHex() + "  " + name.toUtf8()
                + '\n';
    return QDir().mkpath(directory) && writeAll(QDir(directory).filePath(QString(kPackChecksumsName)), list);
}

// Takes the URLs the window asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class TestParentWindow : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_photo; // a family photo, 1200 x 900
    QString m_sums; // a pack folder with the checksums alone
    RecordingFeedback m_feedback;

    QToolButton *slotButton(ParentPicturesWindow &w, int slot)
    {
        return namedChild<QToolButton>(&w, QStringLiteral("slot%1").arg(slot));
    }
    void drop(QWidget *target, const QString &path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }

private slots:
    // The family's folder starts as chalkpad-media writes it, the samples;
    // they are told from the family's own by the checksums of a pack that
    // holds nothing else, so no pack file stands in for one taken away.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_sums = m_dir.filePath(QStringLiteral("sums-only"));
        QVERIFY(writeSampleChecksums(m_sums));
    }

    void cleanup() { setShippedMediaDirectories({}); }

    void init()
    {
        QVERIFY(m_dir.isValid());
        setShippedMediaDirectories({m_sums});
        m_folder = m_dir.filePath(QStringLiteral("locker"));
        QDir(m_folder).removeRecursively();
        const MediaPackReport pack = fillMediaPack(m_folder);
        QVERIFY(pack.errors.isEmpty());
        m_photo = m_dir.filePath(QStringLiteral("rex.png"));
        QImage photo = noiseImage(QSize(1200, 900), 3);
        QVERIFY(photo.save(m_photo));
        m_feedback.clear();
    }

    // Each slot shows whose picture it is and the first line of its text.
    void slotsShowOwnSampleOrMissing()
    {
        QVERIFY(replaceSlotPicture(m_folder, 103, m_photo));
        QVERIFY(writeSlotText(m_folder, 103, QStringLiteral("\n  Rex the dog  \nsecond line")));
        QVERIFY(QFile::remove(QDir(m_folder).filePath(QStringLiteral("105.bmp"))));
        QVERIFY(QFile::remove(QDir(m_folder).filePath(QStringLiteral("105.txt"))));
        QVERIFY(writeAll(QDir(m_folder).filePath(QStringLiteral("106.bmp")), "BM not really"));
        // A link that leads nowhere is the family's, as the board reports
        // it, not the sample.
        QVERIFY(QFile::remove(QDir(m_folder).filePath(QStringLiteral("107.bmp"))));
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("gone.bmp")),
                            QDir(m_folder).filePath(QStringLiteral("107.bmp"))));

        ParentPicturesWindow w(m_feedback, m_folder);
        QTRY_VERIFY(w.isIdle());
        const struct {
            int slot;
            QString mark;
            QString line;
        } expected[] = {
            {100, QStringLiteral("100 \u00b7 sample"), QStringLiteral("This is a little yellow house")},
            {103, QStringLiteral("103 \u00b7 own picture"), QStringLiteral("Rex the dog")},
            {105, QStringLiteral("105 \u00b7 no picture"), QStringLiteral("(no text)")},
            {106, QStringLiteral("106 \u00b7 cannot be shown"), QStringLiteral("Choo choo! Here comes")},
            {107, QStringLiteral("107 \u00b7 cannot be shown"), QString()},
        };
        for (const auto &e : expected) {
            const QString text = slotButton(w, e.slot)->text();
            QVERIFY2(text.startsWith(e.mark + QLatin1Char('\n')), qPrintable(text));
            QVERIFY2(text.section(QLatin1Char('\n'), 1).startsWith(e.line.left(20)), qPrintable(text));
        }
        QVERIFY(!slotButton(w, 103)->icon().isNull());
        QVERIFY2(slotButton(w, 107)->toolTip().contains(QLatin1String("link to nothing")),
                 qPrintable(slotButton(w, 107)->toolTip()));
        QVERIFY(m_feedback.messages.isEmpty());
    }

    // A picture file dropped on a slot becomes that slot's picture; a file
    // that is no picture is refused with a message and changes nothing.
    void droppingAFileReplacesThatSlot()
    {
        ParentPicturesWindow w(m_feedback, m_folder);
        QSignalSpy replaced(&w, &ParentPicturesWindow::pictureReplaced);
        drop(slotButton(w, 104), m_photo);
        QTRY_COMPARE(replaced.size(), 1);
        QCOMPARE(replaced[0], (QVariantList {104, true}));
        QCOMPARE(w.selectedSlot(), 104);
        QVERIFY(slotButton(w, 104)->isChecked());
        QVERIFY2(slotButton(w, 104)->text().startsWith(QStringLiteral("104 \u00b7 own picture")),
                 qPrintable(slotButton(w, 104)->text()));
        const QImage written(QDir(m_folder).filePath(QStringLiteral("104.bmp")));
        QCOMPARE(written.size(), QSize(1024, 768));
        QVERIFY(m_feedback.messages.isEmpty());

        const QString notes = m_dir.filePath(QStringLiteral("notes.png"));
        QVERIFY(writeAll(notes, "not a picture at all"));
        const QByteArray before = readAll(QDir(m_folder).filePath(QStringLiteral("107.bmp")));
        drop(slotButton(w, 107), notes);
        QTRY_COMPARE(replaced.size(), 2);
        QCOMPARE(replaced[1], (QVariantList {107, false}));
        QCOMPARE(m_feedback.messages.size(), 1);
        QVERIFY2(m_feedback.messages[0].text.contains(QDir::toNativeSeparators(notes)),
                 qPrintable(m_feedback.messages[0].text));
        QCOMPARE(m_feedback.messages[0].title, QStringLiteral("Chalkpad Pictures"));
        QCOMPARE(readAll(QDir(m_folder).filePath(QStringLiteral("107.bmp"))), before);
        QVERIFY(slotButton(w, 107)->text().contains(QStringLiteral("sample")));
    }

    // The text is saved with Save Text, or when the parent says so on
    // choosing another slot or closing; never behind the parent's back.
    void editedTextIsSaved()
    {
        ParentPicturesWindow w(m_feedback, m_folder);
        auto *text = namedChild<QPlainTextEdit>(&w, QStringLiteral("txtText"));
        auto *save = namedChild<QPushButton>(&w, QStringLiteral("cmdSaveText"));
        QVERIFY(w.selectSlot(102));
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("Whoosh!")));
        QVERIFY(!save->isEnabled());

        retype(text, QStringLiteral("Grandma's garden \u2013 in June"));
        QVERIFY(save->isEnabled());
        save->click();
        QVERIFY(!save->isEnabled());
        QCOMPARE(readAll(QDir(m_folder).filePath(QStringLiteral("102.txt"))),
                 QStringLiteral("Grandma's garden \u2013 in June").toUtf8());
        // The button shows the first line, shortened to the thumbnail's width.
        QVERIFY2(slotButton(w, 102)->text().section(QLatin1Char('\n'), 1).startsWith(QStringLiteral("Grandma's")),
                 qPrintable(slotButton(w, 102)->text()));

        const QString path = QDir(m_folder).filePath(QStringLiteral("102.txt"));
        retype(text, QStringLiteral("Changed, then left"));
        QVERIFY(!w.selectSlot(108));
        QCOMPARE(m_feedback.questions.size(), 1);
        QCOMPARE(w.selectedSlot(), 102);
        m_feedback.pendingAnswer(false); // keep editing
        QCOMPARE(w.selectedSlot(), 102);
        QCOMPARE(readAll(path), QStringLiteral("Grandma's garden \u2013 in June").toUtf8());
        QVERIFY(!w.selectSlot(108));
        m_feedback.pendingAnswer(true);
        QCOMPARE(w.selectedSlot(), 108);
        QCOMPARE(readAll(path), QByteArray("Changed, then left"));
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("It is winter")));
        QVERIFY(m_feedback.messages.isEmpty());

        // Undo Changes shows the saved text again, and a slot can be left.
        retype(text, QStringLiteral("Not wanted"));
        namedChild<QPushButton>(&w, QStringLiteral("cmdRevertText"))->click();
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("It is winter")));
        QVERIFY(w.selectSlot(102));

        // Tab leaves the box (a tab character in a picture's text was saved
        // into the family's file); Ctrl+Tab types one where it is wanted.
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(text->toPlainText().contains(QLatin1Char('\t')));
        QTest::keyClick(text, Qt::Key_Tab);
        QVERIFY(!text->hasFocus());
        QCOMPARE(text->toPlainText().count(QLatin1Char('\t')), 1);

        // Closing with an edit asks; no answer keeps the window and the edit.
        m_feedback.questions.clear();
        QVERIFY(!w.close());
        QCOMPARE(m_feedback.questions.size(), 1);
        m_feedback.pendingAnswer(false);
        QVERIFY(w.isVisible());
        QCOMPARE(readAll(path), QByteArray("Changed, then left"));
        QVERIFY(!w.close());
        m_feedback.pendingAnswer(true);
        QVERIFY(!w.isVisible());
        QVERIFY(readAll(path).startsWith("\t"));
    }

    // Without an installed pack there is no sample to go back to: the
    // window says so and the family's files stay.
    void useSampleWithoutAPackChangesNothing()
    {
        QVERIFY(replaceSlotPicture(m_folder, 101, m_photo));
        QVERIFY(writeSlotText(m_folder, 101, QStringLiteral("Our boat")));
        const QByteArray picture = readAll(QDir(m_folder).filePath(QStringLiteral("101.bmp")));
        ParentPicturesWindow w(m_feedback, m_folder);
        QVERIFY(w.selectSlot(101));
        auto *useSampleButton = namedChild<QPushButton>(&w, QStringLiteral("cmdUseSample"));
        QVERIFY(useSampleButton->isEnabled());
        useSampleButton->click();
        QCOMPARE(m_feedback.messages.size(), 1);
        QVERIFY2(m_feedback.messages[0].text.contains(QStringLiteral("There is no sample for 101.bmp")),
                 qPrintable(m_feedback.messages[0].text));
        QCOMPARE(readAll(QDir(m_folder).filePath(QStringLiteral("101.bmp"))), picture);
        QCOMPARE(readAll(QDir(m_folder).filePath(QStringLiteral("101.txt"))), QByteArray("Our boat"));
        QVERIFY(slotButton(w, 101)->text().startsWith(QStringLiteral("101 \u00b7 own picture")));
    }

    // Installed, the program brings the samples along: a folder that lacks
    // a picture shows the pack's (its text in the parent's language, as the
    // child will read it), and Use Sample takes the family's files away so
    // the board falls back to the pack.
    void installedPackStandsInForMissingFiles()
    {
        const QString pack = m_dir.filePath(QStringLiteral("pack"));
        if (!QFileInfo::exists(pack)) {
            QVERIFY(fillMediaPack(pack).errors.isEmpty());
            QVERIFY(writeSampleChecksums(pack));
        }
        const QString folder = m_dir.filePath(QStringLiteral("family"));
        QDir(folder).removeRecursively();
        QVERIFY(replaceSlotPicture(folder, 102, m_photo));
        QVERIFY(writeSlotText(folder, 102, QStringLiteral("Our rocket")));
        setShippedMediaDirectories({pack});
        QLocale::setDefault(QLocale(QStringLiteral("de")));
        const auto restore = qScopeGuard([] {
            setShippedMediaDirectories({});
            QLocale::setDefault(QLocale::c());
        });

        ParentPicturesWindow w(m_feedback, folder);
        const QString german
            = QString::fromUtf8(mediaPackFile(QStringLiteral("de/100.txt")).mid(3)).section(u'\r', 0, 0);
        QVERIFY(!german.isEmpty());
        const QString hundred = slotButton(w, 100)->text();
        QVERIFY2(hundred.startsWith(QStringLiteral("100 \u00b7 sample\n")), qPrintable(hundred));
        QVERIFY2(hundred.section(u'\n', 1).startsWith(german.left(20)), qPrintable(hundred));
        QVERIFY(!slotButton(w, 100)->icon().isNull());
        QVERIFY(slotButton(w, 102)->text().startsWith(QStringLiteral("102 \u00b7 own picture")));

        QVERIFY(w.selectSlot(102));
        auto *useSampleButton = namedChild<QPushButton>(&w, QStringLiteral("cmdUseSample"));
        useSampleButton->click();
        QVERIFY(m_feedback.messages.isEmpty());
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("102.bmp"))));
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("102.txt"))));
        QVERIFY(slotButton(w, 102)->text().startsWith(QStringLiteral("102 \u00b7 sample")));
        QVERIFY(!useSampleButton->isEnabled());
    }

    void openFolderShowsTheMediaFolder()
    {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        const QString folder = m_dir.filePath(QStringLiteral("not/yet/there"));
        ParentPicturesWindow w(m_feedback, folder);
        namedChild<QPushButton>(&w, QStringLiteral("cmdOpenFolder"))->click();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(recorder.opened, QList<QUrl> {QUrl::fromLocalFile(folder)});
        QVERIFY(QFileInfo(folder).isDir());
    }

    // A text that cannot be saved keeps the parent on that slot, told why,
    // with the old file as it was; the window stays open once.
    void aTextThatCannotBeSavedIsNotLost()
    {
        ParentPicturesWindow w(m_feedback, m_folder);
        QVERIFY(w.selectSlot(109));
        const QString path = QDir(m_folder).filePath(QStringLiteral("109.txt"));
        // A folder standing under the text's name: no file can be put there,
        // whoever runs the test.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        auto *text = namedChild<QPlainTextEdit>(&w, QStringLiteral("txtText"));
        retype(text, QStringLiteral("Party!"));
        QVERIFY(!w.selectSlot(100));
        m_feedback.pendingAnswer(true);
        QCOMPARE(w.selectedSlot(), 109);
        QVERIFY(slotButton(w, 109)->isChecked());
        QCOMPARE(text->toPlainText(), QStringLiteral("Party!"));
        QCOMPARE(m_feedback.messages.size(), 1);
        QVERIFY2(m_feedback.messages[0].text.contains(QDir::toNativeSeparators(path)),
                 qPrintable(m_feedback.messages[0].text));

        w.show();
        QVERIFY(!w.close());
        m_feedback.pendingAnswer(true);
        QCOMPARE(m_feedback.messages.size(), 2);
        QVERIFY(w.close());
        QVERIFY(QFileInfo(path).isDir());
    }

    // A picture is read beside the window's thread under a busy cursor, so
    // a large one (a 30000 x 30000 PNG froze the window for 9.9 s) leaves
    // the window answering; the slots take one picture at a time.
    void aPictureIsReadWhileTheWindowAnswers()
    {
        ParentPicturesWindow w(m_feedback, m_folder);
        QTRY_VERIFY(w.isIdle());
        QSignalSpy replaced(&w, &ParentPicturesWindow::pictureReplaced);
        const QByteArray before = readAll(QDir(m_folder).filePath(QStringLiteral("105.bmp")));
        QVERIFY(w.replacePicture(105, m_photo));
        QVERIFY(w.isReplacing());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QVERIFY(!w.replacePicture(106, m_photo));
        QVERIFY(!namedChild<QPushButton>(&w, QStringLiteral("cmdReplace"))->isEnabled());
        QCOMPARE(readAll(QDir(m_folder).filePath(QStringLiteral("105.bmp"))), before);

        QTRY_COMPARE(replaced.size(), 1);
        QCOMPARE(replaced[0], (QVariantList {105, true}));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(namedChild<QPushButton>(&w, QStringLiteral("cmdReplace"))->isEnabled());
        QCOMPARE(QImage(QDir(m_folder).filePath(QStringLiteral("105.bmp"))).size(), QSize(1024, 768));
        QVERIFY(m_feedback.messages.isEmpty());
    }

    // Ten large pictures made the window take 5.8 s to open and 6 s each
    // time it came back to the front: every thumbnail was made again, on the
    // window's thread. They are now made once, beside it, and kept until
    // their file changes.
    void thumbnailsAreMadeOnceAndKept()
    {
        ParentPicturesWindow w(m_feedback, m_folder);
        QVERIFY(!w.isIdle()); // the window is there before its thumbnails
        QTRY_VERIFY(w.isIdle());
        QSignalSpy made(&w, &ParentPicturesWindow::thumbnailMade);
        w.refresh(); // as when the window is activated again
        QVERIFY(w.isIdle());
        QTest::qWait(50);
        QCOMPARE(made.size(), 0);

        QVERIFY(replaceSlotPicture(m_folder, 108, m_photo));
        w.refresh();
        QTRY_COMPARE(made.size(), 1);
        QCOMPARE(made[0], QVariantList {108});
        QVERIFY(slotButton(w, 108)->text().startsWith(QStringLiteral("108 \u00b7 own picture")));
    }
};

QTEST_MAIN(TestParentWindow)
#include "tst_parentwindow.moc"
