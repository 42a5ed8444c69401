// The base saturation calculator as a user drives it: typing, the examples,
// clear, the log switch (its own, apart from the metal-ligand window's),
// blank fields as no value, the warnings, reopening, the drawn window and the
// keep record of kind 30.

#include "metal/window_kf.h"
#include "option_window_look.h"
#include "options/window_base_saturation.h"
#include "records/record.h"
#include "shell/input_window.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

namespace {

using W = WindowBaseSaturation;

const QString dash = QStringLiteral("\u2014");

class BaseSaturationTest : public GuiTest
{
protected:
    static W *openCalculator()
    {
        Window1::get()->runCommand(QStringLiteral("OptionBaseSaturation"));
        processEvents();
        return W::ifOpen();
    }

    // HX, AlX3 and the exponent as the window draws them.
    static QStringList results()
    {
        return {W::resultText(Module1.CaX(1), QStringLiteral("0.000")),
                W::resultText(Module1.CaX(2), QStringLiteral("0.000")),
                W::resultText(Module1.CaX(3), QStringLiteral("+0.000"))};
    }

    static QStringList fields(const W *w)
    {
        return {w->EditField1->text(), w->EditField3->text(), w->EditField4->text(),
                w->EditField5->text()};
    }

    // The warning shown (whole, as its tooltip holds it where the label
    // shortens it), or "" when it is hidden.
    static QString warning(const W *w)
    {
        return w->StaticText26->isVisibleTo(w) ? InputWindow::warningOf(w->StaticText26)
                                               : QString();
    }
};

} // namespace

TEST_F(BaseSaturationTest, OpensInLogModeBesideTheMainWindow)
{
    W *w = openCalculator();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Base Saturation");
    EXPECT_EQ(w->size(), QSize(370, 420));
    EXPECT_TRUE(Module1.windowBaseSaturationisopen);
    EXPECT_TRUE(menuItem(QStringLiteral("OptionBaseSaturation"))->isChecked());
    EXPECT_TRUE(w->CheckboxLogK->isChecked());
    EXPECT_EQ(Module1.KBSlog, 1);
    EXPECT_EQ(w->StaticText8->text(), "Log K values (leave blank if no value)");
    EXPECT_EQ(fields(w), QStringList({"", "", "", ""}));
    EXPECT_EQ(results(), QStringList({dash, dash, dash}));
    EXPECT_EQ(warning(w), "");
    // Tab walks the constants, then the base saturation, Close and the switch.
    const QList<QWidget *> order = {w->EditField3, w->EditField4,  w->EditField5,
                                    w->EditField1, w->PushButton1, w->CheckboxLogK};
    EXPECT_EQ(w->keyboardOrder().mid(0, order.size()), order);

    const QRect main = Window1::get()->frameGeometry();
    const QRect own = w->frameGeometry();
    EXPECT_EQ(own.x(), std::min(main.x() + main.width(), fake.screenWidth - own.width()));
    EXPECT_EQ(own.bottom(), main.bottom());

    // The menu item closes it again.
    Window1::get()->runCommand(QStringLiteral("OptionBaseSaturation"));
    processEvents();
    EXPECT_EQ(W::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowBaseSaturationisopen);
}

TEST_F(BaseSaturationTest, ExamplesOfBothModesAndTheSwitchBetweenThem)
{
    W *w = openCalculator();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    EXPECT_EQ(fields(w), QStringList({".5", "6.5", "1.0", "4.62"}));
    EXPECT_EQ(results(), QStringList({"0.416", "0.084", "+5.082"}));
    EXPECT_FLOAT_EQ(Module1.KBS(1), static_cast<Single>(std::pow(10.0, 6.5)));
    EXPECT_FLOAT_EQ(Module1.CaX(0), 0.5f);

    // Switched off: the same texts read as K values.
    w->CheckboxLogK->click();
    EXPECT_EQ(Module1.KBSlog, 0);
    EXPECT_EQ(w->StaticText8->text(), "K values (may use E notation, leave blank if no value)");
    EXPECT_EQ(fields(w), QStringList({".5", "6.5", "1.0", "4.62"}));
    EXPECT_EQ(results(), QStringList({"0.443", "0.057", "+1.071"}));

    w->BevelButtonExample->click();
    EXPECT_EQ(fields(w), QStringList({".5", "1e9", "10", "3.2e6"}));
    EXPECT_EQ(results(), QStringList({"0.450", "0.050", "+6.898"}));
    EXPECT_FLOAT_EQ(Module1.KBS(3), 3.2e6f);

    w->CheckboxLogK->click();
    EXPECT_EQ(Module1.KBSlog, 1);
    EXPECT_EQ(w->StaticText8->text(), "Log K values (leave blank if no value)");
}

TEST_F(BaseSaturationTest, ABlankFieldIsNoValue)
{
    W *w = openCalculator();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();

    // Without K H/Ca hydrogen stays off the exchanger.
    type(w->EditField5, "");
    EXPECT_EQ(results(), QStringList({"0.000", "0.500", "+4.566"}));
    EXPECT_TRUE(std::isnan(Module1.KBS(3)));
    type(w->EditField5, "4.62");
    EXPECT_EQ(results(), QStringList({"0.416", "0.084", "+5.082"}));

    // A blank constant does not fall back on the one typed before.
    struct Case
    {
        QLineEdit *W::*field;
        QStringList shown;
    };
    const Case cases[] = {
        {&W::EditField3, {dash, dash, dash}},
        {&W::EditField4, {dash, dash, dash}},
        {&W::EditField1, {dash, dash, dash}},
    };
    for (const Case &c : cases) {
        QLineEdit *field = w->*c.field;
        SCOPED_TRACE(field->objectName().toStdString());
        const QString typed = field->text();
        type(field, "");
        EXPECT_EQ(results(), c.shown);
        EXPECT_EQ(warning(w), "") << "a dash for a blank field needs no warning";
        type(field, typed);
        EXPECT_EQ(results(), QStringList({"0.416", "0.084", "+5.082"}));
    }
    EXPECT_EQ(warning(w), "");

    // Clear: every field blank, no value anywhere.
    w->BevelButtonClear->click();
    EXPECT_EQ(fields(w), QStringList({"", "", "", ""}));
    EXPECT_EQ(results(), QStringList({dash, dash, dash}));
    for (int j = 1; j <= 3; ++j) {
        EXPECT_TRUE(std::isnan(Module1.KBS(j))) << j;
    }
    EXPECT_TRUE(std::isnan(Module1.CaX(0)));
    EXPECT_EQ(warning(w), "");

    // Only the base saturation and no constants: hydrogen off, no exponent.
    type(w->EditField1, "0.3");
    EXPECT_EQ(results(), QStringList({"0.000", "0.700", dash}));
}

TEST_F(BaseSaturationTest, WarningsAndResultsWithoutAFiniteValue)
{
    W *w = openCalculator();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    struct Case
    {
        const char *fCa;
        QString warning;
        QStringList shown;
    };
    const Case cases[] = {
        {"0.5", QString(), {"0.416", "0.084", "+5.082"}},
        // All sites calcium: no exponent, and exactly 1 is no percentage.
        {"1", W::notFiniteWarning(), {"0.000", "0.000", dash}},
        {"1.01", W::percentWarning(), {"-0.010", "0.000", "+8.624"}},
        {"50", W::percentWarning(), {"-3.386", "-45.614", "+5.260"}},
        {"0", W::notFiniteWarning(), {"0.661", "0.339", dash}},
        {"-0.2", W::notFiniteWarning(), {"0.734", "0.466", dash}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fCa);
        type(w->EditField1, QString::fromLatin1(c.fCa));
        EXPECT_EQ(results(), c.shown);
        EXPECT_EQ(warning(w), c.warning);
        EXPECT_EQ(w->StaticText26->text(), c.warning) << "shown whole";
    }
    EXPECT_EQ(W::percentWarning(), "Use decimal not %.");

    // A text that is no one number, or beyond the range of a Single:
    // refused and named, and nothing comes from it nor from the numbers its
    // first keys made ("1" and "1e3" on the way to "1e39"): the results
    // stay those of the base saturation typed before.
    const std::pair<const char *, QString> refused[] = {
        {"abc", "CaX2: not a number"},
        {"0.5 CaX2", "CaX2: not a number"},
        {"1e39", "CaX2 out of range"},
        {"-1e999", "CaX2 out of range"},
        {"1,000", "CaX2: comma may group thousands"},
        {"0,5.0", "CaX2: point and comma mixed"},
    };
    for (const auto &[text, named] : refused) {
        SCOPED_TRACE(text);
        type(w->EditField1, QStringLiteral("0.5"));
        type(w->EditField1, QString::fromLatin1(text));
        EXPECT_EQ(results(), QStringList({"0.416", "0.084", "+5.082"}));
        EXPECT_FLOAT_EQ(Module1.CaX(0), 0.5f);
        EXPECT_EQ(warning(w), named);
    }

    // Constants that are no equilibrium constant: a K of 0 or below typed
    // in K mode.
    type(w->EditField1, ".5");
    w->CheckboxLogK->click();
    w->BevelButtonExample->click();
    for (const char *k : {"0", "-10"}) {
        SCOPED_TRACE(k);
        type(w->EditField3, QString::fromLatin1(k));
        EXPECT_EQ(results(), QStringList({dash, dash, dash}));
        EXPECT_EQ(warning(w), W::notFiniteWarning());
    }
    // A K beyond the range of a Single, typed or as 10 to a log K, is
    // refused and named; the results stay those of the constants before.
    w->BevelButtonExample->click();
    type(w->EditField3, "1e300");
    EXPECT_EQ(results(), QStringList({"0.450", "0.050", "+6.898"}));
    EXPECT_FLOAT_EQ(Module1.KBS(1), 1e9f);
    EXPECT_EQ(warning(w), "K H/Al out of range");
    w->CheckboxLogK->click();
    w->BevelButtonExample->click();
    for (const char *logK : {"40", "-1e999"}) {
        SCOPED_TRACE(logK);
        type(w->EditField5, QString::fromLatin1(logK));
        EXPECT_EQ(results(), QStringList({"0.416", "0.084", "+5.082"}));
        EXPECT_EQ(warning(w), "K H/Ca out of range");
    }
    type(w->EditField5, "16");
    EXPECT_EQ(results(), QStringList({"0.500", "0.000", "+16.301"}));
    EXPECT_GT(Module1.CaX(2), 0.0f);
    EXPECT_EQ(warning(w), "");
}

TEST_F(BaseSaturationTest, ItsLogSwitchAndTheMetalLigandOneAreApart)
{
    Module1.itype = 11;
    WindowKf *kf = WindowKf::get();
    processEvents();
    ASSERT_NE(kf, nullptr);
    ASSERT_TRUE(kf->CheckboxLogK->isChecked());
    type(kf->EditField2[0], "4.5");
    kf->PushButton4->click();
    ASSERT_NEAR(Module1.Kf(1, 1), std::pow(10.0, 4.5), 1e-3);

    W *w = openCalculator();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();

    // The calculator switched to K values: the metal-ligand window still
    // reads 4.5 as log K.
    w->CheckboxLogK->click();
    EXPECT_EQ(Module1.KBSlog, 0);
    EXPECT_EQ(Module1.Kflog(1), 1);
    EXPECT_TRUE(kf->CheckboxLogK->isChecked());
    kf->PushButton4->click();
    EXPECT_NEAR(Module1.Kf(1, 1), std::pow(10.0, 4.5), 1e-3);

    // The metal-ligand window switched: the calculator keeps its K mode,
    // its caption and its results; switched back on, it reads log K again.
    kf->CheckboxLogK->click();
    EXPECT_EQ(Module1.Kflog(1), 0);
    EXPECT_NEAR(Module1.Kf(1, 1), 4.5, 1e-6);
    kf->CheckboxLogK->click();
    EXPECT_EQ(Module1.Kflog(1), 1);
    EXPECT_FALSE(w->CheckboxLogK->isChecked());
    EXPECT_EQ(Module1.KBSlog, 0);
    w->BevelButtonExample->click();
    EXPECT_EQ(results(), QStringList({"0.450", "0.050", "+6.898"}));
    kf->CheckboxLogK->click();
    processEvents();
    EXPECT_EQ(Module1.KBSlog, 0);
    EXPECT_EQ(w->StaticText8->text(), W::kCaption());
    EXPECT_EQ(results(), QStringList({"0.450", "0.050", "+6.898"}));

    // Whatever series the input windows show.
    w->CheckboxLogK->click();
    EXPECT_EQ(Module1.KBSlog, 1);
    EXPECT_EQ(Module1.Kflog(1), 0);
}

TEST_F(BaseSaturationTest, ReopensWithTheTextsAndModeOfTheLastClose)
{
    W *w = openCalculator();
    ASSERT_NE(w, nullptr);
    w->CheckboxLogK->click();
    w->BevelButtonExample->click();
    type(w->EditField1, "0.25");
    const QStringList typed = fields(w);
    const QStringList shown = results();
    w->PushButton1->click();
    processEvents();
    EXPECT_EQ(W::ifOpen(), nullptr);
    EXPECT_FALSE(menuItem(QStringLiteral("OptionBaseSaturation"))->isChecked());
    EXPECT_EQ(Module1.KBStext(0), "0.25");
    EXPECT_EQ(Module1.KBStext(3), "3.2e6");

    w = openCalculator();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fields(w), typed);
    EXPECT_FALSE(w->CheckboxLogK->isChecked());
    EXPECT_EQ(w->StaticText8->text(), W::kCaption());
    EXPECT_EQ(results(), shown);

    // Blank texts come back blank.
    w->BevelButtonClear->click();
    w->close();
    processEvents();
    w = openCalculator();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fields(w), QStringList({"", "", "", ""}));
    EXPECT_EQ(results(), QStringList({dash, dash, dash}));
}

TEST_F(BaseSaturationTest, KeepRecordOfKind30)
{
    W *w = openCalculator();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char *what;
        bool logMode;
        QStringList texts; // base saturation, K H/Al, K Al/Ca, K H/Ca
        QStringList record;
    };
    const Case cases[] = {
        {"log K example",
         true,
         {".5", "6.5", "1.0", "4.62"},
         {"Base saturation = 0.5", "log KAl  = 6.500", "log KAl/Ca = 1.000", "log KH/Ca = 4.620",
          "HX = 0.416", "AlX3 = 0.084", "[Ca+2] = 10^+5.082 [H+]2"}},
        // Refused texts store nothing: the record writes the values still in
        // use, those of the example, and ends naming the refused fields.
        {"refused",
         true,
         {"1e999", "45", "1.0", "4.62"},
         {"Base saturation = 0.5", "log KAl  = 6.500", "log KAl/Ca = 1.000", "log KH/Ca = 4.620",
          "HX = 0.416", "AlX3 = 0.084", "[Ca+2] = 10^+5.082 [H+]2", "CaX2, K H/Al out of range"}},
        // 10^x = (1^2 * 1e-3 * 0.5^3 / 0.5^2)^(1/3): x = (-3 + log10 0.5) / 3.
        {"K typed, K H/Ca blank",
         false,
         {"0.5", "1", "1e-3", ""},
         {"Base saturation = 0.5", "log KAl  = 0.000", "log KAl/Ca = -3.000",
          "log KH/Ca = no value", "HX = 0.000", "AlX3 = 0.500", "[Ca+2] = 10^-1.100 [H+]2"}},
        {"all blank",
         true,
         {"", "", "", ""},
         {"Base saturation = no value", "log KAl  = no value", "log KAl/Ca = no value",
          "log KH/Ca = no value", "HX = \u2014", "AlX3 = \u2014", "[Ca+2] = 10^\u2014 [H+]2"}},
        {"K of 0, base saturation 0",
         false,
         {"0", "0", "1000", "3.2e6"},
         {"Base saturation = 0", "log KAl  = \u2014", "log KAl/Ca = 3.000", "log KH/Ca = 6.505",
          "HX = \u2014", "AlX3 = \u2014", "[Ca+2] = 10^\u2014 [H+]2"}},
        // Decimal commas typed: the record writes points.
        {"decimal commas",
         true,
         {"0,5", "6,5", "1,0", "4,62"},
         {"Base saturation = 0.5", "log KAl  = 6.500", "log KAl/Ca = 1.000", "log KH/Ca = 4.620",
          "HX = 0.416", "AlX3 = 0.084", "[Ca+2] = 10^+5.082 [H+]2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (w->CheckboxLogK->isChecked() != c.logMode) {
            w->CheckboxLogK->click();
        }
        w->EditField1->setText(c.texts[0]);
        w->EditField3->setText(c.texts[1]);
        w->EditField4->setText(c.texts[2]);
        w->EditField5->setText(c.texts[3]);
        EXPECT_EQ(composeRecord(30).text().toStdString(),
                  (c.record.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString());
    }
    // The record has no title line: a plot title does not reach it.
    Module1.mytitle(2) = QStringLiteral("Soil");
    EXPECT_TRUE(composeRecord(30).text().startsWith(QStringLiteral("Base saturation = ")));

    // The keep button saves it to the file chosen.
    w->BevelButtonExample->click();
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("zorva_base_saturation_keep.txt"));
    fake.saveAnswer = file;
    w->BevelButtonKeep->click();
    ASSERT_EQ(fake.savedNames, QStringList {"Zorva_results"});
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), composeRecord(30).text());
}

TEST_F(BaseSaturationTest, DrawnCaptionsResultsAndPicture)
{
    const AppFontScope font;
    W *w = openCalculator();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    processEvents();
    EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
    const QImage light = screenshot(w, QStringLiteral("window_base_saturation"));
    fake.dark = true;
    const QImage dark = w->grab().toImage();
    fake.dark = false;

    // Ink in a box of the window (window pixels): dark on the light form,
    // white in dark mode.
    const qreal r = light.devicePixelRatio();
    const auto ink = [r](const QImage &image, const QRect &box, bool white) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const int g = qGray(image.pixel(int(x * r), int(y * r)));
                n += (white ? g > 250 : g < 80) ? 1 : 0;
            }
        }
        return n;
    };
    const QRect boxes[] = {
        QRect(15, 35, 70, 22), // Log K H/Al
        QRect(15, 70, 70, 22), // Log K Al/Ca
        QRect(15, 105, 70, 22), // Log K H/Ca
        QRect(300, 70, 60, 22), // = CaX2
        QRect(15, 358, 110, 20), // HX = 0.416
        QRect(140, 358, 120, 20), // AlX3 = 0.084
        QRect(10, 385, 185, 24), // [Ca+2] = 10^+5.082 [H+]2
    };
    for (const QRect &box : boxes) {
        SCOPED_TRACE(testing::Message() << box.x() << ", " << box.y());
        EXPECT_GT(ink(light, box, false), 10);
        EXPECT_GT(ink(dark, box, true), 10);
    }

    // The solution relation ends before the buttons begin (x 203), however
    // wide its exponent.
    const auto inkNearButtons = [&ink, w]() {
        const QImage image = w->grab().toImage();
        return ink(image, QRect(199, 385, 4, 24), false);
    };
    EXPECT_EQ(inkNearButtons(), 0);
    type(w->EditField5, "16");
    EXPECT_EQ(inkNearButtons(), 0);
    screenshot(w, QStringLiteral("window_base_saturation_wide"));
    // x = (2 log K H/Al + log K Al/Ca + log 0.5) / 3 without K H/Ca.
    type(w->EditField5, "");
    type(w->EditField3, "-30");
    EXPECT_EQ(W::resultText(Module1.CaX(3), QStringLiteral("+0.000")), "-19.767");
    EXPECT_EQ(inkNearButtons(), 0);
    w->BevelButtonExample->click();

    // The equations fill the image well.
    const QImage &picture = W::equationPicture();
    EXPECT_EQ(picture.size(), QSize(600, 440));
    int pictureInk = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            pictureInk += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(pictureInk, 2000);

    // K mode, a warning, dashes: every caption still fits.
    w->CheckboxLogK->click();
    type(w->EditField1, "50");
    EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
    screenshot(w, QStringLiteral("window_base_saturation_percent"));
    type(w->EditField1, "0");
    EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
    screenshot(w, QStringLiteral("window_base_saturation_dash"));
    fake.dark = true;
    w->close();
    processEvents();
    w = openCalculator();
    ASSERT_NE(w, nullptr);
    type(w->EditField1, "2");
    EXPECT_EQ(w->StaticText26->palette().color(QPalette::WindowText), QColor(255, 225, 0));
    screenshot(w, QStringLiteral("window_base_saturation_dark"));
    fake.dark = false;
}
