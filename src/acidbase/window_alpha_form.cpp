// The form of the fraction table: 370 by 510 pixels, a header with the live
// chosen-value and total fields, eight rows of fraction and concentration
// fields 30 pixels apart (tops at 77 + 30 k), and the captioned result
// fields below; the controls in their creation order, the keyboard order and
// the wiring of the handlers.

#include "acidbase/window_alpha.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace {

using C = ControlSpec;
using A = WindowAlpha;

constexpr int rowTop(int k)
{
    return 77 + 30 * k;
}

// Left, top, width, height in window pixels; "\r" breaks a caption's line.
// The table rows and the hidden label placeholders are added in order by
// alphaForm() below.
const ControlSpec header[] = {
    {into<&A::StaticText3>(), "StaticText3", C::Label, 50, 7, 124, 20, "Chosen pH", true},
    {into<&A::EditField3>(), "EditField3", C::TextField, 50, 31, 80, 22, "", true},
    {into<&A::Label1>(), "Label1", C::Label, 140, 24, 36, 36, "Live Edit", true, C::MultiLine},
    {into<&A::StaticText4>(), "StaticText4", C::Label, 226, 7, 119, 20, "Total A, mol/L", true},
    {into<&A::EditField4>(), "EditField4", C::TextField, 226, 31, 80, 22, "", true},
    {into<&A::Label2>(), "Label2", C::Label, 316, 24, 36, 36, "Live Edit", true, C::MultiLine},
};

const ControlSpec footer[] = {
    {into<&A::StaticText5>(), "StaticText5", C::Label, 20, 318, 100, 34,
     "Dissociation Function, Do", true, C::RightAligned | C::MultiLine},
    {into<&A::EditField5>(), "EditField5", C::TextField, 133, 325, 120, 22, "", true},
    {into<&A::StaticText6>(), "StaticText6", C::Label, 20, 355, 100, 20, "Protons lost", true,
     C::RightAligned},
    {into<&A::EditField6>(), "EditField6", C::TextField, 133, 354, 120, 22, "", true},
    {into<&A::StaticText7>(), "StaticText7", C::Label, 20, 385, 100, 20, "Total L", false,
     C::RightAligned},
    {into<&A::EditField7>(), "EditField7", C::TextField, 133, 384, 120, 22, "", false},
    {into<&A::StaticText8>(), "StaticText8", C::Label, 20, 415, 100, 20, "Uncomplexed L", false,
     C::RightAligned},
    {into<&A::EditField8>(), "EditField8", C::TextField, 133, 414, 120, 22, "", false},
    {into<&A::StaticText9>(), "StaticText9", C::Label, 20, 443, 100, 20, "[L]", false,
     C::RightAligned},
    {into<&A::EditField9>(), "EditField9", C::TextField, 133, 442, 120, 22, "", false},
    {into<&A::StaticText10>(), "StaticText10", C::Label, 20, 464, 100, 34, "Chosen ionic\rstrength",
     false, C::RightAligned | C::MultiLine},
    {into<&A::Editfield10>(), "Editfield10", C::TextField, 133, 471, 120, 22, "", false},
    {into<&A::Label3>(), "Label3", C::Label, 265, 465, 36, 36, "Live Edit", false, C::MultiLine},
    {into<&A::StaticText11>(), "StaticText11", C::Label, 256, 417, 114, 47,
     "Fraction free ligand\rfully deprotonated\rwas chosen as 1.", false, C::MultiLine, 11},
    {into<&A::PushButton1>(), "PushButton1", C::PushButton, 266, 341, 80, 20, "Close", true},
    {into<&A::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 309, 471, 50, 20, "keep",
     true},
    // LabelExample is right-aligned; it reaches from x = 8 (351 wide, where
    // 260 from x = 105 would be too short) so that the longest pointer fits the font used
    // here, ends level with the keep button's right edge and stands 3 pixels
    // higher, so that its 13-pixel line keeps clear of the window's edges.
    {into<&A::LabelExample>(), "LabelExample", C::Label, 8, 494, 351, 13,
     "See menu Definitions/fractions for details.", true, C::RightAligned, 10},
    // The reason for the dashes of delta mode,
    // or for a typed ionic strength that the table does not use, in the free
    // corner below the Close button (the note StaticText11, which shares it,
    // only shows when the ligand fraction is 1, never together with the
    // warning of a ligand fraction of 0).
    {into<&A::Label4>(), "Label4", C::Label, 256, 366, 112, 96, "", false,
     C::Bold | C::Blue | C::MultiLine, 10},
};

// Names and captions of the control sets; ControlSpec keeps pointers, so the
// texts live here for the whole run.
struct SetNames
{
    std::vector<QByteArray> names;
    std::vector<QByteArray> captions;
};

std::vector<ControlSpec> alphaForm(SetNames &texts)
{
    texts.names.clear();
    texts.captions.clear();
    texts.names.reserve(2 * WindowAlpha::rows + 14);
    texts.captions.reserve(14);
    std::vector<ControlSpec> form(std::begin(header), std::end(header));
    auto add = [&](const QByteArray &name, const QByteArray &caption, ControlSpec spec) {
        texts.names.push_back(name);
        spec.name = texts.names.back().constData();
        if (!caption.isNull()) {
            texts.captions.push_back(caption);
            spec.caption = texts.captions.back().constData();
        }
        form.push_back(spec);
    };
    for (int k = 0; k < WindowAlpha::rows; ++k) {
        add("EditField1(" + QByteArray::number(k) + ")", QByteArray(),
            {into<&A::EditField1>(k), nullptr, C::TextField, 50, rowTop(k), 120, 22, "", true});
        add("EditField2(" + QByteArray::number(k) + ")", QByteArray(),
            {into<&A::EditField2>(k), nullptr, C::TextField, 226, rowTop(k), 120, 22, "", true});
    }
    // Placeholders of the drawn labels: the symbol of row k, and the formula
    // of row r (StaticText2(7) stands in row 0, StaticText2(8) in row 1).
    for (int k = 0; k <= 6; ++k) {
        add("StaticText1(" + QByteArray::number(k) + ")", QByteArray::number(k),
            {into<&A::StaticText1>(k), nullptr, C::Label, 22, rowTop(k) + 2, k == 1 ? 32 : 30, 20,
             nullptr, false});
    }
    for (int i = 2; i <= 8; ++i) {
        const int r = i <= 6 ? i : i - 7;
        add("StaticText2(" + QByteArray::number(i) + ")", QByteArray::number(r),
            {into<&A::StaticText2>(i - 2), nullptr, C::Label, 194, rowTop(r) + 2, 30, 20, nullptr,
             false});
    }
    form.insert(form.end(), std::begin(footer), std::end(footer));
    return form;
}

} // namespace

void WindowAlpha::buildAlphaForm()
{
    SetNames texts;
    const std::vector<ControlSpec> form = alphaForm(texts);
    buildForm(form.data(), form.size());

    // The "Live Edit" tags are greyed.
    for (QLabel *tag : {Label1, Label2, Label3}) {
        tag->setEnabled(false);
    }

    // Keyboard order: the live fields, the table row by row, the results.
    QList<QWidget *> order = {EditField3, EditField4};
    for (int k = 0; k < rows; ++k) {
        order.append(EditField1[k]);
        order.append(EditField2[k]);
    }
    order.append({EditField5, EditField6, EditField7, EditField8, EditField9, Editfield10});
    setKeyboardOrder(order);
}

void WindowAlpha::connectHandlers()
{
    connect(EditField3, &QLineEdit::textChanged, this, [this] { EditField3_TextChange(); });
    connect(EditField4, &QLineEdit::textChanged, this, [this] { EditField4_TextChange(); });
    connect(Editfield10, &QLineEdit::textChanged, this, [this] { Editfield10_TextChange(); });
    for (const auto &[field, name] : resultFields()) {
        // Only the user's edits: the window's own texts are never refused.
        connect(field, &QLineEdit::textEdited, this, [this] { resultEdited(); });
        connect(field, &QLineEdit::editingFinished, this, [this] { resultFinished(); });
    }
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
}
