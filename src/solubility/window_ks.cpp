// The solubility constant window: open, the set-up by plot type, the series
// storage and processing, the series navigator and what the window draws
// itself (the data note and the phi note).

#include "solubility/window_ks.h"

#include "plot/data_note.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/warning_fit.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "solubility/master_series.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <optional>

namespace {

// Where the phi note's first baseline starts, one text height below this
// top (the place of the hidden Label9).
constexpr double phiNoteX = 20.0;
constexpr double phiNoteTop = 238.0;
// The data note starts under the example button (the hidden LabelExample).
constexpr double dataNoteX = 163.0;

bool stacked()
{
    return zorva::isStackedTitration(Module1.itype);
}

} // namespace

WindowKs::WindowKs()
    : InputWindow(QStringLiteral("WindowKs"), QStringLiteral("Solubility Constant"), ownWidth,
                  ownHeight)
{
    buildKsForm();
    connectHandlers();
}

bool &WindowKs::openFlag()
{
    return Module1.windowKsisopen;
}

void WindowKs::open()
{
    recolourWarnings({Label11, Label12});
    placeBesideMain();
    refillAndApply(
        [this] {
            Module1.mytitle(4) = Module1.name(4);
            // The "Log K" box and its captions already follow the shown
            // series (retrieve); the other switches are global flags.
            CheckboxmL->setChecked(Module1.imL == 1);
            if (Module1.ianalyte == 1) {
                CheckboxAnalyte->setChecked(true);
            }
            if (Module1.ititrant == 1) {
                CheckboxTitrant->setChecked(true);
            }
            setUpByType();
        },
        [this] { process(); });
}

void WindowKs::setUpByType()
{
    if (stacked()) {
        // The caption of the analyte field becomes a note; both molarity
        // fields and the titrant caption go.
        StaticText1->setText(displayText(QStringLiteral("Titrant and analyte") + Module1.CR
                                         + QStringLiteral("will have same mol/L") + Module1.CR
                                         + QStringLiteral("(see key on plot)")));
        EditField1->hide();
        StaticText9->hide();
        EditField8->hide();
    } else {
        EditField1->show();
        StaticText9->show();
        EditField8->show();
    }
}

void WindowKs::setWarning(const QString &text)
{
    // Wrapped onto the lines it needs, from under the check boxes down to
    // just above the example buttons (top at 237), left of the series
    // navigator.
    showWarningIn(Label11, text, QRect(15, 190, 200, 46), Qt::TopEdge);
}

void WindowKs::store(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowKs.store"));
    // The form is stored whole or not at all: a refused field leaves the
    // series, and so the drawing, as the last taken form left them, and is
    // named in the warning.
    FormStore form(objectName(), s);
    const QString constant = EditField2->text();
    Module1.Kstext(0, s) = Module1.name(4);
    Module1.Kstext(1, s) = EditField1->text();
    Module1.Kstext(2, s) = EditField8->text();
    Module1.Kstext(3, s) = EditField12->text();
    Module1.Kstext(4, s) = constant;
    // What the box shows is how the constant is read, also for a series that
    // Overlay has just made (its flag still holds the start value).
    Module1.Kslog(s) = CheckboxLogK->isChecked() ? 1 : 0;

    // A blank field is no constant in either entry. A Ks that is not one
    // number, one beyond the single range and a negative plain Ks (it has
    // no logarithm for the analyte curve) are refused.
    Refusals outOfRange;
    Module1.Ks(1, 1, s) = 0.0f;
    if (const Refusal marks = TypedNumber(constant).marks(); marks != Refusal::None) {
        outOfRange.append(QStringLiteral("Ks"), marks);
    } else if (!constant.trimmed().isEmpty()) {
        bool limited = false;
        const std::optional<Single> Ks
            = solubility::typedConstant(constant, Module1.Kslog(s), limited);
        if (limited || !Ks) {
            outOfRange.append(QStringLiteral("Ks"));
        } else {
            Module1.Ks(1, 1, s) = *Ks;
        }
    }
    // Molarities (mol/L) and the volume (mL): a negative one is refused.
    Module1.C(s)
        = quantityOf(EditField1->text(), QStringLiteral("total analyte"), outOfRange, Module1.C(s));
    Module1.B(s)
        = quantityOf(EditField8->text(), QStringLiteral("titrant"), outOfRange, Module1.B(s));
    Module1.mL(s) = quantityOf(EditField12->text(), QStringLiteral("initial volume"), outOfRange,
                               Module1.mL(s));
    setWarning(refusalWarning(outOfRange));
    static_cast<void>(form.finish(outOfRange));
}

void WindowKs::retrieve(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowKs.retrieve"));
    Module1.doprocess = false;
    Module1.name(4) = Module1.Kstext(0, s);
    EditField1->setText(Module1.Kstext(1, s));
    EditField8->setText(Module1.Kstext(2, s));
    EditField12->setText(Module1.Kstext(3, s));
    EditField2->setText(Module1.Kstext(4, s));
    // The series comes back with its own entry; the box's handler sets the
    // heading and the caption (and, with processing off, only repaints).
    CheckboxLogK->setChecked(Module1.Kslog(s) == 1);
    invalidateWindow();
    Module1.doprocess = true;
}

void WindowKs::process()
{
    store(Module1.no2);
    Module1.trackmessage(QStringLiteral("WindowKs.process"));
    Label12->setVisible(Module1.imL == 1 && Module1.mL(Module1.no2) <= 0.0f && shown(EditField12));
    if (Module1.doprocess) {
        invalidateWindow();
    }
    if (Module1.windowTitleisopen) {
        repaintWindow(WindowId::Title);
    }
    // The plot computes the curves from the stored numbers as it paints.
    Window1::get()->invalidate();
}

void WindowKs::overlay()
{
    showNavigator(GroupBox2, PushButton2, StaticText16, PushButton3, !stacked(),
                  QStringLiteral("Overlay series "));
}

void WindowKs::refresh()
{
    Module1.trackmessage(QStringLiteral("WindowKs.Paint"));
    overlay();
}

void WindowKs::paintForm(QPainter &painter)
{
    Graphics g(painter, formSize().width(), formSize().height());
    const bool dark = platform().darkMode();
    g.setForeColor(dark ? QColor(255, 255, 255) : palette().color(QPalette::WindowText));

    // The data note, two pixels smaller than the phi note.
    drawDataNote(g, Module1.name(4), dataNoteX, formSize().height());
    if (zorva::plotType(Module1.itype).input == zorva::InputWindow::Ks && Module1.imL == 0) {
        Module1.subscript(g, Module1.symbol_phi + QStringLiteral(" is fraction titrated"),
                          static_cast<Single>(phiNoteX),
                          static_cast<Single>(g.textHeight() + phiNoteTop));
    }
}
