// The "Edit Plot Title and Data Note" window: the plot title and the data note of the current
// family.

#include "options/window_title.h"

#include "options/core/option_rules.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/floating_frames.h"
#include "shell/platform.h"
#include "shell/processing.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_places.h"
#include "shell/window_table.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace {

using C = ControlSpec;
using W = WindowTitle;

// The form at its width of 500 pixels; the height in use is set by the open
// event (100, 125 or 150), which uncovers the lower rows.
const ControlSpec form[] = {
    {into<&W::EditField1>(), "EditField1", C::TextField, 9, 5, 485, 22, "", true},
    {into<&W::StaticText1>(), "StaticText1", C::Label, 10, 32, 332, 39,
     "Text will be treated as a chemical formula with + or -\r"
     "superscripted and non-decimal numbers subscripted.",
     true},
    {into<&W::PushButton1>(), "PushButton1", C::PushButton, 356, 32, 80, 20, "Close", true},
    {into<&W::CheckBox2>(), "CheckBox2", C::CheckBox, 443, 54, 55, 20, "Title", true},
    {into<&W::PushButton4>(), "PushButton4", C::PushButton, 356, 63, 80, 20, "Apply to", true},
    {into<&W::CheckBoxOff>(), "CheckBoxOff", C::CheckBox, 10, 71, 310, 20,
     "Turn off all formatting (or use \\ before a word) ", true},
    {into<&W::CheckBox3>(), "CheckBox3", C::CheckBox, 443, 74, 55, 20, "Note", true},
    // 98 wide (109 as drawn at first) so that the centred hint ends before
    // the "Note" box at 443.
    {into<&W::Label7>(), "Label7", C::Label, 343, 83, 98, 15, "(keyboard = enter)", false,
     C::Centred, 10},
    {into<&W::StaticText40>(), "StaticText40", C::Label, 10, 100, 100, 16, "Complexation", true,
     C::RightAligned},
    {into<&W::EditField2>(), "EditField2", C::TextField, 115, 98, 380, 22, "", true},
    {into<&W::Label01>(), "Label01", C::Label, 10, 124, 100, 16, "Protonation", true,
     C::RightAligned},
    {into<&W::EditField3>(), "EditField3", C::TextField, 115, 124, 380, 22, "", true},
};

// Free pixels right of the widening fields at the form's width of 500.
constexpr int line1Right = WindowTitle::formWidth - (9 + 485);
constexpr int lines23Right = WindowTitle::formWidth - (115 + 380);

// The input windows that carry a data note, in the order process writes them.
struct NoteTarget
{
    bool SharedState::*open;
    WindowId window;
    int note;
    bool complexationLine; // the note comes from the "Complexation" line
};

constexpr NoteTarget noteTargets[] = {
    {&SharedState::windowKaisopen, WindowId::Ka, 0, false},
    {&SharedState::windowKfisopen, WindowId::Kf, 1, false},
    {&SharedState::windowBufferKfisopen, WindowId::BufferKf, 5, true},
    {&SharedState::windowKisopen, WindowId::K, 2, false},
    {&SharedState::windowEisopen, WindowId::E, 3, false},
    {&SharedState::windowRisopen, WindowId::R, 3, false},
    {&SharedState::windowCyclicisopen, WindowId::Cyclic, 3, false},
    {&SharedState::windowPisopen, WindowId::P, 3, false},
    {&SharedState::windowKsisopen, WindowId::Ks, 4, false},
};

bool anyNoteWindowOpen()
{
    for (const NoteTarget &t : noteTargets) {
        if (Module1.*t.open) {
            return true;
        }
    }
    return false;
}

// A stored note or title as the line shows it: without its leading ":".
QString withoutMarker(const QString &text)
{
    return text.startsWith(QLatin1Char(':')) ? text.mid(1) : text;
}

} // namespace

WindowTitle::WindowTitle()
    : OptionWindow(QStringLiteral("WindowTitle"), QStringLiteral("Edit Plot Title and Data Note"))
{
    buildForm(form);
    setDefaultButton(PushButton4, Label7);
    // A title or note takes a few hundred characters at most: a huge paste
    // is cut as it arrives, so the plot and the windows typeset it at once.
    for (QLineEdit *line : {EditField1, EditField2, EditField3}) {
        line->setMaxLength(kMaxNameLength);
    }

    setKeyboardOrder(
        {EditField1, PushButton1, CheckBoxOff, EditField2, EditField3, CheckBox2, CheckBox3});

    // Only the width follows the user; open() sets the height.
    setMinimumSize(formWidth, 100);
    setMaximumSize(maxWidth, 150);
    resize(formWidth, 150);

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(CheckBoxOff, &QCheckBox::toggled, this, [this] { CheckBoxOff_Action(); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3_Action(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2_Action(); });
}

bool &WindowTitle::openFlag()
{
    return Module1.windowTitleisopen;
}

void WindowTitle::open()
{
    const int h = zorva::titleWindowHeight(Module1.itype);
    // The fields stretch: on a screen narrower than the form the window
    // takes the area's width.
    const int roomWidth = contentRoomIn(this, rectOf(Window1::place().area).size()).width();
    const int width = std::clamp(roomWidth, 1, static_cast<int>(formWidth));
    setMinimumSize(width, h);
    setMaximumSize(maxWidth, h);
    resize(width, h);

    placeBesideMainBottom();

    const int k = zorva::titleFamily(Module1.itype);
    if (k >= 0) {
        EditField1->setText(Module1.mytitle(k));
    }
    if (zorva::isMetalLigand(Module1.itype)) {
        if (Module1.aN(Module1.no2) < 1.0f) {
            EditField3->setText(Module1.name(0));
        }
        if (Module1.F0prime(Module1.no2) > 1.0) {
            EditField2->setText(Module1.name(5));
        }
    }

    {
        const ProcessingSuspended suspended;
        CheckBox2->setChecked(Module1.plottitle);
        CheckBox3->setChecked(Module1.plotnote);
    }

    // A note stored without formatting opens with "Turn off all formatting"
    // ticked, so that applying it again keeps it plain. Setting the box here
    // applies nothing.
    {
        const QSignalBlocker quiet(CheckBoxOff);
        CheckBoxOff->setChecked(
            Module1.name(zorva::noteFamily(Module1.itype)).startsWith(QLatin1Char(':')));
    }

    // What the first paint did: the line shows the data note.
    refresh();
}

void WindowTitle::refresh()
{
    // Filled with processing suspended (the repaint asked at the end runs
    // no handler).
    const ProcessingSuspended suspended;
    const int k = zorva::noteFamily(Module1.itype);
    if (zorva::isMetalLigand(Module1.itype)) {
        EditField3->setText(Module1.name(0));
        EditField2->setText(Module1.name(5));
    }
    // The stored note keeps its ":"; the line shows the text without it.
    EditField1->setText(withoutMarker(Module1.name(k)));
    if (CheckBox3->isChecked() && !anyNoteWindowOpen()) {
        CheckBox3->setChecked(false); // its handler stores plotnote False
    }
    update();
}

void WindowTitle::process()
{
    const bool plain = CheckBoxOff->isChecked();
    const auto marked
        = [plain](const QString &text) { return plain ? QStringLiteral(":") + text : text; };
    // A line as it is stored: without the characters nobody sees (controls,
    // line breaks, direction marks), which the plot, the windows and the
    // records would otherwise carry.
    const auto line = [](const QLineEdit *field) { return visibleText(field->text()); };

    if (Module1.plotnote) {
        for (const NoteTarget &t : noteTargets) {
            if (!(Module1.*t.open)) {
                continue;
            }
            const QLineEdit *source = t.complexationLine ? EditField2 : EditField1;
            Module1.name(t.note) = marked(line(source));
            repaintWindow(t.window);
        }
    }

    if (Module1.plottitle) {
        if (zorva::isMetalLigand(Module1.itype)) {
            QString title = line(EditField1);
            if (Module1.aN(Module1.no2) < 1.0f) {
                title += QStringLiteral(", ") + line(EditField3)
                    + QStringLiteral(" titrant protonation");
            }
            if (Module1.F0prime(Module1.no2) > 1.0) {
                title += QStringLiteral(", ") + line(EditField2)
                    + QStringLiteral(" buffer complexation");
            }
            Module1.mytitle(1) = marked(title);
        } else if (const int k = zorva::titleFamily(Module1.itype); k >= 0) {
            Module1.mytitle(k) = marked(line(EditField1));
        }
        // Codes outside the families write no title but still repaint.
        repaintMainWindow();
    }
}

void WindowTitle::PushButton1_Action()
{
    close();
}

void WindowTitle::PushButton4_Action()
{
    process();
}

void WindowTitle::CheckBoxOff_Action()
{
    process();
}

void WindowTitle::CheckBox3_Action()
{
    Module1.plotnote = CheckBox3->isChecked();
    if (Module1.plotnote && Module1.doprocess) {
        process();
    }
}

void WindowTitle::CheckBox2_Action()
{
    Module1.plottitle = CheckBox2->isChecked();
    if (Module1.plottitle && Module1.doprocess) {
        process();
    }
}

void WindowTitle::resizeEvent(QResizeEvent *event)
{
    // The three text lines keep their left edges and widen with the window.
    EditField1->resize(std::max(1, width() - EditField1->x() - line1Right), EditField1->height());
    EditField2->resize(std::max(1, width() - EditField2->x() - lines23Right), EditField2->height());
    EditField3->resize(std::max(1, width() - EditField3->x() - lines23Right), EditField3->height());
    // The height uncovers the lower rows: a row that the window's bottom edge
    // cuts is hidden, so that no sliver of it shows and Tab does not reach it.
    for (QWidget *row : {static_cast<QWidget *>(StaticText40), static_cast<QWidget *>(EditField2),
                         static_cast<QWidget *>(Label01), static_cast<QWidget *>(EditField3)}) {
        row->setVisible(row->geometry().bottom() < height());
    }
    OptionWindow::resizeEvent(event);
}

void WindowTitle::closed()
{
    clearMenuMark("OptionTitle");
}
