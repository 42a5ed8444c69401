#pragma once

// Worker threads started once and kept waiting between jobs, for work that
// splits into independent items: the simulations of several series at once,
// the listing and drawing of many thin lines. Plain standard C++: what runs on
// them must not touch Qt objects that belong to a thread (timers, fonts,
// pixmaps, anything that posts events); pictures in memory and plain values
// are fine.

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zorva {

class KeptThreads
{
public:
    // Starts a thread through start: returns the thread running its argument,
    // or throws when it cannot be had.
    using Starter = std::thread (*)(std::function<void()>);

    // Starts threads - 1 threads (the calling one counts too) through start.
    // A thread that cannot be started is done without: the jobs run on those
    // that did start and the calling one, at worst on the calling one alone.
    explicit KeptThreads(int threads, Starter start = &startThread);
    ~KeptThreads();
    KeptThreads(const KeptThreads &) = delete;
    KeptThreads &operator=(const KeptThreads &) = delete;

    // How many threads a job runs on, the calling one included.
    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Runs work(i, thread) for i = 0 .. count - 1, each once, on the kept
    // threads and the calling one, thread being 0 .. threads() - 1 (0: the
    // calling thread) and no two calls at once on one thread; returns when all
    // are done, throwing what a call threw (the first, after the rest are done;
    // no further items are started). One job at a time: a call from a work
    // item, from any kept thread, or while another job runs throws
    // std::logic_error and leaves the running job alone.
    void forEach(int count, const std::function<void(int, int)> &work);

    static std::thread startThread(std::function<void()> body);

private:
    void takeItems(int thread);
    void serveJobs(int thread);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::atomic<bool> running_ {false}; // a job is under way
    const std::function<void(int, int)> *work_ = nullptr;
    int items_ = 0;
    std::atomic<int> next_ {0};
    int busy_ = 0; // kept threads still at the current job
    long long job_ = 0; // jobs started
    bool stop_ = false;
    std::exception_ptr failure_; // the first thrown by the current job
};

// The program's kept threads: the machine's cores, at most eight, started at
// the first job.
KeptThreads &keptThreads();

// keptThreads().forEach(count, work).
void forEachOnThreads(int count, const std::function<void(int, int)> &work);

} // namespace zorva
