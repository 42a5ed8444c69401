#include "voltammetry/kept_threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace cyclic {

namespace {

// The threads: started once, at the first job, and kept waiting between jobs
// (starting and joining seven threads takes one to two milliseconds here, as
// much again as the work of a small drawing). One job at a time, from the GUI
// thread.
class KeptThreads
{
public:
    static KeptThreads &pool()
    {
        static KeptThreads pool;
        return pool;
    }

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    void runJob(int items, const std::function<void(int, int)> &work)
    {
        if (items <= 0) {
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            work_ = &work;
            items_ = items;
            next_ = 0;
            busy_ = static_cast<int>(workers_.size());
            ++job_;
        }
        wake_.notify_all();
        takeItems(0);
        std::exception_ptr failure;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            done_.wait(lock, [this] { return busy_ == 0; });
            work_ = nullptr;
            std::swap(failure, failure_);
        }
        // What a thread threw (memory running out while a list grows, a
        // simulation that fails) is thrown here, on the calling thread, as if
        // the work had been done there.
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

    KeptThreads(const KeptThreads &) = delete;
    KeptThreads &operator=(const KeptThreads &) = delete;

private:
    KeptThreads()
    {
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
        for (int t = 1; t < threads; ++t) {
            workers_.emplace_back([this, t] { serveJobs(t); });
        }
    }
    ~KeptThreads()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread &w : workers_) {
            w.join();
        }
    }

    // Items of the current job, as this thread takes them; after a failure
    // no more are taken.
    void takeItems(int thread)
    {
        for (int i = next_++; i < items_; i = next_++) {
            try {
                (*work_)(i, thread);
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!failure_) {
                    failure_ = std::current_exception();
                }
                next_ = items_;
            }
        }
    }

    void serveJobs(int thread)
    {
        long long seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || job_ != seen; });
                if (stop_) {
                    return;
                }
                seen = job_;
            }
            takeItems(thread);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                --busy_;
            }
            done_.notify_one();
        }
    }

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int, int)> *work_ = nullptr;
    int items_ = 0;
    std::atomic<int> next_ {0};
    int busy_ = 0;
    long long job_ = 0;
    bool stop_ = false;
    std::exception_ptr failure_; // the first thrown by the current job
};

} // namespace

int keptThreads()
{
    return KeptThreads::pool().threads();
}

void forEachOnThreads(int count, const std::function<void(int, int)> &work)
{
    KeptThreads::pool().runJob(count, work);
}

} // namespace cyclic
