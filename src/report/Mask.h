#pragma once
// The display of a field's value through a mask: number masks
// ("#,##0.00", "$#,##0.00;($#,##0.00)", "0") and date masks ("MM/dd/yy",
// "m/d/yyyy", "h:mm AM/PM"). An empty mask shows the value as a formula
// joins it.
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

namespace oe::report {

// A mask read once and applied to many values.
class Mask {
public:
    Mask() = default;
    explicit Mask(const QString& text);
    QString format(const QVariant& value) const;
    const QString& text() const { return text_; }

private:
    // The masks most reports use ("0", "#,##0", "$#,##0.00" and the like,
    // with or without a second part in parentheses for negatives), read
    // once: such a number is formatted without reading the mask again.
    struct Plain {
        QByteArray prefix;  // "$" or nothing
        bool grouped = false;
        int decimals = 0;
        bool parenthesesForNegatives = false;
    };
    QString plain(double value) const;
    QString dated(const QVariant& value) const;
    QString text_;
    std::optional<Plain> plain_;
    // Dates formatted so far, by their value: a column of dates repeats
    // them down the rows.
    mutable QHash<QString, QString> dates_;
};

QString FormatValue(const QVariant& value, const QString& mask);

} // namespace oe::report
