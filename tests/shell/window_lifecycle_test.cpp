// The life of every floating window with a fixed form, through the
// shell's window table as the program reaches them: opening sets the
// window's own open flag, closing clears it at once and forgets the window,
// a window destroyed without closing does the same, and a repaint request
// opens a closed window only where the window is an input window.

#include "acidbase/window_alpha.h"
#include "acidbase/window_ka.h"
#include "options/window_color.h"
#include "options/window_davies.h"
#include "options/window_indicator.h"
#include "options/window_preferences.h"
#include "options/window_title.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"
#include "support/gui_test.h"

#include <QPointer>
#include <functional>

namespace {

class WindowLifecycleTest : public GuiTest
{
protected:
    struct Row
    {
        const char *name;
        WindowId id;
        bool SharedState::*flag;
        std::function<QWidget *()> ifOpen;
        bool repaintOpens;
    };

    template<class W>
    static Row row(const char *name, WindowId id, bool SharedState::*flag, bool repaintOpens)
    {
        return {name, id, flag, [] { return static_cast<QWidget *>(W::ifOpen()); }, repaintOpens};
    }

    void TearDown() override
    {
        for (WindowId id : {WindowId::Color, WindowId::Preferences, WindowId::Indicator,
                            WindowId::Davies, WindowId::Title, WindowId::Alpha, WindowId::Ka}) {
            closeWindow(id);
        }
        processEvents();
        GuiTest::TearDown();
    }
};

} // namespace

TEST_F(WindowLifecycleTest, OpenFlagAndInstanceFollowTheWindow)
{
    Module1.itype = 7; // Solve alpha: the acid-base window and its fraction table
    const Row rows[] = {
        row<WindowKa>("Ka", WindowId::Ka, &SharedState::windowKaisopen, true),
        row<WindowAlpha>("Alpha", WindowId::Alpha, &SharedState::windowAlphaisopen, true),
        row<WindowTitle>("Title", WindowId::Title, &SharedState::windowTitleisopen, false),
        row<WindowIndicator>("Indicator", WindowId::Indicator, &SharedState::windowIndicatorisopen,
                             false),
        row<WindowDavies>("Davies", WindowId::Davies, &SharedState::windowDaviesisopen, false),
        row<WindowPreferences>("Preferences", WindowId::Preferences,
                               &SharedState::windowPreferencesisopen, false),
        row<WindowColor>("Color", WindowId::Color, &SharedState::windowColorisopen, false),
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(r.ifOpen(), nullptr);
        ASSERT_FALSE(Module1.*r.flag);
        // The indicator window opens only while the band is on, and its
        // closing switches the band off.
        const auto show = [&r] {
            Module1.ind = 1;
            showWindow(r.id);
        };

        show();
        QPointer<QWidget> w = r.ifOpen();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(Module1.*r.flag);
        EXPECT_TRUE(w->isVisible());
        show(); // a second request reaches the same window
        EXPECT_EQ(r.ifOpen(), w);

        // Closed: forgotten at once, deleted later.
        closeWindow(r.id);
        EXPECT_FALSE(Module1.*r.flag);
        EXPECT_EQ(r.ifOpen(), nullptr);
        processEvents();
        EXPECT_TRUE(w.isNull());

        // A repaint request while closed.
        repaintWindow(r.id);
        EXPECT_EQ(r.ifOpen() != nullptr, r.repaintOpens);
        EXPECT_EQ(Module1.*r.flag, r.repaintOpens);

        // Destroyed without a close event (as when its parent goes first).
        show();
        w = r.ifOpen();
        ASSERT_NE(w, nullptr);
        delete w.data();
        EXPECT_FALSE(Module1.*r.flag);
        EXPECT_EQ(r.ifOpen(), nullptr);

        // The next request builds a fresh window.
        show();
        EXPECT_NE(r.ifOpen(), nullptr);
        EXPECT_TRUE(Module1.*r.flag);
        closeWindow(r.id);
        processEvents();
    }
}
