#pragma once

// The common ground of the equilibrium input windows (acid-base, metal-ligand,
// other metal, master ion, solubility, redox, voltammetry, Pourbaix):
//
// - a single instance reached through its class (SingleInstance<W>::get() /
//   ifOpen(), shell/form_window.h): the first access creates the window, sets
//   its open flag and runs its open event before the access completes;
//   closing deletes it (WA_DeleteOnClose) and its close event clears its open
//   flag at once, so the next access builds a fresh window;
// - a floating tool window of fixed size beside the main window or to the
//   left of a related input window;
// - a form built in code from a geometry table that gives each control its
//   name (objectName), place, size and caption, created in the table's order,
//   which is also their stacking order;
// - the default button: Return or Enter presses it from anywhere in the
//   window, Escape does nothing, and the hint "(keyboard = enter)" is shown
//   exactly while the window is active;
// - a refresh step run before each repaint
//   (visibility, composed texts, the series navigator) before each repaint;
// - the series navigator ("<", counter, ">") that steps Module1.no2 through
//   the overlay set, storing the shown series first and refilling after;
// - field mirroring that writes nothing when the text is already equal, so
//   the mirroring graph between windows ends and the caret stays put.

#include "shell/core/scalar_types.h"
#include "shell/form_window.h"
#include "shell/processing.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class InputWindow : public FormWindow
{
    Q_OBJECT
public:
    // Fills the form from the stored texts of series s (no processing).
    virtual void retrieve(Integer s) = 0;
    // Stores the form into series s (no processing).
    virtual void store(Integer s) = 0;
    // Applies the form: stores the shown series, computes, repaints.
    virtual void process() = 0;
    // Shows or hides the series navigator for the current set; none by default.
    virtual void overlay() { }

    // A repaint request: the refresh step, then a repaint.
    void invalidateWindow();
    // No other window covers an input window's fields.
    bool holdsInputs() const override { return true; }

    // Placement, in whole screen pixels (frame positions); beside the main
    // window is zorva::besideMain (shell/core/window_layout.h), whose preferred
    // left edge is zorva::besideMainLeft (shell/core/screen_geometry.h).
    // Against the left side of a related window with a gap of half a border
    // unit, never past the left edge screenLeft of the main window's screen
    // (its available area, which lies at negative x on a monitor left of the
    // primary one): max(relatedLeft - ownWidth - bord / 2, screenLeft),
    // computed in double precision and rounded down (the whole part on the
    // primary screen).
    static int leftOfRelated(int relatedLeft, int ownWidth, Integer bord, int screenLeft);
    // Moves this window beside the main window (same top, or its own top
    // kept); the main window moves left or becomes narrower where the two
    // would overlap and the screen holds both.
    void placeBesideMain(bool keepTop = false);
    void takePlaceBesideMain() override { placeBesideMain(); }
    // Moves this window against the left side of related (same top), or into
    // the nearest free space where that would cover an input window or the
    // plot.
    void placeLeftOf(const QWidget *related);
    // The placement of an opening window: left of the first of the related
    // windows given that is open (nullptr entries are skipped), else beside
    // the main window. Returns the window it was placed against, or nullptr.
    const QWidget *placeBeside(std::initializer_list<const QWidget *> related);
    // Beside the main window (where it stands), or, once placed left of a
    // related window that is still open, a table in free space left of it.
    zorva::WindowKind placingKind() const override;
    QPoint preferredPlace(QSize frame) const override;

    // The end of an open event: refills the form from the shown series,
    // runs setUp (the per-type layout) with processing suspended, then
    // applies (processing on): the plot follows as soon as the window opens.
    template<class SetUp, class Apply> void refillAndApply(SetUp setUp, Apply apply)
    {
        retrieve(shownSeries());
        {
            const ProcessingSuspended suspended;
            setUp();
        }
        apply();
    }
    // Module1.no2, for the template above.
    static Integer shownSeries();

    // The open floating window whose objectName is name, or nullptr.
    static QWidget *openWindow(const QString &name);
    // A control of an open floating window, or nullptr when either is missing.
    template<class T> static T *controlOf(const QString &window, const QString &name)
    {
        QWidget *w = openWindow(window);
        return w == nullptr ? nullptr : w->findChild<T *>(name);
    }

    // Writes text into field unless it already holds exactly that text, so no
    // change handler fires and the caret does not move for an equal text. A
    // new text shows from its start unless the user is typing in the field.
    // The field of a run of typing is never written (TypingRun).
    static void mirrorText(QLineEdit *field, const QString &text);
    // In dark mode the bold blue warnings are hard to read: they turn yellow.
    static void recolourWarnings(std::initializer_list<QLabel *> warnings);
    // Shows text in a warning label (hidden when text is empty), whole:
    // wrapped in the room the label was built with (showWarningIn,
    // shell/warning_fit.h), or, where that room cannot hold it, in the
    // window's warning band (FormWindow::placeWarning). A word wider than a
    // line (a long name) may break between any two of its characters: a
    // zero-width space marks the break in the label's text. The text is also
    // the label's tool tip and what warningOf returns.
    static void showWarning(QLabel *label, const QString &text);
    static QString warningOf(const QLabel *label);

    // Series navigator: shows it (counter prefix + "no2 of no", the prefix
    // "Equilibrium series " unless the window names its own, "<" unless on
    // series 1, ">" unless on the last) when allowed, the overlay set holds
    // two or more series and the last command was Overlay (Module1.io = 1);
    // hides its four parts otherwise.
    static void showNavigator(QGroupBox *frame, QPushButton *previous, QLabel *counter,
                              QPushButton *next, bool allowed,
                              const QString &prefix = QStringLiteral("Equilibrium series "));
    // A navigator button: stores the shown series, steps Module1.no2 by step
    // within 1..no (nothing at the ends), updates the navigator, refills.
    void stepSeries(int step);

    // Whether a control is shown on its form (independent of the window being
    // on screen yet).
    static bool shown(const QWidget *w);

protected:
    InputWindow(const QString &objectName, const QString &title, int width, int height);

    // The window this one was placed left of, while that stands open; null
    // for a window beside the main window.
    const QWidget *related() const;

    // The refresh step before each repaint: visibility, composed texts and the
    // series navigator; no drawing.
    virtual void refresh() { }

private:
    // Sets the window this one stands left of (nullptr: beside the main
    // window); a window that becomes a table or stops being one may take
    // another height on a narrow screen (FormWindow::roomAbove).
    void relateTo(const QWidget *related);

    QPointer<const QWidget> related_;
};
