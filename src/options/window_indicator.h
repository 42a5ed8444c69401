#pragma once

// "Indicator": the centre of the indicator band that the titration plots
// draw while Module1.ind is 1, a pale strip from centre - 1 to centre + 1
// p-unit (0.05916 V on the redox titrations). Every edit of the field stores
// its number in Module1.ndicator and repaints the main window ("Live Edit");
// the caption names the quantity of the current plot type.
//
// The field opens showing the current centre, and closing never re-reads it:
// opening and closing the window without typing keeps the centre.
//
// A text that is no one number, or a number a Single cannot hold, is named
// in the warning line ("indicator pH out of range", "indicator pH: comma may
// group thousands") and noted for the records: the band keeps the centre it
// had. Typed key by key, a text passes through centres of its own ("12" and
// "12,50" on the way to "12,500"); when it ends refused, the band goes back
// to the centre held before the typing began.

#include "options/option_window.h"
#include "shell/core/scalar_types.h"

class QLabel;
class QLineEdit;
class QPushButton;

class WindowIndicator : public OptionWindow, public SingleInstance<WindowIndicator>
{
    Q_OBJECT
    friend class SingleInstance<WindowIndicator>;

public:
    static constexpr int ownWidth = 250;
    static constexpr int ownHeight = 80;

    // Module1.windowIndicatorisopen.
    static bool &openFlag();
    // The open event: open flag and the current centre in the field.
    void open();
    // The shell's show request. It comes from the toggle and again after
    // every drawing of the band: an open window is brought to the front
    // without taking the keyboard focus. A request that arrives after the
    // range was switched off (the band's request is queued behind its paint)
    // opens nothing.
    static void showOnRequest();
    // Sets the captions for the plot type; run on opening and on each request
    // to show the window.
    void refresh();
    // Stores the field's number as the band's centre and repaints the main
    // window; a refused text is named in LabelWarning, and the centre goes
    // back to the one held before the user began typing it.
    void process();

    void PushButton1_Action(); // Close
    void EditField1_TextChange();

    QLabel *StaticText1 = nullptr;
    QLineEdit *EditField1 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText2 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QLabel *Label7 = nullptr;
    // Why the typed centre is refused; hidden otherwise.
    QLabel *LabelWarning = nullptr;

protected:
    void closed() override;

private:
    WindowIndicator();
};
