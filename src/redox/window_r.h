#pragma once

// "Redox titration": the input window of the redox titration plot types (the
// potential curve and the species distribution during the titration). A
// series is one titration: a reductant set of up to four species (fields
// 1..4, lowest oxidation state first) and an oxidant set of up to four
// species (fields 5..8, highest state first), linked by six half-reaction
// rows, row j reading
//   oxidised + n e- + m H+ = reduced + k H2O,  E° in volts.
// Rows 1..3 are the reductant couples (row j joins species j+1 to j); rows
// 4..6 the oxidant couples, counted from the lowest state up, so row 4 joins
// the two lowest oxidant species typed. Besides: the molarity of each set
// (mol/L), which set sits in the flask (the role popups), the pH, the
// initial volume of the flask (mL) and the reference electrode (V). The
// window stores and repaints; the plot routine computes every series.
//
// Files: window_r.cpp (open, storage, processing, the warning label),
// window_r_form.cpp (the form), window_r_commands.cpp (buttons, role popups,
// mL box, species fields, navigator), window_r_examples.cpp (example and
// clear buttons), window_r_paint.cpp (the drawn species, "e-", "H+", "H2O",
// arrows, phi note and data-set name).

#include "shell/field_values.h"
#include "shell/input_window.h"

#include <array>

class Graphics;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SharedState;

class WindowR : public InputWindow, public SingleInstance<WindowR>
{
    Q_OBJECT
    friend class SingleInstance<WindowR>;

public:
    static constexpr int ownWidth = 460;
    static constexpr int ownHeight = 505;
    static constexpr int species = 8; // species fields 1..8
    static constexpr int rows = 6; // half-reaction rows 1..6
    static constexpr int firstOxidant = 5; // species field of the oxidant as added

    // Module1.windowRisopen. Closing stores nothing.
    static bool &openFlag();
    // The open event: the mL box from Module1.imL, placement beside the main
    // window, refill of the shown series, plot title, then processing.
    void open();

    void store(Integer s) override;
    void retrieve(Integer s) override;
    // Stores the shown series (whole or not at all), names in Label3 the
    // fields it refused, else missing molarities or volume (mL axis) or a
    // gap in a species list of any series, and repaints this window, the
    // title window and the plot.
    void process() override;
    void overlay() override;

    // Everything of the half reactions that is not a control, drawn on g in
    // window pixels: the species of each row, "e-", "H+", "H2O", the arrows,
    // the phi note and the data-set name. The paint event calls it; tests
    // draw it through a recording Graphics.
    void drawForm(Graphics &g) const;

    // Command buttons.
    void PushButton1_Action(); // Close
    void PushButton2_Action(); // "<"
    void PushButton3_Action(); // ">"
    void PushButton4_Action(); // Apply
    void BevelButtonClear_Action();
    void BevelButtonExample_Action(); // vanadium(II) with permanganate
    void BevelButtonExample2_Action(); // tin(II) with iron(III); never shown
    void BevelButtonHelp_Action();
    void BevelButtonKeep_Action();
    // Role popups: each puts the other on its row, records the roles of the
    // shown series and, while processing is on, applies; PopupMenu1's also
    // renames the data set after the roles.
    void PopupMenu1_Change();
    void PopupMenu2_Change();
    void CheckboxmL_Action();
    // Any species field: the drawn rows follow the typing.
    void EditField1_TextChange();

    // Index 0 of each set is unused: EditField1[i] is species i (1..8),
    // EditField2[j] the n field of row j (1..6), and so on.
    std::array<QLineEdit *, species + 1> EditField1 {}; // species i
    std::array<QLineEdit *, rows + 1> EditField2 {}; // electrons n of row j
    std::array<QLineEdit *, rows + 1> EditField3 {}; // H+ coefficient of row j
    std::array<QLineEdit *, rows + 1> EditField10 {}; // H2O coefficient of row j
    std::array<QLineEdit *, rows + 1> EditField4 {}; // E° of row j, V

    QLabel *StaticText49 = nullptr; // "List species from lowest ..."
    QLabel *StaticText41 = nullptr; // "Reductant (gets oxidized)"
    QComboBox *PopupMenu1 = nullptr; // role of the reductant: flask (0) or buret (1)
    QLabel *StaticText56 = nullptr; // "Reduction half reactions"
    QLabel *StaticText40 = nullptr; // "mol/L"
    QLineEdit *EditField7 = nullptr; // reductant molarity, mol/L
    QLabel *StaticText79 = nullptr; // "List species from highest ..."
    QLabel *StaticText58 = nullptr; // "Oxidant (gets reduced)"
    QComboBox *PopupMenu2 = nullptr; // role of the oxidant: buret (0) or flask (1)
    QLabel *StaticText57 = nullptr; // "Reduction half reactions"
    QLabel *StaticText65 = nullptr; // "mol/L"
    QLineEdit *EditField8 = nullptr; // oxidant molarity, mol/L

    // Missing molarities or volume, or a gap in a species list.
    QLabel *Label3 = nullptr;
    QCheckBox *CheckboxmL = nullptr; // Module1.imL
    QLabel *StaticText1 = nullptr; // "pH"
    QLineEdit *EditField5 = nullptr; // pH
    QPushButton *PushButton1 = nullptr; // Close
    QLabel *StaticText60 = nullptr; // "Initial volume, mL"
    QLineEdit *EditField9 = nullptr; // initial volume of the flask, mL
    QPushButton *PushButton4 = nullptr; // Apply
    QLabel *Label10 = nullptr; // placeholder of the drawn phi note
    QLabel *Label7 = nullptr; // "(keyboard = enter)"
    QLabel *StaticText78 = nullptr; // "Reference electrode, volts"
    QLineEdit *EditField6 = nullptr; // reference electrode potential, V

    // Series navigator
    QGroupBox *GroupBox2 = nullptr;
    QPushButton *PushButton2 = nullptr; // "<"
    QLabel *StaticText16 = nullptr; // "Overlay series x of x"
    QPushButton *PushButton3 = nullptr; // ">"

    QPushButton *BevelButtonExample2 = nullptr;
    QLabel *StaticText48 = nullptr; // typing note for the species names
    QPushButton *BevelButtonExample = nullptr;
    QPushButton *BevelButtonClear = nullptr;
    QPushButton *BevelButtonHelp = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    QLabel *LabelExample = nullptr; // placeholder of the drawn data-set name

    static const QString molarityWarning;
    static const QString gapWarning;

protected:
    void paintForm(QPainter &painter) override;
    void refresh() override;

private:
    WindowR();
    void buildRForm();
    void connectHandlers();
    // Shows or hides the initial-volume caption and field.
    void showVolume(bool on);
    // Empties the eight species fields and the four fields of every row.
    void emptyTitrationForm();
    // Puts the other popup on row r, records it for the shown series and,
    // while processing is on, applies, renaming the data set after the
    // roles (when rename) if the form is taken.
    void rolesChanged(QComboBox *other, int r, bool rename);
    // store(s): the form into series s whole or not at all (FormStore); the
    // fields it refused, which process() names in the warning.
    Refusals storeForm(Integer s);
    // Set while a role change applies: the store renames the data set.
    bool renameAfterRoles_ = false;
};

// Whether series s as stored has an empty species field among those its
// half reactions link (reductant 1..nK + 1, oxidant 5..5 + nK2): that
// species would take a nameless share of the fractions.
bool hasTitrationGap(const SharedState &m, Integer s);
