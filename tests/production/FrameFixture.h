#pragma once
// The schedule plant with frames: the sofa's engineering bill holds "Frame
// B" (5 on hand) and "Frame Z" (20 on hand), the chair's holds "Frame B"
// too; two active frame lines ("Line 2" saved first, so "Line 1" sorts
// first) and a retired one; frame employees Ann (usually on "Line 1"), Bob
// ("Line 2") and Cal ("line 1", another letter case), Dee who is no frame
// employee and the retired Eve; a released Monday schedule.
#include "ScheduleFixture.h"
#include "production/FrameEntry.h"

namespace oe::test {

template <class Base> class FrameData : public ScheduleData<Base> {
public:
    void SetUp() override
    {
        ScheduleData<Base>::SetUp();
        Db& d = this->db();
        line2 = d.insert("INSERT INTO LinesFrames (Name, InActive) VALUES ('Line 2', 0)");
        line1 = d.insert("INSERT INTO LinesFrames (Name, InActive) VALUES ('Line 1', 0)");
        d.insert("INSERT INTO LinesFrames (Name, InActive) VALUES ('Old Line', 1)");
        frameB = d.scalar("SELECT ID FROM BOMItem WHERE Name = 'Frame B'").toLongLong();
        frameZ = d.scalar("SELECT ID FROM BOMItem WHERE Name = 'Frame Z'").toLongLong();
        d.exec("UPDATE BOMItem SET Quantity = 5 WHERE ID = :b", {{":b", frameB}});
        d.exec("UPDATE BOMItem SET Quantity = 20 WHERE ID = :z", {{":z", frameZ}});
        d.exec("UPDATE BOMItemCategory SET DepleteAtEOL = 1 WHERE ID = :c", {{":c", this->frameCat}});
        d.insert("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:i, :b, 1)",
                 {{":i", this->chair}, {":b", frameB}});
        ann = employee("Ann", "Line 1");
        bob = employee("Bob", "Line 2");
        cal = employee("Cal", "line 1");
        employee("Dee", "Line 1", false);
        employee("Eve", "Line 1", true, true);
        sched = this->schedule(this->mon, true);
    }
    qint64 employee(const char* name, const char* line, bool frames = true, bool retired = false)
    {
        return this->db().insert("INSERT INTO LineEmployees (Name, Line, FrameEmployee, InActive) VALUES (:n, :l, :f, :r)",
                                 {{":n", QString(name)}, {":l", QString(line)}, {":f", frames}, {":r", retired}});
    }
    void loadFrames(bool onlyOpen = true, const QDate& to = {})
    {
        LoadFrameSchedule(this->db(), this->grid, this->mon, to.isValid() ? to : this->mon, onlyOpen);
    }
    // The data row of a schedule, style and frame material; -1 when none.
    int frameRowOf(qint64 schedule, qint64 style, qint64 frame) const
    {
        const Grid& g = shown();
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (g.TextMatrix(r, FrameCol::SchedID) == QString::number(schedule) &&
                g.TextMatrix(r, FrameCol::StyleID) == QString::number(style) &&
                g.TextMatrix(r, FrameCol::FrameID) == QString::number(frame))
                return r;
        return -1;
    }
    int colOf(const QString& name) const
    {
        for (int c = 0; c < shown().Cols(); ++c)
            if (shown().TextMatrix(1, c) == name)
                return c;
        return -1;
    }
    double framesMade(qint64 schedule, qint64 style)
    {
        return this->db()
            .scalar("SELECT SUM(Qty) FROM ScheduleFrames WHERE ScheduleID = :s AND ItemID = :i", {{":s", schedule}, {":i", style}})
            .toDouble();
    }
    // "line:qty" of the detail rows, and "employee@line:qty" of the
    // credits, sorted.
    QStringList details()
    {
        QStringList out;
        for (const Row& r : this->db().all("SELECT l.Name, d.ScheduleID, d.ItemID, d.Qty FROM ScheduleFramesDetail d "
                                           "JOIN LinesFrames l ON l.ID = d.FrameLineID"))
            out << QString("%1 s%2 i%3:%4").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                                QString::number(r.value(3).toDouble()));
        out.sort();
        return out;
    }
    QStringList credits()
    {
        QStringList out;
        for (const Row& r : this->db().all("SELECT e.Name, c.FrameLine, c.Qty FROM ScheduleFramesDetailEmployee c "
                                           "JOIN LineEmployees e ON e.ID = c.EmployeeID"))
            out << QString("%1@%2:%3").arg(r.value(0).toString(), r.value(1).toString(), QString::number(r.value(2).toDouble()));
        out.sort();
        return out;
    }

    const Grid& shown() const { return frameGrid ? *frameGrid : this->grid; }

    qint64 line1 = 0, line2 = 0, frameB = 0, frameZ = 0, ann = 0, bob = 0, cal = 0, sched = 0;
    const Grid* frameGrid = nullptr;
};

using FrameFixture = FrameData<DbTest>;
using FrameScreenFixture = FrameData<ScreenTest>;

} // namespace oe::test
