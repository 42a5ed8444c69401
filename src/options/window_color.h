#pragma once

// "Colors": replaces the 16 plot colours Module1.kolor with one of three
// built-in palettes and shows the table as a 4 x 4 grid of numbered swatches.
// Every selection, also of the button already selected, flips the order
// toggle Module1.iflip and writes the palette in listed order (iflip 1) or
// mirrored (iflip 0): "Select again to reverse color order". Closing flips
// the toggle once more, so the next opening, which selects the same button
// in code, writes the same palette in the same order again.

#include "options/option_window.h"

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

class WindowColor : public OptionWindow, public SingleInstance<WindowColor>
{
    Q_OBJECT
    friend class SingleInstance<WindowColor>;

public:
    static constexpr int ownWidth = 275;
    static constexpr int ownHeight = 350;

    // Module1.windowColorisopen.
    static bool &openFlag();
    // The open event: open flag, placement above the preferences window, and
    // the palette of Module1.icolor selected in code.
    void open();
    // Above the preferences window (where it stands, else where it opens).
    QPoint preferredPlace(QSize frame) const override;

    void PushButton1_Action(); // Close
    // Selection of palette k (0..2): toggle, palette, both windows repainted.
    void RadioButton1_Action(int k);

    QWidget *Canvas1 = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *PushButton1 = nullptr;
    std::array<QRadioButton *, 3> RadioButton1 {};
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label1 = nullptr;

protected:
    void paintForm(QPainter &painter) override;
    void closed() override;

private:
    WindowColor();
};
