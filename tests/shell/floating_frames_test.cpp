// What a floating window tells the arrangement of the windows besides its
// frame: its text fields, the labels that name them (a field whose label is
// hidden cannot be told from its neighbours), its Close and Apply buttons
// and its other controls, as the forms of the program lay them out.

#include "options/window_message.h"
#include "robustness/routes.h"
#include "shell/floating_frames.h"
#include "shell/form_window.h"
#include "shell/window1.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QSet>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace {

// The pairs of a field and the label that names it on the forms of the
// acid window and the option windows, read off their geometry tables: the
// label left of the field on its row, or just above it.
struct Naming
{
    const char *window;
    const char *field;
    const char *label;
};
const Naming namings[] = {
    {"WindowKa", "EditField1", "StaticText1"}, // "Total acid, mol/L" above
    {"WindowKa", "EditField8", "StaticText9"}, // "Titrant, mol/L" above
    {"WindowKa", "EditField11", "StaticText13"}, // "Chosen pH" above
    {"WindowKa", "EditField12", "StaticText15"}, // "Initial volume, mL" above
    {"WindowKa", "EditField2(0)", "StaticText2"}, // "Log Ka1" left ...
    {"WindowKa", "EditField2(1)", "StaticText3"},
    {"WindowKa", "EditField2(2)", "StaticText4"},
    {"WindowKa", "EditField2(3)", "StaticText5"},
    {"WindowKa", "EditField2(4)", "StaticText6"},
    {"WindowKa", "EditField2(5)", "StaticText7"}, // ... "Log Ka6" left
    {"WindowKa", "EditFieldKw", "StaticText17"}, // "Log Kw" left
    {"WindowKa", "EditField9", "StaticText11"}, // "Charge on the fully protonated species"
    {"WindowKa", "EditField10", "StaticText10"}, // "Spectator ion charge" left
    {"WindowKa", "EditField13", "StaticText20"}, // "Chosen ionic strength" left
    {"WindowDavies", "EditField3", "StaticText3"}, // "Chosen ionic strength" above
    {"WindowDavies", "EditField1(0)", "StaticText1(0)"}, // "f0" left ...
    {"WindowDavies", "EditField1(1)", "StaticText1(1)"},
    {"WindowDavies", "EditField1(2)", "StaticText1(2)"},
    {"WindowDavies", "EditField1(3)", "StaticText1(3)"},
    {"WindowDavies", "EditField1(4)", "StaticText1(4)"},
    {"WindowDavies", "EditField1(5)", "StaticText1(5)"}, // ... "f5" left
    {"WindowDavies", "EditField4", "StaticText10"}, // "Kw" left
    {"WindowBaseSaturation", "EditField3", "StaticText20"}, // "Log KAl" left
    {"WindowBaseSaturation", "EditField4", "StaticText14"}, // "Log KAl/Ca" left
    {"WindowBaseSaturation", "EditField5", "StaticText15"}, // "Log KH/Ca" left
    // "Base Saturation" above; "Log KAl/Ca" on its row has a field between.
    {"WindowBaseSaturation", "EditField1", "StaticText1"},
    {"WindowTitle", "EditField2", "StaticText40"}, // "Complexation" left
    {"WindowTitle", "EditField3", "Label01"}, // "Protonation" left
    // The Title window's first field has its note below it, not a label.
};

// The box of w's child c, relative to w's frame (the boxes a window
// reports are).
QRect boxIn(const QWidget *w, const QWidget *c)
{
    const QPoint inset = w->geometry().topLeft() - frameOf(w).topLeft();
    return {c->mapTo(w, QPoint(0, 0)) + inset, c->size()};
}

// w's content, relative to its frame.
QRect contentIn(const QWidget *w)
{
    return w->rect().translated(w->geometry().topLeft() - frameOf(w).topLeft());
}

// The label of w whose box holds `box` (the box of its text): the smallest
// shown one, as labels may overlap; else, for a caption the window draws
// itself, the hidden label that marks its place on the form and covers
// most of it (at least half); its name, or "?" where none does.
QString labelHolding(const QWidget *w, const zorva::Box &box)
{
    const QRect r = rectOf(box);
    const QLabel *found = nullptr;
    for (const QLabel *l : w->findChildren<const QLabel *>()) {
        const QRect at = boxIn(w, l);
        if (l->isVisible() && at.contains(r)
            && (found == nullptr || at.width() * at.height() < found->width() * found->height())) {
            found = l;
        }
    }
    if (found != nullptr) {
        return found->objectName();
    }
    const auto area = [](const QRect &a) { return a.isEmpty() ? 0 : a.width() * a.height(); };
    int most = area(r) / 2;
    for (const QLabel *l : w->findChildren<const QLabel *>()) {
        const int over = area(boxIn(w, l) & r);
        if (!l->isVisible() && over >= most) {
            found = l;
            most = over;
        }
    }
    return found != nullptr ? found->objectName() : QStringLiteral("?");
}

class FloatingFramesTest : public RouteTest
{
protected:
    // Every window open now: its Close and Apply buttons (by their
    // captions) are its keys, each in one key's box and in no other
    // control's; no other button is a key.
    void expectKeys()
    {
        for (QWidget *w : floatingWindows()) {
            SCOPED_TRACE(w->objectName().toStdString());
            const zorva::FloatingWindow f = floatingWindowOf(w, false);
            std::size_t shown = 0;
            for (const QPushButton *b : w->findChildren<const QPushButton *>()) {
                const QString caption = b->text();
                // The intro window's OK is its Close.
                const bool key = caption == QLatin1String("Close")
                    || caption == QLatin1String("Apply") || caption == QLatin1String("Apply to")
                    || caption == QLatin1String("OK");
                const QPoint centre = boxIn(w, b).center();
                const auto holding = [&centre](const std::vector<zorva::Box> &boxes) {
                    return std::count_if(boxes.begin(), boxes.end(), [&](const zorva::Box &k) {
                        return rectOf(k).contains(centre);
                    });
                };
                if (!b->isVisible()) {
                    continue;
                }
                shown += key ? 1 : 0;
                EXPECT_EQ(holding(f.keys), key ? 1 : 0) << caption.toStdString();
                if (key) {
                    EXPECT_EQ(holding(f.controls), 0) << caption.toStdString();
                }
            }
            EXPECT_EQ(f.keys.size(), shown);
        }
    }

    // The labels window w reports: by name, each once, and exactly those of
    // `namings` whose field and label both show, a label the window draws
    // itself over a hidden one included; a drawn one's box holds its ink.
    static void expectLabels(const QWidget *w)
    {
        SCOPED_TRACE(w->objectName().toStdString());
        const zorva::FloatingWindow f = floatingWindowOf(w, false);
        QStringList reported;
        for (const zorva::Box &b : f.labels) {
            reported << labelHolding(w, b);
        }
        QStringList expected;
        for (const Naming &n : namings) {
            const QWidget *field = w->findChild<const QWidget *>(QLatin1String(n.field));
            const auto *label = w->findChild<const QLabel *>(QLatin1String(n.label));
            // A row below a window cut short (the Title window) shows nothing.
            if (w->objectName() == QLatin1String(n.window) && field != nullptr && field->isVisible()
                && boxIn(w, field).intersects(contentIn(w)) && label != nullptr
                && boxIn(w, label).intersects(contentIn(w)) && !label->text().trimmed().isEmpty()) {
                expected << QString::fromLatin1(n.label);
            }
        }
        reported.sort();
        expected.sort();
        EXPECT_EQ(reported, expected);

        // Each drawn caption's box holds the ink drawn around its place and
        // is no larger than a line of it: what a window on top covers of the
        // box it covers of the caption.
        auto *form = qobject_cast<FormWindow *>(const_cast<QWidget *>(w));
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->formView(), nullptr) << "the form is drawn whole on the window";
        const QPoint inset = w->geometry().topLeft() - frameOf(w).topLeft();
        for (const zorva::Box &b : f.labels) {
            const QString name = labelHolding(w, b);
            const auto *label = w->findChild<const QLabel *>(name);
            if (label == nullptr || label->isVisible()) {
                continue;
            }
            SCOPED_TRACE(name.toStdString());
            const QRect box = rectOf(b).translated(-inset);
            const QRect around = label->geometry().united(box).adjusted(-6, -6, 6, 6);
            const QImage ink = form->inkWithin(around, nullptr);
            // The ink there but the shown controls' (the field the caption
            // names, beside it or below it).
            QRegion controls;
            for (const QWidget *c : w->findChildren<const QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (c->isVisible()) {
                    controls += c->geometry();
                }
            }
            QRect inked;
            for (int y = 0; y < ink.height(); ++y) {
                for (int x = 0; x < ink.width(); ++x) {
                    const QPoint at = around.topLeft() + QPoint(x, y);
                    if (qAlpha(ink.pixel(x, y)) != 0 && !controls.contains(at)) {
                        inked |= QRect(at, QSize(1, 1));
                    }
                }
            }
            ASSERT_FALSE(inked.isEmpty());
            EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(inked))
                << "ink " << inked.x() << "," << inked.y() << " " << inked.width() << "x"
                << inked.height() << " outside " << box.x() << "," << box.y() << " " << box.width()
                << "x" << box.height();
            EXPECT_LE(box.width(), inked.width() + 4);
            EXPECT_LE(box.height(), inked.height() + 8);
        }
    }
};

} // namespace

TEST_F(FloatingFramesTest, EveryWindowsCloseAndApplyButtonsAreItsKeys)
{
    for (const Route &r : routes) {
        SCOPED_TRACE(std::string(r.item) + (r.button != nullptr ? std::string(" ") + r.button : "")
                     + (r.then != nullptr ? std::string(" ") + r.then : ""));
        open(r);
        expectKeys();
    }
    // The help window and the intro window too.
    open(routes[0]);
    WindowMessage::showPage();
    Window1::get()->runCommand(QStringLiteral("Aboutthisprogram"));
    processEvents();
    ASSERT_NE(windowNamed("WindowMessage"), nullptr);
    expectKeys();
}

TEST_F(FloatingFramesTest, TheLabelsThatNameTheFieldsCountWithThem)
{
    // The acid window in three plot types (different fields show) and the
    // option windows with text fields, each with the fields its route shows.
    const Route cases[] = {
        {"TitrateAcid"},
        {"TitrateAcid", nullptr, nullptr, "WindowKa.Checkboxf WindowKa.CheckboxmL"},
        {"SolveAlpha", "Show table", nullptr, "WindowKa.Checkboxf"},
        {"LogConcKa", nullptr, "OptionDavies"},
        {"LogConcKa", nullptr, "OptionBaseSaturation"},
        {"LogConcKa", nullptr, "OptionTitle"},
    };
    for (const Route &r : cases) {
        SCOPED_TRACE(std::string(r.item) + (r.then != nullptr ? std::string(" ") + r.then : "")
                     + (r.checks != nullptr ? std::string(" ") + r.checks : ""));
        open(r);
        const char *window = r.then == nullptr ? "WindowKa" : nullptr;
        if (r.then != nullptr) {
            const QString item = QString::fromLatin1(r.then).mid(6); // "Option..."
            window = item == QLatin1String("Davies") ? "WindowDavies"
                : item == QLatin1String("Title")     ? "WindowTitle"
                                                     : "WindowBaseSaturation";
        }
        const QWidget *w = windowNamed(window);
        ASSERT_NE(w, nullptr) << window;
        expectLabels(w);
    }
}

// A caption set in two labels ("Log K" and a lowered "s" just after it) is
// read as one: the label counted for its field holds both texts, not the
// "s" alone.
TEST_F(FloatingFramesTest, ACaptionSetInPiecesCountsWhole)
{
    open(Route {"TitrateKs"});
    const QWidget *w = windowNamed("WindowKs");
    ASSERT_NE(w, nullptr);
    const auto textIn = [w](const char *name) {
        const auto *label = w->findChild<const QLabel *>(QLatin1String(name));
        EXPECT_NE(label, nullptr) << name;
        if (label == nullptr) {
            return QRect();
        }
        const int flags = static_cast<int>(label->alignment());
        const QRect text
            = label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
        return text.translated(boxIn(w, label).topLeft());
    };
    const QRect logK = textIn("StaticText2");
    const QRect s = textIn("StaticText4");
    ASSERT_FALSE(logK.isEmpty());
    ASSERT_FALSE(s.isEmpty());
    const zorva::FloatingWindow f = floatingWindowOf(w, false);
    const auto whole = std::find_if(f.labels.begin(), f.labels.end(), [&](const zorva::Box &b) {
        return rectOf(b).adjusted(-1, -1, 1, 1).contains(logK)
            && rectOf(b).adjusted(-1, -1, 1, 1).contains(s);
    });
    EXPECT_NE(whole, f.labels.end());
}
