#pragma once

// How the tests print Qt's strings when a comparison fails: a QString as its
// text in double quotes, like a std::string (control characters escaped,
// text beyond ASCII shown as UTF-8 too), and a QStringList as { "a", "b" }.
// Without these, gtest prints a QString as a list of raw 2-byte objects. A
// C string compared with a QString prints as text too, not as its address.
//
// gtest finds PrintTo by argument-dependent lookup, so every test source must
// see the same overloads: the test target includes this header first in each
// source (tests/CMakeLists.txt).

#include <QString>
#include <QStringList>
#include <gtest/gtest-printers.h>
#include <ostream>
#include <string>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << ::testing::PrintToString(text.toStdString());
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *os << (i == 0 ? " " : ", ");
        PrintTo(list[i], os);
    }
    *os << (list.isEmpty() ? "}" : " }");
}

// gtest's own hook for the other operand of a comparison (used by its
// printers for std::string); an array of char goes through the pointer.
namespace testing::internal {

template<> class FormatForComparison<const char *, QString>
{
public:
    static std::string Format(const char *value) { return ::testing::PrintToString(value); }
};

template<> class FormatForComparison<char *, QString>
{
public:
    static std::string Format(char *value) { return ::testing::PrintToString(value); }
};

} // namespace testing::internal
