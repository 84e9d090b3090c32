#pragma once
// The scale test window's texts: the test label it starts with, and the
// lines it lists while it watches the scale's serial line.
#include <QString>
#include <QStringList>

namespace oe {

// The test label: a Code 39 barcode of PRINTPRINT with the same text
// printed beneath it.
QString ScaleTestLabel();

// The request the test window sends for one reading: "IP" and a carriage
// return, no line feed; and the end of the scale's reply to it.
inline constexpr char kScaleTestRequest[] = "IP\r";
inline constexpr char kScaleTestReplyEnd[] = "OK\r\n";

// Collects what the scale sends while the window is connected. Text comes
// in pieces as it arrives; each line, ended by a carriage return, comes out
// once whole, without its outer blanks. Line feeds and empty lines are
// skipped; a piece of a line waits for the rest.
class ScaleLineCollector {
public:
    QStringList add(const QString& arrived);
    void clear() { received_.clear(); }
    const QString& pending() const { return received_; }

private:
    QString received_;
};

} // namespace oe
