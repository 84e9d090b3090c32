#pragma once
// The three option lists a SKU is made of (body fabrics, pillow fabrics,
// misc options), the style categories each is offered in, and the style
// categories themselves.
#include "db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace oe {

struct IdName {
    qint64 ID = 0;
    QString Name;
};

// The first two columns of each row of a query: the ID and the name.
std::vector<IdName> IdNames(Db& db, const QString& sql, const Params& params = {});

enum class OptionKind { Size1, Size2, Color };

// What differs between the three lists: tables, texts, permission.
struct OptionTraits {
    const char* table;         // ItemSize1
    const char* mapTable;      // ItemSize1CategoryMap
    const char* mapColumn;     // ItemSize1ID
    const char* skuColumn;     // Size1ID
    bool hasCleanCode;
    const char* permission;    // "Item Size 1 Entry"
    const char* deleteQuestion;
    const char* inUseMessage;
};
const OptionTraits& Traits(OptionKind kind);

struct OptionRecord {
    qint64 ID = 0;
    QString Name, Description, CleanCode;
    std::optional<qint64> VendorID;
    bool InActive = false;
    QList<qint64> Categories;  // the categories it is offered in
};

// The selector: active rows by name, or every row.
std::vector<IdName> OptionList(Db& db, OptionKind kind, bool showInactives);
// The active options mapped to a style category, by name.
std::vector<IdName> CategoryOptions(Db& db, OptionKind kind, qint64 categoryId);
std::optional<OptionRecord> LoadOption(Db& db, OptionKind kind, qint64 id);

enum class OptionSaveResult { Saved, NameRequired, NameInUse };
// Writes the row (ID 0 adds one) and rewrites its category map in one
// transaction; the name is stored trimmed. Answers the row's ID in id.
OptionSaveResult SaveOption(Db& db, OptionKind kind, const OptionRecord& in, qint64* id = nullptr);

// The SKUs using the option, one line each: "Style - Body / Pillow / Misc".
QStringList OptionUsage(Db& db, OptionKind kind, qint64 id);
// Deletes an option no SKU uses, with its map rows, in one transaction.
// Answers the usage lines when it is in use (nothing deleted).
QStringList DeleteOption(Db& db, OptionKind kind, qint64 id);

// ---- style categories

std::vector<IdName> CategoryList(Db& db);

struct CategoryRecord {
    qint64 ID = 0;
    QString Name;
    std::optional<double> Weight, ShipperRate, CheckerRate, LoadUnits;
};
std::optional<CategoryRecord> LoadCategory(Db& db, qint64 id);

struct CategoryInput {
    qint64 ID = 0;  // 0 adds a category
    QString Name, Weight, ShipperRate, CheckerRate, LoadUnits;  // as typed
};
enum class CategorySaveResult { Saved, NameRequired };
// Weight is the number typed when it is one, else 0; the rates and load
// units read as ToDouble reads them.
CategorySaveResult SaveCategory(Db& db, const CategoryInput& in, qint64* id = nullptr);

} // namespace oe
