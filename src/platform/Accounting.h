#pragma once
// The accounting program's controls: invoice, credit memo, customer,
// purchase order and vendor records, each held by a control that is reset,
// filled (header fields, lines, configuration texts) and then added,
// retrieved, saved or removed through a link to the accounting program.
//
// The link is the outbox (each request a document in a folder under the
// data folder, its answer read back from the same folder) or, in tests, a
// fake. Every refusal reaches the caller as an AccountingError with a number
// and a description.
#include "db/Failure.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace oe::acct {

class AccountingError : public Failure {
public:
    AccountingError(int number, const QString& description);
    int number() const { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};

enum class Kind { Invoice, CreditMemo, Customer, PurchaseOrder, Vendor };
QString KindName(Kind k);

// One record as a control holds it. Fields keep the order they were set in;
// a field set twice keeps its last value in its first place.
struct Document {
    Kind kind = Kind::Invoice;
    QString id;  // the accounting program's ID: after a retrieve, an add or a save
    std::vector<std::pair<QString, QString>> fields;
    std::vector<std::vector<std::pair<QString, QString>>> lines;
    QStringList config;

    QString field(const QString& name) const;
    QString lineField(int line, const QString& name) const;
};

// What the accounting program does with a record.
class AccountingLink {
public:
    virtual ~AccountingLink() = default;
    // Creates the record; answers its new ID.
    virtual QString add(const Document& d) = 0;
    // The record of that kind and ID; an error when there is none.
    virtual Document retrieve(Kind k, const QString& id) = 0;
    virtual void remove(Kind k, const QString& id) = 0;
    // Stores a retrieved record as changed, under its ID; answers the ID.
    virtual QString save(const Document& d) = 0;
    // Returns when a record of that kind has that name; an error when not.
    virtual void lookup(Kind k, const QString& name) = 0;
};

// One control on a screen: holds one record at a time.
class AccountingControl {
public:
    AccountingControl(AccountingLink& link, Kind kind) : link_(link) { doc_.kind = kind; }
    // Drops the record's values and lines.
    void reset();
    void setField(const QString& name, const QString& value);
    // Lines 0 .. n-1 can be filled; an error outside 0 .. 32767.
    void setLineCount(qint64 n);
    void setLine(int line, const QString& name, const QString& value);
    void config(const QString& text);
    void add();
    void retrieve(const QString& id);
    void remove();
    void save();
    void lookup(const QString& name);
    QString id() const { return doc_.id; }
    const Document& document() const { return doc_; }

private:
    AccountingLink& link_;
    Document doc_;
};

// An address as the controls take it: one text of elements, each value
// escaped so that no value can become markup.
QString AddressText(const QString& line1, const QString& line2, const QString& line3, const QString& city,
                    const QString& state, const QString& postalCode);

// An amount as the controls take it: whole hundredths, a half to the even
// one; an error beyond the 32-bit range.
qint64 Hundredths(double amount);
// A decimal value rounded to 5 places (a half to the even digit) written
// without trailing zeros: 12.5, 3, 0.12346.
QString FiveDecimals(double value);

// The outbox: each request is written as a document named <n>.request.xml
// into the folder (written whole under another name first, then renamed),
// and the accounting program's answer is read from <n>.answer.xml:
//   <answer id="..."/>  or  <answer error="number" description="..."/>
// and, for a retrieve, the record's elements inside the answer. No answer
// within the time is an error.
class OutboxLink : public AccountingLink {
public:
    explicit OutboxLink(QString folder, int answerTimeoutMs = 120000);
    QString add(const Document& d) override;
    Document retrieve(Kind k, const QString& id) override;
    void remove(Kind k, const QString& id) override;
    QString save(const Document& d) override;
    void lookup(Kind k, const QString& name) override;

    // The request document (for the accounting program's side and tests).
    static QByteArray RequestXml(const QString& operation, const Document& d);
    static Document ReadDocument(const QByteArray& xml);

private:
    // Writes the request, waits for the answer; answers it whole.
    QByteArray exchange(const QByteArray& request);
    QString folder_;
    int timeoutMs_;
};

} // namespace oe::acct
