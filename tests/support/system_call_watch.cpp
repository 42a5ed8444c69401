// The watched system calls: this program's definitions of them are the ones
// every caller in the process reaches (the program's libraries are linked
// into it); each forwards to the C library's own, found by the dynamic linker
// as the next definition.

#include "support/system_call_watch.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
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

// The C library's definitions, found once.
struct Reals
{
    int (*lstat)(const char *, struct stat *) = next<decltype(lstat)>("lstat");
    ssize_t (*readlink)(const char *, char *, size_t) = next<decltype(readlink)>("readlink");
    int (*open)(const char *, int, ...) = next<decltype(open)>("open");
    int (*openat)(int, const char *, int, ...) = next<decltype(openat)>("openat");
    int (*fstatat)(int, const char *, struct stat *, int) = next<decltype(fstatat)>("fstatat");
    int (*faccessat)(int, const char *, int, int) = next<decltype(faccessat)>("faccessat");
    int (*fstat)(int, struct stat *) = next<decltype(fstat)>("fstat");
    off_t (*lseek)(int, off_t, int) = next<decltype(lseek)>("lseek");
    ssize_t (*read)(int, void *, size_t) = next<decltype(read)>("read");
    int (*fchmod)(int, mode_t) = next<decltype(fchmod)>("fchmod");
    int (*fchown)(int, uid_t, gid_t) = next<decltype(fchown)>("fchown");
    int (*flock)(int, int) = next<decltype(flock)>("flock");
    int (*fcntl)(int, int, ...) = next<decltype(fcntl)>("fcntl");
    int (*fsync)(int) = next<decltype(fsync)>("fsync");
    int (*renameat)(int, const char *, int, const char *) = next<decltype(renameat)>("renameat");
    int (*unlinkat)(int, const char *, int) = next<decltype(unlinkat)>("unlinkat");
};

const Reals &reals()
{
    static const Reals found;
    return found;
}

// Found as the program is loaded: a child forked from a threaded test then
// looks nothing up (the dynamic linker's lock may be held in it).
[[maybe_unused]] const Reals &foundAtLoad = reals();

// The failure set, and its count of the calls in a row it failed on one path.
struct FailureState
{
    system_call_watch::Failure failure;
    std::string canonical; // failure.under with its links resolved
    std::string lastPath;
    int inRow = 0;
    int failed = 0;
};

FailureState &failureState()
{
    static FailureState state;
    return state;
}

// Whether a failure is set: without one no call takes the lock (a child
// forked from a threaded test may find it held).
std::atomic<bool> failing {false};

// The path a descriptor names (the current folder's for AT_FDCWD), as the
// system shows it; empty where it cannot tell.
std::string pathOf(int fd)
{
    char path[PATH_MAX];
    if (fd == AT_FDCWD) {
        return ::getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string();
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = reals().readlink(link, path, sizeof path);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// The path `name` names from the folder open at folderFd.
std::string pathAt(int folderFd, const char *name)
{
    if (name == nullptr) {
        return {};
    }
    return name[0] == '/' ? std::string(name) : pathOf(folderFd) + '/' + name;
}

bool isUnder(const std::string &path, const std::string &folder)
{
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0
        && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The errno this call of `call` fails with (0: it is made as it is), and
// whether it is made first, counted as failed; `path` gives the path it acts
// on.
template<typename Path> int failureNow(const char *call, const Path &path, bool *madeFirst)
{
    if (!failing.load()) {
        return 0;
    }
    const std::lock_guard<std::mutex> held(watchLock());
    FailureState &s = failureState();
    if (s.failure.call != call) {
        return 0;
    }
    const std::string named = path();
    if (!isUnder(named, s.failure.under) && !isUnder(named, s.canonical)) {
        return 0;
    }
    if (named != s.lastPath) {
        s.lastPath = named;
        s.inRow = 0;
    }
    if (s.inRow == s.failure.times) {
        s.inRow = 0; // made; its next call fails again
        return 0;
    }
    ++s.inRow;
    ++s.failed;
    *madeFirst = s.failure.madeFirst;
    return s.failure.errorNumber;
}

// The call `real` makes, or its failure where the test asks for one.
template<typename Path, typename Real>
auto madeOrFailed(const char *call, const Path &path, const Real &real) -> decltype(real())
{
    bool madeFirst = false;
    const int errorNumber = failureNow(call, path, &madeFirst);
    if (errorNumber == 0) {
        return real();
    }
    if (madeFirst && real() == -1) {
        return -1; // failed in fact
    }
    errno = errorNumber;
    return -1;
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

void failCalls(Failure failure)
{
    const std::lock_guard<std::mutex> held(watchLock());
    FailureState &s = failureState();
    char canonical[PATH_MAX];
    s.canonical = !failure.under.empty() && ::realpath(failure.under.c_str(), canonical) != nullptr
        ? std::string(canonical)
        : failure.under;
    s.failure = std::move(failure);
    s.lastPath.clear();
    s.inRow = 0;
    s.failed = 0;
    failing = !s.failure.call.empty();
}

int failedCalls()
{
    const std::lock_guard<std::mutex> held(watchLock());
    return failureState().failed;
}

} // namespace system_call_watch

extern "C" int lstat(const char *path, struct stat *st) noexcept
{
    return madeOrFailed(
        "lstat", [&] { return pathAt(AT_FDCWD, path); }, [&] { return reals().lstat(path, st); });
}

extern "C" ssize_t readlink(const char *path, char *target, size_t size) noexcept
{
    return madeOrFailed(
        "readlink", [&] { return pathAt(AT_FDCWD, path); },
        [&] { return reals().readlink(path, target, size); });
}

extern "C" int open(const char *path, int flags, ...)
{
    mode_t mode = 0; // given only where the open makes a file
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    return madeOrFailed(
        "open", [&] { return pathAt(AT_FDCWD, path); },
        [&] { return reals().open(path, flags, mode); });
}

extern "C" int openat(int folderFd, const char *path, int flags, ...)
{
    mode_t mode = 0; // given only where the open makes a file
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    return madeOrFailed(
        "openat", [&] { return pathAt(folderFd, path); },
        [&] { return reals().openat(folderFd, path, flags, mode); });
}

extern "C" int fstatat(int folderFd, const char *path, struct stat *st, int flags) noexcept
{
    return madeOrFailed(
        "fstatat", [&] { return pathAt(folderFd, path); },
        [&] { return reals().fstatat(folderFd, path, st, flags); });
}

extern "C" int faccessat(int folderFd, const char *path, int mode, int flags) noexcept
{
    return madeOrFailed(
        "faccessat", [&] { return pathAt(folderFd, path); },
        [&] { return reals().faccessat(folderFd, path, mode, flags); });
}

extern "C" int fstat(int fd, struct stat *st) noexcept
{
    return madeOrFailed(
        "fstat", [fd] { return pathOf(fd); }, [&] { return reals().fstat(fd, st); });
}

extern "C" off_t lseek(int fd, off_t offset, int whence) noexcept
{
    return madeOrFailed(
        "lseek", [fd] { return pathOf(fd); }, [&] { return reals().lseek(fd, offset, whence); });
}

extern "C" ssize_t read(int fd, void *bytes, size_t count)
{
    return madeOrFailed(
        "read", [fd] { return pathOf(fd); }, [&] { return reals().read(fd, bytes, count); });
}

extern "C" int fchmod(int fd, mode_t mode) noexcept
{
    return madeOrFailed(
        "fchmod", [fd] { return pathOf(fd); }, [&] { return reals().fchmod(fd, mode); });
}

extern "C" int fchown(int fd, uid_t owner, gid_t group) noexcept
{
    return madeOrFailed(
        "fchown", [fd] { return pathOf(fd); }, [&] { return reals().fchown(fd, owner, group); });
}

extern "C" int flock(int fd, int operation) noexcept
{
    return madeOrFailed(
        "flock", [fd] { return pathOf(fd); }, [&] { return reals().flock(fd, operation); });
}

extern "C" int fcntl(int fd, int command, ...)
{
    // Passed on as the C library reads it, whatever the command.
    va_list rest;
    va_start(rest, command);
    void *argument = va_arg(rest, void *);
    va_end(rest);
    return madeOrFailed(
        "fcntl", [fd] { return pathOf(fd); }, [&] { return reals().fcntl(fd, command, argument); });
}

extern "C" int fsync(int fd)
{
    std::function<void(int)> watch;
    {
        const std::lock_guard<std::mutex> held(watchLock());
        watch = syncWatch();
    }
    if (watch) {
        watch(fd);
    }
    return madeOrFailed(
        "fsync", [fd] { return pathOf(fd); }, [fd] { return reals().fsync(fd); });
}

extern "C" int renameat(int oldFolder, const char *oldName, int newFolder,
                        const char *newName) noexcept
{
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
    return madeOrFailed(
        "renameat", [&] { return pathAt(oldFolder, oldName); },
        [&] { return reals().renameat(oldFolder, oldName, newFolder, newName); });
}

extern "C" int unlinkat(int folderFd, const char *path, int flags) noexcept
{
    return madeOrFailed(
        "unlinkat", [&] { return pathAt(folderFd, path); },
        [&] { return reals().unlinkat(folderFd, path, flags); });
}
