// The Pourbaix window: open, the series storage, processing, the buttons,
// the navigator and the change handlers of the names and coefficients.
//
// Texts are kept as typed; the numbers of all seven rows are stored whether
// or not the row's species is typed, and the plot reads rows 1..nK.

#include "pourbaix/window_p.h"

#include "pourbaix/pourbaix_composer.h"
#include "pourbaix/pourbaix_series.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"

#include <QLineEdit>

WindowP::WindowP()
    : InputWindow(QStringLiteral("WindowP"), QStringLiteral("Pourbaix Diagrams"), ownWidth,
                  ownHeight)
{
    buildPForm();
    connectHandlers();
}

bool &WindowP::openFlag()
{
    return Module1.windowPisopen;
}

void WindowP::open()
{
    recolourWarnings({Label11});
    placeBesideMain();
    refillAndApply([] { Module1.mytitle(3) = Module1.name(3); }, [this] { process(); });
}

namespace {

// A name as stored and recorded: its text without control characters (a
// pasted tab or line break), which no record line may hold.
QString nameOf(const QLineEdit *field)
{
    return visibleText(field->text());
}

} // namespace

void WindowP::store(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowP.store"));
    // The form is stored whole or not at all: a refused number leaves the
    // series (and the map drawn from it) as the last taken form left it,
    // and is named in the warning.
    FormStore form(objectName(), s);
    Module1.EHtext(0, 0, s) = Module1.name(3);
    for (int i = 0; i <= names; ++i) {
        const QString name = nameOf(EditField1[i]);
        Module1.EHtext(1, i, s) = name;
        Module1.speciesname(i, s) = name;
    }
    for (int j = 1; j <= rows; ++j) {
        Module1.EHtext(2, j, s) = EditField4[j]->text();
        Module1.EHtext(3, j, s) = EditField3[j]->text();
        Module1.EHtext(4, j, s) = EditField5[j]->text();
        Module1.EHtext(5, j, s) = EditField2[j]->text();
    }
    Module1.EHtext(0, 1, s) = EditField7->text();
    Module1.EHtext(0, 2, s) = EditField8->text();

    // The last row whose species holds any text (a blank counts); an empty
    // species above it keeps its row. The numbers of every row are read,
    // with a species or not, and a refused one is named with its row.
    Refusals refused;
    Module1.nK(s) = 0;
    for (int j = 1; j <= rows; ++j) {
        if (!EditField1[j]->text().isEmpty()) {
            Module1.nK(s) = j;
        }
        // Named by what stands beside the field and its row as the user
        // counts the equation rows, the first equation being row 1.
        const pourbaix::RowFieldNames name = pourbaix::rowFieldNames(
            EditField1[masterField]->text(), EditField1[otherField]->text(), j);
        Module1.EH(0, j, s) = singleOf(EditField5[j]->text(), name.e0, refused); // V
        Module1.EH(1, j, s) = singleOf(EditField4[j]->text(), name.electrons, refused);
        Module1.EH(2, j, s) = singleOf(EditField3[j]->text(), name.master, refused);
        Module1.EH(3, j, s) = singleOf(EditField2[j]->text(), name.other, refused);
    }

    // Volts; one range for the plot, from the series stored last.
    Module1.maxy = singleOf(EditField7->text(), QStringLiteral("Emax"), refused);
    Module1.miny = singleOf(EditField8->text(), QStringLiteral("Emin"), refused);
    // A taken range with Emax below Emin is drawn as an empty frame and
    // said (pourbaixRefusal).
    showWarning(Label11,
                refused.isEmpty() ? pourbaix::pourbaixRefusal(Module1, s)
                                  : refusalWarning(refused));
    form.finish(refused);
}

void WindowP::retrieve(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowP.retrieve"));
    {
        // Long names show from their start.
        const ProcessingSuspended suspended;
        Module1.name(3) = Module1.EHtext(0, 0, s);
        for (int i = 0; i <= names; ++i) {
            mirrorText(EditField1[i], Module1.EHtext(1, i, s));
        }
        for (int j = 1; j <= rows; ++j) {
            mirrorText(EditField4[j], Module1.EHtext(2, j, s));
            mirrorText(EditField3[j], Module1.EHtext(3, j, s));
            mirrorText(EditField5[j], Module1.EHtext(4, j, s));
            mirrorText(EditField2[j], Module1.EHtext(5, j, s));
        }
        mirrorText(EditField7, Module1.EHtext(0, 1, s));
        mirrorText(EditField8, Module1.EHtext(0, 2, s));
    }
}

void WindowP::process()
{
    store(Module1.no2);
    Module1.trackmessage(QStringLiteral("WindowP.process"));
    if (Module1.doprocess) {
        invalidateWindow();
    }
    if (Module1.windowTitleisopen) {
        repaintWindow(WindowId::Title);
    }
    // The map is computed from the stored series as the plot paints.
    Window1::get()->invalidate();
}

void WindowP::overlay()
{
    showNavigator(GroupBox2, PushButton2, Label01, PushButton3, true,
                  QStringLiteral("Overlay series "));
}

bool WindowP::rowInUse(int j) const
{
    return j == 1 || !EditField1[j]->text().isEmpty();
}

QString WindowP::halfReaction(int j) const
{
    // A coefficient whose text is refused counts as the one the shown series
    // took last: the row keeps the reaction it showed, and the warning names
    // the field at Apply.
    const Integer s = Module1.no2;
    const auto coefficient = [](const QLineEdit *field, const QString &taken) {
        return TypedNumber(field->text()).taken() ? field->text() : taken;
    };
    return pourbaix::composeHalfReaction(
        {EditField1[0]->text(), EditField1[j]->text(), EditField1[otherField]->text(),
         EditField1[masterField]->text(), coefficient(EditField2[j], Module1.EHtext(5, j, s)),
         coefficient(EditField3[j], Module1.EHtext(3, j, s)),
         coefficient(EditField4[j], Module1.EHtext(2, j, s))});
}

void WindowP::PushButton1_Action()
{
    close();
}

void WindowP::PushButton2_Action()
{
    stepSeries(-1);
}

void WindowP::PushButton3_Action()
{
    stepSeries(+1);
}

void WindowP::PushButton4_Action()
{
    process();
}

void WindowP::BevelButtonClear_Action()
{
    // The master ion and the other species keep their texts.
    {
        const ProcessingSuspended suspended;
        for (int j = 1; j <= rows; ++j) {
            EditField1[j]->clear();
            EditField2[j]->clear();
            EditField3[j]->clear();
            EditField4[j]->clear();
            EditField5[j]->clear();
        }
        EditField1[0]->clear();
        EditField6->setText(QStringLiteral("1"));
        EditField7->setText(QStringLiteral("2"));
        EditField8->setText(QStringLiteral("-2"));
        Module1.name(3).clear();
        Module1.mytitle(3).clear();
    }
    process();
    // The emptied form is nobody's input: a form refused after it draws
    // nothing until one is taken.
    Module1.formTaken(Module1.no2) = 0;
}

void WindowP::BevelButtonHelp_Action()
{
    showWindow(WindowId::Message);
}

void WindowP::BevelButtonKeep_Action()
{
    // The record shows the applied state; a cancelled dialog writes nothing.
    process();
    Module1.textfile(Module1.itype);
}

void WindowP::textChanged()
{
    // Nothing is stored: the half reactions follow at once, the plot at the
    // next Apply.
    if (Module1.doprocess) {
        invalidateWindow();
    }
}

void WindowP::EditField1_TextChange()
{
    textChanged();
}

void WindowP::EditField2_TextChange()
{
    textChanged();
}

void WindowP::EditField3_TextChange()
{
    textChanged();
}

void WindowP::EditField4_TextChange()
{
    textChanged();
}
