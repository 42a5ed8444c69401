// Tests of the menu commands as a user picks them.

#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/gui_test.h"

#include <QAction>
#include <QMenuBar>
#include <QScrollBar>

namespace {

// Stands in for the floating windows: showing sets the open flag, closing
// clears it, and every call is logged.
class CommandsTest : public GuiTest
{
protected:
    struct Fake
    {
        WindowId id;
        const char *name;
        bool SharedState::*flag;
    };

    // Built once, on the first call, and shared by SetUp, TearDown and the closing test. The hooks
    // are stored by id, so the order of the rows does not decide the order of the log; that comes
    // from the code under test.
    static const std::vector<Fake> &fakes()
    {
        static const std::vector<Fake> windows = {
            {WindowId::Ka, "Ka", &SharedState::windowKaisopen},
            {WindowId::Kf, "Kf", &SharedState::windowKfisopen},
            {WindowId::Alpha, "Alpha", &SharedState::windowAlphaisopen},
            {WindowId::BufferKf, "BufferKf", &SharedState::windowBufferKfisopen},
            {WindowId::BaseSaturation, "BaseSaturation", &SharedState::windowBaseSaturationisopen},
            {WindowId::K, "K", &SharedState::windowKisopen},
            {WindowId::Title, "Title", &SharedState::windowTitleisopen},
            {WindowId::Indicator, "Indicator", &SharedState::windowIndicatorisopen},
            {WindowId::Davies, "Davies", &SharedState::windowDaviesisopen},
            {WindowId::Fraction, "Fraction", &SharedState::windowFractionisopen},
            {WindowId::Ks, "Ks", &SharedState::windowKsisopen},
            {WindowId::E, "E", &SharedState::windowEisopen},
            {WindowId::R, "R", &SharedState::windowRisopen},
            {WindowId::Cyclic, "Cyclic", &SharedState::windowCyclicisopen},
            {WindowId::P, "P", &SharedState::windowPisopen},
            {WindowId::Preferences, "Preferences", &SharedState::windowPreferencesisopen},
            {WindowId::Color, "Color", &SharedState::windowColorisopen},
            {WindowId::Message, "Message", &SharedState::windowMessageisopen},
        };
        return windows;
    }

    // The base fixture is set up first, then both hooks of each window are replaced. The lambdas
    // copy the name and the flag but keep a pointer to this fixture for its log, so they must not
    // outlive the test.
    void SetUp() override
    {
        GuiTest::SetUp();
        for (const Fake &f : fakes()) {
            const QString name = QString::fromLatin1(f.name);
            const auto flag = f.flag;
            windowHooks(f.id).show = [this, name, flag] {
                // The type code is written as it stands at the moment of the call, before the flag
                // changes. A command that showed its window first and set the code afterwards
                // would log the old code.
                log << "show " + name + " itype " + QString::number(Module1.itype);
                Module1.*flag = true;
            };
            windowHooks(f.id).close = [this, name, flag] {
                // The suffix appears when doprocess is on during the close. An expected entry such
                // as "close Ka" without it therefore also checks that processing was off at that
                // moment.
                log << "close " + name + (Module1.doprocess ? " processing" : "");
                Module1.*flag = false;
            };
        }
    }

    // The hooks are emptied because they point to this fixture, which is gone after the test. The
    // flags are cleared as well, since Module1 is shared and the next test would otherwise find
    // windows marked open.
    void TearDown() override
    {
        for (const Fake &f : fakes()) {
            windowHooks(f.id) = {};
            Module1.*(f.flag) = false;
        }
        GuiTest::TearDown();
    }

    // Collects the object names of all checked actions below the menu bar, option toggles
    // included, so a stray mark anywhere in the menus fails a comparison. The names come in the
    // order in which findChildren returns the actions.
    static QStringList checkedItems()
    {
        QStringList names;
        for (QAction *a : Window1::get()->menuBar()->findChildren<QAction *>()) {
            if (a->isChecked()) {
                names << a->objectName();
            }
        }
        return names;
    }

    QStringList log;
};

} // namespace

// Runs the whole table twice, once for each value of ab(1). No item follows itself, not even where
// the second pass starts, so a trigger here never meets its own mark and switches the type off.
TEST_F(CommandsTest, EachPlotAndSolveItemSetsItsCodeAndShowsItsInputWindow)
{
    struct Case
    {
        const char *item;
        qint64 logConcCode; // ab(1) = +1, the start value
        // Differs from the log code only for the Solve items, where it is one less: SolveAlpha
        // gives 8 with ab(1) = 1 and 7 with ab(1) = -1.
        qint64 distributionCode; // ab(1) = -1
        const char *window;
    };
    const Case cases[] = {
        {"LogConcKa", 2, 2, "Ka"},
        {"DistributionKa", 1, 1, "Ka"},
        {"TitrateAcid", 3, 3, "Ka"},
        {"TitrateDistributionAcid", 4, 4, "Ka"},
        {"TitrateLogCONCacid", 10, 10, "Ka"},
        {"StackedTitrationpH", 9, 9, "Ka"},
        {"LogConc", 22, 22, "K"},
        {"Distribution", 21, 21, "K"},
        {"TitrateKs", 23, 23, "Ks"},
        {"StackedTitrateKs", 24, 24, "Ks"},
        {"LogConcKf", 12, 12, "Kf"},
        {"DistributionKf", 11, 11, "Kf"},
        {"TitrateKf", 13, 13, "Kf"},
        {"TitrateDistributionLigand", 14, 14, "Kf"},
        {"StackedTitrateKf", 19, 19, "Kf"},
        {"LogConcE", 32, 32, "E"},
        {"DistributionE", 31, 31, "E"},
        {"TitrateE", 33, 33, "R"},
        {"TitrateDistributionVolts", 34, 34, "R"},
        {"CyclicVoltammetry", 36, 36, "Cyclic"},
        {"Frost", 35, 35, "E"},
        {"Pourbaix", 39, 39, "P"},
        {"SolveAlpha", 8, 7, "Ka"},
        {"SolveHydrogen", 6, 5, "Ka"},
        {"SolveSpecies", 28, 27, "K"},
        {"SolveMaster", 26, 25, "K"},
        {"SolveDelta", 18, 17, "Kf"},
        {"SolveLigand", 16, 15, "Kf"},
        {"SolveRho", 38, 37, "E"},
    };
    for (const qint64 style : {1, -1}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.item) + (style == 1 ? " log conc" : " distribution"));
            Module1.ab(1) = style;
            // Values other than the expected 1, 1, 0 and 0, so that the checks below fail if the
            // command leaves one of them untouched.
            Module1.no = 3;
            Module1.no2 = 2;
            Module1.icursor = 1;
            Module1.iscale = 1;
            log.clear();
            menuItem(c.item)->trigger();
            const qint64 code = style == 1 ? c.logConcCode : c.distributionCode;
            EXPECT_EQ(Module1.itype, code);
            EXPECT_EQ(Module1.no, 1);
            EXPECT_EQ(Module1.no2, 1);
            EXPECT_EQ(Module1.icursor, 0);
            EXPECT_EQ(Module1.iscale, 0);
            EXPECT_EQ(checkedItems(), QStringList {c.item});
            // The window is shown once, after the code is set.
            EXPECT_EQ(log.filter("show").size(), 1);
            // Looks at the last entry, not at the whole log, because the window of the previous
            // case may have been closed first.
            EXPECT_EQ(log.last(), QString("show %1 itype %2").arg(c.window).arg(code));
        }
    }
}

// Switching off resets itype and icursor but keeps no and no2, unlike choosing a new type, which
// sets both to 1. The window is closed and not shown again, and the scroll bar is hidden.
TEST_F(CommandsTest, ChoosingTheCheckedItemAgainSwitchesTheTypeOff)
{
    Window1 *w = Window1::get();
    menuItem("DistributionKa")->trigger();
    ASSERT_TRUE(Module1.windowKaisopen);
    Module1.no = 4;
    Module1.no2 = 3;
    Module1.icursor = 2;
    w->ScrollBar1->show();
    log.clear();

    menuItem("DistributionKa")->trigger();
    EXPECT_TRUE(checkedItems().isEmpty());
    EXPECT_EQ(Module1.itype, 0);
    EXPECT_EQ(Module1.icursor, 0);
    EXPECT_EQ(Module1.no, 4);
    EXPECT_EQ(Module1.no2, 3);
    EXPECT_FALSE(Module1.windowKaisopen);
    EXPECT_FALSE(w->ScrollBar1->isVisible());
    EXPECT_EQ(log, QStringList {"close Ka"});
}

TEST_F(CommandsTest, AnotherTypeMovesTheSingleMarkAndReopensTheWindowForTheNewCode)
{
    menuItem("DistributionKa")->trigger();
    // These marks are set without a trigger. They must both be gone after the next type is chosen,
    // along with the mark of DistributionKa.
    menuItem("OptionClearCanvas")->setChecked(true);
    menuItem("DefinitionBuffer")->setChecked(true);
    log.clear();
    menuItem("TitrateAcid")->trigger();
    EXPECT_EQ(checkedItems(), QStringList {"TitrateAcid"});
    // Both types use the same input window, yet it is closed and shown again rather than left
    // open, and the show comes when the code is already 3.
    EXPECT_EQ(log, (QStringList {"close Ka", "show Ka itype 3"}));
    // The help window is neither an input nor an option window: it stays open.
    Module1.windowMessageisopen = true;
    menuItem("LogConcKf")->trigger();
    EXPECT_TRUE(Module1.windowMessageisopen);
    EXPECT_FALSE(Module1.windowKaisopen);
    EXPECT_TRUE(Module1.windowKfisopen);
}

// Calls clearmenucheck directly. With false the given item keeps its mark while the other type
// items lose theirs; with true the given item is cleared too. OptionTitle survives both calls, and
// iscale returns to 0.
TEST_F(CommandsTest, ClearmenucheckLeavesOneMarkAndTheOptionTogglesAlone)
{
    for (const QString &name : typeItemNames()) {
        menuItem(name)->setChecked(true);
    }
    menuItem("OptionTitle")->setChecked(true);
    Module1.iscale = 1;
    Module1.clearmenucheck(menuItem("Frost"), false);
    EXPECT_EQ(checkedItems(), (QStringList {"Frost", "OptionTitle"}));
    EXPECT_EQ(Module1.iscale, 0);
    Module1.clearmenucheck(menuItem("Frost"), true);
    EXPECT_EQ(checkedItems(), QStringList {"OptionTitle"});
}

TEST_F(CommandsTest, ClosewindowsClosesEveryOpenWindowInOrderWithProcessingSuspended)
{
    for (const Fake &f : fakes()) {
        // The flags are set by hand, without the show hooks, so the log holds nothing but closes.
        Module1.*(f.flag) = true;
    }
    for (const char *item : {"OptionTitle", "OptionIndicatorRange", "OptionDavies",
                             "OptionBaseSaturation", "OptionPreferences"}) {
        menuItem(item)->setChecked(true);
    }
    // Off before the call and expected on after it: closewindows ends with doprocess on, whatever
    // it was at the start.
    Module1.doprocess = false;
    Module1.closewindows();
    EXPECT_EQ(log,
              (QStringList {"close Ka", "close Kf", "close Alpha", "close BufferKf",
                            "close BaseSaturation", "close K", "close Title", "close Indicator",
                            "close Davies", "close Fraction", "close Ks", "close E", "close R",
                            "close Cyclic", "close P", "close Preferences", "close Color"}));
    EXPECT_TRUE(Module1.doprocess);
    // The help window is never closed here; the title window clears its own mark.
    EXPECT_TRUE(Module1.windowMessageisopen);
    EXPECT_EQ(checkedItems(), QStringList {"OptionTitle"});
}

// With no flag set no close hook may run, but doprocess must still end up on. With track on, the
// call also reports itself once by a message.
TEST_F(CommandsTest, ClosewindowsWithNothingOpenOnlyTogglesTheGuard)
{
    Module1.doprocess = false;
    Module1.track = true;
    Module1.closewindows();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(Module1.doprocess);
    EXPECT_EQ(fake.messages, QStringList {"Preferences/track is on.\r\rModule1.closewindows"});
}

// The help window goes first, then the windows that closewindows handles. This is where the
// command differs from closewindows, which leaves the help window open.
TEST_F(CommandsTest, CloseWindowsCommandAlsoClosesTheHelpWindow)
{
    Module1.windowMessageisopen = true;
    Module1.windowKaisopen = true;
    menuItem("OptionClose")->trigger();
    EXPECT_EQ(log, (QStringList {"close Message", "close Ka"}));
}

TEST_F(CommandsTest, HidescrollbarKeepsTheValue)
{
    Window1 *w = Window1::get();
    w->ScrollBar1->setValue(60);
    w->ScrollBar1->show();
    w->hidescrollbar();
    EXPECT_FALSE(w->ScrollBar1->isVisible());
    EXPECT_EQ(w->ScrollBar1->value(), 60);
    // Hiding a bar that is already hidden must leave the value alone too.
    w->hidescrollbar();
    EXPECT_EQ(w->ScrollBar1->value(), 60);
}

TEST_F(CommandsTest, TypeCommandsRepaintQuietly)
{
    Module1.isilent = 0;
    // Handles pending events before the counter is zeroed, so that a beep from an earlier repaint
    // is not charged to this command.
    processEvents();
    fake.beeps = 0;
    menuItem("LogConcKa")->trigger();
    paintNow();
    EXPECT_EQ(fake.beeps, 0);
    EXPECT_TRUE(menuItem("OptionRun")->isEnabled());
    EXPECT_TRUE(menuItem("OptionOverlay")->isEnabled());
}

// Probes the codes where the choice changes. Between 21 and 28 the window is K except for 23 and
// 24, which use Ks; 33 and 34 use R, while 35 goes back to E. Codes without an input window give
// an empty optional, which compares unequal to any WindowId.
TEST_F(CommandsTest, InputWindowOfEveryCode)
{
    EXPECT_FALSE(inputWindowFor(0).has_value());
    EXPECT_FALSE(inputWindowFor(20).has_value());
    EXPECT_FALSE(inputWindowFor(29).has_value());
    EXPECT_FALSE(inputWindowFor(30).has_value());
    EXPECT_FALSE(inputWindowFor(40).has_value());
    EXPECT_FALSE(inputWindowFor(60).has_value());
    EXPECT_EQ(inputWindowFor(10), WindowId::Ka);
    EXPECT_EQ(inputWindowFor(19), WindowId::Kf);
    EXPECT_EQ(inputWindowFor(25), WindowId::K);
    EXPECT_EQ(inputWindowFor(24), WindowId::Ks);
    EXPECT_EQ(inputWindowFor(35), WindowId::E);
    EXPECT_EQ(inputWindowFor(34), WindowId::R);
    EXPECT_EQ(inputWindowFor(36), WindowId::Cyclic);
    EXPECT_EQ(inputWindowFor(39), WindowId::P);
}
