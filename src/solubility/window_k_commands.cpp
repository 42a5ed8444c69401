// The buttons, switches and mirrored fields of the master ion window, its
// series navigator and its activity-correction controls.
//
// Each switch and field handler runs whenever its control changes, by the
// user or by code; what it does besides processing or repainting it does
// even while Module1.doprocess is False (code filling the form), except the
// "f" box, which then does nothing at all. The "exponents" and "f" boxes are
// part of the form: store() takes their flags with the form, so a refused
// Apply leaves the series' flags as the last taken form gave them while the
// boxes, like the fields, show what was set. The "exponents" box converts no
// text: the next store reads the K column under the new setting.

#include "solubility/window_fraction.h"
#include "solubility/window_k.h"

#include "shell/core/plot_types.h"
#include "shell/core/screen_geometry.h"
#include "shell/field_values.h"
#include "shell/platform.h"
#include "shell/processing.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

void WindowK::overlay()
{
    showNavigator(GroupBox2, PushButton2, StaticText16, PushButton3, true,
                  QStringLiteral("Overlay series "));
    if (Module1.doprocess) {
        invalidateWindow();
    }
}

void WindowK::wDavies(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowK.wDavies"));
    const ProcessingSuspended suspended;
    const bool on = Module1.iDavies(s) == 1;
    Checkboxf->setChecked(on);
    Editfield9->setVisible(on);
    StaticText39->setVisible(on);
}

void WindowK::PushButton1_Action()
{
    close();
}

void WindowK::PushButton2_Action()
{
    stepSeries(-1);
}

void WindowK::PushButton3_Action()
{
    stepSeries(+1);
}

void WindowK::PushButton4_Action()
{
    process();
}

void WindowK::PushButton6_Action()
{
    process();
    if (!Module1.windowFractionisopen) {
        showWindow(WindowId::Fraction);
    }
}

void WindowK::BevelButtonKeep_Action()
{
    // The record shows the applied state; a cancelled dialog writes nothing.
    process();
    Module1.textfile(Module1.itype);
}

void WindowK::CheckboxExp_Action()
{
    // The rows show "] = 10" and the raised K fields at once (the paint
    // reads the box); the series reads its K column so from the next store.
    if (Module1.doprocess) {
        invalidateWindow();
    }
}

void WindowK::Checkboxf_Action()
{
    if (!Module1.doprocess) {
        return;
    }
    // The strength controls follow the box; the series' flag follows with
    // the form (store), when it is taken.
    const bool on = Checkboxf->isChecked();
    Editfield9->setVisible(on);
    StaticText39->setVisible(on);
    process();
}

void WindowK::RadioButton1_Action()
{
    const bool distribution = RadioButton1[0]->isChecked();
    // The radios are shown only in the Solve types, whose style is that of
    // the last series of the set.
    Module1.ab(Module1.no) = distribution ? -1 : 1;
    // A Solve type turns to the code of its pair that draws in the chosen
    // style; the weights count only in the distribution style.
    const Integer t = Module1.itype;
    if (zorva::plotType(t).input == zorva::InputWindow::K && zorva::isSolve(t)) {
        const Integer to = zorva::solvePairCode(
            t, distribution ? zorva::PlotStyle::Distribution : zorva::PlotStyle::LogConc);
        if (to != t) {
            Module1.itype = to;
            StaticText1->setVisible(distribution);
            Line2->setVisible(distribution);
            for (QLineEdit *weight : EditField1) {
                weight->setVisible(distribution);
            }
        }
    }
    if (Module1.doprocess) {
        process();
    }
}

void WindowK::EditField5_TextChange()
{
    const QString typed = visibleText(EditField5->text());
    Module1.masterion(Module1.no2) = typed;
    // The plain caption; the repaint gives the corrected form when the
    // corrections are on.
    StaticText40->setText(chosenCaption(typed, false));
    if (Module1.doprocess) {
        invalidateWindow();
    }
}

void WindowK::EditField6_TextChange()
{
    const QString typed = visibleText(EditField6->text());
    Module1.constantspeciesname(Module1.no2) = typed;
    const bool named = !typed.isEmpty();

    const int ownWidth = named ? wideWidth : narrowWidth;
    setFormSize({ownWidth, formSize().height()});
    placeBesideMain(true);
    // The species table stands left of this window: it moves with the left
    // edge, so the wider window never covers it.
    if (WindowFraction *table = WindowFraction::ifOpen();
        table != nullptr && Module1.windowFractionisopen && Module1.windowKisopen) {
        table->placeLeftOf(this);
    }

    for (QWidget *w : {static_cast<QWidget *>(EditField7), static_cast<QWidget *>(StaticText37),
                       static_cast<QWidget *>(StaticText38)}) {
        w->setVisible(named);
    }
    for (QLineEdit *exponent : EditField8) {
        exponent->setVisible(named);
    }
    if (Module1.doprocess) {
        invalidateWindow();
    }
}
