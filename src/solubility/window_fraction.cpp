// The species table: open, its refill from a series, the result rows, the
// two live fields, the keep button, and the functions that give the table's
// mode, caption, title, rows and row labels by plot type.

#include "solubility/window_fraction.h"

#include "solubility/fraction_companions.h"

#include "plot/chosen_value.h"
#include "plot/core/fractions.h"
#include "plot/strength_fields.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/processing.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "solubility/master_series.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

static_assert(WindowFraction::rows == zorva::kMasterTableRows,
              "the table shows every row of the master-ion table");
namespace {

// A reduction set holds at most seven species (the reduction window's
// species fields).
constexpr Integer kRedoxSpecies = 7;
static_assert(WindowFraction::rows >= kRedoxSpecies,
              "the table has a row for every species of a reduction set");

// The last species row of a reduction set in series s: nK(s) cut to the
// seven species the reduction window holds.
Integer lastRedoxRow(const SharedState &m, Integer s)
{
    return std::clamp<Integer>(m.nK(s), 0, kRedoxSpecies - 1);
}

} // namespace

// ---- Mode, caption, title, rows and labels by plot type -------------------------------

FractionMode fractionMode(Integer itype)
{
    const zorva::PlotType &t = zorva::plotType(itype);
    if (t.solve != zorva::SolveKind::Fractions) {
        return FractionMode::None;
    }
    if (t.family == zorva::PlotFamily::MasterIon) {
        return FractionMode::MasterIon;
    }
    if (t.family == zorva::PlotFamily::Redox) {
        return FractionMode::Redox;
    }
    return FractionMode::None;
}

QString fractionCaption(SharedState &m)
{
    switch (fractionMode(m.itype)) {
    case FractionMode::MasterIon: {
        const QString &formula = m.masterion(m.no2);
        const QString stem
            = formula.isEmpty() ? QStringLiteral("X") : solubility::masterStem(m, formula);
        return m.iDavies(m.no2) == 1 ? QStringLiteral("Chosen -log[") + stem + QLatin1Char(']')
                                     : QStringLiteral("Chosen p") + stem;
    }
    case FractionMode::Redox:
        return QStringLiteral("Chosen E");
    case FractionMode::None:
        break;
    }
    return QStringLiteral("Chosen pX");
}

QString fractionTitle(Integer itype)
{
    return fractionMode(itype) == FractionMode::Redox ? QStringLiteral("Species Fractions")
                                                      : QStringLiteral("Species Concentrations");
}

FractionCompanions &fractionCompanions()
{
    static FractionCompanions companions;
    return companions;
}

std::array<QString, WindowFraction::rows> fractionRows(SharedState &m, const QString &chosen)
{
    switch (fractionMode(m.itype)) {
    case FractionMode::MasterIon:
        return solubility::masterTableTexts(m, m.no, chosen);
    case FractionMode::Redox: {
        // One row per species of the set: "solid" or the fraction of the
        // dissolved total; all blank when the chosen E holds no number.
        std::array<QString, WindowFraction::rows> texts;
        if (const auto &redoxRows = fractionCompanions().redoxRows) {
            const std::vector<QString> species = redoxRows(m, m.no, chosen);
            std::copy_n(species.begin(), std::min(species.size(), texts.size()), texts.begin());
        }
        return texts;
    }
    case FractionMode::None:
        break;
    }
    return {};
}

std::vector<QString> fractionRowLabels(SharedState &m)
{
    std::vector<QString> labels;
    switch (fractionMode(m.itype)) {
    case FractionMode::MasterIon: {
        const Integer n = std::clamp<Integer>(m.nK(m.no), 0, WindowFraction::rows - 2);
        for (Integer r = 0; r <= n; ++r) {
            labels.push_back(m.Ktext(2, r, m.no));
        }
        labels.push_back(m.masterion(m.no2));
        break;
    }
    case FractionMode::Redox:
        for (Integer r = 0; r <= lastRedoxRow(m, m.no); ++r) {
            labels.push_back(m.speciesname(r, m.no));
        }
        break;
    case FractionMode::None:
        break;
    }
    return labels;
}

// ---- The window ---------------------------------------------------------------------

WindowFraction::WindowFraction()
    : InputWindow(QStringLiteral("WindowFraction"), QStringLiteral("Species Concentrations"),
                  ownWidth, ownHeight)
{
    buildFractionForm();
    connectHandlers();
}

WindowFraction::~WindowFraction() = default;

bool &WindowFraction::openFlag()
{
    return Module1.windowFractionisopen;
}

void WindowFraction::open()
{
    // Left of the master ion window, else left of the reduction window, else
    // beside the main window.
    const QWidget *master = Module1.windowKisopen ? openWindow(QStringLiteral("WindowK")) : nullptr;
    const QWidget *redox = Module1.windowEisopen ? openWindow(QStringLiteral("WindowE")) : nullptr;
    const QWidget *against = placeBeside({master, redox});
    LabelExample->setText(against != nullptr && against == redox
                              ? QStringLiteral("See menu Definitions/Redox fractions for details.")
                              : QString());
    follow();
}

void WindowFraction::follow()
{
    retrieve(Module1.no2);
    process();
}

void WindowFraction::store(Integer) { }

void WindowFraction::retrieve(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowFraction.retrieve"));
    const ProcessingSuspended suspended;
    // The fields hold the series' values again: a run of typing ends, and no
    // refused text of the table stays noted.
    TypingRun::endIn(this);
    Module1.refusedForms.note(objectName(), 0, {});
    // Equal texts are left alone, so a caret in these fields stays put.
    // Only a number: a failed solve's message is no chosen value.
    mirrorText(EditField3,
               TypedNumber(Module1.cursor_pos).taken() ? Module1.cursor_pos : QString());
    switch (fractionMode(Module1.itype)) {
    case FractionMode::MasterIon:
        mirrorText(EditField1, Str(Module1.ionicstrength(s)));
        break;
    case FractionMode::Redox:
        mirrorText(EditField1, Str(Module1.pH(s)));
        break;
    case FractionMode::None:
        break;
    }
}

Refusals WindowFraction::refusedFields() const
{
    Refusals names = Module1.refusedForms.of(objectName(), 0);
    // A result row is named by its drawn label, or by its number without one.
    const std::vector<QString> labels = fractionRowLabels(Module1);
    for (int r = 0; r < rows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        if (EditField2[i]->text() == computed_[i]) {
            continue; // as computed, not typed
        }
        const QString name = i < labels.size() ? labels[i] : QStringLiteral("row ") + Str(r + 1);
        static_cast<void>(nameRefused(EditField2[i]->text(), name, names));
    }
    return names;
}

Refusals WindowFraction::refusedLiveFields() const
{
    Refusals names;
    // The chosen value is named by its caption ("chosen pCl", "chosen E").
    static_cast<void>(
        nameRefused(EditField3->text(), captionName(fractionCaption(Module1)), names));
    switch (fractionMode(Module1.itype)) {
    case FractionMode::MasterIon:
        if (const TypedStrength strength = readStrength(EditField1->text());
            shown(EditField1) && strength.refused()) {
            names.append(QStringLiteral("ionic strength"), strength.why());
        }
        break;
    case FractionMode::Redox:
        static_cast<void>(nameRefused(EditField1->text(), QStringLiteral("pH"), names));
        break;
    case FractionMode::None:
        break;
    }
    return names;
}

void WindowFraction::resultEdited()
{
    showWarning(LabelWarning, refusalWarning(refusedFields()));
}

void WindowFraction::resultFinished()
{
    bool typed = false;
    for (std::size_t r = 0; r < EditField2.size(); ++r) {
        typed = typed
            || (EditField2[r]->text() != computed_[r]
                && !refusalOf(EditField2[r]->text()).isEmpty());
    }
    if (!typed) {
        return;
    }
    const Refusals before = refusedFields();
    process();
    // The rows come back; the names stay in view beside them until the next
    // recompute.
    Refusals names = refusedFields();
    for (const RefusedField &field : before.fields()) {
        if (!names.names(field.name)) {
            names.append(field.name, field.why);
        }
    }
    showWarning(LabelWarning, refusalWarning(names));
}

void WindowFraction::process()
{
    Module1.trackmessage(QStringLiteral("WindowFraction.process"));
    Module1.davies(Module1.no);
    {
        const ProcessingSuspended suspended;
        // The rows of the chosen value taken last: a refused one stored
        // nothing (storeFields).
        const std::array<QString, rows> texts = fractionRows(Module1, Module1.cursor_pos);
        computed_ = texts;
        for (int r = 0; r < rows; ++r) {
            // A long number is read from its leading digits.
            EditField2[r]->setText(texts[static_cast<std::size_t>(r)]);
            EditField2[r]->setCursorPosition(0);
        }
    }
    // Named once the rows hold the computed texts again.
    showWarning(LabelWarning, refusalWarning(refusedFields()));
    invalidateWindow();
    Window1::get()->invalidate();
}

// ---- Live fields ----------------------------------------------------------------------

bool WindowFraction::storeFields()
{
    Module1.trackmessage(QStringLiteral("WindowFraction.storeFields"));
    // The two live fields are one form, stored whole or not at all, noted
    // under series 0: the chosen value serves every series. A refused
    // keystroke restores what the last taken text gave.
    FormStore form(objectName(), 0);
    const Refusals refused = refusedLiveFields();
    if (refused.isEmpty()) {
        static_cast<void>(takeChosen(Module1, EditField3->text()));
        switch (fractionMode(Module1.itype)) {
        case FractionMode::MasterIon:
            // The concentrations rest on the conditional constants of the
            // master ion window's last Apply: they follow at the next one.
            if (shown(EditField1)) {
                static_cast<void>(storeStrength(EditField1->text(), Module1.no2));
            }
            break;
        case FractionMode::Redox:
            Module1.pH(Module1.no2) = singleOf(EditField1->text());
            break;
        case FractionMode::None:
            break;
        }
    }
    return form.finish(refused);
}

QLineEdit *WindowFraction::mirrorOf(const QLineEdit *field) const
{
    const bool chosen = field == EditField3;
    switch (fractionMode(Module1.itype)) {
    case FractionMode::MasterIon:
        return chosen && Module1.windowKisopen
            ? controlOf<QLineEdit>(QStringLiteral("WindowK"), QStringLiteral("EditField10"))
            : nullptr;
    case FractionMode::Redox:
        return Module1.windowEisopen ? controlOf<QLineEdit>(QStringLiteral("WindowE"),
                                                            chosen ? QStringLiteral("EditField6")
                                                                   : QStringLiteral("EditField5"))
                                     : nullptr;
    case FractionMode::None:
        break;
    }
    return nullptr;
}

void WindowFraction::liveEdit(QLineEdit *field)
{
    if (!Module1.doprocess) {
        return; // written by code
    }
    // Typed here, each change is the text typed so far applied to the state
    // before typing began; a text that another window mirrored here is
    // applied to the state as it stands.
    const TypingRun::Step typed = TypingRun::step(field);
    const bool strength
        = field == EditField1 && fractionMode(Module1.itype) == FractionMode::MasterIon;
    if (storeFields()) {
        if (strength) {
            mirrorStrength(objectName(), field->text());
        } else if (QLineEdit *other = mirrorOf(field)) {
            mirrorText(other, field->text());
        }
    } else if (typed) {
        // What the series held before typing began, and the fields that
        // mirror this one as they were then.
        TypingRun::refused(field);
    }
    process();
}

void WindowFraction::EditField3_TextChange()
{
    liveEdit(EditField3);
}

void WindowFraction::EditField1_TextChange()
{
    liveEdit(EditField1);
}

// ---- Buttons ----------------------------------------------------------------------------

void WindowFraction::PushButton1_Action()
{
    close();
}

void WindowFraction::BevelButtonKeep_Action()
{
    // The record of the current plot type, with the table as it stands.
    Module1.textfile(Module1.itype);
}
