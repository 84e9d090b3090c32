#include "platform/Accounting.h"

#include "runtime/Money.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <atomic>
#include <cmath>
#include <limits>

namespace oe::acct {

AccountingError::AccountingError(int number, const QString& description)
    : Failure(QStringLiteral("Error %1: %2").arg(number).arg(description)), number_(number), description_(description)
{
}

QString KindName(Kind k)
{
    switch (k) {
    case Kind::Invoice: return QStringLiteral("Invoice");
    case Kind::CreditMemo: return QStringLiteral("CreditMemo");
    case Kind::Customer: return QStringLiteral("Customer");
    case Kind::PurchaseOrder: return QStringLiteral("PurchaseOrder");
    case Kind::Vendor: return QStringLiteral("Vendor");
    }
    return {};
}

namespace {

Kind KindFromName(const QString& name)
{
    for (Kind k : {Kind::Invoice, Kind::CreditMemo, Kind::Customer, Kind::PurchaseOrder, Kind::Vendor})
        if (KindName(k) == name)
            return k;
    throw AccountingError(5, QStringLiteral("Unknown record kind: %1").arg(name));
}

void setPair(std::vector<std::pair<QString, QString>>& fields, const QString& name, const QString& value)
{
    for (auto& f : fields)
        if (f.first == name) {
            f.second = value;
            return;
        }
    fields.emplace_back(name, value);
}

QString pairValue(const std::vector<std::pair<QString, QString>>& fields, const QString& name)
{
    for (const auto& f : fields)
        if (f.first == name)
            return f.second;
    return {};
}

} // namespace

QString Document::field(const QString& name) const { return pairValue(fields, name); }

QString Document::lineField(int line, const QString& name) const
{
    if (line < 0 || size_t(line) >= lines.size())
        return {};
    return pairValue(lines[size_t(line)], name);
}

void AccountingControl::reset()
{
    const Kind k = doc_.kind;
    doc_ = Document();
    doc_.kind = k;
}

void AccountingControl::setField(const QString& name, const QString& value) { setPair(doc_.fields, name, value); }

void AccountingControl::setLineCount(qint64 n)
{
    if (n < 0 || n > std::numeric_limits<qint16>::max())
        throw AccountingError(6, QStringLiteral("Overflow"));
    // Lines a retrieved record held go: the record holds exactly the
    // lines set from here on.
    doc_.lines.assign(size_t(n), {});
}

void AccountingControl::setLine(int line, const QString& name, const QString& value)
{
    if (line < 0 || size_t(line) >= doc_.lines.size())
        throw AccountingError(9, QStringLiteral("Subscript out of range"));
    setPair(doc_.lines[size_t(line)], name, value);
}

void AccountingControl::config(const QString& text) { doc_.config << text; }

void AccountingControl::add() { doc_.id = link_.add(doc_); }

void AccountingControl::retrieve(const QString& id)
{
    const Kind k = doc_.kind;
    doc_ = link_.retrieve(k, id);
    doc_.kind = k;
    doc_.id = id;
}

void AccountingControl::remove() { link_.remove(doc_.kind, doc_.id); }

void AccountingControl::save() { doc_.id = link_.save(doc_); }

void AccountingControl::lookup(const QString& name) { link_.lookup(doc_.kind, name); }

QString AddressText(const QString& line1, const QString& line2, const QString& line3, const QString& city,
                    const QString& state, const QString& postalCode)
{
    auto e = [](const QString& s) { return s.toHtmlEscaped(); };
    return QStringLiteral("<Addr1>") + e(line1) + QStringLiteral("</Addr1><Addr2>") + e(line2) +
           QStringLiteral("</Addr2><Addr3>") + e(line3) + QStringLiteral("</Addr3><City>") + e(city) +
           QStringLiteral("</City><State>") + e(state) + QStringLiteral("</State><PostalCode>") + e(postalCode) +
           QStringLiteral("</PostalCode>");
}

qint64 Hundredths(double amount)
{
    const double cents = RoundHalfEven(amount * 100.0, 0);
    if (!std::isfinite(cents) || cents > double(std::numeric_limits<qint32>::max()) ||
        cents < double(std::numeric_limits<qint32>::min()))
        throw AccountingError(6, QStringLiteral("Overflow"));
    return qint64(cents);
}

QString FiveDecimals(double value) { return ToDecimalText(RoundHalfEven(value, 5)).toString(); }

// ---- the outbox

OutboxLink::OutboxLink(QString folder, int answerTimeoutMs) : folder_(std::move(folder)), timeoutMs_(answerTimeoutMs) {}

QByteArray OutboxLink::RequestXml(const QString& operation, const Document& d)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("request"));
    w.writeAttribute(QStringLiteral("operation"), operation);
    w.writeAttribute(QStringLiteral("kind"), KindName(d.kind));
    if (!d.id.isEmpty())
        w.writeAttribute(QStringLiteral("id"), d.id);
    auto fields = [&w](const std::vector<std::pair<QString, QString>>& fs) {
        for (const auto& f : fs) {
            w.writeStartElement(QStringLiteral("field"));
            w.writeAttribute(QStringLiteral("name"), f.first);
            w.writeCharacters(f.second);
            w.writeEndElement();
        }
    };
    fields(d.fields);
    for (size_t i = 0; i < d.lines.size(); ++i) {
        w.writeStartElement(QStringLiteral("line"));
        w.writeAttribute(QStringLiteral("index"), QString::number(i));
        fields(d.lines[i]);
        w.writeEndElement();
    }
    for (const QString& c : d.config)
        w.writeTextElement(QStringLiteral("config"), c);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

Document OutboxLink::ReadDocument(const QByteArray& xml)
{
    Document d;
    QXmlStreamReader r(xml);
    int line = -1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString n = r.name().toString();
            if (n == QLatin1String("request") || n == QLatin1String("document")) {
                if (r.attributes().hasAttribute(QStringLiteral("kind")))
                    d.kind = KindFromName(r.attributes().value(QStringLiteral("kind")).toString());
                d.id = r.attributes().value(QStringLiteral("id")).toString();
            } else if (n == QLatin1String("line")) {
                d.lines.emplace_back();
                line = int(d.lines.size()) - 1;
            } else if (n == QLatin1String("field")) {
                const QString name = r.attributes().value(QStringLiteral("name")).toString();
                const QString value = r.readElementText();
                if (line >= 0)
                    d.lines[size_t(line)].emplace_back(name, value);
                else
                    d.fields.emplace_back(name, value);
            } else if (n == QLatin1String("config")) {
                d.config << r.readElementText();
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("line")) {
            line = -1;
        }
    }
    if (r.hasError())
        throw AccountingError(5, QStringLiteral("Unreadable document: %1").arg(r.errorString()));
    return d;
}

QByteArray OutboxLink::exchange(const QByteArray& request)
{
    static std::atomic<int> counter{0};
    QDir().mkpath(folder_);
    const QString stem = QStringLiteral("%1-%2-%3")
                             .arg(QDateTime::currentMSecsSinceEpoch())
                             .arg(QCoreApplication::applicationPid())
                             .arg(counter.fetch_add(1));
    const QDir dir(folder_);
    {
        QSaveFile f(dir.filePath(stem + QStringLiteral(".request.xml")));
        if (!f.open(QIODevice::WriteOnly) || f.write(request) != request.size() || !f.commit())
            throw AccountingError(75, QStringLiteral("The outbox cannot be written"));
    }
    const QString answerPath = dir.filePath(stem + QStringLiteral(".answer.xml"));
    QDeadlineTimer deadline(timeoutMs_);
    while (!QFile::exists(answerPath)) {
        if (deadline.hasExpired()) {
            QFile::remove(dir.filePath(stem + QStringLiteral(".request.xml")));
            throw AccountingError(440, QStringLiteral("The accounting program did not answer"));
        }
        QThread::msleep(20);
    }
    QFile f(answerPath);
    if (!f.open(QIODevice::ReadOnly))
        throw AccountingError(75, QStringLiteral("The answer cannot be read"));
    const QByteArray answer = f.readAll();
    f.close();
    QFile::remove(answerPath);
    QXmlStreamReader r(answer);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("answer")) {
            const auto a = r.attributes();
            if (a.hasAttribute(QStringLiteral("error")))
                throw AccountingError(a.value(QStringLiteral("error")).toInt(),
                                      a.value(QStringLiteral("description")).toString());
            break;
        }
    }
    return answer;
}

namespace {

QString answerId(const QByteArray& answer)
{
    QXmlStreamReader r(answer);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("answer"))
            return r.attributes().value(QStringLiteral("id")).toString();
    }
    throw AccountingError(5, QStringLiteral("The answer holds no ID"));
}

} // namespace

QString OutboxLink::add(const Document& d) { return answerId(exchange(RequestXml(QStringLiteral("add"), d))); }

Document OutboxLink::retrieve(Kind k, const QString& id)
{
    Document q;
    q.kind = k;
    q.id = id;
    Document d = ReadDocument(exchange(RequestXml(QStringLiteral("retrieve"), q)));
    d.kind = k;
    d.id = id;
    return d;
}

void OutboxLink::remove(Kind k, const QString& id)
{
    Document q;
    q.kind = k;
    q.id = id;
    exchange(RequestXml(QStringLiteral("remove"), q));
}

QString OutboxLink::save(const Document& d) { return answerId(exchange(RequestXml(QStringLiteral("save"), d))); }

void OutboxLink::lookup(Kind k, const QString& name)
{
    Document q;
    q.kind = k;
    q.fields.emplace_back(QStringLiteral("Name"), name);
    exchange(RequestXml(QStringLiteral("lookup"), q));
}

} // namespace oe::acct
