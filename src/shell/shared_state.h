#pragma once

// The state that every window and routine of Zorva shares: equilibrium series,
// field texts, fraction work arrays, plot frame, options, texts and the open
// flags of the floating windows. There is exactly one instance, Module1.
//
// Element types: Integer = std::int64_t, Single = float, Double = double,
// String = QString, Colour = QColor. Arrays have inclusive upper bounds and the
// series index (0..20, 0 being the auxiliary buffer / other-ligand series) last.

#include "shell/checked_array.h"
#include "shell/core/scalar_types.h"
#include "shell/form_store.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>

class QAction;
class Graphics;

template<int... U> using IntegerArray = CheckedArray<Integer, U...>;
template<int... U> using SingleArray = CheckedArray<Single, U...>;
template<int... U> using DoubleArray = CheckedArray<Double, U...>;
template<int... U> using StringArray = CheckedArray<QString, U...>;
template<int... U> using ColourArray = CheckedArray<QColor, U...>;

class SharedState
{
public:
    SharedState();

    // ---- Series bookkeeping and plot type -------------------------------------
    Integer no = 0; // series in the overlay set, 1..20
    Integer no2 = 0; // series shown in the input window, 1..no
    Integer io = 0; // 1 after Overlay, 0 after Run
    Integer itype = 0; // plot type code 0..60
    IntegerArray<20> ab; // +1 strong base / log conc style, -1 strong acid / distribution
    IntegerArray<20> iDavies; // 1 = Davies activity corrections for series s
    SingleArray<20> ionicstrength; // ionic strength of series s
    IntegerArray<20> nK; // number of constants or equations of series s

    // ---- Acid-base series data ---------------------------------------------
    SingleArray<6, 20> Ka; // Ka(j, s), j = 1..6; 0 = no value
    DoubleArray<20> Kw; // water autoionisation constant
    IntegerArray<20> Kalog; // 1 = constants typed as log10 K
    SingleArray<20> C; // analyte or total concentration, mol/L
    SingleArray<20> B; // titrant concentration, mol/L
    SingleArray<20> mL; // initial analyte volume, mL
    IntegerArray<20> chargeH; // charge of the fully protonated acid
    IntegerArray<20> counter; // spectator ion charge
    DoubleArray<20> H; // [H+], mol/L
    Integer iKw = 0; // 1 = include water in acid-base plots
    Integer ibuffercap = 0; // 1 = draw the buffer capacity curve

    // ---- Metal-ligand series data ------------------------------------------
    DoubleArray<6, 20> Kf; // stepwise formation constants Kf(j, s)
    IntegerArray<20> Kflog;
    SingleArray<20> CM; // metal concentration, mol/L
    SingleArray<20> CL; // ligand concentration, mol/L
    IntegerArray<20> chargeM;
    IntegerArray<20> chargeL;
    IntegerArray<20> chargeB; // never written; printed by the keep record
    IntegerArray<20> pLog; // 1 = the chosen free-ligand field holds pL
    SingleArray<20> L; // free ligand [L], mol/L
    SingleArray<20> aN; // fully deprotonated fraction of the free ligand
    DoubleArray<20> F0prime; // side-reaction formation function of the metal

    // ---- Master-ion and precipitation series data --------------------------
    SingleArray<3, 10, 20>
        Ks; // Ks(k, i, s): 0 weight, 1 K, 2 master-ion exponent, 3 constant-species exponent
    IntegerArray<20> Kslog;
    StringArray<20> masterion;
    StringArray<20> constantspeciesname;
    SingleArray<20> constantspeciesvalue;
    Integer ianalyte = 0; // precipitation titrations: plot the analyte curve
    Integer ititrant = 0; // precipitation titrations: plot the titrant curve

    // ---- Redox, voltammetry and Pourbaix series data -----------------------
    SingleArray<3, 7, 20>
        EE; // EE(k, j, s): 0 E° V, 1 electrons, 2 H+ coefficient, 3 H2O coefficient
    SingleArray<3, 6, 20> ER; // redox titration couples, same quantities
    SingleArray<3, 7, 20> EH; // Pourbaix reactions: 0 E° V, 1 e-, 2 master ion, 3 other reactant
    SingleArray<20> pH;
    SingleArray<20> ref; // reference electrode potential, V
    IntegerArray<20> ior; // 0 = reductant in the flask, 1 = reductant is the titrant
    IntegerArray<20> nK2; // number of oxidant couples
    IntegerArray<20> iMs; // 1 = species 1 is a solid
    StringArray<9, 20> speciesname;
    Integer icyclic = 0; // 0 current vs E, 1 E vs time, 2 concentration profiles
    Integer icxbutton = 0;
    Integer IUPAC = 0;

    // ---- Results and fraction work arrays ----------------------------------
    DoubleArray<6> a; // alpha fractions of the last alpha call
    DoubleArray<6> d; // delta fractions of the last delta call
    DoubleArray<7> p; // redox fractions of the last rhoE / rhoR call
    SingleArray<10> f; // Davies activity coefficients by absolute charge
    Double D0 = 0.0; // dissociation function of the last alpha call
    Double F0 = 0.0; // formation function of the last delta call
    SingleArray<20> nH; // protons lost per formula
    SingleArray<20> nL; // mean ligands per metal
    StringArray<8, 20> HA;
    QString cursor_pos; // text of the solved or chosen x position, or the failure message
    Integer icursor = 0; // 0 none, 1 line at cursor_pos, 2 cursor_pos drawn as a message

    // ---- Refused forms (shell/form_store.h) --------------------------------
    // 1 while series s holds a form the user applied; Clear sets it to 0, so
    // that a refused form typed after it draws and answers nothing.
    IntegerArray<20> formTaken;
    // The refused fields of each window's last refused Apply, by series.
    RefusedForms refusedForms;

    // ---- Field-text arrays: texts exactly as typed --------------------------
    StringArray<13, 20> Katext;
    StringArray<15, 20> Kftext;
    StringArray<12, 20> Kfbtext;
    StringArray<4, 20> Kstext;
    StringArray<5, 9, 20> Ktext;
    StringArray<5, 8, 20> EEtext;
    StringArray<5, 8, 20> ERtext;
    StringArray<5, 9, 20> EHtext;
    StringArray<16, 20> cyclic;
    StringArray<3> KBStext;

    // ---- Data-set names and plot titles, by plot family index ---------------
    StringArray<6> name;
    StringArray<4> mytitle;

    // ---- Plot frame and drawing state ---------------------------------------
    Integer canvaswidth = 0; // pixels of the current drawing surface
    Integer canvasheight = 0;
    Integer bord = 0; // border unit, pixels
    Integer textfontsize = 0; // plot text size, pixels
    Integer ibord = 0;
    Single ybord = 0.0f;
    Single x0 = 0.0f;
    Single y0 = 0.0f;
    Integer w0 = 0;
    Integer h0 = 0;
    Single pf = 0.0f; // drawing scale factor
    Single maxx = 0.0f;
    Single minx = 0.0f;
    Single maxy = 0.0f;
    Single miny = 0.0f;
    Integer iscale = 0; // 0 wide, 1 narrow y range of Log C plots
    Integer iprint = 0;
    Integer itogglewhite = 0;
    QString psettings;
    ColourArray<15> kolor;

    // ---- Options -----------------------------------------------------------
    Integer ires = 0;
    Integer linethickness = 0;
    Integer ifont = 0;
    Integer ipf = 0;
    Integer istamp = 0;
    Integer isilent = 0;
    bool track = false;
    bool btype = false;
    Integer icolor = 0;
    Integer iflip = 0;
    Integer ind = 0;
    Single ndicator = 0.0f;
    Integer imL = 0;
    bool plottitle = false;
    bool plotnote = false;
    SingleArray<3> CaX;
    SingleArray<3> KBS;
    Integer KBSlog = 0; // 1 = the base-saturation constants are typed as log10 K

    // ---- Texts and symbols -------------------------------------------------
    QString CR; // line break of composed texts (character 13)
    QString symbol_alpha;
    QString symbol_delta;
    QString symbol_phi;
    QString symbol_minus;
    QString symbol_degree;
    QString version;
    QString websource;
    QString appname;

    // ---- Processing guard --------------------------------------------------
    bool doprocess = false;

    // ---- Open flags of the floating windows --------------------------------
    bool windowAlphaisopen = false;
    bool windowBaseSaturationisopen = false;
    bool windowBufferKfisopen = false;
    bool windowColorisopen = false;
    bool windowCyclicisopen = false;
    bool windowDaviesisopen = false;
    bool windowEisopen = false;
    bool windowFractionisopen = false;
    bool windowIndicatorisopen = false;
    bool windowKisopen = false;
    bool windowKaisopen = false;
    bool windowKfisopen = false;
    bool windowKsisopen = false;
    bool windowMessageisopen = false;
    bool windowPisopen = false;
    bool windowPreferencesisopen = false;
    bool windowRisopen = false;
    bool windowTitleisopen = false;

    // ---- Series --------------------------------------------------------------
    // Series `to` becomes a copy of series `from`: every array with one slot
    // per series (seriesArrayNames), the texts kept as typed and the form
    // taken with them.
    void copySeries(Integer from, Integer to);

    // ---- Shell routines ----------------------------------------------------
    // The application's open handler: the start-up defaults, then the intro window.
    void openhandler();
    // The start-up defaults, in the order the open handler sets them.
    void opendefaults();
    // Drawing area, border unit and plot text size from the main window's canvas.
    void screen();
    // Version, update source, intro window texts; shows the intro window.
    void about();
    // Caution question with up to three buttons: 1 action, 2 alternate, 3 cancel, 0 other.
    Integer choice(const QString &message, const QString &explanation, const QString &actionCaption,
                   const QString &alternateCaption, const QString &cancelCaption);
    // Closes every open input and option window.
    void closewindows();
    // Repaint of the main window that never beeps.
    void window1invalidatequiet();
    // One check mark among the type items.
    void clearmenucheck(QAction *item, bool wasChecked);
    // Shows the "track is on" message for a routine when the Track option is set.
    void trackmessage(const QString &routine);

    // ---- Plot frame ----------------------------------------------------------
    // Surface x of frame coordinate u (0 left, 1 right edge of the frame).
    Single xw(Single u);
    // Surface y of frame coordinate v (0 top, 1 bottom edge of the frame).
    Single yh(Single v);

    // ---- Frame, axes, legends and titles ------------------------------------
    void axes(Graphics &g, QString xtitle, QString ytitle, Single xmin, Single xmax, Single ymin,
              Single ymax, QString title3);
    void axes2(Graphics &g, QString xtitle, QString ytitle, Single xmin, Single xmax, Single ymin,
               Single ymax, QString title3);
    void axes3(Graphics &g, QString xtitle, QString ytitle, Single xmin, Single xmax, Single ymin,
               Single ymax, QString title3);
    void axes4(Graphics &g, const QString &title, const QString &topvalue, Single offset);

    // ---- Formula typesetting -------------------------------------------------
    // Position (from 1) in text of the first listed character found at or after
    // start, trying the characters in their order; 0 when none occurs.
    Integer cpos(const QString &text, const QString &characters, Integer start);
    // Draws a chemical formula with counts lowered and charges raised.
    void subscript(Graphics &g, const QString &text, Single x, Single y);
    // Charge written at the end of a formula, 0 for a neutral one.
    Integer formulacharge(const QString &formula);
    // Formula labels of an input window.
    void label(Graphics &g, const QString &caption1, Integer count1, const QString &caption2,
               Integer count2, Integer logflag);

    // ---- Fraction functions ------------------------------------------------
    // Davies activity coefficients f(0..10) of series s.
    void davies(Integer s);
    // Alpha fractions a, D0 and nH(s) of acid series s at [H+] = H mol/L.
    void alpha(Single H, Integer s);
    // Delta fractions d, F0 and nL(s) of metal-ligand series s at free [L] mol/L.
    void delta(Single L, Integer s);
    // Fractions p of the reduction set of series s at potential E volts.
    void rhoE(Single E, Integer s);
    // Fractions p of the redox titration couples of series s at potential E volts.
    void rhoR(Single E, Integer s);
    // Base-10 logarithm of x in double precision, returned as a Single.
    Single log10(Double x);

    // ---- Plot routines, one per family (drawn on any surface) ---------------
    void display(Graphics &g);
    void display10(Graphics &g);
    void display20(Graphics &g);
    void display30(Graphics &g);
    // The Pourbaix diagram (code 39), drawn by display30 after its entry steps.
    void displaypourbaix(Graphics &g);
    void displaycyclic(Graphics &g); // voltammetry, handed over by display30
    // Indicator band of the titration plots over miny..maxy; shows the
    // indicator window after the paint.
    void indicator(Graphics &g);

    // ---- Printing and saving the plot (plot/print.h) --------------------------
    // Print...: page setup and print dialogs, then the plot or page on the paper.
    void printer();
    // Save plot: the plot as a PNG picture at the saving size factor.
    void saveplot();

    // ---- Keep record (records/record.h) -----------------------------------------
    // Asks for a file and writes the keep record of plot type code kind there;
    // nothing when the dialog is cancelled, a message when saving fails.
    void textfile(Integer kind);
};

extern SharedState Module1;

// Palette colour i of m.kolor; indices past the 16 colours wrap round, so a
// legend that runs long never reads outside the palette.
QColor paletteColour(const SharedState &m, Integer i);

// The names of the arrays of SharedState with one slot per series (series
// index last, 0..20), in the order copySeries copies them.
QStringList seriesArrayNames();

// Tests: a fresh state followed by the start-up defaults (without the intro window).
void resetModule1();
