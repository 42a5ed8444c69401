// The whole-file writer: a private temporary file beside the file at the end
// of any links, given its mode and owners when complete, then renamed over it.

#include "shell/whole_file.h"

#include "shell/uninterrupted.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

QString fileFailureReason(int errorNumber, const QString &fallback)
{
    return errorNumber != 0 ? qt_error_string(errorNumber) : fallback;
}

namespace {

const QString notWritten = QStringLiteral("The file could not be written.");

// The most links followed from one name, the kernel's own limit for a path;
// one more is a loop ("Too many levels of symbolic links").
constexpr int maxLinks = 40;

std::function<void(WholeFile::Step, const QString &)> &stepWatch()
{
    static std::function<void(WholeFile::Step, const QString &)> watch;
    return watch;
}

// The time this run of the program started (taken as its libraries are
// loaded, before main). A new file of ours last written clearly before it is
// an earlier run's: a minute before, since a file's time comes from the
// kernel's coarse clock (up to a tick, some milliseconds, behind the clock
// read here) or, in a network folder, from the server's clock.
const struct timespec programStart = [] {
    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();
constexpr time_t leftOverAgeSeconds = 60;

constexpr char tempPrefix[] = ".zorva-";
constexpr int tempRandomLetters = 6;
const char tempLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// path made absolute by the current folder, as the system would read it
// (nothing cleaned away: "link/.." is not "").
QByteArray absolutePath(const QByteArray &path)
{
    if (path.startsWith('/')) {
        return path;
    }
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr) {
        return path; // the system reads it from the current folder as well
    }
    QByteArray absolute(folder);
    if (!absolute.endsWith('/')) {
        absolute += '/';
    }
    return absolute + path;
}

// The folder part of path, with its last slash ("/a/b/c" gives "/a/b/").
QByteArray folderOf(const QByteArray &path)
{
    return path.left(path.lastIndexOf('/') + 1);
}

// The file that path names at the end of its links: each link's target in
// turn, a relative one taken from the folder that holds that link, until a
// name that is no link or names nothing yet (a file to be made there, if its
// folder exists). 0 with that name in *file and every name on the way (the
// links and the file at their end, where it exists) in *chain, or the errno
// that stopped it: ELOOP after maxLinks links.
int fileAtEndOfLinks(QByteArray path, QByteArray *file, std::vector<FileIdentity> *chain)
{
    for (int links = 0;; ++links) {
        struct stat st = {};
        if (uninterrupted([&] { return ::lstat(path.constData(), &st); }) != 0) {
            if (errno != ENOENT) {
                return errno; // a folder on the way that is a file, or may not be searched
            }
            break;
        }
        chain->push_back({st.st_dev, st.st_ino});
        if (!S_ISLNK(st.st_mode)) {
            break;
        }
        if (links == maxLinks) {
            return ELOOP;
        }
        char target[PATH_MAX];
        const ssize_t n
            = uninterrupted([&] { return ::readlink(path.constData(), target, sizeof target); });
        if (n < 0) {
            return errno;
        }
        if (static_cast<size_t>(n) == sizeof target) {
            return ENAMETOOLONG;
        }
        const QByteArray next(target, n);
        path = next.startsWith('/') ? next : folderOf(path) + next;
    }
    *file = path;
    return 0;
}

// The umask of the process. umask() reads it only by setting it, and a file
// another thread made before it is put back would get the mode set for that
// moment; the kernel shows it in /proc/self/status ("Umask:\t0022", Linux 4.7
// on) without that. It is read at each use, so the file takes the umask the
// process has when the file is written. Where /proc cannot tell, it is set
// and put back, under a lock, with 077 in between: a file made by another
// thread in that moment is only more private.
mode_t currentUmask()
{
    if (FILE *status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status) != nullptr) {
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        }
        std::fclose(status);
        if (found) {
            return static_cast<mode_t>(mask & 0777);
        }
    }
    static std::mutex lock;
    const std::lock_guard<std::mutex> held(lock);
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

// Tells the watch of the tests that the file at path has reached step.
void tellStep(WholeFile::Step step, const QString &path)
{
    if (const auto &watch = stepWatch()) {
        watch(step, path);
    }
}

// Makes a new, empty file in the folder held by folderFd (whose path is
// folderPath), named ".zorva-" and six random letters or digits, readable
// and writable by this user only (0600, less what the umask takes) from the
// start: the watch sees it so before anything else is done to it. Its
// descriptor, open for writing, with its name in *name; or -1 with errno set.
int newFileIn(int folderFd, const QByteArray &folderPath, QByteArray *name)
{
    constexpr int tries = 100;
    for (int i = 0; i < tries; ++i) {
        QByteArray candidate = tempPrefix;
        for (int k = 0; k < tempRandomLetters; ++k) {
            candidate += tempLetters[QRandomGenerator::global()->bounded(
                static_cast<int>(sizeof tempLetters) - 1)];
        }
        // Made again under the same name when interrupted: where the
        // interrupted call made the file after all, the name is taken
        // (EEXIST) and another is drawn; that file, private and unlocked,
        // goes as a left-over.
        const int fd = uninterrupted([&] {
            return ::openat(folderFd, candidate.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            S_IRUSR | S_IWUSR);
        });
        if (fd >= 0) {
            tellStep(WholeFile::Step::Made, QFile::decodeName(folderPath + candidate));
            *name = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// Whether name is one a WholeFile gives its new file: ".zorva-" and exactly
// six letters or digits.
bool isNewFileName(const char *name)
{
    const size_t prefix = sizeof tempPrefix - 1;
    if (std::strncmp(name, tempPrefix, prefix) != 0
        || std::strlen(name) != prefix + tempRandomLetters) {
        return false;
    }
    for (const char *c = name + prefix; *c != '\0'; ++c) {
        if (std::strchr(tempLetters, *c) == nullptr) {
            return false;
        }
    }
    return true;
}

// Whether st may be a new file an earlier run left: a regular file of this
// user with no other name (a second name, a hard link, is the user's file
// under it), still private (0600), last written clearly before this run
// started.
bool isLeftOver(const struct stat &st)
{
    const bool older = st.st_mtim.tv_sec < programStart.tv_sec - leftOverAgeSeconds;
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid()
        && (st.st_mode & 07777) == 0600 && older;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Renames `from` over `to` in the folder held by folderFd, made again while a
// signal interrupts it. An interrupted rename may have been made all the same
// (a network folder's server made it and the answer was cut short): the
// rename made again then finds no `from` ("No such file or directory"), and
// `to` names the file open at fd, which is in place. 0, or -1 with the
// system's errno.
int renameInFolder(int folderFd, const char *from, const char *to, int fd)
{
    bool interrupted = false;
    for (;;) {
        if (::renameat(folderFd, from, folderFd, to) == 0) {
            return 0;
        }
        const int reason = errno;
        if (reason == EINTR) {
            interrupted = true;
            continue;
        }
        struct stat held = {};
        struct stat named = {};
        if (reason == ENOENT && interrupted
            && uninterrupted([&] { return ::fstat(fd, &held); }) == 0
            && uninterrupted([&] { return ::fstatat(folderFd, to, &named, AT_SYMLINK_NOFOLLOW); })
                == 0
            && sameFile(held, named)) {
            return 0;
        }
        errno = reason;
        return -1;
    }
}

// Whether the file open at fd is locked by no one: no record lock of a
// process or of an open file (fcntl, lockf) on any byte of it, and no
// flock() lock (this descriptor then holds one itself, kept until it is
// closed). The record locks are asked first: where flock() is made of a
// record lock (a network folder), this descriptor's own would count.
bool lockedByNoOne(int fd)
{
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0; // to the end, however far it grows
    whole.l_pid = 0;
    // Asked for this open file's own lock, which a record lock of this
    // process conflicts with as well; a file system that cannot tell counts
    // as locked.
    return uninterrupted([&] { return ::fcntl(fd, F_OFD_GETLK, &whole); }) == 0
        && whole.l_type == F_UNLCK
        && uninterrupted([fd] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0;
}

// Removes from the folder held by folderFd the new files of earlier runs of
// the program that were killed while writing them. Every file that is not
// surely one of those stays: a file `spared` names (the file just written,
// the names on its chain of links), one that any process holds a lock on
// (a writer locks its new file from its making until it is renamed, another
// run's as well), one with a second name; the folder is left as it is where
// it may not be read.
void removeLeftOvers(int folderFd, const std::vector<FileIdentity> &spared)
{
    const int listFd = uninterrupted(
        [folderFd] { return ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (listFd < 0) {
        return;
    }
    DIR *list = ::fdopendir(listFd);
    if (list == nullptr) {
        ::close(listFd);
        return;
    }
    const auto isSpared = [&spared](const struct stat &st) {
        return std::any_of(spared.begin(), spared.end(), [&st](const FileIdentity &f) {
            return f.device == st.st_dev && f.inode == st.st_ino;
        });
    };
    const auto lookUp = [folderFd](const char *name, struct stat *st) {
        return uninterrupted([&] { return ::fstatat(folderFd, name, st, AT_SYMLINK_NOFOLLOW); });
    };
    while (const dirent *entry = ::readdir(list)) {
        const char *name = entry->d_name;
        struct stat named = {};
        if (!isNewFileName(name) || lookUp(name, &named) != 0 || !isLeftOver(named)
            || isSpared(named)) {
            continue;
        }
        // Opened only as the regular file it was found to be (never a pipe
        // put there since: no wait), found locked by no one, and removed only
        // while the name still names it, as a left-over still.
        const int fd = uninterrupted([&] {
            return ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        });
        if (fd < 0) {
            continue;
        }
        struct stat opened = {};
        struct stat again = {};
        if (uninterrupted([&] { return ::fstat(fd, &opened); }) == 0 && isLeftOver(opened)
            && sameFile(opened, named) && lockedByNoOne(fd) && lookUp(name, &again) == 0
            && sameFile(again, opened) && isLeftOver(again)) {
            // Not made again when interrupted: the name was found a
            // left-over before this call, and an interrupted removal may
            // have been made; the next save takes a left-over still there.
            ::unlinkat(folderFd, name, 0);
        }
        ::close(fd);
    }
    ::closedir(list);
}

// What a file that is not a regular file is, for the reason it is refused.
QString notRegularFile(mode_t mode)
{
    const QString kind = S_ISFIFO(mode) ? QStringLiteral("a named pipe")
        : S_ISCHR(mode)                 ? QStringLiteral("a character device")
        : S_ISBLK(mode)                 ? QStringLiteral("a block device")
        : S_ISSOCK(mode)                ? QStringLiteral("a socket")
        : S_ISLNK(mode)                 ? QStringLiteral("a symbolic link")
                                        : QString();
    return kind.isEmpty() ? QStringLiteral("Not a regular file")
                          : QStringLiteral("Not a regular file: ") + kind;
}

} // namespace

WholeFile::WholeFile(QString path)
    : path_(std::move(path))
{ }

WholeFile::~WholeFile()
{
    discard();
}

void WholeFile::watchSteps(std::function<void(Step, const QString &)> watch)
{
    stepWatch() = std::move(watch);
}

void WholeFile::reached(Step step) const
{
    tellStep(step, temporaryPath());
}

QString WholeFile::temporaryPath() const
{
    return temp_.isEmpty() ? QString() : QFile::decodeName(folder_ + temp_);
}

bool WholeFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) != 0 || (mode & WriteOnly) == 0) {
        return fail(EINVAL);
    }
    failed_ = false;
    errorNumber_ = 0;
    ownReason_.clear();
    QByteArray target;
    chain_.clear();
    if (const int reason
        = fileAtEndOfLinks(absolutePath(QFile::encodeName(path_)), &target, &chain_)) {
        return fail(reason);
    }
    folder_ = folderOf(target);
    name_ = target.mid(folder_.size());
    // Held by a descriptor that only names it: a folder this user may
    // search and write but not list is held as well.
    folderFd_ = uninterrupted([this] {
        return ::open(folder_.isEmpty() ? "." : folder_.constData(),
                      O_PATH | O_DIRECTORY | O_CLOEXEC);
    });
    if (folderFd_ < 0) {
        return fail(errno); // missing, a file, or may not be searched
    }
    if (name_.isEmpty()) {
        return fail(EISDIR); // a name ending in '/' names a folder
    }
    // Looked at, never opened: opening a named pipe waits for its other end,
    // a device may act on being opened.
    struct stat earlier = {};
    replacing_ = uninterrupted([&] {
                     return ::fstatat(folderFd_, name_.constData(), &earlier, AT_SYMLINK_NOFOLLOW);
                 })
        == 0;
    if (replacing_) {
        if (S_ISDIR(earlier.st_mode)) {
            return fail(EISDIR);
        }
        // A pipe, a device or a socket is no file to replace: the rename
        // would remove it.
        if (!S_ISREG(earlier.st_mode)) {
            return failBecause(notRegularFile(earlier.st_mode));
        }
        // A file that may not be written is not replaced behind its
        // owner's back; on a read-only file system this names it so.
        if (uninterrupted([this] { return ::faccessat(folderFd_, name_.constData(), W_OK, 0); })
            != 0) {
            return fail(errno);
        }
        mode_ = earlier.st_mode & 07777;
        owner_ = earlier.st_uid;
        group_ = earlier.st_gid;
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    fd_ = newFileIn(folderFd_, folder_, &temp_);
    if (fd_ < 0) {
        temp_.clear();
        return fail(errno);
    }
    // Under a umask that takes the owner's own reading or writing away, the
    // owner still writes it by name (Print to PDF reopens it); never wider
    // than 0600. Under any other it is 0600 as made, and left so.
    struct stat made = {};
    if (uninterrupted([&] { return ::fstat(fd_, &made); }) != 0
        || (made.st_mode & 07777) != (S_IRUSR | S_IWUSR)) {
        uninterrupted([this] { return ::fchmod(fd_, S_IRUSR | S_IWUSR); });
    }
    // Held until it is renamed, so that another run of the program never
    // takes it for a file left by a killed one. Where the file system locks
    // nothing, no other run can lock it either, and none removes it.
    uninterrupted([this] { return ::flock(fd_, LOCK_EX | LOCK_NB); });
    return QIODevice::open(mode | Unbuffered);
}

void WholeFile::close()
{
    discard();
}

qint64 WholeFile::readData(char *, qint64)
{
    return -1;
}

qint64 WholeFile::writeData(const char *data, qint64 size)
{
    if (failed_ || fd_ < 0) {
        return -1;
    }
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that takes nothing without a reason counts as a full disk.
            fail(n < 0 ? errno : ENOSPC);
            return -1;
        }
        reached(Step::Written);
        done += n;
    }
    return done;
}

bool WholeFile::commit()
{
    if (failed_ || fd_ < 0) {
        return fail(errorNumber_);
    }
    // The contents are complete: only now may the file be open to more
    // users than this one. A replaced file's owners first, as far as this
    // user may give them (root the owner and group, a member of the group
    // the group; else the file is this user's, as a new one is), since a
    // change of owners clears the set-user-ID and set-group-ID bits that
    // the mode then gives back.
    mode_t mode = mode_;
    if (replacing_) {
        if (uninterrupted([this] { return ::fchown(fd_, owner_, group_); }) != 0
            && uninterrupted([this] { return ::fchown(fd_, static_cast<uid_t>(-1), group_); })
                != 0) {
            // Neither kept: not a reason to fail the file.
        }
    } else {
        mode = 0666 & ~currentUmask();
    }
    if (uninterrupted([this, mode] { return ::fchmod(fd_, mode); }) != 0) {
        return fail(errno);
    }
    reached(Step::ModeSet);
    // A disk that fills up or fails late reports it here; a file system that
    // cannot sync counts as synced.
    if (uninterrupted([this] { return ::fsync(fd_); }) != 0 && errno != EINVAL && errno != EROFS) {
        return fail(errno);
    }
    reached(Step::Synced);
    // In the folder held, wherever it is now; one that was removed fails
    // here ("No such file or directory"). The file is still open, so still
    // locked: no other run takes it for a left-over before it has its name.
    if (renameInFolder(folderFd_, temp_.constData(), name_.constData(), fd_) != 0) {
        return fail(errno);
    }
    reached(Step::Renamed);
    temp_.clear();
    // Only now, with nothing of the user's left to lose, the files of killed
    // runs go; never the file just written nor a name on its links.
    struct stat made = {};
    if (uninterrupted([&] { return ::fstat(fd_, &made); }) == 0) {
        chain_.push_back({made.st_dev, made.st_ino});
    }
    removeLeftOvers(folderFd_, chain_);
    // Its data are on the disk (synced): a late failure to close loses
    // nothing of the file in place. Closed once, interrupted or not (the
    // descriptor is gone either way).
    ::close(std::exchange(fd_, -1));
    discard(); // lets the folder go
    return true;
}

void WholeFile::discard()
{
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
    if (!temp_.isEmpty()) {
        // The writer's own name: removed again when interrupted (a removal
        // made before the interruption leaves the second nothing to find).
        uninterrupted([this] { return ::unlinkat(folderFd_, temp_.constData(), 0); });
        temp_.clear();
    }
    if (folderFd_ >= 0) {
        ::close(std::exchange(folderFd_, -1));
    }
    if (isOpen()) {
        QIODevice::close();
    }
}

QString WholeFile::failureReason() const
{
    return !ownReason_.isEmpty() ? ownReason_ : fileFailureReason(errorNumber_, notWritten);
}

bool WholeFile::fail(int errorNumber)
{
    if (!failed_) {
        failed_ = true;
        errorNumber_ = errorNumber;
        setErrorString(failureReason());
    }
    discard();
    return false;
}

bool WholeFile::failBecause(const QString &reason)
{
    if (!failed_) {
        ownReason_ = reason;
    }
    return fail(0);
}

namespace {

// A writer's failure: the reason in *error (where asked for); false.
bool failedWith(QString *error, const QString &reason)
{
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

} // namespace

namespace {

// Writes the file at path through a WholeFile: `write` fills the open file
// (on it, or at its temporary path) and returns false when it fails, with
// its own reason, if it has one, in the QString. The system's reason of a
// write the file refused goes before the writer's.
bool saveThrough(const QString &path, const std::function<bool(WholeFile &, QString &)> &write,
                 QString *error)
{
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return failedWith(error, file.failureReason());
    }
    QString writerReason;
    const bool written = write(file, writerReason);
    if (file.failed()) {
        return failedWith(error, file.failureReason());
    }
    if (!written) {
        file.discard();
        return failedWith(error, !writerReason.isEmpty() ? writerReason : notWritten);
    }
    if (!file.commit()) {
        return failedWith(error, file.failureReason());
    }
    return true;
}

} // namespace

bool saveFileWhole(const QString &path, const std::function<bool(QIODevice &, QString &)> &write,
                   QString *error)
{
    return saveThrough(
        path, [&write](WholeFile &file, QString &reason) { return write(file, reason); }, error);
}

bool saveFileWholeByName(const QString &path,
                         const std::function<bool(const QString &, QString &)> &write,
                         QString *error)
{
    // The writer's own descriptor is closed when it returns; the file's data
    // are synced through the WholeFile's, which names the same file.
    return saveThrough(
        path,
        [&write](WholeFile &file, QString &reason) { return write(file.temporaryPath(), reason); },
        error);
}
