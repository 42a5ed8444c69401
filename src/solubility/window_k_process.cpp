// Processing of the master ion window: stores the shown series, forms the
// conditional constants of every series, solves the free master ion (Solve
// master ion) or takes the chosen pX (Solve species), and refreshes the
// species table, the title window and the plot.

#include "solubility/window_k.h"

#include "shell/core/plot_types.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "solubility/master_series.h"

#include <QCheckBox>
#include <QLineEdit>

void WindowK::process()
{
    store(Module1.no2);
    Module1.trackmessage(QStringLiteral("WindowK.process"));
    // A refused form stored nothing: the constants, the solve's answer and
    // the marker stay those of the last taken form (a series that holds
    // none answers nothing).
    const bool taken = Module1.refusedForms.of(objectName(), Module1.no2).isEmpty();

    const zorva::PlotType &type = zorva::plotType(Module1.itype);
    if (taken) {
        // Every series, whatever the plot type: typed constants with the
        // corrections off, conditional ones with them on; rows with a blank
        // K are no species.
        static_cast<void>(solubility::formConditionalConstants(Module1));
        // A charge beyond the coefficient table has switched the corrections
        // of the shown series off: the "f" box follows, so the next store
        // does not switch them on again.
        if (Checkboxf->isChecked() != (Module1.iDavies(Module1.no2) == 1)) {
            wDavies(Module1.no2);
        }
        if (type.input == zorva::InputWindow::K) {
            if (type.solve == zorva::SolveKind::Concentration) {
                solubility::solveMasterIon(Module1);
            } else if (type.solve == zorva::SolveKind::Fractions) {
                // The chosen pX was taken with the form (store): a text
                // that holds no number (empty, a failed solve's message)
                // marks nothing.
                Module1.icursor = solubility::chosenPX(Module1.cursor_pos) ? 1 : 0;
            }
        }
    }
    if (type.input == zorva::InputWindow::K && type.solve != zorva::SolveKind::None
        && !solubility::masterAnswers(Module1)) {
        Module1.icursor = 0;
    }

    // The window's own captions (the chosen pX follows the "f" switch).
    if (Module1.doprocess) {
        invalidateWindow();
    }
    // The species table refills itself from the shown series when it is open.
    if (Module1.windowFractionisopen) {
        repaintWindow(WindowId::Fraction);
    }
    if (Module1.windowTitleisopen) {
        repaintWindow(WindowId::Title);
    }
    Window1::get()->invalidate();
}
