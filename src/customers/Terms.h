#pragma once
// Payment terms: the rows of Term as the terms screen shows and saves them.
#include "db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace oe {

struct TermListEntry {
    qint64 ID;
    QString Name;
};

std::vector<TermListEntry> TermList(Db& db);

// The screen's boxes, as text.
struct TermInput {
    qint64 ID = 0;  // 0: a new term
    QString Name, Description, DueDays, DiscountDays, DiscountPercent, QBARAcct;
};

// The term as the screen shows it (due days empty when NULL, discount days
// and discount "0" when NULL); nothing when the row is gone.
std::optional<TermInput> LoadTerm(Db& db, qint64 id);

enum class TermSaveResult { Saved, RequiredFields, DiscountDaysRequired, DiscountPercentRequired };

// Checks the name and due days and the discount pair (on the boxes' exact
// texts, "0" meaning none) and writes the row. The description is written
// only when not empty; a number box that holds no number is stored as 0.
TermSaveResult SaveTerm(Db& db, const TermInput& in, qint64* id = nullptr);

} // namespace oe
