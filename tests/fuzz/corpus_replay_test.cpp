// Replays the seed corpus of every fuzz target (fuzz/corpus/<target>/) as an
// ordinary test: the inputs that once found a fault, and the seeds.

#include "fuzz_targets.h"

#include "support/gui_test.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs each listed target over the files of its corpus folder, one parameterised test per target.
// The targets shown return 0 whatever happens, so a broken invariant travels through the hook
// instead: recordFailure puts its text into this variable, which the loop empties before a file's
// bytes are run and reads afterwards.
QString failure;

void recordFailure(const char *what)
{
    // Keeps the first broken invariant of an input; later ones from the same file are dropped.
    if (failure.isEmpty()) {
        failure = QString::fromUtf8(what);
    }
}

using Target = int (*)(const std::uint8_t *, std::size_t);

struct CorpusCase
{
    const char *folder;
    Target target;
};

class CorpusReplay : public GuiTest, public ::testing::WithParamInterface<CorpusCase>
{ };

TEST_P(CorpusReplay, EverySeedKeepsItsInvariants)
{
    const QDir dir(QStringLiteral(ZORVA_FUZZ_CORPUS "/") + QString::fromLatin1(GetParam().folder));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // A missing folder also lists as empty, and without this stop the test would pass having run
    // nothing.
    ASSERT_FALSE(files.isEmpty()) << "no seeds in " << dir.path().toStdString();
    fuzz::setFailureHook(recordFailure);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        failure.clear();
        GetParam().target(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()));
        EXPECT_TRUE(failure.isEmpty()) << name.toStdString() << ": " << failure.toStdString();
    }
    fuzz::setFailureHook(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         ::testing::Values(CorpusCase {"number_text", fuzz::numberText},
                                           CorpusCase {"typesetting", fuzz::typesetting},
                                           CorpusCase {"record", fuzz::record},
                                           CorpusCase {"composer", fuzz::composer}),
                         [](const ::testing::TestParamInfo<CorpusCase> &c) {
                             // The folder name becomes the suffix of the test name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(c.param.folder);
                         });

} // namespace
