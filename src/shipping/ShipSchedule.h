#pragma once
// The ship schedule: dock appointments (ShipLoad rows) of open orders, the
// orders that still need one, the weekly dock calendar, and the notes and
// Cut flag kept per order. The grids are filled here so that the rules of
// placement and colour are the same for the screen and its tests.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "runtime/GridFeed.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace oe::shipping {

// The hourly slots of the working day, in order.
const QStringList& SlotLabels();

// The Monday of the week of a date.
QDate WeekMonday(const QDate& d);

// ---- unscheduled orders

struct UnscheduledFilter {
    bool schedDate = false;
    QDate start;
    QDate end;
    QString poNumber;
    // The "ID" box as typed; text that is not a whole number matches no order.
    QString orderId;
    // "All Status", "Open" or "Partially Shipped".
    QString status = QStringLiteral("All Status");
    bool loadNo = false;
    QString loadStart;
    QString loadStop;
    bool custServ = false;
};

struct OrdersGridOptions {
    bool hideShipHold = false;
    bool hideOrderNo = false;
    bool hideOrderDate = false;
    bool hideReqShipDate = false;
    bool custServ = false;
};

// Lays out the orders grid (16 columns, one header row) and fills it a
// page at a time with the open orders without an appointment, one row per
// order, and their colours.
std::unique_ptr<GridFeed> UnscheduledOrdersFeed(Db& db, const UnscheduledFilter& f, const OrdersGridOptions& o);
// The same read whole.
void FillUnscheduledOrders(Db& db, Grid& g, const UnscheduledFilter& f, const OrdersGridOptions& o);

// Orders-grid columns the actions read.
constexpr int OrdersColOrderID = 0;
constexpr int OrdersColEDIPartner = 14;

// ---- the weekly calendar

// The key behind a calendar cell.
struct AppointmentKey {
    qint64 shipLoadId = 0;
    QString status;
    QString runStatus;
    qint64 orderId = 0;
    bool cut = false;
    QString text() const;
    // An empty text gives an empty key (shipLoadId 0).
    static AppointmentKey parse(const QString& text);
};

// Rebuilds the calendar and its key grid (same rows and columns) for the
// week starting at weekOf: one statement over that week's appointments,
// then placement, colours and the day totals in the headers.
void LoadWeekCalendar(Db& db, Grid& sched, Grid& keys, const QDate& weekOf, bool hideShipped, bool custServ);

// The appointment IDs behind the keyed cells of a block (rows r1..r2,
// columns c1..c2, either way round), row by row, left to right.
QList<qint64> AppointmentsInBlock(const Grid& keys, int r1, int c1, int r2, int c2);

// ---- the actions

// Gives each order an appointment at the date and slot, in one
// transaction; an order that has one already (another station scheduled
// it meanwhile) is left as it is. Answers the orders scheduled.
QList<qint64> ScheduleOrders(Db& db, const QList<qint64>& orderIds, const QDate& shipDate, const QString& shipTime);
// Moves the appointments to the date and slot, in one transaction.
void MoveAppointments(Db& db, const QList<qint64>& shipLoadIds, const QDate& shipDate, const QString& shipTime);
void DeleteAppointment(Db& db, qint64 shipLoadId);
// The message Search shows for an order's appointments: its text and title.
std::pair<QString, QString> SearchAppointments(Db& db, qint64 orderId);

// ---- notes and the Cut flag

struct ShipNote {
    qint64 ID = 0;
    QString Notes;
    QString EnteredBy;  // "user - date and time"
};
std::vector<ShipNote> OrderNotes(Db& db, qint64 orderId);
// The order's Cut flag; nothing when the order is not there.
std::optional<bool> OrderCut(Db& db, qint64 orderId);
// Save: the note (changed when noteId is given, added otherwise; nothing
// when the text is empty) and the order's Cut flag, in one transaction.
void SaveOrderNote(Db& db, qint64 orderId, qint64 noteId, const QString& text, bool cut);

} // namespace oe::shipping
