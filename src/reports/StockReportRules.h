#pragma once
// What the stock and raw-material report procedures share: the order
// statuses and texts they bind, and a run of a definition with its header
// and texts.
#include "reports/ReportFrame.h"

namespace oe::reports::stock {

inline const char* const kVoidStatus = "Void";
inline const char* const kClosedStatus = "Closed";
inline const char* const kNotScheduled = "Not Scheduled";
inline const char* const kCheckInNote = "Inventory Check In";

// SQL: a date expression as month/day/year text without leading zeros
// ("3/7/2024"); NULL for a NULL date.
inline QString DateTextSql(const Dialect& d, const QString& expr)
{
    auto text = [](const QString& e) { return QStringLiteral("CAST(%1 AS TEXT)").arg(e); };
    return text(d.month(expr)) + QStringLiteral(" || '/' || ") + text(d.day(expr)) + QStringLiteral(" || '/' || ") + text(d.year(expr));
}

// A required ID argument: a text that is no number is a failure, never SQL.
inline qint64 RequiredId(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw Failure(QStringLiteral("\"%1\" is not an ID.").arg(text));
    return v;
}

// A run of the definition with the company header and the texts.
inline ReportRun Run(const char* definition, report::CompanyHeader header = report::CompanyHeader::FourLine, Texts texts = {})
{
    ReportRun r;
    r.definition = QString::fromLatin1(definition);
    r.header = header;
    r.texts = std::move(texts);
    return r;
}

} // namespace oe::reports::stock
