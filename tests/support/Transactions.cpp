/*
 * Test hooks on a connection's commit. FailFirstAttempts throws at the first commit attempt and
 * counts it, and DelayCommits sleeps before each commit. Both set their hook on construction and
 * clear it with an empty one on destruction. RunTogether runs a body on several threads, each on
 * its own connection with a DelayCommits, so their transactions overlap.
 */
#include "support/Transactions.h"

#include <QThread>

namespace oe::test {

FailFirstAttempts::FailFirstAttempts(Db& db) : db_(db), failures_(std::make_shared<int>(0))
{
    // Attempt numbers start at 1, so only the first attempt throws and is counted; the retry it
    // causes commits normally.
    db_.setBeforeCommitHook([failures = failures_](int attempt) {
        if (attempt > 1)
            return;
        ++*failures;
        throw DbError(QStringLiteral("could not serialize access (injected by the test)"), QStringLiteral("40001"),
                      true);
    });
}

FailFirstAttempts::~FailFirstAttempts() { db_.setBeforeCommitHook({}); }

DelayCommits::DelayCommits(Db& db, int milliseconds) : db_(db)
{
    db_.setBeforeCommitHook([milliseconds](int) { QThread::msleep(milliseconds); });
}

DelayCommits::~DelayCommits() { db_.setBeforeCommitHook({}); }

} // namespace oe::test

#include "support/TestDb.h"

#include <QMutex>
#include <latch>
#include <thread>

namespace oe::test {

QStringList RunTogether(const TestDb& database, int n, int delayMs, const std::function<void(Db&, int)>& body)
{
    QStringList failures;
    QMutex guard;
    std::latch start(n);
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            QString failure;
            auto attempt = [&](auto&& f) {
                try {
                    f();
                } catch (const Failure& e) {
                    failure = e.text();
                } catch (const std::exception& e) {
                    failure = QString::fromUtf8(e.what());
                }
            };
            // A connection belongs to the thread that opened it.
            std::unique_ptr<Db> db;
            attempt([&] { db = database.connect(); });
            // Every thread arrives here even when its connection failed, so the latch of n is
            // always reached and no thread waits forever.
            start.arrive_and_wait();
            if (db)
                attempt([&] {
                    DelayCommits delay(*db, delayMs);
                    body(*db, i);
                });
            // The connection is closed in the thread that opened it, before that thread ends and
            // before its failure is added.
            db.reset();
            if (!failure.isEmpty()) {
                QMutexLocker lock(&guard);
                failures << failure;
            }
        });
    for (std::thread& t : threads)
        t.join();
    return failures;
}

} // namespace oe::test
