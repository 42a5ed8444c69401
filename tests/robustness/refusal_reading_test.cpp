// Every number field of every window refused at once, as a user who types a
// grouping comma ("12,500", the longest reason) into each: the warning of
// each window reads whole (no ellipsis, nothing cut off by the window's edge
// or lying under a control) on the usual and the short screens, and each
// name it gives is the name of a refused field of that window, made of a
// text the window shows beside that field (its caption, its column heading,
// the species written before or after it) and its row as the user counts
// the rows. And one refused text typed into each row of each table of
// fields: the warning names the row it was typed in.

#include "robustness/field_names.h"
#include "robustness/routes.h"
#include "shell/drawn_text.h"
#include "shell/form_window.h"
#include "shell/input_window.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct ScreenCase
{
    const char *what;
    QRect area; // available area, desktop pixels
};
const ScreenCase screens[] = {
    {"1366 x 768", {0, 0, 1366, 768}},           {"1920 x 1080", {0, 0, 1920, 1080}},
    {"1920 x 1080 at 150 %", {0, 0, 1280, 720}}, {"1280 x 1024", {0, 0, 1280, 1024}},
    {"1024 x 600", {0, 0, 1024, 600}},           {"1366 x 768 at 125 %", {0, 0, 1093, 614}},
    {"1366 x 768 at 150 %", {0, 0, 911, 512}},
};
// The screen on which the names are read (the forms laid out as designed).
constexpr std::size_t namesScreen = 1;

bool isWarning(const QLabel *label)
{
    return label->property("warningRoom").isValid();
}

QRect boxIn(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The texts the window shows, each with its box in window pixels: what it
// draws (piece by piece: "E\u00b0" and its lowered "1" are two), and each
// shown label (the warnings aside) that the drawing did not reach.
std::vector<TextPiece> shownPieces(QWidget *window)
{
    const std::vector<TextPiece> drawnPieces = textPiecesDrawn(
        [window](QPainter &painter) {
            window->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        },
        window->size(), *window);
    std::vector<TextPiece> pieces = drawnPieces;
    for (const QLabel *l : window->findChildren<QLabel *>()) {
        if (!l->isVisibleTo(window) || isWarning(l) || l->text().isEmpty()) {
            continue;
        }
        // The label's text where it stands in its box (a tall label holds its
        // text at its top).
        const int flags = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect text = l->fontMetrics().boundingRect(l->contentsRect(), flags, l->text());
        const QRectF box(QRect(l->mapTo(window, text.topLeft()), text.size()));
        const bool drawn
            = std::any_of(drawnPieces.begin(), drawnPieces.end(),
                          [&box](const TextPiece &p) { return box.contains(p.box.center()); });
        if (!drawn) {
            pieces.push_back({l->text(), box});
        }
    }
    return pieces;
}

// The controls a user types into or presses, shown, other than `except`.
std::vector<QRect> controlBoxes(QWidget *window, const QWidget *except)
{
    std::vector<QRect> boxes;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w != except && w->isVisibleTo(window)
            && (qobject_cast<const QLineEdit *>(w) != nullptr
                || qobject_cast<const QAbstractButton *>(w) != nullptr)) {
            boxes.push_back(boxIn(w, window));
        }
    }
    return boxes;
}

// Texts as a user reads them letter by letter, blanks dropped, with where
// each word begins: after a blank, or after a gap between two drawn pieces
// (a paint draws "H2O" as three touching pieces, "V(s) + 2" with gaps).
struct Words
{
    QString letters;
    std::vector<bool> startsWord; // per letter

    void add(const QString &text, bool gapBefore)
    {
        bool start = gapBefore;
        for (const QChar c : text) {
            if (c.isSpace() || c == QChar(0x200b) || c == QChar(0x1f)) {
                start = start || c != QChar(0x200b);
                continue;
            }
            letters += c;
            startsWord.push_back(start);
            start = false;
        }
    }

    // Whether name (blanks dropped) stands here as a word or words of its
    // own: not inside a longer word ("S" in "volts"), though an index may
    // follow it ("E\u00b0" in "E\u00b01"). A name of one or two letters
    // in its case (chemistry's "K" is not "k"), a longer one in any case.
    bool holds(const QString &name) const
    {
        QString n = name;
        n.removeIf([](QChar c) { return c.isSpace() || c == QChar(0x200b); });
        if (n.isEmpty()) {
            return false;
        }
        const Qt::CaseSensitivity cs = n.size() <= 2 ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (qsizetype at = letters.indexOf(n, 0, cs); at >= 0;
             at = letters.indexOf(n, at + 1, cs)) {
            const qsizetype end = at + n.size();
            const bool before = at == 0 || startsWord[std::size_t(at)]
                || !letters.at(at - 1).isLetterOrNumber() || !n.front().isLetterOrNumber();
            const bool after = end == letters.size() || startsWord[std::size_t(end)]
                || !letters.at(end).isLetter() || !n.back().isLetterOrNumber();
            if (before && after) {
                return true;
            }
        }
        return false;
    }
};

// What a user reads beside a field: on its row, the texts between it and the
// nearest control to its left and to its right; above it, the texts over its
// column up to the nearest control above (or 45 pixels). In reading order.
Words textsBeside(QWidget *window, const QLineEdit *field, const std::vector<TextPiece> &pieces)
{
    const QRect f = boxIn(field, window);
    // A column of fields ("EditField2(" and any index) has its heading
    // above its topmost field.
    QRect column = f;
    if (const qsizetype open = field->objectName().indexOf(QLatin1Char('(')); open > 0) {
        const QString stem = field->objectName().left(open + 1);
        for (const QLineEdit *other : window->findChildren<QLineEdit *>()) {
            const QRect o = boxIn(other, window);
            if (other->objectName().startsWith(stem) && InputWindow::shown(other)
                && o.left() <= f.right() && o.right() >= f.left() && o.top() < column.top()) {
                column = o;
            }
        }
    }
    double left = 0.0;
    double right = window->width();
    double top = column.top() - 45.0;
    for (const QRect &o : controlBoxes(window, field)) {
        // A control of a row below or above that reaches a pixel or two
        // into the field's height is not on its row.
        const bool sameRow = o.center().y() >= f.top() && o.center().y() <= f.bottom();
        const bool sameColumn = o.left() <= column.right() && o.right() >= column.left();
        if (sameRow && o.right() < f.left()) {
            left = std::max(left, double(o.right()));
        } else if (sameRow && o.left() > f.right()) {
            right = std::min(right, double(o.left()));
        } else if (sameColumn && o.bottom() < column.top()) {
            top = std::max(top, double(o.bottom()));
        }
    }
    std::vector<TextPiece> row;
    std::vector<TextPiece> above;
    for (const TextPiece &p : pieces) {
        // On the row: standing at the field's height (a lowered or raised
        // character reaches into it), between its neighbours.
        if (p.box.top() < f.bottom() && p.box.bottom() > f.top() && p.box.left() >= left - 1
            && p.box.right() <= right + 1) {
            row.push_back(p);
        } else if (p.box.right() >= column.left() && p.box.left() <= column.right()
                   && p.box.bottom() <= column.top() + 2 && p.box.top() >= top - 1) {
            above.push_back(p);
        }
    }
    // The heading's lines top down, each left to right; the row left to
    // right (a lowered or raised character follows the one before it).
    std::sort(above.begin(), above.end(), [](const auto &a, const auto &b) {
        if (std::abs(a.box.center().y() - b.box.center().y()) > 6.0) {
            return a.box.center().y() < b.box.center().y();
        }
        return a.box.left() < b.box.left();
    });
    std::stable_sort(row.begin(), row.end(),
                     [](const auto &a, const auto &b) { return a.box.left() < b.box.left(); });
    Words words;
    for (const auto *part : {&above, &row}) {
        const TextPiece *last = nullptr;
        for (const TextPiece &p : *part) {
            // No name runs from the heading into the row, nor from one line
            // or one piece to the next across a gap.
            const bool gap = last == nullptr || p.box.left() > last->box.right() + 2.0
                || p.box.right() < last->box.left()
                || std::abs(p.box.center().y() - last->box.center().y())
                    > 0.6 * std::max(p.box.height(), last->box.height());
            words.add(p.text, gap);
            last = &p;
        }
    }
    return words;
}

// The row of a field in a table as the user counts it: 1 for the topmost
// shown field of its kind ("EditField2(" and any index), counting down.
int userRow(QWidget *window, const QLineEdit *field)
{
    const QString name = field->objectName();
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open < 0) {
        return 0;
    }
    const QString stem = name.left(open + 1);
    const int y = boxIn(field, window).top();
    int row = 1;
    for (const QLineEdit *f : window->findChildren<QLineEdit *>()) {
        if (f != field && f->objectName().startsWith(stem) && InputWindow::shown(f)
            && boxIn(f, window).top() < y - 4) {
            ++row;
        }
    }
    return row;
}

// The row a refusal name gives: " (row 3)", "row 3", or a number at its end
// ("E\u00b03", "H+ 3", "[Cl-] 3"); 0 for none. *rest is the name without it.
int namedRow(const QString &name, QString *rest)
{
    static const QRegularExpression tail(
        QStringLiteral("^(.*?)(?: \\(row (\\d+)\\)|(?:^| )?row (\\d+)|(\\d+))$"));
    const QRegularExpressionMatch m = tail.match(name);
    if (!m.hasMatch()) {
        *rest = name;
        return 0;
    }
    *rest = m.captured(1).trimmed();
    for (const int group : {2, 3, 4}) {
        if (!m.captured(group).isEmpty()) {
            return m.captured(group).toInt();
        }
    }
    return 0;
}

// Why the refusal name of field is not one a user can follow to it: the
// name is its caption, column heading or the species beside it, followed by
// its row as the user counts the rows ("E\u00b0 (row 2)", "H+ 2", "row 9"),
// or an index that the caption beside the field shows ("Log Ka3", "\u03b12",
// "f0"). A master-ion constant in its equation ("[Ag+] = 10 [field]") is
// its K. Empty when it is one.
QString unfollowable(const QString &name, QWidget *window, const QLineEdit *field,
                     const std::vector<TextPiece> &pieces)
{
    const Words beside = textsBeside(window, field, pieces);
    if (beside.holds(name)) {
        return {}; // the caption, index and all
    }
    QString caption;
    const int row = namedRow(name, &caption);
    if (row == 0) {
        return QStringLiteral("\"%1\" is not beside %2: \"%3\"")
            .arg(name, field->objectName(), beside.letters);
    }
    if (row != userRow(window, field)) {
        return QStringLiteral("\"%1\" names row %2 for %3, which the user counts as row %4")
            .arg(name)
            .arg(row)
            .arg(field->objectName())
            .arg(userRow(window, field));
    }
    static const QRegularExpression constant(QStringLiteral("^(Log )?K$"));
    if (constant.match(caption).hasMatch() && beside.letters.contains(QLatin1String("]="))) {
        return {};
    }
    if (!caption.isEmpty() && !beside.holds(caption)) {
        return QStringLiteral("\"%1\" is not beside %2: \"%3\"")
            .arg(caption, field->objectName(), beside.letters);
    }
    return {};
}

// The same for a name that may begin with a word telling apart two fields of
// one caption ("reductant mol/L", "oxidant mol/L"): the word shown on the
// window (it heads the field's part of the form), the rest beside the field.
QString unfollowable(const QString &name, QWidget *window, const QLineEdit *field,
                     const std::vector<TextPiece> &pieces, const Words &shown)
{
    const QString why = unfollowable(name, window, field, pieces);
    const qsizetype space = name.indexOf(QLatin1Char(' '));
    if (why.isEmpty() || space < 0 || !shown.holds(name.left(space))
        || !unfollowable(name.mid(space + 1), window, field, pieces).isEmpty()) {
        return why;
    }
    return {};
}

// Every text the window shows, each piece a word apart.
Words allTexts(const std::vector<TextPiece> &pieces)
{
    Words words;
    for (const TextPiece &p : pieces) {
        words.add(p.text, true);
    }
    return words;
}

// The box of w in form pixels: its place on the window, or on the page of
// a form that scrolls (the pages keep form pixels).
QRect formBox(const QWidget *w, const QWidget *window)
{
    const QWidget *holder = w->parentWidget();
    while (holder != window && holder->objectName() != QLatin1String("FormPage")
           && holder->objectName() != QLatin1String("StripPage")) {
        holder = holder->parentWidget();
    }
    return QRect(w->mapTo(holder, QPoint(0, 0)), w->size());
}

// What is wrong with the way label shows its warning: a text cut short, a
// box beyond the form or the window, a box over a shown control.
QStringList faultsOf(QWidget *window, const QLabel *label)
{
    QStringList faults;
    QString shown = label->text();
    shown.remove(QChar(0x200b));
    if (shown != label->toolTip() || shown.contains(QChar(0x2026))) {
        faults << QStringLiteral("shows \"%1\"").arg(label->text());
    }
    const QFontMetrics metrics(label->font());
    const QRect need = metrics.boundingRect(
        label->contentsRect(), int(Qt::TextWordWrap) | int(Qt::AlignLeft), label->text());
    if (need.width() > label->contentsRect().width()
        || need.height() > label->contentsRect().height()) {
        faults << QStringLiteral("text of %1 x %2 in a box of %3 x %4")
                      .arg(need.width())
                      .arg(need.height())
                      .arg(label->contentsRect().width())
                      .arg(label->contentsRect().height());
    }
    const auto *form = qobject_cast<const FormWindow *>(window);
    const QRect box = formBox(label, window);
    const QSize formSize = form->formSize() + QSize(0, form->warningBand());
    if (!QRect(QPoint(0, 0), formSize).contains(box)) {
        faults << QStringLiteral("box beyond the form");
    }
    if (form->formView() == nullptr && window->size() != formSize) {
        faults << QStringLiteral("the window is not its form's size");
    }
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w == label || !w->isVisibleTo(window) || w->isAncestorOf(label)
            || label->isAncestorOf(w) || w->objectName() == QLatin1String("FormView")
            || w->objectName() == QLatin1String("StripView")
            || w->objectName() == QLatin1String("FormPage")
            || w->objectName() == QLatin1String("StripPage")
            || w->parentWidget()->inherits("QScrollArea") || w->inherits("QScrollBar")) {
            continue;
        }
        if (const auto *l = qobject_cast<const QLabel *>(w);
            l != nullptr && l->text().isEmpty() && l->pixmap().isNull()) {
            continue;
        }
        if (qobject_cast<const QAbstractButton *>(w->parentWidget()) != nullptr
            || qobject_cast<const QLineEdit *>(w->parentWidget()) != nullptr) {
            continue; // a part of a control
        }
        if (box.intersects(formBox(w, window))) {
            faults << QStringLiteral("over ") + w->objectName();
        }
    }
    return faults;
}

class RefusalReading : public RouteTest, public ::testing::WithParamInterface<std::size_t>
{
protected:
    void TearDown() override
    {
        fake.screens.clear();
        RouteTest::TearDown();
    }

    // Every number field the windows show (those the warnings name) given
    // "12,500"; each input window then applies its form. Returns the fields
    // refused.
    static std::vector<QLineEdit *> refuseEveryField()
    {
        std::vector<QLineEdit *> refused;
        for (QWidget *top : floatingWindows()) {
            QLineEdit *last = nullptr;
            for (QLineEdit *f : top->findChildren<QLineEdit *>()) {
                if (!InputWindow::shown(f) || f->isReadOnly() || !f->isEnabled()
                    || field_names::refusedName(f).isEmpty()) {
                    continue;
                }
                f->setFocus();
                f->selectAll();
                f->insert(QStringLiteral("12,500"));
                processEvents();
                last = f;
                refused.push_back(f);
            }
            if (last != nullptr && qobject_cast<InputWindow *>(top) != nullptr) {
                QTest::keyClick(last, Qt::Key_Return);
            }
            processEvents();
        }
        paintNow();
        processEvents();
        return refused;
    }
};

} // namespace

TEST_P(RefusalReading, EveryWarningReadsWholeAndNamesWhatTheWindowShows)
{
    const ScreenCase &s = screens[GetParam()];
    fake.screens = {{s.area, s.area}};
    const auto onScreen = [&s] {
        Window1 *main = Window1::get();
        main->move(s.area.topLeft() + QPoint(20, 10));
        main->fitToScreen();
        processEvents();
    };
    int warnings = 0;
    for (const Route &r : routes) {
        const QString then = QString::fromLatin1(r.then == nullptr ? "" : r.then);
        if (then == QLatin1String("OptionTitle") || then == QLatin1String("OptionPreferences")) {
            continue; // no number field
        }
        SCOPED_TRACE(std::string(r.item) + (r.button ? std::string(" ") + r.button : "")
                     + (r.then ? std::string(" ") + r.then : "")
                     + (r.checks ? std::string(" ") + r.checks : ""));
        open(r, onScreen);
        const std::vector<QLineEdit *> refused = refuseEveryField();
        for (QWidget *top : floatingWindows()) {
            if (qobject_cast<FormWindow *>(top) == nullptr) {
                continue;
            }
            SCOPED_TRACE(top->objectName().toStdString());
            for (const QLabel *label : top->findChildren<QLabel *>()) {
                if (!isWarning(label) || !InputWindow::shown(label)) {
                    continue;
                }
                ++warnings;
                const QString text = label->toolTip();
                EXPECT_EQ(faultsOf(top, label), QStringList()) << text.toStdString();
                if (GetParam() != namesScreen) {
                    continue;
                }
                // Each name leads a user to a refused field of this window:
                // the text beside that field, and its row.
                const std::vector<TextPiece> pieces = shownPieces(top);
                QStringList known;
                for (const QLineEdit *f : refused) {
                    known << field_names::refusedName(f);
                }
                for (const QString &name : field_names::refusedNames(text, known)) {
                    QStringList why;
                    for (const QLineEdit *f : refused) {
                        if (f->window() == top) {
                            why << unfollowable(name, top, f, pieces, allTexts(pieces));
                        }
                    }
                    EXPECT_TRUE(why.contains(QString()))
                        << "\"" << name.toStdString() << "\" in \"" << text.toStdString()
                        << "\" leads to no refused field: "
                        << why.filter(QStringLiteral("EditField")).join(" | ").toStdString();
                }
            }
        }
    }
    EXPECT_GT(warnings, 40);
}

INSTANTIATE_TEST_SUITE_P(Screens, RefusalReading,
                         ::testing::Range<std::size_t>(0, std::size(screens)),
                         [](const ::testing::TestParamInfo<std::size_t> &screen) {
                             std::string name = screens[screen.param].what;
                             std::string out;
                             for (const char c : name) {
                                 if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                                     out += c;
                                 }
                             }
                             return out;
                         });

namespace {

class RowNaming : public RouteTest
{
protected:
    // The names the shown warnings of window give.
    static QStringList warnedNames(QWidget *window)
    {
        QStringList names;
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (isWarning(label) && InputWindow::shown(label)) {
                names += field_names::refusedNames(label->toolTip());
            }
        }
        return names;
    }
};

} // namespace

// A text that is no number typed into each row of each table of fields, one
// row at a time, and applied as a user applies it (Return presses the
// window's Apply or Calc; a result field takes it as typed): the warning
// names that field by the text beside it and the row it was typed in as the
// user counts the rows, 1 for the topmost.
TEST_F(RowNaming, ARefusalNamesTheRowItWasTypedIn)
{
    struct Table
    {
        Route route;
        const char *window;
        std::vector<const char *> columns; // the fields of a column: "EditField2("
        std::vector<std::pair<const char *, const char *>> first = {}; // typed before
    };
    const Table tables[] = {
        {{"Pourbaix"}, "WindowP", {"EditField2(", "EditField3(", "EditField4(", "EditField5("}},
        {{"LogConcE"}, "WindowE", {"EditField2(", "EditField3(", "EditField8(", "EditField4("}},
        {{"TitrateE"}, "WindowR", {"EditField2(", "EditField3(", "EditField10(", "EditField4("}},
        {{"Distribution"}, "WindowK", {"EditField1(", "EditField3(", "EditField4("}},
        // The constant species' powers show once it is named.
        {{"LogConc"}, "WindowK", {"EditField8("}, {{"EditField6", "NO3-"}}},
        {{"LogConcKa"}, "WindowKa", {"EditField2("}},
        {{"LogConcKf"}, "WindowKf", {"EditField2("}},
        {{"SolveSpecies", "Show Table"}, "WindowFraction", {"EditField2("}},
        {{"SolveRho", "Show Table"}, "WindowFraction", {"EditField2("}},
        {{"SolveAlpha", "Show table"}, "WindowAlpha", {"EditField1(", "EditField2("}},
        {{"SolveDelta", "Show Table"}, "WindowAlpha", {"EditField1(", "EditField2("}},
        {{"LogConcKa", nullptr, "OptionDavies"}, "WindowDavies", {"EditField1("}},
    };
    int rows = 0;
    for (const Table &t : tables) {
        for (const char *column : t.columns) {
            // The fields of the column as the route shows them.
            open(t.route);
            QWidget *window = windowNamed(t.window);
            ASSERT_NE(window, nullptr) << t.window;
            for (const auto &[other, text] : t.first) {
                enter(window->findChild<QLineEdit *>(QString::fromLatin1(other)),
                      QString::fromLatin1(text));
            }
            QStringList fields;
            for (const QLineEdit *f : window->findChildren<QLineEdit *>()) {
                if (f->objectName().startsWith(QLatin1String(column)) && InputWindow::shown(f)
                    && f->isEnabled() && !f->isReadOnly()
                    && !field_names::refusedName(f).isEmpty()) {
                    fields << f->objectName();
                }
            }
            EXPECT_GE(fields.size(), 4) << t.window << " " << column;
            for (const QString &name : fields) {
                SCOPED_TRACE(std::string(t.window) + " " + name.toStdString() + " via "
                             + t.route.item);
                open(t.route);
                window = windowNamed(t.window);
                ASSERT_NE(window, nullptr);
                for (const auto &[other, text] : t.first) {
                    enter(window->findChild<QLineEdit *>(QString::fromLatin1(other)),
                          QString::fromLatin1(text));
                }
                auto *field = window->findChild<QLineEdit *>(name);
                ASSERT_NE(field, nullptr);
                ASSERT_EQ(warnedNames(window), QStringList());
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, QStringLiteral("abc"));
                QTest::keyClick(field, Qt::Key_Return);
                processEvents();
                paintNow();
                processEvents();
                const QStringList named = warnedNames(window);
                ASSERT_EQ(named.size(), 1) << named.join(" / ").toStdString();
                const std::vector<TextPiece> pieces = shownPieces(window);
                EXPECT_EQ(unfollowable(named.front(), window, field, pieces, allTexts(pieces)),
                          QString());
                ++rows;
            }
        }
    }
    EXPECT_GT(rows, 100);
}
