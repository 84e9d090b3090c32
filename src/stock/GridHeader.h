#pragma once
// The start of every stock grid load: an empty grid with the columns and
// one header row of these headers, the display held until the load ends.
#include "runtime/Grid.h"

#include <initializer_list>

namespace oe::stock {

void StartGrid(Grid& grid, std::initializer_list<const char*> headers);
// Centres every column's cells and header.
void CentreColumns(Grid& grid, int lastCol);

} // namespace oe::stock
