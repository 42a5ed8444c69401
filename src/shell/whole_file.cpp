// The whole-file writer: a private temporary file beside the file at the end
// of any links, given its mode and owners when complete, then renamed over it.

#include "shell/whole_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

QString fileFailureReason(int errorNumber, const QString &fallback)
{
    return errorNumber != 0 ? qt_error_string(errorNumber) : fallback;
}

namespace {

const QString notWritten = QStringLiteral("The file could not be written.");

// The most links followed from one name, the kernel's own limit for a path;
// one more is a loop ("Too many levels of symbolic links").
constexpr int maxLinks = 40;

std::function<void(const QString &)> &creationWatch()
{
    static std::function<void(const QString &)> watch;
    return watch;
}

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
// folder exists). 0 with that name in *file, or the errno that stopped it:
// ELOOP after maxLinks links.
int fileAtEndOfLinks(QByteArray path, QByteArray *file)
{
    for (int links = 0;; ++links) {
        struct stat st = {};
        if (::lstat(path.constData(), &st) != 0) {
            if (errno != ENOENT) {
                return errno; // a folder on the way that is a file, or may not be searched
            }
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            break;
        }
        if (links == maxLinks) {
            return ELOOP;
        }
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.constData(), target, sizeof target);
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

// Makes a new, empty file in folder (a path ending in "/") named ".zorva-"
// and six random letters or digits, readable and writable by this user only
// (0600) from the start. Its descriptor, open for writing, with its path in
// *name; or -1 with errno set.
int newFileIn(const QByteArray &folder, QByteArray *name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int tries = 100;
    for (int i = 0; i < tries; ++i) {
        QByteArray candidate = folder + ".zorva-";
        for (int k = 0; k < 6; ++k) {
            candidate += letters[QRandomGenerator::global()->bounded(
                static_cast<int>(sizeof letters) - 1)];
        }
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            // Under a umask that takes the owner's own reading or writing
            // away, the owner still writes it by name (Print to PDF reopens
            // it); never wider than 0600.
            ::fchmod(fd, S_IRUSR | S_IWUSR);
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

} // namespace

WholeFile::WholeFile(QString path)
    : path_(std::move(path))
{ }

WholeFile::~WholeFile()
{
    discard();
}

void WholeFile::watchCreation(std::function<void(const QString &)> watch)
{
    creationWatch() = std::move(watch);
}

bool WholeFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) != 0 || (mode & WriteOnly) == 0) {
        return fail(EINVAL);
    }
    failed_ = false;
    errorNumber_ = 0;
    if (const int reason = fileAtEndOfLinks(absolutePath(QFile::encodeName(path_)), &target_)) {
        return fail(reason);
    }
    struct stat earlier = {};
    replacing_ = ::stat(target_.constData(), &earlier) == 0;
    if (replacing_) {
        if (S_ISDIR(earlier.st_mode)) {
            return fail(EISDIR);
        }
        // A file that may not be written is not replaced behind its
        // owner's back; on a read-only file system this names it so.
        if (::access(target_.constData(), W_OK) != 0) {
            return fail(errno);
        }
        mode_ = earlier.st_mode & 07777;
        owner_ = earlier.st_uid;
        group_ = earlier.st_gid;
    } else if (errno != ENOENT) {
        return fail(errno); // a folder on the way that is a file, or may not be searched
    }
    fd_ = newFileIn(folderOf(target_), &temp_);
    if (fd_ < 0) {
        temp_.clear();
        return fail(errno);
    }
    if (const auto &watch = creationWatch()) {
        watch(temporaryPath());
    }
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
        if (::fchown(fd_, owner_, group_) != 0
            && ::fchown(fd_, static_cast<uid_t>(-1), group_) != 0) {
            // Neither kept: not a reason to fail the file.
        }
    } else {
        mode = 0666 & ~currentUmask();
    }
    if (::fchmod(fd_, mode) != 0) {
        return fail(errno);
    }
    // A disk that fills up or fails late reports it here; a file system that
    // cannot sync counts as synced.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        return fail(errno);
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) {
        return fail(errno);
    }
    if (::rename(temp_.constData(), target_.constData()) != 0) {
        return fail(errno);
    }
    temp_.clear();
    QIODevice::close();
    return true;
}

void WholeFile::discard()
{
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
    if (!temp_.isEmpty()) {
        ::unlink(temp_.constData());
        temp_.clear();
    }
    if (isOpen()) {
        QIODevice::close();
    }
}

QString WholeFile::failureReason() const
{
    return fileFailureReason(errorNumber_, notWritten);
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

bool saveFileWhole(const QString &path, const std::function<bool(QIODevice &, QString &)> &write,
                   QString *error)
{
    WholeFile file(path);
    const auto fail = [error](const QString &reason) { return failedWith(error, reason); };
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(file.failureReason());
    }
    QString writerReason;
    const bool written = write(file, writerReason);
    // A write the device refused names the system's reason, which goes
    // before whatever the writer made of it.
    if (file.failed()) {
        return fail(file.failureReason());
    }
    if (!written) {
        file.discard();
        return fail(!writerReason.isEmpty() ? writerReason : notWritten);
    }
    if (!file.commit()) {
        return fail(file.failureReason());
    }
    return true;
}

bool saveFileWholeByName(const QString &path,
                         const std::function<bool(const QString &, QString &)> &write,
                         QString *error)
{
    WholeFile file(path);
    const auto fail = [error](const QString &reason) { return failedWith(error, reason); };
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(file.failureReason());
    }
    QString reason;
    if (!write(file.temporaryPath(), reason)) {
        file.discard();
        return fail(!reason.isEmpty() ? reason : notWritten);
    }
    // The writer's own descriptor is closed; the file's data are synced
    // through this one, which names the same file.
    if (!file.commit()) {
        return fail(file.failureReason());
    }
    return true;
}
