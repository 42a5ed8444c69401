// The whole-file writer of the platform layer: the file at the end of a chain
// of links is written and every link stays, a loop or a missing folder is
// named, the new file is private until it is complete, and a replaced file
// keeps its mode, its group where the user may give it, and its owner for root.

#include "shell/whole_file.h"
#include "support/scoped_umask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <ostream>
#include <pwd.h>
#include <string>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// The steps by name in a failure's message.
static void PrintTo(WholeFile::Step step, std::ostream *out)
{
    static const char *const names[] = {"made", "written", "mode set", "synced", "renamed"};
    *out << names[static_cast<int>(step)];
}

namespace {

const QByteArray written = "the new content\n";

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

struct stat statOf(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        st.st_mode = 0;
    }
    return st;
}

unsigned modeOf(const QString &path)
{
    return statOf(path).st_mode & 07777;
}

QString octal(unsigned mode)
{
    return QStringLiteral("0") + QString::number(mode, 8);
}

QString systemReason(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// Every name under folder (links as links, not followed), relative to it, with
// what it is: "file <content>", "link -> <target>" or "folder".
std::map<std::string, std::string> tree(const QString &folder)
{
    std::map<std::string, std::string> names;
    const fs::path root = QFile::encodeName(folder).toStdString();
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().lexically_relative(root).string();
        if (e.is_symlink()) {
            names[name] = "link -> " + fs::read_symlink(e.path()).string();
        } else if (e.is_directory()) {
            names[name] = "folder";
        } else {
            names[name]
                = "file " + contents(QString::fromStdString(e.path().string())).toStdString();
        }
    }
    return names;
}

// Writes `written` at path with the writer on a device.
bool saveWritten(const QString &path, QString *error)
{
    return saveFileWhole(
        path, [](QIODevice &file, QString &) { return file.write(written) == written.size(); },
        error);
}

class WholeFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { WholeFile::watchSteps({}); }

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

} // namespace

// The file that the name's links lead to is written, through any chain of
// them, and every link stays a link to what it named; where they lead nowhere
// the system's reason is given and nothing at all changes. (Links that loop:
// ALinkLoopIsNamedWithoutEndlessWalking.)
TEST_F(WholeFileTest, TheFileAtTheEndOfTheLinksIsWrittenAndEveryLinkStays)
{
    struct Link
    {
        const char *name;
        const char *target; // "$DIR/" stands for the test's folder
    };
    struct Case
    {
        const char *what;
        std::vector<const char *> folders;
        std::vector<const char *> files; // each holding "earlier"
        std::vector<Link> links;
        const char *named;
        const char *file; // the file written; nullptr where nothing is
        int errorNumber; // the failure's, where nothing is written
    };
    std::vector<Link> ten;
    std::vector<std::string> tenNames;
    for (int i = 0; i < 10; ++i) {
        tenNames.push_back("l" + std::to_string(i));
    }
    tenNames.emplace_back("real.txt");
    for (int i = 0; i < 10; ++i) {
        ten.push_back({tenNames[i].c_str(), tenNames[i + 1].c_str()});
    }
    const Case cases[] = {
        {"one link", {}, {"real.txt"}, {{"name.txt", "real.txt"}}, "name.txt", "real.txt", 0},
        {"a chain of two links, the second named from the root",
         {},
         {"real.txt"},
         {{"mid.txt", "real.txt"}, {"name.txt", "$DIR/mid.txt"}},
         "name.txt",
         "real.txt",
         0},
        {"a relative link read from its own folder, not the first link's",
         {"sub"},
         {"real.txt", "sub/real.txt"},
         {{"sub/mid.txt", "real.txt"}, {"name.txt", "sub/mid.txt"}},
         "name.txt",
         "sub/real.txt",
         0},
        {"a link through a linked folder up to that folder's parent",
         {"deep", "deep/inner"},
         {"real.txt", "deep/real.txt"},
         {{"short", "deep/inner"},
          {"deep/inner/mid.txt", "../real.txt"},
          {"name.txt", "short/mid.txt"}},
         "name.txt",
         "deep/real.txt",
         0},
        {"a chain of ten links", {}, {"real.txt"}, ten, "l0", "real.txt", 0},
        {"a link to a file not made yet, in a folder that exists",
         {"sub"},
         {},
         {{"name.txt", "sub/new.txt"}},
         "name.txt",
         "sub/new.txt",
         0},
        {"a chain of two links to a file not made yet",
         {"sub"},
         {},
         {{"sub/mid.txt", "new.txt"}, {"name.txt", "$DIR/sub/mid.txt"}},
         "name.txt",
         "sub/new.txt",
         0},
        {"a link to a file in a folder that does not exist",
         {},
         {},
         {{"name.txt", "gone/new.txt"}},
         "name.txt",
         nullptr,
         ENOENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString root = folder.path();
        for (const char *f : c.folders) {
            ASSERT_TRUE(fs::create_directory(QFile::encodeName(root + '/' + f).toStdString()));
        }
        for (const char *f : c.files) {
            ASSERT_TRUE(put(root + '/' + f, "earlier"));
        }
        for (const Link &l : c.links) {
            const QString target = QString::fromUtf8(l.target).replace("$DIR/", root + '/');
            ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                                QFile::encodeName(root + '/' + l.name).constData()),
                      0);
        }
        std::map<std::string, std::string> expected = tree(root);
        if (c.file != nullptr) {
            expected[c.file] = "file " + written.toStdString();
        }

        QString error;
        const bool saved = saveWritten(root + '/' + c.named, &error);

        EXPECT_EQ(saved, c.file != nullptr);
        EXPECT_EQ(error, c.file != nullptr ? QString() : systemReason(c.errorNumber));
        // The file written and nothing else changed: every link as it was, no
        // temporary file left.
        EXPECT_EQ(tree(root), expected);
    }
}

// The new file is made readable and writable by its user alone, and no
// file in its folder is open to anyone else while the content is written,
// over a file only its owner may read, over one anyone may read, and where
// there was none. Its steps come in order: made (0600 as it is made), written,
// its final mode set once it is complete, synced to the disk while the file
// named still holds what it held, and only then renamed over it.
TEST_F(WholeFileTest, TheNewFileIsPrivateUntilItIsCompleteAndSyncedBeforeTheRename)
{
    const ScopedUmask umask(022);
    using Step = WholeFile::Step;
    struct Case
    {
        const char *what;
        unsigned earlier; // 0: no earlier file
        unsigned final;
    };
    const Case cases[] = {
        {"over a file of mode 0600", 0600, 0600},
        {"over a file of mode 0664", 0664, 0664},
        {"where there was no file", 0, 0644},
    };
    // Each step as the watch sees it (pieces written in a row count once):
    // the new file's mode then, and what the file named holds.
    struct Seen
    {
        Step step;
        unsigned mode;
        QByteArray named;
    };
    std::vector<Seen> seen;
    QStringList wider;
    const QString file = path(QStringLiteral("record.txt"));
    const auto checkFolder = [&] {
        for (const auto &[name, what] : tree(dir.path())) {
            const QString p = path(QString::fromStdString(name));
            if (p != file && (modeOf(p) & 077) != 0) {
                wider.append(QString::fromStdString(name) + ' ' + octal(modeOf(p)));
            }
        }
    };
    WholeFile::watchSteps([&](Step step, const QString &temp) {
        if (step == Step::Written && !seen.empty() && seen.back().step == Step::Written) {
            return;
        }
        seen.push_back({step, modeOf(temp), contents(file)});
    });
    const std::function<bool(QIODevice &, QString &)> onDevice = [&](QIODevice &device, QString &) {
        checkFolder();
        const bool first = device.write(written.left(5)) == 5;
        checkFolder();
        return first && device.write(written.mid(5)) == written.size() - 5;
    };
    const std::function<bool(const QString &, QString &)> byName
        = [&](const QString &temp, QString &) {
              QFile out(temp);
              if (!out.open(QIODevice::WriteOnly)) {
                  return false;
              }
              out.write(written);
              out.flush();
              checkFolder();
              return true;
          };
    for (const bool named : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, written %2")
                             .arg(QLatin1String(c.what),
                                  named ? QStringLiteral("by name") : QStringLiteral("on a device"))
                             .toStdString());
            QFile::remove(file);
            const QByteArray before = c.earlier != 0 ? QByteArray("earlier") : "(no file)";
            if (c.earlier != 0) {
                ASSERT_TRUE(put(file, "earlier"));
                ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.earlier), 0);
            }
            seen.clear();
            wider.clear();
            // What the system tells of the folder's files meanwhile: the new
            // file's mode is changed (IN_ATTRIB) only once it is written.
            const int events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            ASSERT_GE(events, 0);
            ASSERT_GE(::inotify_add_watch(events, QFile::encodeName(dir.path()).constData(),
                                          IN_CREATE | IN_ATTRIB | IN_MODIFY),
                      0);
            QString error;
            EXPECT_TRUE(named ? saveFileWholeByName(file, byName, &error)
                              : saveFileWhole(file, onDevice, &error))
                << error.toStdString();
            QStringList changes; // of the new file, until it is first written
            alignas(inotify_event) char buffer[8192];
            for (ssize_t n; (n = ::read(events, buffer, sizeof buffer)) > 0;) {
                for (ssize_t at = 0; at < n;) {
                    const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                    const QByteArray name = e->len > 0 ? QByteArray(e->name) : QByteArray();
                    if (!name.startsWith(".zorva-") || changes.contains("written")) {
                        continue;
                    }
                    changes.append((e->mask & IN_CREATE) != 0 ? QStringLiteral("made")
                                       : (e->mask & IN_MODIFY) != 0
                                       ? QStringLiteral("written")
                                       : QStringLiteral("mode or owners changed"));
                }
            }
            ::close(events);
            EXPECT_EQ(changes, (QStringList {"made", "written"}));
            EXPECT_EQ(wider, QStringList());
            EXPECT_EQ(contents(file), written);
            EXPECT_EQ(octal(modeOf(file)), octal(c.final));

            // A writer by name writes through a descriptor of its own.
            std::vector<Step> steps {Step::Made, Step::Written, Step::ModeSet, Step::Synced,
                                     Step::Renamed};
            if (named) {
                steps.erase(steps.begin() + 1);
            }
            std::vector<Step> order;
            for (const Seen &s : seen) {
                order.push_back(s.step);
            }
            ASSERT_EQ(order, steps);
            EXPECT_EQ(octal(seen.front().mode), octal(0600)) << "as it is made";
            const Seen &modeSet = seen[seen.size() - 3];
            EXPECT_EQ(octal(modeSet.mode), octal(c.final));
            const Seen &synced = seen[seen.size() - 2];
            EXPECT_EQ(synced.named, before) << "synced before it takes the file's place";
            EXPECT_EQ(seen.back().named, written);
        }
    }
}

namespace {

// The names under folder (all of them, hidden too) that a writer gives its
// new file.
QStringList newFilesUnder(const QString &folder)
{
    QStringList found;
    for (const auto &[name, what] : tree(folder)) {
        if (fs::path(name).filename().string().rfind(".zorva-", 0) == 0) {
            found.append(QString::fromStdString(name));
        }
    }
    return found;
}

// What a child run of `run` ended with: its exit code, or the signal that
// ended it (as -signal).
int inChild(const std::function<int()> &run)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(run());
    }
    if (child < 0) {
        return -1000;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1001;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace

// Links that loop are named ("Too many levels of symbolic links") after as
// many links as the system itself follows, 40: a chain of 40 is written, one
// of 41 is not. The writer runs in a child given one second of processor
// time, which a walk of 41 links takes a thousandth of: a walk without end
// is ended by the system (SIGXCPU) however busy the machine is, and fails
// the test at once.
TEST_F(WholeFileTest, ALinkLoopIsNamedWithoutEndlessWalking)
{
    struct Case
    {
        const char *what;
        int links; // a chain of that many links to "real.txt"; 0: the loop below
        std::vector<std::pair<const char *, const char *>> loop; // name, target
        int errorNumber; // 0: written
    };
    const Case cases[] = {
        {"a link to itself", 0, {{"name.txt", "name.txt"}}, ELOOP},
        {"two links in a ring",
         0,
         {{"a.txt", "b.txt"}, {"b.txt", "a.txt"}, {"name.txt", "a.txt"}},
         ELOOP},
        {"a chain of 40 links", 40, {}, 0},
        {"a chain of 41 links", 41, {}, ELOOP},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString root = folder.path();
        const auto link = [&root](const std::string &name, const std::string &target) {
            return ::symlink(
                target.c_str(),
                QFile::encodeName(root + '/' + QString::fromStdString(name)).constData());
        };
        for (const auto &[name, target] : c.loop) {
            ASSERT_EQ(link(name, target), 0);
        }
        for (int i = 0; i < c.links; ++i) {
            const std::string target
                = i + 1 < c.links ? "l" + std::to_string(i + 1) : std::string("real.txt");
            ASSERT_EQ(link(i == 0 ? "name.txt" : "l" + std::to_string(i), target), 0);
        }
        if (c.links > 0) {
            ASSERT_TRUE(put(root + "/real.txt", "earlier"));
        }
        std::map<std::string, std::string> expected = tree(root);
        if (c.errorNumber == 0) {
            expected["real.txt"] = "file " + written.toStdString();
        }
        const QString name = root + "/name.txt";
        const QString loopReason = systemReason(ELOOP);
        // 0 written, 1 refused as a loop, 2 anything else.
        const int ended = inChild([&name, &loopReason] {
            const rlimit second = {1, 2}; // SIGXCPU after one second
            ::setrlimit(RLIMIT_CPU, &second);
            QString error;
            if (saveWritten(name, &error)) {
                return 0;
            }
            return error == loopReason ? 1 : 2;
        });
        ASSERT_GE(ended, 0)
            << "the walk along the links never ended: the child was ended by signal " << -ended;
        EXPECT_EQ(ended, c.errorNumber == 0 ? 0 : 1);
        EXPECT_EQ(tree(root), expected);
    }
}

namespace {

// A file that is not a regular file: what it is, and how it is made at a
// path (0 when made).
struct SpecialFile
{
    const char *what;
    std::function<int(const QByteArray &)> make;
};

// Writes at a special file made in a scratch folder, named or behind a link,
// by both writers: each is refused as what it is, nothing is written, nothing
// is made or left beside it, and it stays the same file, never opened (a
// pipe would have its other end waiting: the test holds the reading end, so
// that a writer that opened it would not wait, and finds nothing in it).
void expectNeverReplaced(const SpecialFile &node)
{
    const std::function<bool(const QString &, QString &)> byName
        = [](const QString &temp, QString &) {
              QFile out(temp);
              return out.open(QIODevice::WriteOnly) && out.write(written) == written.size();
          };
    const auto namesIn = [](const char *folder) {
        std::vector<std::string> all;
        for (const auto &entry : fs::directory_iterator(folder)) {
            all.push_back(entry.path().filename().string());
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    for (const bool linked : {false, true}) {
        for (const bool named : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1%2, written %3")
                             .arg(QLatin1String(node.what),
                                  linked ? QStringLiteral(" behind a link") : QString(),
                                  named ? QStringLiteral("by name") : QStringLiteral("on a device"))
                             .toStdString());
            // A short folder name: a socket's path has room for 107 bytes.
            char folder[] = "/tmp/zw-XXXXXX";
            ASSERT_NE(::mkdtemp(folder), nullptr);
            const QString root = QFile::decodeName(folder);
            const QString special = root + "/node";
            const QByteArray specialName = QFile::encodeName(special);
            ASSERT_EQ(node.make(specialName), 0) << std::strerror(errno);
            if (linked) {
                ASSERT_TRUE(QFile::link(special, root + "/name"));
            }
            const int reader = S_ISFIFO(statOf(special).st_mode)
                ? ::open(specialName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                : -1;
            struct stat before = {};
            ASSERT_EQ(::lstat(specialName.constData(), &before), 0);
            const std::vector<std::string> names = namesIn(folder);

            QString error;
            const QString target = linked ? root + "/name" : special;
            EXPECT_FALSE(named ? saveFileWholeByName(target, byName, &error)
                               : saveWritten(target, &error));
            EXPECT_EQ(error, QStringLiteral("Not a regular file: ") + node.what);

            struct stat after = {};
            ASSERT_EQ(::lstat(specialName.constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "the same file";
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_rdev, before.st_rdev);
            EXPECT_EQ(namesIn(folder), names);
            if (reader >= 0) {
                char byte = 0;
                EXPECT_LE(::read(reader, &byte, 1), 0) << "something was written into it";
                ::close(reader);
            }
            fs::remove_all(folder);
        }
    }
}

} // namespace

// A named pipe or a socket at the end of the links is never replaced.
TEST_F(WholeFileTest, APipeOrASocketIsNeverReplaced)
{
    const SpecialFile pipe {"a named pipe",
                            [](const QByteArray &p) { return ::mkfifo(p.constData(), 0644); }};
    const SpecialFile socket {
        "a socket", [](const QByteArray &p) {
            // Bound by a socket closed at once: the name stays.
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            if (static_cast<size_t>(p.size()) >= sizeof address.sun_path) {
                return -1;
            }
            std::memcpy(address.sun_path, p.constData(), static_cast<size_t>(p.size()));
            const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const int bound
                = s < 0 ? -1 : ::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address);
            if (s >= 0) {
                ::close(s);
            }
            return bound;
        }};
    for (const SpecialFile &node : {pipe, socket}) {
        expectNeverReplaced(node);
    }
}

// Nor is a device node, which root could otherwise replace.
TEST_F(WholeFileTest, ADeviceNodeIsNeverReplaced)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may make a device node";
    }
    const SpecialFile character {"a character device", [](const QByteArray &p) {
                                     return ::mknod(p.constData(), S_IFCHR | 0666, makedev(1, 3));
                                 }};
    const SpecialFile block {"a block device", [](const QByteArray &p) {
                                 return ::mknod(p.constData(), S_IFBLK | 0660, makedev(7, 0));
                             }};
    for (const SpecialFile &node : {character, block}) {
        expectNeverReplaced(node);
    }
}

// A folder renamed while its file is written: the writer keeps writing into
// it where it is now, and its new file takes the file's place there, or, where
// the writing fails, is removed from it; a folder removed meanwhile names the
// system's reason. No new file is left anywhere.
TEST_F(WholeFileTest, AFolderMovedWhileItsFileIsWrittenKeepsNoNewFile)
{
    enum class Then { Renamed, RenamedAndTheWriterFails, Removed };
    struct Case
    {
        const char *what;
        Then then;
        bool saved;
        const char *content; // of the file in the folder where it is now
        QString error;
    };
    const Case cases[] = {
        {"renamed", Then::Renamed, true, written.constData(), {}},
        {"renamed, and the writer fails", Then::RenamedAndTheWriterFails, false, "earlier",
         QStringLiteral("the writer's reason")},
        {"removed", Then::Removed, false, nullptr, systemReason(ENOENT)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir top;
        ASSERT_TRUE(top.isValid());
        const QString folder = top.filePath("meant");
        const QString moved = top.filePath("moved");
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_TRUE(put(folder + "/record.txt", "earlier"));
        // The writer waits after its first piece, while the folder is moved.
        bool first = true;
        WholeFile::watchSteps([&](WholeFile::Step step, const QString &) {
            if (step != WholeFile::Step::Written || !std::exchange(first, false)) {
                return;
            }
            if (c.then == Then::Removed) {
                ASSERT_TRUE(QDir(folder).removeRecursively());
            } else {
                ASSERT_TRUE(QDir().rename(folder, moved));
            }
        });
        QString error;
        const bool saved = saveFileWhole(
            folder + "/record.txt",
            [&c](QIODevice &file, QString &reason) {
                const bool both = file.write(written.left(5)) == 5
                    && file.write(written.mid(5)) == written.size() - 5;
                if (c.then == Then::RenamedAndTheWriterFails) {
                    reason = QStringLiteral("the writer's reason");
                    return false;
                }
                return both;
            },
            &error);
        WholeFile::watchSteps({});
        EXPECT_FALSE(first) << "the writer never paused";
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(newFilesUnder(top.path()), QStringList());
        EXPECT_FALSE(QFile::exists(folder + "/record.txt"));
        if (c.content != nullptr) {
            EXPECT_EQ(contents(moved + "/record.txt"), QByteArray(c.content));
        }
    }
}

// A new file an earlier run left behind when it was killed (its name, a
// regular file of this user, mode 0600, last written before this run began)
// is removed as a file is next written in its folder. Every other file stays:
// a name not quite of that form, a wider mode, a link, a pipe, one written
// since this run began, one another writer holds open now, and for root one
// of another user.
TEST_F(WholeFileTest, ANewFileLeftByAKilledRunIsRemovedAndNothingElse)
{
    const auto make = [this](const QString &name, unsigned mode, qint64 ageSeconds) {
        const QString p = path(name);
        if (!put(p, "left") || ::chmod(QFile::encodeName(p).constData(), mode) != 0) {
            return false;
        }
        const timespec when[2]
            = {{::time(nullptr) - ageSeconds, 0}, {::time(nullptr) - ageSeconds, 0}};
        return ::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), when, 0) == 0;
    };
    constexpr qint64 anHour = 3600;
    ASSERT_TRUE(make(".zorva-aB3dE9", 0600, anHour)); // left by a killed run
    ASSERT_TRUE(make(".zorva-Zz0000", 0600, anHour)); // another
    QStringList stay;
    for (const char *name : {".zorva-abc12", ".zorva-abc1234", ".zorva-abc12_", "zorva-abc123",
                             ".zorvaXabc123", ".Zorva-abc123"}) {
        ASSERT_TRUE(make(QLatin1String(name), 0600, anHour));
        stay.append(QLatin1String(name));
    }
    ASSERT_TRUE(make(".zorva-wider1", 0644, anHour));
    ASSERT_TRUE(make(".zorva-fresh1", 0600, -anHour)); // written since this run began
    ASSERT_TRUE(make("target.txt", 0600, anHour));
    ASSERT_TRUE(QFile::link(path("target.txt"), path(".zorva-link01")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(".zorva-pipe01")).constData(), 0600), 0);
    stay << ".zorva-wider1"
         << ".zorva-fresh1"
         << ".zorva-link01"
         << ".zorva-pipe01"
         << "target.txt";
    if (::geteuid() == 0) {
        ASSERT_TRUE(make(".zorva-other1", 0600, anHour));
        ASSERT_EQ(::chown(QFile::encodeName(path(".zorva-other1")).constData(), 1, 1), 0);
        stay << ".zorva-other1";
    } else {
        std::cout << "[ NOT RUN  ] a file of another user: only root may give one away\n";
    }
    // A writer that is under way, its new file made an hour "ago".
    WholeFile busy(path("busy.txt"));
    ASSERT_TRUE(busy.open(QIODevice::WriteOnly));
    const QString busyTemp = busy.temporaryPath();
    {
        const timespec old[2] = {{::time(nullptr) - anHour, 0}, {::time(nullptr) - anHour, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(busyTemp).constData(), old, 0), 0);
    }
    stay << QFileInfo(busyTemp).fileName();

    QString error;
    ASSERT_TRUE(saveWritten(path("record.txt"), &error)) << error.toStdString();
    stay << "record.txt";
    stay.sort();
    QStringList names
        = QDir(dir.path())
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    EXPECT_EQ(names, stay);

    // The busy writer ends as any does.
    EXPECT_EQ(busy.write(written), written.size());
    ASSERT_TRUE(busy.commit()) << busy.failureReason().toStdString();
    EXPECT_EQ(contents(path("busy.txt")), written);
}

// A new file has the mode a file made by this user has: 0666 less the umask.
TEST_F(WholeFileTest, ANewFileTakesTheModeTheUmaskLeaves)
{
    struct Case
    {
        mode_t umask;
        unsigned mode;
    };
    const Case cases[] = {{022, 0644}, {077, 0600}, {002, 0664}, {027, 0640}, {0, 0666}};
    for (const Case &c : cases) {
        SCOPED_TRACE(octal(c.umask).toStdString());
        const QString file = path(QStringLiteral("new-%1.txt").arg(octal(c.umask)));
        QString error;
        {
            const ScopedUmask umask(c.umask);
            ASSERT_TRUE(saveWritten(file, &error)) << error.toStdString();
        }
        EXPECT_EQ(octal(modeOf(file)), octal(c.mode));
    }
}

namespace {

// The users and group of the ownership tests: a file of "daemon" in the
// group "users", written by "nobody", whose own group is another.
struct Owners
{
    uid_t daemon = 0;
    uid_t nobody = 0;
    gid_t nobodyGroup = 0;
    gid_t users = 0;
};

// The owners, or why a test cannot run here.
std::string findOwners(Owners *o)
{
    if (::geteuid() != 0) {
        return "only root may give a file to another user or run as one";
    }
    // Each look-up may reuse the one before's storage: what is needed is copied at once.
    const passwd *daemon = ::getpwnam("daemon");
    if (daemon == nullptr) {
        return "the user daemon is missing";
    }
    o->daemon = daemon->pw_uid;
    const passwd *nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
        return "the user nobody is missing";
    }
    o->nobody = nobody->pw_uid;
    o->nobodyGroup = nobody->pw_gid;
    const group *users = ::getgrnam("users");
    if (users == nullptr) {
        return "the group users is missing";
    }
    o->users = users->gr_gid;
    if (o->nobodyGroup == o->users || o->daemon == o->nobody) {
        return "nobody's own group is users, or nobody is daemon";
    }
    return {};
}

} // namespace

// A user who writes a file of another user's group keeps that group on it,
// with its mode, where the user is a member of the group; where not, the
// file is written all the same and takes the user's own group.
TEST_F(WholeFileTest, AReplacedFileKeepsItsGroupForAMemberOfIt)
{
    Owners o;
    if (const std::string why = findOwners(&o); !why.empty()) {
        GTEST_SKIP() << why;
    }
    // nobody may make and rename files in the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    struct Case
    {
        const char *what;
        bool member;
        unsigned mode;
        gid_t group; // the file's group after
    };
    const Case cases[] = {
        {"a member of the group", true, 0664, o.users},
        {"not a member of the group", false, 0666, o.nobodyGroup},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("shared.txt"));
        ASSERT_TRUE(put(file, "earlier"));
        const QByteArray name = QFile::encodeName(file);
        ASSERT_EQ(::chown(name.constData(), o.daemon, o.users), 0);
        ASSERT_EQ(::chmod(name.constData(), c.mode), 0);

        // The writer runs in a child as nobody, in the group users or not;
        // its failure comes back through the pipe.
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(out[0]);
            const gid_t groups[] = {o.users};
            if (::setgroups(c.member ? 1 : 0, groups) != 0 || ::setgid(o.nobodyGroup) != 0
                || ::setuid(o.nobody) != 0) {
                ::_exit(3);
            }
            QString error;
            if (saveWritten(file, &error)) {
                ::_exit(0);
            }
            const QByteArray text = error.toUtf8();
            if (::write(out[1], text.constData(), static_cast<size_t>(text.size())) < 0) {
                ::_exit(2);
            }
            ::_exit(1);
        }
        ::close(out[1]);
        std::string failure;
        char buffer[256];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
            if (n > 0) {
                failure.append(buffer, static_cast<size_t>(n));
            } else if (errno != EINTR) {
                break;
            }
        }
        ::close(out[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << failure;

        const struct stat st = statOf(file);
        EXPECT_EQ(contents(file), written);
        EXPECT_EQ(st.st_uid, o.nobody);
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(octal(st.st_mode & 07777), octal(c.mode));
    }
}

// Root writing another user's file leaves it that user's, in its group, with
// its mode, set-user-ID and set-group-ID bits included (a change of owner
// clears them).
TEST_F(WholeFileTest, RootKeepsTheOwnerOfAReplacedFile)
{
    Owners o;
    if (const std::string why = findOwners(&o); !why.empty()) {
        GTEST_SKIP() << why;
    }
    for (const unsigned mode : {0640U, 06755U}) {
        SCOPED_TRACE(octal(mode).toStdString());
        const QString file = path(QStringLiteral("daemons.txt"));
        ASSERT_TRUE(put(file, "earlier"));
        const QByteArray name = QFile::encodeName(file);
        ASSERT_EQ(::chown(name.constData(), o.daemon, o.users), 0);
        ASSERT_EQ(::chmod(name.constData(), mode), 0);
        QString error;
        ASSERT_TRUE(saveWritten(file, &error)) << error.toStdString();
        const struct stat st = statOf(file);
        EXPECT_EQ(contents(file), written);
        EXPECT_EQ(st.st_uid, o.daemon);
        EXPECT_EQ(st.st_gid, o.users);
        EXPECT_EQ(octal(st.st_mode & 07777), octal(mode));
    }
}
