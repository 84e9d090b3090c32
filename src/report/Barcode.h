#pragma once
// Code 39 and Code 128 drawn as bars: the widths of the bars and spaces of
// a value, in modules, starting with a bar.
#include "db/Failure.h"

#include <QString>
#include <vector>

namespace oe::report {

class BarcodeError : public Failure {
public:
    using Failure::Failure;
};

// Code 39 with a wide element three modules wide, start and stop "*"
// included, one narrow space between characters. Lower-case letters are
// taken as capitals; other characters outside the set throw BarcodeError.
std::vector<int> Code39Widths(const QString& value);

// Code 128 in code set B with its check character, start and stop
// included. Characters outside printable ASCII throw BarcodeError.
std::vector<int> Code128Widths(const QString& value);

// The check character value of a Code 128 B symbol for value.
int Code128Check(const QString& value);

} // namespace oe::report
