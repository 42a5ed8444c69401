// The acid dissociation constants window: open and close, the series storage,
// processing with the hydrogen-ion solve, the activity-correction controls,
// the series navigator and the command buttons.

#include "acidbase/window_ka.h"

#include "acidbase/acid_series.h"
#include "acidbase/ka_companions.h"
#include "plot/chosen_value.h"
#include "plot/core/fractions.h"
#include "plot/corrections.h"
#include "plot/strength_fields.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/processing.h"
#include "shell/shared_state.h"
#include "shell/warning_fit.h"
#include "shell/window1.h"
#include "shell/window_table.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// A note that holds a double's full text (up to 17 digits) can be wider than
// its one-line box: its font shrinks, to 9 px at the least, until the whole
// text shows. The window's own font, in the note's weight, is the start.
void fitOneLine(QLabel *label)
{
    QFont font = label->parentWidget()->font();
    font.setBold(label->font().bold());
    int pixels = QFontInfo(font).pixelSize();
    font.setPixelSize(pixels);
    while (pixels > 9 && QFontMetrics(font).horizontalAdvance(label->text()) > label->width()) {
        font.setPixelSize(--pixels);
    }
    label->setFont(font);
}

} // namespace

KaLayout kaLayout(Integer code)
{
    if (zorva::editsLigandAcid(code)) {
        return KaLayout::LigandAcid;
    }
    if (!zorva::isAcidBase(code)) {
        return KaLayout::None;
    }
    if (zorva::isTitration(code)) {
        return KaLayout::Titration;
    }
    if (zorva::isSolvePH(code)) {
        return KaLayout::SolvePH;
    }
    if (zorva::isSolveAlpha(code)) {
        return KaLayout::SolveAlpha;
    }
    return zorva::plotType(code).style == zorva::PlotStyle::Distribution ? KaLayout::Distribution
                                                                         : KaLayout::LogConc;
}

KaCompanions &kaCompanions()
{
    static KaCompanions companions;
    return companions;
}

WindowKa::WindowKa()
    : InputWindow(QStringLiteral("WindowKa"), QStringLiteral("Acid Dissociation Constants"),
                  ownWidth, ownHeight)
{
    buildKaForm();
    connectHandlers();
}

bool &WindowKa::openFlag()
{
    return Module1.windowKaisopen;
}

QString WindowKa::kwText(double Kw, bool logMode)
{
    if (!(Kw > 0.0) || !std::isfinite(Kw)) {
        return logMode ? QStringLiteral("-14") : QStringLiteral("1e-14");
    }
    if (logMode) {
        return Str(static_cast<Single>(std::log(Kw) / std::log(10.0)));
    }
    return Str(Kw);
}

void WindowKa::open()
{
    recolourWarnings({Label4, Label5, Label11, Label12});

    // Left of the other-metal window, else of the metal-ligand window, else
    // beside the main window.
    if (Module1.windowBufferKfisopen) {
        Label10->show();
    }
    placeBeside(
        {Module1.windowBufferKfisopen ? openWindow(QStringLiteral("WindowBufferKf")) : nullptr,
         Module1.windowKfisopen ? openWindow(QStringLiteral("WindowKf")) : nullptr});

    wDavies(Module1.no2);
    refillAndApply(
        [this] {
            Module1.mytitle(0) = Module1.name(0);
            setUpByType();
        },
        [this] { PushButton4_Action(); }); // Apply pressed in code
}

void WindowKa::setUpByType()
{
    const Integer s = Module1.no2;

    // Log switch and Kw field: the field shows the stored number.
    const bool logMode = Module1.Kalog(s) == 1;
    CheckboxLogK->setChecked(logMode);
    EditFieldKw->setText(kwText(Module1.Kw(s), logMode));

    // Radios; the handler moves a Solve-pair code to match, read below.
    if (Module1.ab(s) == 1) {
        RadioButton1[1]->setChecked(true);
    } else {
        RadioButton1[0]->setChecked(true);
    }
    const Integer code = Module1.itype;

    auto show = [](std::initializer_list<QWidget *> ws, bool on) {
        for (QWidget *w : ws) {
            w->setVisible(on);
        }
    };
    auto plotStyleRadios = [this, &show] {
        show({GroupBox1, RadioButton1[0], RadioButton1[1]}, true);
        GroupBox1->resize(190, GroupBox1->height());
        GroupBox1->setTitle(QStringLiteral("Plot style"));
        RadioButton1[0]->setText(QStringLiteral("distribution"));
        RadioButton1[1]->setText(QStringLiteral("log conc"));
    };

    switch (kaLayout(code)) {
    case KaLayout::Distribution:
        show({StaticText13, EditField11, StaticText11, EditField9}, false);
        show({StaticText1, EditField1}, Module1.ibuffercap == 1);
        CheckboxBuffer->setChecked(Module1.ibuffercap == 1);
        break;
    case KaLayout::LogConc:
        show({StaticText1, EditField1, CheckboxKw}, true);
        show({StaticText13, EditField11, StaticText11, EditField9}, false);
        CheckboxKw->setChecked(Module1.iKw == 1);
        CheckboxBuffer->setChecked(Module1.ibuffercap == 1);
        break;
    case KaLayout::Titration:
        if (zorva::isSplitTitration(code)) {
            CheckboxKw->show();
            CheckboxKw->setChecked(Module1.iKw == 1);
        }
        if (zorva::isStackedTitration(code)) {
            setCaption(StaticText1,
                       QStringLiteral("Titrant and analyte") + Module1.CR
                           + QStringLiteral("will have same mol/L") + Module1.CR
                           + QStringLiteral("(see key on plot)"));
        } else {
            show({StaticText1, EditField1, StaticText9, EditField8, BevelButtonKeep}, true);
            setCaption(StaticText1, QStringLiteral("Initial analyte, mol/L"));
        }
        show({StaticText1, StaticText10, StaticText11, EditField9, EditField10, CheckboxmL,
              GroupBox1, RadioButton1[0], RadioButton1[1]},
             true);
        if (Module1.imL == 1) {
            show({StaticText15, EditField12}, true);
        }
        show({StaticText13, EditField11}, false);
        GroupBox1->resize(205, GroupBox1->height());
        CheckboxmL->setChecked(Module1.imL == 1);
        CheckboxBuffer->setChecked(Module1.ibuffercap == 1);
        break;
    case KaLayout::SolvePH:
        show({StaticText1, StaticText10, StaticText11, EditField1, EditField9, EditField10}, true);
        show({StaticText13}, false);
        plotStyleRadios();
        CheckboxBuffer->setChecked(Module1.ibuffercap == 1);
        break;
    case KaLayout::SolveAlpha:
        show({PushButton6, StaticText1, StaticText11, StaticText13, EditField1, EditField9,
              EditField11},
             true);
        plotStyleRadios();
        if (zorva::plotType(code).style == zorva::PlotStyle::Distribution) {
            show({StaticText1, EditField1}, false);
        }
        StaticText13->setText(QStringLiteral("Chosen pH"));
        CheckboxBuffer->setChecked(Module1.ibuffercap == 1);
        break;
    case KaLayout::LigandAcid:
        show({StaticText13, EditField11, StaticText14, Checkboxf}, true);
        show({BevelButtonHelp, CheckboxBuffer}, false);
        setWindowTitle(QStringLiteral("Ligand Acid Dissociation Constants"));
        StaticText13->setText(QStringLiteral("Fixed pH"));
        break;
    case KaLayout::None:
        break;
    }
}

void WindowKa::setCaption(QWidget *w, const QString &composed)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(displayText(composed));
    }
}

void WindowKa::setWarning(const QString &text)
{
    // Wrapped onto as many lines as it needs, growing upwards from the
    // window's bottom edge through the free corner left of the example
    // buttons, up to just below the plot-style or titrant group (bottom at
    // 468), the lowest control on the left in every layout.
    showWarningIn(Label11, text, QRect(7, 470, 165, 39));
}

void WindowKa::store(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowKa.store"));
    // The form is stored whole or not at all: a refused field leaves the
    // series as the last taken form left it, and is named in the warning.
    FormStore form(objectName(), s);
    Module1.Kalog(s) = CheckboxLogK->isChecked() ? 1 : 0;
    Refusals outOfRange;
    // The total is named by its caption ("total acid", "initial analyte").
    Module1.C(s) = quantityOf(EditField1->text(),
                              captionName(StaticText1->text().section(QLatin1Char(','), 0, 0)),
                              outOfRange, Module1.C(s));
    Module1.B(s)
        = quantityOf(EditField8->text(), QStringLiteral("titrant"), outOfRange, Module1.B(s));
    Module1.chargeH(s)
        = chargeOf(EditField9->text(), QStringLiteral("charge"), outOfRange, Module1.chargeH(s));
    Module1.counter(s) = chargeOf(EditField10->text(), QStringLiteral("spectator ion charge"),
                                  outOfRange, Module1.counter(s));
    // The chosen-pH text is the Solve marker of the acid-base types only; in
    // the metal-ligand types it is the ligand's fixed pH and must not move the
    // marker of the free-ligand solve.
    // A refused one (named when shown) leaves the last valid chosen pH.
    const Refusal chosen = zorva::isAcidBase(Module1.itype)
        ? takeChosen(Module1, EditField11->text())
        : TypedNumber(EditField11->text()).asSingle();
    if (shown(EditField11) && chosen != Refusal::None) {
        // Named by its caption: "chosen pH" or "fixed pH", or, where the
        // paint draws it with activity corrections, "chosen −log[H+]".
        const QString caption = Checkboxf->isChecked()
            ? StaticText13->text().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ')
                + Module1.symbol_minus + QStringLiteral("log[H+]")
            : StaticText13->text();
        outOfRange.append(captionName(caption), chosen);
    }
    Module1.mL(s) = quantityOf(EditField12->text(), QStringLiteral("initial volume"), outOfRange,
                               Module1.mL(s));
    // A refused strength (negative, or with activity coefficients that
    // overflow a single) leaves the series its strength; the warning says so.
    const TypedStrength strength = storeStrength(EditField13->text(), s);
    const bool strengthRefused = strength.refused();

    // A charge too large for activity corrections switches them off; the
    // box follows once the form is taken (a refused form changes nothing but
    // the warning).
    const bool chargeBeyond = std::abs(Module1.chargeH(s)) > zorva::kMaxCharge
        || std::abs(Module1.counter(s)) > zorva::kMaxCharge;
    if (Checkboxf->isChecked()) {
        Module1.iDavies(s) = chargeBeyond ? 0 : 1;
    }

    // Constants: 10^value in log mode, the value itself otherwise; blank = none.
    const bool logMode = Module1.Kalog(s) == 1;
    for (int j = 1; j <= 6; ++j) {
        const Single kept = Module1.Ka(j, s);
        Module1.Ka(j, s) = 0.0f;
        const QString text = EditField2[j - 1]->text();
        if (text.isEmpty()) {
            continue;
        }
        const TypedNumber read(text);
        if (read.marks() != Refusal::None) {
            // Refused: the constant the series held stays.
            Module1.Ka(j, s) = kept;
            outOfRange.append(QStringLiteral("Ka") + Str(j), read.marks());
            continue;
        }
        const double v = logMode ? std::pow(10.0, read.value()) : read.value();
        if (v < 0.0) {
            // A dissociation constant is positive; a negative one puts poles
            // into the fractions (their denominator crosses zero).
            Module1.Ka(j, s) = kept;
            outOfRange.append(QStringLiteral("Ka") + Str(j), Refusal::Negative);
            continue;
        }
        bool limited = false;
        Module1.Ka(j, s) = toConstant(v, !logMode, limited);
        if (limited) {
            // Refused: the constant the series held stays.
            Module1.Ka(j, s) = kept;
            outOfRange.append(QStringLiteral("Ka") + Str(j));
        }
    }
    if (!EditFieldKw->text().isEmpty()) {
        const QString text = EditFieldKw->text();
        const TypedNumber read(text);
        const double v = read.value();
        // A text beyond the double range reads as the largest double, and 10
        // to a log beyond it is infinite: both are refused (limited), as an
        // unclear comma is.
        bool limited = false;
        const double Kw = toDoubleConstant(logMode ? std::pow(10.0, v) : v, true, limited);
        if (read.marks() == Refusal::None && !limited && std::isfinite(Kw) && Kw > 0.0) {
            Module1.Kw(s) = Kw;
        } else {
            // Pure water at pH 0 or no water at all would follow: keep the
            // series' own Kw, or the default when it has none.
            outOfRange.append(QStringLiteral("Kw"), read.marks());
            if (!(Module1.Kw(s) > 0.0) || !std::isfinite(Module1.Kw(s))) {
                Module1.Kw(s) = 1e-14;
            }
        }
    }
    if (strengthRefused) {
        outOfRange.append(QStringLiteral("ionic strength"), strength.why());
    }
    setWarning(refusalWarning(outOfRange));
    if (!form.finish(outOfRange)) {
        return;
    }
    if (Checkboxf->isChecked() && chargeBeyond) {
        const CorrectionsAsked asked = askCorrections(
            this,
            {{TypedCharge::ProtonatedSpecies, Module1.chargeH(s), EditField9->text()},
             {TypedCharge::SpectatorIon, Module1.counter(s), EditField10->text()}});
        if (asked == CorrectionsAsked::WindowClosed) {
            return; // closed while the box stood: nothing of it is left to touch
        }
        Checkboxf->setChecked(false);
    }

    Module1.nK(s) = 0;
    for (int j = 1; j <= 6; ++j) {
        if (Module1.Ka(j, s) > 0.0f) {
            Module1.nK(s) = j;
        }
    }
    // The species labels follow the constants and the charge at once, so a
    // keep record prints them whether or not the fraction table has drawn.
    acidbase::composeAcidLabels(Module1, s);

    Module1.Katext(0, s) = Module1.name(0);
    Module1.Katext(1, s) = EditField1->text();
    for (int j = 0; j < 6; ++j) {
        Module1.Katext(j + 2, s) = EditField2[j]->text();
    }
    Module1.Katext(8, s) = EditField8->text();
    Module1.Katext(9, s) = EditField9->text();
    Module1.Katext(10, s) = EditField10->text();
    Module1.Katext(11, s) = EditField11->text();
    Module1.Katext(12, s) = EditField12->text();
    Module1.Katext(13, s) = EditFieldKw->text();

    Module1.ab(s) = RadioButton1[0]->isChecked() ? -1 : 1;

    // Mirror the ionic strength into the open companions, processing suspended.
    {
        const ProcessingSuspended suspended;
        mirrorStrength(objectName(), EditField13->text());
    }

    Module1.davies(s);

    // The series of a hydrogen-ion solve are solutes of one solution.
    if (zorva::isSolvePH(Module1.itype) && Module1.no >= 2) {
        for (Integer l = 1; l <= Module1.no; ++l) {
            Module1.ionicstrength(l) = Module1.ionicstrength(s);
            Module1.iDavies(l) = Module1.iDavies(s);
        }
    }
}

void WindowKa::retrieve(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowKa.retrieve"));
    const ProcessingSuspended suspended;
    CheckboxLogK->setChecked(Module1.Kalog(s) == 1);
    const bool corrected = Module1.iDavies(s) == 1;
    Checkboxf->setChecked(corrected);
    StaticText20->setVisible(corrected);
    EditField13->setVisible(corrected);
    Module1.name(0) = Module1.Katext(0, s);
    EditField1->setText(Module1.Katext(1, s));
    for (int j = 0; j < 6; ++j) {
        EditField2[j]->setText(Module1.Katext(j + 2, s));
    }
    EditField8->setText(Module1.Katext(8, s));
    EditField9->setText(Module1.Katext(9, s));
    EditField10->setText(Module1.Katext(10, s));

    // The chosen pH from the stored [H+], so a solved pH shows three decimals;
    // a series whose [H+] was never set shows its chosen pH as typed.
    const Double H = Module1.H(s);
    if (H > 0.0 && std::isfinite(H)) {
        EditField11->setText(Format(-std::log10(H), QStringLiteral("-##.000")));
    } else {
        EditField11->setText(Module1.Katext(11, s));
    }
    if (zorva::isMetalLigand(Module1.itype)) {
        EditField11->setText(Module1.Kftext(11, s));
    }
    EditField12->setText(Module1.Katext(12, s));
    EditField13->setText(Str(Module1.ionicstrength(s)));
    EditFieldKw->setText(Module1.Katext(13, s));
    if (Module1.ab(s) == -1) {
        RadioButton1[0]->setChecked(true);
    } else {
        RadioButton1[1]->setChecked(true);
    }
    invalidateWindow();
}

void WindowKa::process()
{
    const Integer s = Module1.no2;
    const WindowWatch watch(this);
    store(s);
    if (watch.gone()) {
        return; // closed while a box of store stood
    }
    Module1.trackmessage(QStringLiteral("WindowKa.process"));

    Label4->setVisible(Module1.C(s) <= 0.0f && shown(EditField1));
    Label5->setVisible(Module1.B(s) <= 0.0f && shown(EditField8));
    Label12->setVisible(Module1.imL == 1 && Module1.mL(s) <= 0.0f && shown(EditField12));

    const Integer t = Module1.itype;
    if (zorva::isSolvePH(t)) {
        solveHydrogen();
    } else if (zorva::isSolveAlpha(t)) {
        // The chosen pH was taken with the form (store); a refused form
        // leaves the marker of the last taken one, and a series that holds
        // no taken form shows none.
        if (!seriesAnswers(Module1, s)) {
            Module1.icursor = 0;
        } else if (Module1.refusedForms.of(objectName(), s).isEmpty()) {
            Module1.icursor = 1;
        }
    } else if (zorva::editsLigandAcid(t) && Module1.refusedForms.of(objectName(), s).isEmpty()) {
        // A refused ligand acid reaches no other window: the metal-ligand
        // window keeps the fraction of the last taken form.
        ligandFraction();
    }

    KaCompanions &companions = kaCompanions();
    if (Module1.windowAlphaisopen) {
        if (companions.alphaRetrieve) {
            companions.alphaRetrieve(Module1.no2);
        }
        if (companions.alphaProcess) {
            companions.alphaProcess();
        }
    }
    if (Module1.windowBufferKfisopen && companions.bufferKfWDavies) {
        companions.bufferKfWDavies(Module1.no2);
    }
    if (Module1.doprocess) {
        invalidateWindow();
    }
    if (Module1.windowTitleisopen) {
        repaintWindow(WindowId::Title);
    }
    if (zorva::isAcidBase(Module1.itype)) {
        Window1::get()->invalidate();
    }
}

void WindowKa::solveHydrogen()
{
    acidbase::solveHydrogen(Module1);
}

void WindowKa::ligandFraction()
{
    const Integer s = Module1.no2;
    Module1.H(s) = 1.0;
    if (!EditField11->text().isEmpty()) {
        // Kept within single range: the fraction function takes a Single [H+].
        const double pH = std::clamp(fieldValue(EditField11->text()), -38.0, 38.0);
        Module1.H(s) = std::pow(10.0, -pH);
    } else if (zorva::isMetalLigand(Module1.itype)) {
        // A blank fixed pH counts as pH 0, where a ligand such as EDTA is
        // almost wholly protonated: say so below what store() reported.
        const QString required = QStringLiteral("Fixed pH required");
        const QString shown = warningOf(Label11);
        setWarning(!shown.isEmpty() ? shown + QLatin1Char('\n') + required : required);
    }
    Module1.alpha(static_cast<Single>(Module1.H(s)), s);
    const Integer n = std::clamp<Integer>(Module1.nK(s), 0, 6);
    // The metal-ligand window holds the fraction as a Single: the text that
    // reads back to that single, not the 17 digits of the double sum.
    const QString fraction = Str(static_cast<Single>(Module1.a(n)));
    setCaption(StaticText14, QStringLiteral("Fraction fully deprotonated = ") + fraction);
    fitOneLine(StaticText14);
    if (Module1.windowKfisopen) {
        if (auto *caption
            = controlOf<QLabel>(QStringLiteral("WindowKf"), QStringLiteral("StaticText10"))) {
            caption->setText(QStringLiteral("Fraction of free ligand fully deprotonated at pH ")
                             + Str(static_cast<Single>(-std::log10(Module1.H(s)))));
        }
        mirrorText(controlOf<QLineEdit>(QStringLiteral("WindowKf"), QStringLiteral("EditField9")),
                   fraction);
        // The ligand charge stays the one typed in the metal-ligand window:
        // the acid here may be blank or only partly typed, and a charge worked
        // out from it (fully protonated charge less the protons) would replace
        // what the user typed for the complexes' activity corrections.
        if (kaCompanions().kfWDavies) {
            kaCompanions().kfWDavies(s);
        }
    }
}

void WindowKa::wDavies(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowKa.wDavies"));
    {
        const ProcessingSuspended suspended;
        const bool on = Module1.iDavies(s) == 1;
        Checkboxf->setChecked(on);
        const std::array<QWidget *, 4> rows = {StaticText20, EditField13, StaticText11, EditField9};
        for (QWidget *w : rows) {
            w->setVisible(on);
        }
    }
    const Integer t = Module1.itype;
    const KaLayout layout = kaLayout(t);
    if (layout == KaLayout::Titration || layout == KaLayout::SolvePH) {
        StaticText11->show();
        EditField9->show();
        StaticText10->show();
        EditField10->show();
    } else if (layout == KaLayout::SolveAlpha) {
        StaticText11->show();
        EditField9->show();
    }
}

void WindowKa::overlay()
{
    const Integer t = Module1.itype;
    showNavigator(GroupBox2, PushButton2, StaticText16, PushButton3,
                  zorva::isAcidBase(t) && !zorva::isStackedTitration(t));
}

void WindowKa::PushButton1_Action()
{
    close();
}

void WindowKa::PushButton4_Action()
{
    if (!Module1.doprocess) {
        return;
    }
    const WindowWatch watch(this);
    process();
    if (watch.gone()) {
        return; // closed while a box of its store stood: the companions stay as they are
    }
    if (!Module1.refusedForms.of(objectName(), Module1.no2).isEmpty()) {
        // A refused form changes nothing but the warning: the metal-ligand
        // windows are not applied on its account.
        return;
    }
    if (Module1.windowKfisopen && kaCompanions().kfProcess) {
        kaCompanions().kfProcess();
    }
    if (Module1.windowBufferKfisopen && kaCompanions().bufferKfProcess) {
        kaCompanions().bufferKfProcess();
    }
}

void WindowKa::PushButton2_Action()
{
    stepSeries(-1);
}

void WindowKa::PushButton3_Action()
{
    stepSeries(+1);
}

void WindowKa::PushButton6_Action()
{
    process(); // whatever Module1.doprocess holds
    if (!Module1.windowAlphaisopen) {
        showWindow(WindowId::Alpha);
    }
}

void WindowKa::BevelButtonKeep_Action()
{
    const WindowWatch watch(this);
    PushButton4_Action();
    if (watch.gone()) {
        return; // closed while a box of Apply stood: no record of a form left behind
    }
    if (zorva::isSolveAlpha(Module1.itype) && !Module1.windowAlphaisopen) {
        // The record of these types prints the species labels of the table.
        showWindow(WindowId::Alpha);
    }
    Module1.textfile(Module1.itype);
}

void WindowKa::BevelButtonHelp_Action()
{
    showWindow(WindowId::Message);
}
