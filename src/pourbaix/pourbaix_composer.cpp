// The reduction half reaction of one equation row of the Pourbaix window, composed from its
// fields.

#include "pourbaix/pourbaix_composer.h"

#include "shell/field_values.h"
#include "shell/numtext.h"

#include <cmath>

namespace pourbaix {

namespace {

const QString kJoin = QStringLiteral(" \\+ ");
const QString kElectron = QStringLiteral("e-");

// A coefficient written before a name: "\" + number, except for a number
// the typesetter already draws plain (a point and no sign), which would
// otherwise show its backslash.
QString coefficientWord(const QString &number)
{
    const bool plainAsIs = number.contains(QLatin1Char('.')) && !number.contains(QLatin1Char('+'))
        && !number.contains(QLatin1Char('-'));
    return plainAsIs ? number : QStringLiteral("\\") + number;
}

// One term of coefficient value v, taken on the side being written (its
// sign turned so that the side's coefficients are positive), with the number
// text to write when v is above 1. Below 1 the substance is left out.
QString term(double v, const QString &number, const QString &name)
{
    if (v == 1.0) {
        return kJoin + name;
    }
    if (v > 1.0) {
        return kJoin + coefficientWord(number) + QLatin1Char(' ') + name;
    }
    return {};
}

// The terms on the species' side: the negative coefficients, each written
// as the number of its magnitude.
QString negativeTerms(double other, double master, double electron, const RowTexts &row)
{
    QString out;
    out += term(-other, Str(std::fabs(other)), row.other);
    out += term(-master, Str(std::fabs(master)), row.master);
    out += term(-electron, Str(std::fabs(electron)), kElectron);
    return out;
}

// A positive coefficient as typed; one typed with a decimal comma as its
// typed digits with a point ("2,50" writes "2.50"), as every composed text
// writes a number.
QString typedCoefficient(const QString &typed, const TypedNumber &read)
{
    return typed.contains(QLatin1Char(',')) ? read.text() : typed;
}

// The terms on the element's side: the positive coefficients as typed.
QString positiveTerms(const TypedNumber &other, const TypedNumber &master,
                      const TypedNumber &electron, const RowTexts &row)
{
    QString out;
    out += term(other.value(), typedCoefficient(row.otherCoefficient, other), row.other);
    out += term(master.value(), typedCoefficient(row.masterCoefficient, master), row.master);
    out += term(electron.value(), typedCoefficient(row.electronCoefficient, electron), kElectron);
    return out;
}

} // namespace

QString composeHalfReaction(const RowTexts &row)
{
    // A refused coefficient gives no reaction to write: the row composes
    // nothing while the window's warning names the field.
    const TypedNumber otherRead(row.otherCoefficient);
    const TypedNumber masterRead(row.masterCoefficient);
    const TypedNumber electronRead(row.electronCoefficient);
    if (!otherRead.taken() || !masterRead.taken() || !electronRead.taken()) {
        return {};
    }
    const double other = otherRead.value();
    const double master = masterRead.value();
    const double electron = electronRead.value();
    const QString negative = negativeTerms(other, master, electron, row);
    const QString positive = positiveTerms(otherRead, masterRead, electronRead, row);
    if (electron < 0.0) {
        return row.species + negative + QStringLiteral(" = ") + row.element + positive;
    }
    QString out = row.element + positive;
    if (!row.species.isEmpty()) {
        out += QStringLiteral(" = ") + row.species;
    }
    return out + negative;
}

} // namespace pourbaix
