// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/answercheck.h"
#include "board/program.h"
#include "common/translations.h"
#include "parents/parentwindow.h"
#include "reward/completiondialog.h"
#include "reward/picturewindow.h"
#include "settings/zoom.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The programs in each language they speak: what the pupil reads, that it
// fits, that every menu's access keys differ, and that the language never
// leaks into the stored options.
class TestTranslations : public QObject {
    Q_OBJECT
    RecordingFeedback feedback;
    ScriptedRandom random;
    QTemporaryDir m_dir;

    static QStringList languages()
    {
        return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};
    }

    static void speak(const QString &language)
    {
        QLocale::setDefault(QLocale(language));
        installTranslations(QCoreApplication::instance(), QLocale(language));
    }

    static QStringList texts(const QList<QAction *> &actions)
    {
        QStringList result;
        for (const QAction *action : actions)
            if (!action->isSeparator())
                result << action->text();
        return result;
    }

    // The letters after & in captions, which must differ within one menu.
    static void accessKeysDiffer(const QStringList &captions, const QString &where)
    {
        QHash<QChar, QString> taken;
        for (const QString &caption : captions) {
            const qsizetype at = caption.indexOf(u'&');
            if (at < 0 || at + 1 >= caption.size())
                continue;
            QVERIFY2(caption.indexOf(u'&', at + 1) < 0, qPrintable(where + QStringLiteral(": two & in ") + caption));
            const QChar key = caption.at(at + 1).toLower();
            QVERIFY2(!taken.contains(key),
                     qPrintable(
                         QStringLiteral("%1: %2 and %3 share the key %4").arg(where, taken.value(key), caption, key)));
            taken.insert(key, caption);
        }
    }

    // Whether a button shows its whole caption: the text and the style's
    // margins and frame within the button's width.
    static void captionFits(const QPushButton *button, const QString &where)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        const QStyle *style = button->style();
        const QString shown = QString(button->text()).remove(u'&');
        const int needed = button->fontMetrics().horizontalAdvance(shown)
                           + style->pixelMetric(QStyle::PM_ButtonMargin, &option, button)
                           + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        QVERIFY2(
            needed <= button->width(),
            qPrintable(
                QStringLiteral("%1: \"%2\" needs %3 px of %4").arg(where, shown).arg(needed).arg(button->width())));
    }

    static void textFits(const QLabel *label, const QString &text, const QString &where)
    {
        const int needed = label->fontMetrics().horizontalAdvance(text);
        QVERIFY2(needed <= label->contentsRect().width(), qPrintable(QStringLiteral("%1: \"%2\" needs %3 px of %4")
                                                                         .arg(where, text)
                                                                         .arg(needed)
                                                                         .arg(label->contentsRect().width())));
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init()
    {
        feedback.clear();
        random = ScriptedRandom();
    }
    void cleanupTestCase() { speak(QStringLiteral("en")); }

    // What a child sees first and most: the menu bar, the box after a wrong
    // answer, and the dialog at the end of a picture.
    void shown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QString>("wrongText");
        QTest::addColumn<QString>("wrongTitle");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("doneTitle");
        QTest::addColumn<QStringList>("doneButtons");
        QTest::addColumn<QString>("seeText");
        // English is the source: exactly the texts the program always had.
        QTest::newRow("en") << "en"
                            << "My Math Board" << QStringList {"&Program", "&Math", "&Options", "&View"} << "Try Again!"
                            << "Ooops"
                            << "Correct= 0, Retries= 1"
                            << "You Did It ! " << QStringList {"Restart", "Go To Picture", "Exit Program"}
                            << "See Text";
        // A language that has no translation gets English.
        QTest::newRow("ja") << "ja"
                            << "My Math Board" << QStringList {"&Program", "&Math", "&Options", "&View"} << "Try Again!"
                            << "Ooops"
                            << "Correct= 0, Retries= 1"
                            << "You Did It ! " << QStringList {"Restart", "Go To Picture", "Exit Program"}
                            << "See Text";
        QTest::newRow("de") << "de"
                            << "Meine Rechentafel" << QStringList {"&Programm", "&Rechnen", "&Optionen", "&Ansicht"}
                            << "Versuch es noch mal!"
                            << "Hoppla"
                            << "Richtig= 0, Wiederholungen= 1"
                            << "Geschafft!" << QStringList {"Neu starten", "Zum Bild", "Beenden"} << "Text zeigen";
        QTest::newRow("fr") << "fr"
                            << "Mon tableau de calcul"
                            << QStringList {"&Programme", "&Calcul", "&Options", "&Affichage"} << "Essaie encore\u00a0!"
                            << "Oups"
                            << "Justes= 0, Erreurs= 1"
                            << "Tu as réussi\u00a0!" << QStringList {"Rejouer", "Voir l’image", "Quitter"}
                            << "Voir le texte";
        QTest::newRow("es") << "es"
                            << "Mi pizarra de matemáticas"
                            << QStringList {"&Programa", "&Matemáticas", "&Opciones", "&Ver"} << "¡Inténtalo otra vez!"
                            << "¡Uy!"
                            << "Aciertos= 0, Fallos= 1"
                            << "¡Lo conseguiste!" << QStringList {"Reiniciar", "Ver el dibujo", "Salir"}
                            << "Ver el texto";
        // The language of a region: Austrian German is German.
        QTest::newRow("de_AT") << "de_AT"
                               << "Meine Rechentafel" << QStringList {"&Programm", "&Rechnen", "&Optionen", "&Ansicht"}
                               << "Versuch es noch mal!"
                               << "Hoppla"
                               << "Richtig= 0, Wiederholungen= 1"
                               << "Geschafft!" << QStringList {"Neu starten", "Zum Bild", "Beenden"} << "Text zeigen";
    }
    void shown()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QStringList, menus);
        QFETCH(QString, wrongText);
        QFETCH(QString, wrongTitle);
        QFETCH(QString, score);
        QFETCH(QString, doneTitle);
        QFETCH(QStringList, doneButtons);
        QFETCH(QString, seeText);
        speak(language);

        Program program(feedback, random);
        BoardWindow &board = program.board();
        QCOMPARE(board.windowTitle(), title);
        QCOMPARE(texts(board.menuBar()->actions()), menus);

        random.script({3, 4});
        namedChild<QAction>(&board, QStringLiteral("mnuAdd"))->trigger();
        namedChild<QPushButton>(&board, QStringLiteral("keypad8"))->click();
        feedback.clear();
        namedChild<QPushButton>(&board, QStringLiteral("goButton"))->click();
        QCOMPARE(feedback.messages.size(), 1);
        QCOMPARE(feedback.messages.front().text, wrongText);
        QCOMPARE(feedback.messages.front().title, wrongTitle);
        QCOMPARE(namedChild<QLabel>(&board, QStringLiteral("scoreLabel"))->text(), score);

        CompletionDialog dialog(random);
        QCOMPARE(dialog.windowTitle(), doneTitle);
        QStringList buttons;
        for (const QPushButton *button : dialog.findChildren<QPushButton *>())
            buttons << button->text();
        QCOMPARE(buttons, doneButtons);

        PictureWindow picture(feedback, m_dir.path());
        QCOMPARE(picture.toggleTextAction()->text(), seeText);
    }

    // Qt's own texts come in the same language: the button of every
    // message box the board shows.
    void messageBoxButton_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("ok");
        QTest::newRow("en") << "en"
                            << "OK";
        QTest::newRow("es") << "es"
                            << "Aceptar";
    }
    void messageBoxButton()
    {
        QFETCH(QString, language);
        QFETCH(QString, ok);
        speak(language);
        QMessageBox box(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text().remove(u'&'), ok);
    }

    // Every menu of both windows, and the parents' window's buttons, in
    // every language: no two captions share an access key.
    void accessKeys_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : languages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void accessKeys()
    {
        QFETCH(QString, language);
        speak(language);
        Program program(feedback, random);
        BoardWindow &board = program.board();
        accessKeysDiffer(texts(board.menuBar()->actions()), QStringLiteral("menu bar"));
        for (const QMenu *menu : board.findChildren<QMenu *>())
            accessKeysDiffer(texts(menu->actions()), menu->title());

        PictureWindow picture(feedback, m_dir.path());
        accessKeysDiffer(texts(picture.menuBar()->actions()), QStringLiteral("picture window"));

        ParentPicturesWindow parents(feedback, m_dir.path());
        QStringList captions;
        for (const QPushButton *button : parents.findChildren<QPushButton *>())
            captions << button->text();
        for (const QLabel *label : parents.findChildren<QLabel *>())
            if (label->buddy())
                captions << label->text();
        accessKeysDiffer(captions, QStringLiteral("parents' window"));
    }

    // The board's controls and the dialog's buttons have fixed sizes that
    // grow with the zoom; no caption may be cut off, at the normal size or
    // the largest.
    void captionsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("zoom");
        for (const QString &language : languages())
            for (int zoom : {zoomSteps.front(), zoomSteps.back()})
                QTest::addRow("%s %d%%", qPrintable(language), zoom) << language << zoom;
    }
    void captionsFit()
    {
        QFETCH(QString, language);
        QFETCH(int, zoom);
        speak(language);
        Program program(feedback, random);
        BoardWindow &board = program.board();
        board.setZoom(zoom);
        QCOMPARE(board.zoom(), zoom); // the test's screen has room for the largest
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        for (const QPushButton *button : board.findChildren<QPushButton *>())
            captionFits(button, QStringLiteral("board"));
        // The menu bar is as wide as the board; a longer caption would push
        // a menu onto a second row and the board down.
        const QList<QAction *> menus = board.menuBar()->actions();
        QCOMPARE(board.menuBar()->actionGeometry(menus.constLast()).top(),
                 board.menuBar()->actionGeometry(menus.constFirst()).top());
        const QLabel *score = namedChild<QLabel>(&board, QStringLiteral("scoreLabel"));
        textFits(score, score->text(), QStringLiteral("score"));
        textFits(score, scoreText(99999, 99999), QStringLiteral("score"));
        // A child's name at the top of the board, clear of every other control.
        board.setChildName(QStringLiteral("Maximilian"));
        const QLabel *name = namedChild<QLabel>(&board, QStringLiteral("childLabel"));
        textFits(name, name->text(), QStringLiteral("child's name"));
        for (const QWidget *other : name->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(other == name || !other->geometry().intersects(name->geometry()), qPrintable(other->objectName()));
        // With numbers up to 12 a problem reaches three digits and a sign:
        // 12 x 12 = 144, 144 / 12, -144 when negatives are on.
        for (const char *name : {"topLabel", "bottomLabel", "answerLabel"}) {
            const QLabel *number = namedChild<QLabel>(&board, QLatin1String(name));
            for (const QString &text : {QStringLiteral("144"), QStringLiteral("-144")})
                textFits(number, text, QLatin1String(name));
        }

        CompletionDialog dialog(random, nullptr, zoom / 100.0);
        for (const QPushButton *button : dialog.findChildren<QPushButton *>())
            captionFits(button, QStringLiteral("completion dialog"));
    }

    // The options file is a format of its own: the same bytes whatever the
    // language the board was used in.
    void storedOptionsSameInEveryLanguage()
    {
        QByteArray english;
        for (const QString &language : languages()) {
            speak(language);
            const QString path = m_dir.filePath(language + QStringLiteral(".conf"));
            {
                QSettings store(path, QSettings::IniFormat);
                Program program(feedback, random, &store);
                BoardWindow &board = program.board();
                for (const char *name : {"mnuMultiply", "mnuNegNums", "mnu7by7", "mnuSounds"})
                    namedChild<QAction>(&board, QLatin1String(name))->trigger();
                board.close();
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(bytes.contains("mnuMultiply=True"));
            if (english.isEmpty())
                english = bytes;
            QCOMPARE(bytes, english);
        }
    }

    // English users, and users who put English first, get no translation
    // and no language folder for media texts; others get theirs, best first.
    void mediaLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("firstFolder");
        QTest::newRow("en") << "en_GB"
                            << "";
        QTest::newRow("C") << "C"
                           << "";
        QTest::newRow("de") << "de"
                            << "de_DE";
        QTest::newRow("de_AT") << "de_AT"
                               << "de_AT";
        QTest::newRow("fr_CA") << "fr_CA"
                               << "fr_CA";
    }
    void mediaLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QString, firstFolder);
        const QStringList folders = mediaLanguageFolders(QLocale(language));
        QCOMPARE(folders.value(0), firstFolder);
        if (!firstFolder.isEmpty())
            QVERIFY(folders.contains(firstFolder.left(2)));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
