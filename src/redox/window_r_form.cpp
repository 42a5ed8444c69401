// The form of the redox titration window: 460 by 505 pixels, the controls in
// their creation order (which is also their stacking order), the keyboard
// order and the wiring of the handlers. The reductant's species fields and
// half-reaction rows stand above, the oxidant's below; each row reads
// oxidised + n e- + m H+ = reduced + k H2O with its E°, the species, "e-",
// "H+", "H2O" and the arrows drawn around the fields (window_r_paint.cpp).

#include "redox/window_r.h"
#include "shell/field_values.h"

#include "redox/redox_series.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using C = ControlSpec;
using R = WindowR;

// Left, top, width, height in window pixels; "\r" breaks a caption's line.
// Font sizes in pixels.

// The species fields (reductant at top 17, oxidant at top 195), then the
// six half-reaction rows: "+", n, "+", H+ coefficient, "+", H2O
// coefficient, "E° =", E°.
const ControlSpec kFields[] = {
    {into<&R::EditField1>(1), "EditField1(1)", C::TextField, 177, 17, 60, 22, "", true},
    {into<&R::EditField1>(2), "EditField1(2)", C::TextField, 250, 17, 60, 22, "", true},
    {into<&R::EditField1>(3), "EditField1(3)", C::TextField, 323, 17, 60, 22, "", true},
    {into<&R::EditField1>(4), "EditField1(4)", C::TextField, 396, 17, 60, 22, "", true},
    {into<&R::EditField1>(5), "EditField1(5)", C::TextField, 177, 195, 60, 22, "", true},
    {into<&R::EditField1>(6), "EditField1(6)", C::TextField, 250, 195, 60, 22, "", true},
    {into<&R::EditField1>(7), "EditField1(7)", C::TextField, 323, 195, 60, 22, "", true},
    {into<&R::EditField1>(8), "EditField1(8)", C::TextField, 396, 195, 60, 22, "", true},
    // row 1
    {{}, "StaticText38", C::Label, 55, 77, 10, 20, "+", true},
    {into<&R::EditField2>(1), "EditField2(1)", C::TextField, 68, 77, 25, 22, "", true},
    {{}, "StaticText2", C::Label, 122, 77, 10, 20, "+", true},
    {into<&R::EditField3>(1), "EditField3(1)", C::TextField, 136, 77, 25, 22, "", true},
    {{}, "Label1", C::Label, 270, 77, 10, 20, "+", true},
    {into<&R::EditField10>(1), "EditField10(1)", C::TextField, 284, 77, 25, 22, "", true},
    {{}, "StaticText21", C::Label, 366, 77, 30, 20, "E° =", true},
    {into<&R::EditField4>(1), "EditField4(1)", C::TextField, 396, 77, 60, 22, "", true},
    // row 2
    {{}, "StaticText39", C::Label, 55, 112, 10, 20, "+", true},
    {into<&R::EditField2>(2), "EditField2(2)", C::TextField, 68, 112, 25, 22, "", true},
    {{}, "StaticText3", C::Label, 122, 112, 10, 20, "+", true},
    {into<&R::EditField3>(2), "EditField3(2)", C::TextField, 136, 112, 25, 22, "", true},
    {{}, "Label2", C::Label, 270, 112, 10, 20, "+", true},
    {into<&R::EditField10>(2), "EditField10(2)", C::TextField, 284, 112, 25, 22, "", true},
    {{}, "StaticText50", C::Label, 366, 112, 30, 20, "E° =", true},
    {into<&R::EditField4>(2), "EditField4(2)", C::TextField, 396, 112, 60, 22, "", true},
    // row 3
    {{}, "StaticText63", C::Label, 55, 147, 10, 20, "+", true},
    {into<&R::EditField2>(3), "EditField2(3)", C::TextField, 68, 147, 25, 22, "", true},
    {{}, "StaticText61", C::Label, 122, 147, 10, 20, "+", true},
    {into<&R::EditField3>(3), "EditField3(3)", C::TextField, 136, 147, 25, 22, "", true},
    {{}, "Label01", C::Label, 270, 147, 10, 20, "+", true},
    {into<&R::EditField10>(3), "EditField10(3)", C::TextField, 284, 147, 25, 22, "", true},
    {{}, "StaticText64", C::Label, 366, 147, 30, 20, "E° =", true},
    {into<&R::EditField4>(3), "EditField4(3)", C::TextField, 396, 147, 60, 22, "", true},
    // row 4
    {{}, "StaticText70", C::Label, 55, 255, 10, 20, "+", true},
    {into<&R::EditField2>(4), "EditField2(4)", C::TextField, 68, 255, 25, 22, "", true},
    {{}, "StaticText66", C::Label, 122, 255, 10, 20, "+", true},
    {into<&R::EditField3>(4), "EditField3(4)", C::TextField, 136, 255, 25, 22, "", true},
    {{}, "Label02", C::Label, 270, 255, 10, 20, "+", true},
    {into<&R::EditField10>(4), "EditField10(4)", C::TextField, 284, 255, 25, 22, "", true},
    {{}, "StaticText72", C::Label, 366, 255, 30, 20, "E° =", true},
    {into<&R::EditField4>(4), "EditField4(4)", C::TextField, 396, 255, 60, 22, "", true},
    // row 5
    {{}, "StaticText71", C::Label, 55, 290, 10, 20, "+", true},
    {into<&R::EditField2>(5), "EditField2(5)", C::TextField, 68, 290, 25, 22, "", true},
    {{}, "StaticText67", C::Label, 122, 290, 10, 20, "+", true},
    {into<&R::EditField3>(5), "EditField3(5)", C::TextField, 136, 290, 25, 22, "", true},
    {{}, "Label03", C::Label, 270, 290, 10, 20, "+", true},
    {into<&R::EditField10>(5), "EditField10(5)", C::TextField, 284, 290, 25, 22, "", true},
    {{}, "StaticText73", C::Label, 366, 290, 30, 20, "E° =", true},
    {into<&R::EditField4>(5), "EditField4(5)", C::TextField, 396, 290, 60, 22, "", true},
    // row 6
    {{}, "StaticText76", C::Label, 55, 325, 10, 20, "+", true},
    {into<&R::EditField2>(6), "EditField2(6)", C::TextField, 68, 325, 25, 22, "", true},
    {{}, "StaticText74", C::Label, 122, 325, 10, 20, "+", true},
    {into<&R::EditField3>(6), "EditField3(6)", C::TextField, 136, 325, 25, 22, "", true},
    {{}, "Label04", C::Label, 270, 325, 10, 20, "+", true},
    {into<&R::EditField10>(6), "EditField10(6)", C::TextField, 284, 325, 25, 22, "", true},
    {{}, "StaticText77", C::Label, 366, 325, 30, 20, "E° =", true},
    {into<&R::EditField4>(6), "EditField4(6)", C::TextField, 396, 325, 60, 22, "", true},
};

// The controls stand in several tables because the two popups are made by code, not from a
// ControlSpec, and each must come at its own place in the creation order. This table is built
// after the fields and before PopupMenu1. Its caption starts at x 4 and is 170 wide, so it ends at
// 174, three pixels short of species 1 at 177: longer wording or a larger font has almost no room.
const ControlSpec kReductant[] = {
    {into<&R::StaticText49>(), "StaticText49", C::Label, 179, 3, 280, 13,
     "List species from lowest to highest oxidation state.", true, C::MultiLine, 11},
    // The two set captions at 11 pixels: in
    // bold at 12 the reductant's runs past its 170 pixels into species 1.
    {into<&R::StaticText41>(), "StaticText41", C::Label, 4, 18, 170, 20,
     "Reductant (gets oxidized)", true, C::Bold, 11},
};

// After PopupMenu1.
const ControlSpec kOxidant[] = {
    {into<&R::StaticText56>(), "StaticText56", C::Label, 177, 47, 140, 20,
     "Reduction half reactions", true, C::Plain, 11},
    {into<&R::StaticText40>(), "StaticText40", C::Label, 317, 46, 54, 20, "mol/L", true,
     C::RightAligned},
    {into<&R::EditField7>(), "EditField7", C::TextField, 376, 46, 80, 22, "", true},
    {into<&R::StaticText79>(), "StaticText79", C::Label, 179, 181, 280, 13,
     "List species from highest to lowest oxidation state.", true, C::MultiLine, 11},
    {into<&R::StaticText58>(), "StaticText58", C::Label, 4, 195, 170, 20, "Oxidant (gets reduced)",
     true, C::Bold, 11},
};

// After PopupMenu2.
const ControlSpec kRest[] = {
    {into<&R::StaticText57>(), "StaticText57", C::Label, 177, 224, 135, 20,
     "Reduction half reactions", true, C::Plain, 11},
    {into<&R::StaticText65>(), "StaticText65", C::Label, 317, 223, 54, 20, "mol/L", true,
     C::RightAligned},
    {into<&R::EditField8>(), "EditField8", C::TextField, 376, 223, 80, 22, "", true},
    {into<&R::Label3>(), "Label3", C::Label, 60, 357, 154, 38,
     "Molarities and initial volume required", false, C::Bold | C::Blue | C::MultiLine},
    {into<&R::CheckboxmL>(), "CheckboxmL", C::CheckBox, 10, 365, 48, 20, "mL", true},
    {into<&R::StaticText1>(), "StaticText1", C::Label, 216, 365, 31, 20, "pH", true,
     C::RightAligned},
    {into<&R::EditField5>(), "EditField5", C::TextField, 254, 365, 60, 22, "0", true},
    {into<&R::PushButton1>(), "PushButton1", C::PushButton, 348, 365, 80, 20, "Close", true},
    {into<&R::StaticText60>(), "StaticText60", C::Label, 94, 397, 153, 20, "Initial volume, mL",
     false, C::RightAligned},
    {into<&R::EditField9>(), "EditField9", C::TextField, 254, 396, 60, 22, "", false},
    {into<&R::PushButton4>(), "PushButton4", C::PushButton, 348, 396, 80, 20, "Apply", true,
     C::Default},
    {into<&R::Label10>(), "Label10", C::Label, 10, 399, 120, 15, "phi is fraction titrated", false,
     C::Plain, 12},
    {into<&R::Label7>(), "Label7", C::Label, 335, 416, 109, 15, "(keyboard = enter)", true,
     C::Centred, 10},
    {into<&R::StaticText78>(), "StaticText78", C::Label, 51, 427, 196, 20,
     "Reference electrode, volts", true, C::RightAligned},
    {into<&R::EditField6>(), "EditField6", C::TextField, 254, 427, 60, 22, "", true},

    // Series navigator
    {into<&R::GroupBox2>(), "GroupBox2", C::GroupBox, 316, 437, 141, 28, "", false},
    {into<&R::PushButton2>(), "PushButton2", C::PushButton, 321, 438, 30, 22, "<", false},
    {into<&R::StaticText16>(), "StaticText16", C::Label, 350, 438, 72, 30, "Overlay\rseries x of x",
     false, C::Centred | C::MultiLine, 10},
    {into<&R::PushButton3>(), "PushButton3", C::PushButton, 422, 438, 30, 22, ">", false},

    {into<&R::BevelButtonExample2>(), "BevelButtonExample2", C::BevelButton, 254, 449, 65, 20,
     "example", false},
    {into<&R::StaticText48>(), "StaticText48", C::Label, 10, 451, 237, 51,
     "Name is used for plot legend. Numbers\rwill be subscripted except those after\r+ or - which "
     "will be superscripted.",
     true, C::MultiLine, 11},
    {into<&R::BevelButtonExample>(), "BevelButtonExample", C::BevelButton, 254, 468, 65, 20,
     "example", true},
    {into<&R::BevelButtonClear>(), "BevelButtonClear", C::BevelButton, 318, 468, 50, 20, "clear",
     true},
    {into<&R::BevelButtonHelp>(), "BevelButtonHelp", C::BevelButton, 367, 468, 40, 20, "help",
     true},
    {into<&R::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 406, 468, 50, 20, "keep",
     true},
    {into<&R::LabelExample>(), "LabelExample", C::Label, 258, 487, 199, 16, "Identify example",
     false, C::Plain, 10},
};

// A role popup: its two rows, the first selected.
QComboBox *popup(QWidget *window, const char *name, const QRect &place, const QString &row0,
                 const QString &row1)
{
    // The window is the parent, so Qt deletes the popup with it and the pointer returned must not
    // be deleted by the caller.
    auto *p = new QComboBox(window);
    p->setObjectName(QString::fromLatin1(name));
    // Adding the first item to an empty QComboBox already selects it and emits
    // currentIndexChanged. No handler hears this, since connectHandlers can wire the popup only
    // once it exists.
    p->addItem(row0);
    p->addItem(row1);
    p->setCurrentIndex(0);
    // Placed in fixed window pixels like the table controls; no layout moves it afterwards.
    p->setGeometry(place);
    return p;
}

// The row number carries the role, not these words: rolesChanged stores and copies the index, and
// the examples take row 0 of PopupMenu1 to mean the reductant is in the flask. The wording can
// change freely, but the order in which the two texts are passed to popup cannot.
const QString flask = QStringLiteral("analyte (flask)");
const QString buret = QStringLiteral("titrant (buret)");

} // namespace

// Creates the controls and fills the member pointers that the rest of the class uses, so it has to
// run before connectHandlers or anything else that reads a field. The order of the calls fixes the
// stacking: a control created later lies over an earlier one where they overlap.
void WindowR::buildRForm()
{
    buildForm(kFields);
    buildForm(kReductant);
    // Row 0 puts the reductant in the flask, row 1 makes it the titrant.
    PopupMenu1 = popup(this, "PopupMenu1", QRect(6, 46, 132, 20), flask, buret);
    buildForm(kOxidant);
    // The texts are passed the other way round from PopupMenu1, so that equal row numbers mean
    // opposite roles. On row 0 the oxidant is the titrant while the reductant is the analyte; on
    // row 1 both swap. With the same order here, rolesChanged would give both sets the same role.
    PopupMenu2 = popup(this, "PopupMenu2", QRect(6, 223, 132, 20), buret, flask);
    // Order inside this table matters too. GroupBox2 spans x 316 to 457 and comes before the
    // navigator's buttons and label, which would otherwise lie beneath it. The bottom buttons
    // overlap by one pixel: "example" ends at 254 + 65 = 319 and "clear" starts at 318, so the
    // later one draws the shared edge.
    buildForm(kRest);
    // PushButton4 and Label7 both come from kRest, so this call cannot move above it.
    setDefaultButton(PushButton4, Label7);
    // A name takes a few hundred characters at most: a huge paste is cut as
    // it arrives, so typesetting the rows never stalls the window.
    for (int i = 1; i <= species; ++i) {
        // QLineEdit applies the limit to text set by code as well as to typing and pasting, so a
        // longer name loaded into the field is cut too.
        EditField1[i]->setMaxLength(kMaxNameLength);
    }

    // Reading order: the reductant's species, molarity and rows, the
    // oxidant's species, molarity and rows, then mL, pH, volume, reference
    // electrode and the two roles. Apply is left out.
    QList<QWidget *> order;
    // Appends one half of the form: four species, the molarity, then three rows of four fields, 17
    // stops in all. The call with 1 and 1 covers species 1 to 4 and rows 1 to 3; the call with
    // firstOxidant and 4 covers species 5 to 8 and rows 4 to 6.
    const auto set = [&](int firstSpecies, QLineEdit *molarity, int firstRow) {
        for (int i = firstSpecies; i < firstSpecies + 4; ++i) {
            order << EditField1[i];
        }
        // The molarity stands between the species and the rows on screen as well: at top 46 in the
        // reductant's half, with species at 17 and row 1 at 77.
        order << molarity;
        for (int j = firstRow; j < firstRow + 3; ++j) {
            // Left to right on screen, not by array number: n at x 68, H+ at 136, H2O at 284 and
            // E° at 396. EditField10 therefore comes before EditField4.
            order << EditField2[j] << EditField3[j] << EditField10[j] << EditField4[j];
        }
    };
    set(1, EditField7, 1);
    set(firstOxidant, EditField8, 4);
    // These six bring the list to 34 + 6 = 40 stops. EditField9 is listed although it starts
    // hidden: Qt passes over hidden widgets on Tab, so it takes its place between pH and reference
    // electrode once it is shown.
    order << CheckboxmL << EditField5 << EditField9 << EditField6 << PopupMenu1 << PopupMenu2;
    setKeyboardOrder(order);
}

// Ties each control's signal to its handler, with the window as context object so that the
// connections end with it. Call it once, after buildRForm: the pointers must be set, and a second
// call would run every handler twice per signal.
void WindowR::connectHandlers()
{
    // The lambdas take no argument, which drops the checked flag that clicked carries.
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    // The handler empties many fields but processes once, after its suspended block ends.
    connect(BevelButtonClear, &QPushButton::clicked, this, [this] { BevelButtonClear_Action(); });
    connect(BevelButtonExample, &QPushButton::clicked, this,
            [this] { BevelButtonExample_Action(); });
    // Fills the tin and iron example, which has one couple in each set: rows 1 and 4 get numbers
    // and the other four rows are left blank.
    connect(BevelButtonExample2, &QPushButton::clicked, this,
            [this] { BevelButtonExample2_Action(); });
    connect(BevelButtonHelp, &QPushButton::clicked, this, [this] { BevelButtonHelp_Action(); });
    // The handler applies the form before it writes the record, so edits not yet applied are taken
    // first.
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
    // Code that selects a row runs the handler too: the popups set each
    // other that way.
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_Change(); });
    // The mutual calls end because currentIndexChanged is emitted only when the index really
    // changes. Choosing row 1 here sets PopupMenu1 to 1; its handler sets this popup to 1, which
    // is no change, then processes with the rename; control returns and this handler processes
    // once more without it. A handler that changed the other popup to a different row would never
    // settle.
    connect(PopupMenu2, &QComboBox::currentIndexChanged, this, [this] { PopupMenu2_Change(); });
    // Unlike clicked, toggled also fires when code changes the box, so Module1.imL and the volume
    // field follow in both cases. The handler tests doprocess itself to keep such a change from
    // processing the form.
    connect(CheckboxmL, &QCheckBox::toggled, this, [this] { CheckboxmL_Action(); });
    for (int i = 1; i <= species; ++i) {
        // Only the species are wired, because the paint typesets them in the rows: a change to
        // species 2 alters the left side of row 1 and can alter the right side of row 2.
        // Coefficients, potentials and molarities show just in their own fields and wait for
        // Apply. textChanged also fires for text set by code, so loading an example runs this
        // handler repeatedly; it does nothing while doprocess is off.
        connect(EditField1[i], &QLineEdit::textChanged, this, [this] { EditField1_TextChange(); });
    }
}
