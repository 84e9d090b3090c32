#pragma once
// Faults and delays put into a connection's transactions, to test retries
// and races without waiting for the real thing.
#include "db/Database.h"

#include <memory>

namespace oe::test {

// While it lives, the first attempt of every outermost transaction on the
// connection fails after its body ran, at the commit, with a retryable
// error, as a serialization failure or a deadlock would; the layer then
// rolls back and runs the body again.
class FailFirstAttempts {
public:
    explicit FailFirstAttempts(Db& db);
    ~FailFirstAttempts();
    FailFirstAttempts(const FailFirstAttempts&) = delete;
    FailFirstAttempts& operator=(const FailFirstAttempts&) = delete;
    // The failures caused so far.
    int failures() const { return *failures_; }

private:
    Db& db_;
    std::shared_ptr<int> failures_;
};

// While it lives, every outermost transaction on the connection stays open
// for a while after its body ran, before its commit, so that a transaction
// of another connection overlaps it.
class DelayCommits {
public:
    DelayCommits(Db& db, int milliseconds);
    ~DelayCommits();
    DelayCommits(const DelayCommits&) = delete;
    DelayCommits& operator=(const DelayCommits&) = delete;

private:
    Db& db_;
};

} // namespace oe::test

#include <QStringList>
#include <functional>

namespace oe::test {

class TestDb;

// Runs body on n connections of their own to the database, each in its own
// thread, all starting at the same moment; each connection's transactions
// stay open delayMs before their commit (DelayCommits), so they overlap.
// Answers the failures, one text each.
QStringList RunTogether(const TestDb& database, int n, int delayMs, const std::function<void(Db&, int)>& body);

} // namespace oe::test
