#pragma once

// "Other Metal Formation Constants" ("Metal and Buffer Equilibria" in the
// titrations 13, 14 and 19): the companion of the metal-ligand window. It
// holds the formation constants of the metal with a second ligand (codes 11
// and 12) or with the base of a pH buffer (codes 13-19), the buffer's Ka,
// base and acid concentrations, the charges and the ionic strength. Its
// numbers live in the auxiliary series 0 of the metal-ligand arrays, its
// texts per series in Module1.Kfbtext. process() computes the formation
// function F0 = 1 + sum beta'(i)[L]^i, which becomes the side-reaction term
// F0prime of the shown series in WindowKf, and the buffer pH, which becomes
// the chosen pH of the ligand-acid window (WindowKa).
//
// Files: window_buffer_kf.cpp (open, close, storage, processing),
// window_buffer_kf_form.cpp (the form), window_buffer_kf_paint.cpp (drawn
// captions and data note), window_buffer_kf_commands.cpp (Apply, Log K, f,
// clear, keep, the two mirrored fields), window_buffer_kf_examples.cpp (the
// example button).

#include "shell/input_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WindowBufferKf : public InputWindow, public SingleInstance<WindowBufferKf>
{
    Q_OBJECT
    friend class SingleInstance<WindowBufferKf>;

public:
    static constexpr int ownWidth = 370;
    static constexpr int ownHeight = 405;

    // Module1.windowBufferKfisopen.
    static bool &openFlag();
    // The open event: placement, refill, activity controls, Log K box, the
    // other-ligand or buffer variant by plot type, title, then Apply.
    void open();

    // Form -> Kfbtext(., s), the auxiliary series 0 and ionicstrength(s).
    void store(Integer s) override;
    // Kfbtext(., s) -> form (charges and strength from the series), then process.
    void retrieve(Integer s) override;
    // Stores the shown series, computes F0 and the buffer pH, hands them on.
    void process() override;
    // Shows or hides the activity-correction controls for the flag of series s.
    void wDavies(Integer s);

    // Command handlers (window_buffer_kf_commands.cpp,
    // window_buffer_kf_examples.cpp).
    void PushButton1_Action(); // Close
    void PushButton4_Action(); // Apply
    void CheckboxLogK_Action();
    void Checkboxf_Action();
    void BevelButtonClear_Action();
    void BevelButtonExample_Action();
    void BevelButtonKeep_Action();
    void EditField10_TextChange(); // metal charge -> WindowKf
    void EditField12_TextChange(); // ionic strength -> WindowKf, WindowKa

    // The metal-ligand plot title Module1.mytitle(1) as clear and example
    // write it: the data note Module1.name(1), then the ligand protonation
    // when aN(no2) < 1, then (bufferPart) ", " + name(5) + " buffer
    // complexation" whatever the plot type and F0prime.
    static void composeTitle(bool bufferPart);

    // Constant column
    QLabel *StaticText8 = nullptr; // heading
    QLabel *StaticText20 = nullptr; // placeholder of the drawn Ka caption
    QLineEdit *EditField3 = nullptr; // buffer Ka or log Ka
    QLabel *StaticText14 = nullptr; // StaticText14..19: placeholders of Kf1..Kf6
    QLineEdit *EditField4 = nullptr; // Kf1
    QLabel *StaticText15 = nullptr;
    QLineEdit *EditField5 = nullptr; // Kf2
    QLabel *StaticText16 = nullptr;
    QLineEdit *EditField6 = nullptr; // Kf3
    QLabel *StaticText17 = nullptr;
    QLineEdit *EditField7 = nullptr; // Kf4
    QLabel *StaticText18 = nullptr;
    QLineEdit *EditField8 = nullptr; // Kf5
    QLabel *StaticText19 = nullptr;
    QLineEdit *EditField9 = nullptr; // Kf6

    // Concentration column
    QLabel *StaticText1 = nullptr;
    QLineEdit *EditField1 = nullptr; // buffer base form or other ligand, mol/L
    QLabel *StaticText9 = nullptr;
    QLineEdit *EditField2 = nullptr; // buffer acid form, mol/L
    QLabel *StaticText10 = nullptr; // "Buffer pH = "
    QLabel *Label9 = nullptr; // "This buffer controls solution pH."

    // Buttons and switches
    QPushButton *PushButton1 = nullptr; // Close
    QPushButton *PushButton4 = nullptr; // Apply
    QCheckBox *CheckboxLogK = nullptr;
    QCheckBox *Checkboxf = nullptr;
    QLabel *Label7 = nullptr; // "(keyboard = enter)"
    QLabel *StaticText13 = nullptr; // formation function

    // Activity-correction block
    QLabel *StaticText24 = nullptr;
    QLabel *StaticText23 = nullptr;
    QLineEdit *EditField10 = nullptr; // metal charge
    QLineEdit *EditField11 = nullptr; // charge of the buffer ligand or other ligand
    QLabel *Label8 = nullptr; // "0 = unchanged K"
    QLabel *StaticText25 = nullptr;
    QLineEdit *EditField12 = nullptr; // ionic strength, mol/L

    // Bevel strip
    QPushButton *BevelButtonExample = nullptr;
    QPushButton *BevelButtonClear = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    QLabel *LabelExample = nullptr; // placeholder of the drawn data note

    // Warning of constants refused or held at the largest double, of a
    // refused ionic strength or of a ligand charge beyond the activity
    // coefficients.
    QLabel *Label11 = nullptr;

    // Shows text in Label11; an empty text hides it.
    void setWarning(const QString &text);

protected:
    void paintForm(QPainter &painter) override;
    void refresh() override;
    void closed() override;

private:
    // retrieve() is running.
    bool refilling_ = false;
    // The pH process() handed on is not the one the ligand-acid window
    // worked at: its fraction of free ligand, and the metal-ligand series
    // that stores it, follow at once (the ligand-acid window's Apply runs
    // this window last, the Log K and f switches run it alone). heldH: the
    // series' [H+] before this processing, which a refused ligand-acid form
    // leaves it.
    void followHandedPH(Double heldH);
    WindowBufferKf();
    void buildBufferKfForm();
    void connectHandlers();
    void setUpByType();
};
