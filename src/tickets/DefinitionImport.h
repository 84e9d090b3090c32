#pragma once
// The bundle-ticket definition import: a workbook in the export's column
// order (B the definition ID, C the style ID, E pattern, F ticket type,
// G description, H rate, I order by, N "DELETE") applied to
// BundleTicketDefinition row by row, in one transaction.
#include "db/Database.h"

#include <QString>
#include <QStringList>

namespace oe {

class Workbook;

// The last row the import reads.
inline constexpr int kLastImportRow = 99999;

// Applies the workbook's first sheet from row 2 on, up to the first row
// without ID, style ID and pattern. Answers the result lines in the order
// they arose (each without its line end). A definition that printed tickets
// refer to is retired (InActive) instead of deleted; an ID that names no
// definition is reported instead of passed over.
QStringList ImportBundleTicketDefinitions(Db& db, const Workbook& book, const QString& user);

} // namespace oe
