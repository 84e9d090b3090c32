#pragma once
// The EDI rows of a copied order: the source order's EDI header, its
// header-level rows and its lines with their rows, written again for the
// new order, each line's rows keyed to the new line of the same "#".
#include "db/Database.h"

namespace oe::orders {

// Copies the EDI rows of sourceOrderId to newOrderId, one statement per
// table, joining the caller's transaction. Only the source's first EDI
// header (by ID) is copied, and every header-level row of the source goes
// under it; a line-level row goes to the new line of its "#" (the first
// such line when the source has two). Copies keep their rows' entry date
// and user, but not a purchase-order change of a line (POCQty860,
// POCPrice860) nor the "Do Not Use" marks of RFI codes. A source without
// an EDI header copies nothing; a target that has an EDI header already
// gets nothing, so the copy is never made twice. Answers whether it copied.
bool CopyEDIRows(Db& db, qint64 sourceOrderId, qint64 newOrderId);

} // namespace oe::orders
