#pragma once
// The rest of a search whose order the engine cannot give cheaply: one
// statement read in one pass, a page's worth of records at each call so
// the window answers while it comes; the rows kept are put in order here
// once all are in and then handed out a page at a time. Sorting indexes
// rather than the rows themselves keeps each row's cells where they were
// written until the grid takes them.
//
// A feed keeps its rows (each with its cells and what puts it in order)
// with keep(), from the rest's statement or from its own first page, and
// hands them out with handOut(); once the last row is out the rows' room is
// given back. Stopping between calls drops the statement with the feed.
#include "db/Database.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace oe {

template <class Row> class SortedRest {
public:
    // Starts reading a prepared statement; the caller binds and runs the
    // query answered.
    Query& open(Query q)
    {
        q_.emplace(std::move(q));
        return *q_;
    }
    // The statement is open and not read to its end.
    bool reading() const { return q_.has_value(); }

    // Reads up to `records` more records, handing each to take(query),
    // which keeps what it wants with keep(). True while records are left;
    // the statement is dropped at its end.
    template <class Take> bool read(int records, Take&& take)
    {
        if (!q_)
            return false;
        for (int n = 0; n < records; ++n) {
            if (!q_->next()) {
                q_.reset();
                return false;
            }
            take(std::as_const(*q_));
        }
        return true;
    }

    // A new row, put at the end of the rows kept.
    Row& keep() { return rows_.emplace_back(); }
    // Drops the row kept last.
    void dropLast() { rows_.pop_back(); }
    const std::vector<Row>& kept() const { return rows_; }
    std::vector<Row>& kept() { return rows_; }

    // Puts the rows kept and not handed out in order: by `less`, rows equal
    // under it in the order they were kept.
    template <class Less> void putInOrder(Less&& less)
    {
        keepLeft();
        order_.resize(rows_.size());
        std::iota(order_.begin(), order_.end(), size_t(0));
        std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
            if (less(rows_[a], rows_[b]))
                return true;
            if (less(rows_[b], rows_[a]))
                return false;
            return a < b;
        });
    }
    // Puts them in the order arrange(rows) answers: the positions in rows
    // of every one of them, each once. For an order worked out faster than
    // by comparing.
    template <class Arrange> void arrangeBy(Arrange&& arrange)
    {
        keepLeft();
        order_ = arrange(std::as_const(rows_));
    }

    // Hands the rows in order to put(row) until `rows` of them are out and
    // then while together(last row out, next row) holds, so rows that
    // belong together come in one page. True while rows put in order are
    // left; once the last is out, the rows' room is given back. Rows kept
    // since they were last put in order wait for the next putInOrder.
    template <class Put, class Together> bool handOut(size_t rows, Put&& put, Together&& together)
    {
        const Row* last = nullptr;
        for (size_t n = 0; at_ < order_.size(); ++n) {
            Row& r = rows_[order_[at_]];
            if (n >= rows && !(last && together(*last, std::as_const(r))))
                break;
            put(r);
            last = &r;
            ++at_;
        }
        if (at_ < order_.size())
            return true;
        if (rows_.size() > order_.size()) {
            keepLeft();
            return false;
        }
        rows_ = {};
        order_ = {};
        at_ = 0;
        return false;
    }
    template <class Put> bool handOut(size_t rows, Put&& put)
    {
        return handOut(rows, put, [](const Row&, const Row&) { return false; });
    }

private:
    // Makes the rows not handed out, in the order they were in, the only
    // rows kept (rows kept since they were put in order at the end), so
    // more rows join them before they are put in order again.
    void keepLeft()
    {
        if (order_.empty())
            return;
        std::vector<Row> left;
        left.reserve(rows_.size() - at_);
        for (size_t i = at_; i < order_.size(); ++i)
            left.push_back(std::move(rows_[order_[i]]));
        for (size_t i = order_.size(); i < rows_.size(); ++i)
            left.push_back(std::move(rows_[i]));
        rows_ = std::move(left);
        order_.clear();
        at_ = 0;
    }

    std::optional<Query> q_;  // the statement, while its records are read
    std::vector<Row> rows_;
    std::vector<size_t> order_;  // rows_ in order
    size_t at_ = 0;              // the next of order_ to hand out
};

} // namespace oe
