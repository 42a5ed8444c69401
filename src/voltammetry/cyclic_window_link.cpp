// What the voltammetry plot routine sets in its parameter window while it is open.

#include "voltammetry/cyclic_window_link.h"

#include "voltammetry/window_cyclic.h"

#include <QRadioButton>
#include <QString>

void setCyclicSpeciesCaptions(const QString &caption0, const QString &caption1,
                              const QString &caption2)
{
    WindowCyclic *w = WindowCyclic::ifOpen();
    if (w == nullptr) {
        return;
    }
    // Called while the plot paints: an unchanged caption is left alone, so
    // the window is not asked to repaint for nothing.
    const QString *captions[] = {&caption0, &caption1, &caption2};
    for (std::size_t i = 0; i < 3; ++i) {
        if (w->RadioButton3.at(i)->text() != *captions[i]) {
            w->RadioButton3.at(i)->setText(*captions[i]);
        }
    }
}
