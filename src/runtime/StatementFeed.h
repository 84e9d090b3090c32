#pragma once
// A search whose order the engine gives, with an index behind it or over
// few rows: one statement, run at the first page and read a page's worth of
// rows at each call, so the first rows show as soon as the engine hands them
// over and the rest come while the user reads. Stopping between pages drops
// the statement; the rows read stay in the grid.
#include "db/Database.h"
#include "runtime/GridFeed.h"

#include <optional>

namespace oe {

// A statement and the values it binds.
struct BoundStatement {
    QString sql;
    Params params;
};

class StatementFeed : public GridFeed {
protected:
    StatementFeed(Db& db, BoundStatement s) : db_(db), s_(std::move(s)) {}

    // Adds the row of the record q stands on to the page, or passes over it.
    virtual void add(const Query& q, GridPage& page) = 0;

    // A row's cells with room for the text of the row added before and some
    // more: rows are much alike, so writing one allocates once.
    GridCells freshCells(int cells) const
    {
        GridCells out;
        out.reserve(lastLength_ + lastLength_ / 4 + 16, cells);
        return out;
    }
    // Adds the cells as a row of the page; a colour given is the row's back.
    void put(GridPage& page, GridCells&& cells, VbColor back = NoColor)
    {
        lastLength_ = cells.length();
        page.add(std::move(cells), back);
    }

    Db& db() const { return db_; }

private:
    bool next(GridPage& page, int rows) final;

    Db& db_;
    const BoundStatement s_;
    bool started_ = false;
    std::optional<Query> q_;  // the statement, while its rows are read
    qsizetype lastLength_ = 0;
};

} // namespace oe
