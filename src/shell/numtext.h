#pragma once

// Number text, the one module every window and record uses to turn numbers
// into text and back. Everything here works in the C locale (a point as the
// decimal separator, no digit grouping) whatever the system or Qt default
// locale says, never throws and accepts any input.
//
// Val(text)
//   Skips leading blanks (spaces and tabs) and reads the leading number:
//   an optional sign, digits, an optional decimal point with digits (at least
//   one digit in all), and an optional exponent: "e" or "E", an optional sign
//   and at least one digit. An "e" without digits ends the number before the
//   "e" ("1e" reads 1, "2e+" reads 2). Reading stops at the first character
//   that does not fit: a comma too ("2,5" reads 2, "1,000,000" reads 1,
//   "1.5,2" reads 1.5, ",5" reads 0). A field's typed text is read through
//   fieldValue (shell/field_values.h), which takes a decimal comma. A text that does not start with
//   a number gives 0; so do "nan", "inf" and digits other than ASCII 0-9. A value too large for a
//   double gives +-DBL_MAX (a field never holds an infinity); one too small gives 0 or the nearest
//   subnormal. A zero result is always +0, also for "-0".
//
// Str(x)
//   Double and Single: the shortest text that reads back (with Val, then
//   narrowed to the value's own type) as exactly the same value, so 0.1f
//   gives "0.1" and 1e-14 gives "1e-14". Plain decimals for 1e-4 <= |x| < 1e16,
//   otherwise scientific with a lowercase "e", the exponent's sign always
//   written and no leading zeros in the exponent: "1e-5", "1.5e+20".
//   Negative zero prints "0"; non-finite values print "inf", "-inf", "nan".
//   Integer: plain decimal digits with a leading "-" when negative.
//
// Format(x, pattern)
//   The pattern holds one number field; characters before and after it are
//   copied as they stand. The field is, in this order:
//
//     field    := [sign] int [ "." frac ] [ exp ]      (at least one of int, frac
//                                                       holds a placeholder)
//     sign     := "+"  the sign is always written ("+1.500", "-0.250")
//               | "-"  written only for a negative value (the same as no sign)
//     int      := { "#" | "0" }   integer places; the integer digits are all
//                                 written, never cut; the places from the
//                                 first "0" on are forced (leading zeros),
//                                 "#" places before it drop a leading zero:
//                                 "#.00" of 0.5 is ".50", "00.0" of 5 is "05.0"
//     frac     := { "#" | "0" }+  the number of decimals; "0" places up to the
//                                 last "0" are always written, trailing zero
//                                 decimals in "#" places are dropped, and the
//                                 point is written only when a decimal follows
//                                 it ("#.##" of 1 is "1", of 1.5 is "1.5")
//     exp      := ("e" | "E") [ "+" | "-" ] { "0" | "#" }
//                                 scientific notation: a mantissa with one
//                                 digit before the point (whatever the int
//                                 places; zero under "#" leaves it out:
//                                 ".00e0") and the frac decimals, then the
//                                 exponent with the letter
//                                 as written; "+" writes the exponent's sign
//                                 always, otherwise only a "-"; each "0"
//                                 after the letter is a forced exponent digit:
//                                 "#.00e" of 0.000316 is "3.16e-4", of 1 is
//                                 "1.00e0"; "0.00e+00" of 12345 is "1.23e+04"
//
//   The field starts at the first "0" or "#" (or at a "." directly followed by
//   one), taking a "+" or "-" right before it as its sign; a "." that no
//   placeholder follows is a literal. Only the first field counts: later
//   placeholders are literals too.
//
//   Patterns the windows and records use: "0.0", "0.000", "-0.000",
//   "+0.000", "-##.000", "+##.000", "+#", "#.00e".
//
//   Rounding is half away from zero on the value as the user sees it, i.e. on
//   its shortest decimal text (the one Str shows), not on the binary
//   expansion: 0.125 -> "0.13" and 2.675 -> "2.68" with "0.00", though the
//   double nearest 2.675 lies just below it. A Single reaches Format widened
//   to double, so its own binary error can show: 2.675f gives "2.67". A value that rounds to zero
//   has no minus sign ("0.000", "+0.000", ".000"). When no digit at all would be written ("#" of
//   0.2, "#.##" of 0.001) a single "0" is written. Non-finite values write "inf", "-inf" or "nan"
//   in place of the field. An empty pattern, or one without a field, gives Str(x).

#include <QString>
#include <concepts>
#include <cstdint>

double Val(const QString &text);

// Whether Val finds a number at the start of text (after blanks and tabs and
// an optional sign, an ASCII digit or a point followed by one), as opposed to
// a text that Val reads as 0 because it holds none.
bool startsWithNumber(const QString &text);

QString Str(double x);
QString Str(float x);
// Str of x rounded to `digits` significant digits (1..17): a value worked
// out from single-precision inputs shows no more digits than they carry
// (2e-10, not the 1.9999999e-10 of their rounding). Non-finite x as Str.
QString StrSignificant(double x, int digits);

template<std::integral T> QString Str(T x)
{
    static_assert(sizeof(T) <= sizeof(qulonglong), "no integer wider than 64 bits");
    if constexpr (std::same_as<T, bool>) {
        return QString::number(x ? 1 : 0);
    } else if constexpr (std::signed_integral<T>) {
        return QString::number(static_cast<qlonglong>(x));
    } else {
        return QString::number(static_cast<qulonglong>(x));
    }
}

QString Format(double x, const QString &pattern);
