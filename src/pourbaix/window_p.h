#pragma once

// "Pourbaix Diagrams": the input window of the E against pH (Pourbaix)
// plot. A series is an element, up to seven species that contain it, a
// master ion and one other species, one balanced equation per species,
// row j reading
//   element + a other + b master ion + n e- = species j,  E° in volts,
// and the potential range Emax..Emin of the plot in volts. The window keeps
// every text as typed in Module1.EHtext, stores the numbers into
// Module1.EH, the names into Module1.speciesname, the last row in use into
// Module1.nK and the range into Module1.maxy / miny; the main window draws
// the map from them. A form with a refused number is stored not at all
// (FormStore): the series keeps the form taken before. While the user types a name or a coefficient
// the window redraws the reduction half reaction of every row.
//
// Files: window_p.cpp (open, storage, processing, buttons, navigator,
// change handlers), window_p_form.cpp (the form), window_p_paint.cpp (the
// names between the fields, the half reactions, the data-set name),
// window_p_examples.cpp (the example buttons); the half reaction itself is
// composed in pourbaix_composer.cpp.

#include "shell/input_window.h"

#include <array>

class Graphics;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WindowP : public InputWindow, public SingleInstance<WindowP>
{
    Q_OBJECT
    friend class SingleInstance<WindowP>;

public:
    static constexpr int ownWidth = 750;
    static constexpr int ownHeight = 410;
    static constexpr int names = 9; // name fields 0..9
    static constexpr int rows = 7; // equation rows 1..7
    static constexpr int masterField = 8; // EditField1(8)
    static constexpr int otherField = 9; // EditField1(9)

    // Module1.windowPisopen. Closing stores nothing.
    static bool &openFlag();
    // The open event: placement beside the main window, refill of the shown
    // series, the redox plot title from its data-set name, then processing.
    void open();

    void store(Integer s) override;
    void retrieve(Integer s) override;
    // Stores the shown series and repaints this window (while processing is
    // on), the title window when it is open, and the plot.
    void process() override;
    void overlay() override;

    // The reduction half reaction of row j (1..7) as the fields stand; a
    // coefficient whose text is refused counts as the shown series holds it.
    QString halfReaction(int j) const;
    // Whether row j is drawn in full: its species is typed, or it is row 1.
    bool rowInUse(int j) const;

    // Everything that is not a control, drawn on g in window pixels: the
    // names between the fields of each row, "e-", the half reactions and
    // the data-set name. The paint event calls it; tests draw it through a
    // recording Graphics.
    void drawForm(Graphics &g) const;

    // Command buttons.
    void PushButton1_Action(); // Close
    void PushButton2_Action(); // "<"
    void PushButton3_Action(); // ">"
    void PushButton4_Action(); // Apply
    void BevelButtonClear_Action();
    void BevelButtonExample1_Action(); // sulfur
    void BevelButtonExample2_Action(); // iron
    void BevelButtonExample3_Action(); // copper with chloride; never shown
    void BevelButtonHelp_Action();
    void BevelButtonKeep_Action();
    // Any name or coefficient field: the drawn rows follow the typing.
    void EditField1_TextChange();
    void EditField2_TextChange();
    void EditField3_TextChange();
    void EditField4_TextChange();

    // Index 0 of the equation sets is unused: EditField2[j] is the other
    // species' coefficient of row j (1..7), and so on.
    std::array<QLineEdit *, names + 1> EditField1 {}; // 0 element, 1..7 species, 8 master, 9 other
    std::array<QLineEdit *, rows + 1> EditField2 {}; // other-species coefficient of row j
    std::array<QLineEdit *, rows + 1> EditField3 {}; // master-ion coefficient of row j
    std::array<QLineEdit *, rows + 1> EditField4 {}; // electron coefficient of row j
    std::array<QLineEdit *, rows + 1> EditField5 {}; // E° of row j, V
    QLineEdit *EditField6 = nullptr; // activity; read by nothing
    QLineEdit *EditField7 = nullptr; // Emax, V
    QLineEdit *EditField8 = nullptr; // Emin, V

    QLabel *StaticText49 = nullptr; // "Element"
    QLabel *StaticText79 = nullptr; // "Other species containing that element"
    QLabel *StaticText80 = nullptr; // "Master ion"
    QLabel *StaticText81 = nullptr; // "Other"
    QLabel *StaticText55 = nullptr; // "Balanced equations ..."
    QLabel *StaticText56 = nullptr; // "Reduction half reactions"
    QLabel *Label03 = nullptr; // "H+ for water stability"
    QFrame *Line1 = nullptr; // divider left of the half reactions
    QLabel *StaticText48 = nullptr; // typing note for the names
    QLabel *StaticText1 = nullptr; // "activity"
    QLabel *StaticText58 = nullptr; // "Emax"
    QLabel *StaticText59 = nullptr; // "Emin"
    QLabel *Label02 = nullptr; // resolution hint
    // The fields refused at the last Apply (the series kept the form taken
    // before), or an E range that cannot be drawn; hidden when there is none.
    QLabel *Label11 = nullptr;

    // Series navigator
    QGroupBox *GroupBox2 = nullptr;
    QPushButton *PushButton2 = nullptr; // "<"
    QLabel *Label01 = nullptr; // "Overlay series x of x"
    QPushButton *PushButton3 = nullptr; // ">"

    QPushButton *PushButton1 = nullptr; // Close
    QPushButton *PushButton4 = nullptr; // Apply
    QLabel *Label7 = nullptr; // "(keyboard = enter)"
    QPushButton *BevelButtonExample3 = nullptr;
    QPushButton *BevelButtonExample1 = nullptr;
    QPushButton *BevelButtonExample2 = nullptr;
    QPushButton *BevelButtonClear = nullptr;
    QPushButton *BevelButtonHelp = nullptr;
    QPushButton *BevelButtonKeep = nullptr;
    QLabel *LabelExample = nullptr; // placeholder of the drawn data-set name

protected:
    void paintForm(QPainter &painter) override;
    void refresh() override;

private:
    WindowP();
    void buildPForm();
    void connectHandlers();
    // A name or coefficient changed: redraw the rows while processing is on.
    void textChanged();
};
