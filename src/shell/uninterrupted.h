#pragma once

// A system call made again for as long as a signal interrupts it (EINTR), as
// the whole-file writer's write is: a handler of a signal ran, and the call,
// cut short, is made anew. Shared by every caller of the system that must not
// fail a file for a signal (the writer's steps, the read-back of a printed
// PDF file).

#include <cerrno>

// Only for a call that may be made twice: one that looks a file up, opens,
// reads, seeks, locks or syncs it, or gives it a mode or owners, does nothing
// the second time that the first did not. Without a bound: each interruption
// is a signal handled, not a failure, and a bound would turn a burst of
// signals into a failure. Never close(): its descriptor is gone on Linux
// whether or not it reports EINTR, and a second close() could close another
// thread's new descriptor. The call's result, or -1 with the system's errno
// of its failure.
template<typename Call> auto uninterrupted(Call call) -> decltype(call())
{
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR) {
            return result;
        }
    }
}
