#pragma once
// The small procedures every screen calls: typed text as a number,
// fixed-width text, date comparison, the GS1 check digit, file helpers, a
// style's PDF, dropping a work table, the unique-name tests of the style
// option lists and three look-ups of style data. None of them keeps state.
// (The scan sounds, which need the screen's event loop, are in
// runtime/forms/Sounds.h.)
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <functional>

namespace oe {

namespace schema {
class Catalogue;
}

// The number typed text spells; 0 for empty or non-numeric text. Accepts
// blanks around the number, a sign, "$", thousands separators, a decimal
// point and negative amounts in parentheses ("($1,234.50)").
double ToDouble(const QString& text);

// Pad text put in front until the width is reached; longer text comes back
// unchanged.
QString PadLeft(const QString& text, int width, const QString& pad);
// Cut to the width, or pad text put behind until the width is reached.
QString FitRight(const QString& text, int width, const QString& pad);

// -1, 0 or 1 as day A is before, the same as, or after day B (the time of
// day plays no part). Dates are m/d/y text; text that is no date raises
// ConversionError.
int CompareDates(const QString& dateA, const QString& dateB);
int CompareDates(const QDate& dateA, const QDate& dateB);

// GS1 mod-10 check digit, weights 3 and 1 from the left, blanks at both
// ends ignored; any other character than a digit raises ConversionError.
int GS1CheckDigit(const QString& digits);

// Deletes a file; a missing file or a refusal raises Failure.
void DeleteFileAt(const QString& path);
bool FileExistsAt(const QString& path);

// The file name a style's PDF is looked up under: what the caller passes,
// reduced to a plain file name (folders and ".." stripped), so that no name
// reaches outside the PDF folder. Empty when nothing usable is left.
QString SafeDocumentName(const QString& name);
// PictureFolder/pdf/NAME.pdf for a safe name.
QString ItemPdfPath(const QString& name);
// Opens the style's PDF with the program associated with PDF files, or
// says "No PDF exist for this Item." (title "No PDF Found"). An empty name
// does nothing. Answers true when a document was opened.
bool OpenItemPDF(const QString& name);
// Replaces what opens a document (tests); answers the previous opener.
using DocumentOpener = std::function<bool(const QString& path)>;
DocumentOpener SetDocumentOpener(DocumentOpener opener);

// Drops a work table of the catalogue (shared or private); every error is
// ignored. Any other name is refused: nothing is executed. Answers true when
// the statement ran.
bool DropTable(Db& db, const QString& table);
bool DropTable(Db& db, const QString& table, const schema::Catalogue& cat);

// True when no other row of the list has the name (letter case ignored as
// the column's collation does). An empty row ID is a new row.
bool IsSize1NameFree(Db& db, const QString& rowId, const QString& name);
bool IsSize2NameFree(Db& db, const QString& rowId, const QString& name);
bool IsColorNameFree(Db& db, const QString& rowId, const QString& name);
// True when another style has the name.
bool IsItemNameTaken(Db& db, const QString& rowId, const QString& name);

// The style's CategoryID as text; empty when the style is missing or has
// none.
QString GetItemCategoryID(Db& db, qint64 styleId);
// The name of the style's category; empty when there is none.
QString GetItemCategoryName(Db& db, qint64 styleId);
// The SKU's UPC; empty when the SKU is missing or has none.
QString GetSkuUPC(Db& db, qint64 styleId, qint64 bodyFabricId, qint64 pillowFabricId, qint64 miscId);

} // namespace oe
