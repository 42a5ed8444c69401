// The redox titration window: open, the series storage, processing and the
// warning label (missing molarities or volume, a gap in a species list).

#include "redox/window_r.h"

#include "redox/redox_series.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cstddef>

namespace {

// Whether the mL axis lacks a molarity or the initial volume of series s.
bool lacksAmounts(const SharedState &m, Integer s)
{
    return m.B(s) == 0.0f || m.C(s) == 0.0f || m.mL(s) == 0.0f;
}

// Whether species first..last of series s hold an empty text, for a set
// with at least one couple in use.
bool emptyAmong(const SharedState &m, Integer s, int first, Integer couples)
{
    if (couples < 1) {
        return false;
    }
    for (Integer i = first; i <= first + couples; ++i) {
        if (m.ERtext(1, i, s).isEmpty()) {
            return true;
        }
    }
    return false;
}

} // namespace

const QString WindowR::molarityWarning = QStringLiteral("Molarities and initial volume required");
const QString WindowR::gapWarning = QStringLiteral("Species list has a gap: fill or clear it.");

WindowR::WindowR()
    : InputWindow(QStringLiteral("WindowR"), QStringLiteral("Redox titration"), ownWidth, ownHeight)
{
    buildRForm();
    connectHandlers();
}

bool &WindowR::openFlag()
{
    return Module1.windowRisopen;
}

void WindowR::open()
{
    // Label3 stays blue in dark mode as well.
    placeBesideMain();
    refillAndApply(
        [this] {
            // The box's handler shows the volume caption and field when it
            // turns on; off is the form's own state.
            CheckboxmL->setChecked(Module1.imL == 1);
            showVolume(Module1.imL == 1);
            Module1.mytitle(3) = Module1.name(3);
        },
        [this] { process(); });
}

void WindowR::showVolume(bool on)
{
    StaticText60->setVisible(on);
    EditField9->setVisible(on);
}

void WindowR::store(Integer s)
{
    static_cast<void>(storeForm(s));
}

Refusals WindowR::storeForm(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowR.store"));
    // The form is stored whole or not at all: a refused field leaves the
    // series, its texts kept as typed, its roles and the data-set name as
    // the last taken form left them. The initial volume is stored also while
    // its field is hidden.
    FormStore form(objectName(), s);
    Refusals refused;
    Module1.pH(s) = singleOf(EditField5->text(), QStringLiteral("pH"), refused, Module1.pH(s));
    Module1.ref(s)
        = singleOf(EditField6->text(), QStringLiteral("reference"), refused, Module1.ref(s));
    // The two concentrations share their caption "mol/L": each is told
    // apart by the part of the form it stands in.
    Module1.C(s)
        = quantityOf(EditField7->text(), QStringLiteral("reductant mol/L"), refused, Module1.C(s));
    Module1.B(s)
        = quantityOf(EditField8->text(), QStringLiteral("oxidant mol/L"), refused, Module1.B(s));
    Module1.mL(s)
        = quantityOf(EditField9->text(), QStringLiteral("initial volume"), refused, Module1.mL(s));
    // Numbers in the order E° (V), n, H+, H2O, every row in use or not.
    for (int j = 1; j <= rows; ++j) {
        redox::storeCoupleNumbers(
            {EditField4[j]->text(), EditField2[j]->text(), EditField3[j]->text(),
             EditField10[j]->text()},
            j, [s, j](int k) -> Single & { return Module1.ER(k, j, s); }, refused);
    }
    if (!form.finish(refused)) {
        return refused;
    }

    // The names without the characters nobody sees; only reductant species 1
    // is tested for a solid, "(S)" counting as well.
    std::array<QString, species + 1> names;
    for (int i = 1; i <= species; ++i) {
        names[static_cast<std::size_t>(i)] = visibleText(EditField1[i]->text());
    }
    const auto name
        = [&names](int i) -> const QString & { return names[static_cast<std::size_t>(i)]; };
    // The roles shown are the roles the series titrates with, also for a
    // series that Overlay has just made; a change of roles renames the data
    // set after them, the analyte's starting form first.
    Module1.ior(s) = PopupMenu1->currentIndex() == 1 ? 1 : 0;
    if (renameAfterRoles_) {
        const bool reductantInFlask = Module1.ior(s) == 0;
        Module1.name(3) = QStringLiteral("Titration of ")
            + name(reductantInFlask ? 1 : firstOxidant) + QStringLiteral(" with ")
            + name(reductantInFlask ? firstOxidant : 1);
        Module1.mytitle(3) = Module1.name(3);
    }
    Module1.iMs(s) = name(1).contains(QStringLiteral("(s)"), Qt::CaseInsensitive) ? 1 : 0;
    Module1.ERtext(0, 0, s) = visibleText(Module1.name(3));
    for (int i = 1; i <= species; ++i) {
        Module1.ERtext(1, i, s) = name(i);
        Module1.speciesname(i - 1, s) = name(i);
    }
    // Texts in the order of the row (n, H+, E°, H2O).
    for (int j = 1; j <= rows; ++j) {
        Module1.ERtext(2, j, s) = EditField2[j]->text();
        Module1.ERtext(3, j, s) = EditField3[j]->text();
        Module1.ERtext(4, j, s) = EditField4[j]->text();
        Module1.ERtext(5, j, s) = EditField10[j]->text();
    }
    // A set has a couple up to its last typed species; an empty species
    // below it keeps the count.
    Module1.nK(s) = 0;
    Module1.nK2(s) = 0;
    for (int i = 1; i <= 3; ++i) {
        if (!name(i + 1).isEmpty()) {
            Module1.nK(s) = i;
        }
        if (!name(i + firstOxidant).isEmpty()) {
            Module1.nK2(s) = i;
        }
    }

    // The distribution plot lists the oxidant species lowest first, in the
    // order of its fractions (row 4 upward).
    const zorva::PlotType &t = zorva::plotType(Module1.itype);
    if (t.input == zorva::InputWindow::R && t.style == zorva::PlotStyle::TitrationDistribution) {
        int last = 6;
        if (!name(8).isEmpty()) {
            last = 8;
        } else if (!name(7).isEmpty()) {
            last = 7;
        }
        for (int k = 4; k <= 9; ++k) {
            const int field = last - (k - 4);
            Module1.speciesname(k, s) = field >= firstOxidant ? name(field) : QString();
        }
    }
    return refused;
}

void WindowR::retrieve(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowR.retrieve"));
    Module1.doprocess = false;
    Module1.name(3) = Module1.ERtext(0, 0, s);
    for (int i = 1; i <= species; ++i) {
        EditField1[i]->setText(Module1.ERtext(1, i, s));
    }
    for (int j = 1; j <= rows; ++j) {
        EditField2[j]->setText(Module1.ERtext(2, j, s));
        EditField3[j]->setText(Module1.ERtext(3, j, s));
        EditField4[j]->setText(Module1.ERtext(4, j, s));
        EditField10[j]->setText(Module1.ERtext(5, j, s));
    }
    // These come back as the numbers stored: "7.00" as "7", a blank as "0".
    EditField5->setText(Str(Module1.pH(s)));
    EditField6->setText(Str(Module1.ref(s)));
    EditField7->setText(Str(Module1.C(s)));
    EditField8->setText(Str(Module1.B(s)));
    EditField9->setText(Str(Module1.mL(s)));
    // The popups' handlers record the roles for the shown series and, with
    // processing off, neither rename nor apply.
    const int r = Module1.ior(s) == 1 ? 1 : 0;
    PopupMenu1->setCurrentIndex(r);
    PopupMenu2->setCurrentIndex(r);
    invalidateWindow();
    Module1.doprocess = true;
}

void WindowR::process()
{
    const Refusals refused = storeForm(Module1.no2);
    Module1.trackmessage(QStringLiteral("WindowR.process"));

    // One warning for the whole overlay set: every series is drawn. The
    // fields refused in this Apply come first.
    bool lacking = false;
    bool gap = false;
    for (Integer s = 1; s <= Module1.no; ++s) {
        lacking = lacking || (Module1.imL == 1 && lacksAmounts(Module1, s));
        gap = gap || hasTitrationGap(Module1, s);
    }
    showWarning(Label3,
                !refused.isEmpty() ? refusalWarning(refused)
                    : lacking      ? molarityWarning
                    : gap          ? gapWarning
                                   : QString());

    if (Module1.doprocess) {
        invalidateWindow();
    }
    if (Module1.windowTitleisopen) {
        repaintWindow(WindowId::Title);
    }
    // The plot computes every series from the stored data as it paints.
    Window1::get()->invalidate();
}

bool hasTitrationGap(const SharedState &m, Integer s)
{
    return emptyAmong(m, s, 1, m.nK(s)) || emptyAmong(m, s, WindowR::firstOxidant, m.nK2(s));
}
