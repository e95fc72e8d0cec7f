// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/background.h"

std::unique_ptr<QThreadPool> singleThreadPool(const QString &name, QThread::Priority priority)
{
    auto pool = std::make_unique<QThreadPool>();
    pool->setObjectName(name);
    pool->setMaxThreadCount(1);
    // A thread that expired would take its SQL connections with it and the
    // next job would find none; -1 keeps it until the pool goes.
    pool->setExpiryTimeout(-1);
    pool->setThreadPriority(priority);
    return pool;
}
