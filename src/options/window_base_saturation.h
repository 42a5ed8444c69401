#pragma once

// "Base Saturation": the cation exchange sites of a soil, held by calcium
// (CaX2), hydrogen (HX) and aluminium (AlX3). The user types the base
// saturation (the fraction held by calcium, as a decimal) and the constants
// K H/Al, K Al/Ca and K H/Ca, as K values or as log K; on every change the
// window shows the fractions held as HX and AlX3 and the exponent x of the
// solution relation [Ca+2] = 10^x [H+]^2 (options/core/base_saturation.h).
//
// The log mode is the window's own (Module1.KBSlog), so switching it changes
// how no other window reads its constants. A blank field is no value: the
// results that need it show a dash, as does a result that is not finite for
// the values typed (then with a warning). A text that is no one number, or a
// number a Single cannot hold (as typed, or as K from a log K), is refused
// and named in the warning ("K H/Al out of range", "CaX2: comma may group
// thousands" for the base saturation): the fields are taken whole or not at
// all, so the values and results stay those of the texts last taken whole,
// and the refusal is noted for the keep record, which names it. Typed key by
// key, a text passes through numbers of its own ("1" and "1,00" on the way
// to "1,000"); when it ends refused, the values and results go back to those
// held before the typing began.

#include "options/option_window.h"
#include "shell/shared_state.h"

#include <QImage>
#include <QStringList>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WindowBaseSaturation : public OptionWindow, public SingleInstance<WindowBaseSaturation>
{
    Q_OBJECT
    friend class SingleInstance<WindowBaseSaturation>;

public:
    static constexpr int ownWidth = 370;
    static constexpr int ownHeight = 420;

    // Module1.windowBaseSaturationisopen.
    static bool &openFlag();
    // The open event: warning colour, placement, the texts of the last close,
    // the log check box from Module1.KBSlog, then process.
    void open();
    // Reads the fields into Module1.KBS and Module1.CaX(0), computes the
    // fractions and the exponent into Module1.CaX(1..3) and repaints; a
    // refused field stores nothing and is named.
    void process();
    // Module1.KBStext(0..3) = the texts of EditField1, 3, 4, 5.
    void store();
    // The fields get Module1.KBStext(0..3) with processing suspended; the
    // series does not matter (the calculator keeps one set of texts).
    void retrieve(Integer series);

    void PushButton1_Action(); // Close
    void EditField_TextChange(QLineEdit *field); // any of the four fields: process
    void BevelButtonClear_Action(); // four blank fields
    void BevelButtonExample_Action(); // the example of the current mode
    void BevelButtonKeep_Action(); // the keep record, kind 30
    void CheckboxLogK_Action(); // log mode and the caption of the fields

    QPushButton *PushButton1 = nullptr;
    QLabel *StaticText8 = nullptr; // caption of the constant fields
    QLineEdit *EditField1 = nullptr; // base saturation
    QLineEdit *EditField3 = nullptr; // K H/Al
    QLineEdit *EditField4 = nullptr; // K Al/Ca
    QLineEdit *EditField5 = nullptr; // K H/Ca
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText21 = nullptr; // placeholder of the drawn result line
    QLabel *StaticText22 = nullptr;
    QWidget *ImageWell1 = nullptr; // the equations of the model
    QPushButton *BevelButtonClear = nullptr;
    QPushButton *BevelButtonExample = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    QLabel *StaticText15 = nullptr; // placeholders of the drawn row captions
    QLabel *StaticText14 = nullptr;
    QLabel *StaticText20 = nullptr;
    QLabel *LabelExample = nullptr;
    QLabel *StaticText26 = nullptr; // warning
    QLabel *StaticText29 = nullptr; // placeholder of the drawn equation line
    QLabel *StaticText30 = nullptr; // placeholder of the drawn " = CaX2"
    QCheckBox *CheckboxLogK = nullptr;
    QLabel *LabelX = nullptr;

    // The picture "eqnCaPNG": the equations of the model typeset at twice
    // the 300 x 220 display size, rendered once and kept.
    static const QImage &equationPicture();

    // Captions of the constant fields in log and in K mode.
    static QString logCaption();
    static QString kCaption();
    // Texts of the warning label: a base saturation above 1, a result that
    // is not finite for the values typed.
    static QString percentWarning();
    static QString notFiniteWarning();
    // A result as the window draws it with a pattern ("0.000", "+0.000"),
    // a dash when it has no finite value.
    static QString resultText(Single value, const QString &pattern);

protected:
    void paintForm(QPainter &painter) override;
    void closed() override;

private:
    WindowBaseSaturation();
    // process, for the text of the field edited (null: none, or by code),
    // typed there by the user or not.
    void apply(QLineEdit *edited, bool typed);
};

// The lines of the base-saturation keep record (kind 30), from the shared
// state as it is now: the base saturation, the three constants as log10 K,
// HX, AlX3 and the solution relation. A blank input reads "no value", a
// result without a finite value a dash.
QStringList baseSaturationRecordLines();
