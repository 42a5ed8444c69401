// A failing comparison of Qt strings shows their text.

#include <QString>
#include <QStringList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(QtPrinters, StringsPrintAsQuotedText)
{
    struct Case
    {
        QString text;
        std::string printed;
    };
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
    EXPECT_EQ(::testing::PrintToString(QStringList()), "{}");
    EXPECT_EQ(::testing::PrintToString(QStringList {"a", "b c"}), "{ \"a\", \"b c\" }");
}

TEST(QtPrinters, AFailedComparisonNamesBothTexts)
{
    const QString shown = QStringLiteral("Could not check for updates (HTTP status 100).");
    const QString expected = QStringLiteral("Could not check for updates (too many redirects).");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shown, expected),
                            "Which is: \"Could not check for updates (HTTP status 100).\"");
    const char *text = "Could not check for updates (no answer).";
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(shown, text),
                            "Which is: \"Could not check for updates (no answer).\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringList {"a.txt"}, QStringList {"b.txt"}),
                            "Which is: { \"a.txt\" }");
}
