#pragma once

// The ways a user reaches every number field from the menus, for the tests
// that go through all of them: a menu item and its first example, then
// (maybe) a button of the window it opened, an option item, and boxes checked
// that reveal more fields (the activity corrections "f" show the charges and
// the ionic strength, "mL" the initial volume).

#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <iterator>

struct Route
{
    const char *item;
    const char *button = nullptr; // caption or name of a button pressed after the example
    const char *then = nullptr; // an option item chosen after the plot item
    // Check boxes checked last, "Window.Checkbox" separated by blanks.
    const char *checks = nullptr;
};

inline constexpr Route routes[] = {
    {"DistributionKa"},
    {"LogConcKa"},
    {"TitrateAcid"},
    {"TitrateDistributionAcid"},
    {"TitrateLogCONCacid"},
    {"StackedTitrationpH"},
    {"LogConc"},
    {"Distribution"},
    {"TitrateKs"},
    {"StackedTitrateKs"},
    {"DistributionKf"},
    {"LogConcKf"},
    {"TitrateKf"},
    {"TitrateDistributionLigand"},
    {"StackedTitrateKf"},
    {"DistributionE"},
    {"LogConcE"},
    {"TitrateE"},
    {"TitrateDistributionVolts"},
    {"CyclicVoltammetry"},
    {"Frost"},
    {"Pourbaix"},
    {"SolveAlpha"},
    {"SolveAlpha", "Show table"},
    {"SolveHydrogen"},
    {"SolveMaster"},
    {"SolveSpecies"},
    {"SolveSpecies", "Show Table"},
    {"SolveDelta"},
    {"SolveDelta", "Show Table"},
    {"SolveLigand"},
    {"SolveRho"},
    {"SolveRho", "Show Table"},
    {"DistributionKf", "PushButton5"}, // the other-metal window
    {"TitrateKf", "PushButton6"}, // the ligand acid
    // The fields the "f" and "mL" boxes reveal.
    {"LogConcKa", nullptr, nullptr, "WindowKa.Checkboxf"},
    {"TitrateAcid", nullptr, nullptr, "WindowKa.Checkboxf WindowKa.CheckboxmL"},
    {"SolveAlpha", "Show table", nullptr, "WindowKa.Checkboxf"},
    {"TitrateKf", nullptr, nullptr, "WindowKf.Checkboxf WindowKf.CheckboxmL"},
    {"SolveDelta", "Show Table", nullptr, "WindowKf.Checkboxf"},
    {"DistributionKf", "PushButton5", nullptr, "WindowBufferKf.Checkboxf"},
    {"TitrateKf", "PushButton6", nullptr, "WindowKa.Checkboxf"},
    {"LogConc", nullptr, nullptr, "WindowK.Checkboxf"},
    {"SolveSpecies", "Show Table", nullptr, "WindowK.Checkboxf"},
    {"TitrateKs", nullptr, nullptr, "WindowKs.CheckboxmL"},
    {"TitrateE", nullptr, nullptr, "WindowR.CheckboxmL"},
    {"TitrateAcid", nullptr, "OptionIndicatorRange"},
    {"TitrateKf", nullptr, "OptionIndicatorRange"},
    {"TitrateE", nullptr, "OptionIndicatorRange"},
    {"LogConcKa", nullptr, "OptionDavies"},
    {"LogConcKa", nullptr, "OptionBaseSaturation"},
    {"LogConcKa", nullptr, "OptionTitle"},
    {"LogConcKa", nullptr, "OptionPreferences"},
};

// A GUI test that opens the routes' windows.
class RouteTest : public GuiTest
{
protected:
    // The open floating window of that object name, or nullptr.
    static QWidget *windowNamed(const QString &name)
    {
        for (QWidget *top : floatingWindows()) {
            if (top->objectName() == name) {
                return top;
            }
        }
        return nullptr;
    }
    static QWidget *windowNamed(const char *name) { return windowNamed(QString::fromLatin1(name)); }

    // A shown, enabled button of a floating window by caption or name.
    static QAbstractButton *buttonCaptioned(const char *caption)
    {
        for (QWidget *top : floatingWindows()) {
            for (QAbstractButton *b : top->findChildren<QAbstractButton *>()) {
                if (b->isVisible() && b->isEnabled()
                    && (b->text() == QLatin1String(caption)
                        || b->objectName() == QLatin1String(caption))) {
                    return b;
                }
            }
        }
        return nullptr;
    }

    // Opens the route's windows with the first window's example shown;
    // `session` runs on the fresh session first (the main window moved onto
    // a screen of the test's).
    void open(const Route &r, const std::function<void()> &session = {})
    {
        prepareSession(fake);
        if (session) {
            session();
        }
        chooseItem(r.item);
        QWidget *window = nullptr;
        if (QAbstractButton *example = firstExampleButton(window)) {
            example->click();
            processEvents();
        }
        if (r.button != nullptr) {
            if (QAbstractButton *b = buttonCaptioned(r.button)) {
                b->click();
                processEvents();
            }
        }
        if (r.then != nullptr) {
            Window1::get()->runCommand(QString::fromLatin1(r.then));
            processEvents();
        }
        const QString checks = QString::fromLatin1(r.checks == nullptr ? "" : r.checks);
        for (const QString &check : checks.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString owner = check.section(QLatin1Char('.'), 0, 0);
            const QString box = check.section(QLatin1Char('.'), 1);
            bool checked = false;
            for (QWidget *top : floatingWindows()) {
                auto *b = top->objectName() == owner ? top->findChild<QCheckBox *>(box) : nullptr;
                if (b != nullptr && b->isVisible() && b->isEnabled() && !b->isChecked()) {
                    b->click();
                    processEvents();
                }
                checked = checked || (b != nullptr && b->isChecked());
            }
            // A route that no longer reaches its box would sweep less in silence.
            EXPECT_TRUE(checked) << r.item << " " << qPrintable(check);
        }
    }
};
