// The whole-file writer: a temporary file beside the file replaced, renamed
// over it once it is whole.

#include "shell/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

QString fileFailureReason(int errorNumber, const QString &fallback)
{
    return errorNumber != 0 ? qt_error_string(errorNumber) : fallback;
}

namespace {

const QString notWritten = QStringLiteral("The file could not be written.");

// The file that path names: a symbolic link's target, so that the link stays
// and the file it points at is replaced.
QString fileBehind(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        if (!target.isEmpty()) {
            return target;
        }
    }
    return path;
}

// Makes a new, empty file in folder named ".zorva-" and six random letters
// or digits, readable and writable as a new file of this user is (0666 less
// the umask). Its descriptor, open for writing, with its path in *name; or
// -1 with errno set.
int newFileIn(const QString &folder, QString *name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int tries = 100;
    for (int i = 0; i < tries; ++i) {
        QString candidate = folder + QStringLiteral("/.zorva-");
        for (int k = 0; k < 6; ++k) {
            candidate += QLatin1Char(
                letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof letters) - 1)]);
        }
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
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

bool WholeFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) != 0 || (mode & WriteOnly) == 0) {
        return fail(EINVAL);
    }
    failed_ = false;
    errorNumber_ = 0;
    target_ = fileBehind(path_);
    const QByteArray target = QFile::encodeName(target_);
    struct stat earlier = {};
    replacing_ = ::stat(target.constData(), &earlier) == 0;
    if (replacing_) {
        if (S_ISDIR(earlier.st_mode)) {
            return fail(EISDIR);
        }
        // A file that may not be written is not replaced behind its
        // owner's back; on a read-only file system this names it so.
        if (::access(target.constData(), W_OK) != 0) {
            return fail(errno);
        }
        mode_ = earlier.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(errno); // a folder on the way that is a file, or may not be searched
    }
    fd_ = newFileIn(QFileInfo(target_).absolutePath(), &temp_);
    if (fd_ < 0) {
        temp_.clear();
        return fail(errno);
    }
    // The earlier file's permissions from the start, so that the new content
    // is never open to more users than the old was (the owner may write it
    // while it is made, even by name).
    if (replacing_ && ::fchmod(fd_, mode_ | S_IRUSR | S_IWUSR) != 0) {
        return fail(errno);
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
    // A disk that fills up or fails late reports it here; a file system that
    // cannot sync counts as synced.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        return fail(errno);
    }
    if (replacing_ && ::fchmod(fd_, mode_) != 0) {
        return fail(errno);
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) {
        return fail(errno);
    }
    if (::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData())
        != 0) {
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
        ::unlink(QFile::encodeName(temp_).constData());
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
