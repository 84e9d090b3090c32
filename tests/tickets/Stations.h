#pragma once
// Two workstations saving at the same moment: each on its own connection,
// started together; answers what each save answered.
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace oe::test {

template <class Outcome, class Save> std::vector<Outcome> RaceTwoStations(const TestDb& tdb, Save save)
{
    std::vector<Outcome> outs(2);
    std::atomic<int> ready{0}, failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            try {
                auto station = tdb.connect();
                ++ready;
                while (ready.load() < 2) {
                }
                outs[t] = save(*station);
            } catch (...) {
                ++failures;
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    return outs;
}

} // namespace oe::test
