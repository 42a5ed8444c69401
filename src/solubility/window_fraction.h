#pragma once

// "Species Concentrations": the species table of the master-ion species
// types (codes 27 and 28). At the chosen pX it lists the concentration of
// every species row of the master ion window's series, then the free master
// ion, in mol/L. Its chosen-pX and ionic-strength fields are live: an edit
// stores the value, mirrors the text into the master ion window and
// recomputes the table. The table keeps no data of its own; it is a view of
// the shared state.
//
// "Species Fractions": the same window in the redox fraction types (37 and
// 38). At the chosen potential E (volts) it lists, for every species of the
// reduction set, its fraction of the dissolved total, or "solid" for a solid
// lowest species. Its live fields are the chosen E and the pH, mirrored into
// the reduction equilibria window.
//
// The two live fields are one form, stored whole or not at all at each
// keystroke: a number typed into either that is refused (not one number,
// beyond what a Single holds, a comma that may group thousands, a refused
// ionic strength) is named in the warning line under the fields ("chosen
// pCl out of range"); neither field is stored nor mirrored, and the rows,
// the marker and the other windows' fields stay what they were before
// typing in that field began ("1,500" typed key by key in a point locale
// leaves nothing of the 1.5 that "1,50" gave on the way). The result rows are the window's to
// write: a refused number typed into one is named the same way ("[Cl-] out of range"), and once
// typing there ends the rows are computed again.
//
// Files: window_fraction.cpp (open, retrieve, process, live fields, keep,
// the mode functions), window_fraction_form.cpp (the form),
// window_fraction_paint.cpp (the drawn row labels and the refresh step).

#include "shell/field_values.h"
#include "shell/input_window.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class SharedState;

class WindowFraction : public InputWindow, public SingleInstance<WindowFraction>
{
    Q_OBJECT
    friend class SingleInstance<WindowFraction>;

public:
    static constexpr int ownWidth = 250;
    static constexpr int ownHeight = 450;
    static constexpr int rows = 11;

    ~WindowFraction() override;

    // Module1.windowFractionisopen.
    static bool &openFlag();
    // The open event: placement left of the input window (or beside the main
    // window), the hint line, then retrieve(no2) and process().
    void open();

    // Fills the two live fields for series s without running their handlers.
    void retrieve(Integer s) override;
    // The table keeps no series of its own: nothing to store.
    void store(Integer s) override;
    // Recomputes the result rows, repaints this window and the main window.
    void process() override;
    // What the input window asks after its own processing: retrieve(no2),
    // then process().
    void follow();

    // Live fields.
    void EditField3_TextChange(); // chosen pX or E
    void EditField1_TextChange(); // ionic strength or pH

    void PushButton1_Action(); // Close
    void BevelButtonKeep_Action();

    QLabel *StaticText3 = nullptr;
    QLineEdit *EditField3 = nullptr;
    QLabel *StaticText8 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLineEdit *EditField1 = nullptr;
    // Placeholders of the drawn row labels (never shown).
    std::array<QLabel *, rows> StaticText2 {};
    std::array<QLineEdit *, rows> EditField2 {};
    QPushButton *PushButton1 = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    QLabel *LabelExample = nullptr;
    // The refused live fields, named; hidden while there are none.
    QLabel *LabelWarning = nullptr;

protected:
    void paintForm(QPainter &painter) override;
    void refresh() override;

private:
    WindowFraction();
    void buildFractionForm();
    void connectHandlers();
    // The live fields refused by the last store of the form, as noted in
    // Module1.refusedForms, then the result rows holding a refused number
    // the user typed there.
    Refusals refusedFields() const;
    // The names of the refused live fields alone (the chosen value, then
    // the ionic strength or the pH), read from their texts for a store.
    Refusals refusedLiveFields() const;
    // Stores the live fields whole or not at all (FormStore, series 0):
    // the chosen value (cursor_pos) and the ionic strength of no2 or its
    // pH. Returns whether they were taken.
    bool storeFields();
    // One change of a live field with processing on: typed there (a run of
    // typing, TypingRun), the form is stored on the state as it stood before
    // typing in that field began; taken, the text goes to the field that mirrors
    // it in the open input window, refused, that field gets back its text
    // of then. Then the rows are computed again.
    void liveEdit(QLineEdit *field);
    // The field of the open input window that mirrors field (the chosen
    // value, the pH), or none; the ionic strength goes through
    // mirrorStrength.
    QLineEdit *mirrorOf(const QLineEdit *field) const;
    // A result row edited by the user: its refusal is named at once; once
    // typing ends, the rows are computed again and the name stays in view
    // until the next recompute.
    void resultEdited();
    void resultFinished();

    // The texts process() last wrote into the result rows: a row that holds
    // its computed text ("solid" too) is no number the user typed.
    std::array<QString, rows> computed_ {};
};

// The table's mode follows the plot type code: the master-ion species types,
// the reduction species types, or none (nothing computed or labelled).
enum class FractionMode { None, MasterIon, Redox };
FractionMode fractionMode(Integer itype);

// The caption of the chosen value (StaticText3) for the current plot type,
// from the shown series: "Chosen p" + the master ion's stem ("Chosen pX"
// without a master ion), "Chosen -log[" + stem + "]" with activity
// corrections on; "Chosen E" in the reduction types; "Chosen pX" otherwise.
QString fractionCaption(SharedState &m);

// The window title for the current plot type.
QString fractionTitle(Integer itype);

// The result rows (EditField2(0..10)) at the chosen value `chosen`: in the
// master-ion types the species rows 0..nK(no) and the free master ion in row
// nK(no) + 1, blank where there is no finite value or no chosen pX; in the
// redox fraction types the species rows 0..nK(no) of the reduction set
// ("solid" for a solid species 1, else the fraction), all blank when the
// chosen E holds no number; all rows blank in any other type.
std::array<QString, WindowFraction::rows> fractionRows(SharedState &m, const QString &chosen);

// The row labels the paint draws, "[" + name + "]": the species names of
// rows 0..nK(no) and the master ion in row nK(no) + 1 in the master-ion
// types; the species names of rows 0..nK(no) in the redox fraction types;
// none in any other type.
std::vector<QString> fractionRowLabels(SharedState &m);
