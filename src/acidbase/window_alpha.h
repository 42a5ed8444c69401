#pragma once

// "Acid Dissociation" / "Metal Ligand Formation": the fraction table. For the
// series shown in the input window (Module1.no2) it lists the alpha fractions
// of an acid at a chosen pH (Solve alpha, codes 7 and 8) or the delta
// fractions of a metal-ligand system at a chosen pL (Solve delta, codes 17 and
// 18), with the concentration of every species in mol/L and, below, the
// dissociation or formation function, protons lost or ligands gained and the
// ligand totals. Its chosen-value, total and ionic-strength fields are live:
// every edit stores the table's form whole (FormStore), mirrors the text into
// the open input windows and recomputes the table at once. A text that gives
// no number leaves in use what the field gave before typing in it began (the
// marker, the table, the record and the other windows' fields), and the
// warning names the field. The result fields are the window's to
// write: a refused number typed into one is named in the warning ("α2 out of
// range"), and once typing there ends the table is computed again.
//
// Files: window_alpha.cpp (open, close, retrieve, process, live fields,
// keep), window_alpha_form.cpp (the form), window_alpha_paint.cpp (drawn row
// labels and the refresh step); the arithmetic is zorva::alphaTable and
// zorva::deltaTable (acidbase/core/fraction_table.h).

#include "shell/field_values.h"
#include "shell/input_window.h"

#include <QString>
#include <array>
#include <utility>
#include <vector>

class Graphics;
class QLabel;
class QLineEdit;
class QPushButton;

class WindowAlpha : public InputWindow, public SingleInstance<WindowAlpha>
{
    Q_OBJECT
    friend class SingleInstance<WindowAlpha>;

public:
    static constexpr int ownWidth = 370;
    static constexpr int ownHeight = 510;
    static constexpr int rows = 8;

    ~WindowAlpha() override;

    // Module1.windowAlphaisopen.
    static bool &openFlag();
    // The open event: placement, the pointer to the definitions page, then
    // retrieve(no2) and process().
    void open();
    QPoint preferredPlace(QSize frame) const override;

    // Fills the three live fields for series s without running their
    // handlers; they hold the series' values again, so no refusal of the
    // table stays noted.
    void retrieve(Integer s) override;
    // The table keeps no series of its own: nothing to store.
    void store(Integer s) override;
    // Recomputes the table for the shown series, repaints it and the main window.
    void process() override;

    // Live fields.
    void EditField3_TextChange(); // chosen pH or pL
    void EditField4_TextChange(); // total acid or total metal, mol/L
    void Editfield10_TextChange(); // chosen ionic strength

    void PushButton1_Action(); // Close
    void BevelButtonKeep_Action();

    // Header
    QLabel *StaticText3 = nullptr;
    QLineEdit *EditField3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLineEdit *EditField4 = nullptr;
    QLabel *Label2 = nullptr;

    // The table: fraction and concentration of the species of row k.
    std::array<QLineEdit *, rows> EditField1 {};
    std::array<QLineEdit *, rows> EditField2 {};
    // Placeholders of the drawn row labels (never shown): StaticText1(0..6)
    // marks the symbol column, StaticText2(2..8) the formula column.
    std::array<QLabel *, 7> StaticText1 {};
    std::array<QLabel *, 7> StaticText2 {}; // StaticText2[i - 2] is StaticText2(i)

    // Results below the table
    QLabel *StaticText5 = nullptr;
    QLineEdit *EditField5 = nullptr;
    QLabel *StaticText6 = nullptr;
    QLineEdit *EditField6 = nullptr;
    QLabel *StaticText7 = nullptr;
    QLineEdit *EditField7 = nullptr;
    QLabel *StaticText8 = nullptr;
    QLineEdit *EditField8 = nullptr;
    QLabel *StaticText9 = nullptr;
    QLineEdit *EditField9 = nullptr;
    QLabel *StaticText10 = nullptr;
    QLineEdit *Editfield10 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *StaticText11 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    QLabel *LabelExample = nullptr;
    // Why some delta-mode fields show a dash, and
    // why a typed ionic strength is not used.
    QLabel *Label4 = nullptr;

protected:
    void paintForm(QPainter &painter) override;
    void refresh() override;

private:
    // The left end at which a row's formula, meant to start at x, ends
    // clear of the fields beside it.
    float clearOfFields(const Graphics &g, const QString &formula, double x) const;

    WindowAlpha();
    void buildAlphaForm();
    void connectHandlers();
    void processAlpha();
    void processDelta();
    void setWarning(const QString &text);
    // The chosen value the table is computed at: the one taken last
    // (Module1.cursor_pos), never a refused text.
    QString chosenText() const;
    // The table's fields refused by the last store of its form ("chosen pH",
    // "total acid", "ionic strength"), as noted in Module1.refusedForms.
    Refusals refusedFields() const;
    // One change of a live field with processing on: typed there (a run of
    // typing, TypingRun), the form is stored on the state as it stood before
    // typing in that field began, so that a text refused at the end leaves
    // what was there before (and the other windows' fields as they were
    // then); then the table is recomputed.
    void liveEdit(QLineEdit *field);
    // The table's form (chosen value, total, ionic strength) stored whole or
    // not at all; returns the refused fields.
    Refusals storeTable();
    // Writes field's taken text into the matching fields of the open windows.
    void mirrorOut(QLineEdit *field);
    // The result fields, each with its name in a warning.
    std::vector<std::pair<QLineEdit *, QString>> resultFields() const;
    // The labels the form draws on table row k (0..7, from the top): the
    // fraction ("\u03b12", "\u03b4" on the buffer's row) and the species in
    // brackets ("[H2A-]", "[ML2]"); empty on a row that shows no species.
    struct RowLabels
    {
        QString fraction, concentration;
    };
    RowLabels rowLabels(int k) const;
    // The result fields holding a refused number the user typed there.
    Refusals refusedResults() const;
    // Shows the named refusals in the warning, then the table's own notes.
    void showRefused(const Refusals &names);
    // A result field edited by the user: its refusal is named at once, with
    // the table's own notes; once typing ends, the table is computed again
    // and the name stays in view until the next recompute.
    void resultEdited();
    void resultFinished();
    // The table's own notes of the last process (dashes, an unused ionic
    // strength), shown after the refused names.
    QString notes_;
};

// The chosen-value line of the fraction table as a keep record prints it.
struct AlphaRecordTexts
{
    // The caption of WindowAlpha.StaticText3 for the current plot type and the
    // activity flag of the shown series: "Chosen pH" or "Chosen " + U+2212 +
    // "log[H+]" in codes 7 and 8, "Chosen pL" or "Chosen " + U+2212 +
    // "log[L]" in codes 15 to 18 (the minus-log forms with corrections on);
    // in any other code the caption the open table shows, or "Chosen pH".
    QString caption;
    // The chosen value taken last (Module1.cursor_pos, with a point as its
    // decimal mark): what the open table computes with, and what it shows
    // when it opens. A refused text in the table is never written; the
    // record names it from the notes of refused forms.
    QString value;
};
// Reads the shared state and, when the table is open, its caption; never
// opens the table.
AlphaRecordTexts alphaRecordTexts();

// Plugs the table's retrieve and process into the acid-base window's companions.
void registerAlphaCompanions();
