#pragma once
// The end-of-line station: what it holds of the loaded schedule item, how a
// scan is routed, loading a schedule item, scanning a finished unit into
// stock, the station's event log (EndOfLineLog), its employees and its
// downtime issues. The screens (frmEndOfLine, frmEndOfLineNew) show these
// fields and call these services; each service runs one transaction.
#include "db/Database.h"
#include "runtime/Grid.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace oe::eol {

// The two stations: frmEndOfLine prints from the "EOL Ticket" templates,
// frmEndOfLineNew reserves a warehouse zone for the unit's load first.
enum class Variant { Classic, Zoned };

// The station's fields, under the names the screens give their controls.
// Every field holds text, numbers as their decimal text.
struct StationState {
    // Shown.
    QString txtLine;
    QString txtScheduleDate, txtScheduleLine, txtCategory, txtStyle, txtDesc;
    QString txtBodyFabric, txtPillowFabric, txtMisc;
    QString txtCustomer, txtCustomerAdd1, txtCustomerAdd2, txtCustomerAdd3;
    QString txtOrderNo, txtSKU, txtLoadID, txtLoadItemID, txtLoadWarehouseLocation, txtUPC;
    QString txtQtySched, txtQtyPrint, txtQtyRun;
    // The location of the loaded item's order (cmbLocation); none for stock.
    std::optional<qint64> LocationID;
    // Hidden.
    QString txtScheduleID, txtScheduleItemID, txtItemID, txtBodyFabricID, txtPillowFabricID, txtMiscID;
    QString txtItemAutoID, txtCategoryID, txtItemLineID, txtItemLineOrder;
    QString txtCustomerID, txtOrderID, txtOrderRow, txtPlantTicket, txtPlantTicketPlant;
    // frmEndOfLine.
    bool chkShortLabel = false;
    bool chkPrintNameOnTicket = false;
    // frmEndOfLineNew.
    bool chkPrintProp65 = false;
    QString txtPlantID, txtSeats, txtWarehouseZoneID;
    // The SKU's photo after a load: the file to show, empty to hide the box.
    QString PicturePath;
    // The first name of the line's inspector (the employees' list).
    QString InspectorName;
};

// One event of the station: written to EndOfLineLog and shown at the top
// of the station's log box.
struct StationEvent {
    QDateTime at;
    QString code;
    QString description;
};
// The log box's line of an event: general date, tab, code, tab,
// description, CR LF.
QString LogLine(const StationEvent& e);
// Writes one EndOfLineLog row (the description without apostrophes, the
// signed-in user) at the workstation's clock; joins the caller's
// transaction. Answers the event for the log box.
StationEvent LogEndOfLineEvent(Db& db, const QString& code, const QString& description);

// What a step reports: empty message on success, otherwise the text to
// show; the events it logged, oldest first.
struct StepResult {
    QString message;
    std::vector<StationEvent> events;
};

// ---- The scan router

enum class ScanKind { None, Print, ScheduleItem, Serial };
// "PRINT" exactly, then a text starting "SI", then "SN" (capitals, no
// trimming); anything else, the empty text included, is None.
ScanKind ClassifyScan(const QString& scan);
inline const char* const kPrintRefused =
    "The scheduled qty for this item has already been met. This item cannot be printed.";
// The router's check before printing: refused when the run quantity has
// reached the cut quantity ("Qty Sched."), both read with ToDouble.
bool PrintAllowed(const StationState& s);
// The result box's text: on success the success text, otherwise the
// message (for a serial label: the serial part, "-" and the message); then
// CR LF and the time of day "hh:MM:SS".
QString ScanResultText(ScanKind kind, const QString& scan, const QString& message, const QDateTime& at);
constexpr int kSuccessPoints = 48;
constexpr int kFailurePoints = 30;
constexpr VbColor kSuccessColour = RGB(128, 255, 128);
constexpr VbColor kFailureColour = RGB(255, 128, 128);

// The background colours of "Qty Printed" and "Qty Run" for the three
// quantity boxes' texts.
struct QuantityColours {
    VbColor printed;
    VbColor run;
};
QuantityColours ColorQuantityBoxes(const QString& sched, const QString& printed, const QString& run);

// ---- Loading a schedule item

// Loads the item of "SI" + ID into the station: fills the fields, logs the
// load, warns when it is complete or of another line. A refusal leaves the
// fields as they were.
StepResult LoadScheduleItem(Db& db, StationState& s, const QString& scan, Variant variant);
// The schedule item of the same SKU directly after (+1) or before (-1) the
// loaded one in its line's run order; nothing when there is none or nothing
// is loaded.
std::optional<qint64> NeighbourScheduleItem(Db& db, const StationState& s, int step);

// ---- Scanning a finished unit into stock

inline const char* const kInvalidScan = "Invlaid Barcode Scanned.";
inline const char* const kUnitNotFound = "Invalid Barcode Scanned. Item SN cannot be found.";
inline const char* const kUnitVanished = "Invalid Barcode scanned. Item SN cannot be found.";
inline const char* const kQtyMet =
    "The scheduled qty for this item has already been met. This item was not recorded in inventory.";
// Takes the unit of "SN" + digits into stock in one transaction: the unit
// claimed while unscanned, its schedule item counted while below its cut
// quantity, the 'EOL' transaction row, the finished-goods stock and the
// raw materials consumed at end of line, and the employees credited. A
// unit scanned at two stations at once goes into stock once. Updates
// txtQtyRun when the unit belongs to the loaded schedule item.
StepResult ScanUnitIntoStock(Db& db, StationState& s, const QString& scan, const std::vector<qint64>& employeeIds);

// ---- Employees and downtime issues

struct LineEmployee {
    qint64 ID = 0;
    QString Name;
    bool checked = false;  // works on the station's line
};
// The active line employees by name, those of the station's line checked
// (exact comparison); the inspector among the checked sets inspectorName,
// which keeps its value when there is none.
std::vector<LineEmployee> LoadLineEmployees(Db& db, const QString& stationLine, QString& inspectorName);
// The first name of "Surname, First": the text after the first comma, its
// leading blanks dropped; a name without a comma is kept whole.
QString InspectorFirstName(const QString& name);

// The downtime categories (EOLIssueCategory) by name: ID and name.
std::vector<std::pair<qint64, QString>> IssueCategories(Db& db);

struct IssueInput {
    QString categoryText;           // cmbIssueCategory's text
    std::optional<qint64> category; // the ID at its selection
    QString minutes, description;
};
inline const char* const kIssueRequired = "Category Name, Minutes, and Desc are Required.";
// Records a downtime issue of the station's line; answers the refusal
// message (empty when saved).
QString SaveEOLIssue(Db& db, const QString& stationLine, const IssueInput& in);

} // namespace oe::eol
