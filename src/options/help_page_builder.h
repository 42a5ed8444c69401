#pragma once

// The helpers the page files share to build their pages line by line; only
// the help page sources include this.

#include "options/help_pages.h"

#include <initializer_list>

namespace help {

inline HelpPiece plain(const QString &text)
{
    return {text, QString(), HelpPlace::Baseline, false, QString()};
}

// A raised or lowered piece at the column plus the width of measure.
inline HelpPiece shifted(const QString &text, const QString &measure, HelpPlace place)
{
    return {text, measure, place, false, QString()};
}

// A fraction bar from the end of measure to the end of measureEnd.
inline HelpPiece bar(const QString &measure, const QString &measureEnd)
{
    return {QString(), measure, HelpPlace::Bar, false, measureEnd};
}

class PageBuilder
{
public:
    HelpPage page;
    double n = 1;
    int column = leftColumn;

    void line(const std::vector<HelpPiece> &pieces, const QString &block,
              HelpStyle style = HelpStyle::Plain, int at = -1)
    {
        page.push_back({n, at < 0 ? column : at, style, pieces, block});
    }

    // A block of prose lines, 1.5 below the last line drawn, its lines 1 apart.
    void block(const char *name, HelpStyle style, std::initializer_list<QString> lines)
    {
        std::vector<std::vector<HelpPiece>> pieced;
        for (const QString &text : lines) {
            pieced.push_back({plain(text)});
        }
        pieceBlock(name, style, pieced);
    }

    // The same for lines that carry raised or lowered pieces.
    void pieceBlock(const char *name, HelpStyle style,
                    const std::vector<std::vector<HelpPiece>> &lines)
    {
        n += 1.5;
        bool first = true;
        for (const std::vector<HelpPiece> &pieces : lines) {
            if (!first) {
                n += 1;
            }
            first = false;
            line(pieces, QString::fromLatin1(name), style);
        }
    }
};

// Text of the blocks that several pages share.
inline const QString titrationDistribution1
    = QStringLiteral("The plotted lines will also show the relative amount of each");
inline const QString titrationDistribution2 = QStringLiteral("species during the titration.");

inline void exampleBlock(PageBuilder &b)
{
    b.block("example", HelpStyle::Bold,
            {QStringLiteral("Example will supply some typical values.")});
}

} // namespace help
