/*
 * Measures the direct children of a finished window and returns what it finds as lines of text, so
 * a test can expect an empty list and print the rest. lookProblems() goes over the children twice:
 * first each control alone, against the window and its own caption, then each plain label against
 * its neighbours. Widths come from font metrics, so an AppFontScope has to be alive before the
 * window is built and until the checks are done. screenshot() is separate and gives a picture of
 * the same window for a person to look at.
 */
#pragma once

// How an option window looks to a user: every caption fits its control, and
// every control lies inside the window. Checked with the application's own
// font (DejaVu Sans at 12 pixels, as start-up sets it); the window's picture
// is saved as PNG in the test picture folder (support/pictures.h).

#include "shell/graphics.h"
#include "support/pictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

// Sets the application font for the life of the object.
class AppFontScope
{
public:
    // Needs a running QApplication. Scopes must end in the reverse order of their start, since
    // each puts back the font it found.
    AppFontScope()
        : saved_(QApplication::font())
    {
        QFont font(Graphics::fontFamily());
        // Pixels, not points, so text widths do not change with the screen's resolution.
        font.setPixelSize(12);
        QApplication::setFont(font);
    }
    // Runs on an early return from a test too, so the font does not leak into the next one.
    ~AppFontScope() { QApplication::setFont(saved_); }
    // A copy would put the saved font back a second time, at the wrong moment.
    AppFontScope(const AppFontScope &) = delete;
    AppFontScope &operator=(const AppFontScope &) = delete;

private:
    QFont saved_;
};

// Captions that do not fit, or controls outside the window, one line each.
inline QStringList lookProblems(const QWidget *window)
{
    QStringList problems;
    // The rectangle starts at 0,0, as do the children's coordinates. In a window 300 wide, a
    // control at 250 may be 50 wide but not 51.
    const QRect inside = window->rect();
    for (const QWidget *c : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // isHidden() is not true merely because the window itself is not on screen, so a window
        // can be checked before it is shown.
        if (c->isHidden()) {
            continue;
        }
        const QString name = c->objectName();
        if (!inside.contains(c->geometry())) {
            problems << name + QStringLiteral(" lies outside the window");
        }
        const QFontMetrics fm(c->font());
        if (const auto *label = qobject_cast<const QLabel *>(c)) {
            if (label->text().isEmpty()) {
                continue;
            }
            // Wrapping breaks lines between words, so a single word wider than the label would
            // still be cut; the height is then checked for the wrapped text as a whole.
            if (label->wordWrap()) {
                for (const QString &word : label->text().split(
                         QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                    if (fm.horizontalAdvance(word) > label->width()) {
                        problems << name + QStringLiteral(": word \"") + word
                                + QStringLiteral("\" wider than the label");
                    }
                }
                // Two pixels of slack: text needing 32 passes in a label 30 high, text needing 33
                // does not.
                if (label->heightForWidth(label->width()) > label->height() + 2) {
                    problems << name + QStringLiteral(": wrapped text taller than the label");
                }
            } else {
                const QStringList lines = label->text().split(QLatin1Char('\n'));
                for (const QString &line : lines) {
                    if (fm.horizontalAdvance(line) > label->width()) {
                        problems << name + QStringLiteral(": \"") + line
                                + QStringLiteral("\" wider than the label");
                    }
                }
                // With a line spacing of 14, two lines need 28: a label 25 high passes with the
                // three pixels of slack, one of 24 is reported.
                if (lines.size() * fm.lineSpacing() > label->height() + 3) {
                    problems << name + QStringLiteral(": lines taller than the label");
                }
            }
        } else if (qobject_cast<const QCheckBox *>(c) != nullptr
                   || qobject_cast<const QRadioButton *>(c) != nullptr) {
            // Indicator, gap, caption.
            const auto *button = static_cast<const QAbstractButton *>(c);
            const bool radio = qobject_cast<const QRadioButton *>(c) != nullptr;
            const QStyle *style = c->style();
            // The style draws the two kinds of button with different sizes, so it is asked for the
            // matching one. An indicator of 13, a gap of 6 and a caption of 80 need a control at
            // least 99 wide.
            const int indicator = style->pixelMetric(
                radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, c);
            const int gap = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                     : QStyle::PM_CheckBoxLabelSpacing,
                                               nullptr, c);
            if (indicator + gap + fm.horizontalAdvance(button->text()) > c->width()) {
                problems << name + QStringLiteral(": caption cut off");
            }
        } else if (const auto *button = qobject_cast<const QPushButton *>(c)) {
            // Six pixels are kept for the button's edges, so a caption of 54 needs a width of 60.
            if (fm.horizontalAdvance(button->text()) + 6 > button->width()) {
                problems << name + QStringLiteral(": caption cut off");
            }
            if (fm.height() > button->height()) {
                problems << name + QStringLiteral(": caption taller than the button");
            }
        } else if (const auto *field = qobject_cast<const QLineEdit *>(c)) {
            // A number the window shows is seen whole.
            if (fm.horizontalAdvance(field->text()) + 8 > field->width()) {
                problems << name + QStringLiteral(": \"") + field->text()
                        + QStringLiteral("\" wider than the field");
            }
        } else if (const auto *group = qobject_cast<const QGroupBox *>(c)) {
            // Only the title is checked: controls inside the group are not direct children of the
            // window and are passed over.
            if (QFontMetrics(group->font()).horizontalAdvance(group->title()) + 16
                > group->width()) {
                problems << name + QStringLiteral(": title cut off");
            }
        }
    }
    // A label's text (where its alignment puts it) does not run into the text
    // of another label nor into another control shown on the window. The
    // line box is taken one pixel in from top and bottom: glyphs do not
    // fill it.
    const auto shownChildren = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The area a control really fills: for a label its text, since labels are often wider than
    // what they say, and for other controls the whole geometry.
    const auto textRect = [](const QWidget *c) {
        const auto *label = qobject_cast<const QLabel *>(c);
        if (label == nullptr) {
            return c->geometry();
        }
        const QFontMetrics fm(label->font());
        int textWidth = 0;
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            textWidth = std::max(textWidth, fm.horizontalAdvance(line.trimmed()));
        }
        // Text wider than its label is cut at the label's edge; the first pass has already
        // reported it.
        textWidth = std::min(textWidth, label->width());
        const QRect box = label->geometry();
        int left = box.left();
        // For a label at 100, 80 wide, with 30 pixels of text, the text starts at 125 when centred
        // and at 150 when right-aligned.
        if (label->alignment() & Qt::AlignHCenter) {
            left = box.left() + (box.width() - textWidth) / 2;
        } else if (label->alignment() & Qt::AlignRight) {
            // QRect::right() is the last pixel inside, one less than left plus width, hence the 1.
            left = box.right() + 1 - textWidth;
        }
        // Two lines of 14 in a box 40 high give 26. The result is at least 1, so a very low label
        // still takes part.
        const int height = std::min(box.height(), static_cast<int>(lines.size()) * fm.height()) - 2;
        return QRect(left, box.top() + 1, textWidth, std::max(1, height));
    };
    // The list still holds hidden children, so both loops leave them out.
    for (const QWidget *c : shownChildren) {
        const auto *label = qobject_cast<const QLabel *>(c);
        // Wrapped labels are skipped on both sides, because textRect() knows only the line breaks
        // written in the text.
        if (label == nullptr || label->isHidden() || label->text().isEmpty() || label->wordWrap()) {
            continue;
        }
        const QRect text = textRect(c);
        for (const QWidget *other : shownChildren) {
            const auto *otherLabel = qobject_cast<const QLabel *>(other);
            // A group box is meant to have controls within its frame, so overlapping one is no
            // problem.
            if (other == c || other->isHidden() || qobject_cast<const QGroupBox *>(other) != nullptr
                || (otherLabel != nullptr
                    && (otherLabel->text().isEmpty() || otherLabel->wordWrap()))) {
                continue;
            }
            // Two plain labels that collide are reported twice, once from each side.
            if (text.intersects(textRect(other))) {
                problems << label->objectName() + QStringLiteral(": text runs into ")
                        + other->objectName();
            }
        }
    }
    return problems;
}

// The window's picture, also saved as name.png in the test picture folder.
inline QImage screenshot(QWidget *window, const QString &name)
{
    // grab() draws the widget and its children into a pixmap, so the window need not be on screen.
    const QImage image = window->grab().toImage();
    savePicture(image, name);
    return image;
}
