// The form of the electrochemical parameters window: 370 by 590 pixels, the
// controls in their creation order (which is also their stacking order), the
// keyboard order and the wiring of the handlers. From the top: the heading
// with the warning label over its right part; the concentration and the two
// couples on the left, the scan rate and the waveform on the right; the box of
// cell and rate constants, beside it the direction, view and IUPAC choices,
// Close, Apply and the series navigator; the results list, or in its place the
// species selector of the C(x) view; the example, clear, help and keep buttons.

#include "voltammetry/window_cyclic.h"

#include "voltammetry/cyclic_list.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <iterator>

namespace {

using C = ControlSpec;
using W = WindowCyclic;

// Left, top, width, height in window pixels; "\r" breaks a caption's line.
// Font sizes in pixels: 10 is the small type of the notes.
constexpr int small = 10;

// The captions with a degree sign or lowered and raised characters are drawn
// by the paint at the places of hidden labels that hold their plain texts.
const ControlSpec kForm[] = {
    {into<&W::StaticText0>(), "StaticText0", C::Label, 9, 5, 180, 20, "Cyclic voltammetry values",
     true},
    {into<&W::Label3>(), "Label3", C::Label, 190, 1, 180, 38,
     "Initial cannot be outside upper and lower range", false, C::Bold | C::Blue | C::MultiLine},

    // Upper left: concentration and the two couples.
    {{}, "StaticText5", C::Label, 15, 39, 70, 20, "mol/L", false},
    {into<&W::EditField5>(), "EditField5", C::TextField, 84, 39, 80, 22, "", true},
    {{}, "StaticText1", C::Label, 15, 71, 70, 20, "E°1, volts", false},
    {into<&W::EditField1>(), "EditField1", C::TextField, 85, 71, 80, 22, "", true},
    {{}, "StaticText2", C::Label, 15, 103, 70, 20, "n1", false},
    {into<&W::EditField2>(), "EditField2", C::TextField, 85, 103, 80, 22, "1", true},
    {{}, "StaticText3", C::Label, 15, 135, 70, 20, "E°2, volts", false},
    {into<&W::EditField3>(), "EditField3", C::TextField, 85, 135, 80, 22, "", true},
    {{}, "StaticText4", C::Label, 15, 167, 70, 20, "n2", false},
    {into<&W::Editfield4>(), "Editfield4", C::TextField, 85, 167, 80, 22, "", true},

    // Upper right: scan rate and waveform.
    {{}, "StaticText12", C::Label, 190, 39, 94, 20, "Scan rate, V/s", true},
    {into<&W::EditField12>(), "EditField12", C::TextField, 281, 39, 80, 22, "0.1", true},
    {{}, "StaticText13", C::Label, 190, 65, 82, 20, "Initial volts", true},
    {{}, "Label6", C::Label, 190, 84, 76, 15, "(rest potential)", true, C::Plain, small},
    {into<&W::EditField13>(), "EditField13", C::TextField, 281, 71, 80, 22, "", true},
    {{}, "StaticText14", C::Label, 190, 105, 82, 20, "Upper volts", true},
    {into<&W::EditField14>(), "EditField14", C::TextField, 281, 105, 80, 22, "", true},
    {{}, "StaticText15", C::Label, 190, 137, 82, 20, "Lower volts", true},
    {into<&W::EditField15>(), "EditField15", C::TextField, 281, 137, 80, 22, "", true},

    // Lower-left box: cell and rate constants.
    // One pixel below the small type: at 10 the note runs past its box.
    {{},
     "Label9",
     C::Label,
     9,
     204,
     170,
     15,
     "Normally unchanged (clear resets)",
     true,
     C::Plain,
     small - 1},
    {{}, "StaticText6", C::Label, 15, 220, 70, 20, "A, cm2", false},
    {into<&W::EditField6>(), "EditField6", C::TextField, 85, 224, 80, 22, "0.0314", true},
    {{}, "StaticText7", C::Label, 15, 245, 70, 20, "D, cm2/s", false},
    {into<&W::EditField7>(), "EditField7", C::TextField, 85, 249, 80, 22, "0.00001", true},
    {{}, "StaticText8", C::Label, 15, 270, 70, 20, "ke1, cm/s", false},
    {into<&W::EditField8>(), "EditField8", C::TextField, 85, 274, 80, 22, "1", true},
    {{}, "StaticText9", C::Label, 15, 295, 70, 20, "kc1, s-1", false},
    {into<&W::EditField9>(), "EditField9", C::TextField, 85, 299, 80, 22, "0", true},
    {{}, "StaticText10", C::Label, 15, 320, 70, 20, "ke2, cm/s", false},
    {into<&W::EditField10>(), "EditField10", C::TextField, 85, 324, 80, 22, "1", true},
    {{}, "StaticText11", C::Label, 15, 345, 70, 20, "kc2, s-1", false},
    {into<&W::EditField11>(), "EditField11", C::TextField, 85, 349, 80, 22, "0", true},

    // Direction, view and axis convention.
    {into<&W::GroupBox5>(), "GroupBox5", C::GroupBox, 187, 166, 174, 48, "Initial scan direction",
     true},
    {into<&W::RadioButton1>(0), "RadioButton1(0)", C::RadioButton, 203, 186, 67, 20, "Rising", true,
     C::Checked},
    {into<&W::RadioButton1>(1), "RadioButton1(1)", C::RadioButton, 277, 186, 78, 20, "Falling",
     true},
    {into<&W::GroupBox1>(), "GroupBox1", C::GroupBox, 187, 216, 173, 46, "Plot", true},
    {into<&W::RadioButton2>(0), "RadioButton2(0)", C::RadioButton, 193, 236, 48, 20, "i(V)", true,
     C::Checked},
    {into<&W::RadioButton2>(1), "RadioButton2(1)", C::RadioButton, 244, 236, 50, 20, "V(t)", true},
    {into<&W::RadioButton2>(2), "RadioButton2(2)", C::RadioButton, 299, 236, 50, 20, "C(x)", true},
    {into<&W::CheckBoxIUPAC>(), "CheckBoxIUPAC", C::CheckBox, 244, 213, 100, 20, "IUPAC axes",
     true},

    // Species selector of the C(x) view, in the place of the results list.
    {into<&W::Label10>(), "Label10", C::Label, 10, 393, 330, 22,
     "Select species to appear in concentration plot.", false},
    {into<&W::RadioButton3>(0), "RadioButton3(0)", C::RadioButton, 10, 420, 120, 20, "Initial",
     false, C::Checked},
    {into<&W::RadioButton3>(1), "RadioButton3(1)", C::RadioButton, 136, 420, 100, 20, "Reduced",
     false},
    {into<&W::RadioButton3>(2), "RadioButton3(2)", C::RadioButton, 242, 420, 120, 20,
     "Twice reduced", false},
    {into<&W::RadioButton3>(3), "RadioButton3(3)", C::RadioButton, 10, 450, 350, 20,
     "All three species (same color scheme but no axes)", false},
    // In bold at the window's own size the note runs past the frame.
    {into<&W::Label5>(), "Label5", C::Label, 10, 480, 350, 25,
     "Later-in-time concentration-lines are brighter colors.\r", false, C::Bold, 11},

    // Close and Apply, the series navigator.
    {into<&W::PushButton1>(), "PushButton1", C::PushButton, 233, 267, 80, 20, "Close", true},
    {into<&W::PushButton4>(), "PushButton4", C::PushButton, 233, 296, 80, 20, "Apply", true,
     C::Default},
    {into<&W::Label7>(), "Label7", C::Label, 220, 317, 109, 15, "(keyboard = enter)", true,
     C::Centred, small},
    {into<&W::GroupBox2>(), "GroupBox2", C::GroupBox, 185, 332, 180, 45, "", false},
    {into<&W::PushButton2>(), "PushButton2", C::PushButton, 205, 349, 30, 22, "<", false},
    {into<&W::PushButton3>(), "PushButton3", C::PushButton, 312, 349, 30, 22, ">", false},
    {into<&W::StaticText16>(), "StaticText16", C::Label, 237, 349, 72, 30,
     "Overlay \rseries x of x", false, C::Centred | C::MultiLine, small},
    {into<&W::Label8>(), "Label8", C::Label, 185, 334, 188, 15,
     "Series 1 y-scale used for overlays.", false, C::Centred, small},

    // Along the bottom.
    {into<&W::BevelButtonExample1>(), "BevelButtonExample1", C::BevelButton, 5, 546, 80, 20,
     "example 1", true},
    {into<&W::BevelButtonExample2>(), "BevelButtonExample2", C::BevelButton, 84, 546, 80, 20,
     "example 2", true},
    {into<&W::BevelButtonExample3>(), "BevelButtonExample3", C::BevelButton, 163, 546, 80, 20,
     "example 3", true},
    {into<&W::BevelButtonExample4>(), "BevelButtonExample4", C::BevelButton, 242, 546, 80, 20,
     "example 4", true},
    {into<&W::BevelButtonClear>(), "BevelButtonClear", C::BevelButton, 219, 568, 50, 20, "clear",
     true},
    {into<&W::BevelButtonHelp>(), "BevelButtonHelp", C::BevelButton, 268, 568, 50, 20, "help",
     true},
    {into<&W::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 317, 568, 50, 20, "keep",
     true},
    {into<&W::LabelExample>(), "LabelExample", C::Label, 5, 570, 195, 12, "identify example", false,
     C::Plain, small},
};

// The two frames, as end points (x1, y1)-(x2, y2) of 2-pixel black lines:
// around the cell and rate constants, and around the species selector.
struct LineSpec
{
    const char *name;
    int x1, y1, x2, y2;
};

const LineSpec kLines[] = {
    {"Line1", 5, 200, 178, 200},   {"Line2", 5, 375, 178, 375},   {"Line3", 5, 200, 5, 375},
    {"Line4", 178, 200, 178, 375}, {"Line5", 4, 389, 364, 389},   {"Line6", 4, 507, 364, 507},
    {"Line7", 4, 389, 4, 507},     {"Line8", 364, 389, 364, 507},
};

constexpr int lineWidth = 2;

// The results list's columns, in per cent of its width.
constexpr int kColumnPercent[] = {15, 27, 29, 29};

void sizeColumns(QTableView *list)
{
    QHeaderView *header = list->horizontalHeader();
    // The last column stretches over the rest, less the frame and any
    // scroll bar, so no row runs past the list's right edge.
    for (int c = 0; c < 3 && c < list->model()->columnCount(); ++c) {
        header->resizeSection(c, list->width() * kColumnPercent[c] / 100);
    }
}

} // namespace

void WindowCyclic::buildCyclicForm()
{
    // The results list lies under every other control.
    Listbox1 = new QTableView(this);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1->setGeometry(0, 379, 370, 165);
    Listbox1->setModel(cyclicListModel());
    Listbox1->horizontalHeader()->hide();
    Listbox1->verticalHeader()->hide();
    Listbox1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Listbox1->horizontalHeader()->setStretchLastSection(true);
    Listbox1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Listbox1->verticalHeader()->setDefaultSectionSize(Listbox1->fontMetrics().height() + 2);
    Listbox1->setShowGrid(false);
    Listbox1->setWordWrap(false);
    Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Listbox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Listbox1->setDragEnabled(false);
    Listbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Listbox1->setFocusPolicy(Qt::ClickFocus); // not in the Tab order
    Listbox1->hide();
    sizeColumns(Listbox1);
    // A list refilled from scratch gets its widths again.
    QAbstractItemModel *model = cyclicListModel();
    connect(model, &QAbstractItemModel::modelReset, this, [this] { sizeColumns(Listbox1); });
    connect(model, &QAbstractItemModel::columnsInserted, this, [this] { sizeColumns(Listbox1); });

    buildForm(kForm);
    setDefaultButton(PushButton4, Label7);

    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        const LineSpec &l = kLines[i];
        auto *line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(l.name));
        const bool across = l.y1 == l.y2;
        line->setFrameShape(across ? QFrame::HLine : QFrame::VLine);
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(lineWidth);
        QPalette p = line->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        line->setPalette(p);
        // Centred on the line from end to end.
        if (across) {
            line->setGeometry(l.x1, l.y1 - lineWidth / 2, l.x2 - l.x1 + 1, lineWidth);
        } else {
            line->setGeometry(l.x1 - lineWidth / 2, l.y1, lineWidth, l.y2 - l.y1 + 1);
        }
        Line.at(i + 1) = line;
    }

    // Down the left column, down the right column, down the box.
    setKeyboardOrder({EditField5, EditField1, EditField2, EditField3, Editfield4, EditField12,
                      EditField13, EditField14, EditField15, EditField6, EditField7, EditField8,
                      EditField9, EditField10, EditField11});
}

void WindowCyclic::connectHandlers()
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
    connect(BevelButtonExample4, &QPushButton::clicked, this,
            [this] { BevelButtonExample4_Action(); });
    connect(BevelButtonHelp, &QPushButton::clicked, this, [this] { BevelButtonHelp_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });

    // A selection made in code runs the handler as a click does; each set
    // acts once, on the button that became selected.
    for (QRadioButton *radio : RadioButton1) {
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                RadioButton1_Action();
            }
        });
    }
    for (int i = 0; i < static_cast<int>(RadioButton2.size()); ++i) {
        connect(RadioButton2.at(static_cast<std::size_t>(i)), &QRadioButton::toggled, this,
                [this, i](bool checked) {
                    if (checked) {
                        RadioButton2_Action(i);
                    }
                });
    }
    for (int i = 0; i < static_cast<int>(RadioButton3.size()); ++i) {
        connect(RadioButton3.at(static_cast<std::size_t>(i)), &QRadioButton::toggled, this,
                [this, i](bool checked) {
                    if (checked) {
                        RadioButton3_Action(i);
                    }
                });
    }
    connect(CheckBoxIUPAC, &QCheckBox::toggled, this, [this] { CheckBoxIUPAC_Action(); });
}
