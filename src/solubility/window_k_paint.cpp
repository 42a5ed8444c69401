// What the master ion window draws itself: each species row is an equation
// [species] = K x [X]^n x [C]^m whose typed parts are text fields; the
// brackets, "] = 10" or "] =" and the factors of the master ion and the
// constant species are drawn between them, and the fields are moved so that
// they sit inside the drawn text. The moves, the caption of the chosen pX
// field and the series navigator are the refresh step before each repaint;
// the paint only draws.

#include "solubility/window_k.h"

#include "plot/data_note.h"
#include "shell/graphics.h"
#include "shell/platform.h"
#include "shell/shared_state.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

// Row geometry in window pixels: rows 35 apart; the species field and the
// plain K field on the row's line (top 93), the log K field 11 pixels
// higher as an exponent of the 10 (top 82); the opening bracket at x 55.
constexpr int rowStep = 35;
constexpr int fieldTop = 93;
constexpr int logKTop = 82;
constexpr double bracketX = 55.0;
constexpr int speciesWidth = 90;
constexpr int logKWidth = 65;
constexpr int plainKWidth = 70;
// The data note starts here, right of the typing note.
constexpr double noteX = 206.0;

// Start of the closing bracket after the species field.
int closingBracketX(const Graphics &g)
{
    return static_cast<int>(bracketX + g.stringWidth(QStringLiteral("[ ")) + speciesWidth + 1);
}

QString factor(const QString &name)
{
    return QStringLiteral(" x [") + name + QLatin1Char(']');
}

void moveField(QLineEdit *field, int left, int top, int width)
{
    const QRect place(left, top, width, field->height());
    if (field->geometry() != place) {
        field->setGeometry(place);
    }
}

} // namespace

void WindowK::layoutRows()
{
    // Widths as the paint measures them: the same font on a scratch surface.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    const Graphics g(painter, formSize().width(), formSize().height());

    const bool logK = CheckboxExp->isChecked();
    const QString X = EditField5->text();
    const QString C = EditField6->text();
    const int x2 = closingBracketX(g);
    const int x3Offset = static_cast<int>(
        g.stringWidth(logK ? QStringLiteral("] = 10 ") : QStringLiteral("] = ")));
    const double masterWidth = g.stringWidth(factor(X) + QLatin1Char(' '));
    const double constantWidth = g.stringWidth(factor(C) + QLatin1Char(' '));
    for (int i = 0; i < rows; ++i) {
        const int shift = rowStep * i;
        moveField(EditField2[i], EditField2[i]->x(), fieldTop + shift, speciesWidth);
        if (logK) {
            moveField(EditField3[i], static_cast<int>(x2 + x3Offset), logKTop + shift, logKWidth);
        } else {
            moveField(EditField3[i], static_cast<int>(x2 + x3Offset), fieldTop + shift,
                      plainKWidth);
        }
        const int x3 = EditField3[i]->x() + EditField3[i]->width();
        moveField(EditField4[i], static_cast<int>(x3 + masterWidth), EditField4[i]->y(),
                  EditField4[i]->width());
        if (!C.isEmpty()) {
            const int x4 = EditField4[i]->x() + EditField4[i]->width();
            moveField(EditField8[i], static_cast<int>(x4 + constantWidth), EditField8[i]->y(),
                      EditField8[i]->width());
        }
    }
}

void WindowK::refresh()
{
    Module1.trackmessage(QStringLiteral("WindowK.Paint"));
    layoutRows();
    const Integer s = Module1.no2;
    // No stored master ion: "X" whatever the field holds. The corrected
    // form while the "f" box is ticked, as the strength field shows.
    StaticText40->setText(chosenCaption(
        Module1.masterion(s).isEmpty() ? QString() : EditField5->text(), Checkboxf->isChecked()));
    Module1.doprocess = false;
    overlay();
    Module1.doprocess = true;
}

void WindowK::paintForm(QPainter &painter)
{
    Graphics g(painter, formSize().width(), formSize().height());
    const bool dark = platform().darkMode();
    g.setForeColor(dark ? QColor(255, 255, 255) : palette().color(QPalette::WindowText));

    const bool logK = CheckboxExp->isChecked();
    const QString X = EditField5->text();
    const QString C = EditField6->text();
    const int y0 = static_cast<int>(g.textHeight() + fieldTop);
    const int x2 = closingBracketX(g);
    for (int i = 0; i < rows; ++i) {
        const auto y = static_cast<Single>(y0 + rowStep * i);
        Module1.subscript(g, QStringLiteral("["), static_cast<Single>(bracketX), y);
        Module1.subscript(g, logK ? QStringLiteral(":] = 10") : QStringLiteral(":] ="),
                          static_cast<Single>(x2), y);
        const int x3 = EditField3[i]->x() + EditField3[i]->width();
        Module1.subscript(g, factor(X), static_cast<Single>(x3), y);
        if (!C.isEmpty()) {
            const int x4 = EditField4[i]->x() + EditField4[i]->width();
            Module1.subscript(g, factor(C), static_cast<Single>(x4), y);
        }
    }

    drawDataNote(g, Module1.name(2), noteX, formSize().height());
}
