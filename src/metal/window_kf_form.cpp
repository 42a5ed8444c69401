// The form of the metal-ligand formation constants window: 370 by 510
// pixels, the controls in their creation order (which is also their stacking
// order), the keyboard order and the wiring of the handlers.

#include "metal/window_kf.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using C = ControlSpec;
using K = WindowKf;

// Left, top, width, height in window pixels; "\r" breaks a caption's line.
// Font sizes in pixels.
const ControlSpec kfForm[] = {
    // Constant block
    {into<&K::StaticText8>(), "StaticText8", C::Label, 10, 5, 352, 20,
     "Log K values (leave blank if no value)", true},
    {into<&K::StaticText2>(), "StaticText2", C::Label, 10, 33, 52, 20, "Log Kf1", false},
    {into<&K::StaticText3>(), "StaticText3", C::Label, 10, 68, 52, 20, "Log Kf2", false},
    {into<&K::StaticText4>(), "StaticText4", C::Label, 10, 103, 52, 20, "Log Kf3", false},
    {into<&K::StaticText5>(), "StaticText5", C::Label, 10, 138, 52, 20, "Log Kf4", false},
    {into<&K::StaticText6>(), "StaticText6", C::Label, 10, 173, 52, 20, "Log Kf5", false},
    {into<&K::StaticText7>(), "StaticText7", C::Label, 10, 208, 52, 20, "Log Kf6", false},
    {into<&K::EditField2>(0), "EditField2(0)", C::TextField, 70, 33, 80, 22, "", true},
    {into<&K::EditField2>(1), "EditField2(1)", C::TextField, 70, 68, 80, 22, "", true},
    {into<&K::EditField2>(2), "EditField2(2)", C::TextField, 70, 103, 80, 22, "", true},
    {into<&K::EditField2>(3), "EditField2(3)", C::TextField, 70, 138, 80, 22, "", true},
    {into<&K::EditField2>(4), "EditField2(4)", C::TextField, 70, 173, 80, 22, "", true},
    {into<&K::EditField2>(5), "EditField2(5)", C::TextField, 70, 208, 80, 22, "", true},

    // Right-hand column; rows that share a place are never shown together.
    {into<&K::StaticText1>(), "StaticText1", C::Label, 200, 44, 145, 70, "Total metal, mol/L",
     false, C::MultiLine},
    {into<&K::EditField1>(), "EditField1", C::TextField, 200, 68, 80, 22, "", false},
    {into<&K::Label4>(), "Label4", C::Label, 200, 93, 154, 21, "mol/L required", false,
     C::Bold | C::Blue | C::MultiLine},
    {into<&K::StaticText9>(), "StaticText9", C::Label, 200, 114, 145, 20, "Ligand titrant, mol/L",
     false},
    {into<&K::EditField8>(), "EditField8", C::TextField, 200, 138, 80, 22, "", false},
    {into<&K::StaticText14>(), "StaticText14", C::Label, 200, 149, 114, 20, "Chosen pL", false},
    {into<&K::Label5>(), "Label5", C::Label, 200, 162, 154, 21, "mol/L required", false,
     C::Bold | C::Blue | C::MultiLine},
    {into<&K::EditField13>(), "EditField13", C::TextField, 200, 173, 80, 22, "", false},
    {into<&K::CheckboxpL>(), "CheckboxpL", C::CheckBox, 304, 174, 63, 20, "pL", false},
    {into<&K::StaticText13>(), "StaticText13", C::Label, 200, 184, 131, 20, "Initial volume, mL",
     false},
    {into<&K::EditField12>(), "EditField12", C::TextField, 200, 208, 80, 22, "", false},
    // "mL required" under the initial volume, as the two
    // "mol/L required" notes stand under their fields.
    {into<&K::Label12>(), "Label12", C::Label, 200, 232, 154, 21, "mL required", false,
     C::Bold | C::Blue | C::MultiLine},

    // Switch row
    {into<&K::CheckboxLogK>(), "CheckboxLogK", C::CheckBox, 9, 237, 80, 20, "Log K", true},
    {into<&K::CheckboxmL>(), "CheckboxmL", C::CheckBox, 93, 237, 50, 20, "mL", false},
    {into<&K::Checkboxf>(), "Checkboxf", C::CheckBox, 162, 237, 37, 20, "f", true},

    // Activity-correction block
    {into<&K::StaticText17>(), "StaticText17", C::Label, 10, 264, 90, 23, "Metal charge", false,
     C::RightAligned | C::MultiLine},
    {into<&K::EditField14>(), "EditField14", C::TextField, 106, 264, 60, 22, "0", false},
    {into<&K::StaticText18>(), "StaticText18", C::Label, 10, 289, 90, 23, "Ligand charge", false,
     C::RightAligned | C::MultiLine},
    {into<&K::EditField15>(), "EditField15", C::TextField, 106, 294, 60, 22, "0", false},
    {into<&K::Label8>(), "Label8", C::Label, 10, 304, 90, 15, "0 = unchanged K", false,
     C::RightAligned, 10},
    {into<&K::StaticText19>(), "StaticText19", C::Label, 10, 318, 90, 38, "Chosen ionic\rstrength",
     false, C::RightAligned | C::MultiLine},
    {into<&K::EditField16>(), "EditField16", C::TextField, 106, 324, 60, 22, "0", false},

    // Command buttons
    {into<&K::PushButton1>(), "PushButton1", C::PushButton, 245, 268, 80, 20, "Close", true},
    {into<&K::PushButton4>(), "PushButton4", C::PushButton, 245, 299, 80, 20, "Apply", true,
     C::Default},
    {into<&K::Label7>(), "Label7", C::Label, 231, 319, 109, 15, "(keyboard = enter)", true,
     C::Centred, 10},

    // Side-reaction block
    // One line high: a line break after the hint would show nothing.
    {into<&K::Label9>(), "Label9", C::Label, 88, 347, 272, 15,
     "Type values or open calculate window to update", false, C::RightAligned, 10},
    {into<&K::StaticText10>(), "StaticText10", C::Label, 10, 361, 185, 34,
     "Fraction of free ligand fully deprotonated at pH 14", false, C::RightAligned | C::MultiLine},
    {into<&K::EditField9>(), "EditField9", C::TextField, 200, 365, 80, 22, "1", false},
    {into<&K::PushButton6>(), "PushButton6", C::PushButton, 288, 365, 45, 20, "Calc", false},
    // On one line under the two Calc buttons: beside them, in the window's
    // last 29 pixels, the note would break after "Set".
    {into<&K::StaticText20>(), "StaticText20", C::Label, 288, 418, 76, 16, "Set pH", false},
    {into<&K::StaticText11>(), "StaticText11", C::Label, 10, 398, 185, 17,
     "Buffer formation function", true, C::RightAligned | C::MultiLine},
    {into<&K::EditField10>(), "EditField10", C::TextField, 200, 396, 80, 22, "1", true},
    {into<&K::PushButton5>(), "PushButton5", C::PushButton, 288, 396, 45, 20, "Calc", false},
    {into<&K::StaticText15>(), "StaticText15", C::Label, 200, 419, 80, 16, "1 = no effect", false,
     C::Centred, 11},

    // Lower area
    {into<&K::GroupBox1>(), "GroupBox1", C::GroupBox, 10, 422, 190, 46, "Plot style", false},
    {into<&K::RadioButton1>(0), "RadioButton1(0)", C::RadioButton, 15, 443, 100, 19, "distribution",
     false, C::Checked},
    {into<&K::RadioButton1>(1), "RadioButton1(1)", C::RadioButton, 120, 443, 90, 19, "log conc",
     false},
    {into<&K::PushButton7>(), "PushButton7", C::PushButton, 240, 439, 90, 20, "Show Table", false,
     C::Bold},
    {into<&K::GroupBox2>(), "GroupBox2", C::GroupBox, 217, 440, 141, 28, "", false},
    {into<&K::PushButton2>(), "PushButton2", C::PushButton, 219, 441, 30, 22, "<", false},
    {into<&K::StaticText16>(), "StaticText16", C::Label, 251, 441, 72, 30,
     "Equilibrium \rseries x of x", false, C::Centred | C::MultiLine, 10},
    {into<&K::PushButton3>(), "PushButton3", C::PushButton, 325, 441, 30, 22, ">", false},
    {into<&K::Label10>(), "Label10", C::Label, 20, 461, 120, 15, "phi is fraction titrated", false,
     C::Plain, 12},

    // Bevel strip
    {into<&K::BevelButtonExample>(), "BevelButtonExample", C::BevelButton, 173, 473, 65, 20,
     "example", true},
    {into<&K::BevelButtonClear>(), "BevelButtonClear", C::BevelButton, 237, 473, 50, 20, "clear",
     true},
    {into<&K::BevelButtonHelp>(), "BevelButtonHelp", C::BevelButton, 286, 473, 40, 20, "help",
     true},
    {into<&K::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 325, 473, 40, 20, "keep",
     true},
    {into<&K::LabelExample>(), "LabelExample", C::Label, 174, 495, 190, 12, "identify example",
     false, C::Plain, 10},

    // The warning of a refused or limited
    // constant, ligand fraction or ionic strength, in the bottom left corner
    // under the fraction-titrated note and left of the data note, two lines
    // high so that a warning naming several fields reads whole.
    {into<&K::Label11>(), "Label11", C::Label, 7, 481, 155, 28, "", false,
     C::Bold | C::Blue | C::MultiLine, 10},
};

} // namespace

// Creates the controls from the table, then sets the state the table does not carry: the default
// button, the two greyed notes and the keyboard order. It has to run before connectHandlers, which
// needs the control pointers.
void WindowKf::buildKfForm()
{
    // This comes first because the lines below use the member pointers that the table's into<>
    // entries name. Row order matters as well: a later sibling is drawn over an earlier one, so
    // GroupBox1 comes before the two radios inside its frame, and GroupBox2 before its arrows and
    // series caption.
    buildForm(kfForm);
    // The button and its hint are passed together: PushButton4 is Apply, and Label7 under it reads
    // "(keyboard = enter)". Moving the default to another button means moving the hint too.
    setDefaultButton(PushButton4, Label7);
    // The "Set pH" note and the "1 = no effect" note below are greyed, not hidden. Enabled and
    // visible are separate states in Qt, so later setVisible calls on these labels leave them
    // grey.
    StaticText20->setEnabled(false);
    StaticText15->setEnabled(false);

    // Keyboard order; hidden controls are skipped by Qt itself.
    const QList<QWidget *> order
        = {EditField1,    EditField8,      EditField13,     EditField12,   EditField2[0],
           EditField2[1], EditField2[2],   EditField2[3],   EditField2[4], EditField2[5],
           CheckboxLogK,  CheckboxmL,      Checkboxf,       EditField14,   PushButton1,
           EditField15,   EditField16,     EditField9,      PushButton6,   EditField10,
           PushButton5,   RadioButton1[0], RadioButton1[1], PushButton7,   PushButton2,
           PushButton3,   CheckboxpL};
    // The list holds copies of the pointers, so it can only be filled after buildForm. It differs
    // from the creation order: EditField1 leads although the table creates the six EditField2
    // fields earlier, and CheckboxpL closes the list although it stands beside EditField13. A new
    // control that should have a place in this order must be added to the list by hand.
    setKeyboardOrder(order);
}

// Call once, after buildKfForm. Connecting a null control does nothing but warn, and a second call
// would add a second set of lambdas, so each click would run its handler twice. Because the
// controls are built first, the start texts and the checked radio of the table run no handler.
// With this window as context object, the connections end when it is destroyed.
void WindowKf::connectHandlers()
{
    // The button numbers do not follow the layout: 1 is Close, 2 and 3 are the "<" and ">" series
    // arrows, 4 is Apply, 5 is the Calc beside EditField10, 6 the Calc beside EditField9, and 7 is
    // Show Table. The lambdas drop the checked argument of clicked, since the handlers take none.
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(PushButton5, &QPushButton::clicked, this, [this] { PushButton5_Action(); });
    connect(PushButton6, &QPushButton::clicked, this, [this] { PushButton6_Action(); });
    connect(PushButton7, &QPushButton::clicked, this, [this] { PushButton7_Action(); });
    // The bevel buttons use the same QPushButton signal, which compiles only while these members
    // are QPushButton or a class derived from it.
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
    connect(BevelButtonHelp, &QPushButton::clicked, this, [this] { BevelButtonHelp_Action(); });
    connect(BevelButtonExample, &QPushButton::clicked, this,
            [this] { BevelButtonExample_Action(); });
    connect(BevelButtonClear, &QPushButton::clicked, this, [this] { BevelButtonClear_Action(); });

    // The radio pair acts once, on the radio that became selected.
    for (QRadioButton *radio : RadioButton1) {
        // Uses toggled and not clicked, so a style selected by code through setChecked also
        // reaches the handler.
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            // One change of style sends two signals. Going from distribution to log conc,
            // RadioButton1[0] reports false and RadioButton1[1] reports true; only the second
            // passes this test, so the work is not done twice.
            if (checked) {
                // No index is passed: the handler in window_kf_switches.cpp reads the style from
                // RadioButton1[0]->isChecked().
                RadioButton1_Action();
            }
        });
    }
    // A setChecked that repeats the present state emits no toggled. Code that fills the form
    // therefore cannot count on the handler to renew the StaticText8 caption when the box already
    // has the wanted state.
    connect(CheckboxLogK, &QCheckBox::toggled, this, [this] { CheckboxLogK_Action(); });
    // The flag behind this box, pLog of the series, is what refresh reads to choose the
    // StaticText14 caption: "Chosen [L]" when it is not 1.
    connect(CheckboxpL, &QCheckBox::toggled, this, [this] { CheckboxpL_Action(); });
    // The flag behind this box, Module1.imL, is also tested in paintForm, which draws the phi note
    // for the titration layouts only while it is 0.
    connect(CheckboxmL, &QCheckBox::toggled, this, [this] { CheckboxmL_Action(); });
    // The flag behind this box, iDavies of the series, affects the chosen-value caption only while
    // pLog is 1: refresh then writes "Chosen -log[L]" for 1 and "Chosen pL" otherwise.
    connect(Checkboxf, &QCheckBox::toggled, this, [this] { Checkboxf_Action(); });
    // Unlike textEdited, textChanged also fires when code calls setText with a different text, so
    // filling the form runs these three handlers too. The remaining text fields (EditField2, 8, 9,
    // 10, 12, 14 and 15) have no connection here, so typing in them starts nothing from this
    // function.
    connect(EditField1, &QLineEdit::textChanged, this, [this] { EditField1_TextChange(); });
    connect(EditField13, &QLineEdit::textChanged, this, [this] { EditField13_TextChange(); });
    // Fires at every keystroke, so the handler also sees half-typed texts such as "0." on the way
    // to "0.1".
    connect(EditField16, &QLineEdit::textChanged, this, [this] { EditField16_TextChange(); });
}
