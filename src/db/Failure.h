#pragma once
// The base of the failures the program reports to its user: each carries
// the text to show.
#include <QString>
#include <stdexcept>

namespace oe {

class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

private:
    QString text_;
};

} // namespace oe
