// The reduction equilibria window: open, the set-up by plot type, the series
// storage, processing and the warning of a gap in the species list.

#include "redox/window_e.h"

#include "plot/chosen_value.h"
#include "redox/redox_series.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cstddef>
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
    // The form is stored whole or not at all: a refused field leaves the
    // series, the chosen potential and the texts kept as typed as the last
    // taken form left them, and is named in the warning.
    FormStore form(objectName(), s);
    Refusals refused;
    Module1.pH(s) = singleOf(EditField5->text(), QStringLiteral("pH"), refused, Module1.pH(s));
    Module1.C(s) = quantityOf(EditField7->text(), QStringLiteral("mol/L"), refused, Module1.C(s));
    // One chosen potential for every series, taken in every plot type. It is
    // part of the form where it is shown (the redox fractions); hidden, a
    // text that is no number is left alone.
    const Refusal chosen = takeChosen(Module1, EditField6->text());
    if (chosen != Refusal::None && shown(EditField6)) {
        refused.append(captionName(StaticText58->text()), chosen);
    }
    // Numbers in the order E° (V), n, H+, H2O.
    for (int j = 1; j <= rows; ++j) {
        redox::storeCoupleNumbers(
            {EditField4[j]->text(), EditField2[j]->text(), EditField3[j]->text(),
             EditField8[j]->text()},
            j, [s, j](int k) -> Single & { return Module1.EE(k, j, s); }, refused);
    }
    if (!form.finish(refused)) {
        showWarning(Label8, refusalWarning(refused));
        return;
    }

    // The names without the characters nobody sees; only species 1 is
    // tested for a solid, "(S)" counting as well.
    std::array<QString, species + 1> names;
    for (int i = 1; i <= species; ++i) {
        names[static_cast<std::size_t>(i)] = visibleText(EditField1[i]->text());
    }
    Module1.iMs(s) = names[1].contains(QStringLiteral("(s)"), Qt::CaseInsensitive) ? 1 : 0;
    Module1.EEtext(0, 0, s) = visibleText(Module1.name(3));
    for (int i = 1; i <= species; ++i) {
        Module1.EEtext(1, i, s) = names[static_cast<std::size_t>(i)];
        Module1.speciesname(i - 1, s) = names[static_cast<std::size_t>(i)];
    }
    // Texts in the order of the row (n, H+, E°, H2O). A row is in use up to
    // the last typed oxidised species; an empty species below it keeps the
    // count.
    Module1.nK(s) = 0;
    for (int j = 1; j <= rows; ++j) {
        Module1.EEtext(2, j, s) = EditField2[j]->text();
        Module1.EEtext(3, j, s) = EditField3[j]->text();
        Module1.EEtext(4, j, s) = EditField4[j]->text();
        Module1.EEtext(5, j, s) = EditField8[j]->text();
        if (!names[static_cast<std::size_t>(j + 1)].isEmpty()) {
            Module1.nK(s) = j;
        }
    }
    showGapWarning(s);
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
    // The chosen potential when it is one; a message another window's solve
    // left ("No answer found.") is none, and the field starts empty.
    EditField6->setText(redox::chosenPotential(Module1.cursor_pos) ? Module1.cursor_pos
                                                                   : QString());
    showGapWarning(s);
    invalidateWindow();
    Module1.doprocess = true;
}

void WindowE::process()
{
    const Integer s = Module1.no2;
    // store() names what it refused, or the gap of the series it stored.
    store(s);
    Module1.trackmessage(QStringLiteral("WindowE.process"));
    if (solvesRedoxFractions(Module1.itype)) {
        // The chosen potential was taken with the form: a refused form
        // leaves the marker of the last taken one; an empty chosen E marks
        // nothing, and neither does a set with a series that holds no taken
        // form.
        if (!redox::setAnswers(Module1)) {
            Module1.icursor = 0;
        } else if (Module1.refusedForms.of(objectName(), s).isEmpty()) {
            Module1.icursor = redox::chosenPotential(Module1.cursor_pos) ? 1 : 0;
        }
    }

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

void WindowE::showGapWarning(Integer s)
{
    showWarning(Label8, hasSpeciesGap(Module1, s) ? gapWarning : QString());
}
