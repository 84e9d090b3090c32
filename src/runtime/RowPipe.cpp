/*
 * Overlaps reading a query with working on its rows. The calling thread copies values into flat
 * batches of up to 1024 rows and queues them. One taker thread pops the batches in order and calls
 * take once per row. A mutex and one condition variable guard the queue, and the reader blocks
 * while eight batches wait. Emptied batches return as spares so their storage is reused. A failure
 * on either side sets stopped, and the reader always joins the taker before it returns or throws.
 */
#include "runtime/RowPipe.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace oe {

namespace {

constexpr int kBatchRows = 1024;
constexpr size_t kBatchesAhead = 8;  // read ahead of the other side at most

struct Pipe {
    std::mutex m;
    std::condition_variable changed;
    std::deque<std::vector<QVariant>> batches;
    std::vector<std::vector<QVariant>> spare;  // emptied batches, their room kept for reuse
    bool ended = false;      // the reader has handed over everything
    bool stopped = false;    // either side failed: stop
    std::exception_ptr takeFailure;
};

} // namespace

void PipeRows(Query& q, int columns, const std::function<void(const QVariant* values)>& take)
{
    if (columns <= 0)
        return;
    Pipe pipe;
    std::thread taker([&] {
        try {
            for (;;) {
                std::vector<QVariant> batch;
                {
                    std::unique_lock lock(pipe.m);
                    // Once ended is set, the taker still drains the batches already queued. It
                    // leaves only when the queue is empty or when stopped is set.
                    pipe.changed.wait(lock, [&] { return pipe.stopped || pipe.ended || !pipe.batches.empty(); });
                    if (pipe.stopped || pipe.batches.empty())
                        return;
                    batch = std::move(pipe.batches.front());
                    pipe.batches.pop_front();
                }
                // Wakes a reader that is waiting for room in the queue.
                pipe.changed.notify_all();
                // Values are laid out row after row, columns values to each row; with 3 columns,
                // row k starts at index 3k.
                for (size_t at = 0; at + size_t(columns) <= batch.size(); at += size_t(columns))
                    take(batch.data() + at);
                batch.clear();
                std::lock_guard lock(pipe.m);
                pipe.spare.push_back(std::move(batch));
            }
        } catch (...) {
            std::lock_guard lock(pipe.m);
            pipe.takeFailure = std::current_exception();
            pipe.stopped = true;
            pipe.changed.notify_all();
        }
    });
    const size_t batchValues = size_t(kBatchRows) * size_t(columns);
    // Hands a full batch over, waiting while the other side is far behind,
    // and takes an empty one; false once the other side has stopped.
    auto hand = [&](std::vector<QVariant>& batch) {
        std::unique_lock lock(pipe.m);
        pipe.changed.wait(lock, [&] { return pipe.stopped || pipe.batches.size() < kBatchesAhead; });
        if (pipe.stopped)
            return false;
        pipe.batches.push_back(std::move(batch));
        // Resets the moved-from vector to a known empty state before a spare may replace it.
        batch = {};
        if (!pipe.spare.empty()) {
            batch = std::move(pipe.spare.back());
            pipe.spare.pop_back();
        }
        lock.unlock();
        pipe.changed.notify_all();
        batch.reserve(batchValues);
        return true;
    };
    auto finish = [&](bool failed) {
        {
            std::lock_guard lock(pipe.m);
            pipe.ended = true;
            // A stop the taker already set is kept. A failed read stops the taker without letting
            // it drain the queue.
            pipe.stopped = pipe.stopped || failed;
        }
        pipe.changed.notify_all();
        taker.join();
    };
    try {
        std::vector<QVariant> batch;
        batch.reserve(batchValues);
        bool going = true;
        while (going && q.next()) {
            for (int c = 0; c < columns; ++c)
                batch.push_back(q.value(c));
            if (batch.size() >= batchValues)
                going = hand(batch);
        }
        if (going && !batch.empty())
            hand(batch);
    } catch (...) {
        finish(true);
        throw;
    }
    finish(false);
    // The taker's failure is thrown only after the join, and only when the read itself did not
    // throw.
    if (pipe.takeFailure)
        std::rethrow_exception(pipe.takeFailure);
}

} // namespace oe
