// What the Pourbaix window draws itself: in each equation row the other
// species, the master ion and "e-" right of their coefficient fields and,
// in the rows in use, the element (ending at x 45), the row's species and
// its reduction half reaction right of the divider; the data-set name
// along the bottom. Everything is typeset from the fields as they stand (a
// refused coefficient as the shown series holds it).
// The series navigator is the refresh step before each repaint; the paint
// only draws.

#include "pourbaix/window_p.h"

#include "plot/data_note.h"
#include "shell/graphics.h"
#include "shell/platform.h"
#include "shell/shared_state.h"

#include <QLineEdit>
#include <QPainter>

namespace {

// Window pixels. Row j's baseline lies 23 + 35 j below the text height,
// in step with the rows of fields.
constexpr int rowStep = 35;
constexpr double rowBase = 23.0;
constexpr double elementRight = 45.0;
constexpr double otherX = 97.0;
constexpr double masterX = 176.0;
constexpr double electronX = 253.0;
constexpr double speciesX = 290.0;
constexpr double reactionX = 365.0;
constexpr double nameX = 460.0;
// Where each drawn text must end: the "+" after the other species and after
// the master ion, the divider after the species, the E° field after the
// half reaction (a reaction such as the iron example's hydroxide runs over
// its "E° =" caption, as it always has); a longer text is cut short with an
// ellipsis (the field's tip holds it whole), a reaction before the caption.
constexpr double otherEnd = 125.0;
constexpr double masterEnd = 202.0;
constexpr double speciesEnd = 357.0;
constexpr double reactionEnd = 674.0;
constexpr double captionLeft = 640.0;
constexpr double elementLeft = 2.0;

} // namespace

void WindowP::refresh()
{
    Module1.trackmessage(QStringLiteral("WindowP.Paint"));
    overlay();
}

void WindowP::drawForm(Graphics &g) const
{
    const auto text = [&](const QString &t, double x, double y) {
        Module1.subscript(g, t, static_cast<Single>(x), static_cast<Single>(y));
    };
    const QString element = g.elidedText(EditField1[0]->text(), elementRight - elementLeft);
    const QString other = g.elidedText(EditField1[otherField]->text(), otherEnd - otherX);
    const QString master = g.elidedText(EditField1[masterField]->text(), masterEnd - masterX);
    const int y0 = static_cast<int>(g.textHeight() + rowBase);
    for (int j = 1; j <= rows; ++j) {
        const double y = y0 + rowStep * j;
        text(other, otherX, y);
        text(master, masterX, y);
        text(QStringLiteral("e-"), electronX, y);
        if (!rowInUse(j)) {
            continue;
        }
        // Right-aligned as typed (a leading ":" included).
        text(element, elementRight - g.stringWidth(element), y);
        text(g.elidedText(EditField1[j]->text(), speciesEnd - speciesX), speciesX, y);
        const QString reaction = halfReaction(j);
        text(g.stringWidth(reaction) <= reactionEnd - reactionX
                 ? reaction
                 : g.elidedText(reaction, captionLeft - reactionX),
             reactionX, y);
    }
    drawDataNote(g, Module1.name(3), nameX, formSize().height());
}

void WindowP::paintForm(QPainter &painter)
{
    Graphics g(painter, formSize().width(), formSize().height());
    const bool dark = platform().darkMode();
    g.setForeColor(dark ? QColor(255, 255, 255) : palette().color(QPalette::WindowText));
    drawForm(g);
}
