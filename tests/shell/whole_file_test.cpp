// The whole-file writer of the platform layer: the file at the end of a chain
// of links is written and every link stays, a loop or a missing folder is
// named, the new file is private until it is complete, and a replaced file
// keeps its mode, its group where the user may give it, and its owner for root.

#include "shell/whole_file.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <map>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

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

// The process's umask set while it lives.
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

class WholeFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { WholeFile::watchCreation({}); }

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

} // namespace

// The file that the name's links lead to is written, through any chain of
// them, and every link stays a link to what it named; where they lead nowhere
// the system's reason is given and nothing at all changes.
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
        {"a link to itself", {}, {}, {{"name.txt", "name.txt"}}, "name.txt", nullptr, ELOOP},
        {"two links in a ring",
         {},
         {"real.txt"},
         {{"a.txt", "$DIR/b.txt"}, {"b.txt", "a.txt"}, {"name.txt", "a.txt"}},
         "name.txt",
         nullptr,
         ELOOP},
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
// there was none; the file takes its final mode once it is complete.
TEST_F(WholeFileTest, TheNewFileIsPrivateUntilItIsComplete)
{
    const ScopedUmask umask(022);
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
    // The modes of the new file as it is made, and of every file in its
    // folder (but an earlier one) while its content is written.
    std::vector<unsigned> made;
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
    WholeFile::watchCreation([&made](const QString &temp) { made.push_back(modeOf(temp)); });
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
            if (c.earlier != 0) {
                ASSERT_TRUE(put(file, "earlier"));
                ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.earlier), 0);
            }
            made.clear();
            wider.clear();
            QString error;
            EXPECT_TRUE(named ? saveFileWholeByName(file, byName, &error)
                              : saveFileWhole(file, onDevice, &error))
                << error.toStdString();
            EXPECT_EQ(made, std::vector<unsigned> {0600});
            EXPECT_EQ(wider, QStringList());
            EXPECT_EQ(contents(file), written);
            EXPECT_EQ(octal(modeOf(file)), octal(c.final));
        }
    }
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
