#pragma once

// The keep record: the plain text file that the Keep button of an input
// window, a companion table or a calculator window saves. It holds the plot
// title, the inputs of the series of a plot type as typed and, for the solve
// types and the calculators, their results.
//
// The writing is split in two:
//   composeRecord(code)      composes the record of a plot type code from the
//                            shared state into a Record (text in memory, no
//                            widgets, no file), so every layout can be tested
//                            into a string;
//   Module1.textfile(code)   asks for a file in the save dialog and writes the
//                            composed record there through saveFileWhole, so that
//                            either the whole record reaches the file or
//                            nothing does; a failure is shown with its reason.
//
// Adding the layout of a plot type: write a function `void f(Record &)` that
// writes its lines (title line first, as the other layouts do), declare it
// below, give its codes a record kind in the plot type table
// (shell/core/plot_types.cpp) and the kind a case in recordLayout()
// (record.cpp). A code without a layout still asks for a file and saves it
// empty.

#include "shell/shared_state.h"

#include <QString>
#include <QStringList>

// The record being composed: every line is its text followed by "\n". No
// control character but a line end or a tab (nor a sign that reverses the
// text's direction) is written, whatever a pasted name holds.
class Record
{
public:
    // One whole line: the text, then the line end.
    void writeLine(const QString &text);
    // Text without a line end of its own (the voltammetry results list).
    void write(const QString &text);

    // The record as it will be saved (UTF-8, "\n" line ends).
    const QString &text() const { return text_; }
    // The record cut at its line ends; text after the last line end, if any,
    // is the last element.
    QStringList lines() const;

private:
    QString text_;
};

// Writes the lines of one record layout at the end of the record.
using RecordLayout = void (*)(Record &record);

// The layout of a plot type code; nullptr when the code has none (its record
// is an empty file). Codes that share a layout give the same function.
RecordLayout recordLayout(Integer code);

// The record of a plot type code from the shared state as it stands. A few
// layouts recompute the fraction work arrays they print (codes 7 and 8).
Record composeRecord(Integer code);

// Saves text (UTF-8) at path through saveFileWhole: the whole text or, on a
// failure, nothing (a file already there stays as it was). Returns false and
// the reason in *error when the file cannot be created, written or committed.
bool saveRecordText(const QString &path, const QString &text, QString *error);

// ---- Pieces shared by the layouts ----------------------------------------------

// Number of series blocks of a layout: Module1.no, within the series arrays.
Integer recordSeriesCount();
// Series header line: heading + ", series " + i when Module1.no is 2 or more,
// the heading alone otherwise.
QString seriesHeader(const QString &heading, Integer i);
// What a record writes in place of a found or chosen value when a series
// holds a refused form and no form taken since it was cleared: "no result
// (Ka1: comma may group thousands)"; empty when every series answers.
QString noResultText();
// The found or chosen position of a solve record, Module1.cursor_pos: as a
// number with the pattern "-0.000", or, when the text holds no number (the
// message of a failed solve), that message without its leading blanks.
QString foundPositionText(const QString &cursorPos);
// A computed value as a record shows it, or a dash where it has no finite
// value (a quantity at a zero or overflowing concentration), as the fraction
// table shows such a value. A double is worked out from single-precision
// inputs and shows the seven significant digits they carry (0.05, not the
// 0.05000000074505806 of 0.1 held in single precision times 1/2); a single
// shows its own shortest text.
QString recordNumber(double x);
QString recordNumber(float x);
// The value a single-precision input stands for: its shortest text read as a
// double (0.1 for the single nearest 0.1), so that a quantity computed from
// it agrees with the input as the record prints it.
double singleDecimal(Single x);
// The log form of a constant as a record writes it: blank for a constant
// held as 0 (no value: its field blank between filled ones, as the window
// shows it), refusedText() for one held at the limit of its type (refused),
// the typed text when the constant was typed in log form and holds what that
// text gives (typedLog: the field's text, empty when the constant was typed
// as K), else its base-10 logarithm to seven significant digits. The typed
// text is echoed because the log of the stored constant differs from it by
// the rounding of the constant: a typed -10.329 held as the single nearest
// 10^-10.329 has the logarithm -10.3289995.
QString recordLogConstant(Single K, const QString &typedLog = QString());
QString recordLogConstant(Double K, const QString &typedLog = QString());
// The typed text of constant j of series i as the acid-base window (Katext)
// or the metal-ligand window (Kftext) kept it, when its series' constants are
// typed as logarithms; empty when they are typed as K.
QString typedLogKa(Integer j, Integer i);
QString typedLogKf(Integer j, Integer i);
// Number of constant rows (1..n) an acid or formation constant block prints
// for nK(i): nK(i) cut to the rows of the constant arrays, 0..6.
Integer constantRows(Integer i);

// The half-reaction line of row r of series s of a field-text array laid out
// as the reduction window's (EEtext) or the titration window's (ERtext):
//   upper + n e- + H+ H+ = lower + H2O H2O, Eo = E°
// with the species texts of cells (1, u, s) and (1, l, s) and the row's texts
// of cells (2..5, r, s), every cell as typed, an empty one adding nothing.
QString halfReactionLine(const StringArray<5, 8, 20> &cells, Integer s, Integer u, Integer r,
                         Integer l);

// ---- Constant and activity blocks ----------------------------------------------

// Acid dissociation constants of series i (log or plain form as typed), then
// its water constant.
void textfileKa(Integer i, Record &record);
// Stepwise formation constants of series i (log or plain form as typed).
void textfileKf(Integer i, Record &record);
// Chosen ionic strength of series i and the Davies coefficients f1..f5 at
// that ionic strength (computed for the series itself, whatever series the
// shared coefficients Module1.f were last computed for).
void textfileDavies(Integer i, Record &record);

// ---- Layouts ---------------------------------------------------------------------

// Acid-base (acidbase_records.cpp).
void recordAcidDistribution(Record &record); // code 1
void recordAcidLogConc(Record &record); // code 2
void recordAcidTitration(Record &record); // codes 3, 4, 9, 10
void recordDavies(Record &record); // 29, the activity-corrections window
void recordBaseSaturation(Record &record); // 30, the base-saturation window
void recordSolvePH(Record &record); // codes 5, 6
void recordSolveAlpha(Record &record); // codes 7, 8

// Metal-ligand (metal_records.cpp).
void recordMetalDistribution(Record &record); // code 11
void recordMetalLogConc(Record &record); // code 12
void recordMetalTitration(Record &record); // codes 13, 14, 19
void recordSolveLigand(Record &record); // codes 15, 16
void recordSolveDelta(Record &record); // codes 17, 18

// Master ion (master_records.cpp).
void recordMasterDistribution(Record &record); // code 21
void recordMasterLogConc(Record &record); // code 22
void recordSolveMaster(Record &record); // codes 25, 26
void recordSolveSpecies(Record &record); // codes 27, 28

// Precipitation titrations (precipitation_records.cpp).
void recordPrecipitationTitration(Record &record); // codes 23, 24

// Redox (redox_records.cpp).
void recordRedoxDistribution(Record &record); // code 31
void recordRedoxLogConc(Record &record); // code 32
void recordFrost(Record &record); // code 35
void recordSolveRedox(Record &record); // codes 37, 38

// Redox titrations (redox_titration_records.cpp).
void recordRedoxTitration(Record &record); // codes 33, 34

// Pourbaix diagrams (pourbaix_record.cpp).
void recordPourbaix(Record &record); // code 39
// Cyclic voltammetry (cyclic_record.cpp).
void recordCyclic(Record &record); // code 36
