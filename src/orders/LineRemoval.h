#pragma once
// Whether a line may be taken off a stored order: not once anything of the
// order has shipped or is on a load; and whether the order is scheduled.
#include "db/Database.h"

namespace oe::orders {

struct LineRemovalCheck {
    bool allowed = true;
    bool scheduled = false;
};
LineRemovalCheck CheckLineRemoval(Db& db, qint64 orderId);

} // namespace oe::orders
