// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "common/background.h"

#include <QSet>
#include <QThread>

#include <atomic>
#include <memory>

// The one way off the window's thread: what the callers rely on is that a
// one-thread pool runs every job on the same thread in order (SQL
// connections live there), that the value comes back on the context's
// thread, and that a context gone before the value arrives is never touched.
class BackgroundTest : public QObject {
    Q_OBJECT
private slots:
    void oneThreadPoolKeepsOneThreadInOrder()
    {
        auto pool = singleThreadPool(QStringLiteral("test"));
        QObject context;
        QList<int> order;
        QSet<QThread *> threads;
        for (int i = 0; i < 20; ++i) {
            runInBackground(
                pool.get(), &context,
                [i] {
                    QThread::usleep(200);
                    return std::make_pair(i, QThread::currentThread());
                },
                [&](std::pair<int, QThread *> result) {
                    QCOMPARE(QThread::currentThread(), context.thread());
                    order.append(result.first);
                    threads.insert(result.second);
                });
        }
        QTRY_COMPARE(order.size(), 20);
        QList<int> expected;
        for (int i = 0; i < 20; ++i)
            expected.append(i);
        QCOMPARE(order, expected);
        QCOMPARE(threads.size(), 1);
        QVERIFY(!threads.contains(QThread::currentThread()));
    }

    void goneContextIsNeverCalled()
    {
        auto pool = singleThreadPool(QStringLiteral("test"));
        auto called = std::make_shared<std::atomic_bool>(false);
        std::atomic_bool release = false;
        auto *context = new QObject;
        runInBackground(
            pool.get(), context,
            [&release] {
                while (!release)
                    QThread::msleep(1);
                return 7;
            },
            [called](int) { *called = true; });
        delete context;
        release = true;
        pool->waitForDone();
        // Let anything the job posted be delivered, if it posted anything.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QVERIFY(!*called);
    }

    // A job that ends before the caller is done with its own code must not
    // call back into the middle of it. The race is the pool's: a short job
    // often ends before the call returns, so many tries show it.
    void valueNeverArrivesInsideTheCall()
    {
        auto pool = singleThreadPool(QStringLiteral("test"));
        QObject context;
        bool inCall = false;
        int arrivedInCall = 0;
        int arrived = 0;
        constexpr int tries = 2000;
        for (int i = 0; i < tries; ++i) {
            inCall = true;
            runInBackground(
                pool.get(), &context, [] { return 1; },
                [&](int) {
                    arrivedInCall += inCall ? 1 : 0;
                    ++arrived;
                });
            inCall = false;
            if (i % 100 == 0)
                pool->waitForDone();
        }
        QTRY_COMPARE(arrived, tries);
        QCOMPARE(arrivedInCall, 0);
    }

    void poolEndWaitsForItsJobs()
    {
        std::atomic_int done = 0;
        {
            auto pool = singleThreadPool(QStringLiteral("test"));
            for (int i = 0; i < 5; ++i)
                runInBackground(pool.get(), [&done] {
                    QThread::msleep(5);
                    ++done;
                });
        }
        QCOMPARE(done.load(), 5);
    }
};

QTEST_GUILESS_MAIN(BackgroundTest)
#include "tst_background.moc"
