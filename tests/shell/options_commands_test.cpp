// Tests of the Options menu's commands: Run, Overlay, the option-window toggles and Quit.

#include "shell/menu_bar.h"
#include "shell/options_commands.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_intro.h"
#include "shell/window_table.h"
#include "support/gui_test.h"

#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>

namespace {

// Stand-ins for the floating windows. An input window reached for a repaint
// while closed opens first, filled from series no2, as the real ones do; an
// option window's close event clears its open flag and its item's mark.
class OptionsCommandsTest : public GuiTest
{
protected:
    struct Fake
    {
        WindowId id;
        const char *name;
        bool SharedState::*flag; // nullptr: the window has no open flag
        const char *item; // Options toggle whose mark the close event clears
    };

    static const std::vector<Fake> &fakes()
    {
        static const std::vector<Fake> windows = {
            {WindowId::Ka, "Ka", &SharedState::windowKaisopen, nullptr},
            {WindowId::Kf, "Kf", &SharedState::windowKfisopen, nullptr},
            {WindowId::K, "K", &SharedState::windowKisopen, nullptr},
            {WindowId::Ks, "Ks", &SharedState::windowKsisopen, nullptr},
            {WindowId::E, "E", &SharedState::windowEisopen, nullptr},
            {WindowId::R, "R", &SharedState::windowRisopen, nullptr},
            {WindowId::Cyclic, "Cyclic", &SharedState::windowCyclicisopen, nullptr},
            {WindowId::P, "P", &SharedState::windowPisopen, nullptr},
            {WindowId::Title, "Title", &SharedState::windowTitleisopen, "OptionTitle"},
            {WindowId::Indicator, "Indicator", &SharedState::windowIndicatorisopen,
             "OptionIndicatorRange"},
            {WindowId::Davies, "Davies", &SharedState::windowDaviesisopen, "OptionDavies"},
            {WindowId::BaseSaturation, "BaseSaturation", &SharedState::windowBaseSaturationisopen,
             "OptionBaseSaturation"},
            {WindowId::Preferences, "Preferences", &SharedState::windowPreferencesisopen,
             "OptionPreferences"},
            {WindowId::Message, "Message", &SharedState::windowMessageisopen, nullptr},
            {WindowId::Download, "Download", nullptr, nullptr},
        };
        return windows;
    }

    void SetUp() override
    {
        GuiTest::SetUp();
        for (const Fake &f : fakes()) {
            const QString name = QString::fromLatin1(f.name);
            const auto flag = f.flag;
            const QString item = f.item != nullptr ? QString::fromLatin1(f.item) : QString();
            windowHooks(f.id).show = [this, name, flag] {
                log << "show " + name + " series " + QString::number(Module1.no2);
                if (flag != nullptr) {
                    Module1.*flag = true;
                }
            };
            windowHooks(f.id).close = [this, name, flag, item] {
                log << "close " + name;
                if (flag != nullptr) {
                    Module1.*flag = false;
                }
                if (!item.isEmpty()) {
                    menuItem(item)->setChecked(false);
                }
            };
            windowHooks(f.id).repaint = [this, name, flag, id = f.id] {
                if (flag != nullptr && !(Module1.*flag)) {
                    windowHooks(id).show();
                }
                log << "repaint " + name;
            };
        }
    }

    void TearDown() override
    {
        for (const Fake &f : fakes()) {
            windowHooks(f.id) = {};
            if (f.flag != nullptr) {
                Module1.*(f.flag) = false;
            }
        }
        GuiTest::TearDown();
    }

    // What the next paint of the main window draws.
    static QImage nextPaint() { return Window1::get()->Canvas1->grab().toImage(); }

    static bool blank(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 250) {
                    return false;
                }
            }
        }
        return true;
    }

    QStringList log;
};

} // namespace

TEST_F(OptionsCommandsTest, RunStartsTheTypeOverAndRepaintsItsInputWindow)
{
    struct Case
    {
        qint64 itype;
        const char *repainted; // nullptr: the code has no input window
    };
    const Case cases[] = {
        {1, "Ka"},      {10, "Ka"}, {13, "Kf"},    {19, "Kf"},    {21, "K"}, {26, "K"},
        {23, "Ks"},     {24, "Ks"}, {35, "E"},     {38, "E"},     {33, "R"}, {34, "R"},
        {36, "Cyclic"}, {39, "P"},  {51, nullptr}, {60, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.itype);
        Module1.itype = c.itype;
        Module1.no = 5;
        Module1.no2 = 3;
        Module1.io = 1;
        Module1.iscale = 1;
        for (const Fake &f : fakes()) {
            if (f.flag != nullptr) {
                Module1.*(f.flag) = true;
            }
        }
        log.clear();
        optionRun();
        EXPECT_EQ(Module1.no, 1);
        EXPECT_EQ(Module1.no2, 1);
        EXPECT_EQ(Module1.io, 0);
        EXPECT_EQ(Module1.iscale, 0);
        EXPECT_EQ(Module1.itype, c.itype);
        EXPECT_EQ(log,
                  c.repainted != nullptr
                      ? QStringList {QStringLiteral("repaint ") + QLatin1String(c.repainted)}
                      : QStringList {});
        EXPECT_TRUE(fake.messages.isEmpty());
    }

    // Through the menu, on a plot type where Run is enabled.
    Module1.itype = 2;
    Window1::get()->enableMenuItems();
    Module1.no = 4;
    log.clear();
    menuItem("OptionRun")->trigger();
    EXPECT_EQ(Module1.no, 1);
    EXPECT_EQ(log, QStringList {"repaint Ka"});
}

TEST_F(OptionsCommandsTest, RunAndOverlayReopenAClosedInputWindowOnTheNewSeries)
{
    Module1.itype = 31;
    Module1.no = 3;
    Module1.no2 = 2;
    optionRun();
    EXPECT_EQ(log, (QStringList {"show E series 1", "repaint E"}));
    EXPECT_TRUE(Module1.windowEisopen);

    Module1.windowEisopen = false;
    log.clear();
    optionOverlay();
    EXPECT_EQ(log, (QStringList {"show E series 2", "repaint E"}));
}

TEST_F(OptionsCommandsTest, WithoutAPlotTypeRunAndOverlayAskForOne)
{
    Module1.itype = 0;
    Module1.no = 3;
    Module1.no2 = 2;
    Module1.io = 0;
    optionRun();
    EXPECT_EQ(fake.messages, QStringList {"First use Plot or Solve menu to select type."});
    EXPECT_EQ(Module1.no, 1);
    optionOverlay();
    EXPECT_EQ(fake.messages.size(), 2);
    EXPECT_EQ(fake.messages.last(), "First use Plot or Solve menu to select type.");
    EXPECT_EQ(Module1.no, 2);
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_EQ(Module1.io, 1);
    EXPECT_TRUE(log.isEmpty());
    // Menu enabling never offers them here.
    Window1::get()->enableMenuItems();
    EXPECT_FALSE(menuItem("OptionRun")->isEnabled());
    EXPECT_FALSE(menuItem("OptionOverlay")->isEnabled());
}

TEST_F(OptionsCommandsTest, OverlayAddsSeriesUpToTwentyThenRefusesTheNext)
{
    Module1.itype = 3;
    Window1::get()->enableMenuItems();
    Module1.no = 1;
    Module1.no2 = 1;
    Module1.windowKaisopen = true;
    for (Integer expected = 2; expected <= 20; ++expected) {
        Module1.iscale = 1;
        log.clear();
        menuItem("OptionOverlay")->trigger();
        ASSERT_EQ(Module1.no, expected);
        EXPECT_EQ(Module1.no2, expected);
        EXPECT_EQ(Module1.io, 1);
        EXPECT_EQ(Module1.iscale, 0);
        EXPECT_EQ(log, QStringList {"repaint Ka"});
    }
    EXPECT_TRUE(fake.messages.isEmpty());

    // The 21st: the set keeps its 20 series and the shown one stays shown.
    Module1.no2 = 7;
    Module1.iscale = 1;
    log.clear();
    menuItem("OptionOverlay")->trigger();
    EXPECT_EQ(fake.messages,
              QStringList {"Sorry.\rThis program has a maximum of 20 overlay series.\rUse Run to "
                           "start a new series."});
    EXPECT_EQ(Module1.no, 20);
    EXPECT_EQ(Module1.no2, 7);
    EXPECT_EQ(Module1.io, 1);
    EXPECT_EQ(Module1.iscale, 0);
    EXPECT_TRUE(log.isEmpty());
}

// The new series starts as a copy of the one shown, whatever the type: the
// input window's form shows that series, and an Apply refused there must
// leave the last taken form, not what the slot held from an earlier set. In
// the Solve pairs that gives the new solute the activity settings of the
// solution. Run starts the set again from the series shown alike.
TEST_F(OptionsCommandsTest, OverlayAndRunStartFromTheShownSeries)
{
    for (const qint64 itype : {5, 6, 15, 16, 25, 26, 1, 2, 7, 8, 17, 27, 31, 37}) {
        SCOPED_TRACE(itype);
        Module1.itype = itype;
        Module1.no = 3;
        Module1.no2 = 2;
        Module1.iDavies(2) = 1;
        Module1.ionicstrength(2) = 0.1f;
        Module1.C(2) = 0.25f;
        Module1.Katext(1, 2) = QStringLiteral("0.25");
        Module1.formTaken(2) = 1;
        Module1.iDavies(4) = 0;
        Module1.ionicstrength(4) = 0.5f;
        Module1.C(4) = 9.0f;
        Module1.formTaken(4) = 0;
        optionOverlay();
        EXPECT_EQ(Module1.no, 4);
        EXPECT_EQ(Module1.no2, 4);
        EXPECT_EQ(Module1.iDavies(4), 1);
        EXPECT_FLOAT_EQ(Module1.ionicstrength(4), 0.1f);
        EXPECT_FLOAT_EQ(Module1.C(4), 0.25f);
        EXPECT_EQ(Module1.Katext(1, 4), "0.25");
        EXPECT_EQ(Module1.formTaken(4), 1);
        // The shown series keeps its own settings.
        EXPECT_EQ(Module1.iDavies(2), 1);
        EXPECT_FLOAT_EQ(Module1.C(2), 0.25f);

        Module1.C(1) = 7.0f;
        optionRun();
        EXPECT_EQ(Module1.no, 1);
        EXPECT_FLOAT_EQ(Module1.C(1), 0.25f);
    }
}

TEST_F(OptionsCommandsTest, EachToggleOpensAndClosesItsWindowWithItsMark)
{
    struct Case
    {
        const char *item;
        bool SharedState::*flag;
        WindowId id;
        const char *window;
    };
    const Case cases[] = {
        {"OptionTitle", &SharedState::windowTitleisopen, WindowId::Title, "Title"},
        {"OptionIndicatorRange", &SharedState::windowIndicatorisopen, WindowId::Indicator,
         "Indicator"},
        {"OptionDavies", &SharedState::windowDaviesisopen, WindowId::Davies, "Davies"},
        {"OptionBaseSaturation", &SharedState::windowBaseSaturationisopen, WindowId::BaseSaturation,
         "BaseSaturation"},
        {"OptionPreferences", &SharedState::windowPreferencesisopen, WindowId::Preferences,
         "Preferences"},
    };
    // Code 3 enables every toggle item, the indicator range included.
    Module1.itype = 3;
    Window1::get()->enableMenuItems();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QAction *item = menuItem(c.item);
        Module1.ind = 0;
        log.clear();
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        EXPECT_TRUE(Module1.*(c.flag));
        EXPECT_EQ(log,
                  QStringList {QStringLiteral("show ") + QLatin1String(c.window)
                               + QStringLiteral(" series 1")});
        EXPECT_EQ(Module1.ind, c.flag == &SharedState::windowIndicatorisopen ? 1 : 0);

        log.clear();
        item->trigger();
        EXPECT_FALSE(item->isChecked());
        EXPECT_FALSE(Module1.*(c.flag));
        EXPECT_EQ(log, QStringList {QStringLiteral("close ") + QLatin1String(c.window)});

        // Closed by its own close button: the next choice opens it again.
        item->trigger();
        closeWindow(c.id);
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        EXPECT_TRUE(Module1.*(c.flag));
        item->trigger();
    }
}

TEST_F(OptionsCommandsTest, ToggleCanvasBlanksTheNextPaintOnlyAndComesBack)
{
    // The start text shows what is painted; the blank canvas is white.
    Module1.isilent = 0;
    QAction *item = menuItem("OptionClearCanvas");
    ASSERT_FALSE(blank(nextPaint()));
    processEvents();
    fake.beeps = 0;

    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(Module1.itogglewhite, 1);
    EXPECT_EQ(Module1.itype, 0);
    EXPECT_TRUE(blank(nextPaint()));
    // The paint that answers the request is quiet.
    EXPECT_EQ(fake.beeps, 0);
    // A paint for another reason draws the plot type again; the mark stays.
    EXPECT_FALSE(blank(nextPaint()));
    EXPECT_TRUE(item->isChecked());

    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(Module1.itogglewhite, 0);
    fake.beeps = 0;
    EXPECT_FALSE(blank(nextPaint()));
    EXPECT_EQ(fake.beeps, 0);

    // A Plot command clears the mark but not the state: the next toggle
    // repaints the plot, the one after blanks again.
    item->trigger();
    menuItem("DistributionKa")->trigger();
    menuItem("DistributionKa")->trigger();
    ASSERT_EQ(Module1.itype, 0);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(Module1.itogglewhite, 1);
    nextPaint();
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(blank(nextPaint()));
    item->trigger();
    EXPECT_TRUE(blank(nextPaint()));
}

TEST_F(OptionsCommandsTest, CloseWindowsLeavesTheIntroUpdateAndMainWindowsOpen)
{
    Module1.about();
    ASSERT_NE(WindowIntro::ifOpen(), nullptr);
    menuItem("OptionCheckforupdates")->trigger();
    EXPECT_EQ(log, QStringList {"show Download series 1"});
    Module1.windowMessageisopen = true;
    Module1.windowKaisopen = true;
    Module1.windowDaviesisopen = true;
    menuItem("OptionDavies")->setChecked(true);
    log.clear();

    menuItem("OptionClose")->trigger();
    EXPECT_EQ(log, (QStringList {"close Message", "close Ka", "close Davies"}));
    EXPECT_FALSE(menuItem("OptionDavies")->isChecked());
    ASSERT_NE(WindowIntro::ifOpen(), nullptr);
    EXPECT_TRUE(WindowIntro::ifOpen()->isVisible());
    EXPECT_TRUE(Window1::get()->isVisible());
}

TEST_F(OptionsCommandsTest, QuitEndsTheRunAtOnce)
{
    Module1.windowKaisopen = true;
    menuItem("OptionQuit")->trigger();
    EXPECT_EQ(fake.quits, 1);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(fake.choices.isEmpty());
}
