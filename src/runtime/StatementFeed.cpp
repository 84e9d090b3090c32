#include "runtime/StatementFeed.h"

namespace oe {

bool StatementFeed::next(GridPage& page, int rows)
{
    if (!started_) {
        started_ = true;
        q_.emplace(db_.prepare(s_.sql));
        q_->bind(s_.params).exec();
    }
    if (!q_)
        return false;
    // Records passed over add no row: the page reads on until it has its
    // rows or the statement ends.
    while (page.count() < rows) {
        if (!q_->next()) {
            q_.reset();
            return false;
        }
        add(*q_, page);
    }
    return true;
}

} // namespace oe
