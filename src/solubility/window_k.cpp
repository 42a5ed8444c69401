// The master ion window: open, the set-up by plot type, the series storage
// and the warning of constants it could not take as typed.

#include "solubility/window_k.h"

#include "plot/chosen_value.h"
#include "plot/strength_fields.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/processing.h"
#include "shell/shared_state.h"
#include "shell/warning_fit.h"
#include "solubility/master_series.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace {

void setShown(std::initializer_list<QWidget *> ws, bool on)
{
    for (QWidget *w : ws) {
        w->setVisible(on);
    }
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The master-ion codes whose plot draws fractions weighted by the rows'
// weights (21, 25, 27); only there does a weight of 0 drop a legend name.
bool drawsDistribution(Integer code)
{
    const zorva::PlotType &t = zorva::plotType(code);
    return t.family == zorva::PlotFamily::MasterIon && t.style == zorva::PlotStyle::Distribution;
}

// The Solve pair of the master ion itself (25, 26): its series are solutes
// of one solution, sharing the ionic strength and the corrections flag.
bool solvesMasterIon(Integer code)
{
    const zorva::PlotType &t = zorva::plotType(code);
    return t.family == zorva::PlotFamily::MasterIon && t.solve == zorva::SolveKind::Concentration;
}

} // namespace

WindowK::WindowK()
    : InputWindow(QStringLiteral("WindowK"), QStringLiteral("Master ion equilibria"), wideWidth,
                  ownHeight)
{
    buildKForm();
    connectHandlers();
}

bool &WindowK::openFlag()
{
    return Module1.windowKisopen;
}

QString WindowK::chosenCaption(const QString &masterIon, bool corrected)
{
    const QString stem
        = masterIon.isEmpty() ? QStringLiteral("X") : solubility::masterStem(Module1, masterIon);
    return corrected ? QStringLiteral("Chosen -log[") + stem + QLatin1Char(']')
                     : QStringLiteral("Chosen p") + stem;
}

void WindowK::open()
{
    recolourWarnings({Label11});
    // Opens narrow: the constant-species column shows once one is named.
    setFormSize({narrowWidth, ownHeight});
    placeBesideMain();

    wDavies(Module1.no2);
    refillAndApply(
        [this] {
            Module1.mytitle(2) = Module1.name(2);
            const Integer s = Module1.no2;
            CheckboxExp->setChecked(Module1.Kslog(s) == 1);
            // The form selects "distribution"; selecting "log conc" runs the
            // radio handler, which moves a Solve code to its Log C partner.
            if (Module1.ab(s) == 1) {
                RadioButton1[1]->setChecked(true);
            }
            setUpByType();
        },
        [this] { process(); });
}

void WindowK::setUpByType()
{
    const zorva::PlotType &t = zorva::plotType(Module1.itype);
    if (t.family != zorva::PlotFamily::MasterIon) {
        return;
    }
    if (t.solve != zorva::SolveKind::None) {
        setShown({GroupBox1, RadioButton1[0], RadioButton1[1]}, true);
    }
    if (t.solve == zorva::SolveKind::Fractions) {
        setShown({EditField10, StaticText40, PushButton6}, true);
    }
    if (t.style == zorva::PlotStyle::LogConc) {
        StaticText1->hide();
        Line2->hide();
        for (QLineEdit *weight : EditField1) {
            weight->hide();
        }
    }
}

void WindowK::setWarning(const QString &text)
{
    // Right of the exponents box, above the first row: two lines, as wide
    // as the window is (the constant-species columns widen it).
    showWarningIn(Label11, text, QRect(282, 54, formSize().width() - 284, 26), Qt::TopEdge);
}

void WindowK::store(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowK.store"));
    // The form is stored whole or not at all: a refused field leaves every
    // series, the constants, the legend and the marker as the last taken
    // form left them, and is named in the warning.
    FormStore form(objectName(), s);
    Module1.Ktext(0, 0, s) = Module1.name(2);
    // The two switches belong to the series: what a box shows is how the
    // series' texts are read (after navigation or Overlay as well), and the
    // coefficients below follow the corrections flag.
    Module1.Kslog(s) = CheckboxExp->isChecked() ? 1 : 0;
    Module1.iDavies(s) = Checkboxf->isChecked() ? 1 : 0;
    for (int i = 0; i < rows; ++i) {
        Module1.Ktext(1, i, s) = EditField1[i]->text();
        // A name without the characters nobody sees (as pasted).
        Module1.Ktext(2, i, s) = visibleText(EditField2[i]->text());
        Module1.Ktext(3, i, s) = EditField3[i]->text();
        Module1.Ktext(4, i, s) = EditField4[i]->text();
        Module1.Ktext(5, i, s) = EditField8[i]->text();
    }
    // A refused strength (negative, or with activity coefficients that
    // overflow a single) leaves the series its strength; the warning says so.
    const TypedStrength strength = storeStrength(Editfield9->text(), s);

    Refusals outOfRange;
    // The chosen pX, named by its caption ("chosen pCl") where it is shown
    // (the species types); elsewhere it holds the solve's answer, which the
    // solve writes again.
    if (const Refusal why = takeChosen(Module1, EditField10->text());
        why != Refusal::None && shown(EditField10)) {
        outOfRange.append(captionName(StaticText40->text()), why);
    }
    for (Integer k = 1; k <= Module1.no; ++k) {
        Module1.masterion(k) = visibleText(EditField5->text());
    }
    Module1.constantspeciesname(s) = visibleText(EditField6->text());
    // A concentration, mol/L: a negative one is refused as well.
    Module1.constantspeciesvalue(s)
        = quantityOf(EditField7->text(), QStringLiteral("constant species"), outOfRange,
                     Module1.constantspeciesvalue(s));

    // Rows. A blank K is no species: no numbers and no legend name (its
    // texts stay as typed). A K that is not one number, a negative plain K
    // and one beyond the single range are refused, as a refused weight, n
    // or m is; a row that is no species has its numbers named too.
    // The powers of the master ion and the constant species are named by
    // the factor the form writes before them ("x [Cl-]") and the row:
    // "[Cl-] 2"; "n2" and "m2" while the species' name is blank.
    const auto powerName = [](const QLineEdit *species, const QString &blank, const QString &row) {
        const QString name = visibleText(species->text()).trimmed();
        return name.isEmpty() ? blank + row : QLatin1Char('[') + name + QStringLiteral("] ") + row;
    };
    Module1.nK(s) = 0;
    for (int i = 0; i < rows; ++i) {
        const QString kText = EditField3[i]->text();
        const QString row = Str(i + 1);
        const QString nName = powerName(EditField5, QStringLiteral("n"), row);
        const QString mName = powerName(EditField6, QStringLiteral("m"), row);
        // The constant follows "= 10" as its exponent where the exponents
        // box is ticked: a log K.
        const QString kName
            = (CheckboxExp->isChecked() ? QStringLiteral("Log K") : QStringLiteral("K")) + row;
        bool limited = false;
        const std::optional<Single> typed = isBlank(kText)
            ? std::nullopt
            : solubility::typedConstant(kText, Module1.Kslog(s), limited);
        if (const Refusal marks = TypedNumber(kText).marks(); marks != Refusal::None) {
            outOfRange.append(kName, marks);
        } else if (limited) {
            outOfRange.append(kName);
        }
        // An empty weight counts as 1 (written into the field once the form
        // is taken).
        const QString weight
            = isBlank(EditField1[i]->text()) ? QStringLiteral("1") : EditField1[i]->text();
        if (!typed.has_value()) {
            for (int k = 0; k <= 3; ++k) {
                Module1.Ks(k, i, s) = 0.0f;
            }
            Module1.speciesname(i, s).clear();
            nameRefused(EditField1[i]->text(), QStringLiteral("number in distribution ") + row,
                        outOfRange);
            nameRefused(EditField4[i]->text(), nName, outOfRange);
            nameRefused(EditField8[i]->text(), mName, outOfRange);
            continue;
        }
        Module1.nK(s) = i;
        if (Module1.Ktext(2, i, s).isEmpty()) {
            Module1.Ktext(2, i, s) = QStringLiteral("Eqn \\") + row;
        }
        Module1.speciesname(i, s) = Module1.Ktext(2, i, s);
        Module1.Ktext(1, i, s) = weight;
        Module1.Ks(1, i, s) = *typed;
        Module1.Ks(0, i, s) = singleOf(weight, QStringLiteral("number in distribution ") + row,
                                       outOfRange, Module1.Ks(0, i, s));
        if (drawsDistribution(Module1.itype) && Module1.Ks(0, i, s) == 0.0f) {
            Module1.speciesname(i, s).clear();
        }
        Module1.Ks(2, i, s)
            = singleOf(EditField4[i]->text(), nName, outOfRange, Module1.Ks(2, i, s));
        Module1.Ks(3, i, s)
            = singleOf(EditField8[i]->text(), mName, outOfRange, Module1.Ks(3, i, s));
    }
    if (strength.refused()) {
        outOfRange.append(QStringLiteral("ionic strength"), strength.why());
    }
    setWarning(refusalWarning(outOfRange));
    if (!form.finish(outOfRange)) {
        return;
    }

    // The form is taken: the empty weights of its species read 1.
    for (int i = 0; i < rows; ++i) {
        if (Module1.Ktext(1, i, s) != EditField1[i]->text()) {
            const ProcessingSuspended suspended;
            EditField1[i]->setText(Module1.Ktext(1, i, s));
        }
    }
    if (Module1.windowFractionisopen
        && zorva::plotType(Module1.itype).solve == zorva::SolveKind::Fractions
        && zorva::plotType(Module1.itype).family == zorva::PlotFamily::MasterIon) {
        const ProcessingSuspended suspended;
        mirrorText(
            controlOf<QLineEdit>(QStringLiteral("WindowFraction"), QStringLiteral("EditField1")),
            Editfield9->text());
    }
    Module1.davies(s);
    if (Module1.no >= 2 && solvesMasterIon(Module1.itype)) {
        for (Integer k = 1; k <= Module1.no; ++k) {
            Module1.ionicstrength(k) = Module1.ionicstrength(s);
            Module1.iDavies(k) = Module1.iDavies(s);
        }
    }
}

void WindowK::retrieve(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowK.retrieve"));
    Module1.doprocess = false;
    Module1.name(2) = Module1.Ktext(0, 0, s);
    EditField5->setText(Module1.masterion(s));
    EditField6->setText(Module1.constantspeciesname(s));
    EditField7->setText(Str(Module1.constantspeciesvalue(s)));
    Editfield9->setText(Str(Module1.ionicstrength(s)));
    // Only a number: a failed solve's message is no chosen pX.
    EditField10->setText(TypedNumber(Module1.cursor_pos).taken() ? Module1.cursor_pos : QString());
    for (int i = 0; i < rows; ++i) {
        EditField1[i]->setText(Module1.Ktext(1, i, s));
        EditField2[i]->setText(Module1.Ktext(2, i, s));
        EditField3[i]->setText(Module1.Ktext(3, i, s));
        EditField4[i]->setText(Module1.Ktext(4, i, s));
        EditField8[i]->setText(Module1.Ktext(5, i, s));
    }
    // The switches of the series come back with it, so its texts read as
    // they were typed; wDavies leaves processing on, so suspend it again.
    CheckboxExp->setChecked(Module1.Kslog(s) == 1);
    wDavies(s);
    Module1.doprocess = false;
    invalidateWindow();
    Module1.doprocess = true;
}
