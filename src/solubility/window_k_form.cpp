// The form of the master ion window: 490 by 590 pixels in full (it opens
// 370 wide), the controls in their creation order (which is also their
// stacking order), the keyboard order and the wiring of the handlers.

#include "solubility/window_k.h"

#include "shell/field_values.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using C = ControlSpec;
using K = WindowK;

// Left, top, width, height in window pixels; "\r" breaks a caption's line.
// Font sizes in pixels. The paint lays the row fields out anew (refresh):
// the places of EditField2, 3, 4 and 8 here are where they start.
const ControlSpec kForm[] = {
    // Series navigator
    {into<&K::GroupBox2>(), "GroupBox2", C::GroupBox, 226, 514, 141, 28, "", false},
    {into<&K::PushButton2>(), "PushButton2", C::PushButton, 228, 515, 30, 22, "<", false},
    {into<&K::PushButton3>(), "PushButton3", C::PushButton, 334, 515, 30, 22, ">", false},

    // Header
    {into<&K::EditField5>(), "EditField5", C::TextField, 116, 7, 70, 22, "", true},
    {into<&K::EditField6>(), "EditField6", C::TextField, 298, 7, 70, 22, "", true},
    {into<&K::EditField7>(), "EditField7", C::TextField, 388, 7, 80, 22, "", false},

    // Plot style
    {into<&K::GroupBox1>(), "GroupBox1", C::GroupBox, 11, 497, 190, 46, "Plot style", false},
    {into<&K::RadioButton1>(0), "RadioButton1(0)", C::RadioButton, 17, 518, 98, 19, "distribution",
     false, C::Checked},
    {into<&K::RadioButton1>(1), "RadioButton1(1)", C::RadioButton, 120, 518, 82, 19, "log conc",
     false},

    {into<&K::StaticText21>(), "StaticText21", C::Label, 5, 3, 109, 17, "Master ion name", true},
    {into<&K::StaticText49>(), "StaticText49", C::Label, 80, 33, 114, 14, "Examples H+ OH- Cl-",
     true, C::Plain, 10},
    {into<&K::StaticText51>(), "StaticText51", C::Label, 197, 3, 100, 17, "Constant name", true},
    // 83 wide: its text ends well short, and the box then
    // ends inside the window at its opening width.
    {into<&K::StaticText52>(), "StaticText52", C::Label, 287, 32, 83, 14, "Example CO2(g)", true,
     C::Plain, 10},
    {into<&K::StaticText37>(), "StaticText37", C::Label, 371, 4, 14, 26, "=", false, C::Centred},
    {into<&K::StaticText38>(), "StaticText38", C::Label, 412, 31, 43, 14, "value", false, C::Plain,
     10},
    {into<&K::BevelButtonClear>(), "BevelButtonClear", C::BevelButton, 270, 553, 50, 20, "clear",
     true},
    {into<&K::BevelButtonExample>(), "BevelButtonExample", C::BevelButton, 206, 553, 65, 20,
     "example", true},
    {into<&K::StaticText22>(), "StaticText22", C::Label, 5, 17, 109, 17, "and charge", true},
    {into<&K::StaticText53>(), "StaticText53", C::Label, 197, 17, 100, 17, "and charge", true},

    // Species rows: weight, species, K, exponent of C, exponent of X
    {into<&K::EditField1>(0), "EditField1(0)", C::TextField, 11, 91, 20, 22, "", true},
    {into<&K::EditField2>(0), "EditField2(0)", C::TextField, 62, 91, 90, 22, "", true},
    {into<&K::EditField3>(0), "EditField3(0)", C::TextField, 196, 80, 65, 22, "", true},
    {into<&K::EditField8>(0), "EditField8(0)", C::TextField, 434, 80, 50, 22, "", false},
    {into<&K::EditField4>(0), "EditField4(0)", C::TextField, 307, 80, 50, 22, "", true},
    {into<&K::EditField1>(1), "EditField1(1)", C::TextField, 11, 126, 20, 22, "", true},
    {into<&K::EditField2>(1), "EditField2(1)", C::TextField, 62, 126, 90, 22, "", true},
    {into<&K::EditField3>(1), "EditField3(1)", C::TextField, 196, 115, 65, 22, "", true},
    {into<&K::EditField8>(1), "EditField8(1)", C::TextField, 434, 115, 50, 22, "", false},
    {into<&K::EditField4>(1), "EditField4(1)", C::TextField, 307, 115, 50, 22, "", true},
    {into<&K::EditField1>(2), "EditField1(2)", C::TextField, 11, 161, 20, 22, "", true},
    {into<&K::EditField2>(2), "EditField2(2)", C::TextField, 62, 161, 90, 22, "", true},
    {into<&K::EditField3>(2), "EditField3(2)", C::TextField, 196, 150, 65, 22, "", true},
    {into<&K::EditField8>(2), "EditField8(2)", C::TextField, 434, 150, 50, 22, "", false},
    {into<&K::EditField4>(2), "EditField4(2)", C::TextField, 307, 150, 50, 22, "", true},
    {into<&K::EditField1>(3), "EditField1(3)", C::TextField, 11, 196, 20, 22, "", true},
    {into<&K::EditField2>(3), "EditField2(3)", C::TextField, 62, 196, 90, 22, "", true},
    {into<&K::EditField3>(3), "EditField3(3)", C::TextField, 196, 185, 65, 22, "", true},
    {into<&K::EditField8>(3), "EditField8(3)", C::TextField, 434, 185, 50, 22, "", false},
    {into<&K::EditField4>(3), "EditField4(3)", C::TextField, 307, 185, 50, 22, "", true},
    {into<&K::EditField1>(4), "EditField1(4)", C::TextField, 11, 231, 20, 22, "", true},
    {into<&K::EditField2>(4), "EditField2(4)", C::TextField, 62, 231, 90, 22, "", true},
    {into<&K::EditField3>(4), "EditField3(4)", C::TextField, 196, 220, 65, 22, "", true},
    {into<&K::EditField8>(4), "EditField8(4)", C::TextField, 434, 220, 50, 22, "", false},
    {into<&K::EditField4>(4), "EditField4(4)", C::TextField, 307, 220, 50, 22, "", true},
    {into<&K::EditField1>(5), "EditField1(5)", C::TextField, 11, 266, 20, 22, "", true},
    {into<&K::EditField2>(5), "EditField2(5)", C::TextField, 62, 266, 90, 22, "", true},
    {into<&K::EditField3>(5), "EditField3(5)", C::TextField, 196, 255, 65, 22, "", true},
    {into<&K::EditField8>(5), "EditField8(5)", C::TextField, 434, 255, 50, 22, "", false},
    {into<&K::EditField4>(5), "EditField4(5)", C::TextField, 307, 255, 50, 22, "", true},
    {into<&K::EditField1>(6), "EditField1(6)", C::TextField, 11, 301, 20, 22, "", true},
    {into<&K::EditField2>(6), "EditField2(6)", C::TextField, 62, 301, 90, 22, "", true},
    {into<&K::EditField3>(6), "EditField3(6)", C::TextField, 196, 290, 65, 22, "", true},
    {into<&K::EditField8>(6), "EditField8(6)", C::TextField, 434, 290, 50, 22, "", false},
    {into<&K::EditField4>(6), "EditField4(6)", C::TextField, 307, 290, 50, 22, "", true},
    {into<&K::EditField1>(7), "EditField1(7)", C::TextField, 11, 336, 20, 22, "", true},
    {into<&K::EditField2>(7), "EditField2(7)", C::TextField, 62, 336, 90, 22, "", true},
    {into<&K::EditField3>(7), "EditField3(7)", C::TextField, 196, 325, 65, 22, "", true},
    {into<&K::EditField8>(7), "EditField8(7)", C::TextField, 434, 325, 50, 22, "", false},
    {into<&K::EditField4>(7), "EditField4(7)", C::TextField, 307, 325, 50, 22, "", true},
    {into<&K::EditField1>(8), "EditField1(8)", C::TextField, 11, 371, 20, 22, "", true},
    {into<&K::EditField2>(8), "EditField2(8)", C::TextField, 62, 371, 90, 22, "", true},
    {into<&K::EditField3>(8), "EditField3(8)", C::TextField, 196, 360, 65, 22, "", true},
    {into<&K::EditField8>(8), "EditField8(8)", C::TextField, 434, 360, 50, 22, "", false},
    {into<&K::EditField4>(8), "EditField4(8)", C::TextField, 307, 360, 50, 22, "", true},
    {into<&K::EditField1>(9), "EditField1(9)", C::TextField, 11, 406, 20, 22, "", true},
    {into<&K::EditField2>(9), "EditField2(9)", C::TextField, 62, 406, 90, 22, "", true},
    {into<&K::EditField3>(9), "EditField3(9)", C::TextField, 196, 395, 65, 22, "", true},
    {into<&K::EditField8>(9), "EditField8(9)", C::TextField, 434, 395, 50, 22, "", false},
    {into<&K::EditField4>(9), "EditField4(9)", C::TextField, 307, 395, 50, 22, "", true},
    {into<&K::StaticText2>(0), "StaticText2(0)", C::Label, 155, 91, 45, 20, "] = 10", false},
    {into<&K::StaticText2>(1), "StaticText2(1)", C::Label, 155, 126, 45, 20, "] = 10", false},
    {into<&K::StaticText2>(2), "StaticText2(2)", C::Label, 155, 161, 45, 20, "] = 10", false},
    {into<&K::StaticText2>(3), "StaticText2(3)", C::Label, 155, 196, 45, 20, "] = 10", false},
    {into<&K::StaticText2>(4), "StaticText2(4)", C::Label, 155, 231, 45, 20, "] = 10", false},
    {into<&K::StaticText2>(5), "StaticText2(5)", C::Label, 155, 266, 45, 20, "] = 10", false},
    {into<&K::StaticText2>(6), "StaticText2(6)", C::Label, 155, 301, 45, 20, "] = 10", false},
    {into<&K::StaticText2>(7), "StaticText2(7)", C::Label, 155, 336, 45, 20, "] = 10", false},
    {into<&K::StaticText2>(8), "StaticText2(8)", C::Label, 155, 371, 45, 20, "] = 10", false},
    {into<&K::StaticText2>(9), "StaticText2(9)", C::Label, 155, 406, 45, 20, "] = 10", false},
    {into<&K::StaticText1>(), "StaticText1", C::Label, 5, 54, 88, 31, "number in distribution",
     true, C::MultiLine},
    {into<&K::StaticText9>(), "StaticText9", C::Label, 100, 59, 50, 20, "Name", true},
    {into<&K::StaticText4>(0), "StaticText4(0)", C::Label, 265, 91, 40, 20, "x [H+]", false},
    {into<&K::StaticText4>(1), "StaticText4(1)", C::Label, 265, 126, 40, 20, "x [H+]", false},
    {into<&K::StaticText4>(2), "StaticText4(2)", C::Label, 265, 161, 40, 20, "x [H+]", false},
    {into<&K::StaticText4>(3), "StaticText4(3)", C::Label, 265, 196, 40, 20, "x [H+]", false},
    {into<&K::StaticText4>(4), "StaticText4(4)", C::Label, 265, 231, 40, 20, "x [H+]", false},
    {into<&K::StaticText4>(5), "StaticText4(5)", C::Label, 265, 266, 40, 20, "x [H+]", false},
    {into<&K::StaticText4>(6), "StaticText4(6)", C::Label, 265, 301, 40, 20, "x [H+]", false},
    {into<&K::StaticText4>(7), "StaticText4(7)", C::Label, 265, 336, 40, 20, "x [H+]", false},
    {into<&K::StaticText4>(8), "StaticText4(8)", C::Label, 265, 371, 40, 20, "x [H+]", false},
    {into<&K::StaticText4>(9), "StaticText4(9)", C::Label, 265, 406, 40, 20, "x [H+]", false},
    {into<&K::StaticText3>(0), "StaticText3(0)", C::Label, 55, 91, 10, 20, "[", false},
    {into<&K::StaticText3>(1), "StaticText3(1)", C::Label, 55, 126, 10, 20, "[", false},
    {into<&K::StaticText3>(2), "StaticText3(2)", C::Label, 55, 161, 10, 20, "[", false},
    {into<&K::StaticText3>(3), "StaticText3(3)", C::Label, 55, 196, 10, 20, "[", false},
    {into<&K::StaticText3>(4), "StaticText3(4)", C::Label, 55, 231, 10, 20, "[", false},
    {into<&K::StaticText3>(5), "StaticText3(5)", C::Label, 55, 266, 10, 20, "[", false},
    {into<&K::StaticText3>(6), "StaticText3(6)", C::Label, 55, 301, 10, 20, "[", false},
    {into<&K::StaticText3>(7), "StaticText3(7)", C::Label, 55, 336, 10, 20, "[", false},
    {into<&K::StaticText3>(8), "StaticText3(8)", C::Label, 55, 371, 10, 20, "[", false},
    {into<&K::StaticText3>(9), "StaticText3(9)", C::Label, 55, 406, 10, 20, "[", false},
    {into<&K::StaticText48>(), "StaticText48", C::Label, 5, 545, 200, 43,
     "Numbers in names will be subscripted \rexcept those after + or - which will be "
     "\rsuperscripted and used for ion charges.",
     true, C::MultiLine, 10},
    {into<&K::CheckboxExp>(), "CheckboxExp", C::CheckBox, 188, 59, 92, 20, "exponents", true,
     C::Checked},
    {into<&K::StaticText5>(0), "StaticText5(0)", C::Label, 367, 92, 70, 20, "x [CO2(g)]", false},
    {into<&K::StaticText5>(1), "StaticText5(1)", C::Label, 367, 127, 70, 20, "x [CO2(g)]", false},
    {into<&K::StaticText5>(2), "StaticText5(2)", C::Label, 367, 162, 70, 20, "x [CO2(g)]", false},
    {into<&K::StaticText5>(3), "StaticText5(3)", C::Label, 367, 197, 70, 20, "x [CO2(g)]", false},
    {into<&K::StaticText5>(4), "StaticText5(4)", C::Label, 367, 232, 70, 20, "x [CO2(g)]", false},
    {into<&K::StaticText5>(5), "StaticText5(5)", C::Label, 367, 267, 70, 20, "x [CO2(g)]", false},
    {into<&K::StaticText5>(6), "StaticText5(6)", C::Label, 367, 302, 70, 20, "x [CO2(g)]", false},
    {into<&K::StaticText5>(7), "StaticText5(7)", C::Label, 367, 337, 70, 20, "x [CO2(g)]", false},
    {into<&K::StaticText5>(8), "StaticText5(8)", C::Label, 367, 372, 70, 20, "x [CO2(g)]", false},
    {into<&K::StaticText5>(9), "StaticText5(9)", C::Label, 367, 407, 70, 20, "x [CO2(g)]", false},
    {into<&K::Checkboxf>(), "Checkboxf", C::CheckBox, 209, 439, 37, 20, "f", true},
    {into<&K::EditField10>(), "EditField10", C::TextField, 117, 470, 80, 22, "0", false},
    {into<&K::StaticText40>(), "StaticText40", C::Label, 14, 472, 100, 16, "Chosen pX", false,
     C::RightAligned},
    {into<&K::Editfield9>(), "Editfield9", C::TextField, 117, 439, 80, 22, "0", false},
    {into<&K::StaticText39>(), "StaticText39", C::Label, 14, 431, 100, 38, "Chosen ionic\rstrength",
     false, C::RightAligned | C::MultiLine},
    {into<&K::LabelExample>(), "LabelExample", C::Label, 210, 576, 157, 12, "Identify example",
     false, C::Plain, 10},
    {into<&K::StaticText16>(), "StaticText16", C::Label, 257, 515, 72, 30, "Overlay\rseries x of x",
     false, C::Centred | C::MultiLine, 10},
    {into<&K::PushButton1>(), "PushButton1", C::PushButton, 255, 439, 80, 20, "Close", true},
    {into<&K::PushButton4>(), "PushButton4", C::PushButton, 255, 470, 80, 20, "Apply", true,
     C::Default},
    {into<&K::Label7>(), "Label7", C::Label, 242, 490, 109, 15, "(keyboard = enter)", true,
     C::Centred, 10},
    {into<&K::PushButton6>(), "PushButton6", C::PushButton, 250, 513, 90, 20, "Show Table", false,
     C::Bold},
    {into<&K::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 319, 553, 50, 20, "keep",
     true},

    // The warning of a constant held at the
    // single range or refused, or of a refused ionic strength, in the free
    // corner right of "exponents" and above the first row's exponent field.
    {into<&K::Label11>(), "Label11", C::Label, 282, 54, 86, 26, "", false,
     C::Bold | C::Blue | C::MultiLine, 10},
};

} // namespace

// Builds the form in a fixed sequence: the table's controls first, then the two rules, the name
// length limits and the keyboard order, which all work on member pointers that have to be filled
// by then. The positions given here are starting values for the species, K and exponent fields,
// because layoutRows later moves them to fit the measured width of the drawn text. The weight
// fields and the rules are not touched by that step.
void WindowK::buildKForm()
{
    // Has to stay the first statement: the lines below dereference or pass on the members named in
    // the table, such as StaticText5[0] and the EditField2 array. A control that is used below but
    // missing from the table would have no widget behind its pointer.
    buildForm(kForm);
    // Pairs Apply, which the table flags as Default, with the small label under it that reads
    // "(keyboard = enter)". Both must come from the table before this call.
    setDefaultButton(PushButton4, Label7);

    // The two rules of the form: under the header, and between the weight
    // column and the equations. One pixel wide, black.
    const auto rule = [this](const char *name, QFrame::Shape shape, const QRect &place) {
        // The window is the parent, so Qt deletes the frame with it and Line1 and Line2 need no
        // delete of their own. A new child goes on top of its siblings, so a rule made here starts
        // above the controls created before it.
        auto *line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setFrameShape(shape);
        // A plain frame is drawn in the palette's WindowText colour without light and dark edges,
        // which is why the colour is set through that role below. A raised or sunken shadow would
        // take its colours from other roles.
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(1);
        // Works on a copy of the palette, so the other roles keep their colours. Changing the copy
        // has no effect until it is handed back with setPalette.
        QPalette p = line->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        line->setPalette(p);
        // The rectangle is one pixel thick, the same as the line width, so the line fills it
        // exactly. A thicker rectangle would leave the line centred inside it, and not at the
        // coordinate given.
        line->setGeometry(place);
        return line;
    };
    // Covers x 30 to 369, so it ends on the last pixel column of the 370 pixel opening width. At y
    // 50 it lies between the example captions, whose boxes end at y 46 (32 + 14 - 1 for the first
    // ones hit is 45), and the column headings that start at y 54.
    Line1 = rule("Line1", QFrame::HLine, QRect(30, 50, 340, 1));
    // At x 40 it lies between the weight fields, which cover x 11 to 30, and the opening brackets
    // at x 55. It runs from y 93 to 428, just past the last weight field, which covers y 406 to
    // 427. A change in the number or the spacing of the rows needs a new height here.
    Line2 = rule("Line2", QFrame::VLine, QRect(40, 93, 1, 336));
    // Without this the vertical rule would stay above the table's controls, having been created
    // after them. It now lies directly beneath the first StaticText5 label: still above the row
    // fields, which come earlier in the table, but below Label11 and the buttons that come later.
    // stackUnder works between siblings, so both widgets need the same parent.
    Line2->stackUnder(StaticText5[0]);

    // The name fields (master ion, constant species, species) take a name
    // of sensible length: a huge paste is cut as it is pasted.
    for (QLineEdit *name : {EditField5, EditField6}) {
        // The limit holds for setText from code as well as for typing, so a longer stored name is
        // also cut when it is put in the field. It bounds the layout too: both names are repeated
        // in the rows, and layoutRows shifts the exponent fields right by the measured width of "
        // x [name] ".
        name->setMaxLength(kMaxNameLength);
    }
    for (QLineEdit *name : EditField2) {
        // Species names stand in a field of fixed width, so here the limit has no effect on the
        // layout; a long name simply scrolls inside its field.
        name->setMaxLength(kMaxNameLength);
    }

    // Keyboard order; hidden controls are skipped by Qt itself. What it
    // leaves out (the strength field beside "f", Apply, the boxes and
    // buttons) Tab reaches after it, in reading order.
    QList<QWidget *> order = {EditField5, EditField6, EditField7};
    // Goes row by row, so Tab finishes one equation before it enters the next. The table has to
    // supply these fields for the indices 0 to rows - 1, since the pointers go into the list
    // unchecked.
    for (int i = 0; i < rows; ++i) {
        // EditField4 comes before EditField8 although the table creates them the other way round.
        // On screen the exponent of the master ion (x 307) is left of that of the constant species
        // (x 434), so following the creation order would make Tab jump right and then back.
        order << EditField1[i] << EditField2[i] << EditField3[i] << EditField4[i] << EditField8[i];
    }
    // The chosen pX field stands below the rows and closes the list. With the table's ten rows the
    // list holds 3 + 10 x 5 + 1 = 54 fields.
    order << EditField10;
    // The list must be complete at this point, as later additions to the local variable would not
    // reach the window. A new typed field belongs in the list at its place on screen, otherwise it
    // falls outside this order.
    setKeyboardOrder(order);
}

// Ties the controls' signals to the window's handler methods. It needs the pointers filled by
// buildKForm, so it has to run after it, and it should run once per window: connect adds a
// connection at each call, so a second run would make a click call its handler twice. Passing this
// as the context object ends the connections when the window is destroyed.
void WindowK::connectHandlers()
{
    // The clicked signal carries a checked flag, which the lambda drops because the handler takes
    // no argument. The same form is used for the other buttons.
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    // The clicked signal also comes from keyboard activation, so Apply has a single path into its
    // handler whether it is pressed with the mouse or by key.
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(PushButton6, &QPushButton::clicked, this, [this] { PushButton6_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
    connect(BevelButtonExample, &QPushButton::clicked, this,
            [this] { BevelButtonExample_Action(); });
    connect(BevelButtonClear, &QPushButton::clicked, this, [this] { BevelButtonClear_Action(); });

    // The radio pair acts once, on the radio that became selected.
    for (QRadioButton *radio : RadioButton1) {
        // A switch makes both radios of the pair emit toggled. Going from "distribution" to "log
        // conc", RadioButton1(1) sends true and RadioButton1(0) sends false, and the test below
        // lets the first through. Clicking the radio that is already selected changes nothing and
        // sends no signal.
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                // The handler is not told which radio was selected, so the choice has to be read
                // from the RadioButton1 pair.
                RadioButton1_Action();
            }
        });
    }
    // Unlike the radios, the box must act on both changes, since ticking and clearing lead to
    // different layouts. In the third row, for example, the K field goes to y 82 + 70 = 152 as an
    // exponent of 10 when ticked, and to y 93 + 70 = 163 as a plain number when cleared.
    connect(CheckboxExp, &QCheckBox::toggled, this, [this] { CheckboxExp_Action(); });
    // The toggled signal also fires when code changes the box with setChecked, but not when the
    // state stays the same. The box state is read again in refresh for the chosen pX caption and
    // in process, which compares it with the stored flag of the series.
    connect(Checkboxf, &QCheckBox::toggled, this, [this] { Checkboxf_Action(); });
    // textChanged fires for setText from code as well as for typing, so filling the form with
    // another series also reaches this handler if the name differs. The name matters to the whole
    // table: paintForm draws it in each row's factor, with the brackets shown even when it is
    // empty.
    connect(EditField5, &QLineEdit::textChanged, this, [this] { EditField5_TextChange(); });
    // Here an empty name is a case of its own: paintForm then leaves out the factor of the
    // constant species, and layoutRows leaves the EditField8 column where it is.
    connect(EditField6, &QLineEdit::textChanged, this, [this] { EditField6_TextChange(); });
}
