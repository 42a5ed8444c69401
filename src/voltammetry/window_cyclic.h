#pragma once

// "Electrochemical Parameters": the input window of cyclic voltammetry. A
// series is one simulated experiment, kept as typed in Module1.cyclic(0..16, s):
//   0 data-set name, 1 E°1 (V), 2 n1, 3 E°2 (V), 4 n2, 5 bulk concentration
//   (mol/L), 6 electrode area (cm²), 7 diffusion coefficient (cm²/s),
//   8 ke1 (cm/s), 9 kc1 (1/s), 10 ke2 (cm/s), 11 kc2 (1/s), 12 scan rate
//   (V/s), 13 initial, 14 upper and 15 lower potential (V), 16 "rising" or
//   "falling".
// The window stores and repaints; the main window's paint simulates every
// series and fills the results list that this window shows. Besides, the
// window chooses the view (i(V), V(t), C(x) with the main window's time
// slider), the species of the C(x) view and the IUPAC sign convention, and
// warns about an implausible waveform of the shown series.
//
// Files: window_cyclic.cpp (open, close, storage, processing, navigator,
// radios, check box, warnings, paint), window_cyclic_form.cpp (the form),
// window_cyclic_examples.cpp (example and clear buttons).

#include "shell/input_window.h"

#include <array>

class Graphics;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class SharedState;

class WindowCyclic : public InputWindow, public SingleInstance<WindowCyclic>
{
    Q_OBJECT
    friend class SingleInstance<WindowCyclic>;

public:
    static constexpr int ownWidth = 370;
    static constexpr int ownHeight = 590;

    // Module1.windowCyclicisopen.
    static bool &openFlag();
    // The open event: dark-mode colours, placement beside the main window,
    // refill of the shown series, plot title, then processing.
    void open();

    void store(Integer s) override;
    void retrieve(Integer s) override;
    // Stores the shown series and repaints this window, the title window and
    // the plot; the simulation runs when the main window paints.
    void process() override;
    void overlay() override;

    // The typeset captions and the data-set name, drawn on g in window
    // pixels. The paint event calls it; tests draw it through a recording
    // Graphics.
    void drawForm(Graphics &g) const;

    // The warning series s calls for, empty for none: the fields of its last
    // refused form first (m.refusedForms), then refused stored texts, then
    // what stops the sweep of the texts stored.
    static QString waveformWarning(const SharedState &m, Integer s);

    // Buttons
    void PushButton1_Action(); // Close
    void PushButton2_Action(); // "<"
    void PushButton3_Action(); // ">"
    void PushButton4_Action(); // Apply
    void BevelButtonClear_Action();
    void BevelButtonExample1_Action();
    void BevelButtonExample2_Action();
    void BevelButtonExample3_Action();
    void BevelButtonExample4_Action();
    void BevelButtonHelp_Action();
    void BevelButtonKeep_Action();
    // Radio sets: each acts once on the button that became selected.
    void RadioButton1_Action(); // initial scan direction
    void RadioButton2_Action(int index); // view
    void RadioButton3_Action(int index); // species of the C(x) view
    void CheckBoxIUPAC_Action();

    // Parameter fields, by the row of Module1.cyclic they feed.
    QLineEdit *EditField1 = nullptr; // E°1, V
    QLineEdit *EditField2 = nullptr; // n1
    QLineEdit *EditField3 = nullptr; // E°2, V
    QLineEdit *Editfield4 = nullptr; // n2
    QLineEdit *EditField5 = nullptr; // bulk concentration, mol/L
    QLineEdit *EditField6 = nullptr; // electrode area, cm²
    QLineEdit *EditField7 = nullptr; // diffusion coefficient, cm²/s
    QLineEdit *EditField8 = nullptr; // ke1, cm/s
    QLineEdit *EditField9 = nullptr; // kc1, 1/s
    QLineEdit *EditField10 = nullptr; // ke2, cm/s
    QLineEdit *EditField11 = nullptr; // kc2, 1/s
    QLineEdit *EditField12 = nullptr; // scan rate, V/s
    QLineEdit *EditField13 = nullptr; // initial potential, V
    QLineEdit *EditField14 = nullptr; // upper turning potential, V
    QLineEdit *EditField15 = nullptr; // lower turning potential, V

    QLabel *StaticText0 = nullptr; // heading
    QLabel *Label3 = nullptr; // waveform warning
    QLabel *Label7 = nullptr; // "(keyboard = enter)"
    QLabel *Label5 = nullptr; // note on the colours of the profiles
    QLabel *Label10 = nullptr; // species prompt
    QLabel *Label8 = nullptr; // "Series 1 y-scale used for overlays."
    QLabel *LabelExample = nullptr; // never shown

    QGroupBox *GroupBox5 = nullptr; // "Initial scan direction"
    std::array<QRadioButton *, 2> RadioButton1 {}; // "Rising", "Falling"
    QGroupBox *GroupBox1 = nullptr; // "Plot"
    std::array<QRadioButton *, 3> RadioButton2 {}; // "i(V)", "V(t)", "C(x)"
    QCheckBox *CheckBoxIUPAC = nullptr; // "IUPAC axes"
    std::array<QRadioButton *, 4> RadioButton3 {}; // species; 3 all three

    // Series navigator
    QGroupBox *GroupBox2 = nullptr;
    QPushButton *PushButton2 = nullptr; // "<"
    QPushButton *PushButton3 = nullptr; // ">"
    QLabel *StaticText16 = nullptr; // "Overlay series x of x"

    QPushButton *PushButton1 = nullptr; // Close
    QPushButton *PushButton4 = nullptr; // Apply
    QPushButton *BevelButtonExample1 = nullptr;
    QPushButton *BevelButtonExample2 = nullptr;
    QPushButton *BevelButtonExample3 = nullptr;
    QPushButton *BevelButtonExample4 = nullptr;
    QPushButton *BevelButtonClear = nullptr;
    QPushButton *BevelButtonHelp = nullptr;
    QPushButton *BevelButtonKeep = nullptr;

    // The simulation's results, a view of cyclicListModel().
    QTableView *Listbox1 = nullptr;

    // Frame of the cell and rate constants (1..4) and of the species
    // selector (5..8); index 0 unused.
    std::array<QFrame *, 9> Line {};

    static const QString scanRateWarning;
    static const QString rangeWarning;
    static const QString initialWarning;
    static const QString upperWarning;
    static const QString lowerWarning;
    static const QString proximityWarning;
    static const QString diffusionWarning;
    static const QString overflowWarning;

protected:
    void paintForm(QPainter &painter) override;
    void refresh() override;
    void closed() override;

private:
    WindowCyclic();
    void buildCyclicForm();
    void connectHandlers();
    // The fifteen parameter fields in the order of their rows 1..15.
    std::array<QLineEdit *, 15> fields() const;
    // One of the built-in data sets (1..4), or clear (0).
    void load(int instance);
};
