#pragma once

// "Metal Ligand Formation Constants": the input window of the metal-ligand
// plot and solve types (codes 11-19). It edits one series at a time
// (Module1.no2): store() moves the form into the shared arrays, retrieve()
// refills it from the texts kept as typed, process() stores, solves or marks
// what the plot type asks and repaints. Its companions compute the two
// side-reaction factors: the acid window (ligand protonation, EditField9)
// and the other-metal window (buffer formation function, EditField10).
//
// Files: window_kf.cpp (open, storage, processing, buttons),
// window_kf_form.cpp (the form), window_kf_paint.cpp (drawn captions),
// window_kf_switches.cpp (option switches and mirrored fields),
// window_kf_examples.cpp (example and clear buttons),
// kf_companions.h (what the window asks of the windows that share its
// series).

#include "shell/input_window.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// How the window lays itself out for a plot type code, from the plot-type
// table.
enum class KfLayout {
    None,
    Distribution, // 11
    LogConc, // 12
    Titration, // 13, 14
    StackedTitration, // 19
    SolveLigand, // 15, 16
    SolveDelta, // 17 (distribution style, no total metal), 18 (log conc style)
};
KfLayout kfLayout(Integer code);

class WindowKf : public InputWindow, public SingleInstance<WindowKf>
{
    Q_OBJECT
    friend class SingleInstance<WindowKf>;

public:
    static constexpr int ownWidth = 370;
    static constexpr int ownHeight = 510;

    // Module1.windowKfisopen.
    static bool &openFlag();
    // The open event: placement, activity controls, refill, title, switches,
    // set-up by plot type, then processing.
    void open();

    void store(Integer s) override;
    void retrieve(Integer s) override;
    void process() override;
    void overlay() override;
    // Shows or hides the activity-correction controls for the flag of series s.
    void wDavies(Integer s);

    // Apply of the metal-ligand windows (this window's and the other-metal
    // window's), in the order the values flow: the other-metal window's
    // processing hands the buffer pH to the ligand-acid window, the
    // ligand-acid window's puts the fraction of free ligand at that pH into
    // EditField9, and this window's stores both side-reaction terms, solves
    // and replots. Each runs only while its window is open.
    static void applyChain();
    // Whether applyChain() is running: the other-metal window then leaves the
    // ligand-acid and metal-ligand windows' processing to the chain.
    static bool applying();
    // The ligand-acid window's processing, when it is open: it puts the
    // fraction of free ligand at its fixed pH into EditField9 and the [H+]
    // into the shown series. When its form is refused, the fraction it handed
    // on goes back to what its last taken form gave, and the series' [H+] to
    // heldH, what it held before this Apply. A refused ionic strength typed
    // into this window stays in its field for this window's store to refuse.
    static void processLigandAcid(Double heldH);

    // The metal-ligand plot title Module1.mytitle(1): the data note
    // Module1.name(1), then the ligand protonation (aN(no2) < 1) and the
    // buffer complexation (F0prime(no2) > 1) of the shown series.
    static void composeTitle();

    // Command buttons.
    void PushButton1_Action(); // Close
    void PushButton2_Action(); // "<"
    void PushButton3_Action(); // ">"
    void PushButton4_Action(); // Apply
    void PushButton5_Action(); // "Calc" of the buffer formation function
    void PushButton6_Action(); // "Calc" of the free-ligand fraction
    void PushButton7_Action(); // Show Table
    void BevelButtonKeep_Action();
    void BevelButtonHelp_Action();
    void BevelButtonExample_Action();
    void BevelButtonClear_Action();

    // Option switches and mirrored fields.
    void CheckboxLogK_Action();
    void CheckboxpL_Action();
    void CheckboxmL_Action();
    void Checkboxf_Action();
    void RadioButton1_Action();
    void EditField1_TextChange();
    void EditField13_TextChange();
    void EditField16_TextChange();

    // Constant block
    QLabel *StaticText8 = nullptr; // heading
    QLabel *StaticText2 = nullptr; // StaticText2..7: placeholders of the drawn Kf captions
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLabel *StaticText6 = nullptr;
    QLabel *StaticText7 = nullptr;
    std::array<QLineEdit *, 6> EditField2 {}; // Kf1..Kf6

    // Right-hand column
    QLabel *StaticText1 = nullptr;
    QLineEdit *EditField1 = nullptr; // total or initial metal, mol/L
    QLabel *Label4 = nullptr;
    QLabel *StaticText9 = nullptr;
    QLineEdit *EditField8 = nullptr; // ligand titrant or total ligand, mol/L
    QLabel *StaticText14 = nullptr;
    QLabel *Label5 = nullptr;
    // "mL required": a titration in mL with no initial volume draws nothing.
    QLabel *Label12 = nullptr;
    QLineEdit *EditField13 = nullptr; // chosen pL or [L]
    QCheckBox *CheckboxpL = nullptr;
    QLabel *StaticText13 = nullptr;
    QLineEdit *EditField12 = nullptr; // initial volume, mL

    // Switch row
    QCheckBox *CheckboxLogK = nullptr;
    QCheckBox *CheckboxmL = nullptr;
    QCheckBox *Checkboxf = nullptr;

    // Activity-correction block
    QLabel *StaticText17 = nullptr;
    QLineEdit *EditField14 = nullptr; // metal charge
    QLabel *StaticText18 = nullptr;
    QLineEdit *EditField15 = nullptr; // ligand charge
    QLabel *Label8 = nullptr;
    QLabel *StaticText19 = nullptr;
    QLineEdit *EditField16 = nullptr; // ionic strength, mol/L

    // Command buttons
    QPushButton *PushButton1 = nullptr; // Close
    QPushButton *PushButton4 = nullptr; // Apply
    QLabel *Label7 = nullptr;

    // Side-reaction block
    QLabel *Label9 = nullptr;
    QLabel *StaticText10 = nullptr;
    QLineEdit *EditField9 = nullptr; // fraction of free ligand fully deprotonated
    QPushButton *PushButton6 = nullptr;
    QLabel *StaticText20 = nullptr;
    QLabel *StaticText11 = nullptr;
    QLineEdit *EditField10 = nullptr; // buffer or other formation function
    QPushButton *PushButton5 = nullptr;
    QLabel *StaticText15 = nullptr;

    // Lower area
    QGroupBox *GroupBox1 = nullptr;
    std::array<QRadioButton *, 2> RadioButton1 {}; // "distribution", "log conc"
    QPushButton *PushButton7 = nullptr; // Show Table
    QGroupBox *GroupBox2 = nullptr;
    QPushButton *PushButton2 = nullptr;
    QLabel *StaticText16 = nullptr;
    QPushButton *PushButton3 = nullptr;
    QLabel *Label10 = nullptr;

    // Bevel strip
    QPushButton *BevelButtonExample = nullptr;
    QPushButton *BevelButtonClear = nullptr;
    QPushButton *BevelButtonHelp = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    QLabel *LabelExample = nullptr;

    // Warning of constants refused or held at the largest double, or of a
    // refused ionic strength (bottom left, under the fraction-titrated note).
    QLabel *Label11 = nullptr;

protected:
    void paintForm(QPainter &painter) override;
    void refresh() override;

private:
    WindowKf();
    void buildKfForm();
    void connectHandlers();
    void setUpByType();
    void showPHCaption();
    void setWarning(const QString &text);
    void setCaption(QLabel *label, const QString &composed);
};
