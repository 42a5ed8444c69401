// The buttons, the plot style and the species fields of the reduction
// equilibria window, and its series navigator.
//
// Only the species fields and the plot style test Module1.doprocess: the
// buttons act whatever its value.

#include "redox/window_e.h"

#include "shell/core/plot_types.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

void WindowE::overlay()
{
    showNavigator(GroupBox2, PushButton2, StaticText16, PushButton3, true,
                  QStringLiteral("Overlay series "));
}

void WindowE::PushButton1_Action()
{
    close();
}

void WindowE::PushButton2_Action()
{
    stepSeries(-1);
}

void WindowE::PushButton3_Action()
{
    stepSeries(+1);
}

void WindowE::PushButton4_Action()
{
    process();
}

void WindowE::PushButton6_Action()
{
    process();
    if (!Module1.windowFractionisopen) {
        showWindow(WindowId::Fraction);
    }
}

void WindowE::BevelButtonHelp_Action()
{
    showWindow(WindowId::Message);
}

void WindowE::BevelButtonKeep_Action()
{
    // The record shows the applied state; a cancelled dialog writes nothing.
    // The fraction record reads its rows from the species table, which is
    // opened (and computes) first when it is closed.
    process();
    const zorva::PlotType &t = zorva::plotType(Module1.itype);
    if (t.input == zorva::InputWindow::E && t.solve == zorva::SolveKind::Fractions
        && !Module1.windowFractionisopen) {
        showWindow(WindowId::Fraction);
    }
    Module1.textfile(Module1.itype);
}

void WindowE::RadioButton1_Action()
{
    const bool distribution = RadioButton1[0]->isChecked();
    Module1.ab(Module1.no2) = distribution ? -1 : 1;
    // The Solve pair turns to the code that draws in the chosen style; only
    // the log conc style uses the total concentration.
    const Integer t = Module1.itype;
    if (zorva::plotType(t).input == zorva::InputWindow::E && zorva::isSolve(t)) {
        const Integer to = zorva::solvePairCode(
            t, distribution ? zorva::PlotStyle::Distribution : zorva::PlotStyle::LogConc);
        if (to != t) {
            Module1.itype = to;
            showConcentration(!distribution);
        }
    }
    if (Module1.doprocess) {
        process();
    }
}

void WindowE::EditField1_TextChange()
{
    // Nothing is stored: the rows drawn from the fields follow at once, the
    // plot at the next Apply.
    if (Module1.doprocess) {
        invalidateWindow();
    }
}
