#pragma once
// Serial labels of finished units: the unit label printed at the
// end-of-line stations (a new ItemSN row, the schedule item's print count,
// the "EOL Ticket" templates filled and sent raw to the label printer), the
// station's fixed labels (the "PRINT" command card and the two sample
// labels), and the serial label printed from the schedule navigator's
// stock panel.
#include "db/Database.h"
#include "production/EndOfLine.h"

#include <QDate>
#include <QString>
#include <optional>

namespace oe::eol {

// The boxed customer name of the "EOL Ticket" labels: a 750 by 70 frame at
// 20,530 and the name centred in it.
QString CustomerNameBlock(const QString& name);

struct UnitLabelOutcome {
    bool created = false;  // false: nothing loaded, nothing done
    qint64 unitId = 0;
    QString label;         // the text sent to the printer
    bool printed = false;  // the printer took it
    std::vector<StationEvent> events;
};
// Prints the next unit label of the loaded schedule item: the unit row and
// the count commit together (frmEndOfLineNew first reserves a warehouse
// zone for the unit's load in the same transaction), then the label goes to
// the label printer and the "Print" event is logged. Updates "Qty Printed"
// and, for the zoned station, the warehouse location and zone.
UnitLabelOutcome PrintUnitLabel(Db& db, StationState& s, Variant variant);

// ---- Fixed labels

// The "PRINT" command card.
QString CommandCardLabel();
// The two-label sample and the VC sample, with the day's date.
QString SampleLabel(const QDate& today);
QString SampleVCLabel(const QDate& today);

// ---- Serial labels from the schedule navigator

// The stock panel of the schedule navigator: one SKU on a line and date.
struct PanelUnit {
    QDate date;
    QString line;
    QString style, bodyFabric, pillowFabric, misc;  // the lists' texts
    std::optional<qint64> styleId, bodyFabricId, pillowFabricId, miscId;
    QString notes, sku, upc;
    bool prop65 = false;
    bool shortLabel = false;
};
struct PanelLabelOutcome {
    QString refusal;  // shown in a message box; nothing was written
    qint64 unitId = 0;
    QString upc;      // the UPC box after the print
    QString label;
    bool printed = false;
};
inline const char* const kPanelIncomplete = "You must select style, fabric, and line before printing.";
// Writes one unit for the panel, printed and scanned at once at location
// 10 (no schedule, order or stock movement), and prints its label: from
// the "EOL Ticket - New" templates, or in the fixed layout.
PanelLabelOutcome PrintPanelSerialLabel(Db& db, PanelUnit& in, bool fixedLayout);
// The fixed layout of a panel unit's label.
QString PanelFixedLabel(const PanelUnit& in, const QString& category, const QString& serial, const QString& dateText);

} // namespace oe::eol
