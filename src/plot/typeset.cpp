// Chemical text: Module1.cpos, Module1.subscript, Module1.formulacharge and
// Module1.label.
//
// Typesetting conventions (users type formulas in them, stored texts and the
// built-in examples rely on them):
//   - a text that starts with ":" is drawn plain, without the ":";
//   - otherwise every blank-separated word is set by itself: a word with a "."
//     and no sign is drawn plain (0.01), a word with a "\" is drawn plain without
//     its first character (\3 draws 3), any other word character by character:
//     digits and signs before the word's charge sign are lowered a quarter of the
//     text height (counts), the charge sign and the digits and signs after it are
//     raised a quarter (charge). The charge sign is the first "+", or the first
//     "-" when the word has no "+".
//   - every piece is placed at the plain width of the text before it, so a
//     typeset text takes the room of the same text drawn plain.

#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Code units taken by the character that starts at index i of text: a surrogate
// pair is one character, so that it is never drawn or removed by halves.
qsizetype charLength(const QString &text, qsizetype i)
{
    if (i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
        return 2;
    }
    return 1;
}

// The first n characters of text (n = 1 or 2), surrogate pairs kept whole.
QString firstChars(const QString &text, int n)
{
    qsizetype end = 0;
    for (int i = 0; i < n && end < text.size(); ++i) {
        end += charLength(text, end);
    }
    return text.left(end);
}

bool isCountOrSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-')
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// One drawn piece of a typeset text: a substring of the plain text, drawn
// `shift` quarter lines below the baseline (+1 lowered, -1 raised, 0 on it).
struct Piece
{
    qsizetype offset;
    qsizetype length;
    int shift;
};

// Largest charge magnitude formulacharge gives back; a formula such as X+1e30
// would otherwise overflow the conversion to a whole number.
constexpr double maxCharge = 1.0e9;

} // namespace

Integer SharedState::cpos(const QString &text, const QString &characters, Integer start)
{
    const Integer length = text.size();
    // Positions count from 1; a start before the first character searches the whole text.
    const Integer first = std::max<Integer>(start, 1);
    if (first > length) {
        return 0;
    }
    for (const QChar c : characters) {
        const QChar folded = c.toCaseFolded();
        for (Integer i = first; i <= length; ++i) {
            const QChar t = text.at(static_cast<qsizetype>(i - 1));
            if (t == c || t.toCaseFolded() == folded) {
                return i;
            }
        }
    }
    return 0;
}

void SharedState::subscript(Graphics &g, const QString &text, Single x, Single y)
{
    const QString plus_minus = QStringLiteral("+-");
    if (cpos(text, QStringLiteral(":"), 1) == 1) {
        g.drawString(text.mid(1), x, y);
        return;
    }

    // The words as they are set, each followed by one blank: every piece is drawn
    // at x plus the plain width of this text before it.
    QString plain;
    std::vector<Piece> pieces;
    for (QString word : text.split(QLatin1Char(' '))) {
        const qsizetype offset = plain.size();
        if (word.contains(QLatin1Char('.')) && cpos(word, plus_minus, 1) == 0) {
            pieces.push_back({offset, word.size(), 0});
        } else if (word.contains(QLatin1Char('\\'))) {
            word.remove(0, charLength(word, 0));
            if (!word.isEmpty()) {
                pieces.push_back({offset, word.size(), 0});
            }
        } else {
            const Integer s = cpos(word, plus_minus, 1);
            qsizetype step = 1;
            for (qsizetype i = 0; i < word.size(); i += step) {
                step = charLength(word, i);
                const Integer j = i + 1;
                int shift = 0;
                if (isCountOrSign(word.at(i))) {
                    shift = (s == 0 || s > j) ? 1 : -1;
                }
                pieces.push_back({offset + i, step, shift});
            }
        }
        plain += word;
        plain += QLatin1Char(' ');
    }
    // Nothing can be placed from a left edge that is not a number.
    if (pieces.empty() || !std::isfinite(x)) {
        return;
    }

    const double quarter = 0.25 * g.textHeight();
    // Each piece is placed at x plus the plain width of the text before it,
    // measured from an anchor: a piece boundary whose place is known. The
    // anchor moves on whenever it lies more than kAnchorStep code units behind,
    // so that a piece costs one measurement of a bounded length however long
    // the text is; a text shorter than that is measured from its start, with
    // every kerning pair. Stretches wholly left of the surface are skipped a
    // whole step at a time and pieces beyond its right side are not measured
    // at all. The margin covers glyphs that reach beyond their advance
    // (italics, accents).
    constexpr qsizetype kAnchorStep = 128;
    const double margin = 2.0 * g.textHeight() + g.textSize();
    const double leftLimit = -margin;
    const double rightLimit = g.width() + margin;
    qsizetype anchor = 0; // code units of plain before the anchor
    double anchorX = static_cast<double>(x);
    const auto widthFromAnchor = [&](qsizetype offset) {
        return offset > anchor ? g.stringWidth(plain.mid(anchor, offset - anchor)) : 0.0;
    };
    std::size_t first = 0;
    while (first < pieces.size()) {
        // The piece boundary a step further on (or the end of the text).
        std::size_t next = first;
        while (next < pieces.size() && pieces[next].offset < anchor + kAnchorStep) {
            ++next;
        }
        const qsizetype end = next < pieces.size() ? pieces[next].offset : plain.size();
        const double stretch = widthFromAnchor(end);
        if (next >= pieces.size() || anchorX + stretch >= leftLimit) {
            break;
        }
        anchor = end;
        anchorX += stretch;
        first = next;
    }
    // Every visible piece takes at least a pixel unless it has no width at all
    // (combining accents); a pile of those is cut off at as many pieces as the
    // surface has pixel columns, twice over.
    const auto most = static_cast<std::size_t>(2.0 * std::max(0.0, rightLimit - leftLimit));
    std::size_t drawn = 0;
    for (std::size_t i = first; i < pieces.size() && drawn < most; ++i) {
        const Piece &piece = pieces[i];
        const double px = anchorX + widthFromAnchor(piece.offset);
        if (px > rightLimit) {
            break;
        }
        if (piece.offset - anchor >= kAnchorStep) {
            anchor = piece.offset;
            anchorX = px;
        }
        if (px + g.stringWidth(plain.mid(piece.offset, piece.length)) < leftLimit) {
            continue; // still left of the surface
        }
        ++drawn;
        g.drawString(plain.mid(piece.offset, piece.length), px,
                     static_cast<double>(y) + piece.shift * quarter);
    }
}

Integer SharedState::formulacharge(const QString &formula)
{
    const Integer s = cpos(formula, QStringLiteral("+-"), 1);
    if (s == 0) {
        return 0;
    }
    const auto at = static_cast<qsizetype>(s);
    const double sign = Val(formula.mid(at - 1, 1) + QLatin1Char('1'));
    const double v = Val(formula.mid(at));
    if (v > 0) {
        return static_cast<Integer>(std::trunc(sign * std::min(v, maxCharge)));
    }
    return static_cast<Integer>(sign);
}

void SharedState::label(Graphics &g, const QString &caption1, Integer count1,
                        const QString &caption2, Integer count2, Integer logflag)
{
    const QString prefixes[2] = {QString(), QStringLiteral("Log ")};
    // The stored log flags are 0 and 1; any other set flag reads as "log" too.
    const QString &prefix = prefixes[logflag != 0 ? 1 : 0];
    const double th = g.textHeight();
    const auto h = static_cast<Integer>(std::trunc(th));

    // Row r has its baseline at h + 35·r. Rows wholly outside the surface are not
    // drawn, so that an absurd count cannot keep the routine busy.
    const auto rowMin = static_cast<Integer>(std::floor((-2.0 * th - 35.0 - h) / 35.0));
    const auto rowMax = static_cast<Integer>(std::ceil((g.height() + 2.0 * th + 35.0 - h) / 35.0));

    // Caption c in row r: prefix and first character on the line, the second
    // character 3 px below it, the rest followed by the row number (lowered by
    // the typesetting).
    const auto caption = [&](const QString &c, Integer row, bool numbered, Integer k) {
        const auto y = static_cast<Single>(h + 35 * row);
        const QString one = firstChars(c, 1);
        const QString two = firstChars(c, 2);
        subscript(g, prefix + one, 15.0f, y);
        subscript(g, two.mid(one.size()), static_cast<Single>(15.0 + g.stringWidth(prefix + one)),
                  y + 3.0f);
        subscript(g, c.mid(two.size()) + (numbered ? Str(k) : QString()),
                  static_cast<Single>(15.0 + g.stringWidth(prefix + two)), y);
    };

    if (count1 == 1) {
        g.setBold(true);
        if (!caption1.isEmpty()) {
            caption(caption1, 1, false, 0);
        }
        g.setBold(false);
    } else {
        for (Integer i = std::max<Integer>(1, rowMin); i <= std::min(count1, rowMax); ++i) {
            caption(caption1, i, true, i);
        }
    }

    // The second group starts below the first; a count far beyond any surface is
    // held where the rows' arithmetic cannot overflow.
    const Integer before
        = std::clamp<Integer>(count1, -1'000'000'000'000'000, 1'000'000'000'000'000);
    if (count2 == 1) {
        g.setBold(true);
        if (before + 1 >= rowMin && before + 1 <= rowMax) {
            caption(caption2, before + 1, false, 0);
        }
        g.setBold(false);
    } else {
        for (Integer j = std::max<Integer>(1, rowMin - before);
             j <= std::min(count2, rowMax - before); ++j) {
            caption(caption2, before + j, true, j);
        }
    }
}
