// Zorva under a file-size limit (ulimit -f): a write past the limit raises
// SIGXFSZ, which ends a process by default. The program ignores it, so each
// save fails with "File too large", says so and keeps the earlier file. The
// test suite ignores that signal in its own process, so the program is watched
// from outside: a child started through the same run as the program's main(),
// with the signal at its default, drives Keep, Save plot and Print into a PDF
// file as a user does.

#include "acidbase/window_ka.h"
#include "app/startup.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/child_process.h"
#include "support/fake_platform.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const char *saveKind = "save-under-limit";
const QByteArray earlierRecord = "earlier record\n";
const QByteArray earlierPicture = "earlier picture";
const QByteArray earlierPdf = "%PDF-1.4 earlier printout\n%%EOF\n";
// Room for neither the record, the picture nor the printout, in bytes.
constexpr rlim_t room = 64;

// The child: pH titration, its example, Keep into record.txt, Save plot into
// plot.png, Print into the PDF file "kept" (given ".pdf", and Replace
// answered), all in argv[3]; each message shown is printed on standard
// output, followed by a line "--".
void driveSaves(const QString &folder)
{
    static FakePlatform fake;
    setPlatform(&fake);
    const auto done = [](int status) {
        for (const QString &m : fake.messages) {
            std::printf("%s\n--\n", qPrintable(displayText(m)));
        }
        std::fflush(stdout);
        QCoreApplication::exit(status);
    };
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    QWidget *window = nullptr;
    QAbstractButton *example = firstExampleButton(window);
    WindowKa *ka = WindowKa::ifOpen();
    if (example == nullptr || ka == nullptr) {
        done(3);
        return;
    }
    example->click();
    fake.saveAnswer = QDir(folder).filePath(QStringLiteral("record.txt"));
    ka->BevelButtonKeep->click();
    fake.saveAnswer = QDir(folder).filePath(QStringLiteral("plot.png"));
    Window1::get()->runCommand(QStringLiteral("OptionSave"));
    fake.printAnswer = true;
    fake.printFile = QDir(folder).filePath(QStringLiteral("kept"));
    fake.choices.clear();
    Window1::get()->runCommand(QStringLiteral("OptionPrint"));
    if (fake.choices.size() != 1
        || fake.choices[0].message != QStringLiteral("\"kept.pdf\" already exists.")) {
        done(4); // Replace was not answered for kept.pdf
        return;
    }
    done(0);
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

bool put(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// The child run: the program's whole run, driving the saves into argv[3].
int runSaves(int argc, char **argv)
{
    if (argc < 4) {
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[3]);
    // Qt must not see the child's own arguments.
    int qtArgc = 1;
    return runZorva(qtArgc, argv, [folder] { driveSaves(folder); });
}

[[maybe_unused]] const bool saveRunAdded = addChildRun(saveKind, runSaves);

} // namespace

TEST(SaveUnderFileSizeLimit, EverySaveFailsWithItsMessageAndTheRunGoesOn)
{
    rlimit current {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &current), 0);
    if (current.rlim_max != RLIM_INFINITY && current.rlim_max < room) {
        GTEST_SKIP() << "the file size limit cannot be set here";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString record = dir.filePath(QStringLiteral("record.txt"));
    const QString picture = dir.filePath(QStringLiteral("plot.png"));
    const QString printout = dir.filePath(QStringLiteral("kept.pdf"));
    ASSERT_TRUE(put(record, earlierRecord));
    ASSERT_TRUE(put(picture, earlierPicture));
    ASSERT_TRUE(put(printout, earlierPdf));

    QProcess child;
    setChildRun(child, saveKind, {dir.path()});
    // As a shell with `ulimit -f` starts it: the limit set, the signal at its
    // default action (an ignored signal would be inherited through exec).
    child.setChildProcessModifier([] {
        rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = room;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start();
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child did not end";
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());

    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit)
        << "ended by a signal (SIGXFSZ is " << SIGXFSZ << "): " << child.exitCode() << "\n"
        << err.toStdString();
    ASSERT_EQ(child.exitCode(), 0) << out.toStdString() << err.toStdString();

    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    EXPECT_EQ(out,
              QStringLiteral("The record could not be saved to \"") + record + "\".\n" + tooLarge
                  + "\n--\n" + QStringLiteral("The plot could not be saved to \"") + picture
                  + "\".\n" + tooLarge + "\n--\n"
                  + QStringLiteral("The plot could not be printed to \"") + printout + "\".\n"
                  + tooLarge + "\n--\n");
    EXPECT_EQ(contents(record), earlierRecord);
    EXPECT_EQ(contents(picture), earlierPicture);
    EXPECT_EQ(contents(printout), earlierPdf);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              (QStringList {"kept.pdf", "plot.png", "record.txt"}))
        << "no temporary file is left";
}
