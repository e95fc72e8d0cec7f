// SPDX-License-Identifier: GPL-3.0-or-later
// Each fact's progress from the child's first tries: when it counts as
// known, when it became known, and whether it stayed known a week later.
// (The quick time with the typing in it is tested with the Learn rules.)
// Qt's headers first: moc cannot read <compare> when it comes before them.
#include <QTest>

#include "common/factprogress.h"

namespace {

struct Try {
    bool right;
    qint64 millis;
    int day; // days after the first
};

QDateTime day(int n)
{
    return QDateTime(QDate(2026, 3, 2), QTime(16, 0), Qt::UTC).addDays(n);
}

} // namespace

Q_DECLARE_METATYPE(QList<Try>)

class TestFactProgress : public QObject {
    Q_OBJECT

private slots:
    void knownFromFirstTries_data()
    {
        QTest::addColumn<QList<Try>>("tries");
        QTest::addColumn<qint64>("quickMillis");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("knownSinceDay"); // -1: never known
        QTest::addColumn<int>("kept"); // -1: not measured, 0 no, 1 yes
        const qint64 quick = 3000;
        // Placement: a fact the child knows is known at its first showing.
        QTest::addRow("right and quick at first") << QList<Try> {{true, 2000, 0}} << quick << true << 0 << -1;
        QTest::addRow("right but slow at first") << QList<Try> {{true, 4000, 0}} << quick << false << -1 << -1;
        QTest::addRow("slow is fine without timing") << QList<Try> {{true, 25000, 0}} << qint64(0) << true << 0 << -1;
        QTest::addRow("wrong at first") << QList<Try> {{false, 1000, 0}} << quick << false << -1 << -1;
        // Two of the last three.
        QTest::addRow("W R R") << QList<Try> {{false, 1000, 0}, {true, 1000, 0}, {true, 1000, 1}} << quick << true << 1
                               << -1;
        QTest::addRow("R W") << QList<Try> {{true, 1000, 0}, {false, 1000, 1}} << quick << false << 0 << -1;
        // Wrong at every first try: the right retries never come here.
        QTest::addRow("missed every time")
            << QList<Try> {{false, 1, 0}, {false, 1, 1}, {false, 1, 2}, {false, 1, 3}, {false, 1, 4}} << quick << false
            << -1 << -1;
        QTest::addRow("W R W: one in the last three")
            << QList<Try> {{false, 1, 0}, {true, 1, 1}, {false, 1, 2}} << quick << false << -1 << -1;
        QTest::addRow("W R W R: two in the last three")
            << QList<Try> {{false, 1, 0}, {true, 1, 1}, {false, 1, 2}, {true, 1, 3}} << quick << true << 3 << -1;
        QTest::addRow("R W R") << QList<Try> {{true, 1, 0}, {false, 1, 1}, {true, 1, 2}} << quick << true << 0 << -1;
        // A week later: the first answer seven or more days after it became
        // known says whether it stayed; a slow right answer still counts.
        QTest::addRow("kept, exactly a week") << QList<Try> {{true, 1, 0}, {true, 1, 7}} << quick << true << 0 << 1;
        QTest::addRow("kept though slow, known no more")
            << QList<Try> {{true, 1, 0}, {true, 9000, 7}} << quick << false << 0 << 1;
        QTest::addRow("not a week yet") << QList<Try> {{true, 1, 0}, {true, 1, 6}} << quick << true << 0 << -1;
        QTest::addRow("forgotten after a week")
            << QList<Try> {{true, 1, 0}, {false, 1, 8}, {true, 1, 9}} << quick << true << 0 << 0;
        QTest::addRow("only the first answer after the week")
            << QList<Try> {{true, 1, 0}, {true, 1, 7}, {false, 1, 8}} << quick << true << 0 << 1;
        QTest::addRow("known again, from the first date")
            << QList<Try> {{true, 1, 0}, {false, 1, 1}, {false, 1, 2}, {true, 1, 3}, {true, 1, 4}} << quick << true << 0
            << -1;
    }
    void knownFromFirstTries()
    {
        QFETCH(QList<Try>, tries);
        QFETCH(qint64, quickMillis);
        QFETCH(bool, known);
        QFETCH(int, knownSinceDay);
        QFETCH(int, kept);
        FactProgress progress;
        for (const Try &t : tries)
            progress = advanceProgress(progress, t.right, t.millis, quickMillis, day(t.day));
        QCOMPARE(progress.showings, tries.size());
        QCOMPARE(progress.recentCount, std::min<int>(int(tries.size()), 3));
        QCOMPARE(progress.known, known);
        QCOMPARE(progress.knownSince, knownSinceDay < 0 ? QDateTime() : day(knownSinceDay));
        QCOMPARE(progress.keptAfterWeek.has_value(), kept >= 0);
        if (kept >= 0)
            QCOMPARE(*progress.keptAfterWeek, kept == 1);
        QCOMPARE(progress.lastShown, day(tries.constLast().day));
    }
};

QTEST_GUILESS_MAIN(TestFactProgress)
#include "tst_factprogress.moc"
