// SPDX-License-Identifier: GPL-3.0-or-later
// The question before the board when a household has several children:
// the digits choose, the names are shown as the parents wrote them.
#include "board/childchooser.h"

#include <QPushButton>
#include <QTest>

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
