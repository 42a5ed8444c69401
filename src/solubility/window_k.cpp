// The master ion window: open, the set-up by plot type, the series storage
// and the warning of constants it could not take as typed.

#include "solubility/window_k.h"

#include "plot/chosen_value.h"
#include "plot/field_values.h"
#include "plot/strength_fields.h"
#include "shell/core/plot_types.h"
#include "shell/numtext.h"
#include "shell/platform.h"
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
    Module1.Ktext(0, 0, s) = Module1.name(2);
    // The two switches belong to the series: what a box shows is how the
    // series' texts are read (after navigation or Overlay as well), and the
    // coefficients below follow the corrections flag.
    Module1.Kslog(s) = CheckboxExp->isChecked() ? 1 : 0;
    Module1.iDavies(s) = Checkboxf->isChecked() ? 1 : 0;
    for (int i = 0; i < rows; ++i) {
        Module1.Ktext(1, i, s) = EditField1[i]->text();
        Module1.Ktext(2, i, s) = EditField2[i]->text();
        Module1.Ktext(3, i, s) = EditField3[i]->text();
        Module1.Ktext(4, i, s) = EditField4[i]->text();
        Module1.Ktext(5, i, s) = EditField8[i]->text();
    }
    // A refused strength (negative, or with activity coefficients that
    // overflow a single) leaves the series its strength; the warning says so.
    const TypedStrength strength = storeStrength(Editfield9->text(), s);
    const bool strengthRefused = strength.refused();

    Module1.doprocess = false;
    if (Module1.windowFractionisopen
        && zorva::plotType(Module1.itype).solve == zorva::SolveKind::Fractions
        && zorva::plotType(Module1.itype).family == zorva::PlotFamily::MasterIon
        && !strengthRefused) {
        mirrorText(
            controlOf<QLineEdit>(QStringLiteral("WindowFraction"), QStringLiteral("EditField1")),
            Editfield9->text());
    }
    Module1.doprocess = true;
    Module1.davies(s);

    Refusals outOfRange;
    // The chosen pX, named by its caption ("chosen pCl"); a refused one
    // leaves the last valid value.
    if (const Refusal why = takeChosen(Module1, EditField10->text()); why != Refusal::None) {
        outOfRange.append(captionName(StaticText40->text()), why);
    }
    for (Integer k = 1; k <= Module1.no; ++k) {
        Module1.masterion(k) = EditField5->text();
    }
    Module1.constantspeciesname(s) = EditField6->text();
    // Numbers beyond the single range are named in the warning with the
    // constants below.
    Module1.constantspeciesvalue(s)
        = singleOf(EditField7->text(), QStringLiteral("constant species"), outOfRange,
                   Module1.constantspeciesvalue(s));

    if (Module1.no >= 2 && solvesMasterIon(Module1.itype)) {
        for (Integer k = 1; k <= Module1.no; ++k) {
            Module1.ionicstrength(k) = Module1.ionicstrength(s);
            Module1.iDavies(k) = Module1.iDavies(s);
        }
    }

    // Rows. A blank K is no species: no numbers and no legend name (its
    // texts stay as typed). A negative K counts as blank, with the warning;
    // one beyond the single range (or a comma that may group thousands) is
    // refused: the row keeps the constant it held, with the warning. A
    // refused weight, n or m keeps its value as well.
    Module1.nK(s) = 0;
    for (int i = 0; i < rows; ++i) {
        const QString kText = EditField3[i]->text();
        const QString kName = QStringLiteral("K") + Str(i + 1);
        bool limited = false;
        const std::optional<Single> typed = isBlank(kText)
            ? std::nullopt
            : solubility::typedConstant(kText, Module1.Kslog(s), limited);
        // Whether the row is a species, and its constant.
        bool species = typed.has_value();
        Single K = species ? *typed : 0.0f;
        if (const Refusal marks = TypedNumber(kText).marks(); marks != Refusal::None) {
            species = true;
            K = Module1.Ks(1, i, s);
            outOfRange.append(kName, marks);
        } else if (limited) {
            if (species) {
                K = Module1.Ks(1, i, s);
            }
            outOfRange.append(kName);
        }
        const QString row = Str(i + 1);
        if (!species) {
            for (int k = 0; k <= 3; ++k) {
                Module1.Ks(k, i, s) = 0.0f;
            }
            Module1.speciesname(i, s).clear();
            // Nothing reads the row's other numbers, yet a refused one is
            // named as in a row in use.
            nameRefused(EditField1[i]->text(), QStringLiteral("weight ") + row, outOfRange);
            nameRefused(EditField4[i]->text(), QStringLiteral("n") + row, outOfRange);
            nameRefused(EditField8[i]->text(), QStringLiteral("m") + row, outOfRange);
            continue;
        }
        Module1.nK(s) = i;
        if (Module1.Ktext(2, i, s).isEmpty()) {
            Module1.Ktext(2, i, s) = QStringLiteral("Eqn \\") + Str(i + 1);
        }
        Module1.speciesname(i, s) = Module1.Ktext(2, i, s);
        if (isBlank(EditField1[i]->text())) {
            EditField1[i]->setText(QStringLiteral("1"));
            Module1.Ktext(1, i, s) = QStringLiteral("1");
        }
        Module1.Ks(1, i, s) = K;
        Module1.Ks(0, i, s) = singleOf(EditField1[i]->text(), QStringLiteral("weight ") + row,
                                       outOfRange, Module1.Ks(0, i, s));
        if (drawsDistribution(Module1.itype) && Module1.Ks(0, i, s) == 0.0f) {
            Module1.speciesname(i, s).clear();
        }
        Module1.Ks(2, i, s) = singleOf(EditField4[i]->text(), QStringLiteral("n") + row, outOfRange,
                                       Module1.Ks(2, i, s));
        Module1.Ks(3, i, s) = singleOf(EditField8[i]->text(), QStringLiteral("m") + row, outOfRange,
                                       Module1.Ks(3, i, s));
    }
    if (strengthRefused) {
        outOfRange.append(QStringLiteral("ionic strength"), strength.why());
    }
    setWarning(refusalWarning(outOfRange));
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
    EditField10->setText(Module1.cursor_pos);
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
