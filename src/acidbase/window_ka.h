#pragma once

// "Acid Dissociation Constants": the input window of the acid-base plot and
// solve types (codes 1-10) and the ligand-acid editor of the metal-ligand
// types (11-19, retitled "Ligand Acid Dissociation Constants" in 13-19).
// It edits one series at a time (Module1.no2): store() moves the form into
// the shared arrays, retrieve() refills it from the texts kept as typed,
// process() stores, solves or marks what the plot type asks and repaints.
//
// Files: window_ka.cpp (open, close, storage, processing, buttons),
// window_ka_form.cpp (the form), window_ka_paint.cpp (drawn captions),
// window_ka_switches.cpp (option switches and mirrored fields),
// window_ka_examples.cpp (example and clear buttons),
// ka_companions.h (what the window asks of the fraction table and the
// metal-ligand windows).

#include "shell/input_window.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// How the window lays itself out for a plot type code, from the plot-type
// table: the acid-base diagrams, titrations and Solve types, or the ligand
// acid of the metal-ligand titrations and Solve types.
enum class KaLayout { None, Distribution, LogConc, Titration, SolvePH, SolveAlpha, LigandAcid };
KaLayout kaLayout(Integer code);

class WindowKa : public InputWindow, public SingleInstance<WindowKa>
{
    Q_OBJECT
    friend class SingleInstance<WindowKa>;

public:
    static constexpr int ownWidth = 370;
    static constexpr int ownHeight = 510;

    // Module1.windowKaisopen. Closing stores nothing: what was typed since
    // the last Apply is lost.
    static bool &openFlag();
    // The open event: placement, activity controls, refill, set-up by plot
    // type, then Apply pressed in code.
    void open();

    void store(Integer s) override;
    void retrieve(Integer s) override;
    void process() override;
    void overlay() override;
    // Shows or hides the activity-correction controls for the flag of series s.
    void wDavies(Integer s);

    // Command buttons.
    void PushButton1_Action(); // Close
    void PushButton4_Action(); // Apply
    void PushButton2_Action(); // "<"
    void PushButton3_Action(); // ">"
    void PushButton6_Action(); // Show table
    void BevelButtonKeep_Action();
    void BevelButtonHelp_Action();
    void BevelButtonExample_Action();
    void BevelButtonClear_Action();

    // Option switches and mirrored fields.
    void RadioButton1_Action();
    void CheckboxKw_Action();
    void Checkboxf_Action();
    void CheckboxLogK_Action();
    void CheckboxBuffer_Action();
    void CheckboxmL_Action();
    void EditField1_TextChange();
    void EditField11_TextChange();
    void EditField13_TextChange();

    // Heading and constant column
    QLabel *StaticText8 = nullptr;
    QLabel *StaticText2 = nullptr; // StaticText2..7: placeholders of the drawn Ka captions
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLabel *StaticText6 = nullptr;
    QLabel *StaticText7 = nullptr;
    std::array<QLineEdit *, 6> EditField2 {};
    QLabel *StaticText17 = nullptr;
    QLineEdit *EditFieldKw = nullptr;

    // Right-hand column
    QLabel *StaticText1 = nullptr;
    QLineEdit *EditField1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *StaticText9 = nullptr;
    QLineEdit *EditField8 = nullptr;
    QLabel *StaticText13 = nullptr;
    QLabel *Label5 = nullptr;
    // "mL required": a titration in mL with no initial volume draws nothing.
    QLabel *Label12 = nullptr;
    QLineEdit *EditField11 = nullptr;
    QLabel *StaticText15 = nullptr;
    QLineEdit *EditField12 = nullptr;
    QLabel *Label10 = nullptr;

    // Switch row and command buttons
    QCheckBox *CheckboxLogK = nullptr;
    QCheckBox *CheckboxKw = nullptr;
    QLabel *Label8 = nullptr;
    QCheckBox *CheckboxmL = nullptr;
    QCheckBox *Checkboxf = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *PushButton4 = nullptr;
    QLabel *Label7 = nullptr;
    QCheckBox *CheckboxBuffer = nullptr;

    // Charges, ionic strength and examples
    QLabel *StaticText11 = nullptr;
    QLineEdit *EditField9 = nullptr;
    QLabel *StaticText10 = nullptr;
    QLineEdit *EditField10 = nullptr;
    QLabel *StaticText14 = nullptr;
    QLabel *StaticText20 = nullptr;
    QLineEdit *EditField13 = nullptr;
    QLabel *StaticText12 = nullptr;

    // Bottom area
    QGroupBox *GroupBox1 = nullptr;
    std::array<QRadioButton *, 2> RadioButton1 {};
    QGroupBox *GroupBox2 = nullptr;
    QPushButton *PushButton2 = nullptr;
    QLabel *StaticText16 = nullptr;
    QPushButton *PushButton3 = nullptr;
    QPushButton *PushButton6 = nullptr;
    QPushButton *BevelButtonExample = nullptr;
    QPushButton *BevelButtonClear = nullptr;
    QPushButton *BevelButtonHelp = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *LabelExample = nullptr;
    // Warning of constants that single precision cannot hold (bottom left).
    QLabel *Label11 = nullptr;

    // Text of the examples placeholder StaticText12.
    static QString examplesText();

    // Kw field text for the stored Kw of a series: its log10 (single
    // precision) or the number itself; the default 1e-14 when none is stored.
    static QString kwText(double Kw, bool logMode);

protected:
    void paintForm(QPainter &painter) override;
    void refresh() override;

private:
    WindowKa();
    void buildKaForm();
    void connectHandlers();
    void setUpByType();
    void solveHydrogen();
    void ligandFraction();
    void setWarning(const QString &text);
    void setCaption(QWidget *w, const QString &composed);
};
