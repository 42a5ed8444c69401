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

constexpr int rowTop(int k)
{
    return 77 + 30 * k;
}

// Left, top, width, height in window pixels; "\r" breaks a caption's line.
// The table rows and the hidden label placeholders are added in order by
// alphaForm() below.
const ControlSpec header[] = {
    {"StaticText3", C::Label, 50, 7, 124, 20, "Chosen pH", true},
    {"EditField3", C::TextField, 50, 31, 80, 22, "", true},
    {"Label1", C::Label, 140, 24, 36, 36, "Live Edit", true, C::MultiLine},
    {"StaticText4", C::Label, 226, 7, 119, 20, "Total A, mol/L", true},
    {"EditField4", C::TextField, 226, 31, 80, 22, "", true},
    {"Label2", C::Label, 316, 24, 36, 36, "Live Edit", true, C::MultiLine},
};

const ControlSpec footer[] = {
    {"StaticText5", C::Label, 20, 318, 100, 34, "Dissociation Function, Do", true,
     C::RightAligned | C::MultiLine},
    {"EditField5", C::TextField, 133, 325, 120, 22, "", true},
    {"StaticText6", C::Label, 20, 355, 100, 20, "Protons lost", true, C::RightAligned},
    {"EditField6", C::TextField, 133, 354, 120, 22, "", true},
    {"StaticText7", C::Label, 20, 385, 100, 20, "Total L", false, C::RightAligned},
    {"EditField7", C::TextField, 133, 384, 120, 22, "", false},
    {"StaticText8", C::Label, 20, 415, 100, 20, "Uncomplexed L", false, C::RightAligned},
    {"EditField8", C::TextField, 133, 414, 120, 22, "", false},
    {"StaticText9", C::Label, 20, 443, 100, 20, "[L]", false, C::RightAligned},
    {"EditField9", C::TextField, 133, 442, 120, 22, "", false},
    {"StaticText10", C::Label, 20, 464, 100, 34, "Chosen ionic\rstrength", false,
     C::RightAligned | C::MultiLine},
    {"Editfield10", C::TextField, 133, 471, 120, 22, "", false},
    {"Label3", C::Label, 265, 465, 36, 36, "Live Edit", false, C::MultiLine},
    {"StaticText11", C::Label, 256, 417, 114, 47,
     "Fraction free ligand\rfully deprotonated\rwas chosen as 1.", false, C::MultiLine, 11},
    {"PushButton1", C::PushButton, 266, 341, 80, 20, "Close", true},
    {"BevelButtonKeep", C::BevelButton, 309, 471, 50, 20, "keep", true},
    // LabelExample is right-aligned; it reaches further left than designed
    // (105, 260 wide) so that the longest pointer fits the font used here.
    {"LabelExample", C::Label, 5, 497, 360, 12, "See menu Definitions/fractions for details.", true,
     C::RightAligned, 10},
    // Not in the original form: the reason for the dashes of delta mode, in
    // the free corner below the Close button (the note StaticText11, which
    // shares it, only shows when the ligand fraction is 1, never together
    // with the warning of a ligand fraction of 0).
    {"Label4", C::Label, 256, 366, 112, 96, "", false, C::Bold | C::Blue | C::MultiLine, 10},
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
            {nullptr, C::TextField, 50, rowTop(k), 120, 22, "", true});
        add("EditField2(" + QByteArray::number(k) + ")", QByteArray(),
            {nullptr, C::TextField, 226, rowTop(k), 120, 22, "", true});
    }
    // Placeholders of the drawn labels: the symbol of row k, and the formula
    // of row r (StaticText2(7) stands in row 0, StaticText2(8) in row 1).
    for (int k = 0; k <= 6; ++k) {
        add("StaticText1(" + QByteArray::number(k) + ")", QByteArray::number(k),
            {nullptr, C::Label, 22, rowTop(k) + 2, k == 1 ? 32 : 30, 20, nullptr, false});
    }
    for (int i = 2; i <= 8; ++i) {
        const int r = i <= 6 ? i : i - 7;
        add("StaticText2(" + QByteArray::number(i) + ")", QByteArray::number(r),
            {nullptr, C::Label, 194, rowTop(r) + 2, 30, 20, nullptr, false});
    }
    form.insert(form.end(), std::begin(footer), std::end(footer));
    return form;
}

template<class T> T *child(const QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name, Qt::FindDirectChildrenOnly);
    Q_ASSERT(c != nullptr);
    return c;
}

} // namespace

void WindowAlpha::buildAlphaForm()
{
    SetNames texts;
    const std::vector<ControlSpec> form = alphaForm(texts);
    buildForm(form.data(), form.size());

    StaticText3 = child<QLabel>(this, "StaticText3");
    EditField3 = child<QLineEdit>(this, "EditField3");
    Label1 = child<QLabel>(this, "Label1");
    StaticText4 = child<QLabel>(this, "StaticText4");
    EditField4 = child<QLineEdit>(this, "EditField4");
    Label2 = child<QLabel>(this, "Label2");
    for (int k = 0; k < rows; ++k) {
        EditField1[k] = child<QLineEdit>(this, QStringLiteral("EditField1(%1)").arg(k));
        EditField2[k] = child<QLineEdit>(this, QStringLiteral("EditField2(%1)").arg(k));
    }
    for (int k = 0; k <= 6; ++k) {
        StaticText1[k] = child<QLabel>(this, QStringLiteral("StaticText1(%1)").arg(k));
        StaticText2[k] = child<QLabel>(this, QStringLiteral("StaticText2(%1)").arg(k + 2));
    }
    StaticText5 = child<QLabel>(this, "StaticText5");
    EditField5 = child<QLineEdit>(this, "EditField5");
    StaticText6 = child<QLabel>(this, "StaticText6");
    EditField6 = child<QLineEdit>(this, "EditField6");
    StaticText7 = child<QLabel>(this, "StaticText7");
    EditField7 = child<QLineEdit>(this, "EditField7");
    StaticText8 = child<QLabel>(this, "StaticText8");
    EditField8 = child<QLineEdit>(this, "EditField8");
    StaticText9 = child<QLabel>(this, "StaticText9");
    EditField9 = child<QLineEdit>(this, "EditField9");
    StaticText10 = child<QLabel>(this, "StaticText10");
    Editfield10 = child<QLineEdit>(this, "Editfield10");
    Label3 = child<QLabel>(this, "Label3");
    StaticText11 = child<QLabel>(this, "StaticText11");
    PushButton1 = child<QPushButton>(this, "PushButton1");
    BevelButtonKeep = child<QPushButton>(this, "BevelButtonKeep");
    LabelExample = child<QLabel>(this, "LabelExample");
    Label4 = child<QLabel>(this, "Label4");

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
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void WindowAlpha::connectHandlers()
{
    connect(EditField3, &QLineEdit::textChanged, this, [this] { EditField3_TextChange(); });
    connect(EditField4, &QLineEdit::textChanged, this, [this] { EditField4_TextChange(); });
    connect(Editfield10, &QLineEdit::textChanged, this, [this] { Editfield10_TextChange(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
}
