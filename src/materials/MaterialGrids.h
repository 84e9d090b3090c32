#pragma once
// The grids of the raw-material navigator and of the usage navigator, built
// from the lists and cells of MaterialNeeds.h. Cells are placed through maps
// from raw-material ID to its first grid row and from day to column.
#include "materials/BucketNeeds.h"
#include "materials/MaterialNeeds.h"
#include "runtime/Grid.h"

namespace oe::materials {

// The item list: one header row, a row per listed raw material.
namespace ItemCol {
enum : int { ID, Name, Description, Category, Vendor, OnHand, SpokenFor, OnOrder, Avail, LandedCost, Surcharge, TotalCost, Count };
}
void FillMaterialListGrid(Grid& g, const std::vector<MaterialRow>& rows);

// The weekly requirements: five header rows (1, 3 and 4 hidden), then a row
// per listed raw material; nine columns of the raw material, three per
// week ("Sched", "PO", "Avail") and "UnScheduled".
namespace WeekCol {
enum : int { ID, Name, Category, Vendor, OnHand, SpokenFor, OnOrder, Avail, VendorOH, FirstWeek, UnScheduled = 39, Count };
constexpr int sched(int k) { return FirstWeek + 3 * (k - 1); }
constexpr int po(int k) { return sched(k) + 1; }
constexpr int avail(int k) { return sched(k) + 2; }
}
constexpr int kUsageHeaderRows = 5;
// Answers the number of raw-material rows.
int FillWeeklyUsageGrid(Db& db, Grid& g, const MaterialFilter& f, const QDate& today);

// The newer navigator's weekly grid: the same with the Past Due bucket's
// three columns before the weeks (43 columns, "UnScheduled" last), needs
// and purchases by BucketNeeds.h, narrowed to the filter's plant.
namespace BucketCol {
enum : int { PastDue = WeekCol::FirstWeek, UnScheduled = 42, Count };
constexpr int sched(int b) { return PastDue + 3 * b; }
constexpr int po(int b) { return sched(b) + 1; }
constexpr int avail(int b) { return sched(b) + 2; }
}
int FillBucketUsageGrid(Db& db, Grid& g, const MaterialFilter& f, const QDate& today);

// The requirements by day: five header rows (only the fifth shown; the
// third and fourth hold each column's first and last day from "Current"
// on), then a row per listed raw material; eight columns of the raw
// material, "Current" and a column per day.
namespace DayCol {
enum : int { ID, Name, Category, Vendor, OnHand, SpokenFor, OnOrder, Avail, Current, FirstDay };
}
int FillDailyUsageGrid(Db& db, Grid& g, const MaterialFilter& f, const QDate& today, const QDate& start,
                       const QDate& end);

// The past usage: one header row, a row per raw material and preferred
// vendor name; eight columns of the raw material, then the seven months.
namespace PastCol {
enum : int { ID, Name, Category, Vendor, OnHand, SpokenFor, OnOrder, Avail, FirstMonth, Count = FirstMonth + kMonths };
}
int FillPastUsageGrid(Db& db, Grid& g, const MaterialFilter& f, const QDate& today);

// The background of a row by the raw material's colour code, exactly
// "Green", "Yellow" or "Red"; NoColor for any other.
VbColor ColorCodeColor(const QString& code, VbColor green, VbColor yellow, VbColor red);

} // namespace oe::materials
