// The kept worker threads: every item once on a thread of its own number,
// failures thrown on the caller, calls that would share a running job's
// state refused, and jobs done on fewer threads (the calling one alone at
// worst) when threads cannot be started.

#include "plot/core/kept_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Each of count items once, each on a thread numbered within threads, the
// thread's own slot never used by two items at once.
void expectEveryItemOnce(zorva::KeptThreads &pool, int count)
{
    const int threads = pool.threads();
    std::vector<std::atomic<int>> done(static_cast<std::size_t>(count));
    std::vector<std::atomic<int>> busy(static_cast<std::size_t>(threads));
    std::atomic<bool> shared {false}, outside {false};
    pool.forEach(count, [&](int i, int thread) {
        if (thread < 0 || thread >= threads) {
            outside = true;
            return;
        }
        if (busy[static_cast<std::size_t>(thread)]++ != 0) {
            shared = true;
        }
        ++done[static_cast<std::size_t>(i)];
        --busy[static_cast<std::size_t>(thread)];
    });
    EXPECT_FALSE(outside);
    EXPECT_FALSE(shared);
    EXPECT_TRUE(std::all_of(done.begin(), done.end(), [](const auto &d) { return d == 1; }));
}

TEST(KeptThreads, EveryItemOnceAndWhatAThreadThrowsReachesTheCaller)
{
    zorva::KeptThreads &pool = zorva::keptThreads();
    ASSERT_GE(pool.threads(), 1);
    ASSERT_LE(pool.threads(), 8);
    for (int round = 0; round < 50; ++round) {
        expectEveryItemOnce(pool, 997);
    }
    // Memory running out on a drawing thread is thrown on the calling one,
    // where the view's drawing catches it; the threads serve the next job.
    EXPECT_THROW(zorva::forEachOnThreads(64,
                                         [](int i, int) {
                                             if (i == 40) {
                                                 throw std::bad_alloc();
                                             }
                                         }),
                 std::bad_alloc);
    std::atomic<int> after {0};
    zorva::forEachOnThreads(64, [&](int, int) { ++after; });
    EXPECT_EQ(after, 64);
}

TEST(KeptThreads, AJobStartedFromWithinAJobIsRefused)
{
    // From a work item, whichever thread runs it (the calling one or a kept
    // one), and from a thread while another thread's job runs: the inner call
    // throws and runs nothing, the outer job takes no further items and throws
    // the refusal once its threads are done, and the threads serve the next
    // job.
    zorva::KeptThreads pool(4);
    std::atomic<int> outer {0}, inner {0};
    EXPECT_THROW(pool.forEach(64,
                              [&](int, int) {
                                  ++outer;
                                  pool.forEach(8, [&](int, int) { ++inner; });
                              }),
                 std::logic_error);
    EXPECT_GE(outer, 1);
    EXPECT_EQ(inner, 0);

    // Another pool's job from within a job is refused alike: a kept thread
    // never waits on another job.
    zorva::KeptThreads other(2);
    EXPECT_THROW(pool.forEach(16, [&](int, int) { other.forEach(2, [&](int, int) { ++inner; }); }),
                 std::logic_error);
    EXPECT_EQ(inner, 0);

    // A second thread's job while the first runs.
    std::atomic<bool> started {false}, release {false};
    std::thread first([&] {
        pool.forEach(1, [&](int, int) {
            started = true;
            while (!release) {
                std::this_thread::yield();
            }
        });
    });
    while (!started) {
        std::this_thread::yield();
    }
    EXPECT_THROW(pool.forEach(4, [&](int, int) { ++inner; }), std::logic_error);
    release = true;
    first.join();
    EXPECT_EQ(inner, 0);

    expectEveryItemOnce(pool, 500);
}

// Starts the first `allowed` threads asked for, then fails as a system out
// of threads does.
std::atomic<int> allowed {0};
std::thread startSome(std::function<void()> body)
{
    if (allowed-- <= 0) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return std::thread(std::move(body));
}

TEST(KeptThreads, ThreadsThatCannotBeStartedAreDoneWithout)
{
    for (const int started : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << started << " of 7 threads started");
        allowed = started;
        zorva::KeptThreads pool(8, &startSome);
        EXPECT_EQ(pool.threads(), started + 1);
        expectEveryItemOnce(pool, 300);
        if (started == 0) {
            // The calling thread alone, item after item.
            std::vector<int> order;
            pool.forEach(5, [&](int i, int thread) {
                EXPECT_EQ(thread, 0);
                order.push_back(i);
            });
            EXPECT_EQ(order, (std::vector<int> {0, 1, 2, 3, 4}));
            EXPECT_THROW(pool.forEach(5,
                                      [](int i, int) {
                                          if (i == 2) {
                                              throw std::bad_alloc();
                                          }
                                      }),
                         std::bad_alloc);
            EXPECT_THROW(pool.forEach(2, [&](int, int) { pool.forEach(1, [](int, int) {}); }),
                         std::logic_error);
        }
    } // each pool's started threads are joined as it goes
}

} // namespace
