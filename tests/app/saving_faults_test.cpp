// Keep, Save plot and Print into a PDF file, driven as a user does, where
// the file system makes saving hard: a name as long as it takes, a file
// replaced whose permissions must stay, a name that is a chain of links, a
// full disk, a file system mounted read-only, a named pipe or a device given
// as the file, a folder moved or removed while its file is written. A file is
// saved whole or not at all, and a failure names the system's reason.

#include "acidbase/window_ka.h"
#include "plot/print.h"
#include "shell/shared_state.h"
#include "shell/whole_file.h"
#include "shell/window1.h"
#include "support/file_size_limit.h"
#include "support/gui_test.h"
#include "support/scratch_mount.h"
#include "support/session.h"
#include "support/special_files.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace {

// One of the three ways the program writes a file the user names.
struct Writer
{
    const char *what;
    const char *suffix;
    const char *failed; // the message's start, before the quoted path
    // Saves into file as the user does (the dialogs answered by the fake).
    std::function<void(FakePlatform &, const QString &file)> save;
    // Whether the file at file is a whole file of the writer's type.
    std::function<bool(const QString &file)> whole;
};

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden
                                  | QDir::System);
}

// What the link at path says, as written; empty where path is no link.
QString linkText(const QString &path)
{
    std::error_code failed;
    const std::filesystem::path target
        = std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), failed);
    return failed ? QString() : QFile::decodeName(QByteArray::fromStdString(target.string()));
}

unsigned permissionBits(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0U;
}

class SavingFaultsTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // A titration with its example: a record to keep and a plot to save.
        Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
        QWidget *window = nullptr;
        QAbstractButton *example = firstExampleButton(window);
        ASSERT_NE(example, nullptr);
        ASSERT_NE(WindowKa::ifOpen(), nullptr);
        example->click();
        processEvents();
        Module1.istamp = 0;
        fake.messages.clear();
    }

    static std::vector<Writer> writers()
    {
        return {
            {"Keep", ".txt", "The record could not be saved to",
             [](FakePlatform &fake, const QString &file) {
                 fake.saveAnswer = file;
                 WindowKa::ifOpen()->BevelButtonKeep->click();
             },
             [](const QString &file) {
                 // Lines of text, the last one ended.
                 const QByteArray text = contents(file);
                 return text.size() > 1 && text != "(missing)" && text.endsWith('\n');
             }},
            {"Save plot", ".png", "The plot could not be saved to",
             [](FakePlatform &fake, const QString &file) {
                 fake.saveAnswer = file;
                 Window1::get()->runCommand(QStringLiteral("OptionSave"));
             },
             [](const QString &file) { return !QImage(file, "PNG").isNull(); }},
            {"Print", ".pdf", "The plot could not be printed to",
             [](FakePlatform &fake, const QString &file) {
                 fake.printAnswer = true;
                 fake.printFile = file;
                 Window1::get()->runCommand(QStringLiteral("OptionPrint"));
             },
             [](const QString &file) { return isWholePdf(file); }},
        };
    }

    // The message of a failed save into file with the system's reason errorNumber.
    static QString failure(const Writer &w, const QString &file, int errorNumber)
    {
        return failure(w, file, QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
    static QString failure(const Writer &w, const QString &file, const QString &reason)
    {
        return QString::fromLatin1(w.failed) + QStringLiteral(" \"") + file + QStringLiteral("\".")
            + Module1.CR + reason;
    }

    void TearDown() override
    {
        WholeFile::watchSteps({});
        GuiTest::TearDown();
    }

    QTemporaryDir dir;
};

} // namespace

// A name of 255 bytes, the longest a file system of Linux takes, is saved
// (a temporary name built on it would be too long), and nothing else is left
// in its folder.
TEST_F(SavingFaultsTest, TheLongestNameTheFileSystemTakesIsSaved)
{
    for (const Writer &w : writers()) {
        SCOPED_TRACE(w.what);
        const QString name = QString(255 - 4, QLatin1Char('n')) + QLatin1String(w.suffix);
        ASSERT_EQ(QFile::encodeName(name).size(), 255);
        const QString folder = dir.filePath(QLatin1String(w.what));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString file = folder + QLatin1Char('/') + name;
        fake.messages.clear();
        w.save(fake, file);
        EXPECT_TRUE(fake.messages.isEmpty()) << fake.messages.join("|").toStdString();
        EXPECT_TRUE(w.whole(file));
        EXPECT_EQ(namesIn(folder), QStringList {name});
    }
}

// A file replaced keeps its permissions: one only its owner may read stays so.
TEST_F(SavingFaultsTest, AReplacedFileKeepsItsPermissions)
{
    const QByteArray earlier = "earlier content";
    for (const Writer &w : writers()) {
        // 0664 and 0600: no umask gives a new file both.
        for (const unsigned mode : {0600U, 0664U}) {
            SCOPED_TRACE(QStringLiteral("%1 over a file of mode %2")
                             .arg(QLatin1String(w.what))
                             .arg(mode, 4, 8, QLatin1Char('0'))
                             .toStdString());
            const QString file = dir.filePath(QStringLiteral("kept") + QLatin1String(w.suffix));
            ASSERT_TRUE(put(file, earlier));
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
            fake.messages.clear();
            w.save(fake, file);
            EXPECT_TRUE(fake.messages.isEmpty()) << fake.messages.join("|").toStdString();
            EXPECT_TRUE(w.whole(file));
            EXPECT_EQ(QString::number(permissionBits(file), 8), QString::number(mode, 8));
            EXPECT_EQ(namesIn(dir.path()), QStringList {QFileInfo(file).fileName()});
            QFile::remove(file);
        }
    }
}

// Where the file system refuses, the earlier file stays byte for byte, no
// temporary file is left, and the message names the system's reason: a
// full disk (root only: the test mounts a small file system and fills it),
// and a folder no one may write into, a read-only file system for root.
TEST_F(SavingFaultsTest, ARefusingFileSystemKeepsTheEarlierFileAndIsNamed)
{
    const QByteArray earlier = "earlier content";
    for (const Writer &w : writers()) {
        SCOPED_TRACE(w.what);
        const QString name = QStringLiteral("kept") + QLatin1String(w.suffix);
        {
            SCOPED_TRACE("a folder no one may write into");
            const LockedFolder locked(dir.path(), name, earlier);
            ASSERT_NE(locked.reason(), 0) << "no locked folder could be made";
            fake.messages.clear();
            w.save(fake, locked.filePath(name));
            EXPECT_EQ(fake.messages,
                      QStringList {failure(w, locked.filePath(name), locked.reason())});
            EXPECT_EQ(contents(locked.filePath(name)), earlier);
            EXPECT_EQ(namesIn(locked.path()), QStringList {name});
        }
        const ScratchMount disk;
        if (!disk.available()) {
            continue; // only root mounts a disk to fill
        }
        SCOPED_TRACE("a full disk");
        ASSERT_TRUE(put(disk.filePath(name), earlier));
        ASSERT_TRUE(disk.fill());
        fake.messages.clear();
        w.save(fake, disk.filePath(name));
        EXPECT_EQ(fake.messages, QStringList {failure(w, disk.filePath(name), ENOSPC)});
        EXPECT_EQ(contents(disk.filePath(name)), earlier);
        EXPECT_EQ(namesIn(disk.path()), (QStringList {"filler", name}));
    }
}

// A save that fails (a file size limit of 80 bytes: "File too large")
// through a link to the user's file, named as a killed run's new file is,
// keeps that file byte for byte and the link leading to it.
TEST_F(SavingFaultsTest, AFailedSaveThroughALinkKeepsTheFileNamedLikeALeftOver)
{
    const QByteArray usersOwn = "the user's own notes\n";
    const QString target = dir.filePath(QStringLiteral(".zorva-Tgt001"));
    for (const Writer &w : writers()) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(put(target, usersOwn));
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
        const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(target).constData(), anHourAgo, 0), 0);
        const QString name = dir.filePath(QStringLiteral("kept") + QLatin1String(w.suffix));
        QFile::remove(name);
        ASSERT_TRUE(QFile::link(QStringLiteral(".zorva-Tgt001"), name));
        fake.messages.clear();
        {
            const FileSizeLimit limit(80);
            ASSERT_TRUE(limit.active());
            w.save(fake, name);
        }
        EXPECT_EQ(fake.messages, QStringList {failure(w, name, EFBIG)});
        EXPECT_EQ(contents(target), usersOwn);
        EXPECT_EQ(QFile::symLinkTarget(name), target);
    }
}

// A name that is a link to a link to the file is kept, saved and printed
// into that file: both links stay links to what they named, the file holds
// the new content, and nothing else is made.
TEST_F(SavingFaultsTest, TheFileBehindAChainOfLinksIsReplacedAndTheLinksStay)
{
    const QByteArray earlier = "earlier content";
    for (const Writer &w : writers()) {
        SCOPED_TRACE(w.what);
        const QString folder = dir.filePath(QLatin1String(w.what));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString real = QStringLiteral("real") + QLatin1String(w.suffix);
        const QString mid = QStringLiteral("mid") + QLatin1String(w.suffix);
        const QString name = QStringLiteral("name") + QLatin1String(w.suffix);
        ASSERT_TRUE(put(folder + '/' + real, earlier));
        ASSERT_TRUE(QFile::link(real, folder + '/' + mid));
        ASSERT_TRUE(QFile::link(folder + '/' + mid, folder + '/' + name));
        fake.messages.clear();
        w.save(fake, folder + '/' + name);
        EXPECT_TRUE(fake.messages.isEmpty()) << fake.messages.join("|").toStdString();
        EXPECT_TRUE(w.whole(folder + '/' + real));
        EXPECT_EQ(linkText(folder + '/' + mid), real);
        EXPECT_EQ(linkText(folder + '/' + name), folder + '/' + mid);
        EXPECT_EQ(namesIn(folder), (QStringList {mid, name, real}));
    }
}

// A named pipe given as the file, and for root a device node, is never
// replaced by Keep, Save plot or Print: it stays as it was, nothing is made
// beside it, and the message says it is not a regular file. (The test holds
// the pipe's reading end: a writer that opened the pipe would not wait, and
// leave what it wrote there.)
TEST_F(SavingFaultsTest, APipeOrADeviceGivenAsTheFileIsLeftAsItWas)
{
    const std::vector<SpecialFile> nodes = specialFilesToTry();
    for (const Writer &w : writers()) {
        for (const SpecialFile &node : nodes) {
            SCOPED_TRACE(QStringLiteral("%1 to %2")
                             .arg(QLatin1String(w.what), QLatin1String(node.what))
                             .toStdString());
            const QString name = QStringLiteral("kept") + QLatin1String(w.suffix);
            const QString file = dir.filePath(name);
            const QByteArray encoded = QFile::encodeName(file);
            ASSERT_EQ(::mknod(encoded.constData(), node.type | 0644, makedev(1, 3)), 0)
                << std::strerror(errno);
            const int reader = holdReadingEnd(node, encoded.constData());
            struct stat before = {};
            ASSERT_EQ(::lstat(encoded.constData(), &before), 0);
            fake.messages.clear();
            w.save(fake, file);
            EXPECT_EQ(
                fake.messages,
                QStringList {failure(
                    w, file, QStringLiteral("Not a regular file: ") + QLatin1String(node.what))});
            struct stat after = {};
            ASSERT_EQ(::lstat(encoded.constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(namesIn(dir.path()), QStringList {name});
            if (reader >= 0) {
                char byte = 0;
                EXPECT_LE(::read(reader, &byte, 1), 0) << "something was written into the pipe";
                ::close(reader);
            }
            ASSERT_EQ(::unlink(encoded.constData()), 0);
        }
    }
}

// The folder of the file removed, or renamed, just as the new file has been
// made: where it was removed, each writer names the system's reason; where
// it was renamed, Keep and Save plot write into it where it is now, and
// Print, whose engine opens the new file by its name, names the system's
// reason. No new file is left in either case.
TEST_F(SavingFaultsTest, AFolderThatMovesOrVanishesWhileWrittenToKeepsNoNewFile)
{
    const QByteArray earlier = "earlier content";
    for (const Writer &w : writers()) {
        for (const bool removed : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1, its folder %2")
                             .arg(QLatin1String(w.what),
                                  removed ? QStringLiteral("removed") : QStringLiteral("renamed"))
                             .toStdString());
            QTemporaryDir top;
            ASSERT_TRUE(top.isValid());
            const QString folder = top.filePath(QStringLiteral("meant"));
            const QString moved = top.filePath(QStringLiteral("moved"));
            ASSERT_TRUE(QDir().mkdir(folder));
            const QString name = QStringLiteral("kept") + QLatin1String(w.suffix);
            ASSERT_TRUE(put(folder + '/' + name, earlier));
            bool moves = false;
            WholeFile::watchSteps([&](WholeFile::Step step, const QString &) {
                if (step == WholeFile::Step::Made && !std::exchange(moves, true)) {
                    ASSERT_TRUE(removed ? QDir(folder).removeRecursively()
                                        : QDir().rename(folder, moved));
                }
            });
            fake.messages.clear();
            w.save(fake, folder + '/' + name);
            WholeFile::watchSteps({});
            ASSERT_TRUE(moves);
            const bool byName = QLatin1String(w.what) == QLatin1String("Print");
            if (removed || byName) {
                EXPECT_EQ(fake.messages, QStringList {failure(w, folder + '/' + name, ENOENT)});
            } else {
                EXPECT_TRUE(fake.messages.isEmpty()) << fake.messages.join("|").toStdString();
            }
            EXPECT_EQ(namesIn(top.path()), removed ? QStringList() : QStringList {"moved"});
            if (!removed) {
                EXPECT_EQ(namesIn(moved), QStringList {name});
                if (byName) {
                    EXPECT_EQ(contents(moved + '/' + name), earlier);
                } else {
                    EXPECT_TRUE(w.whole(moved + '/' + name));
                }
            }
        }
    }
}
