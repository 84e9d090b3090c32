#pragma once
// The schedule plant with three cut teams ("Team B", "Team A", and the
// retired "Old Team"), a fabric of the sofa's engineering bill (2 yards a
// unit, 100 on hand, 50 reserved), and a released Monday schedule.
#include "ScheduleFixture.h"
#include "app/MainMod.h"
#include "production/CutEntry.h"

namespace oe::test {

template <class Base> class CutData : public ScheduleData<Base> {
public:
    void SetUp() override
    {
        ScheduleData<Base>::SetUp();
        Db& d = this->db();
        teamB = d.insert("INSERT INTO LinesCut (Name, InActive) VALUES ('Team B', 0)");
        teamA = d.insert("INSERT INTO LinesCut (Name, InActive) VALUES ('Team A', 0)");
        d.insert("INSERT INTO LinesCut (Name, InActive) VALUES ('Old Team', 1)");
        const qint64 cat = d.insert("INSERT INTO BOMItemCategory (Name) VALUES ('Fabric - Body')");
        fabric = d.insert("INSERT INTO BOMItem (Name, CategoryID, Quantity, SpokenFor) VALUES ('Red Weave', :c, 100, 50)",
                          {{":c", cat}});
        d.insert("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:i, :b, 2)",
                 {{":i", this->sofa}, {":b", fabric}});
        sched = this->schedule(this->mon, true);
        MainMod::FabricRollInventoryLive = false;
    }
    void TearDown() override
    {
        MainMod::FabricRollInventoryLive = false;
        ScheduleData<Base>::TearDown();
    }
    // A schedule item of Monday with its cut count (NULL when cut is null).
    qint64 cutItem(qint64 line, int lineOrder, int qty, const QVariant& cut, int orderRow = 0)
    {
        const qint64 id = this->item(sched, line, lineOrder, qty, orderRow);
        this->db().exec("UPDATE ScheduleItems SET QtyCut = :c WHERE ID = :id", {{":c", cut}, {":id", id}});
        return id;
    }
    QVariant itemValue(qint64 id, const char* column)
    {
        return this->db().scalar(QString("SELECT %1 FROM ScheduleItems WHERE ID = :id").arg(column), {{":id", id}});
    }
    double fabricOnHand() { return this->db().scalar("SELECT Quantity FROM BOMItem WHERE ID = :f", {{":f", fabric}}).toDouble(); }
    double fabricReserved() { return this->db().scalar("SELECT SpokenFor FROM BOMItem WHERE ID = :f", {{":f", fabric}}).toDouble(); }
    // "team:qty" of the cut entries of an item, by team name and quantity.
    QStringList entries(qint64 id)
    {
        QStringList out;
        for (const Row& r : this->db().all("SELECT t.Name, d.Qty FROM ScheduleCutDetail d JOIN LinesCut t ON t.ID = d.CutLineID "
                                           "WHERE d.SIID = :id ORDER BY t.Name, d.Qty",
                                           {{":id", id}}))
            out << r.value(0).toString() + ":" + QString::number(r.value(1).toDouble());
        return out;
    }
    void loadCuts() { LoadCutSchedule(this->db(), this->grid, this->mon); }
    // The row of a schedule item and the column of a header in the cut grid
    // shown (the fixture's own unless a screen's is set).
    int cutRowOf(qint64 id) const { return shown().FindRow(QString::number(id), shown().FixedRows(), CutCol::SIID, false, true); }
    int colOf(const QString& name) const
    {
        for (int c = 0; c < shown().Cols(); ++c)
            if (shown().TextMatrix(1, c) == name)
                return c;
        return -1;
    }

    const Grid& shown() const { return cutGrid ? *cutGrid : this->grid; }

    qint64 teamA = 0, teamB = 0, fabric = 0, sched = 0;
    const Grid* cutGrid = nullptr;
};

using CutFixture = CutData<DbTest>;
using CutScreenFixture = CutData<ScreenTest>;

} // namespace oe::test
