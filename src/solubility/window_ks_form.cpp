// The form of the solubility constant window: 370 by 275 pixels, the
// controls in their creation order (which is also their stacking order), the
// keyboard order and the wiring of the handlers.

#include "solubility/window_ks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using C = ControlSpec;
using K = WindowKs;

// Left, top, width, height in window pixels; "\r" breaks a caption's line.
// Font sizes in pixels.
const ControlSpec ksForm[] = {
    // Constant. The "s" label ends 8 pixels right of the caption and sits 3
    // pixels lower, so that the caption reads K or Log K with a lowered s.
    // The heading is 350 wide: its text ends well short,
    // and the box then ends inside the window.
    {into<&K::StaticText8>(), "StaticText8", C::Label, 15, 3, 350, 20,
     "K values (may use E notation)", true},
    {into<&K::StaticText2>(), "StaticText2", C::Label, 5, 35, 122, 19, "K", true, C::RightAligned},
    {into<&K::StaticText4>(), "StaticText4", C::Label, 5, 38, 130, 19, "s", true, C::RightAligned},
    {into<&K::EditField2>(), "EditField2", C::TextField, 145, 35, 80, 22, "", true},
    {into<&K::StaticText3>(), "StaticText3", C::Label, 232, 35, 100, 20, "for 1:1 reaction", true},

    // Molarities and volume
    {into<&K::StaticText1>(), "StaticText1", C::Label, 5, 67, 130, 60, "Total analyte, mol/L", true,
     C::RightAligned | C::MultiLine},
    {into<&K::EditField1>(), "EditField1", C::TextField, 145, 66, 80, 22, "", true},
    {into<&K::CheckboxAnalyte>(), "CheckboxAnalyte", C::CheckBox, 248, 67, 117, 20, "Plot analyte",
     true},
    {into<&K::StaticText9>(), "StaticText9", C::Label, 5, 99, 130, 20, "Titrant, mol/L", true,
     C::RightAligned},
    {into<&K::EditField8>(), "EditField8", C::TextField, 145, 98, 80, 22, "", true},
    {into<&K::CheckboxTitrant>(), "CheckboxTitrant", C::CheckBox, 248, 99, 117, 20, "Plot titrant",
     true},
    {into<&K::StaticText15>(), "StaticText15", C::Label, 5, 131, 130, 20, "Initial volume, mL",
     false, C::RightAligned},
    {into<&K::EditField12>(), "EditField12", C::TextField, 145, 130, 80, 22, "", false},
    {into<&K::PushButton1>(), "PushButton1", C::PushButton, 251, 130, 80, 20, "Close", true},

    // Switches and Apply
    {into<&K::CheckboxLogK>(), "CheckboxLogK", C::CheckBox, 15, 163, 80, 20, "Log K", true},
    {into<&K::CheckboxmL>(), "CheckboxmL", C::CheckBox, 100, 163, 50, 20, "mL", true},
    {into<&K::PushButton4>(), "PushButton4", C::PushButton, 251, 161, 80, 20, "Apply", true,
     C::Default},
    {into<&K::Label7>(), "Label7", C::Label, 238, 181, 109, 15, "(keyboard = enter)", true,
     C::Centred, 10},

    // Series navigator
    {into<&K::GroupBox2>(), "GroupBox2", C::GroupBox, 220, 205, 140, 28, "", false},
    {into<&K::PushButton2>(), "PushButton2", C::PushButton, 222, 206, 30, 22, "<", false},
    {into<&K::StaticText16>(), "StaticText16", C::Label, 255, 206, 72, 30, "Overlay\rseries x of x",
     false, C::Centred | C::MultiLine, 10},
    {into<&K::PushButton3>(), "PushButton3", C::PushButton, 327, 206, 30, 22, ">", false},

    // Commands and the places of the drawn notes
    {into<&K::BevelButtonExample>(), "BevelButtonExample", C::BevelButton, 163, 237, 65, 20,
     "example", true},
    {into<&K::BevelButtonClear>(), "BevelButtonClear", C::BevelButton, 227, 237, 50, 20, "clear",
     true},
    {into<&K::BevelButtonHelp>(), "BevelButtonHelp", C::BevelButton, 276, 237, 40, 20, "help",
     true},
    {into<&K::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 314, 237, 50, 20, "keep",
     true},
    {into<&K::Label9>(), "Label9", C::Label, 20, 238, 120, 15, "phi is fraction titrated", false,
     C::Plain, 12},
    {into<&K::LabelExample>(), "LabelExample", C::Label, 163, 259, 200, 12, "identify example",
     false, C::Plain, 10},

    // The warning of a Ks held at the single
    // range or refused, one line in the free band left of the series
    // navigator, under the "Log K" and "mL" boxes and above the phi note.
    {into<&K::Label11>(), "Label11", C::Label, 15, 190, 200, 15, "", false, C::Bold | C::Blue, 10},
    // "mL required" under the initial volume, right of "mL".
    {into<&K::Label12>(), "Label12", C::Label, 152, 154, 95, 15, "mL required", false,
     C::Bold | C::Blue, 10},
};

} // namespace

void WindowKs::buildKsForm()
{
    buildForm(ksForm);
    setDefaultButton(PushButton4, Label7);
    setKeyboardOrder({EditField2, EditField1, EditField8, EditField12});
}

void WindowKs::connectHandlers()
{
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(BevelButtonExample, &QPushButton::clicked, this,
            [this] { BevelButtonExample_Action(); });
    connect(BevelButtonClear, &QPushButton::clicked, this, [this] { BevelButtonClear_Action(); });
    connect(BevelButtonHelp, &QPushButton::clicked, this, [this] { BevelButtonHelp_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });

    connect(CheckboxLogK, &QCheckBox::toggled, this, [this] { CheckboxLogK_Action(); });
    connect(CheckboxmL, &QCheckBox::toggled, this, [this] { CheckboxmL_Action(); });
    connect(CheckboxAnalyte, &QCheckBox::toggled, this, [this] { CheckboxAnalyte_Action(); });
    connect(CheckboxTitrant, &QCheckBox::toggled, this, [this] { CheckboxTitrant_Action(); });
}
