#pragma once

// The few services that Zorva asks of the desktop: modal messages and
// questions, the beep, file dialogs, printing dialogs, system queries and the
// default application of a file. The program reaches them through platform();
// tests install a double that records what was asked and answers as told, so
// no test ever waits on a modal window. The Qt platform's modal dialogs
// belong to the main window, which lives until the program ends: a window
// closed while one stands (by an event handled inside the dialog's loop)
// never takes the dialog with it, and is deleted only once the call that
// showed the dialog has returned, with the routines that made it.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QPrinter;
class QWidget;

class Platform
{
public:
    enum class FileType { Text, Png };

    virtual ~Platform() = default;

    // Modal message box; composed texts break their lines at Module1.CR.
    virtual void message(const QString &text) = 0;
    // Caution question: message, explanation and up to three buttons; an empty
    // caption hides that button. 1 action, 2 alternate, 3 cancel, 0 otherwise.
    virtual int choice(const QString &message, const QString &explanation,
                       const QString &actionCaption, const QString &alternateCaption,
                       const QString &cancelCaption)
        = 0;
    virtual void beep() = 0;
    // Save dialog for one file type, opened on defaultName: the path the file
    // is to be written at, or empty when cancelled. A name typed without a
    // suffix gets the type's (fileTypeSuffix); one with a suffix is kept as
    // typed. Where a file of that name exists, the user is asked whether to
    // replace it, by that name; Cancel opens the dialog again on it.
    QString saveFile(const QString &defaultName, FileType type);
    // Page setup dialog; false when cancelled.
    virtual bool pageSetup(QPrinter &printer) = 0;
    // Print dialog; false when cancelled. A PDF file named without a suffix
    // gets ".pdf", and is asked about as in saveFile when one of that name
    // exists (Cancel opens the dialog again).
    bool printDialog(QPrinter &printer);
    virtual bool darkMode() = 0;
    // The screen that holds the point p of the desktop (else the nearest
    // one): the whole screen, and the screen less what the desktop keeps for
    // itself (panels, docks), where windows may stand; in desktop pixels,
    // which may be negative for a screen left of or above the primary one.
    struct Screen
    {
        QRect whole;
        QRect available;
    };
    virtual Screen screenAt(QPoint p) = 0;
    virtual QString desktopFolder() = 0;
    // Opens a file with the application the desktop associates with it.
    virtual bool openFile(const QString &path) = 0;
    // Ends the run with exit status 0, asking nothing and saving nothing.
    virtual void quit() = 0;
    // The primary screen of the desktop, where the program opens; as screenAt.
    virtual Screen primaryScreen() = 0;

protected:
    // The save dialog itself, opened on startName: the path as chosen, or
    // empty when cancelled. It asks nothing about an existing file.
    virtual QString showSaveDialog(const QString &startName, FileType type) = 0;
    // The print dialog itself; false when cancelled.
    virtual bool showPrintDialog(QPrinter &printer) = 0;
    // For a platform that passes the dialogs on to another one.
    static QString showSaveDialogOn(Platform &p, const QString &startName, FileType type)
    {
        return p.showSaveDialog(startName, type);
    }
    static bool showPrintDialogOn(Platform &p, QPrinter &printer)
    {
        return p.showPrintDialog(printer);
    }

private:
    // Whether the file at path may be written: true where there is none;
    // else the user is asked whether to replace it. 1 replace, 3 ask for
    // another name (Cancel), 0 the question went unanswered.
    int replaceAnswer(const QString &path);
};

// The platform in use (the Qt one unless a test installed its double).
Platform &platform();
// Installs p (not owned) as the platform; nullptr goes back to the Qt one.
void setPlatform(Platform *p);
// The available area of the screen holding the centre of w's frame (the
// whole screen where it reports none), narrowed to whole device pixels,
// desktop pixels.
QRect availableAreaAt(const QWidget *w);
// The window that owns every modal dialog the platform shows: the main
// window, which registers itself when it is made and lives until the program
// ends. Until then (and after it is gone) a dialog stands alone.
void setDialogOwner(QWidget *owner);

// Raises every modal dialog that stands (the one waiting for an answer on
// top): called wherever the program stacks its windows anew, so that no
// arrangement ever puts a window over the dialog the user must answer.
void raiseModalDialogs();

// Shows a message box as soon as the current event (a paint, say) is handled.
// The same text posted several times before then is shown once.
void postMessage(const QString &text);

// While it lives, the application font is given in points at the pixel size
// it has. Qt's page preview in the print and page setup dialogs scales the
// point size of the application font, and a font set in pixels has none
// (-1), which would scale below zero.
class PointSizedFont
{
public:
    PointSizedFont();
    ~PointSizedFont();
    PointSizedFont(const PointSizedFont &) = delete;
    PointSizedFont &operator=(const PointSizedFont &) = delete;

private:
    QFont saved_;
    bool changed_ = false;
};

// The save dialog's filter of a file type: "Text (*.txt)" or "png (*.png)".
QString fileTypeFilter(Platform::FileType type);
// The suffix of a file type, without its dot: "txt" or "png".
QString fileTypeSuffix(Platform::FileType type);
// path with ".suffix" added where its file name has no suffix ("rec" gives
// "rec.txt", "rec." gives "rec.txt"); a name with one ("rec.csv",
// "notes.v2") is kept. What follows the name's last dot is a suffix only
// when it looks like a file type's ending: one to five letters or digits,
// the first a letter. So a decimal point is no suffix ("0.1 M HCl" gives
// "0.1 M HCl.txt", "pKa 4.76" gives "pKa 4.76.txt"). A leading dot begins a
// hidden name, not a suffix (".notes" gives ".notes.txt"); a path that names
// no file (empty, or ending in "/") is kept as it is.
QString withFileSuffix(const QString &path, const QString &suffix);

// Text composed with Module1.CR as it is shown on screen (CR becomes a line feed).
QString displayText(const QString &composed);
