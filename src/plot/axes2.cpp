// The y axes of the plot frame and what stands around them:
//   Module1.axes2  p-scale and Log C axes, the colour legend with the fraction
//                  axis at the right of the titration distributions, the species
//                  legend of the Log C plots, the plot title and the Solve marker;
//   Module1.axes3  volts, current and concentration axes with their species
//                  legends, and the fraction axes of the distribution plots;
//   Module1.axes4  the buffer-capacity axis beside the right edge of the frame.
//
// Positions follow the placement conventions of the frame: TW and TH are the
// measured width and line height of the current font; a label right-aligned
// against the frame keeps one blank of gap; a label centred on a tick at y has
// its baseline at y + TH / 4.

#include "plot/core/frame.h"
#include "plot/core/ticks.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"

#include <QColor>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool startsWith(const QString &text, QChar c)
{
    return !text.isEmpty() && text.at(0).toLower() == c.toLower();
}

// Species names are kept for indices 0..9 of a series.
constexpr Integer kLastSpecies = decltype(SharedState::speciesname)::ubound(0);

Integer lastSpeciesIndex(Integer count)
{
    return std::min(count, kLastSpecies);
}

} // namespace

void SharedState::axes2(Graphics &g, QString xtitle, QString ytitle, Single xmin, Single xmax,
                        Single ymin, Single ymax, QString title3)
{
    trackmessage(QStringLiteral("Module1.axes2"));
    const double tl = static_cast<double>(zorva::tickLength(pf));
    const auto TH = [&g] { return g.textHeight(); };
    const auto TW = [&g](const QString &s) { return g.stringWidth(s); };
    const auto leftLabel = [&](const QString &label, double y) {
        g.drawString(label, xw(0) - TW(label + QStringLiteral(" ")), y + TH() * 0.25);
    };

    if (startsWith(ytitle, QLatin1Char('p'))) {
        // ---- p-scale axis: ymax at the top down to 0 at the bottom ----------
        if (itype == 23 || itype == 24) {
            // Titrant label near-black; analyte label blue when both curves show.
            if (ititrant == 1) {
                g.drawString(QStringLiteral(" ") + ytitle, x0, yh(0.5f) - TH() * 0.75);
            }
            if (ititrant + ianalyte == 2) {
                g.setForeColor(QColor(0, 0, 255));
            }
            if (ianalyte == 1) {
                g.drawString(QStringLiteral(" ") + title3, x0, yh(0.5f) + TH() * 1.25);
            }
            g.setForeColor(kNearBlack);
        } else {
            const QString minusLog = symbol_minus + QStringLiteral("log[H+]");
            for (Integer j = 1; j <= no; ++j) {
                if (iDavies(j) == 1 && sameText(ytitle, QStringLiteral("pH"))) {
                    ytitle = minusLog;
                }
            }
            if (sameText(ytitle, minusLog)) {
                g.setTextSize(static_cast<double>(textfontsize - 2));
                subscript(g, ytitle, x0, static_cast<Single>(yh(0.5f) + TH() * 1.25));
                g.setTextSize(static_cast<double>(textfontsize));
            } else {
                subscript(g, QStringLiteral(" ") + ytitle, x0,
                          static_cast<Single>(yh(0.5f) + TH() * 1.25));
            }
        }

        const zorva::YScaleTicks t = zorva::pScaleTicks(ymax);
        for (std::int64_t i = 0; i < t.count; ++i) {
            const double y = yh(t.v(i));
            g.drawLine(xw(0), y, xw(0) + tl, y);
            if (ibord == 3) {
                g.drawLine(xw(1), y, xw(1) - tl, y);
            }
            leftLabel(Str(zorva::pScaleLabel(t, i)), y);
        }

        if (ibord >= 4) {
            // Colour rows of the species fractions, two lines apart and centred
            // on the middle of the frame, right-aligned at the surface's edge.
            const Integer n = nK(no);
            const auto rowY = [&](double j, double shift) {
                return yh(0.5f) + TH() * ((2.0 * j + shift) - static_cast<double>(n));
            };
            for (Integer j = 0; j <= n; ++j) {
                g.setForeColor(paletteColour(*this, j));
                const QString row = title3 + Str(j);
                subscript(g, row,
                          static_cast<Single>(static_cast<double>(canvaswidth)
                                              - TW(row + QStringLiteral(" "))),
                          static_cast<Single>(rowY(static_cast<double>(j), 0.25)));
            }
            g.setForeColor(kNearBlack);
            if (F0prime(no) > 1) {
                // The metal bound by a buffer or another ligand: the symbol with
                // a B a quarter line lower right after it.
                const double j = static_cast<double>(n + 1);
                const double w = static_cast<double>(canvaswidth);
                subscript(g, title3, static_cast<Single>(w - TW(title3 + QStringLiteral("B  "))),
                          static_cast<Single>(rowY(j, 0.25)));
                subscript(g, QStringLiteral("B"),
                          static_cast<Single>(w - TW(QStringLiteral("B  "))),
                          static_cast<Single>(rowY(j, 0.5)));
            }
            // Fraction axis on the right, 1.0 at the top to 0.0 at the bottom.
            for (int k = 0; k <= 10; ++k) {
                const double y = yh(static_cast<Single>(k) / 10.0f);
                g.drawLine(xw(1), y, xw(1) - tl, y);
                g.drawString(QStringLiteral(" ") + Format(1.0 - k / 10.0, QStringLiteral("0.0")),
                             xw(1), y + TH() * 0.25);
            }
        }
    } else if (startsWith(ytitle, QLatin1Char('L'))) {
        // ---- Log C axis: 0 at the top down to -ymax at the bottom -----------
        g.drawString(QStringLiteral(" ") + ytitle, x0, yh(0.5f) + TH() * 0.25);
        const zorva::YScaleTicks t = zorva::logCTicks(ymax);
        for (std::int64_t i = 0; i < t.count; ++i) {
            const double y = yh(t.v(i));
            g.drawLine(xw(0), y, xw(0) + tl, y);
            g.drawLine(xw(1), y, xw(1) - tl, y);
            leftLabel(Str(-t.j(i)), y);
        }

        if (itype >= 21 && itype <= 39) {
            // Species legend right of the frame, one and a half lines per row.
            const auto setRow = [&](const QString &species, Integer row) {
                subscript(
                    g, QStringLiteral(" ") + species, xw(1),
                    static_cast<Single>(yh(0) + TH() * (static_cast<double>(row) * 1.5 + 1.0)));
            };
            Integer row = 0;
            if (itype <= 29) {
                g.setForeColor(kNearBlack);
                setRow(masterion(no), 0);
                row = 1;
            }
            for (Integer k = 1; k <= no; ++k) {
                for (Integer l = 0; l <= lastSpeciesIndex(nK(k)); ++l) {
                    g.setForeColor(paletteColour(*this, l));
                    setRow(speciesname(l, k), row + l);
                }
                row += nK(k) + 1;
                if (constantspeciesvalue(k) > 0) {
                    g.setForeColor(paletteColour(*this, nK(k) + 1));
                    setRow(constantspeciesname(k), row);
                    row += 1;
                }
                row += 1; // an empty row between series
            }
        }
    } else {
        axes3(g, xtitle, ytitle, xmin, xmax, ymin, ymax, title3);
    }

    // ---- Plot title and Solve marker -----------------------------------------
    g.setForeColor(kNearBlack);
    Integer family = -1;
    if (itype >= 1 && itype <= 10) {
        family = 0;
    } else if (itype >= 11 && itype <= 19) {
        family = 1;
    } else if (itype == 21 || itype == 22 || (itype >= 25 && itype <= 28)) {
        family = 2;
    } else if (itype >= 31 && itype <= 39) {
        family = 3;
    } else if (itype == 23 || itype == 24) {
        family = 4;
    }
    if (family >= 0) {
        const QString &title = mytitle(family);
        subscript(g, title, static_cast<Single>(xw(1) - TW(title)), static_cast<Single>(TH()));
    }

    if (icursor == 1) {
        // The line is drawn only where it means something: a plot range that is
        // not empty and a value that maps to a finite place.
        const double value = Val(cursor_pos);
        const Single range = maxx - minx;
        if (std::isfinite(range) && range > 0.0f) {
            const double place = (value - static_cast<double>(minx)) / static_cast<double>(range);
            if (std::isfinite(place)) {
                // Far outside the frame the line is off the surface anyway; the
                // bound keeps the conversion to a Single in range.
                const Single u = static_cast<Single>(std::clamp(place, -1.0e6, 1.0e6));
                g.drawLine(xw(u), yh(0), xw(u), yh(1));
                const QString label = Format(value, QStringLiteral("-0.000"));
                g.drawString(label, xw(u) - TW(label) * 0.5, yh(0) - TH() / 5.0);
            }
        }
    } else if (icursor == 2) {
        g.drawString(cursor_pos, xw(0), yh(0) - TH() / 5.0);
    }
}

void SharedState::axes3(Graphics &g, QString xtitle, QString ytitle, Single xmin, Single xmax,
                        Single ymin, Single ymax, QString title3)
{
    (void)xtitle;
    (void)xmin;
    (void)xmax;
    trackmessage(QStringLiteral("Module1.axes3"));
    const double tl = static_cast<double>(zorva::tickLength(pf));
    const auto TH = [&g] { return g.textHeight(); };
    const auto TW = [&g](const QString &s) { return g.stringWidth(s); };
    const auto leftLabel = [&](const QString &label, double y) {
        g.drawString(label, xw(0) - TW(label + QStringLiteral(" ")), y + TH() * 0.25);
    };
    const auto rightFractionAxis = [&] {
        for (int k = 0; k <= 10; ++k) {
            const double y = yh(static_cast<Single>(k) / 10.0f);
            g.drawLine(xw(1), y, xw(1) - tl, y);
            g.drawString(QStringLiteral(" ") + Format(1.0 - k / 10.0, QStringLiteral("0.0")), xw(1),
                         y + TH() * 0.25);
        }
    };

    if (itype == 33 || itype == 34 || itype == 35 || itype == 36 || itype == 39) {
        // ---- Volts (current, concentration) axis ------------------------------
        zorva::VoltsAxisKind kind = zorva::VoltsAxisKind::Fixed15;
        // The captions stand in the left margin, where the tick labels are too.
        // They keep their place unless they would print over a label; then the
        // whole caption block moves to the nearest gap between labels that holds
        // it, and only where no gap does is a covered label left out (its tick stays).
        struct Caption
        {
            QString text;
            double size, baseline;
        };
        std::vector<Caption> captions;
        const auto caption = [&](Single v) {
            captions.push_back({QStringLiteral(" ") + ytitle, static_cast<double>(textfontsize),
                                yh(v) + TH() * 0.25});
        };
        if (itype == 35 || itype == 39) {
            kind = zorva::VoltsAxisKind::HalfUnit;
            caption(0.45f);
        } else if (itype == 36 && startsWith(ytitle, QLatin1Char('i'))) {
            kind = zorva::VoltsAxisKind::Current;
            g.setTextSize(static_cast<double>(textfontsize) - 3.0 * pf);
            captions.push_back(
                {IUPAC != 0 ? QStringLiteral(" oxidation") : QStringLiteral(" reduction"),
                 g.textSize(), yh(0.43f) + TH() * 0.25});
            g.setTextSize(static_cast<double>(textfontsize));
            caption(0.47f);
        } else if (itype == 36) {
            kind = zorva::VoltsAxisKind::Fixed10;
            caption(0.45f);
        } else {
            caption(0.45f);
        }

        const zorva::VoltsTicks t = zorva::voltsTicks(ymin, ymax, kind);
        // The box a text's letters and digits fill: cap height above the
        // baseline, a comma's tail below it (in pixels of the text size).
        const auto inkBox = [](double x, double baseline, double width, double size) {
            return QRectF(x, baseline - 0.76 * size, width, 0.96 * size);
        };
        const auto labelBox = [&](std::int64_t i) {
            const QString label = Str(t.label(i));
            const double y = yh(t.v(i)) + TH() * 0.25;
            return inkBox(xw(0) - TW(label + QStringLiteral(" ")), y, TW(label), g.textSize());
        };
        const auto captionBoxes = [&](double shift) {
            std::vector<QRectF> boxes;
            for (const Caption &c : captions) {
                g.setTextSize(c.size);
                // One blank of room after a caption keeps it off a label.
                boxes.push_back(
                    inkBox(x0, c.baseline + shift, TW(c.text + QStringLiteral(" ")), c.size));
            }
            g.setTextSize(static_cast<double>(textfontsize));
            return boxes;
        };
        const auto clear = [&](double shift) {
            const std::vector<QRectF> boxes = captionBoxes(shift);
            for (std::int64_t i = 0; i < t.count; ++i) {
                const QRectF label = labelBox(i);
                for (const QRectF &b : boxes) {
                    if (b.intersects(label)) {
                        return false;
                    }
                }
            }
            return true;
        };
        double shift = 0.0;
        if (!clear(0.0)) {
            // Try the shifts that put the caption block just above or just below
            // each label, nearest first.
            std::vector<double> tries;
            const std::vector<QRectF> boxes = captionBoxes(0.0);
            double top = boxes.front().top();
            double bottom = boxes.front().bottom();
            for (const QRectF &b : boxes) {
                top = std::min(top, b.top());
                bottom = std::max(bottom, b.bottom());
            }
            for (std::int64_t i = 0; i < t.count; ++i) {
                const QRectF label = labelBox(i);
                tries.push_back(label.top() - 0.5 - bottom);
                tries.push_back(label.bottom() + 0.5 - top);
            }
            std::sort(tries.begin(), tries.end(),
                      [](double u, double v) { return std::fabs(u) < std::fabs(v); });
            const double limit = yh(1) - yh(0);
            for (const double trial : tries) {
                if (std::fabs(trial) <= limit * 0.25 && clear(trial)) {
                    shift = trial;
                    break;
                }
            }
        }
        for (const Caption &c : captions) {
            g.setTextSize(c.size);
            g.drawString(c.text, x0, c.baseline + shift);
        }
        g.setTextSize(static_cast<double>(textfontsize));
        const std::vector<QRectF> placed = captionBoxes(shift);

        for (std::int64_t i = 0; i < t.count; ++i) {
            const double y = yh(t.v(i));
            g.drawLine(xw(0), y, xw(0) + tl, y);
            if (itype != 34) {
                g.drawLine(xw(1), y, xw(1) - tl, y);
            }
            const QRectF box = labelBox(i);
            const bool covered = std::any_of(placed.begin(), placed.end(),
                                             [&box](const QRectF &c) { return c.intersects(box); });
            if (!covered) {
                leftLabel(Str(t.label(i)), y);
            }
        }
        if (ibord < 4) {
            return;
        }

        const double w = static_cast<double>(canvaswidth);
        if (no == 1) {
            g.setTextSize(static_cast<double>(textfontsize - 2));
            subscript(g, title3, static_cast<Single>(w - TW(title3 + QStringLiteral(" "))),
                      static_cast<Single>(yh(0.5f) + TH() * 0.25));
            g.setTextSize(static_cast<double>(textfontsize));
        }

        // Species legend at the right edge of the surface: empty names close up,
        // rows past 19 are left out.
        const Integer m = itype == 39 ? lastSpeciesIndex(nK(1)) : (itype == 35 ? 7 : 9);
        double skipped = 0.0;
        Integer base = 0;
        for (Integer j = 1; j <= no; ++j) {
            for (Integer l = 0; l <= m; ++l) {
                const QString &species = speciesname(l, j);
                const double r = static_cast<double>(l) - skipped + static_cast<double>(base);
                if (!species.isEmpty() && r < 20.0) {
                    g.setForeColor(paletteColour(
                        *this, static_cast<Integer>(std::fabs(static_cast<double>(l) - skipped))));
                    subscript(g, species,
                              static_cast<Single>(w - TW(species + QStringLiteral(" "))),
                              static_cast<Single>(yh(0) + TH() * (r + 0.5) * 1.5));
                } else {
                    skipped += 1.0;
                }
            }
            base += m + 1;
        }
        g.setForeColor(kNearBlack);
        if (itype != 35 && itype != 39) {
            rightFractionAxis();
        }
        return;
    }

    if (itype >= 21 && itype <= 39) {
        // ---- Fraction axis with the species legend at the right --------------
        g.setTextSize(static_cast<double>(textfontsize - 2));
        g.setForeColor(kNearBlack);
        g.drawString(QStringLiteral(" ") + ytitle, x0, yh(0.54f));
        g.setTextSize(static_cast<double>(textfontsize));
        Integer r = 0;
        for (Integer j = 1; j <= no; ++j) {
            for (Integer l = 0; l <= lastSpeciesIndex(nK(j)); ++l) {
                g.setForeColor(paletteColour(*this, l));
                subscript(
                    g, QStringLiteral(" ") + speciesname(l, j), xw(1),
                    static_cast<Single>(yh(0) + TH() * (static_cast<double>(l + r) * 1.5 + 1.0)));
            }
            r += nK(j) + 2; // one empty row between series
        }
    } else {
        // ---- Fraction axis with the colour legend at the left -----------------
        const Integer n = nK(no);
        const auto rowY = [&](Integer j) {
            return static_cast<Single>(
                yh(0.5f) + TH() * ((2.0 * static_cast<double>(j) + 0.25) - static_cast<double>(n)));
        };
        for (Integer j = 0; j <= n; ++j) {
            g.setForeColor(paletteColour(*this, j));
            subscript(g, QStringLiteral(" ") + ytitle + Str(j), x0, rowY(j));
        }
        if (F0prime(no) > 1) {
            g.setForeColor(kNearBlack);
            subscript(g, QStringLiteral(" ") + ytitle, x0, rowY(n + 1));
        }
    }

    // Fraction axis on the left, ticks on both sides, 1.0 at the top.
    g.setForeColor(kNearBlack);
    for (int k = 0; k <= 10; ++k) {
        const double y = yh(static_cast<Single>(k) / 10.0f);
        g.drawLine(xw(0), y, xw(0) + tl, y);
        g.drawLine(xw(1), y, xw(1) - tl, y);
        leftLabel(Format(1.0 - k / 10.0, QStringLiteral("0.0")), y);
    }
}

void SharedState::axes4(Graphics &g, const QString &title, const QString &topvalue, Single offset)
{
    trackmessage(QStringLiteral("Module1.axes4"));
    const auto TH = [&g] { return g.textHeight(); };
    const auto TW = [&g](const QString &s) { return g.stringWidth(s); };

    // The title hangs down from 0.3 of the frame height, one character per line,
    // centred on a column offset character widths right of the frame.
    g.setTextSize(static_cast<double>(textfontsize) - 2.0 * pf);
    const double c = xw(1) + TW(QStringLiteral("W")) * offset;
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QString ch = title.mid(i, 1);
        g.drawString(ch, c - TW(ch) * 0.5, yh(0.3f) + TH() * static_cast<double>(i + 1));
    }

    g.setTextSize(static_cast<double>(textfontsize) - 4.0 * pf);
    const QString zero = QStringLiteral("0.0");
    if (offset < 0) {
        g.drawString(zero, xw(1) + TW(zero) * offset, yh(1) - TH() * 0.5);
        g.drawString(topvalue, xw(1) + TW(topvalue) * offset, yh(0) + TH());
    } else {
        const double x = xw(1) + TW(QStringLiteral(".")) * offset;
        g.drawString(zero, x, yh(1) + TH() * 0.25);
        g.drawString(topvalue, x, yh(0) + TH() * 0.25);
    }
    g.setTextSize(static_cast<double>(textfontsize));
}
