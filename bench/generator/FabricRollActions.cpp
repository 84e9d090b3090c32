// The fabric rolls' floor life: the cores rolls are wound on, each roll's
// weights (core, fabric per yard, net and total), the schedule of the
// rolls out on the floor, and the roll station's log: most rolls checked
// out and back in, some moved to another rack.
#include "generator/Generator.h"

#include <chrono>
#include <cstdio>

namespace oe::bench {

void GenerateFabricRollActions(Db& db)
{
    const auto start = std::chrono::steady_clock::now();
    db.transact([&] {
        const struct {
            const char* name;
            double weight;
            int inactive;
        } cores[] = {{"Cardboard 3in", 1.5, 0}, {"Cardboard 4in", 2.25, 0}, {"Plastic 3in", 3.0, 0},
                     {"Plastic 4in", 3.75, 0},  {"Steel tube", 6.5, 0},     {"Old paper", 1.0, 1}};
        for (const auto& c : cores)
            db.exec(QStringLiteral("INSERT INTO FabricRollCore (Name, Weight, InActive, EnteredDate, EnteredBy) "
                                   "VALUES (:n, :w, :i, :at, 'generator')"),
                    {{":n", QString::fromLatin1(c.name)},
                     {":w", c.weight},
                     {":i", c.inactive},
                     {":at", QDateTime(QDate(2015, 1, 5), QTime(8, 0))}});
        // Weights: core 1.5 to 3.75 lb, fabric 0.6 to 1.4 lb a yard.
        const QString core = QStringLiteral("(1.5 + (ID % 4) * 0.75)");
        const QString perYard = QStringLiteral("(0.6 + (ID % 9) * 0.1)");
        db.exec(QStringLiteral("UPDATE RollSN SET CoreWeight = %1, WeightPerYard = %2, NetWeight = Yards * %2, "
                               "TotalWeight = Yards * %2 + %1, ALU = CAST(ID AS TEXT), "
                               "SID = CASE WHEN CheckOut = 1 AND ID % 3 = 0 THEN CAST(1000 + ID % 500 AS TEXT) END")
                    .arg(core, perYard));
        // Seven rolls in ten went to the floor; six came back, having used
        // 5 to 14 yards; three in ten were moved to another rack.
        const QString schedule = QStringLiteral("CASE WHEN ID % 3 = 0 THEN 'SC' || CAST(1000 + ID % 500 AS TEXT) "
                                                "WHEN ID % 3 = 1 THEN 'RECUT' ELSE 'SAMPLE' END");
        db.exec(QStringLiteral("INSERT INTO RollSNActions (SN, Action, Location, ActionDate, ActionBy, Notes, Yards, ScheduleID) "
                               "SELECT ID, 'Check Out', 'Table ' || CAST(ID % 12 AS TEXT), ReceivedDate, 'generator', "
                               "CASE WHEN ID % 3 = 0 THEN '' ELSE %1 END, Yards + 5 + ID % 10, 0 FROM RollSN "
                               "WHERE ID % 10 < 7 ORDER BY ID")
                    .arg(schedule));
        db.exec(QStringLiteral("INSERT INTO RollSNActions (SN, Action, Location, ActionDate, ActionBy, Notes, Yards, PrevYards, "
                               "ScheduleID) SELECT ID, 'Check In', '', ReceivedDate, 'generator', %1, Yards, Yards + 5 + ID % 10, 0 "
                               "FROM RollSN WHERE ID % 10 < 6 ORDER BY ID")
                    .arg(schedule));
        db.exec(QStringLiteral("INSERT INTO RollSNActions (SN, Action, Location, PrevLocation, ActionDate, ActionBy, Notes) "
                               "SELECT ID, 'Change Location', WarehouseLocation, 'R0', ReceivedDate, 'generator', '' FROM RollSN "
                               "WHERE ID % 10 < 3 ORDER BY ID"));
    });
    std::fprintf(stderr, "  %-28s %6.1f s\n", "fabric roll cores, actions",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

} // namespace oe::bench
