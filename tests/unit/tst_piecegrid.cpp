// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/failure.h"
#include "common/random.h"
#include "reward/piecegrid.h"
#include "testsupport.h"

#include <QPainter>
#include <QtTest>
#include <deque>
#include <set>

namespace {

// Lists the labels of an n by n grid row by row. The row order is only a convenience: the test
// that uses it sorts both lists before comparing.
QStringList allLabels(int n)
{
    QStringList labels;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            labels << QStringLiteral("%1.%2").arg(r).arg(c);
    return labels;
}

// 'r.c', so a failed comparison reads like the grid.
QString label(PieceSpot piece)
{
    return QStringLiteral("%1.%2").arg(piece.row).arg(piece.col);
}

// The inverse of label(). It reads characters 0 and 2, so row and column must each be a single
// digit. That covers the largest grid built here, where n is 10 and indexes end at 9.
PieceSpot spot(const QString &label)
{
    return PieceSpot {label.at(0).digitValue(), label.at(2).digitValue()};
}

// Reads the cells in row order, so the list shows where each piece lies after the shuffle. The
// size comes from the grid itself, so a caller that expects a certain n has to check it
// separately.
QStringList gridLabels(const PieceGrid &grid)
{
    QStringList labels;
    for (int a = 0; a < grid.gridSize(); ++a)
        for (int b = 0; b < grid.gridSize(); ++b)
            labels << label(grid.piece(a, b));
    return labels;
}

} // namespace

// Each slot builds its own random source, grid or cursor, so the tests share no state and can run
// alone or in any order. ScriptedRandom hands out listed draws and logs the calls, for exact
// results; ClockRandom serves the tests whose checks hold for whatever order comes out.
class TestPieceGrid : public QObject {
    Q_OBJECT
private slots:
    // Seeded once, then ten draws from nine values, no clock mixing; each
    // draw swaps element i with the drawn element.
    void orderShuffleFollowsDraws()
    {
        // Starting from 0 to 9 in order, the first eight draws carry 0 along to position 8. Step 8
        // then swaps positions 8 and 0, giving 0 at the front and 1 at position 8. Step 9 swaps
        // positions 9 and 0, which brings 9 to the front and leaves 0 last.
        ScriptedRandom random({1, 2, 3, 4, 5, 6, 7, 8, 0, 0});
        PictureOrder order;
        order.pictures.fill(5); // whatever was there is replaced
        order.shuffle(random);
        QCOMPARE(order.pictures, (std::array<std::int16_t, 10> {9, 2, 3, 4, 5, 6, 7, 8, 1, 0}));
        QStringList expected {QStringLiteral("seed")};
        for (int i = 0; i < 10; ++i)
            expected << QStringLiteral("draw9");
        // The whole log is compared, so an extra seed, a clock mix or a draw from another range
        // fails even if the order comes out right.
        QCOMPARE(random.log, expected);
        QVERIFY(random.exhausted());
        QCOMPARE(order.nextIndex, std::int16_t(0));
    }

    void orderShuffleIsAPermutation()
    {
        ClockRandom random(77);
        std::set<int> firsts;
        for (int round = 0; round < 300; ++round) {
            PictureOrder order;
            order.shuffle(random);
            // A set drops duplicates, so equality with 0 to 9 means that none of the ten pictures
            // is missing or repeated.
            QCOMPARE(std::set<int>(order.pictures.begin(), order.pictures.end()),
                     (std::set<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
            firsts.insert(order.pictures[0]);
        }
        QCOMPARE(firsts.size(), size_t(10)); // any picture can come first
    }

    // Picture number 3 is named 103.bmp. The eleventh call finds the index back at 0, repeats the
    // first name and leaves the index at 1.
    void orderStepsWrapAfterTen()
    {
        PictureOrder order;
        order.pictures = {3, 0, 9, 1, 2, 4, 5, 6, 7, 8};
        QStringList names;
        for (int i = 0; i < 11; ++i)
            names << order.takeNextName();
        QCOMPARE(names.first(), QStringLiteral("103.bmp"));
        QCOMPARE(names.at(2), QStringLiteral("109.bmp"));
        QCOMPARE(names.at(1), QStringLiteral("100.bmp"));
        QCOMPARE(names.at(10), names.first());
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 10);
        QCOMPARE(order.nextIndex, std::int16_t(1));

        // Valid indexes are 0 to 9. An index of 10 must raise StepFailure, not be wrapped or used
        // to read past the array.
        order.nextIndex = 10;
        QVERIFY_THROWS_EXCEPTION(StepFailure, order.takeNextName());
    }

    void gridHoldsEveryLabelOnce()
    {
        ClockRandom random(2024);
        for (int n = PieceGrid::kMinSize; n <= PieceGrid::kMaxSize; ++n) {
            for (int round = 0; round < 20; ++round) {
                const PieceGrid grid = PieceGrid::build(n, QSize(640, 480), random);
                QCOMPARE(grid.gridSize(), n);
                QStringList labels = gridLabels(grid);
                // The shuffle may leave any order, so both lists are sorted; what is compared is
                // only which labels occur and how often.
                labels.sort();
                QStringList expected = allLabels(n);
                expected.sort();
                QCOMPARE(labels, expected);
            }
        }
    }

    // Fill puts piece (i, j) in cell (j, i). Each cell (j, i) in turn is swapped
    // with cell (g, e), e drawn before g, each draw after a clock mix.
    void gridShuffleFollowsDraws()
    {
        const int n = 3;
        std::vector<int> identity; // e = i, g = j: every swap leaves the cell
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                identity.insert(identity.end(), {i, j});

        ScriptedRandom still(identity);
        const PieceGrid unchanged = PieceGrid::build(n, QSize(90, 90), still);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                QCOMPARE(unchanged.piece(j, i), (PieceSpot {i, j}));
        // Nine visits with two draws each make 18 mix and draw pairs. Swaps that move nothing
        // still use up their draws, so the script needs all 18 values.
        QStringList expectedLog;
        for (int k = 0; k < 2 * n * n; ++k)
            expectedLog << QStringLiteral("mix") << QStringLiteral("draw3");
        QCOMPARE(still.log, expectedLog);
        QVERIFY(still.exhausted());

        // Only the first visit, cell (0, 0), moves: e = 2, g = 1.
        std::vector<int> oneSwap = identity;
        oneSwap[0] = 2;
        oneSwap[1] = 1;
        ScriptedRandom moved(oneSwap);
        const PieceGrid grid = PieceGrid::build(n, QSize(90, 90), moved);
        // Cell (0, 0) trades with cell (1, 2), which held piece (2, 1) after the fill. Cell (2, 1)
        // is checked as well because it would be the one to change if e and g were exchanged.
        QCOMPARE(grid.piece(0, 0), (PieceSpot {2, 1}));
        QCOMPARE(grid.piece(1, 2), (PieceSpot {0, 0}));
        QCOMPARE(grid.piece(2, 1), (PieceSpot {1, 2}));
    }

    void pieceRects_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("piece"); // row.col
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("pieceWidth");
        QTest::addColumn<int>("pieceHeight");
        // 100 / 3 rounds down: the last column and row take the remainder.
        QTest::newRow("100/3 origin") << 3 << QSize(100, 100) << "0.0" << QRect(0, 0, 33, 33) << 33 << 33;
        // The label is row.col while QRect takes x first: column 1 gives x = 33, row 2 gives y =
        // 66, and the last row gets 100 - 66 = 34 pixels of height.
        QTest::newRow("100/3 row 2 col 1") << 3 << QSize(100, 100) << "2.1" << QRect(33, 66, 33, 34) << 33 << 33;
        QTest::newRow("100/3 last col") << 3 << QSize(100, 100) << "1.2" << QRect(66, 33, 34, 33) << 33 << 33;
        QTest::newRow("100/3 corner") << 3 << QSize(100, 100) << "2.2" << QRect(66, 66, 34, 34) << 33 << 33;
        // 101 / 3 rounds up: the last column stops at the edge.
        QTest::newRow("101/3 last col") << 3 << QSize(101, 101) << "0.2" << QRect(68, 0, 33, 34) << 34 << 34;
        // A middle piece keeps the rounded size of 34; only the last row and column are fitted to
        // the edge.
        QTest::newRow("101/3 middle") << 3 << QSize(101, 101) << "1.1" << QRect(34, 34, 34, 34) << 34 << 34;
        // 640 / 7 = 91.4: without the edge rule a 3-pixel strip stays white.
        QTest::newRow("640x480/7 corner") << 7 << QSize(640, 480) << "6.6" << QRect(546, 414, 94, 66) << 91 << 69;
        // Width and height are rounded separately: 640 / 7 gives 91 and 480 / 7 = 68.6 gives 69,
        // so x = 4 * 91 = 364 and y = 3 * 69 = 207.
        QTest::newRow("640x480/7 inner") << 7 << QSize(640, 480) << "3.4" << QRect(364, 207, 91, 69) << 91 << 69;
        QTest::newRow("100/10 9.9") << 10 << QSize(100, 100) << "9.9" << QRect(90, 90, 10, 10) << 10 << 10;
        QTest::newRow("100/10 0.9") << 10 << QSize(100, 100) << "0.9" << QRect(90, 0, 10, 10) << 10 << 10;
        // Tiny pictures: rounded-up pieces would run off the picture.
        QTest::newRow("16x12/10 inside") << 10 << QSize(16, 12) << "0.7" << QRect(14, 0, 2, 1) << 2 << 1;
        // 16 / 10 rounds to 2, so column 8 begins at x = 16, just past the last pixel, and nothing
        // is left for it.
        QTest::newRow("16x12/10 at edge") << 10 << QSize(16, 12) << "0.8" << QRect(16, 0, 0, 1) << 2 << 1;
        // 12 / 10 rounds down to 1, so nine rows use 9 pixels and the last row takes the remaining
        // 3.
        QTest::newRow("16x12/10 last row") << 10 << QSize(16, 12) << "9.0" << QRect(0, 9, 2, 3) << 2 << 1;
    }
    void pieceRects()
    {
        QFETCH(int, n);
        QFETCH(QSize, picture);
        QFETCH(QString, piece);
        QFETCH(QRect, rect);
        QFETCH(int, pieceWidth);
        QFETCH(int, pieceHeight);
        ClockRandom random(1);
        // The shuffle has no bearing on the expected values: pieceRect() is asked for a place in
        // the picture, not for a cell of the grid.
        const PieceGrid grid = PieceGrid::build(n, picture, random);
        QCOMPARE(grid.pieceWidth(), pieceWidth);
        QCOMPARE(grid.pieceHeight(), pieceHeight);
        const QRect got = grid.pieceRect(spot(piece));
        // For a piece with no pixels only emptiness matters, so its position is not compared.
        if (rect.isEmpty())
            QVERIFY(got.isEmpty());
        else
            QCOMPARE(got, rect);
    }

    void badInputsFailTheStep()
    {
        ClockRandom random(3);
        // Sizes 2 and 11 lie just outside the accepted range of 3 to 10.
        QVERIFY_THROWS_EXCEPTION(StepFailure, PieceGrid::build(2, QSize(100, 100), random));
        QVERIFY_THROWS_EXCEPTION(StepFailure, PieceGrid::build(11, QSize(100, 100), random));
        QVERIFY_THROWS_EXCEPTION(StepFailure, PieceGrid::build(3, QSize(0, 100), random));

        // No picture was ever cut: the reveal fails and the walk stays put.
        RevealCursor cursor;
        QVERIFY_THROWS_EXCEPTION(StepFailure, cursor.step(PieceGrid()));
        QCOMPARE(cursor.row, std::int16_t(0));
        QCOMPARE(cursor.col, std::int16_t(0));

        // A place beyond 16 bits fails the step the same way.
        const PieceGrid wide = PieceGrid::build(3, QSize(70000, 30), random);
        // 70000 / 3 rounds to 23333, so column 2 starts at 46666, above the signed 16-bit limit of
        // 32767. Building the grid succeeds; the failure comes only when this rectangle is asked
        // for.
        QVERIFY_THROWS_EXCEPTION(StepFailure, wide.pieceRect({0, 2}));

        // A cursor left outside a smaller grid.
        const PieceGrid small = PieceGrid::build(3, QSize(30, 30), random);
        // Rows of this grid run from 0 to 2. The failed step must leave the cursor at 3 and not
        // quietly move it back inside.
        cursor.row = 3;
        QVERIFY_THROWS_EXCEPTION(StepFailure, cursor.step(small));
        QCOMPARE(cursor.row, std::int16_t(3));
    }

    void revealPaintsWholePicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("640x480") << QSize(640, 480);
        QTest::newRow("100x100") << QSize(100, 100);
        QTest::newRow("101x77") << QSize(101, 77);
        QTest::newRow("16x12") << QSize(16, 12);
    }
    // Exactly the n²-th step completes; every cell is visited once in row
    // order, every pixel is painted exactly once, and the drawing ends equal
    // to the picture.
    void revealPaintsWholePicture()
    {
        QFETCH(QSize, picture);
        const QImage source = noiseImage(picture, 17);
        ClockRandom random(5);
        for (int n = PieceGrid::kMinSize; n <= PieceGrid::kMaxSize; ++n) {
            const PieceGrid grid = PieceGrid::build(n, picture, random);
            QImage drawing(picture, QImage::Format_RGB32);
            drawing.fill(Qt::white);
            std::vector<int> coverage(size_t(picture.width()) * picture.height(), 0);
            RevealCursor cursor;
            for (int k = 0; k < n * n; ++k) {
                // Read before step(), which moves the cursor on. With n = 3, k = 5 is row 1,
                // column 2.
                const PieceSpot piece = grid.piece(k / n, k % n);
                const RevealResult step = cursor.step(grid);
                QCOMPARE(step.piece, grid.pieceRect(piece));
                QVERIFY(step.pieceSound);
                QCOMPARE(step.completed, k == n * n - 1);
                // An empty piece may start at the picture's edge, such as x = 16 in a picture 16
                // wide, where contains() is false.
                QVERIFY(QRect(QPoint(0, 0), picture).contains(step.piece) || step.piece.isEmpty());
                // QRect's right() and bottom() are inclusive, hence <=. For an empty piece they
                // lie one before left() or top(), so the loops count nothing.
                for (int y = step.piece.top(); y <= step.piece.bottom(); ++y)
                    for (int x = step.piece.left(); x <= step.piece.right(); ++x)
                        ++coverage[size_t(y) * picture.width() + x];
                QPainter painter(&drawing);
                // Source mode replaces the pixels instead of blending them, so the final
                // comparison can be exact.
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.drawImage(step.piece.topLeft(), source, step.piece);
            }
            // A count of 0 is a gap and 2 an overlap. Comparing the images alone would miss an
            // overlap, since painting the same pixels twice gives the same result.
            QVERIFY2(std::all_of(coverage.begin(), coverage.end(), [](int c) { return c == 1; }),
                     qPrintable(QStringLiteral("n = %1").arg(n)));
            QVERIFY2(drawing == source, qPrintable(QStringLiteral("n = %1").arg(n)));
            QCOMPARE(cursor.row, std::int16_t(0));
            QCOMPARE(cursor.col, std::int16_t(0));

            // Without a restart the next answer starts the same grid again.
            const RevealResult again = cursor.step(grid);
            QCOMPARE(again.piece, grid.pieceRect(grid.piece(0, 0)));
            QVERIFY(!again.completed);
            QCOMPARE(cursor.col, std::int16_t(1));
        }
    }

    void cursorWalksRowByRow()
    {
        ClockRandom random(8);
        const PieceGrid grid = PieceGrid::build(3, QSize(90, 90), random);
        RevealCursor cursor;
        QList<QPair<int, int>> visited;
        for (int k = 0; k < 9; ++k) {
            // The position is noted before the step, so the list holds the cells that were
            // revealed, not those that come next.
            visited << qMakePair(int(cursor.row), int(cursor.col));
            cursor.step(grid);
        }
        QCOMPARE(visited,
                 (QList<QPair<int, int>> {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
        // After nine steps the cursor is already back at (0, 0), so it is moved to mid-grid first;
        // otherwise reset() would have nothing to change.
        cursor.row = 1;
        cursor.col = 2;
        cursor.reset();
        QCOMPARE(cursor.row, std::int16_t(0));
        QCOMPARE(cursor.col, std::int16_t(0));
    }
};

// No GUI application is needed, because the painting goes into QImage objects and no window is
// opened.
QTEST_GUILESS_MAIN(TestPieceGrid)
#include "tst_piecegrid.moc"
