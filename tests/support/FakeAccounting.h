#pragma once
// The accounting program played in memory: records what each control
// added, saved, retrieved and removed, hands out IDs ("<kind>-<n>"), knows
// the customers it was told of, and raises the numbered errors a test
// scripts for an operation.
#include "platform/Accounting.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <mutex>
#include <optional>

namespace oe::test {

class FakeAccounting : public acct::AccountingLink {
public:
    struct Failure {
        QString operation;  // "add", "save", "retrieve", "remove", "lookup"
        acct::Kind kind;
        int number;
        QString description;
        int after = 0;  // calls of that operation and kind that succeed first
    };

    QString add(const acct::Document& d) override
    {
        std::lock_guard lock(m_);
        fail(QStringLiteral("add"), d.kind);
        acct::Document stored = d;
        stored.id = acct::KindName(d.kind) + QLatin1Char('-') + QString::number(++next_);
        records[key(d.kind, stored.id)] = stored;
        added.push_back(stored);
        if (d.kind == acct::Kind::Customer)
            customers << d.field(QStringLiteral("Name"));
        log << QStringLiteral("add ") + stored.id;
        return stored.id;
    }
    acct::Document retrieve(acct::Kind k, const QString& id) override
    {
        std::lock_guard lock(m_);
        fail(QStringLiteral("retrieve"), k);
        log << QStringLiteral("retrieve ") + id;
        auto it = records.find(key(k, id));
        if (it == records.end())
            throw acct::AccountingError(3120, QStringLiteral("Object \"%1\" specified in the request cannot be found.").arg(id));
        return *it;
    }
    void remove(acct::Kind k, const QString& id) override
    {
        std::lock_guard lock(m_);
        fail(QStringLiteral("remove"), k);
        log << QStringLiteral("remove ") + id;
        if (!records.remove(key(k, id)))
            throw acct::AccountingError(3120, QStringLiteral("Object \"%1\" specified in the request cannot be found.").arg(id));
    }
    QString save(const acct::Document& d) override
    {
        std::lock_guard lock(m_);
        fail(QStringLiteral("save"), d.kind);
        log << QStringLiteral("save ") + d.id;
        records[key(d.kind, d.id)] = d;
        saved.push_back(d);
        return d.id;
    }
    void lookup(acct::Kind k, const QString& name) override
    {
        std::lock_guard lock(m_);
        log << QStringLiteral("lookup ") + name;
        fail(QStringLiteral("lookup"), k);
        if (!customers.contains(name))
            throw acct::AccountingError(500, QStringLiteral("The query request has not been fully completed."));
    }

    // Stores a record as if it had been sent before; answers its ID.
    QString preload(acct::Document d)
    {
        std::lock_guard lock(m_);
        if (d.id.isEmpty())
            d.id = acct::KindName(d.kind) + QLatin1Char('-') + QString::number(++next_);
        records[key(d.kind, d.id)] = d;
        return d.id;
    }
    // The documents added of a kind.
    std::vector<acct::Document> addedOf(acct::Kind k) const
    {
        std::vector<acct::Document> out;
        for (const auto& d : added)
            if (d.kind == k)
                out.push_back(d);
        return out;
    }

    std::vector<Failure> failures;
    QSet<QString> customers;
    QMap<QString, acct::Document> records;
    std::vector<acct::Document> added, saved;
    QStringList log;

private:
    static QString key(acct::Kind k, const QString& id) { return acct::KindName(k) + QLatin1Char('/') + id; }
    void fail(const QString& op, acct::Kind k)
    {
        for (Failure& f : failures)
            if (f.operation == op && f.kind == k) {
                if (f.after-- > 0)
                    continue;
                throw acct::AccountingError(f.number, f.description);
            }
    }
    std::mutex m_;
    int next_ = 0;
};

} // namespace oe::test
