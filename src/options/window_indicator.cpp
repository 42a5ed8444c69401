// The "Indicator" window: the centre of the indicator band drawn on the titration plots.

#include "options/window_indicator.h"

#include "options/core/option_rules.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/input_window.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using C = ControlSpec;
using W = WindowIndicator;

const ControlSpec form[] = {
    {into<&W::StaticText1>(), "StaticText1", C::Label, 8, 13, 94, 20, "Indicator pKa", true,
     C::RightAligned},
    {into<&W::EditField1>(), "EditField1", C::TextField, 107, 13, 70, 22, "", true},
    {into<&W::StaticText3>(), "StaticText3", C::Label, 187, 6, 36, 36, "Live Edit", true,
     C::MultiLine},
    {into<&W::StaticText2>(), "StaticText2", C::Label, 21, 45, 134, 20, "range = \u00b11 p-unit",
     true},
    {into<&W::PushButton1>(), "PushButton1", C::PushButton, 168, 46, 60, 20, "Close", true},
    {into<&W::Label7>(), "Label7", C::Label, 147, 65, 100, 15, "(keyboard = enter)", true,
     C::Centred, 10},
    // The warning, on the free line under the range caption.
    {into<&W::LabelWarning>(), "LabelWarning", C::Label, 4, 65, 143, 15, "", false, C::Blue, 10},
};

} // namespace

WindowIndicator::WindowIndicator()
    : OptionWindow(QStringLiteral("WindowIndicator"), QStringLiteral("Indicator"))
{
    setFormSize({ownWidth, ownHeight});
    buildForm(form);
    StaticText3->setEnabled(false);
    setDefaultButton(PushButton1, Label7);

    connect(EditField1, &QLineEdit::textChanged, this, [this] { EditField1_TextChange(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

bool &WindowIndicator::openFlag()
{
    return Module1.windowIndicatorisopen;
}

void WindowIndicator::open()
{
    // It does not place itself: where the platform opens a new window,
    // centred on the main window's screen, unless that covers another
    // window's controls, the menu bar or the plot.
    placeCentred();
    // The field shows the centre in force; showing it changes nothing.
    const QSignalBlocker quiet(EditField1);
    EditField1->setText(Str(Module1.ndicator));
    refresh();
}

void WindowIndicator::refresh()
{
    const zorva::IndicatorCaptions c = zorva::indicatorCaptions(Module1.itype);
    if (c.quantity != nullptr) {
        StaticText1->setText(QString::fromUtf8(c.quantity));
        StaticText2->setText(QString::fromUtf8(c.range));
    }
    update();
}

void WindowIndicator::process()
{
    // Named by the caption of the plot type ("indicator pH").
    const QString name = captionName(StaticText1->text());
    const QString text = EditField1->text();
    const Single drawn = Module1.ndicator;
    // Typed here, each text is applied to the centre held before the typing
    // began ("12" and "12,50" on the way to "12,500" leave nothing).
    const TypingRun::Step typed = TypingRun::step(EditField1);
    // The centre is stored whole or not at all; a refusal is noted under
    // series 0 (the band serves every series) for the records.
    FormStore form(objectName(), 0);
    Refusals refused;
    Module1.ndicator = singleOf(text, name, refused, Module1.ndicator);
    if (!form.finish(refused) && typed) {
        TypingRun::refused(EditField1);
    }
    InputWindow::showWarning(LabelWarning, refusalWarning(refused));
    if (refused.isEmpty() || Module1.ndicator != drawn) {
        repaintMainWindow();
    }
}

void WindowIndicator::PushButton1_Action()
{
    close();
}

void WindowIndicator::EditField1_TextChange()
{
    process();
}

void WindowIndicator::closed()
{
    clearMenuMark("OptionIndicatorRange");
    Module1.ind = 0;
    // The band goes; the centre stays as the last edit left it.
    if (Module1.doprocess) {
        repaintMainWindow();
    }
}

void WindowIndicator::showOnRequest()
{
    if (WindowIndicator *w = ifOpen()) {
        w->show();
        w->raise();
        w->refresh();
    } else if (Module1.ind == 1) {
        if (WindowIndicator *created = reach()) {
            created->activateWindow();
        }
        // The range was just switched on: the plot shows the band around the
        // centre in force at once, not only after the first edit.
        if (mainWindowAlive()) {
            Module1.window1invalidatequiet();
        }
    }
}
