// The form of the reduction equilibria window: 460 by 410 pixels, the
// controls in their creation order (which is also their stacking order), the
// keyboard order and the wiring of the handlers. The six half-reaction rows
// stand 35 pixels apart, row j at top 24 + 35 j; the species, "e-", "H+",
// "H2O" and the harpoons between the fields are drawn (window_e_paint.cpp).

#include "redox/window_e.h"
#include "shell/field_values.h"

#include "redox/redox_series.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using C = ControlSpec;
using E = WindowE;

// Left, top, width, height in window pixels; "\r" breaks a caption's line.
// Font sizes in pixels.
const ControlSpec kForm[] = {
    {into<&E::StaticText49>(), "StaticText49", C::Label, 10, 2, 443, 13,
     "List species from lowest to highest oxidation state. Include (s) after solids.", true,
     C::MultiLine, 11},
    {into<&E::EditField1>(1), "EditField1(1)", C::TextField, 11, 16, 60, 22, "", true},
    {into<&E::EditField1>(2), "EditField1(2)", C::TextField, 75, 16, 60, 22, "", true},
    {into<&E::EditField1>(3), "EditField1(3)", C::TextField, 138, 16, 60, 22, "", true},
    {into<&E::EditField1>(4), "EditField1(4)", C::TextField, 201, 16, 60, 22, "", true},
    {into<&E::EditField1>(5), "EditField1(5)", C::TextField, 264, 16, 60, 22, "", true},
    {into<&E::EditField1>(6), "EditField1(6)", C::TextField, 327, 16, 60, 22, "", true},
    {into<&E::EditField1>(7), "EditField1(7)", C::TextField, 390, 16, 60, 22, "", true},
    {into<&E::StaticText56>(), "StaticText56", C::Label, 10, 39, 140, 18,
     "Reduction half reactions", true, C::Plain, 11},

    // Half-reaction rows 1..6: "+", n, "+", H+ coefficient, "+", H2O
    // coefficient, "E° =", E°.
    {{}, "StaticText38", C::Label, 59, 59, 10, 20, "+", true},
    {{}, "StaticText39", C::Label, 59, 94, 10, 20, "+", true},
    {{}, "StaticText40", C::Label, 59, 129, 10, 20, "+", true},
    {{}, "StaticText41", C::Label, 59, 164, 10, 20, "+", true},
    {{}, "StaticText42", C::Label, 59, 199, 10, 20, "+", true},
    {{}, "StaticText43", C::Label, 59, 234, 10, 20, "+", true},
    {into<&E::EditField2>(1), "EditField2(1)", C::TextField, 72, 59, 25, 22, "", true},
    {into<&E::EditField2>(2), "EditField2(2)", C::TextField, 72, 94, 25, 22, "", true},
    {into<&E::EditField2>(3), "EditField2(3)", C::TextField, 72, 129, 25, 22, "", true},
    {into<&E::EditField2>(4), "EditField2(4)", C::TextField, 72, 164, 25, 22, "", true},
    {into<&E::EditField2>(5), "EditField2(5)", C::TextField, 72, 199, 25, 22, "", true},
    {into<&E::EditField2>(6), "EditField2(6)", C::TextField, 72, 234, 25, 22, "", true},
    {{}, "StaticText2", C::Label, 122, 59, 10, 20, "+", true},
    {{}, "StaticText3", C::Label, 122, 94, 10, 20, "+", true},
    {{}, "StaticText4", C::Label, 122, 129, 10, 20, "+", true},
    {{}, "StaticText5", C::Label, 122, 164, 10, 20, "+", true},
    {{}, "StaticText6", C::Label, 122, 199, 10, 20, "+", true},
    {{}, "StaticText7", C::Label, 122, 234, 10, 20, "+", true},
    {into<&E::EditField3>(1), "EditField3(1)", C::TextField, 136, 59, 25, 22, "", true},
    {into<&E::EditField3>(2), "EditField3(2)", C::TextField, 136, 94, 25, 22, "", true},
    {into<&E::EditField3>(3), "EditField3(3)", C::TextField, 136, 129, 25, 22, "", true},
    {into<&E::EditField3>(4), "EditField3(4)", C::TextField, 136, 164, 25, 22, "", true},
    {into<&E::EditField3>(5), "EditField3(5)", C::TextField, 136, 199, 25, 22, "", true},
    {into<&E::EditField3>(6), "EditField3(6)", C::TextField, 136, 234, 25, 22, "", true},
    {{}, "Label1", C::Label, 270, 59, 10, 20, "+", true},
    {{}, "Label2", C::Label, 270, 94, 10, 20, "+", true},
    {{}, "Label3", C::Label, 270, 129, 10, 20, "+", true},
    {{}, "Label4", C::Label, 270, 164, 10, 20, "+", true},
    {{}, "Label5", C::Label, 270, 199, 10, 20, "+", true},
    {{}, "Label6", C::Label, 270, 234, 10, 20, "+", true},
    {into<&E::EditField8>(1), "EditField8(1)", C::TextField, 284, 59, 25, 22, "", true},
    {into<&E::EditField8>(2), "EditField8(2)", C::TextField, 284, 94, 25, 22, "", true},
    {into<&E::EditField8>(3), "EditField8(3)", C::TextField, 284, 129, 25, 22, "", true},
    {into<&E::EditField8>(4), "EditField8(4)", C::TextField, 284, 164, 25, 22, "", true},
    {into<&E::EditField8>(5), "EditField8(5)", C::TextField, 284, 199, 25, 22, "", true},
    {into<&E::EditField8>(6), "EditField8(6)", C::TextField, 284, 234, 25, 22, "", true},
    {{}, "StaticText21", C::Label, 359, 59, 30, 20, "E° =", true},
    {{}, "StaticText50", C::Label, 359, 94, 30, 20, "E° =", true},
    {{}, "StaticText51", C::Label, 359, 129, 30, 20, "E° =", true},
    {{}, "StaticText52", C::Label, 359, 164, 30, 20, "E° =", true},
    {{}, "StaticText53", C::Label, 359, 199, 30, 20, "E° =", true},
    {{}, "StaticText54", C::Label, 359, 234, 30, 20, "E° =", true},
    {into<&E::EditField4>(1), "EditField4(1)", C::TextField, 390, 59, 60, 22, "", true},
    {into<&E::EditField4>(2), "EditField4(2)", C::TextField, 390, 94, 60, 22, "", true},
    {into<&E::EditField4>(3), "EditField4(3)", C::TextField, 390, 129, 60, 22, "", true},
    {into<&E::EditField4>(4), "EditField4(4)", C::TextField, 390, 164, 60, 22, "", true},
    {into<&E::EditField4>(5), "EditField4(5)", C::TextField, 390, 199, 60, 22, "", true},
    {into<&E::EditField4>(6), "EditField4(6)", C::TextField, 390, 234, 60, 22, "", true},

    {into<&E::StaticText48>(), "StaticText48", C::Label, 10, 265, 167, 58,
     "Name is used for plot legend.\rNumbers will be subscripted\rexcept those after + or -\rwhich "
     "will be superscripted.",
     true, C::MultiLine, 11},
    {into<&E::StaticText1>(), "StaticText1", C::Label, 209, 267, 35, 20, "pH", true,
     C::RightAligned},
    {into<&E::EditField5>(), "EditField5", C::TextField, 249, 267, 60, 22, "0", true},
    {into<&E::StaticText58>(), "StaticText58", C::Label, 172, 298, 72, 20, "Chosen E", false,
     C::RightAligned},
    {into<&E::EditField6>(), "EditField6", C::TextField, 249, 298, 60, 22, "0", false},
    {into<&E::StaticText59>(), "StaticText59", C::Label, 172, 329, 72, 20, "mol/L", false,
     C::RightAligned},
    {into<&E::EditField7>(), "EditField7", C::TextField, 249, 329, 60, 22, "0", false},

    // Plot style
    {into<&E::GroupBox1>(), "GroupBox1", C::GroupBox, 3, 322, 190, 46, "Plot style", false},
    {into<&E::RadioButton1>(0), "RadioButton1(0)", C::RadioButton, 8, 343, 100, 19, "distribution",
     false},
    // 80 wide: the button then ends inside its group box,
    // short of the "mol/L" caption beside it.
    {into<&E::RadioButton1>(1), "RadioButton1(1)", C::RadioButton, 113, 343, 80, 19, "log conc",
     false, C::Checked},

    {into<&E::PushButton1>(), "PushButton1", C::PushButton, 345, 267, 80, 20, "Close", true},
    {into<&E::PushButton4>(), "PushButton4", C::PushButton, 345, 298, 80, 20, "Apply", true,
     C::Default},
    {into<&E::Label7>(), "Label7", C::Label, 332, 318, 109, 15, "(keyboard = enter)", true,
     C::Centred, 10},
    {into<&E::PushButton6>(), "PushButton6", C::PushButton, 340, 335, 90, 20, "Show Table", false,
     C::Bold},

    // Series navigator
    {into<&E::GroupBox2>(), "GroupBox2", C::GroupBox, 313, 336, 141, 30, "", false},
    {into<&E::PushButton2>(), "PushButton2", C::PushButton, 317, 340, 30, 22, "<", false},
    {into<&E::PushButton3>(), "PushButton3", C::PushButton, 421, 340, 30, 22, ">", false},
    {into<&E::StaticText16>(), "StaticText16", C::Label, 348, 338, 72, 30, "Overlay\rseries x of x",
     false, C::Centred | C::MultiLine, 10},

    {into<&E::BevelButtonExample3>(), "BevelButtonExample3", C::BevelButton, 99, 373, 70, 20,
     "example 3", false},
    {into<&E::BevelButtonExample>(), "BevelButtonExample", C::BevelButton, 177, 373, 70, 20,
     "example 1", true},
    {into<&E::BevelButtonExample2>(), "BevelButtonExample2", C::BevelButton, 246, 373, 70, 20,
     "example 2", true},
    {into<&E::BevelButtonClear>(), "BevelButtonClear", C::BevelButton, 315, 373, 50, 20, "clear",
     true},
    {into<&E::BevelButtonHelp>(), "BevelButtonHelp", C::BevelButton, 364, 373, 40, 20, "help",
     true},
    {into<&E::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 403, 373, 50, 20, "keep",
     true},
    {into<&E::LabelExample>(), "LabelExample", C::Label, 177, 396, 275, 12, "Identify example",
     false, C::Plain, 10},

    // The warning of a gap in the species list,
    // in the free strip left of the example buttons.
    {into<&E::Label8>(), "Label8", C::Label, 10, 372, 160, 34, "", false,
     C::Bold | C::Blue | C::MultiLine},
};

} // namespace

// Builds the controls first, then sets what depends on them: default button, name limit and
// keyboard order. The pointers used here are filled through the into<> entries of kForm, so
// nothing below may move above buildForm. Captions with {} in that place, such as the "+" signs,
// have no member and cannot be reached later by name.
void WindowE::buildEForm()
{
    // Moving an entry of the table changes which control lies on top. GroupBox2 spans x 313 to 454
    // and comes before "<", ">" and the series caption, which stand inside it; created after them
    // it would lie over them. No handler is connected yet, so the starting texts and the checked
    // "log conc" radio set off no action.
    buildForm(kForm);
    // Apply is paired with Label7, the "(keyboard = enter)" caption under it.
    setDefaultButton(PushButton4, Label7);
    // A name takes a few hundred characters at most: a huge paste is cut as
    // it arrives, so typesetting the rows never stalls the window.
    for (int i = 1; i <= species; ++i) {
        // QLineEdit applies the limit to setText as well as to typing and pasting, so a name
        // written by an example is held to the same length. The number fields get no limit here.
        EditField1[i]->setMaxLength(kMaxNameLength);
    }

    // Reading order: the species left to right, then row by row n, H+, H2O
    // and E°, then pH, Chosen E and mol/L. Apply is left out.
    QList<QWidget *> order;
    // The keyboard order is listed by hand because creation order would be wrong: the table makes
    // the half-reaction fields column by column, all six n fields before the first H+ field.
    // Indices start at 1, as in the table; slot 0 of these arrays holds no control.
    for (int i = 1; i <= species; ++i) {
        order << EditField1[i];
    }
    for (int j = 1; j <= rows; ++j) {
        // The member numbers do not follow the screen: left to right a row is EditField2 (x 72),
        // EditField3 (x 136), EditField8 (x 284) and EditField4 (x 390). Sorting them by number
        // would make the focus jump over H2O to E° and back.
        order << EditField2[j] << EditField3[j] << EditField8[j] << EditField4[j];
    }
    // Chosen E and mol/L start hidden but keep their places, so the order need not be rebuilt when
    // they appear.
    order << EditField5 << EditField6 << EditField7;
    // The list now holds 34 fields: 7 species, 6 rows of 4, and 3 single values. A field added to
    // the form has to be added to it as well.
    setKeyboardOrder(order);
}

// Needs the controls, so it must run after buildEForm, and only once: each connect adds another
// connection, and a second call would make every click run its handler twice.
void WindowE::connectHandlers()
{
    // The window is the context object of each connection, so Qt drops the connection when the
    // window is destroyed and the captured pointer is not used after that.
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    // Buttons that start hidden, such as this one, are wired like the others, so showing them
    // later needs no further connection.
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(PushButton6, &QPushButton::clicked, this, [this] { PushButton6_Action(); });
    connect(BevelButtonClear, &QPushButton::clicked, this, [this] { BevelButtonClear_Action(); });
    // An example handler writes the species fields itself, which sets off the textChanged
    // connections below as well. Vanadium fills five names, so after the form is emptied five
    // changes arrive while processing is suspended; the handler then processes once.
    connect(BevelButtonExample, &QPushButton::clicked, this,
            [this] { BevelButtonExample_Action(); });
    connect(BevelButtonExample2, &QPushButton::clicked, this,
            [this] { BevelButtonExample2_Action(); });
    connect(BevelButtonExample3, &QPushButton::clicked, this,
            [this] { BevelButtonExample3_Action(); });
    connect(BevelButtonHelp, &QPushButton::clicked, this, [this] { BevelButtonHelp_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });

    // The radio pair acts once, on the radio that became selected.
    for (QRadioButton *radio : RadioButton1) {
        // Unlike clicked, toggled also fires when code selects a radio, so setChecked on the other
        // radio runs the handler too. Clicking the radio already selected changes nothing and
        // emits nothing.
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            // Going from "log conc" to "distribution" emits toggled twice, with false from the
            // first and true from the second. Without this test the handler would run for both.
            if (checked) {
                RadioButton1_Action();
            }
        });
    }
    for (int i = 1; i <= species; ++i) {
        // The drawn rows read these fields directly. Species i is the reduced side of row i and
        // the oxidised side of row i - 1, so a change in field 3 touches rows 2 and 3, in field 1
        // only row 1 and in field 7 only row 6. The handler is not told which field changed. The
        // number fields are not connected: they are not drawn a second time.
        connect(EditField1[i], &QLineEdit::textChanged, this, [this] { EditField1_TextChange(); });
    }
}
