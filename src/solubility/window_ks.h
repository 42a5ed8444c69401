#pragma once

// "Solubility Constant": the input window of the precipitation titrations
// (the titration and its stacked form). A series is one 1:1 precipitation:
// the solubility product Ks of the salt (typed as Ks or log Ks), the analyte
// and titrant molarities and the initial analyte volume in mL. The curves
// are computed by the plot at paint time; this window only stores. For the
// stacked titration the plot draws fifteen titrations of equal, decreasing
// molarities with the constant and volume of series 1, so the molarity
// rows are hidden and the series navigator never shows.
//
// Files: window_ks.cpp (open, set-up by type, storage, processing, the
// navigator and the drawn notes), window_ks_form.cpp (the form),
// window_ks_commands.cpp (buttons, switches, example and clear).

#include "shell/input_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WindowKs : public InputWindow, public SingleInstance<WindowKs>
{
    Q_OBJECT
    friend class SingleInstance<WindowKs>;

public:
    static constexpr int ownWidth = 370;
    static constexpr int ownHeight = 275;

    // Module1.windowKsisopen. Closing stores nothing.
    static bool &openFlag();
    // The open event: placement, refill, title, switches from the global
    // flags and the shown series, set-up by plot type, then processing.
    void open();

    // Moves the form into series s, whole or not at all (FormStore): the
    // texts as typed, the log flag from the "Log K" box, Ks(1, 1, s), C(s),
    // B(s), mL(s). A Ks beyond the single range or negative as plain K, and
    // a negative molarity or volume, are refused and named in the warning;
    // the series then keeps the last taken form. The ionic strength of s is
    // left alone.
    void store(Integer s) override;
    // Refills the four fields, the data note and the "Log K" box of series s.
    void retrieve(Integer s) override;
    // Stores the shown series and repaints this window, the title window and
    // the plot.
    void process() override;
    // The series navigator: shown for an overlay set of the titration, never
    // for the stacked one.
    void overlay() override;

    // Names what store() could not take as typed; empty hides the warning.
    void setWarning(const QString &text);

    // Command buttons
    void PushButton1_Action(); // Close
    void PushButton2_Action(); // "<"
    void PushButton3_Action(); // ">"
    void PushButton4_Action(); // Apply
    void BevelButtonExample_Action();
    void BevelButtonClear_Action();
    void BevelButtonHelp_Action();
    void BevelButtonKeep_Action();

    // Switches
    void CheckboxLogK_Action();
    void CheckboxmL_Action();
    void CheckboxAnalyte_Action();
    void CheckboxTitrant_Action();

    // Constant
    QLabel *StaticText8 = nullptr; // heading: "K values ..." or "Log K values"
    QLabel *StaticText2 = nullptr; // "K" or "Log K"
    QLabel *StaticText4 = nullptr; // the lowered "s" after StaticText2
    QLineEdit *EditField2 = nullptr; // Ks or log10 Ks
    QLabel *StaticText3 = nullptr; // "for 1:1 reaction"

    // Molarities and volume
    QLabel *StaticText1 = nullptr; // analyte caption; the stacked note
    QLineEdit *EditField1 = nullptr; // analyte, mol/L
    QLabel *StaticText9 = nullptr; // "Titrant, mol/L"
    QLineEdit *EditField8 = nullptr; // titrant, mol/L
    QLabel *StaticText15 = nullptr; // "Initial volume, mL"
    QLineEdit *EditField12 = nullptr; // initial analyte volume, mL

    // Switches and buttons
    QCheckBox *CheckboxAnalyte = nullptr; // Module1.ianalyte
    QCheckBox *CheckboxTitrant = nullptr; // Module1.ititrant
    QCheckBox *CheckboxLogK = nullptr; // Module1.Kslog(no2), taken with the form
    QCheckBox *CheckboxmL = nullptr; // Module1.imL
    QPushButton *PushButton1 = nullptr; // Close
    QPushButton *PushButton4 = nullptr; // Apply
    QLabel *Label7 = nullptr; // "(keyboard = enter)"

    // Series navigator
    QGroupBox *GroupBox2 = nullptr;
    QPushButton *PushButton2 = nullptr; // "<"
    QLabel *StaticText16 = nullptr; // "Overlay series n of m"
    QPushButton *PushButton3 = nullptr; // ">"

    QPushButton *BevelButtonExample = nullptr;
    QPushButton *BevelButtonClear = nullptr;
    QPushButton *BevelButtonHelp = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    // Placeholders of the drawn phi note and data note, never shown.
    QLabel *Label9 = nullptr;
    QLabel *LabelExample = nullptr;

    // Warning of a Ks or a number held at the single range or refused (negative).
    QLabel *Label11 = nullptr;
    // "mL required": a titration in mL with no initial volume draws nothing.
    QLabel *Label12 = nullptr;

protected:
    void paintForm(QPainter &painter) override;
    void refresh() override;

private:
    WindowKs();
    void buildKsForm();
    void connectHandlers();
    // The rows shown for the plot type code (open event).
    void setUpByType();
};
