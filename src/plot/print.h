#pragma once

// Printing and saving the current plot (Module1.printer, Module1.saveplot):
// the same drawing as on screen, redrawn on a printer page or into a picture
// with the frame state (canvas size, border unit, text size, scale factor pf)
// of that surface, then the screen state restored.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QtGlobal>

class Graphics;
class QPrinter;

// The time stamp of a printed or saved plot: ":" + short date + " " + short
// time + " "; the leading ":" makes the typesetting draw it plainly.
QString plotStamp(const QDateTime &when);

// Draws what the screen shows for `code` on a surface whose frame state is
// already set: the start text placed at the scale factor, every other code
// through the drawing entry point.
void drawOutput(Graphics &g, qint64 code);

// The frame state of a printed page of pageWidth x pageHeight pixels: pf 12 on
// a landscape page; pf 8 and the upper half of the page on a portrait one;
// border unit and text size to match.
void setPageFrame(int pageWidth, int pageHeight);

// Draws the current plot (with the stamp when Module1.istamp = 1) or the
// current definitions page (fitted to the whole page) on a page surface g,
// leaving the page's frame state set; the caller restores the screen state.
void drawPrintedPage(Graphics &g, const QString &stamp);

// Whether the printer prints into a file (a PDF file the print dialog named).
bool printsToFile(const QPrinter &printer);

// Whether the file at path is a whole PDF file. Qt's PDF engine reports no
// failed write (a full disk), so the file itself is read: it begins as a PDF
// file does and ends with the trailer the engine writes last ("startxref",
// the offset of the cross-reference table, "%%EOF" and its line feed), and
// the table stands at that offset, which it would not if bytes before it had
// gone missing. A call that a signal interrupts (EINTR) is made again, as
// the whole-file writer's are. Where the file cannot be opened, measured,
// sought or read, *errorNumber (if given) has the system's errno of it;
// else 0.
bool isWholePdf(const QString &path, int *errorNumber = nullptr);

// Whether the page drawn into the PDF file at path made a whole file: the
// page `printed` without an error and the file read back whole. Where not,
// the reason in *reason: the system's text of the engine's last failed write
// (lastWriteError); else, where the page was printed but the check could not
// read the file back, "The PDF file was written but could not be checked
// (<the system's reason>)."; else the system's text of that failure; left as
// it is where there is none.
bool pdfPageWritten(const QString &path, bool printed, int lastWriteError, QString *reason);

// Prints the current plot or definitions page on a printer whose dialogs have
// been answered: one page, with the stamp when Module1.istamp = 1. The screen
// state is restored and the main window repainted quietly afterwards. False,
// with the reason in *error, when the printer cannot be drawn on or fails.
// A PDF file is written as every file is (saveFileWholeByName): into a
// temporary file beside it, which takes its place only when whole; on a
// failure a file already there stays as it was and *error is the system's
// reason ("No space left on device").
bool printPlot(QPrinter &printer, const QString &stamp, QString *error);

// The current plot or definitions page as a white picture of the main
// window's canvas size times the saving size factor (Module1.ipf, or one half
// for 0), with the stamp when Module1.istamp = 1. The screen state is restored
// and the main window repainted quietly before it returns. A null image when
// the picture cannot be allocated.
QImage renderPlotPicture(const QString &stamp);

// The file name that Save plot proposes: the data note of the plot type's
// family (a definitions page: its title), or "untitled", followed by ".png".
QString defaultPlotFileName();

// Writes a picture as a PNG file, whole or not at all. False, with the reason
// in *error, when it cannot.
bool writePng(const QImage &picture, const QString &path, QString *error);

// The page setup as a settings text (paper size and margins in points,
// orientation) and back; an empty or unreadable text changes nothing.
QString pageSettingsText(const QPrinter &printer);
void applyPageSettings(QPrinter &printer, const QString &settings);
