// The "Preferences" window: line thickness, text size, plotting resolution and the other drawing
// settings.

#include "options/window_preferences.h"

#include "options/core/option_rules.h"
#include "options/window_color.h"
#include "shell/core/screen_geometry.h"
#include "shell/platform.h"
#include "shell/processing.h"
#include "shell/shared_state.h"
#include "shell/window1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

using C = ControlSpec;
using W = WindowPreferences;

// Each row ties one control to the member its into<> names, followed by its object name, kind, x,
// y, width, height and text. The rows marked C::Checked are the start choices, and the greyed
// "default" captions sit just below them: StaticText3 at x 64 belongs to the "2" button at x 66,
// Label8 at x 176 to the "4" button at x 180. Moving a start choice therefore means moving its
// caption too. The size popup has no row here; the constructor makes it and puts it beside "Window
// size".
const ControlSpec form[] = {
    {into<&W::GroupBox1>(), "GroupBox1", C::GroupBox, 9, 5, 257, 64, "Line thickness", true,
     C::Bold},
    {into<&W::RadioButton1>(0), "RadioButton1(0)", C::RadioButton, 15, 29, 32, 20, "1", true},
    {into<&W::RadioButton1>(1), "RadioButton1(1)", C::RadioButton, 66, 29, 32, 20, "2", true,
     C::Checked},
    {into<&W::RadioButton1>(2), "RadioButton1(2)", C::RadioButton, 117, 29, 32, 20, "3", true},
    {into<&W::RadioButton1>(3), "RadioButton1(3)", C::RadioButton, 168, 29, 32, 20, "4", true},
    {into<&W::RadioButton1>(4), "RadioButton1(4)", C::RadioButton, 220, 29, 32, 20, "5", true},
    {into<&W::StaticText3>(), "StaticText3", C::Label, 64, 49, 59, 20, "default", true},

    {into<&W::GroupBox2>(), "GroupBox2", C::GroupBox, 9, 74, 257, 64, "Font size", true, C::Bold},
    {into<&W::RadioButton2>(0), "RadioButton2(0)", C::RadioButton, 15, 98, 43, 20, "-2", true},
    {into<&W::RadioButton2>(1), "RadioButton2(1)", C::RadioButton, 63, 98, 43, 20, "-1", true},
    {into<&W::RadioButton2>(2), "RadioButton2(2)", C::RadioButton, 112, 98, 50, 20, "+0", true,
     C::Checked},
    {into<&W::RadioButton2>(3), "RadioButton2(3)", C::RadioButton, 160, 98, 45, 20, "+1", true},
    {into<&W::RadioButton2>(4), "RadioButton2(4)", C::RadioButton, 209, 98, 43, 20, "+2", true},
    {into<&W::StaticText4>(), "StaticText4", C::Label, 108, 118, 59, 20, "default", true},

    {into<&W::GroupBox3>(), "GroupBox3", C::GroupBox, 9, 143, 257, 64, "Plotting resolution", true,
     C::Bold},
    {into<&W::RadioButton3>(0), "RadioButton3(0)", C::RadioButton, 15, 167, 43, 20, "-1", true},
    {into<&W::RadioButton3>(1), "RadioButton3(1)", C::RadioButton, 63, 167, 50, 20, "+0", true,
     C::Checked},
    {into<&W::RadioButton3>(2), "RadioButton3(2)", C::RadioButton, 112, 167, 45, 20, "+1", true},
    {into<&W::RadioButton3>(3), "RadioButton3(3)", C::RadioButton, 160, 167, 43, 20, "+2", true},
    {into<&W::RadioButton3>(4), "RadioButton3(4)", C::RadioButton, 209, 167, 43, 20, "+3", true},
    {into<&W::StaticText5>(), "StaticText5", C::Label, 64, 187, 59, 20, "default", true},

    {into<&W::Label2>(), "Label2", C::Label, 20, 215, 88, 20, "Window size", true, C::Bold},

    {into<&W::GroupBox4>(), "GroupBox4", C::GroupBox, 9, 240, 257, 64,
     "Saving size times window size", true, C::Bold},
    {into<&W::RadioButton4>(0), "RadioButton4(0)", C::RadioButton, 15, 264, 43, 20, "1/2", true},
    {into<&W::RadioButton4>(1), "RadioButton4(1)", C::RadioButton, 60, 264, 43, 20, "1", true},
    {into<&W::RadioButton4>(2), "RadioButton4(2)", C::RadioButton, 100, 264, 43, 20, "2", true},
    {into<&W::RadioButton4>(3), "RadioButton4(3)", C::RadioButton, 140, 264, 43, 20, "3", true},
    {into<&W::RadioButton4>(4), "RadioButton4(4)", C::RadioButton, 180, 264, 43, 20, "4", true,
     C::Checked},
    {into<&W::RadioButton4>(5), "RadioButton4(5)", C::RadioButton, 220, 264, 43, 20, "5", true},
    {into<&W::Label8>(), "Label8", C::Label, 176, 284, 59, 20, "default", true},

    {into<&W::PushButton2>(), "PushButton2", C::PushButton, 9, 310, 150, 20, "Choose Color Palette",
     true},
    {into<&W::StaticText8>(), "StaticText8", C::Label, 172, 311, 36, 36, "Live Edit", true,
     C::MultiLine},
    {into<&W::PushButton1>(), "PushButton1", C::PushButton, 206, 319, 60, 20, "Close", true},
    {into<&W::CheckBoxTimestamp>(), "CheckBoxTimestamp", C::CheckBox, 9, 336, 163, 20,
     "Time stamp printing", true, C::Checked},
    {into<&W::Label7>(), "Label7", C::Label, 175, 342, 100, 15, "(keyboard = enter)", false,
     C::Centred, 10},
    {into<&W::Label8a>(), "Label8a", C::Label, 9, 366, 70, 15, "Debug tools:", true, C::Plain, 10},
    {into<&W::CheckBoxSilent>(), "CheckBoxSilent", C::CheckBox, 80, 363, 65, 20, "Silent", true,
     C::Checked},
    {into<&W::CheckBoxTrack>(), "CheckBoxTrack", C::CheckBox, 146, 363, 65, 20, "Track", true},
    {into<&W::CheckBoxType>(), "CheckBoxType", C::CheckBox, 213, 363, 60, 20, "Type", true},
};

// The popup's rows: "WIDTHxHEIGHT (ratio)".
const char *const windowSizeTexts[zorva::windowSizeRows] = {
    "640x480 (16:12)",  "1024x768 (16:12)", "1200x800 (16:10)",
    "1440x900 (16:10)", "1280x720 (16:9)",  "1920x1080 (16:9)",
};

// For handlers that can also run while open() fills the controls: the new value is stored either
// way, and only the repaint is skipped while Module1.doprocess is False.
void repaintUnlessFilling()
{
    if (Module1.doprocess) {
        OptionWindow::repaintMainWindow();
    }
}

} // namespace

// The order matters. The control pointers are null until buildForm fills them from the table, so
// captions, default button and connections come after it. The signals are connected last, so
// setting the start values runs no handler.
WindowPreferences::WindowPreferences()
    : OptionWindow(QStringLiteral("WindowPreferences"), QStringLiteral("Preferences"))
{
    // The form just fits this size: Label7 ends at 175 + 100 = 275, the full width, and the debug
    // check boxes end at 363 + 20 = 383 of 390.
    setFormSize({ownWidth, ownHeight});
    buildForm(form);

    PopupMenu1 = new QComboBox(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const char *text : windowSizeTexts) {
        PopupMenu1->addItem(QString::fromLatin1(text));
    }
    // Row 1 is 1024x768, the same row open() falls back to when there is no main window.
    PopupMenu1->setCurrentIndex(1);
    // Fills the gap right of the "Window size" label, which ends at 20 + 88 = 108.
    PopupMenu1->setGeometry(111, 214, 150, 20);

    // Greyed hints: the start value of each set, the window size caption and
    // "Live Edit".
    for (QLabel *hint : {StaticText3, StaticText4, StaticText5, Label2, Label8, StaticText8}) {
        hint->setEnabled(false);
    }
    setDefaultButton(PushButton1, Label7);

    // A click is a choice also on the button already selected: its handler runs again.
    connect(radioSet(QStringLiteral("RadioButton1")), &QButtonGroup::idClicked, this,
            [this](int i) { RadioButton1_Action(i); });
    // idClicked comes from the user's clicks and not from setChecked, which is what lets open()
    // select buttons without running these handlers.
    connect(radioSet(QStringLiteral("RadioButton2")), &QButtonGroup::idClicked, this,
            [this](int i) { RadioButton2_Action(i); });
    connect(radioSet(QStringLiteral("RadioButton3")), &QButtonGroup::idClicked, this,
            [this](int i) { RadioButton3_Action(i); });
    connect(radioSet(QStringLiteral("RadioButton4")), &QButtonGroup::idClicked, this,
            [this](int i) { RadioButton4_Action(i); });
    // Unlike idClicked, this signal also fires when code changes the row, so open() has to block
    // it. Choosing the row already shown emits nothing.
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_Change(); });
    // toggled fires for setChecked as well, whenever the state really changes; open() allows for
    // that by suspending processing.
    connect(CheckBoxTimestamp, &QCheckBox::toggled, this, [this] { CheckBoxTimestamp_Action(); });
    connect(CheckBoxSilent, &QCheckBox::toggled, this, [this] { CheckBoxSilent_Action(); });
    connect(CheckBoxTrack, &QCheckBox::toggled, this, [this] { CheckBoxTrack_Action(); });
    connect(CheckBoxType, &QCheckBox::toggled, this, [this] { CheckBoxType_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

bool &WindowPreferences::openFlag()
{
    return Module1.windowPreferencesisopen;
}

// Brings the controls in line with Module1 and the main window's present size. The three kinds of
// control need different care: check boxes run their handlers with repaints held back, the popup
// has its signal blocked, and the radio buttons need neither.
void WindowPreferences::open()
{
    placeBesideMainBottom();

    // Must stay in scope until the controls are filled. If btype is True and the "Type" box is
    // still unticked, ticking it runs CheckBoxType_Action, which would otherwise repaint the main
    // window.
    const ProcessingSuspended suspended;
    // The check boxes' handlers store the same values back.
    CheckBoxTrack->setChecked(Module1.track);
    CheckBoxType->setChecked(Module1.btype);
    // Only the value 1 shows as ticked. Anything else unticks the box, and if that changes it, the
    // handler stores 0.
    CheckBoxTimestamp->setChecked(Module1.istamp == 1);
    CheckBoxSilent->setChecked(Module1.isilent == 1);
    {
        // Showing the current size must not resize the main window.
        const QSignalBlocker quiet(PopupMenu1);
        // Suspending processing is not enough for the popup: PopupMenu1_Change resizes the main
        // window before repaintUnlessFilling looks at doprocess.
        const Window1 *w = Window1::ifExists();
        // The width alone is enough to find the row, as the six listed sizes all differ in width.
        PopupMenu1->setCurrentIndex(
            w == nullptr ? 1 : zorva::windowSizeRowForWidth(w->Canvas1->width()));
    }
    // Selecting in code runs no radio handler; each would only store its
    // value back.
    RadioButton1[static_cast<std::size_t>(zorva::lineThicknessIndex(Module1.linethickness))]
        ->setChecked(true);
    // These array accesses are unchecked, so the index functions must return 0 to 4 here and 0 to
    // 5 for RadioButton4, whatever Module1 holds.
    RadioButton2[static_cast<std::size_t>(zorva::fontOffsetIndex(Module1.ifont))]->setChecked(true);
    RadioButton3[static_cast<std::size_t>(zorva::resolutionIndex(Module1.ires))]->setChecked(true);
    RadioButton4[static_cast<std::size_t>(zorva::savingSizeIndex(Module1.ipf))]->setChecked(true);
}

void WindowPreferences::PushButton1_Action()
{
    // There is nothing to save or undo, since each handler stored its choice when it was made.
    close();
}

void WindowPreferences::RadioButton1_Action(int index)
{
    Module1.linethickness = zorva::lineThicknessFor(index);
    repaintUnlessFilling();
}

void WindowPreferences::RadioButton2_Action(int index)
{
    // The offset has to be stored first, because the text size on the next line is computed from
    // it; both must be set before the repaint.
    Module1.ifont = zorva::fontOffsetFor(index);
    Module1.textfontsize = zorva::plotTextSize(static_cast<int>(Module1.bord), Module1.pf,
                                               static_cast<int>(Module1.ifont));
    repaintUnlessFilling();
}

void WindowPreferences::RadioButton3_Action(int index)
{
    // The button's index is stored, not its caption: "-1" gives 0, "+0" gives 1 and "+3" gives 4.
    Module1.ires = index;
    repaintUnlessFilling();
}

void WindowPreferences::RadioButton4_Action(int index)
{
    // Here too the index is stored. For "1" to "5" it equals the caption's factor, while 0 stands
    // for "1/2".
    Module1.ipf = index;
    repaintUnlessFilling();
}

void WindowPreferences::CheckBoxTimestamp_Action()
{
    // Stored as the number 1 or 0, matching the test for 1 in open(). No repaint follows.
    Module1.istamp = CheckBoxTimestamp->isChecked() ? 1 : 0;
}

void WindowPreferences::CheckBoxTrack_Action()
{
    Module1.track = CheckBoxTrack->isChecked();
}

void WindowPreferences::PopupMenu1_Change()
{
    Window1 *w = Window1::ifExists();
    // Both tests come before any use of w; without a living main window the choice changes
    // nothing.
    if (w == nullptr || !mainWindowAlive()) {
        return;
    }
    // The drawing area takes the row's size; the menu bar comes on top of it,
    // and the window keeps its place on the screen.
    const zorva::WindowSize size = zorva::windowSizeOfRow(PopupMenu1->currentIndex());
    // With a menu bar 22 pixels high, the 1024x768 row makes the window 1024x790.
    w->resize(size.width, size.height + w->menuBar()->height());
    // The drawing area gets exactly the row's width, which open() later reads to find the row
    // again.
    w->Canvas1->resize(size.width, size.height);
    // Runs after both resizes and even while doprocess is False; only the repaint below is held
    // back.
    Module1.screen();
    repaintUnlessFilling();
}

void WindowPreferences::CheckBoxType_Action()
{
    Module1.btype = CheckBoxType->isChecked();
    repaintUnlessFilling();
}

void WindowPreferences::CheckBoxSilent_Action()
{
    Module1.isilent = CheckBoxSilent->isChecked() ? 1 : 0;
}

void WindowPreferences::PushButton2_Action()
{
    // The palette window opens alongside this one, which stays open and keeps no pointer to it.
    WindowColor::get();
}

// The name passed on is the menu item's, which differs from this window's object name,
// "WindowPreferences".
void WindowPreferences::closed()
{
    clearMenuMark("OptionPreferences");
}
