#include "options/window_indicator.h"

#include "options/core/option_rules.h"
#include "plot/core/fractions.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using C = ControlSpec;

const ControlSpec form[] = {
    {"StaticText1", C::Label, 8, 13, 94, 20, "Indicator pKa", true, C::RightAligned},
    {"EditField1", C::TextField, 107, 13, 70, 22, "", true},
    {"StaticText3", C::Label, 187, 6, 36, 36, "Live Edit", true, C::MultiLine},
    {"StaticText2", C::Label, 21, 45, 134, 20, "range = \u00b11 p-unit", true},
    {"PushButton1", C::PushButton, 168, 46, 60, 20, "Close", true},
    {"Label7", C::Label, 147, 65, 100, 15, "(keyboard = enter)", true, C::Centred, 10},
};

} // namespace

WindowIndicator::WindowIndicator()
    : OptionWindow(QStringLiteral("WindowIndicator"), QStringLiteral("Indicator"))
{
    setFixedSize(ownWidth, ownHeight);
    buildForm(form);
    StaticText1 = ctl<QLabel>("StaticText1");
    EditField1 = ctl<QLineEdit>("EditField1");
    StaticText3 = ctl<QLabel>("StaticText3");
    StaticText2 = ctl<QLabel>("StaticText2");
    PushButton1 = ctl<QPushButton>("PushButton1");
    Label7 = ctl<QLabel>("Label7");
    StaticText3->setEnabled(false);
    setDefaultButton(PushButton1, Label7);

    connect(EditField1, &QLineEdit::textChanged, this, [this] { EditField1_TextChange(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

WindowIndicator::~WindowIndicator()
{
    if (ifOpen() == this) {
        Module1.windowIndicatorisopen = false;
        released(this);
    }
}

void WindowIndicator::open()
{
    Module1.windowIndicatorisopen = true;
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
    Module1.ndicator = zorva::clampToSingle(Val(EditField1->text()));
    repaintMainWindow();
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
    Module1.windowIndicatorisopen = false;
    clearMenuMark("OptionIndicatorRange");
    Module1.ind = 0;
    // The band goes; the centre stays as the last edit left it.
    if (Module1.doprocess) {
        repaintMainWindow();
    }
    released(this);
}

void registerWindowIndicator()
{
    WindowHooks &hooks = windowHooks(WindowId::Indicator);
    // Shown by the toggle and again after every drawing of the band: an open
    // window is brought to the front without taking the keyboard focus. A
    // request that arrives after the range was switched off (the band's
    // request is queued behind its paint) opens nothing.
    hooks.show = [] {
        if (WindowIndicator *w = WindowIndicator::ifOpen()) {
            w->show();
            w->raise();
            w->refresh();
        } else if (Module1.ind == 1) {
            if (WindowIndicator *created = WindowIndicator::reach()) {
                created->activateWindow();
            }
        }
    };
    hooks.close = [] {
        if (WindowIndicator *w = WindowIndicator::ifOpen()) {
            w->close();
        }
    };
    hooks.repaint = [] {
        if (WindowIndicator *w = WindowIndicator::ifOpen()) {
            w->refresh();
        }
    };
}
