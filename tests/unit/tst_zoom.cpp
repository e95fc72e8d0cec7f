// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/zoom.h"

#include <QtTest>

// The zoom steps: which comes next either way, what fits a screen, and
// which written percentages are zooms at all.
class TestZoom : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs this slot with steps() by the _data suffix and runs steps() once per row.
    // QFETCH looks the columns up by name and type, so a renamed column has to change in both
    // places.
    void steps_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("bigger");
        QTest::addColumn<int>("smaller");
        // At the lowest step the smaller zoom stays at 100; it does not drop below or wrap round.
        QTest::newRow("normal") << 100 << 300 << 125 << 100;
        QTest::newRow("125") << 125 << 300 << 150 << 100;
        QTest::newRow("150 to 200, not 175") << 150 << 300 << 200 << 125;
        QTest::newRow("200") << 200 << 300 << 250 << 150;
        QTest::newRow("largest") << 300 << 300 << 300 << 250;
        QTest::newRow("at the cap") << 200 << 200 << 200 << 150;
        // From 150 the next step is 200, which is over the cap of 190, so the zoom stays at 150
        // and is not set to 190.
        QTest::newRow("cap between steps") << 150 << 190 << 150 << 125;
        // A screen that shrank (another monitor) brings a bigger board down.
        QTest::newRow("above the cap") << 250 << 150 << 150 << 200;
        QTest::newRow("screen too small for 100") << 100 << 100 << 100 << 100;
    }
    void steps()
    {
        QFETCH(int, zoom);
        QFETCH(int, cap);
        QFETCH(int, bigger);
        QFETCH(int, smaller);
        QCOMPARE(biggerZoom(zoom, cap), bigger);
        QCOMPARE(smallerZoom(zoom), smaller);
    }

    void capped_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("capped");
        QTest::newRow("fits") << 150 << 300 << 150;
        QTest::newRow("down to the cap") << 300 << 200 << 200;
        // The cap of 240 lies between 200 and 250, and a result has to be a step, so 200 comes
        // out.
        QTest::newRow("down to the step below a cap between steps") << 300 << 240 << 200;
        // The floor of 100 wins over the cap when the two conflict.
        QTest::newRow("never below 100") << 150 << 80 << 100;
    }
    void capped()
    {
        QFETCH(int, zoom);
        QFETCH(int, cap);
        QFETCH(int, capped);
        QCOMPARE(cappedZoom(zoom, cap), capped);
    }

    void largestFitting_data()
    {
        // The board's outer size at 100 %, at 96 dpi with a menu bar and a
        // title bar: 324 x 310.
        QTest::addColumn<QSize>("normal");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("largest");
        const QSize board(324, 310);
        QTest::newRow("1920 x 1040") << board << QSize(1920, 1040) << 300;
        // At 200 % the board is 648 x 620 and fits; at 250 % its height is 775, more than 728.
        QTest::newRow("1366 x 728") << board << QSize(1366, 728) << 200;
        QTest::newRow("1024 x 740") << board << QSize(1024, 740) << 200;
        QTest::newRow("exactly 250 % high") << board << QSize(2000, 775) << 250;
        QTest::newRow("one pixel short of 250 %") << board << QSize(2000, 774) << 200;
        QTest::newRow("width decides") << board << QSize(500, 2000) << 150;
        // 125 % of 325 is 406.25, so a width of 406 is too small. Rounding the size down would
        // wrongly accept it.
        QTest::newRow("exactly 125 % of an odd width") << QSize(325, 100) << QSize(406, 1000) << 100;
        QTest::newRow("too small for the board") << board << QSize(300, 200) << 100;
        // A default QSize is invalid, with -1 for both sides, and still has to give 100.
        QTest::newRow("no screen area") << board << QSize() << 100;
    }
    void largestFitting()
    {
        QFETCH(QSize, normal);
        QFETCH(QSize, available);
        QFETCH(int, largest);
        QCOMPARE(largestFittingZoom(normal, available), largest);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zoom"); // 0: not a zoom
        for (int step : zoomSteps)
            QTest::addRow("%d", step) << QString::number(step) << step;
        QTest::newRow("spaces") << " 150 " << 150;
        QTest::newRow("between steps") << "175" << 0;
        QTest::newRow("below 100") << "50" << 0;
        QTest::newRow("above 300") << "400" << 0;
        QTest::newRow("percent sign") << "150%" << 0;
        QTest::newRow("factor") << "1.5" << 0;
        QTest::newRow("word") << "big" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("negative") << "-150" << 0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(int, zoom);
        // No real zoom is 0, so 0 can stand for an empty result in the table.
        QCOMPARE(parseZoom(text).value_or(0), zoom);
    }
};

QTEST_GUILESS_MAIN(TestZoom)
#include "tst_zoom.moc"
