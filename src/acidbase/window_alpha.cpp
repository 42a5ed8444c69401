// The fraction table: open and close, its refill from a series, the
// computation of the table in alpha and delta mode, the three live fields,
// the keep button and the texts a keep record prints.

#include "acidbase/window_alpha.h"
#include "plot/chosen_value.h"
#include "shell/field_values.h"

#include "acidbase/acid_series.h"
#include "acidbase/core/fraction_table.h"
#include "acidbase/ka_companions.h"
#include "plot/core/fractions.h"
#include "plot/corrections.h"
#include "plot/strength_fields.h"
#include "shell/core/plot_types.h"
#include "shell/floating_frames.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/processing.h"
#include "shell/shared_state.h"
#include "shell/warning_fit.h"
#include "shell/window1.h"
#include "shell/window_places.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// The text of a table cell; a value without meaning shows a dash. Every
// value rests on single-precision inputs (the total, the chosen [H+] or [L],
// the constants), so digits past a Single's precision are noise: a double
// is written as the Single nearest to it (the same text as a Single field
// that holds the same value, e.g. the total ligand and [L]), and one beyond
// the Single range (a fraction of 1e-60) to eight significant digits.
QString cellText(const zorva::TableCell &c)
{
    switch (c.kind) {
    case zorva::TableCell::Kind::Empty:
        break;
    case zorva::TableCell::Kind::Number: {
        if (c.single) {
            return Str(static_cast<Single>(c.value));
        }
        const double magnitude = std::fabs(c.value);
        if (magnitude == 0.0
            || (magnitude >= std::numeric_limits<Single>::min()
                && magnitude <= std::numeric_limits<Single>::max())) {
            return Str(static_cast<Single>(c.value));
        }
        return Str(Val(Format(c.value, QStringLiteral("0.0000000e"))));
    }
    case zorva::TableCell::Kind::Undefined:
        return QStringLiteral("\u2014");
    }
    return QString();
}

// Writes a result field and shows its text from the start, as a long number
// is read from its leading digits.
void showResult(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

QString chosenCaption(Integer itype, bool corrected, const QString &otherwise)
{
    if (zorva::isSolveAlpha(itype)) {
        return corrected
            ? QStringLiteral("Chosen ") + Module1.symbol_minus + QStringLiteral("log[H+]")
            : QStringLiteral("Chosen pH");
    }
    // The Solve ligand types keep the found pL under the delta caption too.
    if (zorva::isSolveDelta(itype) || zorva::isSolveLigand(itype)) {
        return corrected
            ? QStringLiteral("Chosen ") + Module1.symbol_minus + QStringLiteral("log[L]")
            : QStringLiteral("Chosen pL");
    }
    return otherwise;
}

} // namespace

// ---- Record texts ----------------------------------------------------------------------

AlphaRecordTexts alphaRecordTexts()
{
    const WindowAlpha *w = WindowAlpha::ifOpen();
    const QString shown = w != nullptr ? w->StaticText3->text() : QStringLiteral("Chosen pH");
    AlphaRecordTexts t;
    t.caption = chosenCaption(Module1.itype, Module1.iDavies(Module1.no2) == 1, shown);
    t.value = Module1.cursor_pos;
    return t;
}

// ---- The window ---------------------------------------------------------------------

WindowAlpha::WindowAlpha()
    : InputWindow(QStringLiteral("WindowAlpha"), QStringLiteral("Acid Dissociation"), ownWidth,
                  ownHeight)
{
    buildAlphaForm();
    connectHandlers();
}

WindowAlpha::~WindowAlpha() = default;

QPoint WindowAlpha::preferredPlace(QSize frame) const
{
    // All three windows are 370 wide: the width subtracted is the other
    // window's.
    const QWidget *other = related();
    if (other == nullptr) {
        return InputWindow::preferredPlace(frame);
    }
    const QRect r = frameOf(other);
    return {
        leftOfRelated(r.x(), frameSizeOf(other).width(), Module1.bord, Window1::place().area.left),
        r.y()};
}

bool &WindowAlpha::openFlag()
{
    return Module1.windowAlphaisopen;
}

void WindowAlpha::open()
{
    // Left of the metal-ligand window, else beside the main window when the
    // acid-base window is closed, else left of the acid-base window (the
    // width subtracted is the other window's, preferredPlace). Where that
    // would cover an input window or the plot, the nearest free space.
    const QWidget *metal
        = Module1.windowKfisopen ? openWindow(QStringLiteral("WindowKf")) : nullptr;
    const QWidget *acid = Module1.windowKaisopen ? openWindow(QStringLiteral("WindowKa")) : nullptr;
    if (metal != nullptr) {
        placeLeftOf(metal);
        LabelExample->setText(
            QStringLiteral("See menu Definitions/Metal ligand fractions for details."));
    } else if (acid == nullptr) {
        placeBesideMain();
        LabelExample->setText(QString());
    } else {
        placeLeftOf(acid);
        LabelExample->setText(
            QStringLiteral("See menu Definitions/Acid alpha fractions for details."));
    }

    retrieve(Module1.no2);
    process();
}

void WindowAlpha::store(Integer) { }

void WindowAlpha::retrieve(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowAlpha.retrieve"));
    const ProcessingSuspended suspended;
    // The fields hold the series' values again: a run of typing ends, and no
    // refused text of the table stays noted.
    TypingRun::endIn(this);
    Module1.refusedForms.note(objectName(), 0, {});
    // Equal texts are left alone, so a caret in these fields stays put.
    mirrorText(EditField3, Module1.cursor_pos);
    mirrorText(Editfield10, Str(Module1.ionicstrength(s)));
    if (zorva::isSolveAlpha(Module1.itype)) {
        mirrorText(EditField4, Str(Module1.C(s)));
    } else if (zorva::isSolveDelta(Module1.itype)) {
        mirrorText(EditField4, Str(Module1.CM(s)));
    }
}

void WindowAlpha::process()
{
    Module1.trackmessage(QStringLiteral("WindowAlpha.process"));
    Module1.davies(Module1.no2);
    {
        const ProcessingSuspended suspended;
        const Integer t = Module1.itype;
        if (zorva::isSolveAlpha(t)) {
            processAlpha();
        } else if (zorva::isSolveDelta(t)) {
            processDelta();
        } else {
            for (int k = 0; k < rows; ++k) {
                EditField1[k]->clear();
                EditField2[k]->clear();
            }
            setWarning(QString());
        }
    }
    notes_ = warningOf(Label4);
    const Refusals refused = refusedFields();
    if (!refused.isEmpty()) {
        showRefused(refused);
    }
    invalidateWindow();
    Window1::get()->invalidate();
}

void WindowAlpha::processAlpha()
{
    const Integer s = Module1.no2;
    const zorva::AlphaTable table = acidbase::solveAlpha(Module1, s, chosenText());
    acidbase::composeAcidLabels(Module1, s);

    for (int k = 0; k < rows; ++k) {
        const auto i = static_cast<std::size_t>(k);
        showResult(EditField1[k], cellText(table.fraction[i]));
        showResult(EditField2[k], cellText(table.concentration[i]));
    }
    showResult(EditField5, cellText(table.function));
    showResult(EditField6, cellText(table.gained));
    if (Module1.iDavies(s) == 1) {
        showResult(EditField8, cellText(table.activityPH));
    }
    setWarning(QString());
}

void WindowAlpha::processDelta()
{
    const Integer s = Module1.no2;
    const Integer n = std::clamp<Integer>(Module1.nK(s), 0, zorva::kMaxSteps);
    std::array<Double, zorva::kMaxSteps> Kf {};
    for (Integer j = 1; j <= n; ++j) {
        Kf[static_cast<std::size_t>(j - 1)] = Module1.Kf(j, s);
    }
    const zorva::ActivityCoefficients f = sharedCoefficients(Module1);
    zorva::DeltaTableInput in;
    const QString chosen = chosenText();
    in.chosenBlank = chosen.isEmpty();
    in.chosen = fieldValue(chosen);
    in.totalMetal = Module1.CM(s);
    in.Kf = std::span(Kf.data(), static_cast<std::size_t>(n));
    in.F0prime = Module1.F0prime(s);
    in.aN = Module1.aN(s);
    in.chargeM = Module1.chargeM(s);
    in.chargeL = Module1.chargeL(s);
    in.f = Module1.iDavies(s) == 1 ? &f : nullptr;
    const zorva::DeltaTable table = zorva::deltaTable(in);

    Module1.L(s) = table.L;
    for (Integer j = 0; j <= n; ++j) {
        Module1.d(j) = table.d[static_cast<std::size_t>(j)];
    }
    Module1.F0 = table.fractions.F0;
    Module1.nL(s) = table.fractions.nL;
    if (table.fractions.fault == zorva::ChargeFault::Complex) {
        Module1.iDavies(s) = 0;
        postMessage(QStringLiteral("ML") + Str(static_cast<Integer>(table.fractions.tooLargeAtStep))
                    + QStringLiteral(" complex charge of ") + Str(table.fractions.complexCharge)
                    + QStringLiteral("  is too large for activity corrections!"));
    } else if (table.fractions.fault == zorva::ChargeFault::MetalOrLigand) {
        switchCorrectionsOff(Module1, s);
    }

    for (int k = 0; k < rows; ++k) {
        const auto i = static_cast<std::size_t>(k);
        showResult(EditField1[k], cellText(table.fraction[i]));
        showResult(EditField2[k], cellText(table.concentration[i]));
    }
    showResult(EditField5, cellText(table.function));
    showResult(EditField6, cellText(table.gained));
    showResult(EditField7, cellText(table.totalLigand));
    showResult(EditField8, cellText(table.uncomplexedLigand));
    showResult(EditField9, cellText(table.freeLigand));
    StaticText11->setVisible(table.ligandFractionIsOne);

    QStringList warnings;
    if (table.sideReactionBelowOne) {
        warnings.append(QStringLiteral("Buffer formation function below 1: no fractions."));
    }
    if (table.noDeprotonatedLigand) {
        warnings.append(QStringLiteral("Free ligand fully deprotonated is 0: no ligand totals."));
    }
    setWarning(warnings.join(QLatin1Char('\n')));
}

void WindowAlpha::setWarning(const QString &text)
{
    // Below the Close button: the whole free corner, or the part above the
    // ligand note (top at 417) while the note shows.
    const int bottom = InputWindow::shown(StaticText11) ? StaticText11->y() : 462;
    showWarningIn(Label4, text, QRect(256, 366, 112, bottom - 366), Qt::TopEdge);
}

std::vector<std::pair<QLineEdit *, QString>> WindowAlpha::resultFields() const
{
    // Fractions and concentrations by the labels drawn on their row (α or δ
    // and its number; the species in brackets); a row that shows no species
    // by its number as the user counts the rows, the first being row 1. The
    // results below by their captions on one line.
    const auto named = [](const QString &label, int k) {
        return label.isEmpty() ? QStringLiteral("row ") + Str(k + 1) : label;
    };
    std::vector<std::pair<QLineEdit *, QString>> fields;
    for (int k = 0; k < rows; ++k) {
        fields.emplace_back(EditField1[k], named(rowLabels(k).fraction, k));
    }
    for (int k = 0; k < rows; ++k) {
        fields.emplace_back(EditField2[k], named(rowLabels(k).concentration, k));
    }
    for (const auto &[field, caption] :
         {std::pair {EditField5, StaticText5}, std::pair {EditField6, StaticText6},
          std::pair {EditField7, StaticText7}, std::pair {EditField8, StaticText8},
          std::pair {EditField9, StaticText9}}) {
        fields.emplace_back(field, caption->text().simplified());
    }
    return fields;
}

WindowAlpha::RowLabels WindowAlpha::rowLabels(int k) const
{
    const Integer t = Module1.itype;
    const Integer s = Module1.no2;
    const Integer n = std::clamp<Integer>(Module1.nK(s), 0, 6);
    if (zorva::isSolveAlpha(t)) {
        // Row k: the species that has lost k protons.
        if (k > n) {
            return {};
        }
        return {Module1.symbol_alpha + Str(k),
                QStringLiteral("[") + Module1.HA(n - k, s) + QStringLiteral("]")};
    }
    if (zorva::isSolveDelta(t)) {
        if (k <= n) {
            const QString formula = k == 0 ? QStringLiteral("[M]")
                : k == 1                   ? QStringLiteral("[ML]")
                                           : QStringLiteral("[ML") + Str(k) + QStringLiteral("]");
            return {Module1.symbol_delta + Str(k), formula};
        }
        if (k == n + 1 && Module1.F0prime(s) > 1.0) {
            return {Module1.symbol_delta, QStringLiteral("[MBuffer]")};
        }
    }
    return {};
}

Refusals WindowAlpha::refusedResults() const
{
    Refusals names;
    for (const auto &[field, name] : resultFields()) {
        static_cast<void>(nameRefused(field->text(), name, names));
    }
    return names;
}

void WindowAlpha::showRefused(const Refusals &names)
{
    // Refused numbers first, then the table's own notes.
    const QString range = refusalWarning(names);
    setWarning(range.isEmpty() || notes_.isEmpty() ? range + notes_
                                                   : range + QLatin1Char('\n') + notes_);
}

void WindowAlpha::resultEdited()
{
    showRefused(refusedFields() + refusedResults());
}

void WindowAlpha::resultFinished()
{
    const Refusals typed = refusedResults();
    if (typed.isEmpty()) {
        return;
    }
    // The results come back; the names stay in view beside them until the
    // next recompute.
    process();
    showRefused(refusedFields() + typed);
}

QString WindowAlpha::chosenText() const
{
    return Module1.cursor_pos;
}

Refusals WindowAlpha::refusedFields() const
{
    return Module1.refusedForms.of(objectName(), 0);
}

// ---- Live fields ----------------------------------------------------------------------

Refusals WindowAlpha::storeTable()
{
    const Integer s = Module1.no2;
    const Integer t = Module1.itype;
    // The chosen value serves every series: noted under series 0.
    FormStore form(objectName(), 0);
    Refusals refused;
    const Refusal chosen = takeChosen(Module1, EditField3->text());
    if (chosen != Refusal::None) {
        refused.append(captionName(StaticText3->text()), chosen);
    }
    if (zorva::isSolveAlpha(t)) {
        Module1.C(s)
            = quantityOf(EditField4->text(), QStringLiteral("Total A"), refused, Module1.C(s));
    } else if (zorva::isSolveDelta(t)) {
        Module1.CM(s)
            = quantityOf(EditField4->text(), QStringLiteral("Total M"), refused, Module1.CM(s));
    }
    const TypedStrength strength = storeStrength(Editfield10->text(), s);
    if (strength.refused()) {
        refused.append(QStringLiteral("ionic strength"), strength.why());
    }
    static_cast<void>(form.finish(refused));
    return refused;
}

void WindowAlpha::mirrorOut(QLineEdit *field)
{
    const QString text = field->text();
    const Integer t = Module1.itype;
    if (field == Editfield10) {
        mirrorStrength(objectName(), text);
    } else if (field == EditField4) {
        if (zorva::isSolveAlpha(t) && Module1.windowKaisopen) {
            mirrorText(
                controlOf<QLineEdit>(QStringLiteral("WindowKa"), QStringLiteral("EditField1")),
                text);
        } else if (zorva::isSolveDelta(t) && Module1.windowKfisopen) {
            mirrorText(
                controlOf<QLineEdit>(QStringLiteral("WindowKf"), QStringLiteral("EditField1")),
                text);
        }
    } else if (zorva::isSolveAlpha(t)) {
        if (Module1.windowKaisopen) {
            mirrorText(
                controlOf<QLineEdit>(QStringLiteral("WindowKa"), QStringLiteral("EditField11")),
                text);
        }
    } else if (zorva::isSolveDelta(t) && Module1.windowKfisopen) {
        auto *other
            = controlOf<QLineEdit>(QStringLiteral("WindowKf"), QStringLiteral("EditField13"));
        if (Module1.pLog(Module1.no2) == 1) {
            mirrorText(other, text); // that field holds pL
        } else {
            // That field holds [L] in mol/L; a pL beyond the double range
            // has no [L] to show there, and the field keeps its text.
            const double L = std::pow(10.0, -fieldValue(text));
            if (std::isfinite(L)) {
                // [L] is held in single precision: its single text, which
                // reads back to the same single (6.309573e-6, not
                // 6.309573444801929e-6); one beyond the single range keeps
                // its double text, which that window refuses.
                mirrorText(other, outOfSingleRange(L) ? Str(L) : Str(static_cast<Single>(L)));
            }
        }
    }
}

void WindowAlpha::liveEdit(QLineEdit *field)
{
    if (!Module1.doprocess) {
        return; // refilled by code
    }
    // Typed here, each change is the text typed so far applied to the state
    // before typing began: "12,500" typed key by key is refused at its end,
    // and leaves no 12.5 from "12,5" on the way. A text that another window
    // mirrored here is applied to the state as it stands.
    const TypingRun::Step typed = TypingRun::step(field);
    if (storeTable().isEmpty()) {
        mirrorOut(field);
    } else if (typed) {
        // The other windows' fields as they were before typing began, and
        // what the series held then.
        TypingRun::refused(field);
    }
    process();
}

void WindowAlpha::EditField3_TextChange()
{
    liveEdit(EditField3);
}

void WindowAlpha::EditField4_TextChange()
{
    liveEdit(EditField4);
}

void WindowAlpha::Editfield10_TextChange()
{
    liveEdit(Editfield10);
}

// ---- Buttons ----------------------------------------------------------------------------

void WindowAlpha::PushButton1_Action()
{
    close();
}

void WindowAlpha::BevelButtonKeep_Action()
{
    // The record of the current plot type, with the table as it stands.
    Module1.textfile(Module1.itype);
}

void registerAlphaCompanions()
{
    KaCompanions &companions = kaCompanions();
    companions.alphaRetrieve = [](Integer s) {
        if (WindowAlpha *w = WindowAlpha::ifOpen()) {
            w->retrieve(s);
        }
    };
    companions.alphaProcess = [] {
        if (WindowAlpha *w = WindowAlpha::ifOpen()) {
            w->process();
        }
    };
}
