#pragma once
// Reading a large result and working on its rows at the same time: the
// rows are read from the database on the calling thread and handed, a
// batch at a time, to a second thread that makes plain data of them (grid
// cells, say) for the caller to use once all are read. Searches that list
// hundreds of thousands of rows spend about as long on each side.
#include "db/Database.h"

#include <QVariant>
#include <functional>

namespace oe {

// Steps through q (run already) and calls take(values) for each row, with
// `columns` values in the result's order, on one other thread, row after row
// in the query's order. `take` must touch no database, query, grid or other
// QObject: those belong to the calling thread. An exception from either side
// stops both and is thrown here once the other thread has ended.
void PipeRows(Query& q, int columns, const std::function<void(const QVariant* values)>& take);

} // namespace oe
