#pragma once
// A fresh database per test on the engine of the run (SQLite unless
// OE_TEST_ENGINE=postgresql), cloned from a template built once per run.
#include "app/Passwords.h"
#include "db/Database.h"
#include "runtime/Messages.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <memory>

namespace oe::test {

// The strength password hashes had when this test program started, before
// it lowered it for its tests: the program's own.
Passwords::Strength programPasswordStrength();

class TestDb {
public:
    enum class Content { Schema, Nothing };
    // A database with the schema, or an empty one (no table at all).
    explicit TestDb(Content content = Content::Schema);
    ~TestDb();
    Db& db() { return *db_; }
    // Another connection to the same database (as another workstation).
    std::unique_ptr<Db> connect() const;
    QString connectionString() const { return cs_; }
    static Engine engine();
    static QString engineName();

private:
    QString cs_;
    QString pgName_;
    QString file_;
    std::unique_ptr<Db> db_;
};

// A test with a fresh database set as the program's connection, the module
// variables reset, a fixed-free clock and a message recorder.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Db& db() { return tdb_->db(); }

    // Adds a user; answers its ID. Password hashes are made fast for tests.
    qint64 addUser(const QString& username, const QString& password, const QString& type = "User",
                   bool inactive = false);
    // Signs in as a new user of the type holding the named permissions.
    qint64 signInAs(const QString& type, const QStringList& permissions = {});
    void grant(qint64 userId, const QString& permission);

    std::unique_ptr<TestDb> tdb_;
    std::unique_ptr<MessageRecorder> messages_;
};

} // namespace oe::test
