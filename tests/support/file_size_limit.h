#pragma once

// A full disk for the test process: while a FileSizeLimit lives, no file of
// this process grows beyond `bytes` (RLIMIT_FSIZE). SIGXFSZ is ignored
// meanwhile, so a write past the limit fails with EFBIG ("File too large")
// instead of ending the process, as a write to a full disk fails with ENOSPC.
// Both are put back when it goes. active() is false where the limit cannot be
// set; a test then skips.

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &old_) != 0
            || (old_.rlim_max != RLIM_INFINITY && bytes > old_.rlim_max)) {
            return;
        }
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        if (sigaction(SIGXFSZ, &ignore, &oldAction_) != 0) {
            return;
        }
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            sigaction(SIGXFSZ, &oldAction_, nullptr);
            return;
        }
        active_ = true;
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    ~FileSizeLimit()
    {
        if (active_) {
            setrlimit(RLIMIT_FSIZE, &old_);
            sigaction(SIGXFSZ, &oldAction_, nullptr);
        }
    }

    bool active() const { return active_; }

private:
    rlimit old_ = {};
    struct sigaction oldAction_ = {};
    bool active_ = false;
};
