// The short random-action run: an impatient user chooses menu commands, types
// hostile texts, presses buttons and resizes the main window, and after every
// action the invariants of the driver (random_driver.h) hold. A failure
// prints the seed and the last 20 actions; the same seed replays the run.
//
// The long run is tools/random_actions (see the README).

#include "robustness/random_driver.h"
#include "support/gui_test.h"

#include <QTemporaryDir>

#include <functional>
#include <thread>

namespace {

class RandomActions : public GuiTest
{
protected:
    robustness::DriverSettings settings(std::uint64_t seed) const
    {
        robustness::DriverSettings s;
        s.seed = seed;
        s.folder = folder.path();
        s.replayHint = QStringLiteral("zorva_tests --gtest_filter='*RandomActions*' (seed %1, "
                                      "action %2), or tools/random_actions --seed %1 --actions %2");
        return s;
    }

    QTemporaryDir folder;
};

// The short run: a few thousand actions in all, one test per seed so that the
// seeds run side by side; each starts from the start-up state.
class RandomActionsRun : public RandomActions, public ::testing::WithParamInterface<std::uint64_t>
{ };

TEST_P(RandomActionsRun, KeepsEveryInvariant)
{
    ASSERT_TRUE(folder.isValid());
    robustness::RandomDriver driver(fake, settings(GetParam()));
    ASSERT_TRUE(driver.run(600)) << driver.report().toStdString();

    // The driver still gets everywhere: every kind of action ran, it chose
    // most menu commands and acted in the input window and in option windows.
    const robustness::Coverage &c = driver.coverage();
    for (const char *kind :
         {"menu", "type", "return", "click", "key", "close", "resize", "canvas", "platform"}) {
        EXPECT_GT(c.actions.count(QString::fromLatin1(kind)), 0u) << kind;
    }
    EXPECT_GE(c.menuItems.size(), 30u);
    EXPECT_EQ(c.windows.count(QStringLiteral("WindowKa")), 1u);
    EXPECT_GE(c.windows.size(), 4u);
    EXPECT_GE(c.fields.size(), 10u);
    EXPECT_GE(c.buttons.size(), 15u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomActionsRun, ::testing::Values(1u, 2u, 3u, 4u));

// The same seed gives the same actions, so a failing run can be replayed.
TEST_F(RandomActions, SameSeedReplaysTheSameActions)
{
    ASSERT_TRUE(folder.isValid());
    QStringList first;
    {
        robustness::RandomDriver driver(fake, settings(77));
        driver.keepLog(true);
        ASSERT_TRUE(driver.run(150)) << driver.report().toStdString();
        first = driver.log();
    }
    TearDown();
    // The second run starts from the platform answers the first one started
    // from (the first may have left dark mode or a screen width changed).
    fake = FakePlatform();
    SetUp();
    robustness::RandomDriver driver(fake, settings(77));
    driver.keepLog(true);
    ASSERT_TRUE(driver.run(150)) << driver.report().toStdString();
    const auto text
        = [](const QStringList &lines) { return lines.join(QLatin1Char('\n')).toStdString(); };
    EXPECT_EQ(text(driver.log()), text(first));
    EXPECT_EQ(text(driver.lastActions()),
              text(first.mid(first.size() - robustness::RandomDriver::remembered)));
}

} // namespace

// A Qt warning fails the run whenever it is raised: between two actions (a
// timer or a queued call firing late), on a thread other than the GUI thread,
// and after the last action.
TEST_F(RandomActions, AQtWarningRaisedOutsideAnActionFailsTheRun)
{
    ASSERT_TRUE(folder.isValid());
    const auto raiseElsewhere
        = [] { std::thread([] { qWarning("late warning from a worker"); }).join(); };
    struct Case
    {
        const char *what;
        std::function<void()> raise;
        const char *reported;
    } cases[] = {
        {"between actions", [] { qWarning("late warning between actions"); },
         "late warning between actions"},
        {"on another thread", raiseElsewhere,
         "late warning from a worker (raised on a thread other than the GUI thread)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        robustness::RandomDriver driver(fake, settings(5));
        ASSERT_TRUE(driver.run(3)) << driver.report().toStdString();
        c.raise();
        EXPECT_FALSE(driver.step());
        EXPECT_EQ(driver.failure(),
                  QStringLiteral("Qt warning raised after action 3, before the "
                                 "next one: ")
                      + QString::fromLatin1(c.reported));
        EXPECT_EQ(driver.actionsDone(), 3);
    }
    // After the last action, before the run ends.
    {
        robustness::RandomDriver driver(fake, settings(6));
        ASSERT_TRUE(driver.run(2)) << driver.report().toStdString();
        qWarning("late warning at the end");
        EXPECT_FALSE(driver.finish());
        EXPECT_EQ(driver.failure(),
                  QStringLiteral("Qt warning raised after the last action (2): "
                                 "late warning at the end"));
    }
    // The platform's own chatter is allowed at any time.
    robustness::RandomDriver quiet(fake, settings(7));
    ASSERT_TRUE(quiet.run(2)) << quiet.report().toStdString();
    qWarning("This plugin does not support raise()");
    EXPECT_TRUE(quiet.finish()) << quiet.failure().toStdString();
}
