// The keep record writer as the user meets it: the save dialog, the file it
// writes (or does not), a failure reported with its reason, and the Keep
// button of the acid-base window.

#include "acidbase/window_ka.h"
#include "records/record.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "support/file_size_limit.h"
#include "support/gui_test.h"
#include "support/scratch_mount.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

class KeepTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        fake.messages.clear();
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    static QByteArray contents(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(KeepTest, CancelledDialogWritesNothing)
{
    fake.saveAnswer.clear();
    Module1.textfile(1);
    EXPECT_EQ(fake.savedNames, QStringList({"Zorva_results"}));
    EXPECT_TRUE(fake.messages.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(KeepTest, RecordIsWrittenAsUtf8WithLineFeeds)
{
    // A stored title with characters beyond ASCII is written unchanged, with
    // no byte order mark and "\n" after every line.
    Module1.mytitle(0) = QString::fromUtf8("Äpfelsäure α");
    Module1.Katext(0, 1) = QString::fromUtf8("Malic acid ½");
    fake.saveAnswer = path("malic.txt");
    Module1.textfile(1);
    EXPECT_TRUE(fake.messages.isEmpty());
    const QByteArray expected = QString::fromUtf8("Äpfelsäure α\nAcid Base Distribution\n"
                                                  "Malic acid ½\nNo valid Ka\nLog Kw = -14\n \n")
                                    .toUtf8();
    EXPECT_EQ(contents(path("malic.txt")), expected);

    // Keeping again into the same file replaces it.
    Module1.mytitle(0) = QStringLiteral("Second");
    Module1.textfile(1);
    EXPECT_TRUE(contents(path("malic.txt")).startsWith("Second\nAcid Base Distribution\n"));
}

TEST_F(KeepTest, CodesWithoutALayoutGiveAnEmptyFile)
{
    for (Integer code : {0, 20, 40, 45, 60, 61, -1}) {
        SCOPED_TRACE(code);
        const QString file = path(QStringLiteral("empty%1.txt").arg(code));
        fake.saveAnswer = file;
        Module1.textfile(code);
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(QFileInfo(file).size(), 0);
    }
    EXPECT_EQ(fake.savedNames.size(), 7);
    EXPECT_TRUE(fake.messages.isEmpty());
}

// The name typed in the save dialog gets the text type's suffix where it
// has none; one with a suffix is kept as typed. A decimal point in a name
// begins no suffix. Keeping again asks about the file by the name written.
TEST_F(KeepTest, ANameWithoutASuffixIsSavedWithTxt)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("v1.2")));
    struct Case
    {
        const char *typed;
        const char *written;
    };
    const Case cases[] = {
        {"rec", "rec.txt"},
        {"rec.csv", "rec.csv"},
        {"dot.", "dot.txt"},
        {"notes.txt", "notes.txt"},
        {".hidden", ".hidden.txt"},
        {"v1.2/rec", "v1.2/rec.txt"}, // a dot in the folder is no suffix
        {"0.1 M HCl", "0.1 M HCl.txt"},
        {"acetate pKa 4.76", "acetate pKa 4.76.txt"},
        {"notes.v2", "notes.v2"},
    };
    Module1.mytitle(0) = QStringLiteral("Suffix");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        fake.saveAnswer = path(QString::fromLatin1(c.typed));
        Module1.textfile(1);
        EXPECT_TRUE(fake.messages.isEmpty()) << fake.messages.join("|").toStdString();
        EXPECT_TRUE(contents(path(QString::fromLatin1(c.written))).startsWith("Suffix\n"));
        if (qstrcmp(c.typed, c.written) != 0) {
            EXPECT_FALSE(QFileInfo::exists(fake.saveAnswer)) << "nothing under the name as typed";
        }
        EXPECT_TRUE(fake.choices.isEmpty()) << "no file was there to replace";

        fake.choiceAnswers = {1};
        Module1.textfile(1);
        ASSERT_EQ(fake.choices.size(), 1);
        EXPECT_EQ(fake.choices[0].message,
                  "\"" + QFileInfo(QString::fromLatin1(c.written)).fileName()
                      + "\" already exists.");
        fake.choices.clear();
    }
}

// A file already at the name that will be written is replaced only when the
// user says so, and the question names it with its suffix; Cancel opens the
// dialog again on that name. A file at the name as typed is not asked about.
TEST_F(KeepTest, TheReplaceQuestionNamesTheFileThatWillBeWritten)
{
    const QString written = path(QStringLiteral("rec.txt"));
    const QString typed = path(QStringLiteral("rec"));
    for (const QString &file : {written, typed}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier\n");
    }
    Module1.mytitle(0) = QStringLiteral("New");
    fake.saveAnswer = typed;

    // Unanswered (the box went away): nothing is written.
    fake.choiceAnswers = {0};
    Module1.textfile(1);
    ASSERT_EQ(fake.choices.size(), 1);
    EXPECT_EQ(fake.choices[0].message, "\"rec.txt\" already exists.");
    EXPECT_EQ(fake.choices[0].explanation, "Do you want to replace it?");
    EXPECT_EQ(fake.choices[0].action, "Replace");
    EXPECT_EQ(fake.choices[0].alternate, "");
    EXPECT_EQ(fake.choices[0].cancel, "Cancel");
    EXPECT_EQ(contents(written), "earlier\n");

    // Cancel, then Replace: the dialog opens again on the name with its suffix.
    fake.choices.clear();
    fake.savedNames.clear();
    fake.choiceAnswers = {3, 1};
    Module1.textfile(1);
    EXPECT_EQ(fake.choices.size(), 2);
    EXPECT_EQ(fake.savedNames, QStringList({"Zorva_results", written}));
    EXPECT_TRUE(contents(written).startsWith("New\n"));
    EXPECT_EQ(contents(typed), "earlier\n");
    EXPECT_TRUE(fake.messages.isEmpty());
}

TEST_F(KeepTest, WriteFailureIsReportedAndLeavesNoFile)
{
    // A folder that does not exist.
    const QString missing = path(QStringLiteral("gone/record.txt"));
    fake.saveAnswer = missing;
    Module1.textfile(3);
    ASSERT_EQ(fake.messages.size(), 1);
    const QString shown = fake.messages.front();
    EXPECT_TRUE(
        shown.startsWith("The record could not be saved to \"" + missing + "\"." + Module1.CR))
        << shown.toStdString();
    EXPECT_GT(shown.size(),
              QString("The record could not be saved to \"" + missing + "\".").size()
                  + 1); // the reason follows
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A folder no one may write into: read-only for its owner, or on a
    // read-only file system for root. The message names which.
    {
        fake.messages.clear();
        const LockedFolder locked(dir.path());
        ASSERT_NE(locked.reason(), 0) << "no locked folder could be made";
        fake.saveAnswer = locked.filePath(QStringLiteral("record.txt"));
        Module1.textfile(3);
        EXPECT_EQ(fake.messages,
                  QStringList {"The record could not be saved to \"" + fake.saveAnswer + "\"."
                               + Module1.CR
                               + QString::fromLocal8Bit(std::strerror(locked.reason()))});
        EXPECT_TRUE(QDir(locked.path())
                        .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
                        .isEmpty());
    }

    // A file already there is left as it was when the new record cannot be saved.
    const QString kept = path(QStringLiteral("kept.txt"));
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier record\n");
    }
    QString reason;
    EXPECT_FALSE(
        saveRecordText(path(QStringLiteral("gone/kept.txt")), QStringLiteral("x"), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(contents(kept), "earlier record\n");
}

TEST_F(KeepTest, AFullDiskKeepsTheEarlierRecordAndSaysWhy)
{
    // The disk fills up at `room` bytes of the new record: before its first
    // byte, halfway, one byte short of its end (the last buffered bytes fail
    // only when the file is closed), or just in time.
    Module1.mytitle(0) = QStringLiteral("Phosphoric acid");
    const QByteArray record = composeRecord(1).text().toUtf8();
    const QString file = path(QStringLiteral("kept.txt"));
    const QByteArray earlier = "earlier record\n";
    const QString fullDisk = QString::fromLocal8Bit(std::strerror(EFBIG));
    struct Case
    {
        qsizetype room;
        bool saved;
    };
    const Case cases[] = {
        {0, false}, {record.size() / 2, false}, {record.size() - 1, false}, {record.size(), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.room);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(earlier);
        }
        fake.messages.clear();
        fake.saveAnswer = file;
        {
            const FileSizeLimit disk(static_cast<rlim_t>(c.room));
            if (!disk.active()) {
                GTEST_SKIP() << "the file size limit cannot be set here";
            }
            Module1.textfile(1);
        }
        if (c.saved) {
            EXPECT_TRUE(fake.messages.isEmpty()) << fake.messages.join("|").toStdString();
            EXPECT_EQ(contents(file).toStdString(), record.toStdString());
        } else {
            EXPECT_EQ(fake.messages.join("|").toStdString(),
                      QString("The record could not be saved to \"" + file + "\"." + Module1.CR
                              + fullDisk)
                          .toStdString());
            EXPECT_EQ(contents(file).toStdString(), earlier.toStdString());
        }
        // No temporary file is left beside it.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            QStringList({"kept.txt"}));
    }
}

TEST_F(KeepTest, SolveHydrogenKeptFromTheWindow)
{
    // Solve > Hydrogen ion concentration, 0.1 M acetic acid, Apply, keep.
    QAction *item = menuItem(QStringLiteral("SolveHydrogen"));
    item->trigger();
    processEvents();
    WindowKa *w = WindowKa::ifOpen();
    ASSERT_NE(w, nullptr);
    type(w->EditField1, QStringLiteral("0.1"));
    type(w->EditField2[0], QStringLiteral("-4.76"));
    w->PushButton4->click();
    processEvents();
    ASSERT_EQ(Module1.cursor_pos, "2.883");

    fake.saveAnswer = path(QStringLiteral("acetic.txt"));
    w->BevelButtonKeep->click();
    processEvents();
    EXPECT_EQ(fake.savedNames, QStringList({"Zorva_results"}));
    EXPECT_TRUE(fake.messages.isEmpty());
    EXPECT_EQ(contents(path(QStringLiteral("acetic.txt"))),
              QByteArray("\n"
                         "Solve pH\n"
                         "Acid \n"
                         "\n"
                         "Log Ka1 = -4.76\n"
                         "Log Kw = -14\n"
                         "CA = 0.1\n"
                         "Fully protonated charge = 0\n"
                         "Spectator ion charge = 0\n"
                         " \n"
                         "Found pH = 2.883\n"));

    // Keep applies the form first: a changed concentration reaches the record.
    type(w->EditField1, QStringLiteral("0.01"));
    fake.saveAnswer = path(QStringLiteral("dilute.txt"));
    w->BevelButtonKeep->click();
    processEvents();
    const QByteArray dilute = contents(path(QStringLiteral("dilute.txt")));
    EXPECT_TRUE(dilute.contains("\nCA = 0.01\n"));
    EXPECT_TRUE(dilute.endsWith("Found pH = 3.389\n")) << dilute.toStdString();
}

TEST_F(KeepTest, AlphaFractionsKeptFromTheWindow)
{
    // Solve > Alpha fractions: 0.1 M acetic acid at pH 4.76 = pKa. Keep opens
    // the fraction table, whose species labels the record prints.
    Module1.ab(1) = 1;
    menuItem(QStringLiteral("SolveAlpha"))->trigger();
    processEvents();
    WindowKa *w = WindowKa::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Module1.itype, 8);
    type(w->EditField1, QStringLiteral("0.1"));
    type(w->EditField2[0], QStringLiteral("-4.76"));
    type(w->EditField11, QStringLiteral("4.76"));
    fake.saveAnswer = path(QStringLiteral("alpha.txt"));
    w->BevelButtonKeep->click();
    processEvents();
    EXPECT_TRUE(Module1.windowAlphaisopen);
    EXPECT_TRUE(fake.messages.isEmpty());
    EXPECT_EQ(contents(path(QStringLiteral("alpha.txt"))),
              QByteArray("\n"
                         "Solve alpha\n"
                         "\n"
                         "Log Ka1 = -4.76\n"
                         "Log Kw = -14\n"
                         "CA = 0.1\n"
                         "Fully protonated charge = 0\n"
                         "Chosen pH = 4.760\n"
                         " \n"
                         "a0 = 0.5    [HA] = 0.05\n"
                         "a1 = 0.5    [A-] = 0.05\n"
                         "Dissociation function = 2\n"
                         "Protons lost = 0.5\n"
                         " \n"));
}

TEST_F(KeepTest, TypedLogConstantsKeptAsTyped)
{
    // Distribution with Log K on: constants typed as logarithms are held as
    // 10^value in single precision, whose logarithms are -1.0600001,
    // -4.7730002 and -10.3289995; the record gives back what was typed.
    QAction *item = menuItem(QStringLiteral("DistributionKa"));
    item->trigger();
    if (!item->isChecked()) {
        item->trigger();
    }
    processEvents();
    WindowKa *w = WindowKa::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Module1.itype, 1);
    w->CheckboxLogK->setChecked(true);
    type(w->EditField2[0], QStringLiteral("-1.06"));
    type(w->EditField2[1], QStringLiteral("-4.773"));
    type(w->EditField2[2], QStringLiteral("-10.329"));
    fake.saveAnswer = path(QStringLiteral("typed.txt"));
    w->BevelButtonKeep->click();
    processEvents();
    EXPECT_TRUE(fake.messages.isEmpty());
    const QByteArray record = contents(path(QStringLiteral("typed.txt")));
    EXPECT_TRUE(record.contains("\nLog Ka1 = -1.06\nLog Ka2 = -4.773\nLog Ka3 = -10.329\n"))
        << record.toStdString();
}

TEST_F(KeepTest, EveryAcidBaseTypeKeepsItsOwnRecord)
{
    struct Row
    {
        const char *item;
        Integer ab1; // picks the code of a Solve pair
        Integer code;
        const char *heading; // second line of the record
        int blocks; // series header lines
    };
    const Row rows[] = {
        {"DistributionKa", 1, 1, "Acid Base Distribution", 1},
        {"LogConcKa", 1, 2, "Acid Base Logarithmic Concentration Diagram", 1},
        {"TitrateAcid", 1, 3, "Acid Base Titration", 1},
        {"TitrateDistributionAcid", 1, 4, "Acid Base Titration", 1},
        {"SolveHydrogen", -1, 5, "Solve pH", 0},
        {"SolveHydrogen", 1, 6, "Solve pH", 0},
        {"SolveAlpha", -1, 7, "Solve alpha", 0},
        {"SolveAlpha", 1, 8, "Solve alpha", 0},
        // The stacked plot, drawn before the keep, leaves 15 series behind.
        {"StackedTitrationpH", 1, 9, "Acid Base Titration, series 1", 15},
        {"TitrateLogCONCacid", 1, 10, "Acid Base Titration", 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.item);
        Module1.ab(1) = r.ab1;
        QAction *action = menuItem(QString::fromLatin1(r.item));
        action->trigger();
        if (!action->isChecked()) {
            action->trigger();
        }
        processEvents();
        WindowKa *w = WindowKa::ifOpen();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(Module1.itype, r.code);
        const QString file = path(QStringLiteral("code%1.txt").arg(r.code));
        fake.saveAnswer = file;
        w->BevelButtonKeep->click();
        processEvents();
        const QList<QByteArray> lines = contents(file).split('\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[1].toStdString(), r.heading);
        if (r.blocks > 0) {
            const QByteArray base = QByteArray(r.heading).split(',').front();
            QList<QByteArray> headers;
            for (const QByteArray &line : lines) {
                if (line.startsWith(base)) {
                    headers.append(line);
                }
            }
            ASSERT_EQ(headers.size(), r.blocks);
            if (r.blocks > 1) {
                EXPECT_EQ(headers.back(), base + ", series " + QByteArray::number(r.blocks));
            }
        }
        w->close();
        processEvents();
    }
}

// A name pasted with an escape sequence, a NUL or a direction override
// reaches the record without them; the layouts' own line ends and tabs stay.
TEST(RecordText, NoControlCharacterReachesTheFile)
{
    Record record;
    QString pasted = QStringLiteral("Fe\x1b[2J(III)");
    pasted += QChar(0);
    pasted += QChar(0x202E);
    pasted += QStringLiteral("\x07 nitrate");
    record.writeLine(pasted);
    record.write(QStringLiteral("a\tb\r"));
    EXPECT_EQ(record.text(), QStringLiteral("Fe[2J(III) nitrate\na\tb\r"));
}
