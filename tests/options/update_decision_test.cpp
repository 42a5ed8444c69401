// What the update window concludes from the answer to its version request:
// every answer the network can give, one row each.

#include "options/update_decision.h"

#include <gtest/gtest.h>

namespace {

// Goes to decideUpdate as the line break for its messages. The expected texts below write "\r" out
// themselves, so another value here would make the messages with more than one line differ.
const QString cr = QStringLiteral("\r");
// The texts below repeat this version as a literal, so the two must change together.
const QString running = QStringLiteral("5.50 April 26, 2020");

// Names the running version, never the one received: the reply "5.49 January 2, 2020" still leads
// to this text with 5.50 in it.
const QString upToDate = QStringLiteral("You are running version 5.50 April 26, 2020\r"
                                        "This 64 bit version of Zorva is up to date.");
const QString offline = QStringLiteral("Web connection was unsuccessful.\r"
                                       "Please check network or use a browser to access link.");
const QString brokenLink = QStringLiteral("There is a problem with the update link.\r"
                                          "Please use a browser to access link.");

// The offered text appears with its date but already trimmed: the reply "5.51 May 1, 2020\n" is
// expected here without its line end.
QString newer(const QString &offered)
{
    return QStringLiteral("The newest version is ") + offered
        + QStringLiteral("\rYou are running version 5.50 April 26, 2020\r\r"
                         "Download latest version to desktop?");
}

// The reason is either the network's own failure text, "HTTP status " with the number, or the
// fault found in the version text.
QString couldNotCheck(const QString &reason)
{
    return QStringLiteral("Could not check for updates (") + reason
        + QStringLiteral(").\rPlease use a browser to access link.");
}

struct Case
{
    const char *what;
    bool online;
    // Status, body and failure text, in that order; {} as the last means the transfer did not
    // fail. A request that got no answer has status 0.
    UpdateReply reply;
    // Changes the message only when the version is up to date; the offline and newer rows with
    // true expect the same text as in light mode.
    bool dark;
    UpdateOutcome outcome;
    QString message;
};

} // namespace

// The rows also fix which finding wins when several apply: offline beats a usable reply, a failure
// beats the body that came with it, a '<' beats the status, and an error status beats a readable
// version. Reordering the checks in decideUpdate would give the user another reason.
TEST(UpdateDecision, EveryAnswerGivesItsOutcome)
{
    using O = UpdateOutcome;
    // Also expected for 99999999999.0: the major part is beyond 2147483647, the largest 32-bit
    // int, and must be refused rather than wrap into a wrong comparison.
    const QString notNumber = QStringLiteral("the reply is no version number");
    // Only the numbers decide, not the date, and each part counts as an integer. As text 10.0
    // would sort before 5.50, and as a decimal fraction 5.100 would be less than 5.50; both must
    // be offered as newer.
    const std::vector<Case> cases = {
        {"offline, whatever came", false, {200, "9.0 later", {}}, true, O::Offline, offline},
        {"the running version", true, {200, running, {}}, false, O::UpToDate, upToDate},
        {"dark appearance adds a line",
         true,
         {200, running, {}},
         true,
         O::UpToDate,
         upToDate + QStringLiteral("\rCurrently running in dark mode.")},
        {"a line end after the running version is trimmed",
         true,
         {200, running + "\r\n", {}},
         false,
         O::UpToDate,
         upToDate},
        {"blanks around it too",
         true,
         {200, "  " + running + " \n\n", {}},
         false,
         O::UpToDate,
         upToDate},
        {"same number, another date",
         true,
         {200, "5.50 May 1, 2020", {}},
         false,
         O::UpToDate,
         upToDate},
        {"older minor", true, {200, "5.49 January 2, 2020", {}}, false, O::UpToDate, upToDate},
        {"older major", true, {200, "4.99 June 1, 2019", {}}, false, O::UpToDate, upToDate},
        {"newer minor",
         true,
         {200, "5.51 May 1, 2020\n", {}},
         false,
         O::Newer,
         newer("5.51 May 1, 2020")},
        {"10.0 is newer than 5.50, not older as text",
         true,
         {200, "10.0 January 1, 2030", {}},
         false,
         O::Newer,
         newer("10.0 January 1, 2030")},
        {"minor compared as a number", true, {200, "5.100", {}}, false, O::Newer, newer("5.100")},
        {"dark does not change a newer offer",
         true,
         {200, "6.0", {}},
         true,
         O::Newer,
         newer("6.0")},
        {"refused",
         true,
         {0, {}, "Connection refused"},
         false,
         O::CouldNotCheck,
         couldNotCheck("Connection refused")},
        {"timed out",
         true,
         {0, {}, "no answer within 60 s"},
         false,
         O::CouldNotCheck,
         couldNotCheck("no answer within 60 s")},
        {"a failure wins over a partial body",
         true,
         {200, "9.0", "Connection closed"},
         false,
         O::CouldNotCheck,
         couldNotCheck("Connection closed")},
        {"empty body", true, {200, "", {}}, false, O::CouldNotCheck, couldNotCheck(notNumber)},
        {"plain Not Found with status 200",
         true,
         {200, "Not Found", {}},
         false,
         O::CouldNotCheck,
         couldNotCheck(notNumber)},
        {"404 Not Found",
         true,
         {404, "Not Found", {}},
         false,
         O::CouldNotCheck,
         couldNotCheck("HTTP status 404")},
        {"a version text with an error status",
         true,
         {500, "9.0", {}},
         false,
         O::CouldNotCheck,
         couldNotCheck("HTTP status 500")},
        {"404 with an HTML page",
         true,
         {404, "<html><body>Not Found</body></html>", {}},
         false,
         O::BrokenLink,
         brokenLink},
        {"a lone < at the end", true, {200, "9.0 <", {}}, false, O::BrokenLink, brokenLink},
        {"no minor part",
         true,
         {200, "6 May 2021", {}},
         false,
         O::CouldNotCheck,
         couldNotCheck(notNumber)},
        {"letters run on from the number",
         true,
         {200, "6.0b1", {}},
         false,
         O::CouldNotCheck,
         couldNotCheck(notNumber)},
        {"a number too long to hold",
         true,
         {200, "99999999999.0", {}},
         false,
         O::CouldNotCheck,
         couldNotCheck(notNumber)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const UpdateDecision d = decideUpdate(c.online, c.reply, running, c.dark, cr);
        EXPECT_EQ(d.outcome, c.outcome);
        EXPECT_EQ(d.message, c.message);
        // Derived from the outcome, so no row can state it inconsistently: only a newer version
        // offers the download, and only then does closing read "Later".
        const bool offered = c.outcome == O::Newer;
        EXPECT_EQ(d.offerDownload, offered);
        EXPECT_EQ(d.closeCaption, offered ? "Later" : "Close");
    }
}

TEST(UpdateDecision, LeadingVersionReadsMajorAndMinor)
{
    struct Row
    {
        const char *text;
        std::optional<VersionNumber> expected;
    };
    const Row rows[] = {
        {"5.50 April 26, 2020", VersionNumber {5, 50}},
        {"  10.0", VersionNumber {10, 0}},
        {"5.50.1 beta", VersionNumber {5, 50}},
        {"5.50,", VersionNumber {5, 50}},
        {"5.", std::nullopt},
        {".5", std::nullopt},
        {"v5.50", std::nullopt},
        {"5,50", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(leadingVersion(QString::fromLatin1(r.text)), r.expected);
    }
}

// The version file's form: digits and dots, then optionally a space and a date
// of ASCII letters, digits, commas and spaces; at most 64 characters.
TEST(UpdateDecision, OnlyAVersionTextOfThatFormPasses)
{
    const QString noNumber = QStringLiteral("the reply is no version number");
    // The limit counts the whole text, date included: "5.51 " is 5 characters, so 59 letters more
    // make 64 and pass, and 60 make 65 and fail.
    const QString tooLong = QStringLiteral("the version text is longer than 64 characters");
    // Found before the form of the number is judged: a tab right after 5.51 gives this fault,
    // while a no-break space in the same place gives the number fault.
    const QString control
        = QStringLiteral("the version text holds control or direction characters");
    // Letters and digits mean ASCII ones. QChar's isLetter and isDigit would also accept the
    // Cyrillic and Arabic rows, so they cannot replace the check.
    const QString date
        = QStringLiteral("the release date holds characters other than letters, digits and commas");
    struct Row
    {
        const char *what;
        QString text;
        // Empty when the text passes; QString compares a null and an empty string as equal, so {}
        // matches either.
        QString fault;
    };
    const std::vector<Row> rows = {
        {"number and date", "5.50 April 26, 2020", {}},
        {"number alone", "5.51", {}},
        {"three parts", "5.51.2 May 1, 2020", {}},
        {"64 characters", "5.51 " + QString(59, 'a'), {}},
        {"65 characters", "5.51 " + QString(60, 'a'), tooLong},
        {"one part", "6 May 2021", noNumber},
        {"an empty part", "5..1", noNumber},
        {"a trailing dot", "5.51.", noNumber},
        {"letters run on", "6.0b1", noNumber},
        {"a comma after the number", "5.50,", noNumber},
        {"empty", "", noNumber},
        {"a tab before the date", "5.51\tMay 1, 2020", control},
        {"a right-to-left override", QString::fromUtf8("5.51 \u202e0202 ,1 yaM"), control},
        {"a left-to-right isolate", QString::fromUtf8("5.51 \u2066May\u2069"), control},
        {"a right-to-left mark", QString::fromUtf8("5.51 May\u200f 1"), control},
        {"a zero-width joiner", QString::fromUtf8("5.51 Ma\u200dy"), control},
        {"a line separator", QString::fromUtf8("5.51 May\u2028You are running"), control},
        {"a no-break space", QString::fromUtf8("5.51\u00a0May"), noNumber},
        {"a slash in the date", "5.51 1/5/2020", date},
        {"Cyrillic letters", QString::fromUtf8("5.51 Ma\u0443 1"), date},
        {"Arabic digits", QString::fromUtf8("5.51 \u0661\u0662"), date},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(versionTextFault(r.text), r.fault);
    }

    // A body that is not UTF-8 is no version, whatever its characters.
    UpdateReply reply {200, QStringLiteral("5.51 May 1, 2020"), {}};
    // The text alone would be offered as newer, 5.51 against 5.50, so only this flag can cause the
    // refusal.
    reply.utf8 = false;
    const UpdateDecision d = decideUpdate(true, reply, running, false, cr);
    EXPECT_EQ(d.outcome, UpdateOutcome::CouldNotCheck);
    EXPECT_EQ(d.message, couldNotCheck("the version file is not UTF-8 text"));
}
