// The form of the acid dissociation constants window: 370 by 510 pixels, the
// controls in their creation order (which is also their stacking order), the
// keyboard order and the wiring of the handlers.

#include "acidbase/window_ka.h"

#include "shell/platform.h"
#include "shell/shared_state.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using C = ControlSpec;
using K = WindowKa;

// Left, top, width, height in window pixels; "\r" breaks a caption's line.
// The examples text of StaticText12 is filled in separately.
const ControlSpec kaForm[] = {
    {into<&K::StaticText1>(), "StaticText1", C::Label, 214, 48, 144, 105, "Total acid, mol/L",
     false, C::MultiLine},
    {into<&K::GroupBox2>(), "GroupBox2", C::GroupBox, 215, 439, 141, 28, "", false},
    {into<&K::PushButton2>(), "PushButton2", C::PushButton, 217, 440, 30, 22, "<", false},
    {into<&K::PushButton3>(), "PushButton3", C::PushButton, 322, 440, 30, 22, ">", false},
    {into<&K::GroupBox1>(), "GroupBox1", C::GroupBox, 7, 422, 205, 46, "Titrate with", false},
    {into<&K::RadioButton1>(0), "RadioButton1(0)", C::RadioButton, 12, 442, 100, 19, "strong acid",
     false, C::Checked},
    {into<&K::RadioButton1>(1), "RadioButton1(1)", C::RadioButton, 113, 442, 100, 19, "strong base",
     false},
    {into<&K::BevelButtonClear>(), "BevelButtonClear", C::BevelButton, 237, 473, 50, 20, "clear",
     true},
    {into<&K::BevelButtonExample>(), "BevelButtonExample", C::BevelButton, 173, 473, 65, 20,
     "example", true},
    {into<&K::BevelButtonHelp>(), "BevelButtonHelp", C::BevelButton, 286, 473, 40, 20, "help",
     true},
    {into<&K::CheckboxKw>(), "CheckboxKw", C::CheckBox, 80, 277, 20, 20, "", false},
    {into<&K::EditField12>(), "EditField12", C::TextField, 214, 212, 80, 22, "", false},
    {into<&K::StaticText15>(), "StaticText15", C::Label, 214, 188, 131, 20, "Initial volume, mL",
     false},
    {into<&K::EditField11>(), "EditField11", C::TextField, 214, 177, 80, 22, "", false},
    {into<&K::StaticText13>(), "StaticText13", C::Label, 214, 153, 134, 20, "Chosen pH", false},
    {into<&K::EditField8>(), "EditField8", C::TextField, 214, 142, 80, 22, "", false},
    {into<&K::StaticText9>(), "StaticText9", C::Label, 214, 118, 126, 20, "Titrant, mol/L", false},
    {into<&K::EditField2>(0), "EditField2(0)", C::TextField, 70, 37, 80, 22, "", true},
    {into<&K::EditField2>(1), "EditField2(1)", C::TextField, 70, 72, 80, 22, "", true},
    {into<&K::EditField2>(2), "EditField2(2)", C::TextField, 70, 107, 80, 22, "", true},
    {into<&K::EditField2>(3), "EditField2(3)", C::TextField, 70, 142, 80, 22, "", true},
    {into<&K::EditField2>(4), "EditField2(4)", C::TextField, 70, 177, 80, 22, "", true},
    {into<&K::EditField2>(5), "EditField2(5)", C::TextField, 70, 212, 80, 22, "", true},
    {into<&K::EditFieldKw>(), "EditFieldKw", C::TextField, 70, 246, 100, 22, "", true},
    {into<&K::Checkboxf>(), "Checkboxf", C::CheckBox, 200, 277, 35, 20, "f", true},
    {into<&K::EditField9>(), "EditField9", C::TextField, 160, 333, 37, 22, "0", false},
    {into<&K::StaticText14>(), "StaticText14", C::Label, 15, 366, 316, 20,
     "Fraction fully deprotonated =", false, C::Bold | C::MultiLine},
    {into<&K::StaticText20>(), "StaticText20", C::Label, 15, 387, 90, 40, "Chosen ionic\rstrength",
     false, C::RightAligned | C::MultiLine},
    {into<&K::EditField13>(), "EditField13", C::TextField, 110, 395, 87, 22, "0", false},
    {into<&K::StaticText11>(), "StaticText11", C::Label, 15, 325, 140, 40,
     "Charge on the fully \rprotonated species", false, C::RightAligned | C::MultiLine},
    {into<&K::CheckboxLogK>(), "CheckboxLogK", C::CheckBox, 13, 277, 66, 20, "Log K", true},
    {into<&K::StaticText17>(), "StaticText17", C::Label, 15, 246, 52, 20, "Log Kw", false, C::Bold},
    {into<&K::StaticText7>(), "StaticText7", C::Label, 15, 212, 52, 20, "Log Ka6", false},
    {into<&K::StaticText6>(), "StaticText6", C::Label, 15, 177, 52, 20, "Log Ka5", false},
    {into<&K::StaticText5>(), "StaticText5", C::Label, 15, 142, 52, 20, "Log Ka4", false},
    {into<&K::StaticText4>(), "StaticText4", C::Label, 15, 107, 52, 20, "Log Ka3", false},
    {into<&K::StaticText3>(), "StaticText3", C::Label, 15, 72, 52, 20, "Log Ka2", false},
    {into<&K::StaticText2>(), "StaticText2", C::Label, 15, 37, 52, 20, "Log Ka1", false},
    {into<&K::StaticText8>(), "StaticText8", C::Label, 9, 6, 358, 20,
     "K values (may use E notation, leave blank if no value)", true},
    {into<&K::EditField10>(), "EditField10", C::TextField, 160, 365, 37, 22, "0", false},
    {into<&K::StaticText10>(), "StaticText10", C::Label, 15, 365, 140, 22, "Spectator ion charge",
     false, C::RightAligned | C::MultiLine},
    {into<&K::LabelExample>(), "LabelExample", C::Label, 173, 495, 190, 12, "identify example",
     false, C::Plain, 10},
    {into<&K::EditField1>(), "EditField1", C::TextField, 214, 72, 80, 22, "", false},
    {into<&K::CheckboxBuffer>(), "CheckboxBuffer", C::CheckBox, 13, 301, 147, 20,
     "Plot buffer capacity", true},
    {into<&K::CheckboxmL>(), "CheckboxmL", C::CheckBox, 153, 277, 46, 20, "mL", false},
    {into<&K::StaticText12>(), "StaticText12", C::Label, 211, 315, 145, 113, "", false,
     C::MultiLine, 11},
    {into<&K::StaticText16>(), "StaticText16", C::Label, 248, 440, 72, 30,
     "Equilibrium \rseries x of x", false, C::Centred | C::MultiLine, 10},
    {into<&K::PushButton1>(), "PushButton1", C::PushButton, 245, 246, 80, 20, "Close", true},
    {into<&K::PushButton4>(), "PushButton4", C::PushButton, 245, 277, 80, 20, "Apply", true,
     C::Default},
    {into<&K::Label7>(), "Label7", C::Label, 232, 297, 109, 15, "(keyboard = enter)", true,
     C::Centred, 10},
    {into<&K::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 325, 473, 40, 20, "keep",
     true},
    {into<&K::Label4>(), "Label4", C::Label, 214, 96, 154, 21, "mol/L required", false,
     C::Bold | C::Blue | C::MultiLine},
    {into<&K::Label5>(), "Label5", C::Label, 214, 166, 154, 21, "mol/L required", false,
     C::Bold | C::Blue | C::MultiLine},
    // "mL required" beside the initial volume, whose label
    // below it would run into Close.
    {into<&K::Label12>(), "Label12", C::Label, 297, 215, 72, 15, "mL required", false,
     C::Bold | C::Blue, 10},
    {into<&K::Label8>(), "Label8", C::Label, 101, 277, 50, 20, "Plot Kw", false},
    {into<&K::Label9>(), "Label9", C::Label, 20, 475, 120, 15, "phi is fraction titrated", false,
     C::Plain, 12},
    {into<&K::PushButton6>(), "PushButton6", C::PushButton, 240, 438, 90, 20, "Show table", false,
     C::Bold},
    {into<&K::Label10>(), "Label10", C::Label, 200, 199, 167, 25,
     "Solution pH controlled by buffer.", false, C::Plain, 10},
    // The warning of a constant that single
    // precision cannot hold, or of a refused Kw or ionic strength, in the
    // bottom left corner, which no plot type uses.
    {into<&K::Label11>(), "Label11", C::Label, 7, 494, 165, 15, "", false, C::Bold | C::Blue, 10},
};

} // namespace

// Builds one string of eight pieces, a heading and seven formulas. Five runs of spaces and two
// Module1.CR breaks part them, so the text depends on the label's width and font. The two numbers
// after a formula follow the order of EditField9 and EditField10: charge on the fully protonated
// species, then spectator ion charge. NH4Cl is "1,-1" because NH4+ carries +1 and its chloride -1.
// paintForm holds the same pairs in its own twoCharge and oneCharge lists, so a changed example
// has to be changed there too.
QString WindowKa::examplesText()
{
    return QStringLiteral("Examples") + QString(60, QLatin1Char(' ')) + QStringLiteral("H3PO4: 0,0")
        + QString(56, QLatin1Char(' ')) + QStringLiteral("K2HPO4: 0,2")
        + QString(57, QLatin1Char(' ')) + QStringLiteral("NH4Cl: 1,-1")
        + QString(67, QLatin1Char(' ')) + QStringLiteral("NH3: 1,0") + QString(74, QLatin1Char(' '))
        + QStringLiteral("H3NCH2COO: 1,0") + Module1.CR + QStringLiteral("HCl: 0,-1") + Module1.CR
        + QStringLiteral("NaOH: 0,1");
}

// Creates the controls from kaForm and then finishes what the table can't express. Table order
// matters for overlapping controls: a group box is listed before the buttons or radios inside its
// rectangle, so that they lie above it. GroupBox1, for example, covers y 422 to 468 and its radios
// sit at y 442.
void WindowKa::buildKaForm()
{
    // Has to come first: the control pointers are nullptr until the table's into<> entries have
    // filled them, and the lines below use them.
    buildForm(kaForm);

    // The table gives this label an empty caption because its text is composed at run time.
    StaticText12->setText(displayText(examplesText()));
    // Makes Enter act as Apply. Label7, the "(keyboard = enter)" hint, sits directly under the
    // button (277 + 20 = 297) and is passed along with it.
    setDefaultButton(PushButton4, Label7);

    // Keyboard order; hidden controls are skipped by Qt itself.
    const QList<QWidget *> order
        = {EditField1,      EditField8,      EditField11,   EditField12,   EditField2[0],
           EditField2[1],   EditField2[2],   EditField2[3], EditField2[4], EditField2[5],
           EditFieldKw,     PushButton1,     CheckboxLogK,  CheckboxKw,    CheckboxmL,
           Checkboxf,       CheckboxBuffer,  EditField9,    EditField10,   EditField13,
           RadioButton1[0], RadioButton1[1], PushButton2,   PushButton3,   PushButton6};
    // The order is given explicitly because creation order already serves the stacking. It runs
    // down the right-hand fields, then Ka1 to Ka6 and Kw, then the switches, charges and bottom
    // controls. Apply and the bevel buttons are not in the list.
    setKeyboardOrder(order);
}

// Needs buildKaForm to have run, since it connects through the control pointers. The toggled and
// textChanged signals also fire when code changes a control, so code that fills the form holds a
// ProcessingSuspended to keep the switch handlers from processing half-filled input. Fields
// without a connection here, such as the constants and Kw, cause no action while they are typed.
void WindowKa::connectHandlers()
{
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    // The example and clear handlers call PushButton4_Action directly instead of clicking the
    // button, so work added in this lambda rather than in the method would be skipped for them.
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(PushButton6, &QPushButton::clicked, this, [this] { PushButton6_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
    connect(BevelButtonHelp, &QPushButton::clicked, this, [this] { BevelButtonHelp_Action(); });
    // While this handler fills the form, the connections below still fire. Selecting
    // RadioButton1[1], for instance, sets Module1.ab to 1 and can change the plot type code before
    // Apply runs.
    connect(BevelButtonExample, &QPushButton::clicked, this,
            [this] { BevelButtonExample_Action(); });
    connect(BevelButtonClear, &QPushButton::clicked, this, [this] { BevelButtonClear_Action(); });

    // The radio pair acts once, on the radio that became selected.
    for (QRadioButton *radio : RadioButton1) {
        // A change of selection makes both radios emit toggled. Going from the first to the second
        // gives false from radio 0 and true from radio 1; passing on only the true one runs
        // process() once instead of twice. Clicking the radio already selected emits nothing.
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                RadioButton1_Action();
            }
        });
    }
    // Only repaints the plot window and does not call process(), unlike the other switches.
    connect(CheckboxKw, &QCheckBox::toggled, this, [this] { CheckboxKw_Action(); });
    // This handler returns at once while processing is suspended and leaves iDavies unchanged, so
    // code that sets the box then has to set the flag and call wDavies itself.
    connect(Checkboxf, &QCheckBox::toggled, this, [this] { Checkboxf_Action(); });
    // Converts the Kw text only, for example 1e-14 to -14 and back. The Ka texts stay as typed and
    // are read in the new mode. While suspended it still repaints this window, whose drawn
    // captions depend on Kalog.
    connect(CheckboxLogK, &QCheckBox::toggled, this, [this] { CheckboxLogK_Action(); });
    // In the Distribution layout this also shows or hides the total acid field.
    connect(CheckboxBuffer, &QCheckBox::toggled, this, [this] { CheckboxBuffer_Action(); });
    // The initial volume field and its label follow this box even while processing is suspended.
    connect(CheckboxmL, &QCheckBox::toggled, this, [this] { CheckboxmL_Action(); });
    // textChanged, unlike textEdited, also reports setText, so a total filled in by the example or
    // clear button reaches an open fraction table as well.
    connect(EditField1, &QLineEdit::textChanged, this, [this] { EditField1_TextChange(); });
    // The chosen pH is mirrored for acid-base types only; for the ligand acid the table's field is
    // left alone.
    connect(EditField11, &QLineEdit::textChanged, this, [this] { EditField11_TextChange(); });
    // The handler passes this window's object name along with the field, so the shared strength
    // code is told where the typing took place.
    connect(EditField13, &QLineEdit::textChanged, this, [this] { EditField13_TextChange(); });
}
