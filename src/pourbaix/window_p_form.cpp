// The form of the Pourbaix window: 750 by 410 pixels, the 103 controls in
// their creation order (which is also their stacking order: the navigator's
// frame lies under its buttons), the keyboard order and the wiring of the
// handlers. The name fields stand along the top; each of the seven equation
// rows reads element + a other + b master ion + n e- = species with its E°,
// the names and "e-" drawn between the fields (window_p_paint.cpp), and the
// range fields, hints and buttons below.

#include "pourbaix/window_p.h"
#include "shell/field_values.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

using C = ControlSpec;
using P = WindowP;

// Left, top, width, height in window pixels; "\r" breaks a caption's line.
// Font sizes in pixels.

// The navigator's frame first, then the captions and the ten name fields,
// the element at 6 and species i at 72 + 80 (i - 1), each wide enough for a
// solid's formula such as "Fe(OH)3(s)"; the master ion and the other species
// narrower, for their short formulas ("H+", "H2O", "Cl-").
const ControlSpec kTop[] = {
    {into<&P::GroupBox2>(), "GroupBox2", C::GroupBox, 465, 317, 141, 28, "", false},
    {into<&P::StaticText49>(), "StaticText49", C::Label, 10, 2, 55, 13, "Element", true,
     C::MultiLine, 11},
    {into<&P::StaticText79>(), "StaticText79", C::Label, 72, 2, 350, 13,
     "Other species containing that element", true, C::MultiLine, 11},
    {into<&P::StaticText80>(), "StaticText80", C::Label, 634, 2, 58, 13, "Master ion\r", true,
     C::MultiLine, 11},
    {into<&P::StaticText81>(), "StaticText81", C::Label, 700, 2, 44, 13, "Other", true,
     C::MultiLine, 11},
    {into<&P::EditField1>(0), "EditField1(0)", C::TextField, 6, 16, 60, 22, "", true},
    {into<&P::EditField1>(1), "EditField1(1)", C::TextField, 72, 16, 77, 22, "", true},
    {into<&P::EditField1>(2), "EditField1(2)", C::TextField, 152, 16, 77, 22, "", true},
    {into<&P::EditField1>(3), "EditField1(3)", C::TextField, 232, 16, 77, 22, "", true},
    {into<&P::EditField1>(4), "EditField1(4)", C::TextField, 312, 16, 77, 22, "", true},
    {into<&P::EditField1>(5), "EditField1(5)", C::TextField, 392, 16, 77, 22, "", true},
    {into<&P::EditField1>(6), "EditField1(6)", C::TextField, 472, 16, 77, 22, "", true},
    {into<&P::EditField1>(7), "EditField1(7)", C::TextField, 552, 16, 77, 22, "", true},
    {into<&P::EditField1>(8), "EditField1(8)", C::TextField, 634, 16, 54, 22, "H+", true},
    {into<&P::EditField1>(9), "EditField1(9)", C::TextField, 692, 16, 52, 22, "H2O", true},
    {into<&P::StaticText55>(), "StaticText55", C::Label, 7, 38, 346, 20,
     "Balanced equations (use positive or negative coefficients)", true, C::Plain, 11},
    {into<&P::StaticText56>(), "StaticText56", C::Label, 386, 38, 148, 20,
     "Reduction half reactions", true, C::Plain, 11},
    {into<&P::Label03>(), "Label03", C::Label, 583, 38, 110, 13, "H+ for water stability", true,
     C::Plain, 10},
};

// After Line1: the seven equation rows, row j at top 58 + 35 (j - 1):
// "+", other coefficient, "+", master-ion coefficient, "+", electron
// coefficient, "=", "E° =", E°.
const ControlSpec kRows[] = {
    // row 1
    {{}, "StaticText38", C::Label, 48, 58, 10, 20, "+", true},
    {into<&P::EditField2>(1), "EditField2(1)", C::TextField, 64, 58, 30, 22, "", true},
    {{}, "StaticText2", C::Label, 126, 58, 10, 20, "+", true},
    {into<&P::EditField3>(1), "EditField3(1)", C::TextField, 143, 58, 30, 22, "", true},
    {{}, "StaticText23", C::Label, 203, 58, 10, 20, "+", true},
    {into<&P::EditField4>(1), "EditField4(1)", C::TextField, 220, 58, 30, 22, "", true},
    {{}, "StaticText14", C::Label, 273, 58, 10, 20, "=", true},
    {{}, "StaticText21", C::Label, 642, 58, 30, 20, "E° =", true},
    {into<&P::EditField5>(1), "EditField5(1)", C::TextField, 676, 58, 60, 22, "", true},
    // row 2
    {{}, "StaticText39", C::Label, 48, 93, 10, 20, "+", true},
    {into<&P::EditField2>(2), "EditField2(2)", C::TextField, 64, 93, 30, 22, "", true},
    {{}, "StaticText3", C::Label, 126, 93, 10, 20, "+", true},
    {into<&P::EditField3>(2), "EditField3(2)", C::TextField, 143, 93, 30, 22, "", true},
    {{}, "StaticText44", C::Label, 203, 93, 10, 20, "+", true},
    {into<&P::EditField4>(2), "EditField4(2)", C::TextField, 220, 93, 30, 22, "", true},
    {{}, "StaticText16", C::Label, 273, 93, 10, 20, "=", true},
    {{}, "StaticText50", C::Label, 642, 93, 30, 20, "E° =", true},
    {into<&P::EditField5>(2), "EditField5(2)", C::TextField, 676, 93, 60, 22, "", true},
    // row 3
    {{}, "StaticText40", C::Label, 48, 128, 10, 20, "+", true},
    {into<&P::EditField2>(3), "EditField2(3)", C::TextField, 64, 128, 30, 22, "", true},
    {{}, "StaticText4", C::Label, 126, 128, 10, 20, "+", true},
    {into<&P::EditField3>(3), "EditField3(3)", C::TextField, 143, 128, 30, 22, "", true},
    {{}, "StaticText25", C::Label, 203, 128, 10, 20, "+", true},
    {into<&P::EditField4>(3), "EditField4(3)", C::TextField, 220, 128, 30, 22, "", true},
    {{}, "StaticText18", C::Label, 273, 128, 10, 20, "=", true},
    {{}, "StaticText51", C::Label, 642, 128, 30, 20, "E° =", true},
    {into<&P::EditField5>(3), "EditField5(3)", C::TextField, 676, 128, 60, 22, "", true},
    // row 4
    {{}, "StaticText41", C::Label, 48, 163, 10, 20, "+", true},
    {into<&P::EditField2>(4), "EditField2(4)", C::TextField, 64, 163, 30, 22, "", true},
    {{}, "StaticText5", C::Label, 126, 163, 10, 20, "+", true},
    {into<&P::EditField3>(4), "EditField3(4)", C::TextField, 143, 163, 30, 22, "", true},
    {{}, "StaticText26", C::Label, 203, 163, 10, 20, "+", true},
    {into<&P::EditField4>(4), "EditField4(4)", C::TextField, 220, 163, 30, 22, "", true},
    {{}, "StaticText20", C::Label, 273, 163, 10, 20, "=", true},
    {{}, "StaticText52", C::Label, 642, 163, 30, 20, "E° =", true},
    {into<&P::EditField5>(4), "EditField5(4)", C::TextField, 676, 163, 60, 22, "", true},
    // row 5
    {{}, "StaticText42", C::Label, 48, 198, 10, 20, "+", true},
    {into<&P::EditField2>(5), "EditField2(5)", C::TextField, 64, 198, 30, 22, "", true},
    {{}, "StaticText6", C::Label, 126, 198, 10, 20, "+", true},
    {into<&P::EditField3>(5), "EditField3(5)", C::TextField, 143, 198, 30, 22, "", true},
    {{}, "StaticText27", C::Label, 203, 198, 10, 20, "+", true},
    {into<&P::EditField4>(5), "EditField4(5)", C::TextField, 220, 198, 30, 22, "", true},
    {{}, "StaticText22", C::Label, 273, 198, 10, 20, "=", true},
    {{}, "StaticText53", C::Label, 642, 198, 30, 20, "E° =", true},
    {into<&P::EditField5>(5), "EditField5(5)", C::TextField, 676, 198, 60, 22, "", true},
    // row 6
    {{}, "StaticText43", C::Label, 48, 233, 10, 20, "+", true},
    {into<&P::EditField2>(6), "EditField2(6)", C::TextField, 64, 233, 30, 22, "", true},
    {{}, "StaticText7", C::Label, 126, 233, 10, 20, "+", true},
    {into<&P::EditField3>(6), "EditField3(6)", C::TextField, 143, 233, 30, 22, "", true},
    {{}, "StaticText8", C::Label, 203, 233, 10, 20, "+", true},
    {into<&P::EditField4>(6), "EditField4(6)", C::TextField, 220, 233, 30, 22, "", true},
    {{}, "StaticText24", C::Label, 273, 233, 10, 20, "=", true},
    {{}, "StaticText54", C::Label, 642, 233, 30, 20, "E° =", true},
    {into<&P::EditField5>(6), "EditField5(6)", C::TextField, 676, 233, 60, 22, "", true},
    // row 7
    {{}, "StaticText75", C::Label, 48, 268, 10, 20, "+", true},
    {into<&P::EditField2>(7), "EditField2(7)", C::TextField, 64, 268, 30, 22, "", true},
    {{}, "StaticText73", C::Label, 126, 268, 10, 20, "+", true},
    {into<&P::EditField3>(7), "EditField3(7)", C::TextField, 143, 268, 30, 22, "", true},
    {{}, "StaticText29", C::Label, 203, 268, 10, 20, "+", true},
    {into<&P::EditField4>(7), "EditField4(7)", C::TextField, 220, 268, 30, 22, "", true},
    {{}, "StaticText74", C::Label, 273, 268, 10, 20, "=", true},
    {{}, "StaticText76", C::Label, 642, 268, 30, 20, "E° =", true},
    {into<&P::EditField5>(7), "EditField5(7)", C::TextField, 676, 268, 60, 22, "", true},
};

const ControlSpec kBottom[] = {
    {into<&P::StaticText48>(), "StaticText48", C::Label, 21, 308, 220, 77,
     "Name is used for plot legend.\rNumbers will be subscripted\rexcept those after + or -\rwhich "
     "will be superscripted.",
     true, C::MultiLine},
    {into<&P::StaticText1>(), "StaticText1", C::Label, 260, 308, 62, 20, "activity", false,
     C::RightAligned},
    {into<&P::EditField6>(), "EditField6", C::TextField, 327, 308, 60, 22, "", false},
    {into<&P::StaticText58>(), "StaticText58", C::Label, 250, 338, 72, 20, "Emax", true,
     C::RightAligned},
    {into<&P::EditField7>(), "EditField7", C::TextField, 327, 338, 60, 22, "", true},
    {into<&P::StaticText59>(), "StaticText59", C::Label, 250, 368, 72, 20, "Emin", true,
     C::RightAligned},
    {into<&P::EditField8>(), "EditField8", C::TextField, 327, 368, 60, 22, "", true},
    {into<&P::Label02>(), "Label02", C::Label, 20, 388, 253, 13,
     "Use Options/Preferences to increase resolution.", true, C::Plain, 10},
    // The warning of a number that cannot be used as typed, on up to three
    // lines above Emax, between the last equation row and the range fields,
    // where nothing else is drawn.
    {into<&P::Label11>(), "Label11", C::Label, 255, 296, 103, 40, "", false,
     C::Bold | C::Blue | C::MultiLine, 10},

    // Series navigator, over its frame
    {into<&P::PushButton2>(), "PushButton2", C::PushButton, 470, 318, 30, 22, "<", false},
    {into<&P::Label01>(), "Label01", C::Label, 499, 318, 72, 30, "Overlay\rseries x of x", false,
     C::Centred | C::MultiLine, 10},
    {into<&P::PushButton3>(), "PushButton3", C::PushButton, 571, 318, 30, 22, ">", false},

    {into<&P::PushButton1>(), "PushButton1", C::PushButton, 638, 303, 80, 20, "Close", true},
    {into<&P::PushButton4>(), "PushButton4", C::PushButton, 638, 334, 80, 20, "Apply", true,
     C::Default},
    {into<&P::Label7>(), "Label7", C::Label, 625, 354, 109, 15, "(keyboard = enter)", true,
     C::Centred, 10},
    {into<&P::BevelButtonExample3>(), "BevelButtonExample3", C::BevelButton, 458, 356, 74, 20,
     "example 3", false},
    {into<&P::BevelButtonExample1>(), "BevelButtonExample1", C::BevelButton, 458, 375, 74, 20,
     "example 1", true},
    {into<&P::BevelButtonExample2>(), "BevelButtonExample2", C::BevelButton, 531, 375, 74, 20,
     "example 2", true},
    {into<&P::BevelButtonClear>(), "BevelButtonClear", C::BevelButton, 604, 375, 50, 20, "clear",
     true},
    {into<&P::BevelButtonHelp>(), "BevelButtonHelp", C::BevelButton, 653, 375, 40, 20, "help",
     true},
    {into<&P::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 692, 375, 50, 20, "keep",
     true},
    {into<&P::LabelExample>(), "LabelExample", C::Label, 460, 395, 190, 13, "Identify", false,
     C::Plain, 10},
};

// Characters a species name, the master ion or the other species takes.

} // namespace

void WindowP::buildPForm()
{
    buildForm(kTop);
    // The divider between the equations and the half reactions: one pixel
    // wide, black, from (359, 51) to (359, 296).
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setLineWidth(1);
    QPalette p = Line1->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    Line1->setPalette(p);
    Line1->setGeometry(359, 51, 1, 246);
    buildForm(kRows);
    buildForm(kBottom);
    setDefaultButton(PushButton4, Label7);
    // A name takes a sensible length, so a huge paste answers at once.
    for (QLineEdit *f : EditField1) {
        f->setMaxLength(kMaxNameLength);
    }

    // Keyboard order: the names, then row by row the three coefficients and
    // E°, then the activity (skipped while hidden), Emax, Emin and the
    // navigator and Close buttons. Apply is left out.
    QList<QWidget *> order;
    for (QLineEdit *f : EditField1) {
        order << f;
    }
    for (int j = 1; j <= rows; ++j) {
        order << EditField2[j] << EditField3[j] << EditField4[j] << EditField5[j];
    }
    order << EditField6 << EditField7 << EditField8 << PushButton2 << PushButton3 << PushButton1;
    setKeyboardOrder(order);
}

void WindowP::connectHandlers()
{
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(BevelButtonClear, &QPushButton::clicked, this, [this] { BevelButtonClear_Action(); });
    connect(BevelButtonExample1, &QPushButton::clicked, this,
            [this] { BevelButtonExample1_Action(); });
    connect(BevelButtonExample2, &QPushButton::clicked, this,
            [this] { BevelButtonExample2_Action(); });
    connect(BevelButtonExample3, &QPushButton::clicked, this,
            [this] { BevelButtonExample3_Action(); });
    connect(BevelButtonHelp, &QPushButton::clicked, this, [this] { BevelButtonHelp_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
    // Names and coefficients redraw the rows; E°, Emax, Emin and the
    // activity have no handler.
    for (QLineEdit *f : EditField1) {
        connect(f, &QLineEdit::textChanged, this, [this] { EditField1_TextChange(); });
        // The window draws a long name cut short; its tip shows it whole.
        connect(f, &QLineEdit::textChanged, f, [f](const QString &t) { f->setToolTip(t); });
    }
    for (int j = 1; j <= rows; ++j) {
        connect(EditField2[j], &QLineEdit::textChanged, this, [this] { EditField2_TextChange(); });
        connect(EditField3[j], &QLineEdit::textChanged, this, [this] { EditField3_TextChange(); });
        connect(EditField4[j], &QLineEdit::textChanged, this, [this] { EditField4_TextChange(); });
    }
}
