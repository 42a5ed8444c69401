#pragma once

// "Edit Plot Title and Data Note": one line of text applied as the plot title
// of the current plot family (Module1.mytitle), as the data note
// (Module1.name) of every open input window, or both; "Turn off all
// formatting" stores the text with a leading ":" so that the formula
// typesetting draws it plainly. For the metal-ligand types two more lines
// show the notes of the ligand-acid window ("Protonation", note 0) and of the
// other-metal window ("Complexation", note 5), which are worked into the
// metal-ligand title. Each line takes at most kMaxNameLength characters and
// is stored without the characters nobody sees (visibleText).
//
// The lines are refilled from the stored notes when the window opens and
// whenever an input window's process asks it to repaint, never by a plain
// paint, so resizing or uncovering the window keeps what the user typed.

#include "options/option_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WindowTitle : public OptionWindow, public SingleInstance<WindowTitle>
{
    Q_OBJECT
    friend class SingleInstance<WindowTitle>;

public:
    static constexpr int formWidth = 500;
    static constexpr int maxWidth = 32000;

    // Module1.windowTitleisopen.
    static bool &openFlag();
    // The open event: open flag, height by plot type, placement, the lines,
    // the "Title" and "Note" boxes, then the first refill.
    void open();
    // Refills the note lines from the stored notes and unticks "Note" when no
    // input window is open; run when the window opens.
    void refresh();
    // Applies the text line to the ticked targets.
    void process();

    void PushButton1_Action(); // Close
    void PushButton4_Action(); // Apply to
    void CheckBoxOff_Action();
    void CheckBox3_Action(); // Note
    void CheckBox2_Action(); // Title

    QLineEdit *EditField1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QPushButton *PushButton4 = nullptr;
    QCheckBox *CheckBoxOff = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *StaticText40 = nullptr;
    QLineEdit *EditField2 = nullptr;
    QLabel *Label01 = nullptr;
    QLineEdit *EditField3 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closed() override;

private:
    WindowTitle();
};
