#pragma once

// "Preferences": the drawing settings that the plot routines read from
// Module1 (line thickness, plot text size offset, plotting resolution, saving
// size factor, time stamp), the main window's size and three debug switches
// (Silent, Track, Type). Every choice applies at once ("Live Edit"); the
// radio handlers and "Type" repaint the main window unless Module1.doprocess
// is False. "Choose Color Palette" opens the colour palettes window.

#include "options/option_window.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class WindowPreferences : public OptionWindow, public SingleInstance<WindowPreferences>
{
    Q_OBJECT
    friend class SingleInstance<WindowPreferences>;

public:
    static constexpr int ownWidth = 275;
    static constexpr int ownHeight = 390;

    // Module1.windowPreferencesisopen.
    static bool &openFlag();
    // The open event: open flag, placement, and the controls set from the
    // shared state without running their handlers.
    void open();

    void PushButton1_Action(); // Close
    void RadioButton1_Action(int index); // line thickness
    void RadioButton2_Action(int index); // font size offset
    void RadioButton3_Action(int index); // plotting resolution
    void CheckBoxTimestamp_Action();
    void CheckBoxTrack_Action();
    void PopupMenu1_Change(); // main window size
    void CheckBoxType_Action();
    void CheckBoxSilent_Action();
    void PushButton2_Action(); // Choose Color Palette
    void RadioButton4_Action(int index); // saving size

    QPushButton *PushButton1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *StaticText3 = nullptr;
    std::array<QRadioButton *, 5> RadioButton1 {};
    QGroupBox *GroupBox2 = nullptr;
    QLabel *StaticText4 = nullptr;
    std::array<QRadioButton *, 5> RadioButton2 {};
    QGroupBox *GroupBox3 = nullptr;
    QLabel *StaticText5 = nullptr;
    std::array<QRadioButton *, 5> RadioButton3 {};
    QCheckBox *CheckBoxTimestamp = nullptr;
    QLabel *StaticText8 = nullptr;
    QCheckBox *CheckBoxTrack = nullptr;
    QComboBox *PopupMenu1 = nullptr;
    QLabel *Label2 = nullptr;
    QCheckBox *CheckBoxType = nullptr;
    QCheckBox *CheckBoxSilent = nullptr;
    QPushButton *PushButton2 = nullptr;
    QLabel *Label8a = nullptr;
    QLabel *Label7 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    std::array<QRadioButton *, 6> RadioButton4 {};
    QLabel *Label8 = nullptr;

protected:
    void closed() override;

private:
    WindowPreferences();
};
