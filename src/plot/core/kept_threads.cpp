// Worker threads started once and kept for jobs that split into independent items.

#include "plot/core/kept_threads.h"

#include <algorithm>
#include <stdexcept>

namespace zorva {

namespace {

// Set on a kept thread for its life, and on a calling thread while its job
// runs: a job started there would share the running job's state.
thread_local bool insideJob = false;

} // namespace

std::thread KeptThreads::startThread(std::function<void()> body)
{
    return std::thread(std::move(body));
}

KeptThreads::KeptThreads(int threads, Starter start)
{
    try {
        workers_.reserve(static_cast<std::size_t>(std::max(threads - 1, 0)));
        for (int t = 1; t < threads; ++t) {
            workers_.push_back(start([this, t] { serveJobs(t); }));
        }
    } catch (...) {
        // No more threads to be had (std::system_error, memory): the jobs are
        // shared among those that started.
    }
}

KeptThreads::~KeptThreads()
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

void KeptThreads::forEach(int count, const std::function<void(int, int)> &work)
{
    if (insideJob) {
        throw std::logic_error("a job of the kept threads was started from within a job");
    }
    if (running_.exchange(true)) {
        throw std::logic_error("a job of the kept threads was started while another one runs");
    }
    insideJob = true;
    struct Finish
    {
        std::atomic<bool> &running;
        ~Finish()
        {
            insideJob = false;
            running = false;
        }
    } finish {running_};
    if (count <= 0) {
        return;
    }
    if (workers_.empty()) {
        for (int i = 0; i < count; ++i) {
            work(i, 0);
        }
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = &work;
        items_ = count;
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
    // simulation that fails) is thrown here, on the calling thread, as if the
    // work had been done there.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Items of the current job, as this thread takes them; after a failure no
// more are taken.
void KeptThreads::takeItems(int thread)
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

void KeptThreads::serveJobs(int thread)
{
    insideJob = true;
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

KeptThreads &keptThreads()
{
    // Started once, at the first job, and kept waiting between jobs (starting
    // and joining seven threads takes one to two milliseconds, as much again
    // as the work of a small drawing).
    static KeptThreads threads(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8));
    return threads;
}

void forEachOnThreads(int count, const std::function<void(int, int)> &work)
{
    keptThreads().forEach(count, work);
}

} // namespace zorva
