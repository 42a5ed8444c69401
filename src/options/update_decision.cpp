// What the update window tells the user, as a pure function of what the network answered.

#include "options/update_decision.h"
#include "shell/field_values.h"

namespace {

// Digits read at most for each part of a version: more would overflow.
constexpr int maxDigits = 9;

// Reads the digits at text[i...] into value; false when there is none or
// too many.
bool readNumber(const QString &text, qsizetype &i, long &value)
{
    const qsizetype start = i;
    value = 0;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        // Tested before the tenth digit is added, so value never passes 999999999, which fits even
        // where long has 32 bits. Leading zeros count as digits too.
        if (i - start == maxDigits) {
            return false;
        }
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    // Also false for a text such as ".5", where no digit stands at the starting place.
    return i > start;
}

// ASCII only, because QChar::isDigit() would also accept the digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

} // namespace

// The first rule broken gives the reason: length, then invisible characters, then number, then
// date. The text must come trimmed, since a leading blank fails as "no version number", and so
// does an empty text.
QString versionTextFault(const QString &text)
{
    if (text.size() > maxVersionTextLength) {
        return QStringLiteral("the version text is longer than %1 characters")
            .arg(maxVersionTextLength);
    }
    for (const QChar c : text) {
        if (isInvisibleCharacter(c)) {
            return QStringLiteral("the version text holds control or direction characters");
        }
    }
    const QString noNumber = QStringLiteral("the reply is no version number");
    // Digits and dots: at least "major.minor", every part with digits.
    qsizetype i = 0;
    int parts = 0;
    // Each pass reads one part and, if a dot follows, goes on to the next. "5.50" takes two
    // passes; "5." and "5..1" fail in the pass that finds no digit.
    for (;;) {
        const qsizetype start = i;
        while (i < text.size() && isAsciiDigit(text[i])) {
            ++i;
        }
        if (i == start) {
            return noNumber;
        }
        ++parts;
        if (i < text.size() && text[i] == QLatin1Char('.')) {
            ++i;
            continue;
        }
        break;
    }
    if (parts < 2) {
        return noNumber;
    }
    if (i == text.size()) {
        return {};
    }
    // Then a space and the date.
    if (text[i] != QLatin1Char(' ')) {
        return noNumber;
    }
    // Starts past the space. Only the characters are checked, not whether they make a date, so
    // "5.50 soon" passes.
    for (++i; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != QLatin1Char(',')
            && c != QLatin1Char(' ')) {
            return QStringLiteral(
                "the release date holds characters other than letters, digits and commas");
        }
    }
    return {};
}

// Looser than versionTextFault(): it skips leading blanks and leaves unread whatever follows the
// minor number, such as the date.
std::optional<VersionNumber> leadingVersion(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    VersionNumber v;
    if (!readNumber(text, i, v.major) || i >= text.size() || text[i] != QLatin1Char('.')) {
        return std::nullopt;
    }
    ++i;
    // The minor part is a whole number, not a decimal fraction: "5.5" gives 5 and "5.50" gives 50,
    // so 5.50 counts as newer than 5.5.
    if (!readNumber(text, i, v.minor)) {
        return std::nullopt;
    }
    if (i < text.size() && text[i].isLetterOrNumber()) {
        return std::nullopt; // "5.50b" or "5.5a1" is no plain number
    }
    return v;
}

QString couldNotCheckMessage(const QString &reason, const QString &cr)
{
    return QStringLiteral("Could not check for updates (") + reason + QStringLiteral(").") + cr
        + QStringLiteral("Please use a browser to access link.");
}

// The tests run in a fixed order and the first that applies decides, so each later step may rely
// on the earlier ones having passed.
UpdateDecision decideUpdate(bool online, const UpdateReply &reply, const QString &running,
                            bool dark, const QString &cr)
{
    UpdateDecision d;
    d.closeCaption = QStringLiteral("Close");
    // Fills the shared d and returns a copy; the caption stays "Close" and no download is offered.
    const auto couldNotCheck = [&](const QString &reason) {
        d.outcome = UpdateOutcome::CouldNotCheck;
        d.message = couldNotCheckMessage(reason, cr);
        return d;
    };

    if (!online) {
        d.outcome = UpdateOutcome::Offline;
        d.message = QStringLiteral("Web connection was unsuccessful.") + cr
            + QStringLiteral("Please check network or use a browser to access link.");
        return d;
    }
    // Must come before the status test: without an HTTP answer the status is 0 and would be
    // reported as "HTTP status 0".
    if (!reply.failure.isEmpty()) {
        return couldNotCheck(reply.failure);
    }
    // An HTML page (an error page, a moved-address page) in place of the file.
    if (reply.body.contains(QLatin1Char('<'))) {
        d.outcome = UpdateOutcome::BrokenLink;
        d.message = QStringLiteral("There is a problem with the update link.") + cr
            + QStringLiteral("Please use a browser to access link.");
        return d;
    }
    // A 404 with an HTML body has already ended as BrokenLink; one with a plain or empty body gets
    // here and is reported by its number.
    if (reply.status != 200) {
        return couldNotCheck(QStringLiteral("HTTP status ") + QString::number(reply.status));
    }
    if (!reply.utf8) {
        return couldNotCheck(QStringLiteral("the version file is not UTF-8 text"));
    }
    // Drops the line end a text file usually has, which the form check would refuse. The message
    // below shows this same checked text.
    const QString newest = reply.body.trimmed();
    const QString fault = versionTextFault(newest);
    if (!fault.isEmpty()) {
        return couldNotCheck(fault);
    }
    // Can still fail after the form check, which sets no limit on digits per part: "1234567890.1"
    // passes there but has ten digits, one more than readNumber() takes.
    const std::optional<VersionNumber> offered = leadingVersion(newest);
    if (!offered) {
        return couldNotCheck(QStringLiteral("the reply is no version number"));
    }
    const std::optional<VersionNumber> own = leadingVersion(running);
    if (!own) {
        return couldNotCheck(QStringLiteral("the running version is no version number"));
    }

    // Major decides first, minor only when the majors are equal.
    if (*offered > *own) {
        d.outcome = UpdateOutcome::Newer;
        d.message = QStringLiteral("The newest version is ") + newest + cr
            + QStringLiteral("You are running version ") + running + cr + cr
            + QStringLiteral("Download latest version to desktop?");
        d.closeCaption = QStringLiteral("Later");
        d.offerDownload = true;
        return d;
    }
    // Reached for equal versions and also when the running one is newer than the one offered.
    d.outcome = UpdateOutcome::UpToDate;
    d.message = QStringLiteral("You are running version ") + running + cr
        + QStringLiteral("This 64 bit version of Zorva is up to date.");
    if (dark) {
        d.message += cr + QStringLiteral("Currently running in dark mode.");
    }
    return d;
}
