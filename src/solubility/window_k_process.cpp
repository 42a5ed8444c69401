// Processing of the master ion window: stores the shown series, forms the
// conditional constants of every series, solves the free master ion (Solve
// master ion) or takes the chosen pX (Solve species), and refreshes the
// species table, the title window and the plot.

#include "solubility/window_k.h"

#include "shell/field_values.h"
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

    // Every series, whatever the plot type: typed constants with the
    // corrections off, conditional ones with them on; rows with a blank K
    // are no species. What the shown series could not take as typed, store()
    // has already named in the warning label.
    static_cast<void>(solubility::formConditionalConstants(Module1));
    // A charge beyond the coefficient table has switched the corrections of
    // the shown series off: the "f" box follows, so the next store does not
    // switch them on again.
    if (Checkboxf->isChecked() != (Module1.iDavies(Module1.no2) == 1)) {
        wDavies(Module1.no2);
    }

    const zorva::PlotType &type = zorva::plotType(Module1.itype);
    if (type.input == zorva::InputWindow::K) {
        if (type.solve == zorva::SolveKind::Concentration) {
            solubility::solveMasterIon(Module1);
        } else if (type.solve == zorva::SolveKind::Fractions) {
            // A chosen pX that holds no number (empty, a failed solve's
            // message, garbage) marks nothing; a refused one (named in the
            // warning by store) leaves the last valid mark.
            static_cast<void>(solubility::chooseMasterPosition(Module1, EditField10->text()));
        }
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
