// The form of the species table: 250 by 450 pixels, the live chosen-value
// and ionic-strength fields at the top, eleven result fields 30 pixels apart
// (tops at 74 + 30 i) with hidden placeholders of the drawn row labels, the
// buttons and the hint line; the keyboard order and the wiring of the handlers.

#include "solubility/window_fraction.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace {

using C = ControlSpec;
using F = WindowFraction;

const ControlSpec header[] = {
    {into<&F::StaticText3>(), "StaticText3", C::Label, 15, 13, 93, 20, "Chosen pX", true},
    {into<&F::EditField3>(), "EditField3", C::TextField, 14, 37, 80, 22, "", true},
    {into<&F::StaticText8>(), "StaticText8", C::Label, 112, 30, 36, 29, "Live Edit", true,
     C::MultiLine},
    {into<&F::StaticText1>(), "StaticText1", C::Label, 158, 13, 91, 20, "Chosen pH", false},
    {into<&F::EditField1>(), "EditField1", C::TextField, 156, 37, 80, 22, "", false},
    // The warning of a refused live field, on the free line under the fields.
    {into<&F::LabelWarning>(), "LabelWarning", C::Label, 14, 60, 232, 14, "", false, C::Blue, 10},
};

const ControlSpec footer[] = {
    {into<&F::PushButton1>(), "PushButton1", C::PushButton, 65, 405, 80, 20, "Close", true},
    {into<&F::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 194, 414, 50, 20, "keep",
     true},
    {into<&F::LabelExample>(), "LabelExample", C::Label, 0, 437, 245, 12,
     "See menu Definitions/fractions for details.", true, C::RightAligned, 10},
};

// Names and captions of the control sets; ControlSpec keeps pointers, so the
// texts live here while the form is built.
struct SetNames
{
    std::vector<QByteArray> names;
    std::vector<QByteArray> captions;
};

std::vector<ControlSpec> fractionForm(SetNames &texts)
{
    texts.names.clear();
    texts.captions.clear();
    texts.names.reserve(2 * WindowFraction::rows);
    texts.captions.reserve(WindowFraction::rows);
    std::vector<ControlSpec> form(std::begin(header), std::end(header));
    for (int i = 0; i < WindowFraction::rows; ++i) {
        texts.names.push_back("StaticText2(" + QByteArray::number(i) + ")");
        texts.captions.push_back(QByteArray::number(i));
        form.push_back({into<&F::StaticText2>(i), texts.names.back().constData(), C::Label, 20,
                        76 + 30 * i, 75, 20, texts.captions.back().constData(), false});
    }
    for (int i = 0; i < WindowFraction::rows; ++i) {
        texts.names.push_back("EditField2(" + QByteArray::number(i) + ")");
        form.push_back({into<&F::EditField2>(i), texts.names.back().constData(), C::TextField, 100,
                        74 + 30 * i, 120, 22, "", true});
    }
    form.insert(form.end(), std::begin(footer), std::end(footer));
    return form;
}

} // namespace

void WindowFraction::buildFractionForm()
{
    SetNames texts;
    const std::vector<ControlSpec> form = fractionForm(texts);
    buildForm(form.data(), form.size());
    StaticText8->setEnabled(false); // the "Live Edit" tag is greyed

    QList<QWidget *> order = {EditField3, EditField1};
    for (QLineEdit *row : EditField2) {
        order.append(row);
    }
    order.append({PushButton1, BevelButtonKeep});
    setKeyboardOrder(order);
    // The keep button ends the keyboard order here, so Tab must reach it
    // (bevel buttons elsewhere take no focus).
    BevelButtonKeep->setFocusPolicy(Qt::TabFocus);
}

void WindowFraction::connectHandlers()
{
    connect(EditField3, &QLineEdit::textChanged, this, [this] { EditField3_TextChange(); });
    connect(EditField1, &QLineEdit::textChanged, this, [this] { EditField1_TextChange(); });
    for (QLineEdit *row : EditField2) {
        // Only the user's edits: the window's own texts are never refused.
        connect(row, &QLineEdit::textEdited, this, [this] { resultEdited(); });
        connect(row, &QLineEdit::editingFinished, this, [this] { resultFinished(); });
    }
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
}
