#pragma once

// "Reduction equilibria": the input window of the redox plot types (codes
// 31, 32, 35 and the Solve pair 37/38). A series is one element: up to seven
// species from the lowest oxidation state up, and six half-reaction rows,
// row j reading
//   species j+1 + n e- + m H+ = species j + k H2O,  E° in volts,
// with the pH, the total concentration (mol/L) and, for 37/38, the chosen
// potential (V). It edits one series at a time (Module1.no2): store() moves
// the form into the shared arrays, retrieve() refills it from the texts kept
// as typed, process() stores and repaints; the plot routine computes.
//
// Files: window_e.cpp (open, storage, processing, the gap warning),
// window_e_form.cpp (the form), window_e_commands.cpp (buttons, plot style,
// species fields, navigator), window_e_examples.cpp (example and clear
// buttons), window_e_paint.cpp (the drawn species, "e-", "H+", "H2O",
// harpoons and data-set name).

#include "shell/input_window.h"

#include <array>

class Graphics;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SharedState;

class WindowE : public InputWindow, public SingleInstance<WindowE>
{
    Q_OBJECT
    friend class SingleInstance<WindowE>;

public:
    static constexpr int ownWidth = 460;
    static constexpr int ownHeight = 410;
    static constexpr int species = 7; // species fields 1..7
    static constexpr int rows = 6; // half-reaction rows 1..6

    // Module1.windowEisopen. Closing stores nothing.
    static bool &openFlag();
    // The open event: placement beside the main window, refill, plot style
    // of the shown series, set-up by plot type, then processing.
    void open();

    void store(Integer s) override;
    void retrieve(Integer s) override;
    void process() override;
    void overlay() override;

    // Everything of the half reactions that is not a control, drawn on g in
    // window pixels: the species of each row, "e-", "H+", "H2O", the
    // harpoons and the data-set name. The paint event calls it; tests draw
    // it through a recording Graphics.
    void drawForm(Graphics &g) const;

    // Command buttons.
    void PushButton1_Action(); // Close
    void PushButton2_Action(); // "<"
    void PushButton3_Action(); // ">"
    void PushButton4_Action(); // Apply
    void PushButton6_Action(); // Show Table
    void BevelButtonClear_Action();
    void BevelButtonExample_Action(); // Vanadium
    void BevelButtonExample2_Action(); // Manganese
    void BevelButtonExample3_Action(); // Iron (its button is never shown)
    void BevelButtonHelp_Action();
    void BevelButtonKeep_Action();
    // Either radio of the pair; acts on the state of RadioButton1(0).
    void RadioButton1_Action();
    // Any species field: the drawn rows follow the typing.
    void EditField1_TextChange();

    // Index 0 of each row set is unused: EditField1[i] is species i (1..7),
    // EditField2[j] the n field of row j (1..6), and so on.
    std::array<QLineEdit *, species + 1> EditField1 {}; // species i
    std::array<QLineEdit *, rows + 1> EditField2 {}; // electrons n of row j
    std::array<QLineEdit *, rows + 1> EditField3 {}; // H+ coefficient of row j
    std::array<QLineEdit *, rows + 1> EditField8 {}; // H2O coefficient of row j
    std::array<QLineEdit *, rows + 1> EditField4 {}; // E° of row j, V

    QLabel *StaticText49 = nullptr; // instruction
    QLabel *StaticText56 = nullptr; // "Reduction half reactions"
    QLabel *StaticText48 = nullptr; // typing note for the species names
    QLabel *StaticText1 = nullptr; // "pH"
    QLineEdit *EditField5 = nullptr; // pH
    QLabel *StaticText58 = nullptr; // "Chosen E"
    QLineEdit *EditField6 = nullptr; // chosen potential, V (37/38)
    QLabel *StaticText59 = nullptr; // "mol/L"
    QLineEdit *EditField7 = nullptr; // total concentration, mol/L

    // Plot style (37/38)
    QGroupBox *GroupBox1 = nullptr;
    std::array<QRadioButton *, 2> RadioButton1 {}; // "distribution", "log conc"

    QPushButton *PushButton1 = nullptr; // Close
    QPushButton *PushButton4 = nullptr; // Apply
    QLabel *Label7 = nullptr; // "(keyboard = enter)"
    QPushButton *PushButton6 = nullptr; // Show Table

    // Series navigator
    QGroupBox *GroupBox2 = nullptr;
    QPushButton *PushButton2 = nullptr; // "<"
    QPushButton *PushButton3 = nullptr; // ">"
    QLabel *StaticText16 = nullptr; // "Overlay series x of x"

    QPushButton *BevelButtonExample3 = nullptr;
    QPushButton *BevelButtonExample = nullptr;
    QPushButton *BevelButtonExample2 = nullptr;
    QPushButton *BevelButtonClear = nullptr;
    QPushButton *BevelButtonHelp = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    QLabel *LabelExample = nullptr; // placeholder of the drawn data-set name

    // The refused fields of the last Apply, else the warning of an empty
    // species field below a typed one (bottom left).
    QLabel *Label8 = nullptr;

    static const QString gapWarning;

protected:
    void paintForm(QPainter &painter) override;
    void refresh() override;

private:
    WindowE();
    void buildEForm();
    void connectHandlers();
    // The controls shown for the plot type code (open event).
    void setUpByType();
    // Shows or hides the mol/L caption and field.
    void showConcentration(bool on);
    // Empties the seven species fields and the four fields of every row.
    void emptyHalfReactions();
    // Shows the gap warning when the stored series s has a gap; hides the
    // label else. A refused form's warning is shown by store() instead.
    void showGapWarning(Integer s);
};

// Whether series s as stored has an empty species field among the species
// its half reactions link (1..nK + 1): that species would take an equal,
// nameless share of the fractions.
bool hasSpeciesGap(const SharedState &m, Integer s);
