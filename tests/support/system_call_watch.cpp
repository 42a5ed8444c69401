// The watched system calls: this program's definitions of fsync() and
// renameat() are the ones every caller in the process reaches (the program's
// libraries are linked into it); each forwards to the C library's own, found
// by the dynamic linker as the next definition.

#include "support/system_call_watch.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

std::mutex &watchLock()
{
    static std::mutex lock;
    return lock;
}

std::function<void(int)> &syncWatch()
{
    static std::function<void(int)> watch;
    return watch;
}

struct RenameWatch
{
    std::string prefix;
    std::function<void(int, const char *)> watch;
};

RenameWatch &renameWatch()
{
    static RenameWatch watch;
    return watch;
}

template<typename F> F next(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

namespace system_call_watch {

void onSync(std::function<void(int fd)> watch)
{
    const std::lock_guard<std::mutex> held(watchLock());
    syncWatch() = std::move(watch);
}

void onRename(const char *prefix, std::function<void(int folderFd, const char *oldName)> watch)
{
    const std::lock_guard<std::mutex> held(watchLock());
    renameWatch() = {prefix != nullptr ? prefix : "", std::move(watch)};
}

} // namespace system_call_watch

extern "C" int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    std::function<void(int)> watch;
    {
        const std::lock_guard<std::mutex> held(watchLock());
        watch = syncWatch();
    }
    if (watch) {
        watch(fd);
    }
    return real(fd);
}

extern "C" int renameat(int oldFolder, const char *oldName, int newFolder,
                        const char *newName) noexcept
{
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    std::function<void(int, const char *)> watch;
    {
        const std::lock_guard<std::mutex> held(watchLock());
        RenameWatch &w = renameWatch();
        if (w.watch && std::strncmp(oldName, w.prefix.c_str(), w.prefix.size()) == 0) {
            watch = std::exchange(w.watch, {}); // once: a rename in the watch passes
        }
    }
    if (watch) {
        watch(oldFolder, oldName);
    }
    return real(oldFolder, oldName, newFolder, newName);
}
