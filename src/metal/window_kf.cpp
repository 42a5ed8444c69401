// The metal-ligand formation constants window: open, the set-up by plot
// type, the series storage, processing with the free-ligand solve, the
// activity-correction controls, the series navigator and the command buttons.

#include "metal/window_kf.h"

#include "metal/kf_companions.h"
#include "metal/metal_series.h"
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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

void setShown(std::initializer_list<QWidget *> ws, bool on)
{
    for (QWidget *w : ws) {
        w->setVisible(on);
    }
}

// The pH text of a stored [H+] (mol/L): "14" for an [H+] that gives no pH.
QString pHText(Double H)
{
    if (!(H > 0.0) || !std::isfinite(H)) {
        return QStringLiteral("14");
    }
    return Format(-std::log10(H), QStringLiteral("-##.000"));
}

// Whether a stored text holds one finite number and nothing else.
bool isFiniteNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok); // C locale
    return ok && std::isfinite(v);
}

} // namespace

KfLayout kfLayout(Integer code)
{
    if (!zorva::isMetalLigand(code)) {
        return KfLayout::None;
    }
    if (zorva::isStackedTitration(code)) {
        return KfLayout::StackedTitration;
    }
    if (zorva::isTitration(code)) {
        return KfLayout::Titration;
    }
    if (zorva::isSolveLigand(code)) {
        return KfLayout::SolveLigand;
    }
    if (zorva::isSolveDelta(code)) {
        return KfLayout::SolveDelta;
    }
    return zorva::plotType(code).style == zorva::PlotStyle::Distribution ? KfLayout::Distribution
                                                                         : KfLayout::LogConc;
}

KfCompanions &kfCompanions()
{
    static KfCompanions companions;
    return companions;
}

WindowKf::WindowKf()
    : InputWindow(QStringLiteral("WindowKf"), QStringLiteral("Metal Ligand Formation Constants"),
                  ownWidth, ownHeight)
{
    buildKfForm();
    connectHandlers();
}

bool &WindowKf::openFlag()
{
    return Module1.windowKfisopen;
}

void WindowKf::composeTitle()
{
    const Integer s = Module1.no2;
    QString title = Module1.name(1);
    if (Module1.aN(s) < 1.0f) {
        title += QStringLiteral(", ") + Module1.name(0) + QStringLiteral(" titrant protonation");
    }
    if (Module1.F0prime(s) > 1.0) {
        title += QStringLiteral(", ") + Module1.name(5) + QStringLiteral(" buffer complexation");
    }
    Module1.mytitle(1) = title;
}

void WindowKf::open()
{
    recolourWarnings({Label4, Label5, Label11, Label12});
    // Always against the main window, whatever other input windows are open.
    placeBesideMain();

    wDavies(Module1.no2);
    refillAndApply(
        [this] {
            composeTitle();
            const Integer s = Module1.no2;
            // The switches of the shown series; their handlers set their
            // flags and, for the radios, the code of a Solve pair, read below.
            CheckboxLogK->setChecked(Module1.Kflog(s) == 1);
            CheckboxpL->setChecked(Module1.pLog(s) == 1);
            RadioButton1[Module1.ab(s) == 1 ? 1 : 0]->setChecked(true);
            // The heading follows the box even when setting it changed nothing.
            StaticText8->setText(
                CheckboxLogK->isChecked()
                    ? QStringLiteral("Log K values (leave blank if no value)")
                    : QStringLiteral("K values (may use E notation, leave blank if no value)"));
            setUpByType();
        },
        [this] { process(); });
}

void WindowKf::showPHCaption()
{
    QString &t = Module1.Kftext(11, Module1.no);
    if (!isFiniteNumber(t)) {
        t = QStringLiteral("14");
    }
    StaticText10->setText(QStringLiteral("Fraction of free ligand fully deprotonated at pH ") + t);
    StaticText10->show();
}

void WindowKf::setUpByType()
{
    const auto titrationBlock = [this] {
        setShown({StaticText1, EditField9}, true);
        showPHCaption();
        setShown({Label9, StaticText15, PushButton5, PushButton6, StaticText20}, true);
        const bool mL = Module1.imL == 1;
        CheckboxmL->setChecked(mL);
        setShown({StaticText13, EditField12}, mL);
        CheckboxmL->show();
    };
    const auto solveDelta = [this] {
        showPHCaption();
        setShown({Label9, StaticText15, StaticText14, CheckboxpL, EditField9, EditField13,
                  PushButton5, PushButton6, StaticText20, PushButton7, GroupBox1, RadioButton1[0],
                  RadioButton1[1]},
                 true);
    };

    const Integer code = Module1.itype;
    switch (kfLayout(code)) {
    case KfLayout::Distribution:
        StaticText11->setText(QStringLiteral("Other formation function"));
        setShown({StaticText15, PushButton5}, true);
        break;
    case KfLayout::LogConc:
        setShown({StaticText1, EditField1}, true);
        StaticText11->setText(QStringLiteral("Other formation function"));
        setShown({StaticText15, PushButton5}, true);
        break;
    case KfLayout::Titration:
        setCaption(StaticText1, QStringLiteral("Initial metal, mol/L"));
        setShown({StaticText9, EditField1, EditField8}, true);
        titrationBlock();
        break;
    case KfLayout::StackedTitration:
        setCaption(StaticText1,
                   QStringLiteral("Titrant and analyte") + Module1.CR
                       + QStringLiteral("will have same mol/L") + Module1.CR
                       + QStringLiteral("(see key on plot)"));
        titrationBlock();
        break;
    case KfLayout::SolveLigand:
        StaticText1->show();
        StaticText9->setText(QStringLiteral("Total ligand, mol/L"));
        StaticText9->show();
        showPHCaption();
        setShown({Label9, StaticText15, EditField1, EditField8, EditField9, PushButton5,
                  PushButton6, StaticText20, GroupBox1, RadioButton1[0], RadioButton1[1]},
                 true);
        break;
    case KfLayout::SolveDelta:
        // 17 draws fractions only; 18 also the log concentrations of a total.
        if (zorva::plotType(code).style == zorva::PlotStyle::LogConc) {
            setShown({StaticText1, EditField1}, true);
        }
        solveDelta();
        break;
    case KfLayout::None:
        break;
    }
}

void WindowKf::setCaption(QLabel *label, const QString &composed)
{
    label->setText(displayText(composed));
}

void WindowKf::setWarning(const QString &text)
{
    // Wrapped onto the lines it needs, growing upwards from the window's
    // bottom edge through the free corner left of the example buttons, up to
    // just below the plot-style group (bottom at 468).
    showWarningIn(Label11, text, QRect(7, 470, 165, 39));
}

void WindowKf::store(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowKf.store"));
    // The form is stored whole or not at all: a refused field leaves the
    // series as the last taken form left it, and is named in the warning.
    FormStore form(objectName(), s);
    Module1.Kflog(s) = CheckboxLogK->isChecked() ? 1 : 0;
    Module1.pLog(s) = CheckboxpL->isChecked() ? 1 : 0;
    Refusals outOfRange;
    Module1.CM(s) = quantityOf(EditField1->text(),
                               captionName(StaticText1->text().section(QLatin1Char(','), 0, 0)),
                               outOfRange, Module1.CM(s));
    Module1.CL(s)
        = quantityOf(EditField8->text(), QStringLiteral("ligand"), outOfRange, Module1.CL(s));
    Module1.aN(s) = singleOf(EditField9->text(), QStringLiteral("fraction of free ligand"),
                             outOfRange, Module1.aN(s));
    // The other formation function, named by its caption.
    if (!nameRefused(EditField10->text(), captionName(StaticText11->text()), outOfRange)) {
        Module1.F0prime(s) = fieldValue(EditField10->text());
    }
    Module1.mL(s) = quantityOf(EditField12->text(), QStringLiteral("initial volume"), outOfRange,
                               Module1.mL(s));

    // The chosen free ligand, mol/L: 10^-pL or [L] itself; blank keeps L(s).
    // A pL may be negative, a concentration [L] may not.
    const QString chosenLigand = captionName(StaticText14->text());
    if (!EditField13->text().isEmpty()
        && !nameRefused(EditField13->text(), chosenLigand, outOfRange)) {
        const double v = fieldValue(EditField13->text());
        if (Module1.pLog(s) == 1) {
            Module1.L(s) = toSingle(std::pow(10.0, -v), chosenLigand, outOfRange, Module1.L(s));
        } else {
            Module1.L(s) = quantityOf(EditField13->text(), chosenLigand, outOfRange, Module1.L(s));
        }
    }

    Module1.chargeM(s) = chargeOf(EditField14->text(), QStringLiteral("metal charge"), outOfRange,
                                  Module1.chargeM(s));
    Module1.chargeL(s) = chargeOf(EditField15->text(), QStringLiteral("ligand charge"), outOfRange,
                                  Module1.chargeL(s));
    // A refused strength (negative, or with activity coefficients that
    // overflow a single) leaves the series its strength; the warning says so.
    const TypedStrength strength = storeStrength(EditField16->text(), s);
    const bool strengthRefused = strength.refused();

    // Constants: 10^value in log mode, the value itself otherwise; blank =
    // none. A negative constant (it would give negative fractions) and one
    // beyond the double range are refused.
    const bool logMode = Module1.Kflog(s) == 1;
    for (int j = 1; j <= 6; ++j) {
        const Double kept = Module1.Kf(j, s);
        Module1.Kf(j, s) = 0.0;
        const QString text = EditField2[j - 1]->text();
        if (text.isEmpty()) {
            continue;
        }
        const TypedNumber read(text);
        if (read.marks() != Refusal::None) {
            Module1.Kf(j, s) = kept;
            outOfRange.append(QStringLiteral("Kf") + Str(j), read.marks());
            continue;
        }
        const double v = logMode ? std::pow(10.0, read.value()) : read.value();
        if (v < 0.0) {
            Module1.Kf(j, s) = kept;
            outOfRange.append(QStringLiteral("Kf") + Str(j));
            continue;
        }
        bool limited = false;
        Module1.Kf(j, s) = toDoubleConstant(v, !logMode, limited);
        if (limited) {
            Module1.Kf(j, s) = kept;
            outOfRange.append(QStringLiteral("Kf") + Str(j));
        }
    }
    if (strengthRefused) {
        outOfRange.append(QStringLiteral("ionic strength"), strength.why());
    }
    setWarning(refusalWarning(outOfRange));
    if (!form.finish(outOfRange)) {
        return;
    }

    if (Checkboxf->isChecked()) {
        Module1.iDavies(s) = 0;
        const CorrectionsAsked asked
            = askCorrections(this,
                             {{TypedCharge::Metal, Module1.chargeM(s), EditField14->text()},
                              {TypedCharge::Ligand, Module1.chargeL(s), EditField15->text()}});
        if (asked == CorrectionsAsked::WindowClosed) {
            return; // closed while the box stood: nothing of it is left to touch
        }
        if (asked == CorrectionsAsked::Refused) {
            Checkboxf->setChecked(false);
        } else {
            Module1.iDavies(s) = 1;
        }
    }

    Module1.nK(s) = 0;
    for (int j = 1; j <= 6; ++j) {
        if (Module1.Kf(j, s) > 0.0) {
            Module1.nK(s) = j;
        }
    }

    Module1.Kftext(0, s) = Module1.name(1);
    Module1.Kftext(1, s) = EditField1->text();
    for (int j = 0; j < 6; ++j) {
        Module1.Kftext(j + 2, s) = EditField2[j]->text();
    }
    Module1.Kftext(8, s) = EditField8->text();
    Module1.Kftext(9, s) = EditField9->text();
    Module1.Kftext(10, s) = EditField10->text();
    // The ligand's pH of this series, from its own [H+].
    Module1.Kftext(11, s) = pHText(Module1.H(s));
    Module1.Kftext(12, s) = EditField12->text();
    Module1.Kftext(13, s) = EditField13->text();
    Module1.Kftext(14, s) = EditField14->text();
    Module1.Kftext(15, s) = EditField15->text();

    // Mirror the shared fields into the open companions, processing suspended.
    {
        const ProcessingSuspended suspended;
        if (Module1.windowBufferKfisopen) {
            mirrorText(controlOf<QLineEdit>(QStringLiteral("WindowBufferKf"),
                                            QStringLiteral("EditField10")),
                       EditField14->text());
        }
        mirrorStrength(objectName(), EditField16->text());
    }

    Module1.davies(s);

    // The series of a ligand solve are solutes of one solution.
    if (zorva::isSolveLigand(Module1.itype) && Module1.no >= 2) {
        for (Integer k = 1; k <= Module1.no; ++k) {
            Module1.ionicstrength(k) = Module1.ionicstrength(s);
            Module1.iDavies(k) = Module1.iDavies(s);
        }
    }
}

void WindowKf::retrieve(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowKf.retrieve"));
    const ProcessingSuspended suspended;
    CheckboxLogK->setChecked(Module1.Kflog(s) == 1);
    CheckboxpL->setChecked(Module1.pLog(s) == 1);
    const bool corrected = Module1.iDavies(s) == 1;
    Checkboxf->setChecked(corrected);
    StaticText19->setVisible(corrected);
    EditField16->setVisible(corrected);
    Module1.name(1) = Module1.Kftext(0, s);
    EditField1->setText(Module1.Kftext(1, s));
    for (int j = 0; j < 6; ++j) {
        EditField2[j]->setText(Module1.Kftext(j + 2, s));
    }
    EditField8->setText(Module1.Kftext(8, s));
    EditField9->setText(Module1.Kftext(9, s));
    EditField10->setText(Module1.Kftext(10, s));
    EditField12->setText(Module1.Kftext(12, s));
    EditField13->setText(Module1.Kftext(13, s));
    EditField14->setText(Module1.Kftext(14, s));
    EditField15->setText(Module1.Kftext(15, s));
    EditField16->setText(Str(Module1.ionicstrength(s)));
    invalidateWindow();
}

void WindowKf::process()
{
    const Integer s = Module1.no2;
    const WindowWatch watch(this);
    store(s);
    if (watch.gone()) {
        return; // closed while a box of store stood
    }
    Module1.trackmessage(QStringLiteral("WindowKf.process"));

    Label4->setVisible(Module1.CM(s) <= 0.0f && shown(EditField1));
    Label5->setVisible(Module1.CL(s) <= 0.0f && shown(EditField8));
    Label12->setVisible(Module1.imL == 1 && Module1.mL(s) <= 0.0f && shown(EditField12));

    // A refused form leaves the marker of the last taken one (the series
    // holds that form), and a series that holds no taken form shows none.
    const bool taken = Module1.refusedForms.of(objectName(), s).isEmpty();
    const Integer t = Module1.itype;
    if (zorva::isSolveLigand(t)) {
        if (taken || !seriesAnswers(Module1, s)) {
            metal::solveFreeLigand(Module1);
        }
    } else if (zorva::isSolveDelta(t)) {
        if (!seriesAnswers(Module1, s)) {
            Module1.icursor = 0;
        } else if (taken) {
            static_cast<void>(metal::chooseFreeLigand(Module1, EditField13->text()));
        }
    }

    const KfCompanions &companions = kfCompanions();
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
    if (Module1.windowKaisopen && companions.kaWDavies) {
        companions.kaWDavies(Module1.no2);
    }
    if (Module1.doprocess) {
        invalidateWindow();
    }
    if (Module1.windowTitleisopen) {
        repaintWindow(WindowId::Title);
    }
    Window1::get()->invalidate();
}

void WindowKf::wDavies(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowKf.wDavies"));
    const ProcessingSuspended suspended;
    const bool on = Module1.iDavies(s) == 1;
    Checkboxf->setChecked(on);
    setShown(
        {StaticText17, StaticText18, Label8, StaticText19, EditField14, EditField15, EditField16},
        on);
}

void WindowKf::overlay()
{
    const Integer t = Module1.itype;
    showNavigator(GroupBox2, PushButton2, StaticText16, PushButton3,
                  zorva::isMetalLigand(t) && !zorva::isStackedTitration(t));
}

void WindowKf::PushButton1_Action()
{
    close();
}

void WindowKf::PushButton2_Action()
{
    stepSeries(-1);
    const KfCompanions &companions = kfCompanions();
    if (Module1.windowBufferKfisopen && companions.bufferKfRetrieve) {
        companions.bufferKfRetrieve(Module1.no2);
    }
    if (Module1.windowKaisopen && companions.kaRetrieve) {
        companions.kaRetrieve(Module1.no2);
    }
}

void WindowKf::PushButton3_Action()
{
    stepSeries(+1);
    const KfCompanions &companions = kfCompanions();
    if (Module1.windowBufferKfisopen && companions.bufferKfRetrieve) {
        companions.bufferKfRetrieve(Module1.no2);
    }
    if (Module1.windowKaisopen && companions.kaRetrieve) {
        companions.kaRetrieve(Module1.no2);
    }
}

namespace {

bool chainRunning = false;

} // namespace

bool WindowKf::applying()
{
    return chainRunning;
}

void WindowKf::processLigandAcid(Double heldH)
{
    const auto &kaProcess = kfCompanions().kaProcess;
    if (!Module1.windowKaisopen || !kaProcess) {
        return;
    }
    const Integer s = Module1.no2;
    WindowKf *kf = Module1.windowKfisopen ? ifOpen() : nullptr;
    const QString fraction = kf != nullptr ? kf->EditField9->text() : QString();
    const QString caption = kf != nullptr ? kf->StaticText10->text() : QString();
    const QString strength = kf != nullptr ? kf->EditField16->text() : QString();
    kaProcess();
    // A strength typed here that is refused went to no other window, so the
    // ligand-acid window's store mirrors its own, older strength over it. The
    // typed text is this window's to store next: it comes back, and the
    // store refuses it and says so.
    if (kf != nullptr && ifOpen() == kf && readStrength(strength).refused()) {
        const ProcessingSuspended suspended;
        mirrorText(kf->EditField16, strength);
    }
    if (Module1.refusedForms.of(QStringLiteral("WindowKa"), s).isEmpty()) {
        return;
    }
    // A refused ligand-acid form gives no fraction of free ligand: the [H+]
    // and the fraction it handed on go back to those of its last taken form.
    Module1.H(s) = heldH;
    if (kf != nullptr && ifOpen() == kf) {
        const ProcessingSuspended suspended;
        mirrorText(kf->EditField9, fraction);
        kf->StaticText10->setText(caption);
    }
}

void WindowKf::applyChain()
{
    // The buffer before the ligand acid: the fraction of free ligand the
    // series stores is the one at the pH the buffer gives now, not at the pH
    // it handed on at the Apply before. Runs whatever doprocess holds.
    const bool outer = chainRunning;
    chainRunning = true;
    const Integer s = Module1.no2;
    // The chain is one Apply of the series: a series cleared before it holds
    // a taken form again only when no form of the chain was refused.
    const Integer takenBefore = Module1.formTaken(s);
    const Double heldH = Module1.H(s);
    const KfCompanions &companions = kfCompanions();
    if (Module1.windowBufferKfisopen && companions.bufferKfProcess) {
        companions.bufferKfProcess();
    }
    processLigandAcid(heldH);
    // Tested after the companions ran.
    if (Module1.windowKfisopen) {
        if (WindowKf *kf = ifOpen()) {
            kf->process();
        }
    }
    const RefusedForms &notes = Module1.refusedForms;
    if (!notes.of(QStringLiteral("WindowBufferKf"), s).isEmpty()
        || !notes.of(QStringLiteral("WindowKa"), s).isEmpty()
        || !notes.of(QStringLiteral("WindowKf"), s).isEmpty()) {
        Module1.formTaken(s) = takenBefore;
    }
    chainRunning = outer;
}

void WindowKf::PushButton4_Action()
{
    applyChain();
}

void WindowKf::PushButton5_Action()
{
    showWindow(WindowId::BufferKf);
}

void WindowKf::PushButton6_Action()
{
    showWindow(WindowId::Ka);
}

void WindowKf::PushButton7_Action()
{
    process();
    if (!Module1.windowAlphaisopen) {
        showWindow(WindowId::Alpha);
    }
}

void WindowKf::BevelButtonKeep_Action()
{
    const WindowWatch watch(this);
    PushButton4_Action();
    if (watch.gone()) {
        return; // closed while a box of Apply stood: no record of a form left behind
    }
    Module1.textfile(Module1.itype);
}

void WindowKf::BevelButtonHelp_Action()
{
    showWindow(WindowId::Message);
}
