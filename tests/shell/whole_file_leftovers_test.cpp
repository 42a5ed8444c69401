// What the whole-file writer takes away of new files that killed runs left
// behind, and what it must never take: the user's file (named like one of
// them, behind a link, or under a second name), a file someone holds a lock
// on, another copy's new file that is about to be renamed. And the real calls
// of the system a save makes, as the system sees them or fails them.

#include "shell/whole_file.h"
#include "support/file_size_limit.h"
#include "support/scoped_umask.h"
#include "support/scratch_mount.h"
#include "support/system_call_watch.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const QByteArray written = "the new content, longer than the limit of the failing writes\n"
                           "and a second line to be sure of it\n";
const QByteArray usersOwn = "the user's own notes\n";
constexpr time_t anHour = 3600;

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// A file of `bytes`, of mode `mode`, last written `age` seconds ago
// (negative: in the future).
bool put(const QString &path, const QByteArray &bytes, mode_t mode, time_t age)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        return false;
    }
    f.close();
    const timespec when[2] = {{::time(nullptr) - age, 0}, {::time(nullptr) - age, 0}};
    return ::chmod(encoded(path).constData(), mode) == 0
        && ::utimensat(AT_FDCWD, encoded(path).constData(), when, 0) == 0;
}

QStringList namesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QStringList newFileNamesIn(const QString &folder)
{
    return namesIn(folder).filter(QStringLiteral(".zorva-"));
}

// One of the two ways a file is written: on the WholeFile as a device, or by
// a writer that opens the new file by its name (Print to PDF).
struct Way
{
    const char *what;
    std::function<bool(const QString &path, QString *error)> save;
};

std::vector<Way> ways()
{
    return {
        {"on the device",
         [](const QString &path, QString *error) {
             return saveFileWhole(
                 path,
                 [](QIODevice &file, QString &) { return file.write(written) == written.size(); },
                 error);
         }},
        {"by name",
         [](const QString &path, QString *error) {
             return saveFileWholeByName(
                 path,
                 [](const QString &temp, QString &reason) {
                     // As a writer by name does: the system's reason of its failure.
                     const int fd = ::open(encoded(temp).constData(), O_WRONLY | O_CLOEXEC);
                     qsizetype done = 0;
                     while (fd >= 0 && done < written.size()) {
                         const ssize_t n = ::write(fd, written.constData() + done,
                                                   static_cast<size_t>(written.size() - done));
                         if (n <= 0) {
                             break;
                         }
                         done += n;
                     }
                     if (done != written.size()) {
                         reason = fileFailureReason(errno, QStringLiteral("short write"));
                     }
                     if (fd >= 0) {
                         ::close(fd);
                     }
                     return done == written.size();
                 },
                 error);
         }},
    };
}

// A lock on a file held by a child process, which holds it until it ends:
// a record lock of a process (fcntl) dies with any descriptor this process
// closes on the file, so it is held by another.
class LockingChild
{
public:
    explicit LockingChild(const QString &path)
    {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        const QByteArray name = encoded(path);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only calls safe after a fork of a threaded process.
            const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
            struct flock lock = {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            const char taken = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &taken, 1);
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char taken = 'n';
        held_ = pid_ > 0 && ::read(ready[0], &taken, 1) == 1 && taken == 'y';
        ::close(ready[0]);
    }
    ~LockingChild()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) { }
        }
    }
    LockingChild(const LockingChild &) = delete;
    LockingChild &operator=(const LockingChild &) = delete;

    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

class WholeFileLeftOversTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        system_call_watch::onSync({});
        system_call_watch::onRename(nullptr, {});
        system_call_watch::failCalls({});
        WholeFile::watchSteps({});
    }

    // The folders the tests run in: the test's own (the disk's file system)
    // and, for root, a tmpfs of its own.
    std::vector<QString> folders()
    {
        std::vector<QString> all {dir.path()};
        if (mount.available()) {
            all.push_back(mount.path());
        } else {
            std::cout << "[ NOT RUN  ] on tmpfs: only root may mount one\n";
        }
        return all;
    }

    QTemporaryDir dir;
    ScratchMount mount {1024 * 1024};
};

} // namespace

// A file written among decoys named as a killed run's new files are (".zorva-"
// and six letters or digits): only the program's own left-overs go, a
// private file of this user with one name, last written an hour ago and
// locked by no one. The file written (itself named so, behind links named
// so) stays, with its new content.
TEST_F(WholeFileLeftOversTest, OnlyTheProgramsOwnLeftOversGoAmongDecoys)
{
    for (const QString &folder : folders()) {
        SCOPED_TRACE(folder.toStdString());
        const auto at = [&folder](const char *name) {
            return folder + QLatin1Char('/') + QLatin1String(name);
        };
        struct Decoy
        {
            const char *name;
            mode_t mode;
            time_t age;
        };
        // Files of the program's own form: the two that must go.
        for (const char *name : {".zorva-aB3dE9", ".zorva-Zz0000"}) {
            ASSERT_TRUE(put(at(name), "left", 0600, anHour));
        }
        const Decoy files[] = {
            {".zorva-Tgt001", 0600, anHour}, // the file written, behind two links
            {"notes-hard.txt", 0600, anHour}, // and its second name below
            {".zorva-Lck002", 0600, anHour}, // a record lock of another process
            {".zorva-Lck003", 0600, anHour}, // a record lock of an open file
            {".zorva-Lck004", 0600, anHour}, // a flock() lock
            {".zorva-abc12", 0600, anHour}, // five letters
            {".zorva-abc1234", 0600, anHour}, // seven letters
            {".zorva-Wid001", 0644, anHour}, // readable by others
            {".zorva-New001", 0600, 0}, // written since this run started
            {".zorva-Own001", 0600, anHour}, // another user's, where root may make one
        };
        for (const Decoy &d : files) {
            ASSERT_TRUE(put(at(d.name), usersOwn, d.mode, d.age)) << d.name;
        }
        ASSERT_EQ(::link(at("notes-hard.txt").toUtf8().constData(),
                         at(".zorva-Hrd001").toUtf8().constData()),
                  0);
        ASSERT_EQ(::symlink(".zorva-Tgt001", at(".zorva-Lnk001").toUtf8().constData()), 0);
        ASSERT_EQ(::symlink(".zorva-Lnk001", at("kept.txt").toUtf8().constData()), 0);
        ASSERT_EQ(::symlink("notes-hard.txt", at(".zorva-Sym001").toUtf8().constData()), 0);
        ASSERT_EQ(::mkdir(at(".zorva-Dir001").toUtf8().constData(), 0700), 0);
        ASSERT_EQ(::mkfifo(at(".zorva-Pip001").toUtf8().constData(), 0600), 0);
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(at(".zorva-Own001").toUtf8().constData(), 1, 1), 0);
        }
        const LockingChild recordLock(at(".zorva-Lck002"));
        ASSERT_TRUE(recordLock.held());
        const int openFileLock
            = ::open(at(".zorva-Lck003").toUtf8().constData(), O_RDWR | O_CLOEXEC);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 10; // a part of it is enough
        lock.l_len = 4;
        ASSERT_EQ(::fcntl(openFileLock, F_OFD_SETLK, &lock), 0);
        const int flockHeld
            = ::open(at(".zorva-Lck004").toUtf8().constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(flockHeld, LOCK_EX), 0);

        QStringList before = namesIn(folder);
        QString error;
        ASSERT_TRUE(ways().front().save(at("kept.txt"), &error)) << error.toStdString();
        ::close(openFileLock);
        ::close(flockHeld);

        QStringList stay = before;
        stay.removeAll(QStringLiteral(".zorva-aB3dE9"));
        stay.removeAll(QStringLiteral(".zorva-Zz0000"));
        if (!root) {
            stay.removeAll(QStringLiteral(".zorva-Own001")); // this user's after all
        }
        EXPECT_EQ(namesIn(folder), stay);
        EXPECT_EQ(contents(at(".zorva-Tgt001")), written);
        for (const char *name :
             {"notes-hard.txt", ".zorva-Hrd001", ".zorva-Lck002", ".zorva-Lck003", ".zorva-Lck004",
              ".zorva-abc12", ".zorva-abc1234", ".zorva-Wid001", ".zorva-New001"}) {
            EXPECT_EQ(contents(at(name)), usersOwn) << name;
        }
        // Each run of the table has a folder of its own.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
}

// A write that fails keeps the user's file byte for byte, the file behind a
// link named as a killed run's new file is: the clean-up comes only once a
// file is in place, so a failure takes nothing, not even a true left-over.
TEST_F(WholeFileLeftOversTest, AFailedWriteThroughALinkKeepsTheFileNamedLikeALeftOver)
{
    for (const Way &way : ways()) {
        SCOPED_TRACE(way.what);
        const QString target = dir.filePath(QStringLiteral(".zorva-Tgt001"));
        const QString left = dir.filePath(QStringLiteral(".zorva-aB3dE9"));
        ASSERT_TRUE(put(target, usersOwn, 0600, anHour));
        ASSERT_TRUE(put(left, "left", 0600, anHour));
        QFile::remove(dir.filePath(QStringLiteral("kept.txt")));
        ASSERT_TRUE(
            QFile::link(QStringLiteral(".zorva-Tgt001"), dir.filePath(QStringLiteral("kept.txt"))));
        QString error;
        bool saved = true;
        {
            const FileSizeLimit limit(static_cast<rlim_t>(usersOwn.size() + 4));
            ASSERT_TRUE(limit.active());
            saved = way.save(dir.filePath(QStringLiteral("kept.txt")), &error);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_EQ(contents(target), usersOwn);
        EXPECT_EQ(QFile::symLinkTarget(dir.filePath(QStringLiteral("kept.txt"))), target);
        EXPECT_EQ(contents(left), QByteArray("left"));
        EXPECT_EQ(newFileNamesIn(dir.path()),
                  (QStringList {QStringLiteral(".zorva-Tgt001"), QStringLiteral(".zorva-aB3dE9")}));
    }
}

// Two copies of the writer in one folder: the first held inside the rename
// of its finished new file, which by then looks as a left-over does to the
// second (written "an hour" before, private, one name), while the second
// writes a file of its own there. The first's file is still open and locked
// while it is renamed, so both land.
TEST_F(WholeFileLeftOversTest, ANewFileHeldBeforeItsRenameIsNotTakenByAnotherWriter)
{
    struct Case
    {
        const char *what;
        bool replacing; // a 0600 file, else a new one under umask 077
    };
    const Case cases[] = {{"over a private file", true}, {"a new file under umask 077", false}};
    for (const Way &first : ways()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(first.what) + ", " + c.what);
            const QString folder = dir.filePath(QStringLiteral("two-%1-%2")
                                                    .arg(QLatin1String(first.what).left(2))
                                                    .arg(c.replacing));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString firstFile = folder + QStringLiteral("/first.txt");
            const QString secondFile = folder + QStringLiteral("/second.txt");
            if (c.replacing) {
                ASSERT_TRUE(put(firstFile, usersOwn, 0600, anHour));
            }
            const ScopedUmask umask(c.replacing ? 022 : 077);
            bool secondSaved = false;
            QString secondError;
            bool held = false;
            system_call_watch::onRename(".zorva-", [&](int folderFd, const char *oldName) {
                held = true;
                const timespec old[2]
                    = {{::time(nullptr) - anHour, 0}, {::time(nullptr) - anHour, 0}};
                ::utimensat(folderFd, oldName, old, AT_SYMLINK_NOFOLLOW);
                secondSaved = ways().front().save(secondFile, &secondError);
            });
            QString error;
            EXPECT_TRUE(first.save(firstFile, &error)) << error.toStdString();
            system_call_watch::onRename(nullptr, {});
            EXPECT_TRUE(held);
            EXPECT_TRUE(secondSaved) << secondError.toStdString();
            EXPECT_EQ(contents(firstFile), written);
            EXPECT_EQ(contents(secondFile), written);
            EXPECT_EQ(newFileNamesIn(folder), QStringList());
        }
    }
}

// The real fsync() of a commit is made on the new file, whole and with its
// final mode, before the rename puts it in place of the earlier one.
TEST_F(WholeFileLeftOversTest, TheRealSyncPutsTheWholeNewFileOnTheDiskBeforeItsRename)
{
    const ScopedUmask umask(022);
    for (const Way &way : ways()) {
        SCOPED_TRACE(way.what);
        const QString file = dir.filePath(QStringLiteral("record.txt"));
        ASSERT_TRUE(put(file, "earlier", 0640, anHour));
        struct Synced
        {
            ino_t inode;
            off_t size;
            unsigned mode;
            QByteArray named; // what the file's name held then
        };
        std::vector<Synced> synced;
        system_call_watch::onSync([&](int fd) {
            struct stat st = {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
                synced.push_back({st.st_ino, st.st_size, st.st_mode & 07777U, contents(file)});
            }
        });
        QString error;
        ASSERT_TRUE(way.save(file, &error)) << error.toStdString();
        system_call_watch::onSync({});
        struct stat now = {};
        ASSERT_EQ(::stat(encoded(file).constData(), &now), 0);
        std::vector<Synced> ofTheFile;
        for (const Synced &s : synced) {
            if (s.inode == now.st_ino) {
                ofTheFile.push_back(s);
            }
        }
        ASSERT_EQ(ofTheFile.size(), 1U)
            << "the new file was synced " << ofTheFile.size() << " times";
        EXPECT_EQ(ofTheFile[0].size, written.size());
        EXPECT_EQ(ofTheFile[0].mode, 0640U);
        EXPECT_EQ(ofTheFile[0].named, QByteArray("earlier"));
        EXPECT_EQ(contents(file), written);
    }
}

// A call of the system that a signal interrupts (EINTR) is made again, each
// of the save's calls interrupted three times in a row (a single retry is not
// enough): the save through a link succeeds with the whole new file, which
// keeps the earlier file's mode and owners, the link stays, and the clean-up
// takes a killed run's left-over and nothing else. The file saved is itself
// named and private as a left-over is, and its new content is dated an hour
// back (a network folder whose clock is behind): its lock and its identity,
// looked up after the rename, keep it. A rename made but interrupted before
// its answer counts as made only where the name then holds the new file: one
// interrupted before it was made, whose new file someone removed meanwhile,
// fails and the name keeps the earlier file. A real failure is not made
// again and names the system's reason, the earlier file untouched; a failed
// save's new file goes even where its removal is interrupted.
TEST_F(WholeFileLeftOversTest, ACallASignalInterruptsIsMadeAgain)
{
    using system_call_watch::Failure;
    const auto reason
        = [](int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); };
    const bool root = ::geteuid() == 0;
    struct Case
    {
        const char *what;
        Failure failure; // under: the case's folder
        bool othersFile = false; // of another user (root only): an owner lost shows
        bool secondSave = false; // another save of it while the first is renamed: a new
                                 // file left unlocked shows, the other save takes it
        bool writerFails = false;
        bool newFileRemoved = false; // by someone else, just before the rename: a rename
                                     // made again then finds no new file, and the name
                                     // still holds the earlier file
        QString error = {}; // empty: saved
    };
    const Case cases[] = {
        {.what = "lstat", .failure = {"lstat", {}, EINTR, 3}},
        {.what = "readlink", .failure = {"readlink", {}, EINTR, 3}},
        {.what = "open", .failure = {"open", {}, EINTR, 3}},
        {.what = "fstatat", .failure = {"fstatat", {}, EINTR, 3}},
        {.what = "faccessat", .failure = {"faccessat", {}, EINTR, 3}},
        {.what = "openat", .failure = {"openat", {}, EINTR, 3}},
        {.what = "fstat", .failure = {"fstat", {}, EINTR, 3}},
        {.what = "flock", .failure = {"flock", {}, EINTR, 3}, .secondSave = true},
        {.what = "fcntl", .failure = {"fcntl", {}, EINTR, 3}},
        {.what = "fchown", .failure = {"fchown", {}, EINTR, 3}, .othersFile = root},
        {.what = "fchmod", .failure = {"fchmod", {}, EINTR, 3}},
        {.what = "fsync", .failure = {"fsync", {}, EINTR, 3}},
        {.what = "renameat", .failure = {"renameat", {}, EINTR, 3}},
        {.what = "a rename made, its answer interrupted",
         .failure = {"renameat", {}, EINTR, 1, true}},
        {.what = "a rename interrupted, its new file removed by someone else",
         .failure = {"renameat", {}, EINTR, 1},
         .newFileRemoved = true,
         .error = reason(ENOENT)},
        {.what = "unlinkat of a failed save's new file",
         .failure = {"unlinkat", {}, EINTR, 3},
         .writerFails = true,
         .error = QStringLiteral("the writer's reason")},
        {.what = "fsync failing (EIO)", .failure = {"fsync", {}, EIO, 1}, .error = reason(EIO)},
        {.what = "renameat failing (ENOSPC)",
         .failure = {"renameat", {}, ENOSPC, 1},
         .error = reason(ENOSPC)},
    };
    if (!root) {
        std::cout << "[ NOT RUN  ] fchown of another user's file: only root may make one\n";
    }
    const ScopedUmask umask(022);
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(QStringLiteral("case-%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString real = folder + QStringLiteral("/.zorva-Tgt001");
        const QString named = folder + QStringLiteral("/name.txt");
        const QString left = QStringLiteral(".zorva-aB3dE9");
        ASSERT_TRUE(put(real, usersOwn, 0600, anHour));
        const uid_t owner = c.othersFile ? 1 : ::geteuid();
        const gid_t group = c.othersFile ? 1 : ::getegid();
        ASSERT_EQ(::chown(encoded(real).constData(), owner, group), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral(".zorva-Tgt001"), named));
        ASSERT_TRUE(put(folder + '/' + left, "left", 0600, anHour));

        // Writes the new content, dated an hour back; or fails.
        const auto save = [&c, &named](QString *error) {
            return saveFileWhole(
                named,
                [&c](QIODevice &file, QString &why) {
                    if (c.writerFails) {
                        why = QStringLiteral("the writer's reason");
                        return false;
                    }
                    const auto *whole = dynamic_cast<WholeFile *>(&file);
                    const timespec old[2]
                        = {{::time(nullptr) - anHour, 0}, {::time(nullptr) - anHour, 0}};
                    return whole != nullptr && file.write(written) == written.size()
                        && ::utimensat(AT_FDCWD, encoded(whole->temporaryPath()).constData(), old,
                                       0)
                        == 0;
                },
                error);
        };
        bool secondSaved = !c.secondSave;
        QString secondError;
        if (c.secondSave) {
            system_call_watch::onRename(
                ".zorva-", [&](int, const char *) { secondSaved = save(&secondError); });
        }
        if (c.newFileRemoved) {
            system_call_watch::onRename(".zorva-", [](int folderFd, const char *oldName) {
                ::unlinkat(folderFd, oldName, 0);
            });
        }
        Failure failure = c.failure;
        failure.under = encoded(folder).toStdString();
        system_call_watch::failCalls(failure);
        QString error;
        const bool saved = save(&error);
        const int failed = system_call_watch::failedCalls();
        system_call_watch::failCalls({});
        system_call_watch::onRename(nullptr, {});

        EXPECT_GE(failed, c.failure.times) << "the call was never made";
        EXPECT_EQ(saved, c.error.isEmpty());
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(secondSaved) << secondError.toStdString();
        EXPECT_EQ(contents(real), c.error.isEmpty() ? written : usersOwn);
        EXPECT_EQ(QFile::symLinkTarget(named), real);
        struct stat st = {};
        ASSERT_EQ(::stat(encoded(real).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777U, 0600U);
        EXPECT_EQ(st.st_uid, owner);
        EXPECT_EQ(st.st_gid, group);
        QStringList newFiles {QStringLiteral(".zorva-Tgt001")};
        if (!c.error.isEmpty()) {
            newFiles.append(left); // no clean-up after a failure
        }
        newFiles.sort();
        EXPECT_EQ(newFileNamesIn(folder), newFiles);
    }
}
