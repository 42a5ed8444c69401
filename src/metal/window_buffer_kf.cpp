// The other-metal formation constants window: open, close, the set-up by plot
// type, the series storage on the auxiliary series 0 and Module1.Kfbtext, the
// formation function and buffer pH, and the activity-correction controls.

#include "metal/window_buffer_kf.h"

#include "metal/kf_companions.h"
#include "metal/metal_series.h"
#include "metal/window_kf.h"
#include "plot/strength_fields.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/processing.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

void setShown(std::initializer_list<QWidget *> ws, bool on)
{
    for (QWidget *w : ws) {
        w->setVisible(on);
    }
}

// Codes 11 and 12 hold an other ligand; every other code a pH buffer.
bool otherLigand()
{
    const KfLayout layout = kfLayout(Module1.itype);
    return layout == KfLayout::Distribution || layout == KfLayout::LogConc;
}

QLabel *kaLabel10()
{
    return InputWindow::controlOf<QLabel>(QStringLiteral("WindowKa"), QStringLiteral("Label10"));
}

} // namespace

WindowBufferKf::WindowBufferKf()
    : InputWindow(QStringLiteral("WindowBufferKf"),
                  QStringLiteral("Other Metal Formation Constants"), ownWidth, ownHeight)
{
    buildBufferKfForm();
    connectHandlers();
}

bool &WindowBufferKf::openFlag()
{
    return Module1.windowBufferKfisopen;
}

void WindowBufferKf::open()
{
    recolourWarnings({Label11});

    // Left of the ligand-acid window, else of the metal-ligand window, else
    // beside the main window.
    placeBeside({Module1.windowKaisopen ? openWindow(QStringLiteral("WindowKa")) : nullptr,
                 Module1.windowKfisopen ? openWindow(QStringLiteral("WindowKf")) : nullptr});
    if (Module1.windowKaisopen) {
        if (QLabel *note = kaLabel10()) {
            note->show(); // "Solution pH controlled by buffer."
        }
    }

    const Integer s = Module1.no2;
    retrieve(s);
    wDavies(s);
    {
        const ProcessingSuspended suspended;
        CheckboxLogK->setChecked(Module1.Kflog(s) == 1);
        // The heading follows the box even when setting it changed nothing.
        StaticText8->setText(
            CheckboxLogK->isChecked()
                ? QStringLiteral("Log K values (leave blank if no value)")
                : QStringLiteral("K values (may use E notation, leave blank if no value)"));
        setUpByType();
    }
    PushButton4_Action(); // Apply pressed in code: the companions and the plot follow
}

void WindowBufferKf::setUpByType()
{
    if (otherLigand()) {
        StaticText1->setText(QStringLiteral("Other ligand, mol/L"));
        StaticText24->setText(QStringLiteral("Charge on          other ligand"));
        setShown({StaticText10, Label9, StaticText9, EditField2, EditField3}, false);
    }
    const KfLayout layout = kfLayout(Module1.itype);
    if (layout == KfLayout::Titration || layout == KfLayout::StackedTitration) {
        setWindowTitle(QStringLiteral("Metal and Buffer Equilibria"));
    }
}

void WindowBufferKf::closed()
{
    // Only an open ligand-acid window is reached: reaching a closed one
    // would open it again.
    if (Module1.windowKaisopen) {
        if (QLabel *note = kaLabel10()) {
            note->hide();
        }
    }
}

void WindowBufferKf::setWarning(const QString &text)
{
    showWarning(Label11, text);
}

void WindowBufferKf::store(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowBufferKf.store"));
    // The form is stored whole or not at all: a refused field leaves the
    // auxiliary series and the texts of series s as the last taken form left
    // them, and is named in the warning.
    FormStore form(objectName(), s);

    // Constants: 10^value in log mode, the value itself otherwise; blank =
    // none (an empty Ka gives no buffer pH). A negative constant, one beyond
    // the storage range and a text that is not one number are refused.
    const bool logMode = Module1.Kflog(s) == 1;
    Refusals outOfRange;
    // The constant a text holds, or NaN (named) when its marks are refused.
    const auto typed = [logMode, &outOfRange](const QString &text, const QString &name) {
        const TypedNumber read(text);
        if (read.marks() != Refusal::None) {
            outOfRange.append(name, read.marks());
            return std::numeric_limits<double>::quiet_NaN();
        }
        return logMode ? std::pow(10.0, read.value()) : read.value();
    };
    Module1.Ka(0, 0) = 0.0f;
    if (!EditField3->text().isEmpty()) {
        const double v = typed(EditField3->text(), QStringLiteral("Ka"));
        bool limited = false;
        if (v < 0.0) {
            outOfRange.append(QStringLiteral("Ka"));
        } else if (!std::isnan(v)) {
            Module1.Ka(0, 0) = toConstant(v, !logMode, limited);
        }
        if (limited) {
            outOfRange.append(QStringLiteral("Ka"));
        }
    }
    const std::array<QLineEdit *, 6> constants {EditField4, EditField5, EditField6,
                                                EditField7, EditField8, EditField9};
    for (int j = 1; j <= 6; ++j) {
        Module1.Kf(j, 0) = 0.0;
        const QString text = constants[static_cast<std::size_t>(j - 1)]->text();
        if (text.isEmpty()) {
            continue;
        }
        const QString name = QStringLiteral("Kf") + Str(j);
        const double v = typed(text, name);
        if (std::isnan(v)) {
            continue;
        }
        if (v < 0.0) {
            outOfRange.append(name);
            continue;
        }
        bool limited = false;
        Module1.Kf(j, 0) = toDoubleConstant(v, !logMode, limited);
        if (limited) {
            outOfRange.append(name);
        }
    }
    // The two concentrations, read at each computation, named by their
    // captions ("other ligand", "buffer base form").
    for (const auto &[field, caption] :
         {std::pair {EditField1, StaticText1}, std::pair {EditField2, StaticText9}}) {
        if (shown(field)) {
            const QString name = captionName(caption->text().section(QLatin1Char(','), 0, 0));
            static_cast<void>(quantityOf(field->text(), name, outOfRange, 0.0f));
        }
    }
    Module1.nK(0) = 0;
    for (int j = 1; j <= 6; ++j) {
        if (Module1.Kf(j, 0) > 0.0) {
            Module1.nK(0) = j;
        }
    }
    Module1.F0prime(0) = 1.0;
    // The charges as every charge field reads them.
    Module1.chargeM(0) = chargeOf(EditField10->text(), QStringLiteral("metal charge"), outOfRange,
                                  Module1.chargeM(0));
    Module1.chargeL(0) = chargeOf(EditField11->text(),
                                  otherLigand() ? QStringLiteral("charge on other ligand")
                                                : QStringLiteral("buffer ligand charge"),
                                  outOfRange, Module1.chargeL(0));
    // A refused strength leaves the series the strength it has.
    if (const TypedStrength strength = storeStrength(EditField12->text(), s); strength.refused()) {
        outOfRange.append(QStringLiteral("ionic strength"), strength.why());
    }
    Module1.iDavies(0) = Module1.iDavies(s);
    setWarning(refusalWarning(outOfRange));
    if (!form.finish(outOfRange)) {
        return;
    }

    Module1.Kfbtext(0, s) = Module1.name(5);
    const std::array<QLineEdit *, 12> fields {EditField1, EditField2,  EditField3,  EditField4,
                                              EditField5, EditField6,  EditField7,  EditField8,
                                              EditField9, EditField10, EditField11, EditField12};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Module1.Kfbtext(static_cast<Integer>(i) + 1, s) = fields[i]->text();
    }
}

void WindowBufferKf::retrieve(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowBufferKf.retrieve"));
    // The pH this refill hands on is the series' own: the ligand-acid window
    // is refilled after it (the series navigator) or applied next (opening).
    refilling_ = true;
    {
        const ProcessingSuspended suspended;
        Module1.name(5) = Module1.Kfbtext(0, s);
        const std::array<QLineEdit *, 9> fields {EditField1, EditField2, EditField3,
                                                 EditField4, EditField5, EditField6,
                                                 EditField7, EditField8, EditField9};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i]->setText(Module1.Kfbtext(static_cast<Integer>(i) + 1, s));
        }
        // The metal charge and the ionic strength are the series' own, as
        // the metal-ligand window shows them: what this window stored last
        // may be older than what was typed there since.
        const WindowKf *kf = Module1.windowKfisopen ? WindowKf::ifOpen() : nullptr;
        EditField10->setText(kf != nullptr ? kf->EditField14->text() : Module1.Kftext(14, s));
        EditField11->setText(Module1.Kfbtext(11, s));
        EditField12->setText(kf != nullptr ? kf->EditField16->text()
                                           : Str(Module1.ionicstrength(s)));
    }
    process();
    refilling_ = false;
}

void WindowBufferKf::process()
{
    const Integer s = Module1.no2;
    store(s);
    Module1.trackmessage(QStringLiteral("WindowBufferKf.process"));
    if (!Module1.refusedForms.of(objectName(), s).isEmpty()) {
        // A refused form computes nothing and hands nothing on: the
        // formation function, the buffer pH and the companions keep what the
        // last taken form gave.
        invalidateWindow();
        return;
    }
    const Double heldH = Module1.H(s);
    Module1.davies(s);

    const zorva::BufferResult r = metal::solveBuffer(Module1, s, fieldValue(EditField1->text()),
                                                     fieldValue(EditField2->text()));
    const double F0 = r.formation.F0;
    const bool finite = std::isfinite(F0);
    // F0 is worked out from single-precision inputs: seven significant
    // digits, here and in the metal-ligand window's field.
    const QString F0text = finite ? StrSignificant(F0, 7) : QString();
    StaticText13->setText((otherLigand() ? QStringLiteral("Other formation function = ")
                                         : QStringLiteral("Buffer formation function = "))
                          + F0text);
    if (!finite) {
        // Constants held at the largest double can still overflow the sum.
        Refusals overflowed;
        overflowed.append(QStringLiteral("F0"));
        setWarning(refusalWarning(overflowed));
    }
    if (r.ligandChargeTooLarge) {
        postMessage(QStringLiteral("A ligand charge of ") + EditField11->text()
                    + QStringLiteral(" is too large for activity corrections!"));
    }

    const QString p = r.hasPH ? Format(static_cast<double>(r.pH), QStringLiteral("-##.000"))
                              : QStringLiteral("14");
    StaticText10->setText(QStringLiteral("Buffer pH = ") + p);

    if (Module1.windowKfisopen) {
        if (WindowKf *kf = WindowKf::ifOpen()) {
            if (finite) {
                // The series takes the function as the field shows it, as the
                // metal-ligand window's store reads it back.
                mirrorText(kf->EditField10, F0text);
                Module1.F0prime(s) = Val(F0text);
            }
            kf->StaticText10->setText(
                QStringLiteral("Fraction of free ligand fully deprotonated at pH ") + p);
            kf->wDavies(s);
        }
    }
    bool handedNewPH = false;
    if (Module1.windowKaisopen) {
        QLineEdit *kaPH
            = controlOf<QLineEdit>(QStringLiteral("WindowKa"), QStringLiteral("EditField11"));
        handedNewPH = kaPH != nullptr && kaPH->text() != p;
        mirrorText(kaPH, p);
        repaintWindow(WindowId::Ka);
        if (const auto &kaWDavies = kfCompanions().kaWDavies) {
            kaWDavies(s);
        }
    }
    invalidateWindow();
    if (Module1.windowTitleisopen) {
        repaintWindow(WindowId::Title);
    }
    if (handedNewPH) {
        followHandedPH(heldH);
    }
}

void WindowBufferKf::followHandedPH(Double heldH)
{
    // The Apply chain runs the two windows next, and a refill hands on the
    // pH the series holds.
    if (refilling_ || WindowKf::applying() || !zorva::editsLigandAcid(Module1.itype)) {
        return;
    }
    WindowKf::processLigandAcid(heldH);
    if (Module1.windowKfisopen) {
        if (WindowKf *kf = WindowKf::ifOpen()) {
            kf->process();
        }
    }
}

void WindowBufferKf::wDavies(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowBufferKf.wDavies"));
    const ProcessingSuspended suspended;
    const bool on = Module1.iDavies(s) == 1;
    Checkboxf->setChecked(on);
    setShown({EditField10, EditField11, EditField12, StaticText23, StaticText24, StaticText25}, on);
    if (Module1.windowKfisopen) {
        if (WindowKf *kf = WindowKf::ifOpen()) {
            kf->Checkboxf->setChecked(on);
        }
    }
    Label8->setVisible(on);
}
