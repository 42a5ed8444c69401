// The solubility constant window: opened from the Plot menu, laid out by
// plot type, typed into, stored and refilled, and what it draws itself.

#include "options/option_window_look.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "solubility/window_ks.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;

// What both plot types show (the hint Label7 follows activation and is left
// out): the constant row, the switches, the buttons.
const Names common
    = {"StaticText8",      "StaticText2",     "StaticText4",        "EditField2",
       "StaticText3",      "StaticText1",     "CheckboxAnalyte",    "CheckboxTitrant",
       "PushButton1",      "CheckboxLogK",    "CheckboxmL",         "PushButton4",
       "BevelButtonClear", "BevelButtonHelp", "BevelButtonExample", "BevelButtonKeep"};
const Names molarities = {"EditField1", "StaticText9", "EditField8"};
const Names volume = {"StaticText15", "EditField12"};
// A blank initial volume in mL mode draws nothing: the note says so.
const Names volumeRequired = {"Label12"};

Names join(std::initializer_list<Names> parts)
{
    Names all;
    for (const Names &p : parts) {
        all.insert(p.begin(), p.end());
    }
    return all;
}

const QString stackedNote
    = QStringLiteral("Titrant and analyte\nwill have same mol/L\n(see key on plot)");

class KsTest : public GuiTest
{
protected:
    static WindowKs *choose(const char *item)
    {
        chooseItem(item);
        return WindowKs::ifOpen();
    }

    static Names shownControls(const WindowKs *w)
    {
        Names names;
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isHidden() && c->objectName() != "Label7") {
                names.insert(c->objectName().toStdString());
            }
        }
        return names;
    }

    // Whether the window's picture has ink (a dark pixel) in the box given in
    // window pixels.
    static bool inkIn(const QImage &picture, const QRect &box)
    {
        const qreal dpr = picture.devicePixelRatio();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (picture.pixelColor(static_cast<int>(x * dpr), static_cast<int>(y * dpr))
                        .lightness()
                    < 100) {
                    return true;
                }
            }
        }
        return false;
    }

    // Where the phi note and the data note are drawn: left of the bevel
    // buttons below the navigator, and under the bevel buttons.
    static QRect phiNoteBox() { return {20, 240, 135, 17}; }
    static QRect dataNoteBox() { return {163, 259, 200, 15}; }

    static QImage picture(WindowKs *w)
    {
        w->invalidateWindow();
        processEvents();
        return w->grab().toImage();
    }
};

} // namespace

TEST_F(KsTest, OpensWithTheStartValues)
{
    // A fresh start: log entry, the analyte curve on, the x axis in phi.
    ASSERT_EQ(Module1.Kslog(1), 1);
    ASSERT_EQ(Module1.ianalyte, 1);
    ASSERT_EQ(Module1.ititrant, 0);
    ASSERT_EQ(Module1.imL, 0);
    const AppFontScope font;
    WindowKs *w = choose("TitrateKs");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Module1.windowKsisopen);
    EXPECT_EQ(Module1.itype, 23);
    EXPECT_EQ(w->windowTitle(), "Solubility Constant");
    EXPECT_EQ(w->size(), QSize(WindowKs::ownWidth, WindowKs::ownHeight));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(shownControls(w), join({common, molarities}));

    EXPECT_TRUE(w->CheckboxLogK->isChecked());
    EXPECT_EQ(w->StaticText8->text(), "Log K values");
    EXPECT_EQ(w->StaticText2->text(), "Log K");
    EXPECT_EQ(w->StaticText4->text(), "s");
    EXPECT_TRUE(w->CheckboxAnalyte->isChecked());
    EXPECT_FALSE(w->CheckboxTitrant->isChecked());
    EXPECT_FALSE(w->CheckboxmL->isChecked());
    for (const QLineEdit *f : {w->EditField1, w->EditField2, w->EditField8, w->EditField12}) {
        EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
    }
    EXPECT_TRUE(Module1.name(4).isEmpty());
    EXPECT_TRUE(w->PushButton4->isDefault());
    EXPECT_TRUE(Module1.doprocess);
    // Opening applied the empty form: no constant, no molarities.
    EXPECT_EQ(Module1.Ks(1, 1, 1), 0.0f);
    EXPECT_EQ(Module1.Kstext(4, 1), "");

    const QImage shot = picture(w);
    EXPECT_TRUE(inkIn(shot, phiNoteBox()));
    EXPECT_FALSE(inkIn(shot, dataNoteBox()));
    // The lowered "s" stands right of the caption, a little lower.
    EXPECT_EQ(w->StaticText4->geometry().right() - w->StaticText2->geometry().right(), 8);
    EXPECT_EQ(w->StaticText4->y() - w->StaticText2->y(), 3);

    // Another type closes it.
    chooseItem("LogConc");
    EXPECT_EQ(WindowKs::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowKsisopen);
}

TEST_F(KsTest, LayoutByPlotType)
{
    // The titration shows both molarity rows; the stacked titration sets its
    // own molarities, so its analyte caption becomes a note and the fields
    // and the titrant caption go. The volume row follows "mL" in both.
    struct Row
    {
        const char *item;
        Integer imL;
        Names shown;
        QString caption;
    };
    const Row rows[] = {
        {"TitrateKs", 0, join({common, molarities}), "Total analyte, mol/L"},
        {"TitrateKs", 1, join({common, molarities, volume, volumeRequired}),
         "Total analyte, mol/L"},
        {"StackedTitrateKs", 0, common, stackedNote},
        {"StackedTitrateKs", 1, join({common, volume, volumeRequired}), stackedNote},
    };
    const AppFontScope font;
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.item) + " mL " + std::to_string(r.imL));
        Module1.imL = r.imL;
        WindowKs *w = choose(r.item);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(shownControls(w), r.shown);
        EXPECT_EQ(w->StaticText1->text(), r.caption);
        EXPECT_EQ(w->CheckboxmL->isChecked(), r.imL == 1);
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
        // The phi note only while the x axis is the fraction titrated.
        EXPECT_EQ(inkIn(picture(w), phiNoteBox()), r.imL == 0);
        w->close();
        processEvents();
    }
}

TEST_F(KsTest, StoreAndRetrieveRoundTrip)
{
    // The form stored into a series, emptied and refilled: the texts come
    // back as typed; the constant is Ks itself whatever the entry, and a
    // blank field is no constant in either entry (not 10^0).
    struct Case
    {
        const char *what;
        bool logK;
        QString constant;
        float Ks;
    };
    const Case cases[] = {
        {"log", true, "-9.7", static_cast<float>(std::pow(10.0, -9.7))},
        {"plain", false, "1.8e-10", 1.8e-10f},
        {"log blank", true, "", 0.0f},
        {"plain blank", false, "", 0.0f},
        {"log blanks only", true, "  ", 0.0f},
        // (A text that is no number is refused: ConstantOutOfRange...)
        {"plain zero", false, "0", 0.0f},
    };
    WindowKs *w = choose("TitrateKs");
    ASSERT_NE(w, nullptr);
    Module1.no = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Module1.doprocess = false;
        w->CheckboxLogK->setChecked(c.logK);
        Module1.doprocess = true;
        Module1.name(4) = "AgBr, 0.05 M Ag+";
        w->EditField2->setText(c.constant);
        w->EditField1->setText("0.05");
        w->EditField8->setText(".1");
        w->EditField12->setText("40");
        Module1.ionicstrength(3) = 0.25f;
        w->store(3);
        EXPECT_EQ(Module1.Ks(1, 1, 3), c.Ks);
        EXPECT_EQ(Module1.Kslog(3), c.logK ? 1 : 0);
        EXPECT_FLOAT_EQ(Module1.C(3), 0.05f);
        EXPECT_FLOAT_EQ(Module1.B(3), 0.1f);
        EXPECT_FLOAT_EQ(Module1.mL(3), 40.0f);
        EXPECT_EQ(Module1.Kstext(0, 3), "AgBr, 0.05 M Ag+");
        EXPECT_EQ(Module1.Kstext(1, 3), "0.05");
        EXPECT_EQ(Module1.Kstext(2, 3), ".1");
        EXPECT_EQ(Module1.Kstext(3, 3), "40");
        EXPECT_EQ(Module1.Kstext(4, 3), c.constant);
        // The precipitation family keeps the strength other windows set.
        EXPECT_EQ(Module1.ionicstrength(3), 0.25f);
        EXPECT_TRUE(w->Label11->isHidden());

        // Refilled into an emptied form with the other entry showing: the
        // box comes back with the series' own entry, and its handler sets
        // the heading and caption without processing.
        Module1.doprocess = false;
        w->CheckboxLogK->setChecked(!c.logK);
        for (QLineEdit *f : {w->EditField1, w->EditField2, w->EditField8, w->EditField12}) {
            f->clear();
        }
        Module1.doprocess = true;
        Module1.name(4).clear();
        Module1.no2 = 3;
        const float before = Module1.Ks(1, 1, 3);
        w->retrieve(3);
        EXPECT_TRUE(Module1.doprocess);
        EXPECT_EQ(Module1.Ks(1, 1, 3), before); // nothing stored
        EXPECT_EQ(w->CheckboxLogK->isChecked(), c.logK);
        EXPECT_EQ(w->StaticText8->text(),
                  c.logK ? "Log K values" : "K values (may use E notation)");
        EXPECT_EQ(w->StaticText2->text(), c.logK ? "Log K" : "K");
        EXPECT_EQ(w->EditField2->text(), c.constant);
        EXPECT_EQ(w->EditField1->text(), "0.05");
        EXPECT_EQ(w->EditField8->text(), ".1");
        EXPECT_EQ(w->EditField12->text(), "40");
        EXPECT_EQ(Module1.name(4), "AgBr, 0.05 M Ag+");
        Module1.no2 = 1;
    }

    // A series never stored comes back empty.
    Module1.no2 = 2;
    w->retrieve(2);
    for (const QLineEdit *f : {w->EditField1, w->EditField2, w->EditField8, w->EditField12}) {
        EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
    }
    EXPECT_TRUE(Module1.name(4).isEmpty());
}

TEST_F(KsTest, ConstantOutOfRangeIsHeldOrRefusedWithAWarning)
{
    // A log Ks whose power leaves the single range is refused: the series
    // keeps the constant it held, and its text; a plain one likewise, and a
    // negative plain Ks or a text that is no number. Each says so in one
    // line under the switches.
    constexpr float kept = -1.0f; // the constant the series held before
    struct Case
    {
        bool logK;
        const char *constant;
        float Ks;
        bool warned;
    };
    const Case cases[] = {
        {true, "99", kept, true},
        {true, "-50", kept, true},
        {true, "-16.08", static_cast<float>(std::pow(10.0, -16.08)), false},
        {true, "-400", kept, true},
        {false, "1e99", kept, true},
        {false, "5.0e-13", 5.0e-13f, false},
        {false, "1e-50", kept, true},
        {false, "-1.8e-10", kept, true},
        {false, "abc", kept, true},
    };
    const AppFontScope font;
    Module1.imL = 1;
    WindowKs *w = choose("TitrateKs");
    ASSERT_NE(w, nullptr);
    QString lastTaken = Module1.Kstext(4, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.logK ? "log " : "plain ") + c.constant);
        w->CheckboxLogK->setChecked(c.logK);
        type(w->EditField2, QString::fromLatin1(c.constant));
        const float before = Module1.Ks(1, 1, 1);
        w->PushButton4->click();
        EXPECT_EQ(Module1.Ks(1, 1, 1), c.Ks == kept ? before : c.Ks);
        EXPECT_TRUE(std::isfinite(Module1.Ks(1, 1, 1)));
        EXPECT_EQ(!w->Label11->isHidden(), c.warned);
        if (c.warned) {
            const QString warning = QString::fromLatin1(c.constant) == "abc"
                ? QStringLiteral("Ks: not a number")
                : QStringLiteral("Ks out of range");
            EXPECT_EQ(InputWindow::warningOf(w->Label11), warning);
            EXPECT_EQ(w->Label11->text(), warning);
            // In free space: clear of every other control and above the
            // drawn phi note.
            for (const QWidget *other : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (other != w->Label11 && !other->isHidden()) {
                    EXPECT_FALSE(w->Label11->geometry().intersects(other->geometry()))
                        << other->objectName().toStdString();
                }
            }
            EXPECT_LT(w->Label11->geometry().bottom(), phiNoteBox().top());
            EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
        }
        // The text of the last taken form.
        if (c.Ks != kept) {
            lastTaken = QString::fromLatin1(c.constant);
        }
        EXPECT_EQ(Module1.Kstext(4, 1), lastTaken);
    }
}

TEST_F(KsTest, DataNoteFollowsTheShownSeries)
{
    // Drawn under the bevel buttons whenever the shown series has one.
    WindowKs *w = choose("TitrateKs");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(inkIn(picture(w), dataNoteBox()));
    w->BevelButtonExample->click();
    EXPECT_TRUE(inkIn(picture(w), dataNoteBox()));
    w->BevelButtonClear->click();
    EXPECT_FALSE(inkIn(picture(w), dataNoteBox()));
}

TEST_F(KsTest, PicturesReadRight)
{
    // The window beside the main window as a user sees it, for the
    // titration with the volume row and for the stacked titration, with the
    // examples filled in: every caption whole, nothing overlapping, the
    // notes drawn where they belong. Saved to look at.
    const AppFontScope font;
    struct Case
    {
        const char *item;
        Integer imL;
        bool overlaySet; // series 2 of 3 shown, its constant refused
        const char *name;
    };
    for (const Case &c : {Case {"TitrateKs", 1, false, "window_ks/titration_mL"},
                          Case {"TitrateKs", 0, false, "window_ks/titration_phi"},
                          Case {"TitrateKs", 0, true, "window_ks/titration_overlay_warning"},
                          Case {"StackedTitrateKs", 0, false, "window_ks/stacked"}}) {
        SCOPED_TRACE(c.name);
        Module1.imL = c.imL;
        WindowKs *w = choose(c.item);
        ASSERT_NE(w, nullptr);
        w->BevelButtonExample->click();
        if (c.overlaySet) {
            Module1.io = 1;
            Module1.no = 3;
            Module1.no2 = 2;
            type(w->EditField2, "-99");
            w->PushButton4->click();
            ASSERT_TRUE(WindowKs::shown(w->Label11));
            ASSERT_TRUE(WindowKs::shown(w->GroupBox2));
        }
        QApplication::setActiveWindow(w);
        processEvents();
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
        const QImage shot = picture(w);
        savePicture(shot, QString::fromLatin1(c.name));
        EXPECT_TRUE(inkIn(shot, dataNoteBox()));
        EXPECT_EQ(inkIn(shot, phiNoteBox()), c.imL == 0);
        // The drawn notes keep clear of the controls around them.
        for (const QWidget *other : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!other->isHidden() && other->objectName() != "Label7") {
                EXPECT_FALSE(other->geometry().intersects(dataNoteBox()))
                    << other->objectName().toStdString();
                if (c.imL == 0) {
                    EXPECT_FALSE(other->geometry().intersects(phiNoteBox()))
                        << other->objectName().toStdString();
                }
            }
        }
        w->close();
        processEvents();
    }
}
