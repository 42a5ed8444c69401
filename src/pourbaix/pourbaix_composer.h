#pragma once

// The reduction half reaction of one equation row of the Pourbaix window,
// composed from the texts of its fields as they stand.
//
// A row states how species j forms from the element:
//   element + a other + b master + n e- = species
// with signed coefficients a, b, n; a negative coefficient puts its
// substance on the species' side. The half reaction written for it has the
// electrons left of " = ": species first when n < 0, element first
// otherwise. A coefficient strictly between -1 and 1 (0, blank, 0.5) leaves
// its substance out; 1 and -1 write the name alone.
//
// The text is meant for Module1.subscript: " \+ " joins terms (a plain
// plus, not a raised charge) and a coefficient is written as "\" + number,
// so its digits stay on the baseline. A number with a point and no sign
// ("2.0", "2.5") is drawn plain by the typesetter as it is and takes no "\".

#include <QString>

namespace pourbaix {

struct RowTexts
{
    QString element; // the element as typed
    QString species; // species j as typed; may be empty
    QString other; // the other species ("H2O")
    QString master; // the master ion ("H+")
    QString otherCoefficient; // the three coefficient fields as typed
    QString masterCoefficient;
    QString electronCoefficient;
};

// The reduction half reaction of the row, e.g. for element S(s), species
// HSO4-, coefficients 4, -7, -6:
//   "HSO4- \+ \7 H+ \+ \6 e- = S(s) \+ \4 H2O".
// A positive coefficient keeps the text typed ("+4", "4.0"); a negative one
// is written as the number of its magnitude (-2.0 gives 2). An empty
// species in the element-first orientation writes no " = ". A coefficient
// typed with a decimal comma is written with a point; a row with a refused
// coefficient (TypedNumber::taken) composes nothing.
QString composeHalfReaction(const RowTexts &row);

} // namespace pourbaix
