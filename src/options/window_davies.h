#pragma once

// "Activity Corrections": the user types an ionic strength I (mol/L) and the
// window shows at once the Davies activity coefficients f0 to f5 of ions of
// charge 0 to 5 and the corrected water constant Kw = 1e-14 / f1^2. The
// strength is stored for the series shown in the input windows
// (Module1.no2) and written into the ionic-strength fields of the other open
// windows (plot/strength_fields.h), so that their next Apply keeps it; a
// strength written into this field by another window is shown the same way.
//
// A negative strength, or one so large that a coefficient would overflow a
// Single, or a text that is no one number, is refused and named in the
// warning ("ionic strength out of range", "ionic strength: comma may group
// thousands"); nothing is stored, and the refusal is noted for the records.
// Typed key by key, a text passes through strengths of its own ("1" and
// "1,00" on the way to "1,000"): when the text ends refused, the strength,
// the coefficients and the other windows' strength fields go back to what
// they held before the typing began. Above 0.5 mol/L, where the Davies
// equation no longer holds well, the value is used with a warning.
//
// The coefficient and Kw fields take typing but nothing reads them, and the
// next recompute replaces them. A number typed there that a Single cannot
// hold (or a comma that may group thousands) is named in the same warning
// ("f2, Kw out of range"); once typing ends the field shows the value it
// showed before, and the name stays in view until the next recompute.

#include "options/option_window.h"
#include "plot/core/fractions.h"
#include "plot/strength_fields.h"
#include "shell/field_values.h"
#include "shell/form_store.h"

#include <QImage>
#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class WindowDavies : public OptionWindow, public SingleInstance<WindowDavies>
{
    Q_OBJECT
    friend class SingleInstance<WindowDavies>;

public:
    static constexpr int ownWidth = 250;
    static constexpr int ownHeight = 390;

    // Module1.windowDaviesisopen.
    static bool &openFlag();
    // The open event: open flag, placement, the stored strength of series
    // no2 in the field (computing without showing), then process once.
    void open();
    // Shows f0..f5 and Kw of the strength in use (that of series no2).
    void process();

    void PushButton1_Action(); // Close
    void BevelButtonClear_Action(); // the field reads "0"
    void BevelButtonKeep_Action(); // the keep record, kind 29
    void EditField3_TextChange(); // stores the strength and recomputes
    void BevelButtonExample_Action(); // the field reads "0.1"
    // After a refused strength, the field shows the strength still held.
    void showStoredStrength();
    // A coefficient (0..5) or Kw (6) field edited by the user: a refused
    // number is named in the warning.
    void coefficientEdited(std::size_t field);
    // Once typing in that field ends: a refused number gives way to the
    // value computed last.
    void showComputedValue(std::size_t field);

    QLabel *StaticText3 = nullptr;
    QLineEdit *EditField3 = nullptr; // ionic strength
    QLabel *StaticText8 = nullptr;
    QLabel *StaticText9 = nullptr;
    QWidget *ImageWell1 = nullptr; // the Davies equation
    std::array<QLabel *, 6> StaticText1 {}; // placeholders of the drawn f0..f5
    std::array<QLineEdit *, 6> EditField1 {}; // f0..f5
    QLabel *StaticText80 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QLabel *StaticText10 = nullptr; // placeholder of the drawn Kw
    QLineEdit *EditField4 = nullptr; // Kw
    QPushButton *BevelButtonExample = nullptr;
    QPushButton *BevelButtonClear = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    QLabel *LabelExample = nullptr;
    // Why a strength is refused or only approximate; hidden otherwise.
    QLabel *LabelWarning = nullptr;

    // The picture "daviesPNG": the Davies equation typeset at twice the
    // 222 x 70 display size, rendered once and kept.
    static const QImage &daviesPicture();

    // The strength field as the warnings name it: "ionic strength".
    static QString strengthName();
    // Texts of the warning label. A negative or too large strength is named
    // as every window names a refused strength: "ionic strength out of
    // range".
    static QString negativeWarning();
    static QString tooLargeWarning();
    static QString aboveLimitWarning();

protected:
    void paintForm(QPainter &painter) override;
    void closed() override;

private:
    WindowDavies();
    // The coefficient fields f0..f5, then Kw.
    QLineEdit *resultField(std::size_t field) const;
    // The strength's warning and the names of the refused result fields.
    void showWarnings();
    static constexpr std::size_t resultFields = 7;
    bool refused_ = false;
    // The refused strength, named with why; the warning about the Davies
    // range for a strength that is used.
    Refusals strengthRefused_;
    QString strengthWarning_;
    // The texts the last recompute put into the result fields, and which of
    // them the user has since typed a refused number into.
    std::array<QString, resultFields> computed_ {};
    std::array<Refusal, resultFields> typedRefused_ {};
};

// The lines of the activity-correction keep record (kind 29), from the
// shared state as it is now: the master-ion plot title, the heading, the
// ionic strength of series no2, f1 to f5 and Kw from f1.
QStringList daviesRecordLines();
