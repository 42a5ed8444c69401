#pragma once

// "Master ion equilibria": the input window of the master-ion plot and solve
// types (codes 21, 22, 25-28). A series is one master ion X, an optional
// species C held at a constant concentration and up to ten species rows
// [S] = K x [X]^n x [C]^m, each with a weight for the distribution plots.
// It edits one series at a time (Module1.no2): store() moves the form into
// the shared arrays, retrieve() refills it from the texts kept as typed,
// process() stores, solves or marks what the plot type asks and repaints.
//
// Files: window_k.cpp (open, close, storage), window_k_form.cpp (the form),
// window_k_paint.cpp (the equation rows: field moves in refresh(), drawn
// brackets and factors in the paint), window_k_process.cpp (processing),
// window_k_commands.cpp (buttons, switches, mirrored fields, navigator),
// window_k_examples.cpp (example and clear buttons).

#include "shell/input_window.h"

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class WindowK : public InputWindow, public SingleInstance<WindowK>
{
    Q_OBJECT
    friend class SingleInstance<WindowK>;

public:
    // Without a constant species the column of its exponents lies outside
    // the window; naming one widens the window to show it.
    static constexpr int narrowWidth = 370;
    static constexpr int wideWidth = 490;
    static constexpr int ownHeight = 590;
    static constexpr int rows = 10;

    // Module1.windowKisopen. Closing stores nothing.
    static bool &openFlag();
    // The open event: width and placement, activity controls, refill, title,
    // switches of the shown series, set-up by plot type, then processing.
    void open();

    void store(Integer s) override;
    void retrieve(Integer s) override;
    void process() override;
    void overlay() override;
    // Sets the "f" box and shows or hides the ionic-strength controls for the
    // flag of series s; leaves Module1.doprocess True.
    void wDavies(Integer s);

    // The caption of the chosen pX field for a master ion as typed: "Chosen p"
    // + its stem, or "Chosen -log[" + stem + "]" with activity corrections;
    // "X" stands for an empty name.
    static QString chosenCaption(const QString &masterIon, bool corrected);

    // The row fields' places for the current texts and log setting (what the
    // paint lays out); run by refresh() before each repaint.
    void layoutRows();

    // Command buttons.
    void PushButton1_Action(); // Close
    void PushButton2_Action(); // "<"
    void PushButton3_Action(); // ">"
    void PushButton4_Action(); // Apply
    void PushButton6_Action(); // Show Table
    void BevelButtonKeep_Action();
    void BevelButtonExample_Action();
    void BevelButtonClear_Action();

    // Option switches and mirrored fields.
    void CheckboxExp_Action();
    void Checkboxf_Action();
    // Either radio of the pair; acts on the state of RadioButton1(0).
    void RadioButton1_Action();
    void EditField5_TextChange();
    void EditField6_TextChange();

    // Series navigator
    QGroupBox *GroupBox2 = nullptr;
    QPushButton *PushButton2 = nullptr; // "<"
    QPushButton *PushButton3 = nullptr; // ">"
    QLabel *StaticText16 = nullptr; // "Overlay series x of x"

    // Header
    QLineEdit *EditField5 = nullptr; // master ion with its charge
    QLineEdit *EditField6 = nullptr; // constant species name; empty = none
    QLineEdit *EditField7 = nullptr; // constant species value, mol/L
    QLabel *StaticText21 = nullptr;
    QLabel *StaticText22 = nullptr;
    QLabel *StaticText49 = nullptr;
    QLabel *StaticText51 = nullptr;
    QLabel *StaticText53 = nullptr;
    QLabel *StaticText52 = nullptr;
    QLabel *StaticText37 = nullptr; // "="
    QLabel *StaticText38 = nullptr; // "value"
    QFrame *Line1 = nullptr;

    // Plot style (Solve types)
    QGroupBox *GroupBox1 = nullptr;
    std::array<QRadioButton *, 2> RadioButton1 {}; // "distribution", "log conc"

    // Species rows 0..9
    std::array<QLineEdit *, rows> EditField1 {}; // weight ("number in distribution")
    std::array<QLineEdit *, rows> EditField2 {}; // species with its charge
    std::array<QLineEdit *, rows> EditField3 {}; // K, or log10 K with "exponents"
    std::array<QLineEdit *, rows> EditField4 {}; // exponent n of the master ion
    std::array<QLineEdit *, rows> EditField8 {}; // exponent m of the constant species
    // Placeholders of the drawn pieces ("[", "] = 10", " x [X]", " x [C]"),
    // never shown.
    std::array<QLabel *, rows> StaticText3 {};
    std::array<QLabel *, rows> StaticText2 {};
    std::array<QLabel *, rows> StaticText4 {};
    std::array<QLabel *, rows> StaticText5 {};
    QLabel *StaticText1 = nullptr; // "number in distribution"
    QLabel *StaticText9 = nullptr; // "Name"
    QCheckBox *CheckboxExp = nullptr; // "exponents": K typed as log10 K
    QFrame *Line2 = nullptr; // rule beside the weight column

    // Lower area
    QLabel *StaticText48 = nullptr; // typing note
    QCheckBox *Checkboxf = nullptr; // activity corrections
    QLabel *StaticText39 = nullptr; // "Chosen ionic strength"
    QLineEdit *Editfield9 = nullptr; // ionic strength, mol/L
    QLabel *StaticText40 = nullptr; // "Chosen pX"
    QLineEdit *EditField10 = nullptr; // chosen pX (27, 28)
    QPushButton *PushButton1 = nullptr; // Close
    QPushButton *PushButton4 = nullptr; // Apply
    QLabel *Label7 = nullptr; // "(keyboard = enter)"
    QPushButton *PushButton6 = nullptr; // Show Table
    QPushButton *BevelButtonExample = nullptr;
    QPushButton *BevelButtonClear = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    QLabel *LabelExample = nullptr; // placeholder of the drawn data note

    // Warning of constants held at the single range or refused (negative),
    // or of a refused ionic strength (top right, beside "exponents").
    QLabel *Label11 = nullptr;

    // Names the constants and the strength that store() could not take as
    // typed ("K2, K5 out of range"); empty hides the warning.
    void setWarning(const QString &text);

protected:
    void paintForm(QPainter &painter) override;
    void refresh() override;

private:
    WindowK();
    void buildKForm();
    void connectHandlers();
    // The controls shown for the plot type code (open event).
    void setUpByType();
};
