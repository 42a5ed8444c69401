// A failing comparison of Qt strings shows their text; of pictures, their
// size, format and first differing pixel.

#include "support/pictures.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// Runs Qt values through gtest's printing and through comparisons made to fail, and checks the
// text that comes out. PrintToString shows how a single value prints; EXPECT_NONFATAL_FAILURE
// catches the failure of the comparison inside it and passes when there is exactly one and its
// message holds the given text. The overloads for Qt types must be visible here, as gtest picks
// them at compile time. The tests share no state, so their order does not matter.
TEST(QtPrinters, StringsPrintAsQuotedText)
{
    struct Case
    {
        QString text;
        std::string printed;
    };
    // A null QString becomes an empty std::string, so it prints as a bare pair of quotes.
    const Case cases[] = {
        {QString(), "\"\""},
        {QStringLiteral("Zorva"), "\"Zorva\""},
        {QStringLiteral("two\nlines \"quoted\""), "\"two\\nlines \\\"quoted\\\"\""},
        // Beyond ASCII: the UTF-8 bytes, then the text itself.
        {QStringLiteral("Checking for updates\u2026"),
         "\"Checking for updates\\xE2\\x80\\xA6\"\n    As Text: \"Checking for updates\u2026\""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(::testing::PrintToString(c.text), c.printed);
    }
    // The empty list has no inner spaces; "b c" shows that a space within an element stays inside
    // its quotes.
    EXPECT_EQ(::testing::PrintToString(QStringList()), "{}");
    EXPECT_EQ(::testing::PrintToString(QStringList {"a", "b c"}), "{ \"a\", \"b c\" }");
}

TEST(QtPrinters, AFailedComparisonNamesBothTexts)
{
    const QString shown = QStringLiteral("Could not check for updates (HTTP status 100).");
    const QString expected = QStringLiteral("Could not check for updates (too many redirects).");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shown, expected),
                            "Which is: \"Could not check for updates (HTTP status 100).\"");
    // A variable, not a literal: gtest leaves out "Which is:" where the printed value equals the
    // expression's own source text, as a literal's would.
    const char *text = "Could not check for updates (no answer).";
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shown, text),
                            "Which is: \"Could not check for updates (no answer).\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringList {"a.txt"}, QStringList {"b.txt"}),
                            "Which is: { \"a.txt\" }");
}

TEST(QtPrinters, PicturesPrintTheirSizeAndFormat)
{
    EXPECT_EQ(::testing::PrintToString(QImage()), "null QImage");
    EXPECT_EQ(::testing::PrintToString(QImage(30, 20, QImage::Format_RGB32)),
              "QImage 30x20 Format_RGB32");
    // The text checked is the second operand's, width before height.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QImage(3, 2, QImage::Format_ARGB32_Premultiplied),
                                      QImage(2, 3, QImage::Format_ARGB32_Premultiplied)),
                            "Which is: QImage 2x3 Format_ARGB32_Premultiplied");
}

TEST(QtPrinters, DifferingPicturesNameTheFirstDifferingPixel)
{
    QImage a(40, 30, QImage::Format_RGB32);
    a.fill(Qt::white);
    // The two share pixel data until the first setPixel detaches b, so a stays white.
    QImage b = a;
    EXPECT_PRED_FORMAT2(samePictures, a, b);
    // Three pixels changed; the first in reading order is (7, 2).
    b.setPixel(20, 25, qRgb(1, 1, 1));
    // Changed after (20, 25) but named first: row 2 comes before row 25, and column 7 before
    // column 30.
    b.setPixel(7, 2, qRgb(255, 0, 0));
    b.setPixel(30, 2, qRgb(0, 0, 255));
    EXPECT_NONFATAL_FAILURE(EXPECT_PRED_FORMAT2(samePictures, a, b),
                            "a and b (QImage 40x30 Format_RGB32) differ in 3 pixels; the first "
                            "at (7, 2): #ffffffff against #ffff0000");
    EXPECT_NONFATAL_FAILURE(EXPECT_PRED_FORMAT2(samePictures, a, a.copy(0, 0, 40, 29)),
                            "differ in size or format: QImage 40x30 Format_RGB32, "
                            "QImage 40x29 Format_RGB32");
    // Size and colours agree here, so the format alone makes the comparison fail.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_PRED_FORMAT2(samePictures, a, a.convertToFormat(QImage::Format_ARGB32)),
        "QImage 40x30 Format_RGB32, QImage 40x30 Format_ARGB32");
}
