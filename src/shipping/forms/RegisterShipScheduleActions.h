#pragma once

namespace oe {
// Registers the ship schedule, ship methods, zone rates, the carrier feeds
// and the shipping report dialogs.
void RegisterShipScheduleActions();
} // namespace oe
