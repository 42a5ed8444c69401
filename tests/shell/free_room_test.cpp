// Option windows and tables open on free room: on the usual screens and the
// short ones, the indicator window, the other option windows and the alpha,
// delta and species tables never open over another window's controls, the
// main window's menu bar or their own input window where a place free of
// them exists on the screen; where none does, they cover the plot before any
// control, and as few controls and as little of them as any place would.

#include "robustness/routes.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/placement_checks.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QApplication>
#include <string>
#include <utility>
#include <vector>

namespace {

// The available areas of the screens people use, and of the short ones.
struct ScreenCase
{
    const char *what;
    QRect area;
};
const ScreenCase screenCases[] = {
    {"1366 x 768", {0, 0, 1366, 768}},           {"1920 x 1080", {0, 0, 1920, 1080}},
    {"1920 x 1080 at 150 %", {0, 0, 1280, 720}}, {"1280 x 1024", {0, 0, 1280, 1024}},
    {"1024 x 600", {0, 0, 1024, 600}},           {"1366 x 768 at 125 %", {0, 0, 1093, 614}},
    {"1366 x 768 at 150 %", {0, 0, 911, 512}},
};

class FreeRoom : public RouteTest
{
protected:
    void TearDown() override
    {
        fake.screens.clear();
        RouteTest::TearDown();
    }

    // A fresh session on one screen, the main window fitted to it.
    void freshOn(const ScreenCase &s)
    {
        fake.screens = {{s.area, s.area}};
        prepareSession(fake);
        Window1 *main = Window1::get();
        main->move(s.area.topLeft());
        main->fitToScreen();
        processEvents();
    }

    // The floating window named name that is on screen, or nullptr.
    static QWidget *shownWindow(const char *name)
    {
        for (QWidget *w : floatingWindows()) {
            if (w->objectName() == QLatin1String(name)) {
                return w;
            }
        }
        return nullptr;
    }

    // Runs the option item or presses the button, and checks where the
    // window it opens landed.
    void openAndCheck(const char *what, const char *window)
    {
        SCOPED_TRACE(what);
        if (QAbstractButton *b = buttonCaptioned(what)) {
            b->click();
        } else {
            Window1::get()->runCommand(QString::fromLatin1(what));
        }
        processEvents();
        const QWidget *w = shownWindow(window);
        ASSERT_NE(w, nullptr) << window;
        expectOffControls(w);
    }
};

} // namespace

TEST_F(FreeRoom, TablesOpenOffTheirInputWindowAndTheMenuBar)
{
    const struct
    {
        const char *item, *button, *table;
    } tables[] = {
        {"SolveAlpha", "Show table", "WindowAlpha"},
        {"SolveDelta", "Show Table", "WindowAlpha"},
        {"SolveSpecies", "Show Table", "WindowFraction"},
        {"SolveRho", "Show Table", "WindowFraction"},
    };
    for (const ScreenCase &s : screenCases) {
        SCOPED_TRACE(s.what);
        for (const auto &t : tables) {
            SCOPED_TRACE(t.item);
            freshOn(s);
            chooseItem(t.item);
            QWidget *window = nullptr;
            if (QAbstractButton *example = firstExampleButton(window)) {
                example->click();
                processEvents();
            }
            openAndCheck(t.button, t.table);
        }
    }
}

TEST_F(FreeRoom, TheIndicatorOpensOffTheInputWindowAndTheMenuBar)
{
    for (const ScreenCase &s : screenCases) {
        SCOPED_TRACE(s.what);
        for (const char *item : {"TitrateAcid", "TitrateKf", "TitrateE"}) {
            SCOPED_TRACE(item);
            freshOn(s);
            chooseItem(item);
            QWidget *window = nullptr;
            if (QAbstractButton *example = firstExampleButton(window)) {
                example->click();
                processEvents();
            }
            openAndCheck("OptionIndicatorRange", "WindowIndicator");
        }
        // After a run through every plot type.
        freshOn(s);
        for (const Route &r : routes) {
            chooseItem(r.item);
        }
        chooseItem("TitrateAcid");
        openAndCheck("OptionIndicatorRange", "WindowIndicator");
    }
}

TEST_F(FreeRoom, OptionWindowsOpenOffEachOthersControls)
{
    // The option windows in the orders a user may open them, each with the
    // others still open; Colours from the preferences window.
    const std::vector<std::vector<std::pair<const char *, const char *>>> orders = {
        {{"OptionTitle", "WindowTitle"},
         {"OptionPreferences", "WindowPreferences"},
         {"OptionDavies", "WindowDavies"},
         {"OptionBaseSaturation", "WindowBaseSaturation"},
         {"Choose Color Palette", "WindowColor"},
         {"OptionIndicatorRange", "WindowIndicator"}},
        {{"OptionBaseSaturation", "WindowBaseSaturation"},
         {"OptionIndicatorRange", "WindowIndicator"},
         {"OptionPreferences", "WindowPreferences"},
         {"Choose Color Palette", "WindowColor"},
         {"OptionDavies", "WindowDavies"},
         {"OptionTitle", "WindowTitle"}},
    };
    for (const ScreenCase &s : screenCases) {
        SCOPED_TRACE(s.what);
        for (const auto &order : orders) {
            freshOn(s);
            chooseItem("TitrateAcid");
            QWidget *window = nullptr;
            if (QAbstractButton *example = firstExampleButton(window)) {
                example->click();
                processEvents();
            }
            for (const auto &[what, name] : order) {
                openAndCheck(what, name);
            }
        }
    }
}
