#pragma once

// Checks of a dialog as a user reads and answers it: its controls at the
// size they ask for, its OK and Cancel where a click reaches them.

#include "support/wait_for.h"

#include <QApplication>
#include <QDialogButtonBox>

#include <string>
#include <vector>

class QAbstractButton;
class QDialog;
class QLabel;
class QMessageBox;
class QRect;

// The modal dialog of class D standing now, once shown; nullptr where none
// comes within the wait, which tells it as "waited ... for `shown`".
template<class D> D *shownModal(const std::string &shown)
{
    D *dialog = nullptr;
    waitFor(
        [&dialog] {
            dialog = qobject_cast<D *>(QApplication::activeModalWidget());
            return dialog != nullptr && dialog->isVisible();
        },
        shown);
    return dialog;
}

// The controls of `dialog` it shows (buttons, check and radio buttons, combo
// and spin boxes, text fields and labels) that are smaller than their size
// hint, or with `Least::MinimumSizeHint` than their minimum size hint, one
// line each: "class name WxH < WxH". A wrapped label counts when it is lower
// than its lines at its width; a control its dialog fixed at a size is as it
// was designed, and so is a side whose hint the dialog has its layout
// ignore. The text field inside a spin box or a combo box is part of
// that box and not counted.
enum class Least { SizeHint, MinimumSizeHint };
std::vector<std::string> squeezedControls(const QDialog *dialog, Least least = Least::SizeHint);

// The button of the dialog's button box with the role `which`, or nullptr.
QAbstractButton *dialogButton(const QDialog *dialog, QDialogButtonBox::StandardButton which);

// Why a click at the centre of `button` would not reach it: its whole face
// is not within `area` (global desktop pixels), or the dialog shows
// something else there. Empty when it would.
std::string unreachable(const QAbstractButton *button, const QRect &area);

// OK and Cancel of `dialog`, each checked as unreachable() does within
// `area`: the button `answer` of the two when it is there, and what stands in
// the way of either, one line each, in *faults.
QAbstractButton *answerButton(const QDialog *dialog, QDialogButtonBox::StandardButton answer,
                              const QRect &area, std::vector<std::string> *faults);

// Why the text of `label` does not show whole at the label's size, as it
// paints it: a line wider than the label (a long word cut at its edge), or
// lines taller than it. Empty when it shows whole.
std::string cutLabelText(QLabel *label);

// Why a text of `label`, in the dialog `dialog`, is not in view where a user
// reads it: the label (or the part of the dialog that scrolls it, where one
// does) reaches past the dialog's edges or under its strip of buttons, so
// that OK stands over its lines. Empty when it is in view.
std::string textOutOfView(const QLabel *label, const QDialog *dialog);

// The first line of `label`'s text, as it paints it, that begins with the
// slash ending a path's folder although that folder and its slash fit on a
// line together (a path breaks after its slashes); empty when none does.
std::string lineOnAFoldersSlash(QLabel *label);

// The faults of the texts of a message box or question standing now (the
// message, and a question's explanation where it has one), one line each,
// each told with its label's name: one that does not show, is cut
// (cutLabelText) or is out of view (textOutOfView); with `paths`, also one
// with a line on a folder's slash (lineOnAFoldersSlash).
enum class PathLines { Unchecked, Checked };
std::vector<std::string> messageTextFaults(QMessageBox *box,
                                           PathLines paths = PathLines::Unchecked);

// The button of `box` captioned `caption`, or nullptr.
QAbstractButton *boxButton(const QMessageBox *box, const QString &caption);
