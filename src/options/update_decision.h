#pragma once

// What the update window tells the user after asking the update source for
// the newest version: a pure function of what the network answered, so every
// answer can be checked without a server.
//
// The version file holds the newest release's version text, "5.50 April 26,
// 2020": a version number of digits and dots ("major.minor", maybe more
// parts), then optionally a space and the release date. Only an HTTP 200
// reply in UTF-8 whose trimmed text has that form counts as a version: at most
// 64 characters, the date of ASCII letters, digits, commas and spaces, and no
// control or direction character anywhere, so the server's text cannot
// reorder or flood the window's lines. The numbers are compared as numbers
// (10.0 is newer than 5.50). Anything else, and any request that failed, is
// reported as "could not check" with the reason, never as "up to date"; the
// server's text is shown only when it has passed these checks.

#include <QString>
#include <optional>

// The answer to the version request.
struct UpdateReply
{
    int status = 0; // HTTP status; 0 when no HTTP answer came
    QString body; // the response body, read as UTF-8
    QString failure; // why no answer came (refused, time-out, TLS); empty when one came
    bool utf8 = true; // whether the body was valid UTF-8
};

// The longest version text accepted, in characters.
constexpr int maxVersionTextLength = 64;

// Why a trimmed version text does not have the version file's form; empty
// when it has.
QString versionTextFault(const QString &text);

enum class UpdateOutcome {
    Offline, // no network: no request was made
    BrokenLink, // a web page came back in place of the version file
    UpToDate,
    Newer, // a newer version is on offer: Download shown, Close reads "Later"
    CouldNotCheck, // the request failed or the answer is no version
};

struct UpdateDecision
{
    UpdateOutcome outcome = UpdateOutcome::CouldNotCheck;
    QString message; // lines joined by the given line break
    QString closeCaption; // "Close", or "Later" when a download is offered
    bool offerDownload = false; // the Download button is shown
};

// A version number "major.minor" at the start of a text (leading blanks
// skipped); the number must end at the end of the text, a blank, or a
// character that is neither a letter nor a digit.
struct VersionNumber
{
    long major = 0;
    long minor = 0;
    friend auto operator<=>(const VersionNumber &, const VersionNumber &) = default;
};
std::optional<VersionNumber> leadingVersion(const QString &text);

// The outcome of a check. online: whether the network was connected (when
// not, reply is not looked at); running: the running version text; dark:
// whether the desktop shows the dark appearance; cr: the line break of the
// message (Module1.CR).
UpdateDecision decideUpdate(bool online, const UpdateReply &reply, const QString &running,
                            bool dark, const QString &cr);

// The message of the "could not check" outcome for a reason.
QString couldNotCheckMessage(const QString &reason, const QString &cr);
