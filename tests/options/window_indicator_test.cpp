// The indicator range window: the field moves the band's centre at once;
// opening shows the centre in force and closing never re-reads the field.

#include "option_window_look.h"
#include "options/window_indicator.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/input_window.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <limits>
#include <utility>

namespace {

class IndicatorTest : public GuiTest
{
protected:
    void TearDown() override
    {
        Window1::get()->show();
        GuiTest::TearDown();
    }

    // "Show indicator range" chosen by the user on plot type itype, after
    // the Plot command (which closes the option windows) set the type.
    static WindowIndicator *openIndicator(qint64 itype)
    {
        Module1.closewindows();
        Module1.itype = itype;
        Window1::get()->enableMenuItems();
        Window1::get()->runCommand(QStringLiteral("OptionIndicatorRange"));
        processEvents();
        return WindowIndicator::ifOpen();
    }

    static QAction *item() { return menuItem(QStringLiteral("OptionIndicatorRange")); }

    // Paints of the main window that the pending requests lead to.
    static int mainPaints()
    {
        const int before = Window1::get()->paintCount();
        processEvents();
        return Window1::get()->paintCount() - before;
    }
};

} // namespace

TEST_F(IndicatorTest, OpeningAndClosingWithoutTypingKeepsTheCentre)
{
    Module1.closewindows();
    Module1.itype = 3;
    Window1::get()->enableMenuItems();
    mainPaints();
    Window1::get()->runCommand(QStringLiteral("OptionIndicatorRange"));
    // The band around the centre in force shows at once, before any edit.
    EXPECT_GE(mainPaints(), 1);
    WindowIndicator *w = WindowIndicator::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Indicator");
    EXPECT_EQ(w->size(), QSize(250, 80));
    EXPECT_TRUE(item()->isChecked());
    EXPECT_EQ(Module1.ind, 1);
    EXPECT_TRUE(Module1.windowIndicatorisopen);
    EXPECT_EQ(w->EditField1->text(), "5");
    EXPECT_FLOAT_EQ(Module1.ndicator, 5.0f);
    EXPECT_EQ(mainPaints(), 0);

    w->PushButton1->click();
    EXPECT_GE(mainPaints(), 1); // the band goes
    EXPECT_EQ(WindowIndicator::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowIndicatorisopen);
    EXPECT_FALSE(item()->isChecked());
    EXPECT_EQ(Module1.ind, 0);
    EXPECT_FLOAT_EQ(Module1.ndicator, 5.0f);

    // The next opening shows the centre again; the item closes it too.
    Module1.ndicator = 8.25f;
    w = openIndicator(3);
    EXPECT_EQ(w->EditField1->text(), "8.25");
    Window1::get()->runCommand(QStringLiteral("OptionIndicatorRange"));
    processEvents();
    EXPECT_EQ(WindowIndicator::ifOpen(), nullptr);
    EXPECT_EQ(Module1.ind, 0);
    EXPECT_FLOAT_EQ(Module1.ndicator, 8.25f);
}

TEST_F(IndicatorTest, TypingMovesTheCentreAtEveryKeystroke)
{
    WindowIndicator *w = openIndicator(9);
    ASSERT_NE(w, nullptr);
    w->EditField1->selectAll();
    QTest::keyClick(w->EditField1, Qt::Key_Backspace);
    EXPECT_FLOAT_EQ(Module1.ndicator, 0.0f); // a blank field reads 0
    mainPaints();

    std::vector<float> seen;
    for (const char *key : {"7", ".", "5"}) {
        QTest::keyClicks(w->EditField1, QString::fromLatin1(key));
        seen.push_back(Module1.ndicator);
        EXPECT_EQ(mainPaints(), 1);
    }
    EXPECT_EQ(seen, (std::vector<float> {7.0f, 7.0f, 7.5f}));

    struct Case
    {
        const char *text;
        float centre;
    };
    const Case cases[] = {
        {"1e1", 10.0f},
        {"-2.5", -2.5f},
        {"-3", -3.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        w->EditField1->setText(QString::fromLatin1(c.text));
        EXPECT_FLOAT_EQ(Module1.ndicator, c.centre);
        EXPECT_TRUE(w->LabelWarning->isHidden());
    }
    // A text that is no one number, or a number a Single cannot hold, is
    // named; the band stays where it was, and nothing is repainted for it.
    mainPaints();
    const QString outOfRange = QStringLiteral("indicator pH out of range");
    const std::pair<const char *, QString> refused[] = {
        {"1e50", outOfRange},
        {"-1e999", outOfRange},
        {"3.5e38", outOfRange},
        {"1e-50", outOfRange},
        {"1,000", QStringLiteral("indicator pH: comma may group thousands")},
        {"abc", QStringLiteral("indicator pH: not a number")},
        {"7.5 pH", QStringLiteral("indicator pH: not a number")},
    };
    for (const auto &[text, warning] : refused) {
        SCOPED_TRACE(text);
        w->EditField1->setText(QString::fromLatin1(text));
        EXPECT_FLOAT_EQ(Module1.ndicator, -3.0f);
        EXPECT_EQ(mainPaints(), 0);
        EXPECT_FALSE(w->LabelWarning->isHidden());
        EXPECT_EQ(InputWindow::warningOf(w->LabelWarning), warning);
    }

    // Typed key by key, "7e777" passes through "7e7", a centre the field
    // takes on the way; once refused, the band goes back to the centre held
    // before the typing began, not to that part of the text.
    w->EditField1->setText(QStringLiteral("-3"));
    type(w->EditField1, QStringLiteral("7e777"));
    EXPECT_FLOAT_EQ(Module1.ndicator, -3.0f);
    EXPECT_EQ(InputWindow::warningOf(w->LabelWarning), outOfRange);
    mainPaints();
    // Taken again whole, key by key: the text as it stands is the centre.
    QTest::keyClick(w->EditField1, Qt::Key_Backspace);
    QTest::keyClick(w->EditField1, Qt::Key_Backspace);
    EXPECT_FLOAT_EQ(Module1.ndicator, 7e7f);
    EXPECT_TRUE(w->LabelWarning->isHidden());
    EXPECT_EQ(mainPaints(), 1);

    // Return in the field presses Close: the band goes, the centre stays.
    w->EditField1->setText(QStringLiteral("6"));
    QTest::keyClick(w->EditField1, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(WindowIndicator::ifOpen(), nullptr);
    EXPECT_EQ(Module1.ind, 0);
    EXPECT_FLOAT_EQ(Module1.ndicator, 6.0f);
}

// "12,500" typed key by key passes through "12", "12,5" and "12,50": in a
// point locale, where the text is refused (the comma may group thousands),
// none of them stays, and the band is drawn where it was before the typing
// began; in a comma locale the text is 12.5. The record names the refusal.
TEST_F(IndicatorTest, ATextRefusedAtItsEndLeavesTheCentreOfBeforeTheTyping)
{
    // A pH titration: pH 0..14 on the frame, 47.4 px per pH unit, pH 5 at
    // y 474 (as TheBandOnATitrationPlot measures it).
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    processEvents();
    Window1::get()->runCommand(QStringLiteral("OptionIndicatorRange"));
    processEvents();
    WindowIndicator *w = WindowIndicator::ifOpen();
    ASSERT_NE(w, nullptr);
    w->EditField1->setText(QStringLiteral("4"));
    mainPaints();
    const QImage before = Window1::get()->Canvas1->grab().toImage();
    const QColor band(255, 255, 150);
    const auto yOf = [](double pH) { return static_cast<int>(474.0 - 47.4 * (pH - 5.0)); };
    const auto banded
        = [&band](const QImage &plot, int y) { return QColor(plot.pixel(600, y)) == band; };
    ASSERT_TRUE(banded(before, yOf(4.0)));
    ASSERT_FALSE(banded(before, yOf(12.5)));

    type(w->EditField1, QStringLiteral("12,500"));
    EXPECT_FLOAT_EQ(Module1.ndicator, 4.0f);
    EXPECT_EQ(InputWindow::warningOf(w->LabelWarning),
              QStringLiteral("indicator pH: comma may group thousands"));
    mainPaints();
    const QImage after = Window1::get()->Canvas1->grab().toImage();
    EXPECT_PRED_FORMAT2(samePictures, after, before);
    const Refusals noted = Module1.refusedForms.of(QStringLiteral("WindowIndicator"), 0);
    EXPECT_EQ(refusalWarning(noted), QStringLiteral("indicator pH: comma may group thousands"));

    // A centre taken whole clears the note.
    type(w->EditField1, QStringLiteral("6"));
    EXPECT_FLOAT_EQ(Module1.ndicator, 6.0f);
    EXPECT_TRUE(Module1.refusedForms.of(QStringLiteral("WindowIndicator"), 0).isEmpty());

    // Where the locale writes a decimal comma, the same keys give pH 12.5.
    setTypedDecimalMark(DecimalMark::Comma);
    type(w->EditField1, QStringLiteral("12,500"));
    EXPECT_FLOAT_EQ(Module1.ndicator, 12.5f);
    EXPECT_TRUE(w->LabelWarning->isHidden());
    mainPaints();
    const QImage comma = Window1::get()->Canvas1->grab().toImage();
    EXPECT_TRUE(banded(comma, yOf(12.5)));
    EXPECT_FALSE(banded(comma, yOf(4.0)));
}

TEST_F(IndicatorTest, CaptionsNameTheQuantityOfThePlotType)
{
    struct Case
    {
        qint64 itype;
        const char *quantity;
        const char *range;
    };
    const Case cases[] = {
        {3, "Indicator pH", "range = \u00b11 p-units"},
        {10, "Indicator pH", "range = \u00b11 p-units"},
        {13, "Indicator pM", "range = \u00b11 p-units"},
        {19, "Indicator pM", "range = \u00b11 p-units"},
        {23, "Indicator pX", "range = \u00b11 p-units"},
        {33, "Indicator E", "range = \u00b10.06 volts"},
        {34, "Indicator E", "range = \u00b10.06 volts"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.itype);
        WindowIndicator *w = openIndicator(c.itype);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->StaticText1->text(), QString::fromUtf8(c.quantity));
        EXPECT_EQ(w->StaticText2->text(), QString::fromUtf8(c.range));
        w->close();
        processEvents();
    }
    // A code without the band leaves the captions as they are.
    WindowIndicator *w = openIndicator(3);
    Module1.itype = 1;
    windowHooks(WindowId::Indicator).repaint();
    EXPECT_EQ(w->StaticText1->text(), "Indicator pH");
}

TEST_F(IndicatorTest, CloseWindowsSwitchesTheRangeOffQuietly)
{
    WindowIndicator *w = openIndicator(4);
    ASSERT_NE(w, nullptr);
    w->EditField1->setText(QStringLiteral("4.5"));
    mainPaints();
    Module1.closewindows();
    processEvents();
    EXPECT_EQ(WindowIndicator::ifOpen(), nullptr);
    EXPECT_EQ(Module1.ind, 0);
    EXPECT_FALSE(item()->isChecked());
    EXPECT_FLOAT_EQ(Module1.ndicator, 4.5f);
    EXPECT_EQ(mainPaints(), 0);
}

TEST_F(IndicatorTest, ClosingWhileTheApplicationQuitsLeavesTheMainWindowAlone)
{
    WindowIndicator *w = openIndicator(3);
    ASSERT_NE(w, nullptr);
    // The user closes the main window: the application quits.
    Window1 *main = Window1::get();
    main->close();
    EXPECT_EQ(fake.quits, 1);
    // A repaint request would also re-enable the menu items for the plot
    // type; with code 1 it would disable this item, so its state shows
    // whether the closed main window was asked for anything.
    Module1.itype = 1;
    ASSERT_TRUE(item()->isEnabled());
    w->close();
    processEvents();
    EXPECT_EQ(Module1.ind, 0);
    EXPECT_FALSE(Module1.windowIndicatorisopen);
    EXPECT_TRUE(item()->isEnabled());
    EXPECT_EQ(Window1::ifExists(), main); // no new main window
}

TEST_F(IndicatorTest, ShownAgainByTheBandWithoutTakingFocus)
{
    WindowIndicator *w = openIndicator(3);
    ASSERT_NE(w, nullptr);
    w->hide();
    showWindow(WindowId::Indicator); // what the band's drawing does
    EXPECT_EQ(WindowIndicator::ifOpen(), w);
    EXPECT_TRUE(w->isVisible());

    // A request queued behind a paint that arrives after closing opens nothing.
    w->close();
    processEvents();
    showWindow(WindowId::Indicator);
    EXPECT_EQ(WindowIndicator::ifOpen(), nullptr);
    EXPECT_EQ(Module1.ind, 0);
}

TEST_F(IndicatorTest, TheBandOnATitrationPlot)
{
    // A pH titration on the 1024 x 768 main window: pH 0..14 on the frame,
    // the band from pH 4 to 6 between y 426.6 and 521.4.
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    processEvents();
    Window1::get()->runCommand(QStringLiteral("OptionIndicatorRange"));
    processEvents();
    WindowIndicator *w = WindowIndicator::ifOpen();
    ASSERT_NE(w, nullptr);
    w->EditField1->setText(QStringLiteral("5"));
    const QImage plot = Window1::get()->Canvas1->grab().toImage();
    const QColor band(255, 255, 150);
    const int x = 600;
    auto at = [&](int y) { return QColor(plot.pixel(x, y)); };
    for (int y : {430, 474, 518}) {
        EXPECT_EQ(at(y), band) << y;
    }
    for (int y : {420, 528}) {
        EXPECT_NE(at(y), band) << y;
    }
    // The edges: dark lines within a pixel of 426.6 and 521.4.
    for (double edge : {426.6, 521.4}) {
        int darkest = 255;
        for (int y = static_cast<int>(edge) - 1; y <= static_cast<int>(edge) + 1; ++y) {
            darkest = std::min(darkest, qGray(plot.pixel(x, y)));
        }
        EXPECT_LT(darkest, 100) << edge;
    }
    savePicture(plot, QStringLiteral("indicator_band"));

    // Closing takes the band away at the next paint; the centre stays.
    w->PushButton1->click();
    processEvents();
    const QImage after = Window1::get()->Canvas1->grab().toImage();
    EXPECT_NE(QColor(after.pixel(x, 474)), band);
    EXPECT_FLOAT_EQ(Module1.ndicator, 5.0f);
}

TEST_F(IndicatorTest, LooksTidy)
{
    const AppFontScope font;
    WindowIndicator *w = openIndicator(33);
    ASSERT_NE(w, nullptr);
    processEvents();
    EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
    screenshot(w, QStringLiteral("window_indicator"));
    // The warning reads whole beside the keyboard hint, whichever the quantity.
    for (const qint64 itype : {9, 14, 23, 33}) {
        SCOPED_TRACE(itype);
        w = openIndicator(itype);
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        w->EditField1->setText(QStringLiteral("1e999"));
        processEvents();
        EXPECT_FALSE(w->LabelWarning->text().contains(QChar(0x2026)));
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
        screenshot(w, QStringLiteral("window_indicator_refused_%1").arg(itype));
    }
}
