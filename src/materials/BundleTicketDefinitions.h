#pragma once
// The bundle-ticket definitions of a style and pattern (BundleTicketDefinition):
// which piece-rate tickets a unit of the style gets and what each pays, as
// the style form's "Bundle Tickets" tab lists and writes them.
#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace oe {

class Grid;

// The ticket types in the order the tab offers them. Ticket printing and
// costing match these texts literally.
const QStringList& BundleTicketTypes();

// Every description stored in any definition, sorted.
QStringList BundleTicketDescriptions(Db& db);

// A style and pattern definitions can be copied to: an active style with a
// pattern among its SKUs that have a retail price.
struct BundleTicketTarget {
    qint64 StyleID = 0;
    QString Style, Pattern;
};
std::vector<BundleTicketTarget> BundleTicketTargets(Db& db);

// Rebuilds the grid of the definitions of a style and pattern: a caption
// row and one row per definition by order number, then description. With
// no style (0) or no pattern only the caption row is shown. Columns: ID
// (hidden), Ticket Type, Description, Rate, Order By, InActive, Entered,
// Edited.
void LoadBundleTicketGrid(Db& db, Grid& grid, qint64 styleId, const QString& pattern);

struct BundleTicketEdit {
    qint64 ID = 0;  // 0: a new definition
    qint64 StyleID = 0;
    QString Pattern, TicketType, Description;
    double Rate = 0;
    qint64 OrderBy = 0;
    bool InActive = false;
};

enum class BundleTicketSaveResult {
    Saved,
    NoStyle,  // style 0, no pattern, or a style that no longer exists: nothing written
    Gone,     // the definition edited is no longer one of this style and pattern: nothing written
};

// Writes one definition in one transaction, stamped with the workstation
// clock: a new one gets the entry stamps, every one the edit stamps. An
// existing definition is rewritten only while it still belongs to the
// style and pattern of the edit, so a definition is never moved to another
// style or pattern. The new definition's ID goes to *id.
BundleTicketSaveResult SaveBundleTicketDefinition(Db& db, const BundleTicketEdit& edit, const QString& user,
                                                  qint64* id = nullptr);

enum class BundleTicketRemoveResult { Removed, Used, Gone };

// Deletes a definition that no printed bundle ticket refers to.
BundleTicketRemoveResult RemoveBundleTicketDefinition(Db& db, qint64 id);

enum class BundleTicketCopyResult {
    Copied,
    SameStylePattern,  // onto its own source: left as it was
    NoSource,          // style 0, no pattern, or a style that no longer exists
    NoTarget,          // the target style no longer exists or has no pattern
};

// Replaces the definitions of the target style and pattern by copies of the
// source's, in one transaction, stamped with the server clock. Target
// definitions that printed tickets refer to are retired (InActive) instead
// of deleted, so those tickets keep their definition.
BundleTicketCopyResult CopyBundleTicketDefinitions(Db& db, qint64 fromStyle, const QString& fromPattern,
                                                   qint64 toStyle, const QString& toPattern, const QString& user);

} // namespace oe
