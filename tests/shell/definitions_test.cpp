// Tests of the Definitions pages: each page written, drawn, chosen and scrolled.

#include "shell/definitions.h"
#include "shell/draw.h"
#include "shell/graphics.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/gui_test.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>

namespace {

// Fixture for the Definitions pages. It logs the closing of three windows instead of performing
// it, and lets a test draw the current page off screen and read back what was drawn as records.
// Tests that need exact numbers put a picture of known size in place of the real page.
class DefinitionsTest : public GuiTest
{
protected:
    // Only the close hooks are replaced here. Each one logs its call and clears the open flag, so
    // the code under test sees the window as closed afterwards.
    void SetUp() override
    {
        GuiTest::SetUp();
        // Stand-ins for the help window and two windows that the commands close.
        struct Fake
        {
            WindowId id;
            const char *name;
            bool SharedState::*flag;
        };
        static const Fake fakes[] = {
            {WindowId::Message, "Message", &SharedState::windowMessageisopen},
            {WindowId::Ka, "Ka", &SharedState::windowKaisopen},
            {WindowId::Title, "Title", &SharedState::windowTitleisopen},
        };
        for (const Fake &f : fakes) {
            const QString name = QString::fromLatin1(f.name);
            const auto flag = f.flag;
            // Remembered so that TearDown resets just the hooks replaced here.
            ids.push_back(f.id);
            windowHooks(f.id).close = [this, name, flag] {
                log << "close " + name;
                Module1.*flag = false;
            };
        }
    }

    // The hooks capture this fixture and must go before it does. The picture overrides are kept
    // outside the fixture, so they are removed for all pages, whichever of them the test had set.
    void TearDown() override
    {
        for (const WindowId id : ids) {
            windowHooks(id) = {};
        }
        Module1.windowMessageisopen = false;
        for (const DefinitionsPage &page : definitionsPages()) {
            // nullopt takes the override away. That is not the same as an empty QImage, which
            // stays in force as a page that cannot be loaded.
            setDefinitionsPictureForTest(page.code, std::nullopt);
        }
        GuiTest::TearDown();
    }

    // What display40 draws for the current code on a surface of the current
    // canvas size, as records.
    static std::vector<DrawRecord> drawPage()
    {
        // The image is declared before the painter and so is destroyed after it, as Qt requires of
        // a device that is being painted on.
        QImage image(static_cast<int>(Module1.canvaswidth), static_cast<int>(Module1.canvasheight),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        Graphics g(painter, image.width(), image.height());
        std::vector<DrawRecord> records;
        // Set before the drawing call, since only what is drawn from here on is recorded.
        g.setRecorder(&records);
        // Gets the real scroll bar, so a call has effects beyond the records: the page is placed
        // by the bar's value, and drawing can hide the bar or set it back to 0.
        display40(g, Window1::get()->ScrollBar1);
        return records;
    }

    // Keeps the picture records in drawing order, so a test can check that a page is drawn exactly
    // once whatever else is recorded.
    static std::vector<DrawRecord> pictures(const std::vector<DrawRecord> &records)
    {
        std::vector<DrawRecord> found;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Picture) {
                found.push_back(r);
            }
        }
        return found;
    }

    std::vector<WindowId> ids;
    QStringList log;
};

// Words that each page must carry: the ideas the page is there to explain.
struct PageContent
{
    qint64 code;
    std::vector<const char *> phrases;
};

// One row for each code from 40 to 51. The phrases are matched against plain text, where raised
// and lowered characters fall onto the line: "2.244 × 105" is 2.244 times ten to the fifth. A
// fraction laid out as a table loses its bar as well, as in "(E°k − E)0.05916". The minus is the
// true minus sign, not a hyphen.
const std::vector<PageContent> &requiredContent()
{
    static const std::vector<PageContent> content = {
        {40,
         {"log(C·αi)", "slope +n", "−n", "log C − 0.30", "log [OH−] = pH − pKw", "9 decades",
          "5 decades"}},
        {41,
         {"D0 = 1 +", "K1K2 ··· Ki", "zH − i", "nH = Σ αi·(i − zH) − zs", "H3PO4", "2.244 × 105"}},
        {42, {"Kw[H+] − [H+] + Σk Ck·nH,k = 0", "steps of 0.001", "Kw′", "f1·f(zH − j)"}},
        {43, {"moles of titrant", "nH − Δ/C1 + Δ/CB", "nH − Δ/CΔ/CB − 1", "VB = ϕ·V0·", "8.73"}},
        {44, {"ln 10 = 2.303", "omits", "C1/2", "C·V0/(V0 + VB)"}},
        {45,
         {"βi = Kf1Kf2 ··· Kfi", "F0 = F0′ + β1[L]", "aN", "n̄L = Σ i·δi",
          "[L′]/CM + n̄L1 − [L′]/CL"}},
        {46,
         {"Ox + h H+ + n e− ⇌ Red", "n(E − E°)/0.05916 + h·pH", "pi = pi−1·Ri", "solid",
          "Ed = E°1 +"}},
        {47,
         {"nk·(E°k − E)0.05916 − hk·pX", "largest score", "1.229 − 0.05916·pH", "E = −0.05916·pH"}},
        {48,
         {"α = 0.5", "kox = k°·e(1−α)θ", "kred = k°·e−αθ", "kc", "λ = DΔt/Δx2",
          "i = −F·A·(n1J1 + n2J2)"}},
        {49, {"fCa + fH + fAl = 1", "KH/Ca", "KAl/Ca", "KH/Al", "fH3 = A·fAl", "bracket", "0.416"}},
        {50,
         {"I = ½ Σi ci·zi2", "log fz = −z2·(", "− 0.15·I", "|z| = 10",
          "takes the ionic strength as given", "βi′ = βi·"}},
        {51,
         {"nE° = Σk nk·E°k", "lowest point", "n·E° − 0.05916·m·pH", "disproportionates", "slope"}},
    };
    return content;
}

} // namespace

// Checks each page twice: as text, for its title, its phrases and a glyph for each character, and
// then as a finished picture.
TEST_F(DefinitionsTest, EveryPageIsWrittenWithItsTitleTheIdeasItOwesAndNoMissingGlyph)
{
    QFont regular(Graphics::fontFamily());
    regular.setPixelSize(17);
    // QFontInfo tells which font was really matched. Without this check a substitute could be in
    // use, and the glyph tests below would say nothing about the page font.
    ASSERT_EQ(QFontInfo(regular).family(), Graphics::fontFamily()) << "the page font is missing";
    QFont italic = regular;
    italic.setItalic(true);
    QFont bold = regular;
    bold.setBold(true);
    const QFontMetrics fonts[] = {QFontMetrics(regular), QFontMetrics(italic), QFontMetrics(bold)};
    // Finds markup that was not turned into text: an entity such as "&alpha;", or a tag start such
    // as "<b" or "</p". A less-than sign followed by a space does not match.
    const QRegularExpression leftover(QStringLiteral("&[A-Za-z#0-9]+;|</?[A-Za-z]"));

    // Ties the number of pages to the twelve rows of requiredContent. A page added without a row
    // there fails here instead of going unchecked.
    ASSERT_EQ(definitionsPages().size(), 12U);
    for (const PageContent &content : requiredContent()) {
        const DefinitionsPage *page = definitionsPageForCode(content.code);
        ASSERT_NE(page, nullptr);
        SCOPED_TRACE(page->title);

        const QString html = definitionsPageHtml(content.code);
        ASSERT_FALSE(html.isEmpty());
        QTextDocument document;
        document.setHtml(html);
        // The page opens with its menu text as heading.
        EXPECT_EQ(document.begin().text(), QString::fromLatin1(page->title));
        const QString text = document.toPlainText();
        EXPECT_FALSE(text.contains(leftover)) << text.toStdString();
        // Fractions are laid out as tables: compare without the cell breaks.
        QString flat = text;
        flat.remove(QLatin1Char('\n'));
        for (const char *phrase : content.phrases) {
            EXPECT_TRUE(flat.contains(QString::fromUtf8(phrase))) << "missing: " << phrase;
        }
        // UCS-4 gives whole code points, so a character outside the basic plane is looked up once
        // and not as two surrogates.
        for (const char32_t c : text.toUcs4()) {
            // Plain ASCII is taken as present, and the line and paragraph separators are breaks
            // without a glyph.
            if (c < 0x80 || c == 0x2029 || c == 0x2028) {
                continue;
            }
            for (const QFontMetrics &m : fonts) {
                EXPECT_TRUE(m.inFontUcs4(c))
                    << "no glyph for U+" << std::hex << static_cast<int>(c);
            }
        }

        const QImage picture = definitionsPicture(content.code);
        ASSERT_FALSE(picture.isNull());
        EXPECT_GE(picture.width(), 500);
        EXPECT_GT(picture.height(), picture.width() / 2);
        // A white page with its heading in the top band.
        EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));
        int heading = 0;
        for (int y = 0; y < 140; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Counts the dark pixels of the top 140 rows. More than 1000 of them show that the
                // heading was really painted; a blank page would give 0.
                heading += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        EXPECT_GT(heading, 1000);
        // Kept while it is the page in use: the same picture again.
        EXPECT_EQ(definitionsPicture(content.code).cacheKey(), picture.cacheKey());
    }
}

// Tells the pictures apart by cacheKey, which changes when a page is drawn anew even if its pixels
// do not, and compares the pixels with ==. The copy in first keeps the old pixels alive after the
// page itself has been displaced.
TEST_F(DefinitionsTest, OnePagePictureIsHeldAtATimeAndAPageComesBackTheSame)
{
    // Every page held for the rest of the run would be some 180 MB: another
    // page takes the place of the one kept, and a page drawn again is the
    // same picture as before.
    const QImage first = definitionsPicture(40);
    ASSERT_FALSE(first.isNull());
    const QImage second = definitionsPicture(41);
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(definitionsPicture(41).cacheKey(), second.cacheKey());
    const QImage again = definitionsPicture(40);
    EXPECT_NE(again.cacheKey(), first.cacheKey());
    EXPECT_EQ(again, first);
}

// The page is scaled to a width of 989, so 1000 x 2000 becomes 989 x 1978. Its top runs from 10 at
// m = 0 to 758 − 1978 = −1220 at m = 100, a travel of 1230; half of that gives 10 − 615 = −605 at
// m = 50.
TEST_F(DefinitionsTest, ScreenAndPrintGeometryOfTheWorkedExamples)
{
    struct ScreenCase
    {
        int m;
        double top;
    };
    for (const ScreenCase c :
         {ScreenCase {0, 10}, ScreenCase {50, -605}, ScreenCase {100, -1220}}) {
        const QRectF r = definitionsScreenRect(1024, 768, 1000, 2000, c.m, 1.0);
        EXPECT_EQ(r, QRectF(10, c.top, 989, 1978)) << "m " << c.m;
    }
    // At m = 100 the page's bottom edge lies 10 pixels above the canvas bottom.
    EXPECT_DOUBLE_EQ(definitionsScreenRect(1024, 768, 1000, 2000, 100, 1.0).bottom(), 758);
    // A page shorter than the canvas moves down as m grows.
    EXPECT_GT(definitionsScreenRect(1024, 768, 1000, 100, 100, 1.0).y(), 10);

    // The numbers are those of a picture fitted to the whole sheet and then made 20 smaller each
    // way. 1000 x 2000 fits 800 x 1000 as 500 x 1000, which leaves 480 x 980; 2000 x 1000 fits as
    // 800 x 400, which leaves 780 x 380.
    EXPECT_EQ(definitionsPrintRect(800, 1000, 1000, 2000), QRectF(10, 10, 480, 980));
    EXPECT_EQ(definitionsPrintRect(800, 1000, 2000, 1000), QRectF(10, 10, 780, 380));
}

TEST_F(DefinitionsTest, ChoosingAPageClosesTheWindowsAndDrawsItFromTheTopAndScrolls)
{
    Window1 *w = Window1::get();
    // A picture of known size makes the expected rectangles those of the geometry test above.
    setDefinitionsPictureForTest(44, QImage(1000, 2000, QImage::Format_RGB32));
    Module1.windowMessageisopen = true;
    Module1.windowKaisopen = true;
    Module1.windowTitleisopen = true;
    // Choosing a page must leave no, no2 and icursor as they are, unlike a plot command, and must
    // reset only iscale and the scroll bar. Hence none of these starts at its reset value.
    Module1.no = 3;
    Module1.no2 = 2;
    Module1.icursor = 1;
    Module1.iscale = 1;
    w->ScrollBar1->setValue(60);

    menuItem("DefinitionBuffer")->trigger();
    EXPECT_EQ(Module1.itype, 44);
    EXPECT_TRUE(menuItem("DefinitionBuffer")->isChecked());
    EXPECT_EQ(log, (QStringList {"close Message", "close Ka", "close Title"}));
    EXPECT_EQ(w->ScrollBar1->value(), 0);
    EXPECT_EQ(Module1.iscale, 0);
    EXPECT_EQ(Module1.no, 3);
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_EQ(Module1.icursor, 1);
    // Run, Title, Overlay and the indicator range are off on this page.
    for (const char *item : {"OptionRun", "OptionTitle", "OptionOverlay", "OptionIndicatorRange"}) {
        EXPECT_FALSE(menuItem(item)->isEnabled()) << item;
    }

    paintNow();
    EXPECT_TRUE(w->ScrollBar1->isVisible());
    std::vector<DrawRecord> drawn = pictures(drawPage());
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_DOUBLE_EQ(drawn[0].x1, 10);
    EXPECT_DOUBLE_EQ(drawn[0].y1, 10);
    // For a picture record x2 and y2 hold the width and the height, not the far corner.
    EXPECT_DOUBLE_EQ(drawn[0].x2, 989);
    EXPECT_DOUBLE_EQ(drawn[0].y2, 1978);

    // The scroll bar and the mouse wheel move the page.
    w->ScrollBar1->setValue(100);
    drawn = pictures(drawPage());
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_DOUBLE_EQ(drawn[0].y1, -1220);
    w->ScrollBar1->setValue(50);
    // One notch away from the user, 120 in Qt's units. It must lower the bar's value and so move
    // the page down, to a top above −605.
    QWheelEvent up(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->Canvas1, &up);
    EXPECT_LT(w->ScrollBar1->value(), 50);
    drawn = pictures(drawPage());
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_GT(drawn[0].y1, -605);

    // Printing a page brings the screen page back to its top.
    w->ScrollBar1->setValue(40);
    // Makes the next draw use the print geometry. It is put back to 0 straight after, so that
    // later draws are for the screen again.
    Module1.iprint = 1;
    drawn = pictures(drawPage());
    Module1.iprint = 0;
    EXPECT_EQ(w->ScrollBar1->value(), 0);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(QRectF(drawn[0].x1, drawn[0].y1, drawn[0].x2, drawn[0].y2),
              definitionsPrintRect(1024, 768, 1000, 2000));

    // Another page starts at its top.
    w->ScrollBar1->setValue(60);
    menuItem("DefinitionIonicStrength")->trigger();
    EXPECT_EQ(Module1.itype, 50);
    EXPECT_EQ(w->ScrollBar1->value(), 0);
    EXPECT_EQ(menuItem("DefinitionBuffer")->isChecked(), false);
}

TEST_F(DefinitionsTest, AWheelNotchScrollsTheDesktopsLinesPerNotch)
{
    // A long page (travel about 5,000 pixels, some 50 pixels a scroll-bar
    // step) and a short one (travel about 700 pixels, 7 a step): ten notches
    // move either page ten times the desktop's lines per notch, each a text
    // line high, to within the step that the scroll bar can show.
    Window1 *w = Window1::get();
    // The wheel setting belongs to the whole application, so it is kept here and restored at the
    // end for the tests that follow.
    const int desktopLines = QApplication::wheelScrollLines();
    const double line = w->Canvas1->fontMetrics().lineSpacing();
    for (const int pageHeight : {6000, 1500}) {
        setDefinitionsPictureForTest(44, QImage(1000, pageHeight, QImage::Format_RGB32));
        // On the second pass the page is still marked, and a trigger would switch it off. Clearing
        // the mark first makes the trigger choose the page again, now with the new picture.
        menuItem("DefinitionBuffer")->setChecked(false);
        menuItem("DefinitionBuffer")->trigger();
        ASSERT_EQ(Module1.itype, 44);
        const double perStep
            = definitionsPixelsPerStep(44, w->Canvas1->width(), w->Canvas1->height());
        ASSERT_GT(perStep, 0.0);
        for (const int lines : {1, 3, 5}) {
            SCOPED_TRACE(testing::Message() << pageHeight << " " << lines);
            QApplication::setWheelScrollLines(lines);
            const double wanted = 10.0 * lines * line;
            // The bar has 100 steps, and the last five are left free so that its end does not cut
            // the movement short. If a line were 17 pixels high, five lines for ten notches would
            // need 850 pixels, more than the 665 of 95 steps of 7.
            if (wanted > perStep * 95.0) {
                continue; // beyond the end of the short page
            }
            for (const int direction : {1, -1}) {
                // Starts at the end that the movement leaves, so the full travel lies ahead in
                // both directions.
                const int start = direction > 0 ? 0 : 100;
                w->ScrollBar1->setValue(start);
                for (int notch = 0; notch < 10; ++notch) {
                    // A negative angle is a turn towards the user, which raises the bar's value;
                    // direction −1 reverses it.
                    QWheelEvent e(QPointF(100, 100), QPointF(100, 100), QPoint(),
                                  QPoint(0, -120 * direction), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                    QApplication::sendEvent(w->Canvas1, &e);
                }
                // The factor direction makes movement the right way positive in both cases: from
                // 100 to 40 with direction −1 counts as 60 steps.
                const double moved = (w->ScrollBar1->value() - start) * direction * perStep;
                // One notch can be less than a step of the long page, so the parts of a step have
                // to add up from notch to notch for the total to come out right.
                EXPECT_NEAR(moved, wanted, 2.0 * perStep);
            }
        }
    }
    QApplication::setWheelScrollLines(desktopLines);
}

TEST_F(DefinitionsTest, EveryItemShowsItsPageAndTakesTheSingleMark)
{
    // A plot type and an option are marked beforehand, so the first page must clear marks from
    // other menus and not only those of other pages.
    menuItem("DistributionKa")->trigger();
    menuItem("OptionClearCanvas")->setChecked(true);
    for (const DefinitionsPage &page : definitionsPages()) {
        SCOPED_TRACE(page.item);
        QAction *item = menuItem(QString::fromLatin1(page.item));
        EXPECT_EQ(item->text(), QString::fromLatin1(page.title));
        item->trigger();
        EXPECT_EQ(Module1.itype, page.code);
        QStringList checked;
        for (QAction *a : Window1::get()->menuBar()->findChildren<QAction *>()) {
            if (a->isChecked()) {
                checked << a->objectName();
            }
        }
        EXPECT_EQ(checked, QStringList {QString::fromLatin1(page.item)});
    }
}

// Switching a page off differs from switching a plot type off: the bar stays visible and keeps its
// value of 30, whereas a plot type hides it. The help window is closed in both choices of the
// page.
TEST_F(DefinitionsTest, ChoosingTheShownPageAgainShowsTheStartTextAndLeavesTheScrollBar)
{
    Window1 *w = Window1::get();
    menuItem("DefinitionAlpha")->trigger();
    paintNow();
    ASSERT_TRUE(w->ScrollBar1->isVisible());
    w->ScrollBar1->setValue(30);
    log.clear();
    Module1.windowMessageisopen = true;

    menuItem("DefinitionAlpha")->trigger();
    EXPECT_EQ(Module1.itype, 0);
    EXPECT_FALSE(menuItem("DefinitionAlpha")->isChecked());
    EXPECT_EQ(log, QStringList {"close Message"});
    paintNow();
    EXPECT_TRUE(w->ScrollBar1->isVisible());
    EXPECT_EQ(w->ScrollBar1->value(), 30);

    // A Plot command hides it again.
    menuItem("DistributionKa")->trigger();
    EXPECT_FALSE(w->ScrollBar1->isVisible());
}

TEST_F(DefinitionsTest, APageThatCannotBeLoadedSaysSoAndHasNoScrollBar)
{
    Window1 *w = Window1::get();
    // An empty picture stands for a page that failed to load.
    setDefinitionsPictureForTest(42, QImage());
    menuItem("DefinitionSolvepH")->trigger();
    // Shown by hand, so that its being hidden afterwards can only come from the drawing.
    w->ScrollBar1->show();
    const std::vector<DrawRecord> records = drawPage();
    // The message takes the place of the page, so a single text record is expected and no picture.
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].kind, DrawRecord::Text);
    EXPECT_EQ(records[0].text, "The page \"Solving for pH using alpha\" could not be loaded.");
    EXPECT_FALSE(w->ScrollBar1->isVisible());
    // A real repaint of the window must not bring the bar back either.
    paintNow();
    EXPECT_FALSE(w->ScrollBar1->isVisible());

    // The codes 52 to 59 have no page and draw nothing.
    for (qint64 code = 52; code <= 59; ++code) {
        // Set directly, as no Definitions item leads to these codes.
        Module1.itype = code;
        EXPECT_TRUE(drawPage().empty()) << code;
    }
}
