// The "example" button of the other-metal window. It fills the built-in data
// set of the plot type with processing suspended, composes the metal-ligand
// plot title and presses Apply in code, so the set is stored, computed and
// handed on to the open companion windows at once.
//
// By plot type: copper(II) with chloride as the other ligand (distribution
// and log concentration, 11 and 12); an NH4+/NH3 buffer of 0.1 mol/L each
// with cobalt(II)-ammine complexes (titrations 13, 14, 19); copper(II) with
// chloride again, as buffer base form with 0.1 mol/L acid form and no Ka
// (Solve types 15-18). The constants are written as typed in the current
// Log K mode; the switches themselves are left as they are.

#include "metal/window_buffer_kf.h"

#include "shell/core/plot_types.h"
#include "shell/processing.h"
#include "shell/shared_state.h"

#include <QCheckBox>
#include <QLineEdit>
#include <array>
#include <cstddef>

namespace {

// One field's text as typed with Log K unticked (plain) and ticked (log); a
// null text leaves the field empty.
struct FieldText
{
    const char *plain;
    const char *log;
};

// The texts of EditField1 .. EditField12, in this order, and the data note.
struct OtherMetalSet
{
    std::array<FieldText, 12> fields;
    const char *name; // Module1.name(5)
    bool shortensName; // cut Module1.name(1) to the metal-ligand pair alone
};

constexpr FieldText none = {nullptr, nullptr};
constexpr FieldText same(const char *text)
{
    return {text, text};
}

// Cu(II)-Cl-: log K1 0.4, with 0.1 mol/L chloride as the other ligand.
constexpr OtherMetalSet setA = {
    {{same("0.1"),
      none,
      none,
      {"2.5", "0.4"},
      none,
      none,
      none,
      none,
      none,
      same("+2"),
      same("-1"),
      same("0.1")}},
    "Cu+2 with Cl-",
    false,
};
// NH4+/NH3, log Ka -9.244, 0.1 mol/L each; Co(II)-NH3 log K1..K6 1.99, 1.51,
// 0.93, 0.64, 0.06, -0.74 (K6 = 0.18).
constexpr OtherMetalSet setB = {
    {{same("0.1"),
      same("0.1"),
      {"5.70e-10", "-9.244"},
      {"98", "1.99"},
      {"32", "1.51"},
      {"8.5", "0.93"},
      {"4.4", "0.64"},
      {"1.1", "0.06"},
      {"0.18", "-.74"},
      same("+2"),
      same("0"),
      same("0.1")}},
    "Co+2 with NH3",
    true,
};
// Cu(II)-Cl- as in the first set, the chloride also as buffer base form
// beside 0.1 mol/L of acid form.
constexpr OtherMetalSet setC = {
    {{same("0.1"),
      same("0.1"),
      none,
      {"2.5", "0.4"},
      none,
      none,
      none,
      none,
      none,
      same("+2"),
      same("-1"),
      same("0.1")}},
    "Cu+2 with Cl-",
    true,
};

const OtherMetalSet *exampleSet(Integer code)
{
    if (!zorva::isMetalLigand(code)) {
        return nullptr;
    }
    if (zorva::isTitration(code)) {
        return &setB;
    }
    if (zorva::isSolveLigand(code) || zorva::isSolveDelta(code)) {
        return &setC;
    }
    return &setA;
}

// The metal-ligand data note without what follows the metal-ligand pair: cut
// before the first " plus" (any letter case), then before the first ", ".
QString metalLigandPair(QString note)
{
    const qsizetype plus = note.indexOf(QStringLiteral(" plus"), 0, Qt::CaseInsensitive);
    if (plus >= 0) {
        note.truncate(plus);
    }
    const qsizetype comma = note.indexOf(QStringLiteral(", "));
    if (comma >= 0) {
        note.truncate(comma);
    }
    return note;
}

} // namespace

void WindowBufferKf::BevelButtonExample_Action()
{
    {
        const ProcessingSuspended suspended;
        // Outside the family no field changes; the title is still composed.
        if (const OtherMetalSet *set = exampleSet(Module1.itype)) {
            const bool logMode = CheckboxLogK->isChecked();
            const std::array<QLineEdit *, 12> fields = {
                EditField1, EditField2, EditField3, EditField4,  EditField5,  EditField6,
                EditField7, EditField8, EditField9, EditField10, EditField11, EditField12,
            };
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const char *text = logMode ? set->fields[i].log : set->fields[i].plain;
                // EditField10 and EditField12 mirror into the open companions.
                fields[i]->setText(text == nullptr ? QString() : QString::fromLatin1(text));
            }
            if (set->shortensName) {
                Module1.name(1) = metalLigandPair(Module1.name(1));
            }
            Module1.name(5) = QString::fromLatin1(set->name);
        }
        composeTitle(true);
    }
    PushButton4_Action(); // Apply pressed in code
}
