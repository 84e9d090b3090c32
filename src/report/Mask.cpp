#include "report/Mask.h"

#include "db/Database.h"
#include "runtime/Format.h"
#include "report/Formula.h"

#include <QDateTime>
#include <QRegularExpression>

namespace oe::report {

Mask::Mask(const QString& text) : text_(text) {}

QString Mask::format(const QVariant& value) const
{
    if (value.isNull())
        return {};
    if (text_.isEmpty() || value.typeId() == QMetaType::Bool)
        return ToText(value);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return oe::Format(value.toDate(), text_);
    case QMetaType::QDateTime:
        return oe::Format(value.toDateTime(), text_);
    case QMetaType::QString: {
        // Dates stored as ISO text (SQLite) are formatted as dates.
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]|$)"));
        if (iso.match(value.toString()).hasMatch()) {
            const QDateTime dt = toDateTime(value);
            if (dt.isValid())
                return oe::Format(dt, text_);
        }
        break;
    }
    default:
        break;
    }
    return oe::Format(value, text_);
}

QString FormatValue(const QVariant& value, const QString& mask) { return Mask(mask).format(value); }

} // namespace oe::report
