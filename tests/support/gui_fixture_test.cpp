// The GUI fixture's promise to every GUI test: whatever floating windows a
// test leaves open, shown or hidden, are closed and deleted before the next
// test starts, so that no test sees another's windows; and the main window
// stands where a session starts it, wherever a test moved it.

#include "acidbase/window_ka.h"
#include "options/window_preferences.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_intro.h"
#include "support/gui_test.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

class GuiFixtureTest : public GuiTest
{ };

TEST_F(GuiFixtureTest, TearDownClosesEveryFloatingWindowShownOrHidden)
{
    chooseItem("DistributionKa");
    Window1::get()->runCommand(QStringLiteral("OptionPreferences"));
    Module1.about();
    processEvents();
    const QPointer<QWidget> left[]
        = {WindowKa::ifOpen(), WindowPreferences::ifOpen(), WindowIntro::ifOpen()};
    for (const QPointer<QWidget> &w : left) {
        ASSERT_FALSE(w.isNull());
    }
    // Open, but out of sight.
    left[1]->hide();

    TearDown();
    for (const QPointer<QWidget> &w : left) {
        EXPECT_TRUE(w.isNull()) << "not deleted";
    }
    EXPECT_EQ(WindowKa::ifOpen(), nullptr);
    EXPECT_EQ(WindowPreferences::ifOpen(), nullptr);
    EXPECT_EQ(WindowIntro::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowKaisopen);
    EXPECT_FALSE(Module1.windowPreferencesisopen);
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (top != Window1::get()) {
            EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
        }
    }
    // The fixture tears down once more after the test.
    SetUp();
}

TEST_F(GuiFixtureTest, SetUpPutsTheMainWindowBackWhereASessionStartsIt)
{
    // Moved and narrowed, as a test of the placement or a layout that makes
    // room for a floating window leaves it: the next test's windows would be
    // placed around it there.
    Window1 *main = Window1::get();
    main->move(0, 40);
    main->resize(600, 500);
    processEvents();

    TearDown();
    SetUp();
    EXPECT_EQ(main->pos(), QPoint(0, 0));
    EXPECT_EQ(main->Canvas1->size(), QSize(1024, 768));
}

} // namespace
