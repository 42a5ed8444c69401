/*
 * Measures the laid-out widgets of a dialog and reports what a user could not read or click. The
 * checks return their findings as text, where an empty string or list means nothing was found, so
 * a test can print the reason as it stands. Message boxes go through messageTextFaults(), which
 * runs the single-label checks on both of their texts; button checks find the button first and
 * then test its place on the screen. Sizes and positions are those of the moment, so the dialog
 * must have its final layout before a check is called.
 */
#include "support/dialog_checks.h"

#include "support/rect_text.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

// The line edit inside a spin box or combo box is passed over, since its holder is measured as a
// whole. A label counts only when it has text, so empty ones and those showing just a picture are
// left out.
bool isControl(const QWidget *w)
{
    const QWidget *holder = w->parentWidget();
    if (qobject_cast<const QAbstractSpinBox *>(holder) != nullptr
        || qobject_cast<const QComboBox *>(holder) != nullptr) {
        return false;
    }
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        return !label->text().isEmpty();
    }
    return qobject_cast<const QAbstractButton *>(w) != nullptr
        || qobject_cast<const QComboBox *>(w) != nullptr
        || qobject_cast<const QAbstractSpinBox *>(w) != nullptr
        || qobject_cast<const QLineEdit *>(w) != nullptr;
}

} // namespace

std::vector<std::string> squeezedControls(const QDialog *dialog, Least least)
{
    std::vector<std::string> squeezed;
    for (const QWidget *w : dialog->findChildren<const QWidget *>()) {
        // isVisibleTo() asks whether the widget would show with the dialog, so the dialog itself
        // may still be hidden. Widgets of other windows are skipped, and so are those of a fixed
        // size, which no layout can squeeze.
        if (w->window() != dialog || !w->isVisibleTo(dialog) || !isControl(w)
            || w->minimumSize() == w->maximumSize()) {
            continue;
        }
        const auto *label = qobject_cast<const QLabel *>(w);
        // A wrapped label trades width for lines: it needs the height its
        // lines take at its width.
        QSize hint = label != nullptr && label->wordWrap()
            ? QSize(0, label->heightForWidth(label->width()))
            : least == Least::SizeHint ? w->sizeHint()
                                       : w->minimumSizeHint();
        // A side whose hint the dialog tells its layout to ignore (the file
        // dialog's folder box) may go down to the least it set.
        if (w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) {
            hint.setWidth(w->minimumWidth());
        }
        if (w->sizePolicy().verticalPolicy() == QSizePolicy::Ignored) {
            hint.setHeight(w->minimumHeight());
        }
        // One side too small is enough: 80 x 20 against a hint of 90 x 20 is reported. A wrapped
        // label has a hint width of 0 and can fail only by its height.
        if (w->width() < hint.width() || w->height() < hint.height()) {
            squeezed.push_back(std::string(w->metaObject()->className()) + " "
                               + w->objectName().toStdString() + " " + sizeText(w->size()) + " < "
                               + sizeText(hint));
        }
    }
    return squeezed;
}

// Looks through every button box in the dialog and takes the first that has the button; nullptr
// where none does.
QAbstractButton *dialogButton(const QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    for (const QDialogButtonBox *box : dialog->findChildren<const QDialogButtonBox *>()) {
        if (QAbstractButton *b = box->button(which)) {
            return b;
        }
    }
    return nullptr;
}

std::string unreachable(const QAbstractButton *button, const QRect &area)
{
    // In global coordinates, as the area must be too.
    const QRect face(button->mapToGlobal(QPoint(0, 0)), button->size());
    if (!area.contains(face)) {
        return "its face " + std::to_string(face.x()) + "," + std::to_string(face.y()) + " "
            + sizeText(face.size()) + " is not within the available area";
    }
    const QWidget *dialog = button->window();
    // Finds what lies on top at the button's centre. A widget inside the button still counts as
    // the button; nullptr means the dialog's bare background is there.
    const QWidget *hit = dialog->childAt(dialog->mapFromGlobal(face.center()));
    if (hit != button && (hit == nullptr || !button->isAncestorOf(hit))) {
        return std::string("its centre shows ")
            + (hit == nullptr ? "the dialog" : hit->metaObject()->className());
    }
    if (!button->isEnabled()) {
        return "it is disabled";
    }
    return {};
}

// Both Ok and Cancel are checked whichever is the answer, and faults are added to the list. The
// answer's button is returned even when it cannot be reached; nullptr means it is missing or is
// neither of the two.
QAbstractButton *answerButton(const QDialog *dialog, QDialogButtonBox::StandardButton answer,
                              const QRect &area, std::vector<std::string> *faults)
{
    QAbstractButton *clicked = nullptr;
    for (const auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        QAbstractButton *b = dialogButton(dialog, which);
        if (b == nullptr) {
            faults->push_back("no button " + std::to_string(which));
            continue;
        }
        const std::string why = unreachable(b, area);
        if (!why.empty()) {
            faults->push_back("\"" + b->text().toStdString() + "\" cannot be clicked: " + why);
        }
        if (which == answer) {
            clicked = b;
        }
    }
    return clicked;
}

std::string cutLabelText(QLabel *label)
{
    label->grab(); // lays the text out as the label paints it
    const QRect inside = label->contentsRect();
    // QLabel keeps a text document for rich or selectable text only, so there are two ways to
    // measure.
    const auto *document = label->findChild<QTextDocument *>();
    if (document == nullptr) {
        // Drawn by the style, not selectable.
        const int flags
            = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needs = label->fontMetrics().boundingRect(inside, flags, label->text());
        return inside.contains(needs)
            ? std::string()
            : "its text needs " + rectText(needs) + " in " + rectText(inside);
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // Half a pixel is allowed for fractional text widths: in 300 px a line of 300.4
            // passes, and one of 300.6 is reported as 301.
            if (line.naturalTextWidth() > inside.width() + 0.5) {
                return "a line " + std::to_string(std::lround(line.naturalTextWidth()))
                    + " px wide in " + std::to_string(inside.width()) + " px: \""
                    + block.text().mid(line.textStart(), line.textLength()).toStdString() + "\"";
            }
        }
    }
    // Rounded up, so that 40.2 px of lines do not pass in 40.
    const int height = static_cast<int>(std::ceil(document->size().height()));
    if (height > inside.height()) {
        return "its lines take " + std::to_string(height) + " px of "
            + std::to_string(inside.height());
    }
    // Compared with the whole label and not its contents, because heightForWidth() answers for the
    // whole widget.
    if (label->wordWrap() && label->heightForWidth(label->width()) > label->height()) {
        return "it asks for " + std::to_string(label->heightForWidth(label->width()))
            + " px at its width " + std::to_string(label->width()) + ", and has "
            + std::to_string(label->height());
    }
    return {};
}

std::string textOutOfView(const QLabel *label, const QDialog *dialog)
{
    // What shows the label: the label itself, or the view scrolling it.
    const QWidget *shown = label;
    for (const QWidget *w = label->parentWidget(); w != nullptr && w != dialog;
         w = w->parentWidget()) {
        // The loop goes on up to the dialog, so of nested scroll areas the outermost counts. Text
        // scrolled out of sight inside it is no fault.
        if (const auto *scroll = qobject_cast<const QScrollArea *>(w)) {
            shown = scroll;
        }
    }
    const QRect at(shown->mapTo(dialog, QPoint(0, 0)), shown->size());
    if (!dialog->rect().contains(at)) {
        return rectText(at) + " reaches past the dialog's " + rectText(dialog->rect());
    }
    for (const QDialogButtonBox *buttons : dialog->findChildren<QDialogButtonBox *>()) {
        const QRect strip(buttons->mapTo(dialog, QPoint(0, 0)), buttons->size());
        // A button box that holds the label itself would always overlap it, so it is left out.
        if (buttons->isVisibleTo(dialog) && !buttons->isAncestorOf(shown) && at.intersects(strip)) {
            return rectText(at) + " lies under the buttons at " + rectText(strip);
        }
    }
    return {};
}

std::string lineOnAFoldersSlash(QLabel *label)
{
    label->grab(); // lays the text out as the label paints it
    const auto *document = label->findChild<QTextDocument *>();
    if (document == nullptr) {
        return {};
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout *lines = block.layout();
        // Starts at the second line: the first follows no break, and start - 1 needs a character
        // before it.
        for (int i = 1; i < lines->lineCount(); ++i) {
            const int start = lines->lineAt(i).textStart();
            // A slash after a space begins a path and does not end a folder's name, so a line may
            // start with it.
            if (text.at(start) != QLatin1Char('/') || text.at(start - 1).isSpace()) {
                continue;
            }
            // In "/home/work/data" broken before the slash at 10, the slash before it is at 5, so
            // folder is 6 and the text measured is "work/". With no earlier slash, lastIndexOf()
            // gives -1 and the measure starts at 0.
            const int folder = text.lastIndexOf(QLatin1Char('/'), start - 1) + 1;
            const int width
                = label->fontMetrics().horizontalAdvance(text.mid(folder, start + 1 - folder));
            // A folder too wide for a line even by itself has to break somewhere, so only one that
            // would have fitted with its slash is reported.
            if (width <= label->contentsRect().width()) {
                return text.mid(start, lines->lineAt(i).textLength()).toStdString();
            }
        }
    }
    return {};
}

std::vector<std::string> messageTextFaults(QMessageBox *box, PathLines paths)
{
    std::vector<std::string> faults;
    for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        auto *label = box->findChild<QLabel *>(QLatin1String(name));
        if (label == nullptr || label->text().isEmpty()) {
            continue; // a message box has no explanation
        }
        // A hidden label gets this one fault, as measuring its text would tell nothing more.
        if (!label->isVisibleTo(box)) {
            faults.push_back(std::string(name) + " does not show");
            continue;
        }
        if (const std::string why = cutLabelText(label); !why.empty()) {
            faults.push_back(std::string(name) + " is cut: " + why);
        }
        if (const std::string where = textOutOfView(label, box); !where.empty()) {
            faults.push_back(std::string(name) + " is out of view: " + where);
        }
        if (paths == PathLines::Checked) {
            if (const std::string line = lineOnAFoldersSlash(label); !line.empty()) {
                faults.push_back(std::string(name)
                                 + " has a line that begins with a folder's slash: \"" + line
                                 + "\"");
            }
        }
    }
    return faults;
}

// The caption must match the button's text exactly, with any & that marks its shortcut key.
QAbstractButton *boxButton(const QMessageBox *box, const QString &caption)
{
    for (QAbstractButton *b : box->buttons()) {
        if (b->text() == caption) {
            return b;
        }
    }
    return nullptr;
}
