#pragma once
// Text as the single-byte Windows-1252 code page that label printers and
// the factor's files expect: one byte per character.
#include <QByteArray>
#include <QString>

namespace oe {

// One byte per character of the text; a character the code page lacks
// becomes "?".
QByteArray ToWindows1252(const QString& text);
// The characters the bytes stand for; the five bytes the code page leaves
// unassigned become U+FFFD.
QString FromWindows1252(const QByteArray& bytes);

} // namespace oe
