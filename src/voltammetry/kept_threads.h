#pragma once

// The voltammograms' worker threads, kept between jobs: the simulations of
// several series at once and the drawing of the C(x) view's thin profiles.

#include <functional>

namespace cyclic {

// Runs work(i, thread) for i = 0 .. count - 1, each once, on the kept threads
// and the calling one, thread being 0 .. keptThreads() - 1 (0: the calling
// thread) and no two calls at once on one thread; returns when all are done,
// throwing what a call threw (the first, after the rest are done; no further
// items are started). From the GUI thread only, one job at a time.
void forEachOnThreads(int count, const std::function<void(int, int)> &work);

// How many threads a job runs on, the calling one included: the machine's
// cores, at most eight.
int keptThreads();

} // namespace cyclic
