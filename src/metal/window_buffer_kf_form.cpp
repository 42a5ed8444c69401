// The form of the other-metal formation constants window: 370 by 405
// pixels, the controls in their creation order (which is also their stacking
// order), the keyboard order and the wiring of the handlers.

#include "metal/window_buffer_kf.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using C = ControlSpec;
using B = WindowBufferKf;

// Left, top, width, height in window pixels; "\r" breaks a caption's line.
// Font sizes in pixels. The hidden captions of the constant rows keep the
// places where the paint step draws them with subscripts and the log prefix.
const ControlSpec bufferKfForm[] = {
    {into<&B::StaticText8>(), "StaticText8", C::Label, 9, 5, 358, 20,
     "Log K values (leave blank if no value)", true},
    {into<&B::StaticText20>(), "StaticText20", C::Label, 15, 35, 52, 20, "Log Ka", false, C::Bold},
    {into<&B::EditField3>(), "EditField3", C::TextField, 70, 35, 80, 22, "", true},
    // 174 wide, kept inside the window: 182 pixels would reach past its right
    // edge.
    {into<&B::StaticText1>(), "StaticText1", C::Label, 193, 46, 174, 20, "Buffer base form, mol/L",
     true},
    {into<&B::StaticText14>(), "StaticText14", C::Label, 15, 70, 52, 20, "Log Kf1", false},
    {into<&B::EditField4>(), "EditField4", C::TextField, 70, 70, 80, 22, "", true},
    {into<&B::EditField1>(), "EditField1", C::TextField, 200, 70, 80, 22, "", true},
    {into<&B::StaticText15>(), "StaticText15", C::Label, 15, 105, 52, 20, "Log Kf2", false},
    {into<&B::EditField5>(), "EditField5", C::TextField, 70, 105, 80, 22, "", true},
    {into<&B::StaticText9>(), "StaticText9", C::Label, 193, 116, 173, 20, "Buffer acid form, mol/L",
     true},
    {into<&B::StaticText16>(), "StaticText16", C::Label, 16, 140, 52, 20, "Log Kf3", false},
    {into<&B::EditField6>(), "EditField6", C::TextField, 70, 140, 80, 22, "", true},
    {into<&B::EditField2>(), "EditField2", C::TextField, 200, 140, 80, 22, "", true},
    {into<&B::StaticText17>(), "StaticText17", C::Label, 16, 175, 52, 20, "Log Kf4", false},
    {into<&B::EditField7>(), "EditField7", C::TextField, 70, 174, 80, 22, "", true},
    {into<&B::StaticText10>(), "StaticText10", C::Label, 193, 189, 114, 17, "Buffer pH =", true,
     C::MultiLine},
    {into<&B::StaticText18>(), "StaticText18", C::Label, 16, 210, 52, 20, "Log Kf5", false},
    {into<&B::EditField8>(), "EditField8", C::TextField, 70, 210, 80, 22, "", true},
    {into<&B::PushButton1>(), "PushButton1", C::PushButton, 229, 229, 80, 20, "Close", true},
    {into<&B::StaticText19>(), "StaticText19", C::Label, 16, 245, 52, 20, "Log Kf6", false},
    {into<&B::EditField9>(), "EditField9", C::TextField, 70, 245, 80, 22, "", true},
    {into<&B::PushButton4>(), "PushButton4", C::PushButton, 230, 260, 80, 20, "Apply", true,
     C::Default},
    {into<&B::CheckboxLogK>(), "CheckboxLogK", C::CheckBox, 9, 276, 88, 20, "Log K", true},
    {into<&B::Checkboxf>(), "Checkboxf", C::CheckBox, 98, 276, 37, 20, "f", true},
    {into<&B::Label7>(), "Label7", C::Label, 217, 280, 109, 15, "(keyboard = enter)", true,
     C::Centred, 10},
    // 360 wide, to the window's right margin: the default text of
    // a double takes up to 17 digits.
    {into<&B::StaticText13>(), "StaticText13", C::Label, 5, 303, 360, 17,
     "Buffer formation function =", true, C::Bold | C::Centred | C::MultiLine},
    {into<&B::StaticText24>(), "StaticText24", C::Label, 196, 322, 100, 38,
     "charge on the\rbuffer ligand", false, C::RightAligned | C::MultiLine},
    {into<&B::StaticText23>(), "StaticText23", C::Label, 2, 334, 90, 17, "Metal charge", false,
     C::RightAligned | C::MultiLine},
    {into<&B::EditField10>(), "EditField10", C::TextField, 98, 332, 37, 22, "0", false},
    {into<&B::EditField11>(), "EditField11", C::TextField, 303, 331, 37, 22, "0", false},
    {into<&B::Label8>(), "Label8", C::Label, 264, 352, 101, 15, "0 = unchanged K", false,
     C::Centred, 10},
    {into<&B::StaticText25>(), "StaticText25", C::Label, 2, 361, 90, 38, "Chosen ionic\rstrength",
     false, C::RightAligned | C::MultiLine},
    {into<&B::EditField12>(), "EditField12", C::TextField, 98, 366, 80, 22, "0", false},
    {into<&B::BevelButtonExample>(), "BevelButtonExample", C::BevelButton, 202, 367, 65, 20,
     "example", true},
    {into<&B::BevelButtonClear>(), "BevelButtonClear", C::BevelButton, 266, 367, 50, 20, "clear",
     true},
    {into<&B::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 315, 367, 50, 20, "keep",
     true},
    {into<&B::LabelExample>(), "LabelExample", C::Label, 203, 390, 163, 12, "identify example",
     false, C::Plain, 10},
    {into<&B::Label9>(), "Label9", C::Label, 193, 205, 167, 24, "This buffer controls solution pH.",
     true, C::Plain, 10},

    // The warning of a refused or limited
    // constant or ionic strength, or of a ligand charge beyond the activity
    // coefficients, in the free place of the right column between the acid
    // form and the buffer pH.
    {into<&B::Label11>(), "Label11", C::Label, 160, 163, 207, 26, "", false,
     C::Bold | C::Blue | C::MultiLine, 10},
};

} // namespace

void WindowBufferKf::buildBufferKfForm()
{
    buildForm(bufferKfForm);
    setDefaultButton(PushButton4, Label7);

    // Keyboard order, column by column; hidden controls are skipped
    // by Qt itself.
    const QList<QWidget *> order
        = {EditField3,   EditField4, EditField1,  EditField5,  EditField6,
           EditField2,   EditField7, EditField8,  PushButton1, EditField9,
           CheckboxLogK, Checkboxf,  EditField10, EditField11, EditField12};
    setKeyboardOrder(order);
}

void WindowBufferKf::connectHandlers()
{
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(BevelButtonExample, &QPushButton::clicked, this,
            [this] { BevelButtonExample_Action(); });
    connect(BevelButtonClear, &QPushButton::clicked, this, [this] { BevelButtonClear_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
    connect(CheckboxLogK, &QCheckBox::toggled, this, [this] { CheckboxLogK_Action(); });
    connect(Checkboxf, &QCheckBox::toggled, this, [this] { Checkboxf_Action(); });
    connect(EditField10, &QLineEdit::textChanged, this, [this] { EditField10_TextChange(); });
    connect(EditField12, &QLineEdit::textChanged, this, [this] { EditField12_TextChange(); });
}
