// The reduction equilibria window: open, the set-up by plot type, the series
// storage, processing and the warning of a gap in the species list.

#include "redox/window_e.h"

#include "plot/chosen_value.h"
#include "shell/field_values.h"
#include "redox/redox_series.h"
#include "shell/core/plot_types.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>

namespace {

void setShown(std::initializer_list<QWidget *> ws, bool on)
{
    for (QWidget *w : ws) {
        w->setVisible(on);
    }
}

// The Solve pair of this window (37/38): redox fractions at a chosen E.
bool solvesRedoxFractions(Integer code)
{
    const zorva::PlotType &t = zorva::plotType(code);
    return t.input == zorva::InputWindow::E && t.solve == zorva::SolveKind::Fractions;
}

} // namespace

const QString WindowE::gapWarning = QStringLiteral("Species list has a gap: fill or clear it.");

WindowE::WindowE()
    : InputWindow(QStringLiteral("WindowE"), QStringLiteral("Reduction equilibria"), ownWidth,
                  ownHeight)
{
    buildEForm();
    connectHandlers();
}

bool &WindowE::openFlag()
{
    return Module1.windowEisopen;
}

void WindowE::open()
{
    recolourWarnings({Label8});
    placeBesideMain();
    refillAndApply(
        [this] {
            Module1.mytitle(3) = Module1.name(3);
            // The radio handler records the style and moves 37 and 38 to the
            // code of that style, so style, code and the mol/L field agree
            // before the set-up reads the code. Selecting "distribution"
            // runs it; "log conc" is selected on the form already, so it
            // is run here.
            const bool logConc = Module1.ab(Module1.no2) == 1;
            showConcentration(logConc);
            QRadioButton *chosen = RadioButton1[logConc ? 1 : 0];
            if (chosen->isChecked()) {
                RadioButton1_Action();
            } else {
                chosen->setChecked(true);
            }
            setUpByType();
        },
        [this] { process(); });
}

void WindowE::showConcentration(bool on)
{
    setShown({StaticText59, EditField7}, on);
}

void WindowE::setUpByType()
{
    const zorva::PlotType &t = zorva::plotType(Module1.itype);
    if (t.input != zorva::InputWindow::E) {
        return;
    }
    if (t.solve == zorva::SolveKind::Fractions) {
        // mol/L as the style chose it.
        setShown(
            {StaticText58, EditField6, GroupBox1, RadioButton1[0], RadioButton1[1], PushButton6},
            true);
        return;
    }
    showConcentration(t.style == zorva::PlotStyle::LogConc);
}

void WindowE::store(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowE.store"));
    // Only species 1 is tested; "(S)" counts as well.
    Module1.iMs(s)
        = EditField1[1]->text().contains(QStringLiteral("(s)"), Qt::CaseInsensitive) ? 1 : 0;
    Module1.EEtext(0, 0, s) = Module1.name(3);
    for (int i = 1; i <= species; ++i) {
        Module1.EEtext(1, i, s) = EditField1[i]->text();
        Module1.speciesname(i - 1, s) = EditField1[i]->text();
    }
    // Texts in the order of the row (n, H+, E°, H2O) ...
    for (int j = 1; j <= rows; ++j) {
        Module1.EEtext(2, j, s) = EditField2[j]->text();
        Module1.EEtext(3, j, s) = EditField3[j]->text();
        Module1.EEtext(4, j, s) = EditField4[j]->text();
        Module1.EEtext(5, j, s) = EditField8[j]->text();
    }
    // A refused number (beyond the single range, or a comma that may group
    // thousands) leaves the series the value it held; the warning names it
    // (showGapWarning, from fieldsOutOfRange).
    Refusals refused;
    Module1.pH(s) = singleOf(EditField5->text(), QStringLiteral("pH"), refused, Module1.pH(s));
    // One chosen potential for every series, written in every plot type. A
    // refused one (named in the warning) leaves the last valid potential.
    static_cast<void>(takeChosen(Module1, EditField6->text()));
    Module1.C(s) = singleOf(EditField7->text(), QStringLiteral("mol/L"), refused, Module1.C(s));

    // ... numbers in the order E° (V), n, H+, H2O. A row is in use up to the
    // last typed oxidised species; an empty species below it keeps the count.
    Module1.nK(s) = 0;
    for (int j = 1; j <= rows; ++j) {
        if (!EditField1[j + 1]->text().isEmpty()) {
            Module1.nK(s) = j;
        }
        redox::storeCoupleNumbers(
            {EditField4[j]->text(), EditField2[j]->text(), EditField3[j]->text(),
             EditField8[j]->text()},
            j, [s, j](int k) -> Single & { return Module1.EE(k, j, s); }, refused);
    }
}

void WindowE::retrieve(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowE.retrieve"));
    Module1.doprocess = false;
    Module1.name(3) = Module1.EEtext(0, 0, s);
    for (int i = 1; i <= species; ++i) {
        EditField1[i]->setText(Module1.EEtext(1, i, s));
    }
    for (int j = 1; j <= rows; ++j) {
        EditField2[j]->setText(Module1.EEtext(2, j, s));
        EditField3[j]->setText(Module1.EEtext(3, j, s));
        EditField4[j]->setText(Module1.EEtext(4, j, s));
        EditField8[j]->setText(Module1.EEtext(5, j, s));
    }
    // pH and mol/L come back as the numbers stored: "7.00" as "7", a blank
    // field as "0".
    EditField5->setText(Str(Module1.pH(s)));
    EditField7->setText(Str(Module1.C(s)));
    EditField6->setText(Module1.cursor_pos);
    showGapWarning(s);
    invalidateWindow();
    Module1.doprocess = true;
}

void WindowE::process()
{
    if (solvesRedoxFractions(Module1.itype) && refusalOf(EditField6->text()).isEmpty()) {
        Module1.cursor_pos = EditField6->text();
        // Only a number is marked: an empty field, or a message another
        // window left in it, marks nothing.
        Module1.icursor = redox::chosenPotential(Module1.cursor_pos) ? 1 : 0;
    }
    store(Module1.no2);
    Module1.trackmessage(QStringLiteral("WindowE.process"));
    showGapWarning(Module1.no2);

    // The species table refills itself from the shown series when it is open.
    if (Module1.windowFractionisopen) {
        repaintWindow(WindowId::Fraction);
    }
    if (Module1.doprocess) {
        invalidateWindow();
    }
    if (Module1.windowTitleisopen) {
        repaintWindow(WindowId::Title);
    }
    Window1::get()->invalidate();
}

bool hasSpeciesGap(const SharedState &m, Integer s)
{
    const Integer last = m.nK(s) + 1;
    if (last < 2) {
        return false;
    }
    for (Integer i = 1; i <= last; ++i) {
        if (m.EEtext(1, i, s).isEmpty()) {
            return true;
        }
    }
    return false;
}

Refusals WindowE::fieldsOutOfRange() const
{
    Refusals names;
    static_cast<void>(singleOf(EditField5->text(), QStringLiteral("pH"), names));
    static_cast<void>(singleOf(EditField7->text(), QStringLiteral("mol/L"), names));
    static_cast<void>(nameRefused(EditField6->text(), QStringLiteral("chosen E"), names));
    for (int j = 1; j <= rows; ++j) {
        const QString row = Str(j);
        static_cast<void>(singleOf(EditField4[j]->text(), QStringLiteral("E\u00b0") + row, names));
        static_cast<void>(singleOf(EditField2[j]->text(), QStringLiteral("n") + row, names));
        static_cast<void>(singleOf(EditField3[j]->text(), QStringLiteral("H+ ") + row, names));
        static_cast<void>(singleOf(EditField8[j]->text(), QStringLiteral("H2O ") + row, names));
    }
    return names;
}

void WindowE::showGapWarning(Integer s)
{
    // Numbers held at the single range first, then a gap in the species.
    const QString range = refusalWarning(fieldsOutOfRange());
    showWarning(Label8,
                !range.isEmpty()                ? range
                    : hasSpeciesGap(Module1, s) ? gapWarning
                                                : QString());
}
