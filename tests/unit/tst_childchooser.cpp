// SPDX-License-Identifier: GPL-3.0-or-later
// The question before the board when a household has several children:
// the digits choose, the names are shown as the parents wrote them.
#include "board/childchooser.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

namespace {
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
} // namespace

class TestChildChooser : public QObject {
    Q_OBJECT

private slots:
    void keysAndClicks_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("key"); // a key, or "click N"
        QTest::addColumn<int>("chosen");
        const QStringList two {QStringLiteral("Ann"), QStringLiteral("Ben")};
        QStringList eleven;
        for (int i = 1; i <= 11; ++i)
            eleven << QStringLiteral("Kid %1").arg(i);
        QTest::newRow("1 is the first") << two << "1" << 0;
        QTest::newRow("2 is the second") << two << "2" << 1;
        QTest::newRow("a digit without a child") << two << "3" << -1;
        QTest::newRow("0 is nobody") << two << "0" << -1;
        QTest::newRow("a letter is nobody") << two << "b" << -1;
        QTest::newRow("9 of eleven") << eleven << "9" << 8;
        QTest::newRow("the eleventh by its button") << eleven << "click 11" << 10;
    }
    void keysAndClicks()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, key);
        QFETCH(int, chosen);
        ChildChooser chooser(names);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        if (key.startsWith(QLatin1String("click ")))
            QTest::mouseClick(chooser.buttons().at(key.mid(6).toInt() - 1), Qt::LeftButton);
        else
            QTest::keyClicks(&chooser, key);
        QCOMPARE(chooser.chosen(), chosen);
        QCOMPARE(chooser.result() == QDialog::Accepted, chosen >= 0);
    }

    // The question as a sentence, and a ring around the key with the focus
    // that a child sees: 3 pixels, and 7:1 against the green around it,
    // where the other keys have none. Esc chooses nobody.
    void questionAndFocusRing()
    {
        ChildChooser chooser({QStringLiteral("Ann"), QStringLiteral("Ben")});
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QCOMPARE(chooser.findChild<QLabel *>(QStringLiteral("question"))->text(), QStringLiteral("Who is practising?"));
        QTRY_VERIFY(chooser.buttons().first()->hasFocus());
        const QImage shown = chooser.grab().toImage();
        const QRgb green = shown.pixel(2, 2);
        const auto edge = [&](const QPushButton *button, int inset) {
            const QRect r(button->mapTo(&chooser, QPoint(0, 0)), button->size());
            return shown.pixel(r.left() + inset, r.center().y());
        };
        for (int inset : {0, 1, 2}) {
            QVERIFY2(contrast(edge(chooser.buttons().at(0), inset), green) >= 7.0, qPrintable(QString::number(inset)));
            QCOMPARE(edge(chooser.buttons().at(1), inset), green);
        }
        QTest::keyClick(&chooser, Qt::Key_Escape);
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
        QCOMPARE(chooser.chosen(), -1);
    }

    // A large household on a small screen: the buttons stand in columns
    // that fit its height (18 children took 1,668 px in one column), and
    // where even the columns are too wide, the list scrolls to the button
    // the keyboard reaches.
    void manyChildrenFitTheScreen_data()
    {
        QTest::addColumn<int>("children");
        QTest::addColumn<QSize>("screen"); // the room the screen has for windows
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("18 on 1280 x 1024") << 18 << QSize(1280, 1024) << false;
        QTest::newRow("18 on 1280 x 1024 with a panel") << 18 << QSize(1280, 990) << false;
        QTest::newRow("18 on 800 x 600") << 18 << QSize(800, 600) << true;
        QTest::newRow("40 on 1024 x 768") << 40 << QSize(1024, 768) << true;
        QTest::newRow("3 on 800 x 600") << 3 << QSize(800, 600) << false;
    }
    void manyChildrenFitTheScreen()
    {
        QFETCH(int, children);
        QFETCH(QSize, screen);
        QFETCH(bool, scrolls);
        QStringList names;
        for (int i = 1; i <= children; ++i)
            names << QStringLiteral("Child number %1").arg(i);
        ChildChooser chooser(names);
        chooser.arrangeFor(screen);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        chooser.activateWindow();
        // The window and a title bar above it.
        QVERIFY2(chooser.height() + 48 <= screen.height() && chooser.width() <= screen.width(),
                 qPrintable(QStringLiteral("%1 x %2").arg(chooser.width()).arg(chooser.height())));
        const auto onScreen = [&](const QPushButton *button) {
            const QWidget *viewport = button->parentWidget()->parentWidget();
            const QRect inView(button->mapTo(viewport, QPoint(0, 0)), button->size());
            return viewport->rect().contains(inView)
                   && chooser.rect().contains(QRect(button->mapTo(&chooser, QPoint(0, 0)), button->size()));
        };
        int seen = 0;
        for (const QPushButton *button : chooser.buttons())
            seen += onScreen(button) ? 1 : 0;
        QCOMPARE(seen < children, scrolls);
        // The first nine go down the first column, in order.
        for (int i = 1; i < std::min(children, 9); ++i)
            QVERIFY(chooser.buttons().at(i)->y() > chooser.buttons().at(i - 1)->y()
                    || chooser.buttons().at(i)->x() > chooser.buttons().at(i - 1)->x());
        // Tab goes through every child, and each one it reaches is shown.
        QTRY_VERIFY(chooser.buttons().first()->hasFocus());
        for (int i = 1; i < children; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(chooser.buttons().at(i)->hasFocus(), qPrintable(QString::number(i)));
            QTRY_VERIFY2(onScreen(chooser.buttons().at(i)), qPrintable(QString::number(i)));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
        QCOMPARE(chooser.chosen(), std::min(children, 9) == 9 ? 8 : -1);
    }

    // "Tom & Jerry" is a name, not an access key; past nine there is no digit.
    void namesAsGiven()
    {
        QStringList names;
        for (int i = 1; i <= 9; ++i)
            names << QStringLiteral("Kid %1").arg(i);
        names << QStringLiteral("Tom & Jerry") << QStringLiteral("Zoë");
        ChildChooser chooser(names);
        QCOMPARE(chooser.buttons().size(), 11);
        QCOMPARE(chooser.buttons().at(0)->text(), QStringLiteral("1   Kid 1"));
        QCOMPARE(chooser.buttons().at(9)->text(), QStringLiteral("Tom && Jerry"));
        QCOMPARE(chooser.buttons().at(10)->text(), QStringLiteral("Zoë"));
    }
};

QTEST_MAIN(TestChildChooser)
#include "tst_childchooser.moc"
