// A Close or Apply button that shows closes or applies on the first click:
// a form cut to cascade with others keeps its strip of buttons, Close and
// Apply included, whole at every scroll, and a mouse press never scrolls a
// form under the pointer (the keyboard still does). Presses and releases go
// through the window, as the window system hands them on: the release goes
// to the button pressed, wherever it then stands.

#include "shell/form_fit.h"
#include "shell/form_window.h"
#include "shell/window1.h"
#include "shell/window_places.h"
#include "support/gui_test.h"
#include "support/rect_text.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// What shows of c in its window: its rectangle, window pixels, cut by every
// widget that holds it (the scroll view's viewport above all).
QRect shownIn(const QWidget *c)
{
    QRect shown(c->mapTo(c->window(), QPoint(0, 0)), c->size());
    for (const QWidget *p = c->parentWidget(); p != nullptr && !p->isWindow();
         p = p->parentWidget()) {
        shown &= QRect(p->mapTo(c->window(), QPoint(0, 0)), p->size());
    }
    return shown;
}

// A click as a user makes it: the press and the release at `at`, window
// pixels, through the window.
void clickAt(QWidget *window, QPoint at)
{
    QWindow *native = window->windowHandle();
    ASSERT_NE(native, nullptr);
    QTest::mousePress(native, Qt::LeftButton, {}, at);
    QTest::mouseRelease(native, Qt::LeftButton, {}, at);
}

// The short screen of 800 x 600 at 150 %, as the layout sees it.
const QRect kShortArea(0, 0, 533, 400);

class CloseStrip : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        fake.screens = {{kShortArea, kShortArea}};
        Window1 *main = Window1::get();
        main->move(20, 10);
        main->fitToScreen();
        processEvents();
    }
    void TearDown() override
    {
        GuiTest::TearDown();
        fake.screens.clear();
    }
    // The window opened by menu command `item`, active.
    static FormWindow *openActive(const char *item, const char *name)
    {
        // A plot type chosen again is switched off: chosen once more then.
        for (int times = 0; times < 2; ++times) {
            Window1::get()->runCommand(QString::fromLatin1(item));
            processEvents();
            if (FormWindow *w = active(name)) {
                return w;
            }
        }
        return nullptr;
    }
    // The shown form window named name, made active.
    static FormWindow *active(const char *name)
    {
        FormWindow *w = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->objectName() == QLatin1String(name)) {
                w = qobject_cast<FormWindow *>(top);
            }
        }
        if (w != nullptr) {
            w->activateWindow();
            waitForActive(w, name);
        }
        return w;
    }
};

// A window that may be cut shorter on a short screen, and its keys with
// their places on its form as designed.
struct Key
{
    const char *name;
    QRect place;
};
struct CutCase
{
    const char *item; // the menu command that opens it
    const char *window;
    std::vector<Key> keys; // its Close (which closes it) last
};
const CutCase cutCases[] = {
    {"OptionPreferences", "WindowPreferences", {{"PushButton1", {206, 319, 60, 20}}}},
    {"OptionDavies", "WindowDavies", {{"PushButton1", {181, 271, 60, 20}}}},
    {"OptionBaseSaturation", "WindowBaseSaturation", {{"PushButton1", {302, 279, 65, 20}}}},
    // Its Close stands over its Apply beside its fields, well above its
    // bottom row.
    {"CyclicVoltammetry",
     "WindowCyclic",
     {{"PushButton4", {233, 296, 80, 20}}, {"PushButton1", {233, 267, 80, 20}}}},
};

} // namespace

// Cut to the least height the arrangement may give it, a window keeps its
// Close and Apply and every push button of its strip whole in view at every
// scroll of its form (Davies' Close and Base Saturation's stood in the
// scrolling part, out of view at the top of the form); scrolled to where
// they stand on the form, the keys are there, and Tab walks the same order
// at every scroll.
TEST_F(CloseStrip, CutToItsLeastHeightAWindowShowsCloseApplyAndItsStripWholeAtEveryScroll)
{
    for (const CutCase &c : cutCases) {
        SCOPED_TRACE(c.window);
        FormWindow *w = openActive(c.item, c.window);
        ASSERT_NE(w, nullptr);
        w->cutFrameTo(w->leastFrameHeight());
        processEvents();
        QScrollArea *view = w->formView();
        ASSERT_NE(view, nullptr) << "not cut";
        const auto *strip = w->findChild<QWidget *>(QStringLiteral("StripView"));
        ASSERT_NE(strip, nullptr);
        // The least height is the strip and the shortest view above it.
        EXPECT_EQ(view->height(), FormFit::kShortestView);
        std::vector<QWidget *> buttons;
        for (const Key &key : c.keys) {
            buttons.push_back(w->control(QString::fromLatin1(key.name)));
            ASSERT_NE(buttons.back(), nullptr) << key.name;
        }
        for (QPushButton *b : strip->findChildren<QPushButton *>()) {
            if (b->isVisibleTo(w)) {
                buttons.push_back(b);
            }
        }
        QScrollBar *bar = view->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        for (int value = bar->minimum(); value <= bar->maximum() && !HasFailure(); ++value) {
            bar->setValue(value);
            for (const QWidget *b : buttons) {
                const QRect whole(b->mapTo(w, QPoint(0, 0)), b->size());
                EXPECT_EQ(shownIn(b), whole)
                    << b->objectName().toStdString() << " at scroll " << value << ": shows "
                    << rectText(shownIn(b)) << " of " << rectText(whole);
            }
        }
        // Scrolled to where they stand on the form, the keys are there.
        int lowest = 0;
        for (const Key &key : c.keys) {
            lowest = std::max(lowest, key.place.bottom() + 1);
        }
        bar->setValue(lowest - view->viewport()->height());
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(buttons[i]->geometry(), c.keys[i].place) << c.keys[i].name;
        }
        // Tab walks the form as designed wherever the keys stand.
        const QList<QWidget *> order = w->keyboardOrder();
        for (const int value : {bar->minimum(), bar->maximum()}) {
            bar->setValue(value);
            EXPECT_EQ(w->keyboardOrder(), order) << "at scroll " << value;
        }
        w->close();
        processEvents();
    }
}

// Scrolled to its top or its bottom, a window cut to its least height
// applies at a click on what shows of its Apply and closes at a click on what
// shows of its Close.
TEST_F(CloseStrip, AClickOnCloseOrApplyWorksInAWindowCutToItsLeastHeightAtAnyScroll)
{
    for (const CutCase &c : cutCases) {
        for (const bool bottom : {true, false}) {
            SCOPED_TRACE(std::string(c.window) + (bottom ? " scrolled down" : " at the top"));
            FormWindow *w = openActive(c.item, c.window);
            ASSERT_NE(w, nullptr);
            w->cutFrameTo(w->leastFrameHeight());
            processEvents();
            ASSERT_NE(w->formView(), nullptr);
            QScrollBar *bar = w->formView()->verticalScrollBar();
            const QPointer<FormWindow> window = w;
            for (const Key &key : c.keys) {
                SCOPED_TRACE(key.name);
                if (window.isNull() || !window->isVisible()) {
                    break;
                }
                bar->setValue(bottom ? bar->maximum() : bar->minimum());
                auto *button
                    = qobject_cast<QAbstractButton *>(w->control(QString::fromLatin1(key.name)));
                ASSERT_NE(button, nullptr);
                const QRect shown = shownIn(button);
                EXPECT_FALSE(shown.isEmpty()) << "it does not show";
                QSignalSpy clicked(button, &QAbstractButton::clicked);
                clickAt(w, shown.center());
                processEvents();
                EXPECT_EQ(clicked.count(), 1)
                    << "a click at " << shown.center().x() << "," << shown.center().y()
                    << " missed it; it stands at " << rectText(shownIn(button)) << " now";
            }
            EXPECT_TRUE(window.isNull() || !window->isVisible()) << "left open";
            if (!window.isNull() && window->isVisible()) {
                window->close();
                processEvents();
            }
        }
    }
}

// The voltammetry window on the short screen, its form scrolling above its
// strip: its IUPAC box scrolled partly above the view's top edge (5 pixels
// where the form scrolls that far).
// A press at the middle of what shows of it leaves the form where it stands
// and the release ticks it; Tab to it scrolls it into view.
TEST_F(CloseStrip, APressOnAButtonPartlyInViewDoesNotScrollTheFormAndItsReleaseClicksIt)
{
    FormWindow *w = openActive("CyclicVoltammetry", "WindowCyclic");
    ASSERT_NE(w, nullptr);
    QScrollArea *view = w->formView();
    ASSERT_NE(view, nullptr) << "the form does not scroll";
    QScrollBar *bar = view->verticalScrollBar();
    auto *box = qobject_cast<QCheckBox *>(w->control(QStringLiteral("CheckBoxIUPAC")));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(view->widget()->isAncestorOf(box));
    ASSERT_TRUE(box->isVisibleTo(w) && box->isEnabled());
    bar->setValue(box->y() + 5);
    const int scrolled = bar->value();
    const QRect shown = shownIn(box);
    ASSERT_TRUE(shown.height() > 0 && shown.height() < box->height()) << rectText(shown);

    const bool was = box->isChecked();
    clickAt(w, shown.center());
    processEvents();
    EXPECT_NE(box->isChecked(), was) << "the click missed it";
    EXPECT_EQ(bar->value(), scrolled) << "the press scrolled the form";

    // The keyboard brings it into view.
    bar->setValue(bar->maximum());
    box->clearFocus();
    box->setFocus(Qt::TabFocusReason);
    processEvents();
    const QRect whole(box->mapTo(w, QPoint(0, 0)), box->size());
    EXPECT_EQ(shownIn(box), whole) << "Tab left it out of view at " << rectText(whole);
}
