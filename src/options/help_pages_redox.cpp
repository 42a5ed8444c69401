// The help pages of the precipitation titrations (codes 23 and 24) and of the
// redox plot types (codes 31-39: reduction equilibria, redox titrations, the
// Frost diagram, cyclic voltammetry and the Pourbaix diagram).

#include "options/help_page_builder.h"
#include "options/help_pages.h"
#include "shell/core/plot_types.h"
#include "shell/shared_state.h"

namespace {

using help::PageBuilder;
using help::plain;
using help::shifted;

// A Super piece stands a quarter of the text height up and may be nudged sideways by pieceX when
// it crowds a baseline letter; a Sub piece stands a quarter down and stays exactly where it is
// measured.
constexpr HelpPlace sub = HelpPlace::Sub;
constexpr HelpPlace super = HelpPlace::Super;

// A main string whose blanks keep the places of its raised and lowered pieces,
// each measured on a prefix of the string.
std::vector<HelpPiece> withPieces(const QString &main, std::vector<HelpPiece> pieces)
{
    // The main string carries no measuring text, so it starts at the line's column. As a Baseline
    // piece it is also what pieceX keeps the raised pieces clear of. The vector is taken by value,
    // so the caller's list is left alone.
    pieces.insert(pieces.begin(), plain(main));
    return pieces;
}

// The Nernst equation E = E° - (RT/nF) ln([R]/[O][H+]^y) = E° - (0.05916/n) log(...).
// The measuring texts are kept as they are: some write the proton's charge as
// "+", some as two blanks at the same place.
std::vector<HelpPiece> nernstPieces()
{
    // The fraction places are offsets from the line's own baseline, not from each other. With a
    // text height of 20 and the baseline at 100, a numerator sits at 90, the bar at 94, a
    // denominator at 110 and a superscript inside it at 106.
    const HelpPlace num = HelpPlace::Numerator;
    const HelpPlace den = HelpPlace::Denominator;
    const HelpPlace denSuper = HelpPlace::DenominatorSuper;
    // Works on its own copy of the piece and returns it. The flag is set before a piece is
    // measured, so the measuring text of an italic piece is measured in italics as well.
    auto italic = [](HelpPiece p) {
        p.italic = true;
        return p;
    };
    // Each x is measured from the column, not from the piece before, so widening one part means
    // editing the measuring text of everything to its right. The blanks in the first string hold
    // the raised "o" and the RT/nF fraction, and the two blanks in "[O][H  ]" hold the proton's
    // charge. Measuring on "0.05" puts the "n" under the middle of 0.05916. Both "+" signs are
    // DenominatorSuper, which pieceX doesn't nudge, so their place depends on the measuring text
    // alone.
    return {
        plain(QStringLiteral("E = E   -      ln ")),
        shifted(QStringLiteral("o"), QStringLiteral("E = E"), super),
        italic(shifted(QStringLiteral("RT"), QStringLiteral("E = E  -  "), num)),
        help::bar(QStringLiteral("E = E  -  "), QStringLiteral("E = E  - RT ")),
        italic(shifted(QStringLiteral("nF"), QStringLiteral("E = E  -  "), den)),
        shifted(QStringLiteral("[R]"), QStringLiteral("E = E   -      ln     "), num),
        help::bar(QStringLiteral("E = E   -      ln "),
                  QStringLiteral("E = E   -      ln [O][H+]y")),
        shifted(QStringLiteral("[O][H  ]"), QStringLiteral("E = E   -      ln "), den),
        shifted(QStringLiteral("+"), QStringLiteral("E = E   -      ln [O][H"), denSuper),
        italic(
            shifted(QStringLiteral("y"), QStringLiteral("E = E   -      ln [O][H  ]"), denSuper)),
        shifted(QStringLiteral("= E   -"), QStringLiteral("E = E   -      ln [O][H+]y "),
                HelpPlace::Baseline),
        shifted(QStringLiteral("o"), QStringLiteral("E = E   -      ln [O][H  ]y = E"), super),
        shifted(QStringLiteral("0.05916"), QStringLiteral("E = E   -      ln [O][H+]y = E   - "),
                num),
        help::bar(QStringLiteral("E = E   -      ln [O][H  ]y = E   - "),
                  QStringLiteral("E = E   -      ln [O][H  ]y = E   - 0.05916")),
        italic(shifted(QStringLiteral("n"),
                       QStringLiteral("E = E   -      ln [O][H  ]y = E   - 0.05"), den)),
        shifted(QStringLiteral("log"),
                QStringLiteral("E = E   -      ln [O][H  ]y = E   - 0.05916 "),
                HelpPlace::Baseline),
        shifted(QStringLiteral("[R]"),
                QStringLiteral("E = E   -      ln [O][H  ]y = E   - 0.05916 log    "), num),
        help::bar(QStringLiteral("E = E   -      ln [O][H  ]y = E   - 0.05916 log "),
                  QStringLiteral("E = E   -      ln [O][H  ]y = E   - 0.05916 log [O][H+]y")),
        shifted(QStringLiteral("[O][H  ]"),
                QStringLiteral("E = E   -      ln [O][H  ]y = E   - 0.05916 log "), den),
        shifted(QStringLiteral("+"),
                QStringLiteral("E = E   -      ln [O][H  ]y = E   - 0.05916 log [O][H"), denSuper),
        italic(shifted(QStringLiteral("y"),
                       QStringLiteral("E = E   -      ln [O][H  ]y = E   - 0.05916 log [O][H  ]"),
                       denSuper)),
    };
}

// The sentence on a proton or water on the wrong side of an equation, with the
// raised "+" of H+ and the lowered "2" of H2O.
std::vector<HelpPiece> wrongSideLine()
{
    // Three blanks after the first H hold the "+", two after the second hold the "2". Each
    // measuring text repeats the sentence up to its gap, so a change of wording has to be made in
    // both places.
    return withPieces(
        QStringLiteral("If H   or H  O is on wrong side, use a negative coefficient."),
        {shifted(QStringLiteral("+"), QStringLiteral("If H"), super),
         shifted(QStringLiteral("2"), QStringLiteral("If H   or H"), sub)});
}

// These three sentences serve both the species entry blocks and the titration blocks of
// redoxHelpPage, so a change of wording reaches both.
const QString namesLine = QStringLiteral("Names will then add to the reaction equations.");
const QString coefficientsLine = QStringLiteral("Fill in the coefficients and the voltages.");
const QString constantPHLine
    = QStringLiteral("pH is a constant from added strong acid, strong base or buffer.");

// The rate constants k with their subscript e or c 0.2 line steps below the line.
HelpPiece rateSub(const QString &letter, const QString &measure)
{
    // LineSub drops by a share of the line step, where Sub uses the text height. For a height of
    // 16 the step is 17, so the letter lies 3.4 pixels below the baseline instead of 4. lineShifts
    // treats the two alike when it keeps raised pieces of the next line clear.
    return shifted(letter, measure, HelpPlace::LineSub);
}

// Appends its blocks below b's current line, in b's current column. Entered with n at 5.5, the
// first line lands at 7 and the last at 29, because each block starts 1.5 further down and its
// lines are 1 apart.
void voltammetryBlocks(PageBuilder &b)
{
    // Read from the shared state each time the page is built, so the text shows the value held at
    // that moment.
    const QString degree = Module1.symbol_degree;
    b.block(
        "voltammetry", HelpStyle::Plain,
        {QStringLiteral("The voltage is varied according to the scan settings. The initial or "),
         QStringLiteral("rest potential should be a voltage where the initial species is the"),
         QStringLiteral("primary one in the distribution diagram. The voltage runs from the"),
         QStringLiteral("initial value to one extreme, then to the other, and back again."),
         QStringLiteral("When the scan starts at one end, the scan direction does not matter.")});
    // A block has a single style, so the italic sentence needs a call of its own, which also sets
    // it off by 1.5 line steps.
    b.block("voltammetry", HelpStyle::Italic,
            {QStringLiteral("The current depends on the Nernst equation and the rate constants.")});
    b.block("voltammetry", HelpStyle::Plain,
            {QStringLiteral("In the polarographic convention, potentials become more negative"),
             QStringLiteral("along the positive x-axis, with reduction currents positive along y."),
             QStringLiteral("IUPAC defines oxidation current as positive, rotating the graph 180")
                 + degree + QStringLiteral(".")});
    // The degree sign is an ordinary character in the text here, not a raised piece, so block() is
    // enough and nothing has to be measured.
    b.block(
        "voltammetry", HelpStyle::Plain,
        {QStringLiteral(
             "Normally you plot i(V), but you can select V(t) to graph the voltage as a"),
         QStringLiteral("function of time, or C(x) to graph the chemical concentrations as a"),
         QStringLiteral("function of the distance from the electrode. Far from the electrode"),
         QStringLiteral("the concentrations match the bulk solution. Ideally the redox product"),
         QStringLiteral("stays near the electrode, so the return scan has a peak as high as"),
         QStringLiteral("the forward scan, and E") + degree
             + QStringLiteral(" lies halfway between the two peaks.")});
    // These three strings are used twice: as the start of a line and as the measuring text of the
    // subscript that follows their final "k". Each must therefore end exactly at that "k"; the
    // blanks and the rest of the sentence are added where the line is built.
    const QString decay = QStringLiteral(
        "k   is the first-order rate of chemical decomposition with half-life (ln 2)/k");
    const QString faster = QStringLiteral("faster scans make the electron transfer rate k");
    const QString slower = QStringLiteral("and slower scans the chemical decomposition rate k");
    // Lines with subscripts need pieceBlock, so the two lines without them are wrapped as lists of
    // one plain piece. The decay line has two subscripts, one after its opening "k" and one after
    // the "k" of the half-life.
    b.pieceBlock(
        "voltammetry", HelpStyle::Plain,
        {withPieces(
             QStringLiteral(
                 "k   is the electron transfer rate. Change by factors of ten to see an effect."),
             {rateSub(QStringLiteral("e"), QStringLiteral("k"))}),
         withPieces(decay + QStringLiteral("  ."),
                    {rateSub(QStringLiteral("c"), QStringLiteral("k")),
                     rateSub(QStringLiteral("c"), decay)}),
         {plain(QStringLiteral(
             "Non-zero values mean the redox product is not chemically stable. The "))},
         {plain(QStringLiteral("effect of the rate constants depends on the voltage scan rate:"))},
         withPieces(faster + QStringLiteral("   more important,"),
                    {rateSub(QStringLiteral("e"), faster)}),
         withPieces(slower + QStringLiteral("   more important."),
                    {rateSub(QStringLiteral("c"), slower)})});
}

} // namespace

// Takes no plot code because the page is the same for each code that leads here. Its lines stay in
// the builder's default left column, at n = 1, 2.5, 4 and 5.5, and are placed with line()
// directly, so n has to be advanced by hand before each one.
HelpPage solubilityHelpPage()
{
    PageBuilder b;
    b.n = 1;
    b.line(withPieces(QStringLiteral("K   are the equilibrium constants for solids dissolving."),
                      {shifted(QStringLiteral("s"), QStringLiteral("K"), sub)}),
           QStringLiteral("constants"));
    b.n += 1.5;
    b.line(withPieces(QStringLiteral("PbCl    is an example:"),
                      {shifted(QStringLiteral("2"), QStringLiteral("PbCl"), sub)}),
           QStringLiteral("lead chloride"));
    // PbCl2(s) = Pb+2 + 2 Cl- so Ks = [Pb+2][Cl-]^2
    b.n += 1.5;
    // Kept in a variable because the whole string is also the measuring text of the closing
    // exponent, which has to land just after the last bracket.
    const QString salt = QStringLiteral("PbCl  (s) = Pb     + 2 Cl      so K   = [Pb    ][Cl ]");
    // Each measuring text must be an exact prefix of salt. Adding a blank after "Pb", for example,
    // means adding it to the prefixes of all the later pieces too, or they drift off their gaps.
    // The last "2" is the exponent of the chloride concentration, since one unit of the salt
    // releases two chloride ions.
    b.line(
        withPieces(
            salt,
            {shifted(QStringLiteral("2"), QStringLiteral("PbCl"), sub),
             shifted(QStringLiteral("+2"), QStringLiteral("PbCl  (s) = Pb"), super),
             shifted(QStringLiteral("-"), QStringLiteral("PbCl  (s) = Pb     + 2 Cl"), super),
             shifted(QStringLiteral("s"), QStringLiteral("PbCl  (s) = Pb     + 2 Cl      so K"),
                     sub),
             shifted(QStringLiteral("+2"),
                     QStringLiteral("PbCl  (s) = Pb     + 2 Cl      so K   = [Pb"), super),
             shifted(QStringLiteral("-"),
                     QStringLiteral("PbCl  (s) = Pb     + 2 Cl      so K   = [Pb    ][Cl"), super),
             shifted(QStringLiteral("2"), salt, super)}),
        QStringLiteral("solubility product"));
    b.n += 1.5;
    b.line({plain(QStringLiteral("The analyte is in the flask and the titrant is in the buret."))},
           QStringLiteral("analyte and titrant"));
    return b.page;
}

// Three fixed lines come first in the left column, then the prose blocks in a narrower margin. The
// tests below are independent, not alternatives, so a page can collect several blocks, and their
// order in the code is their order down the page.
HelpPage redoxHelpPage(qint64 itype)
{
    const zorva::PlotType &type = zorva::plotType(itype);
    // True when the plot takes its input through the E window; it gates the advice on listing
    // species and some of the result texts.
    const bool species = type.input == zorva::InputWindow::E;
    const bool titration = zorva::isRedoxTitration(itype);
    PageBuilder b;

    b.n = 1;
    // The sentence is split at the electron's charge. "on the left." is a second Baseline piece
    // measured after "e- ", so it follows the raised minus directly instead of relying on blanks
    // in the main string.
    b.line(withPieces(
               QStringLiteral("E   are the standard reduction potentials with e"),
               {shifted(QStringLiteral("o"), QStringLiteral("E"), super),
                shifted(QStringLiteral("-"),
                        QStringLiteral("Eo are the standard reduction potentials with e"), super),
                shifted(QStringLiteral("on the left."),
                        QStringLiteral("Eo are the standard reduction potentials with e- "),
                        HelpPlace::Baseline)}),
           QStringLiteral("constants"));
    b.n += 1.5;
    b.line(withPieces(
               QStringLiteral("O + y H   + n e   = R + z H  O"),
               {shifted(QStringLiteral("+"), QStringLiteral("O + y H"), super),
                shifted(QStringLiteral("-"), QStringLiteral("O + y H   + n e"), super),
                shifted(QStringLiteral("2"), QStringLiteral("O + y H   + n e   = R + z H"), sub)}),
           QStringLiteral("half reaction"));
    // A step of 2 instead of the usual 1.5 gives the numerators, which rise half a text height
    // above the line, more room below the half reaction. The equation lands at n = 4.5.
    b.n += 2;
    b.line(nernstPieces(), QStringLiteral("Nernst"));

    // Set outright, not added: one step below the Nernst line. The first block adds its own 1.5
    // and so starts at 7, clear of the denominators. A line inserted above does not move this
    // value, so it would have to be raised by hand.
    b.n = 5.5;
    // Affects only lines added from here on; the lines above already carry their own column.
    b.column = help::redoxProseColumn;
    if (species) {
        // With n at 5.5 these lines fall at 7, 8, 9 and 10, and the constant pH line after them at
        // 11.5.
        b.pieceBlock(
            "species entry", HelpStyle::Plain,
            {{plain(QStringLiteral("List species from lowest to highest oxidation state."))},
             {plain(namesLine)},
             {plain(coefficientsLine)},
             wrongSideLine()});
        b.block("constant pH", HelpStyle::Plain, {constantPHLine});
    }
    if (species && type.style == zorva::PlotStyle::LogConc) {
        b.block("mass balance", HelpStyle::Plain,
                {QStringLiteral("Moles/liter is the total for the mass balance equation.")});
    }
    if (titration) {
        // The two lists run in opposite directions because each follows its reaction: a reductant
        // climbs in oxidation state as it is oxidized, and an oxidant descends as it is reduced.
        b.block("titration species", HelpStyle::Plain,
                {QStringLiteral("For the reductant being oxidized,"),
                 QStringLiteral("list species from lowest to highest oxidation state.")});
        b.block("titration species", HelpStyle::Plain,
                {QStringLiteral("For the oxidant being reduced,"),
                 QStringLiteral("list species from highest to lowest oxidation state.")});
        b.pieceBlock("titration species", HelpStyle::Plain,
                     {{plain(namesLine)}, {plain(coefficientsLine)}, wrongSideLine()});
        b.block("titration species", HelpStyle::Plain, {constantPHLine});
    }
    if (type.axes == zorva::AxisKind::Frost) {
        b.block("Frost", HelpStyle::Italic,
                {QStringLiteral("The plotted points will show the relative free energies of"),
                 QStringLiteral("each species; the most stable oxidation state is the lowest.")});
        // On a Frost diagram the height is a free energy per electron charge and the x-axis the
        // oxidation state, so the slope is a voltage. Points at (0, 0) and (2, 0.68) give 0.34,
        // the standard potential of that two-electron step.
        b.block("Frost", HelpStyle::Italic,
                {QStringLiteral("The slope of the line connecting any two points is E")
                     + Module1.symbol_degree + QStringLiteral(" for"),
                 QStringLiteral("the half reaction involving those two species.")});
        b.block("Frost", HelpStyle::Plain,
                {QStringLiteral("The more reduced species occur at the left and the more"),
                 QStringLiteral("oxidized species occur at the right.")});
        b.block("Frost", HelpStyle::Plain,
                {QStringLiteral("It is often useful to overlay two plots with different pH to"),
                 QStringLiteral("see the changes in relative stabilities between acid and base.")});
    }
    if (type.family == zorva::PlotFamily::Voltammetry) {
        voltammetryBlocks(b);
    }
    if (species && type.solve == zorva::SolveKind::Fractions) {
        b.block("chosen voltage", HelpStyle::Italic,
                {QStringLiteral(
                    "The fraction of each species at the chosen voltage will be calculated.")});
    }
    // Unlike the log concentration text below, this depends on the plot style alone, not on the
    // input window. The sides follow from the Nernst equation: a higher voltage favours the
    // oxidized form.
    if (type.style == zorva::PlotStyle::Distribution) {
        b.block(
            "distribution", HelpStyle::Italic,
            {QStringLiteral(
                 "The plotted lines will show the relative amount of each solution species"),
             QStringLiteral("as a function of the voltage, with the more reduced species at the"),
             QStringLiteral("left and the more oxidized species at the right.")});
    }
    // The same condition as for the mass balance block, tested again because that block is advice
    // on input and belongs higher on the page. A solid plots at zero because its activity is taken
    // as 1, and log 1 = 0.
    if (species && type.style == zorva::PlotStyle::LogConc) {
        b.block(
            "log concentration", HelpStyle::Italic,
            {QStringLiteral("The plotted lines will show log(concentration) of each species as"),
             QStringLiteral(
                 "a function of the voltage. The log(concentration) of a solid is zero."),
             QStringLiteral("The more reduced species are at the left and the more oxidized"),
             QStringLiteral("species are at the right.")});
    }
    if (titration) {
        b.block(
            "titration", HelpStyle::Italic,
            {QStringLiteral("The plotted lines will show the voltage of the solution versus the "),
             QStringLiteral(
                 "specified reference electrode as a function of the fraction titrated."),
             QStringLiteral("Click on mL and give the molarities of the solutions to instead"),
             QStringLiteral("show mL titrant added on the x-axis.")});
    }
    // The shared text says the lines will "also" show the species, so this block has to come after
    // the general titration block.
    if (titration && type.style == zorva::PlotStyle::TitrationDistribution) {
        b.block("titration distribution", HelpStyle::Italic,
                {help::titrationDistribution1, help::titrationDistribution2});
    }
    if (type.family == zorva::PlotFamily::Pourbaix) {
        b.block(
            "Pourbaix", HelpStyle::Plain,
            {QStringLiteral("Name the element and the species to be plotted. The order"),
             QStringLiteral("does not matter; the names will appear in the reaction equations.")});
        // A negative coefficient moves a species across the equation: -1 on the left means the
        // same as 1 on the right.
        b.block(
            "Pourbaix", HelpStyle::Plain,
            {QStringLiteral("Fill in the reaction coefficients. Use negative coefficients if a"),
             QStringLiteral("species belongs on the other side of the chemical equation.")});
        b.block("Pourbaix", HelpStyle::Plain,
                {QStringLiteral("Fill in the voltages for the standard reduction reaction.")});
        b.block(
            "Pourbaix", HelpStyle::Italic,
            {QStringLiteral("The plotted areas show the primary species at that voltage and pH.")});
    }
    // Comes last, whichever blocks were chosen above, so the bold line closes the page 1.5 steps
    // below them.
    help::exampleBlock(b);
    return b.page;
}
