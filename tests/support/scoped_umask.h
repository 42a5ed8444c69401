// The process's umask set while it lives.
#pragma once

#include <sys/stat.h>

class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask)
        : saved_(::umask(mask))
    { }
    ~ScopedUmask() { ::umask(saved_); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t saved_;
};
