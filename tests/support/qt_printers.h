#pragma once

// How the tests print Qt's strings and pictures when a comparison fails: a
// QString as its text in double quotes, like a std::string (control
// characters escaped, text beyond ASCII shown as UTF-8 too), a QStringList as
// { "a", "b" }, a QImage as its size and pixel format. Without these, gtest
// prints a QString as a list of raw 2-byte objects and a QImage as the raw
// bytes of its handle ("24-byte object <B0-64 ...>"). A C string compared
// with a QString prints as text too, not as its address. Where two pictures
// differ, samePictures (support/pictures.h) also names the first differing
// pixel and its two values.
//
// gtest finds PrintTo by argument-dependent lookup, so every test source must
// see the same overloads: the test target includes this header first in each
// source (tests/CMakeLists.txt).

#include <QImage>
#include <QMetaEnum>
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

// "QImage 30x20 Format_RGB32", or "null QImage".
inline void PrintTo(const QImage &image, std::ostream *os)
{
    if (image.isNull()) {
        *os << "null QImage";
        return;
    }
    const char *format = QMetaEnum::fromType<QImage::Format>().valueToKey(image.format());
    *os << "QImage " << image.width() << 'x' << image.height() << ' '
        << (format != nullptr ? format : "Format_?");
}

// A C string beside a QString. This uses gtest's internal formatting hook
// (testing::internal::FormatForComparison, the one its printers for
// std::string use), not its public printer interface: a new gtest release may
// rename or drop it, and then these two specialisations must follow. An array
// of char goes through the pointer.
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
