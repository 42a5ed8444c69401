// The activity corrections calculator: the Davies coefficients and Kw for a
// typed ionic strength, stored for the series shown and mirrored into the
// open acid-base window; refused strengths store nothing.

#include "acidbase/window_ka.h"
#include "option_window_look.h"
#include "options/window_davies.h"
#include "records/record.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// Davies coefficient of charge z at ionic strength I (mol/L), worked here
// from the equation itself.
double davies(int z, double I)
{
    const double s = std::sqrt(I);
    return std::pow(10.0, -z * z * (0.51 * s / (1.0 + s) - 0.15 * I));
}

class DaviesTest : public GuiTest
{
protected:
    static WindowDavies *openDavies()
    {
        Window1::get()->runCommand(QStringLiteral("OptionDavies"));
        processEvents();
        return WindowDavies::ifOpen();
    }

    // The six coefficient fields and the Kw field, read back as numbers.
    static std::vector<double> shown(const WindowDavies *w)
    {
        std::vector<double> v;
        for (const QLineEdit *f : w->EditField1) {
            v.push_back(Val(f->text()));
        }
        v.push_back(Val(w->EditField4->text()));
        return v;
    }
};

} // namespace

TEST_F(DaviesTest, OpensOnTheShownSeriesWhateverItsFlag)
{
    Module1.itype = 3;
    Module1.no = 2;
    Module1.no2 = 2;
    Module1.ionicstrength(2) = 0.1f;
    Module1.iDavies(2) = 0;
    WindowDavies *w = openDavies();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Activity Corrections");
    EXPECT_EQ(w->size(), QSize(250, 390));
    EXPECT_TRUE(Module1.windowDaviesisopen);
    EXPECT_TRUE(menuItem(QStringLiteral("OptionDavies"))->isChecked());
    EXPECT_EQ(w->EditField3->text(), "0.1");

    const std::vector<double> v = shown(w);
    EXPECT_EQ(w->EditField1[0]->text(), "1");
    EXPECT_NEAR(v[1], 0.7807, 5e-4);
    EXPECT_NEAR(v[2], 0.3714, 5e-4);
    EXPECT_NEAR(v[3], 0.1077, 5e-4);
    for (int z = 1; z <= 5; ++z) {
        EXPECT_NEAR(v[static_cast<std::size_t>(z)], davies(z, 0.1), 1e-6 * davies(z, 0.1)) << z;
    }
    EXPECT_NEAR(v[6], 1.641e-14, 0.001e-14);
    EXPECT_NEAR(v[6], 1e-14 / (v[1] * v[1]), 1e-20);
    // The plot type and the series' flag are as they were.
    EXPECT_EQ(Module1.itype, 3);
    EXPECT_EQ(Module1.iDavies(2), 0);
    EXPECT_FLOAT_EQ(Module1.ionicstrength(2), 0.1f);
    EXPECT_FALSE(w->LabelWarning->isVisibleTo(w));

    // Bottom edges level, right of the main window or flush with the screen.
    const QRect main = Window1::get()->frameGeometry();
    const QRect own = w->frameGeometry();
    EXPECT_EQ(own.x(), std::min(main.x() + main.width(), fake.screenWidth - own.width()));
    EXPECT_EQ(own.bottom(), main.bottom());
}

TEST_F(DaviesTest, ExampleAndClear)
{
    WindowDavies *w = openDavies();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    EXPECT_EQ(w->EditField3->text(), "0.1");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
    const std::vector<double> v = shown(w);
    EXPECT_NEAR(v[4], 0.019, 5e-4);
    EXPECT_NEAR(v[5], 0.002, 5e-4);

    w->BevelButtonClear->click();
    EXPECT_EQ(w->EditField3->text(), "0");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.0f);
    for (const QLineEdit *f : w->EditField1) {
        EXPECT_EQ(f->text(), "1");
    }
    EXPECT_EQ(w->EditField4->text(), "1e-14");
}

TEST_F(DaviesTest, RefusesStrengthsWithoutFiniteCoefficients)
{
    WindowDavies *w = openDavies();
    ASSERT_NE(w, nullptr);
    type(w->EditField3, "0.2");
    const float f1 = Module1.f(1);
    ASSERT_NEAR(f1, davies(1, 0.2), 1e-6);
    const QString kwShown = w->EditField4->text();

    struct Case
    {
        const char *text;
        QString warning;
    };
    const QString outOfRange = QStringLiteral("ionic strength out of range");
    const Case refused[] = {
        {"-0.1", outOfRange},
        {"-1e-9", outOfRange},
        {"10", outOfRange},
        {"1e50", outOfRange},
        {"0.1 mol/L", QStringLiteral("ionic strength: not a number")},
        {"1,000", QStringLiteral("ionic strength: comma may group thousands")},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.text);
        // Pasted whole: typed, "-" and "1" would be read on the way.
        w->EditField3->setText(QString::fromLatin1(c.text));
        // Nothing stored, nothing recomputed: the coefficients shown are
        // those of the strength still in use.
        EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
        EXPECT_FLOAT_EQ(Module1.f(1), f1);
        for (int z = 0; z <= 10; ++z) {
            EXPECT_TRUE(std::isfinite(Module1.f(z)));
        }
        EXPECT_TRUE(w->LabelWarning->isVisibleTo(w));
        EXPECT_EQ(w->LabelWarning->text(), c.warning);
        EXPECT_NEAR(Val(w->EditField1[1]->text()), davies(1, 0.2), 1e-6);
        EXPECT_EQ(w->EditField4->text(), kwShown);
    }

    // Above 0.5 the value is used, with a warning.
    type(w->EditField3, "0.8");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.8f);
    EXPECT_NEAR(Val(w->EditField1[2]->text()), davies(2, 0.8), 1e-6);
    EXPECT_TRUE(w->LabelWarning->isVisibleTo(w));
    EXPECT_EQ(w->LabelWarning->text(), WindowDavies::aboveLimitWarning());
    type(w->EditField3, "0.5");
    EXPECT_FALSE(w->LabelWarning->isVisibleTo(w));
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.5f);
}

TEST_F(DaviesTest, TheOpenAcidBaseWindowKeepsTheNewStrength)
{
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    processEvents();
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    WindowDavies *w = openDavies();
    ASSERT_NE(w, nullptr);
    type(w->EditField3, "0.05");
    EXPECT_EQ(ka->EditField13->text(), "0.05");
    // Apply in the acid-base window stores its field: the value stays.
    ka->PushButton4->click();
    EXPECT_FLOAT_EQ(Module1.ionicstrength(Module1.no2), 0.05f);
    // A refused strength is not copied either (pasted whole: typed, its
    // first keystroke "-" already reads 0).
    w->EditField3->setText(QStringLiteral("-1"));
    EXPECT_EQ(ka->EditField13->text(), "0.05");
}

// "1,000" typed key by key passes through "1", "1,0" and "1,00", each a
// strength of 1 that the calculator stores and mirrors as it goes. In a
// point locale the final text is refused (the comma may group thousands):
// the strength, the coefficients, the acid-base window's strength field, the
// plot drawn with them and the record are as before the typing began, and
// the record names the refused field. In a comma locale the text is 1.
TEST_F(DaviesTest, AStrengthRefusedAtItsEndLeavesEverythingAsBeforeTheTyping)
{
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    processEvents();
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonExample->click();
    ka->Checkboxf->click();
    type(ka->EditField13, "0.1");
    ka->PushButton4->click();
    ASSERT_EQ(Module1.iDavies(1), 1);
    ASSERT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
    WindowDavies *w = openDavies();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->EditField3->text(), "0.1");
    const QImage plot = Window1::get()->Canvas1->grab().toImage();
    const QStringList record = composeRecord(29).lines();
    ASSERT_TRUE(record.contains(QStringLiteral("Chosen ionic strength = 0.1")));
    QStringList shown; // f0..f5, Kw
    for (QLineEdit *f : w->EditField1) {
        shown << f->text();
    }
    shown << w->EditField4->text();

    type(w->EditField3, "1,000");
    const QString named = QStringLiteral("ionic strength: comma may group thousands");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
    for (int z = 1; z <= 5; ++z) {
        EXPECT_NEAR(Module1.f(z), davies(z, 0.1), 1e-6) << z;
    }
    EXPECT_EQ(ka->EditField13->text(), "0.1");
    // The coefficient fields show those of 0.1 again, not those of "1,00".
    QStringList shownNow;
    for (QLineEdit *f : w->EditField1) {
        shownNow << f->text();
    }
    EXPECT_EQ(shownNow << w->EditField4->text(), shown);
    EXPECT_EQ(w->EditField3->text(), "1,000"); // the text typed stays to be mended
    EXPECT_EQ(w->LabelWarning->toolTip(), named);
    EXPECT_PRED_FORMAT2(samePictures, Window1::get()->Canvas1->grab().toImage(), plot);
    EXPECT_EQ(composeRecord(29).lines(), record + QStringList {named});
    EXPECT_EQ(refusalWarning(Module1.refusedForms.of(QStringLiteral("WindowDavies"), 0)), named);

    // Return ends the typing: the field shows the strength in use, the
    // refusal stays named until a strength is taken.
    QTest::keyClick(w->EditField3, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(w->EditField3->text(), "0.1");
    EXPECT_EQ(w->LabelWarning->toolTip(), named);
    EXPECT_EQ(composeRecord(29).lines(), record + QStringList {named});
    // Apply in the acid-base window keeps the strength of before.
    ka->PushButton4->click();
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);

    // A text pasted over a strength typed whole (its typing ended with
    // Return) leaves that strength: it was no part of the text refused.
    enter(w->EditField3, "0.2");
    QApplication::clipboard()->setText(QStringLiteral("1,000"));
    w->EditField3->selectAll();
    w->EditField3->paste();
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
    EXPECT_EQ(ka->EditField13->text(), "0.2");
    EXPECT_EQ(w->LabelWarning->toolTip(), named);

    // A decimal comma where the locale writes one: the strength is 1, used
    // everywhere, with the warning that the equation is rough there.
    setTypedDecimalMark(DecimalMark::Comma);
    type(w->EditField3, "1,000");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 1.0f);
    EXPECT_NEAR(Module1.f(2), davies(2, 1.0), 1e-6);
    EXPECT_EQ(ka->EditField13->text(), "1,000");
    EXPECT_EQ(w->LabelWarning->toolTip(), WindowDavies::aboveLimitWarning());
    EXPECT_TRUE(Module1.refusedForms.of(QStringLiteral("WindowDavies"), 0).isEmpty());
    const QStringList taken = composeRecord(29).lines();
    EXPECT_TRUE(taken.contains(QStringLiteral("Chosen ionic strength = 1")));
    EXPECT_FALSE(taken.contains(named));
    const QImage at1 = Window1::get()->Canvas1->grab().toImage();
    EXPECT_NE(at1, plot) << "the titration curve moves with the strength";
}

// The coefficient and Kw fields are read by nothing, yet a number typed
// there that a Single cannot hold is named, never kept: once typing ends the
// field shows the computed value again, and neither the shared coefficients
// nor the record take anything from it.
TEST_F(DaviesTest, RefusedNumbersTypedIntoTheResultFieldsAreNamed)
{
    const AppFontScope font;
    WindowDavies *w = openDavies();
    ASSERT_NE(w, nullptr);
    type(w->EditField3, "0.1");
    const QString f2 = w->EditField1[2]->text();
    const QString kw = w->EditField4->text();
    ASSERT_NEAR(Val(f2), davies(2, 0.1), 1e-6);
    const float stored = Module1.f(2);

    // A valid number typed there stays until the next recompute, silently.
    type(w->EditField1[3], "0.5");
    EXPECT_FALSE(w->LabelWarning->isVisibleTo(w));

    type(w->EditField1[2], "1e999");
    EXPECT_TRUE(w->LabelWarning->isVisibleTo(w));
    EXPECT_EQ(w->LabelWarning->toolTip(), "f2 out of range");
    type(w->EditField4, "-3.5e38");
    EXPECT_EQ(w->LabelWarning->toolTip(), "f2, Kw out of range");
    // A later valid text in that field takes its name back.
    type(w->EditField1[2], "0.3");
    EXPECT_EQ(w->LabelWarning->toolTip(), "Kw out of range");
    type(w->EditField1[2], "1e306");
    EXPECT_EQ(w->LabelWarning->toolTip(), "f2, Kw out of range");
    // The strength's own warning and the names, together, fit the label.
    w->EditField3->setText(QStringLiteral("10"));
    type(w->EditField1[0], "1e999");
    type(w->EditField1[5], "1e999");
    // One warning names the refused strength and the result fields.
    EXPECT_EQ(w->LabelWarning->toolTip(), "ionic strength, f0, f5 out of range");
    EXPECT_EQ(lookProblems(w).filter(QStringLiteral("LabelWarning")).join(QStringLiteral("; ")),
              "");
    screenshot(w, QStringLiteral("window_davies_refused_result"));

    // The recompute clears the names; Return puts the computed value back.
    type(w->EditField3, "0.1");
    EXPECT_FALSE(w->LabelWarning->isVisibleTo(w));
    type(w->EditField1[2], "1e999");
    QTest::keyClick(w->EditField1[2], Qt::Key_Return);
    processEvents();
    EXPECT_EQ(w->EditField1[2]->text(), f2);
    EXPECT_EQ(w->LabelWarning->toolTip(), "f2 out of range");
    // keep ends the typing the same way; the record holds the coefficients.
    type(w->EditField4, "3.5e38");
    const QStringList lines = daviesRecordLines();
    w->BevelButtonKeep->click();
    processEvents();
    EXPECT_EQ(w->EditField4->text(), kw);
    EXPECT_FLOAT_EQ(Module1.f(2), stored);
    EXPECT_TRUE(lines.contains(QStringLiteral("f2 = ") + f2));
    EXPECT_TRUE(lines.contains(QStringLiteral("Kw = ") + kw));
}

TEST_F(DaviesTest, KeepRecordOfKind29)
{
    Module1.mytitle(2) = "Sea water";
    Module1.no = 3;
    Module1.no2 = 2;
    Module1.ionicstrength(2) = 0.1f;
    Module1.itype = 29;
    Module1.davies(2);
    Module1.itype = 0;
    const QStringList golden = {
        "Sea water",
        "Davies Activity Corrections",
        "Chosen ionic strength = 0.1",
        "f1 = 0.7806762",
        "f2 = 0.37143576",
        "f3 = 0.10770562",
        "f4 = 0.019034212",
        "f5 = 0.0020500917",
        // 1e-14 / f1^2, to the seven digits the single f1 carries.
        "Kw = 1.640809e-14",
    };
    EXPECT_EQ(daviesRecordLines().join(QStringLiteral("|")).toStdString(),
              golden.join(QStringLiteral("|")).toStdString());
    // The digits read back as the coefficients of the equation.
    for (int z = 1; z <= 5; ++z) {
        EXPECT_NEAR(Val(golden[z + 2].mid(5)), davies(z, 0.1), 1e-6 * davies(z, 0.1));
    }

    // The shared coefficients as a paint without corrections leaves them do
    // not reach the record; no title: an empty line.
    Module1.mytitle(2).clear();
    for (int z = 0; z <= 10; ++z) {
        Module1.f(z) = 1.0f;
    }
    const QStringList lines = daviesRecordLines();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[2], "Chosen ionic strength = 0.1");
    EXPECT_EQ(lines[3], golden[3]);
    EXPECT_EQ(lines[8], golden[8]);
}

TEST_F(DaviesTest, RowLabelsAndToggle)
{
    const AppFontScope font;
    WindowDavies *w = openDavies();
    ASSERT_NE(w, nullptr);
    processEvents();
    EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
    const QImage light = screenshot(w, QStringLiteral("window_davies"));
    fake.dark = true;
    const QImage dark = w->grab().toImage();
    fake.dark = false;

    // Ink left of each field: dark on the light form, white in dark mode.
    const qreal r = light.devicePixelRatio();
    for (int row = 0; row <= 6; ++row) {
        SCOPED_TRACE(row);
        int darkInk = 0;
        int whiteInk = 0;
        for (int y = 150 + 30 * row; y < 150 + 30 * row + 22; ++y) {
            for (int x = 24; x < 48; ++x) {
                darkInk += qGray(light.pixel(int(x * r), int(y * r))) < 80 ? 1 : 0;
                whiteInk += qGray(dark.pixel(int(x * r), int(y * r))) > 250 ? 1 : 0;
            }
        }
        EXPECT_GT(darkInk, 5);
        EXPECT_GT(whiteInk, 5);
    }

    // Every number shown fits its field, each warning its place; but Kw,
    // which holds the keep record's whole double-precision text, shows its
    // start, and its tip shows it whole.
    for (const char *text : {"0.01", "-1", "10", "0.8"}) {
        SCOPED_TRACE(text);
        w->EditField3->setText(QString::fromLatin1(text));
        QStringList problems = lookProblems(w);
        problems.removeIf(
            [](const QString &p) { return p.startsWith(QStringLiteral("EditField4: ")); });
        EXPECT_EQ(problems.join(QStringLiteral("; ")).toStdString(), "");
        EXPECT_EQ(w->EditField4->cursorPosition(), 0);
        EXPECT_EQ(w->EditField4->toolTip(), w->EditField4->text());
    }
    screenshot(w, QStringLiteral("window_davies_warning"));

    // The equation's picture fills the image well.
    EXPECT_EQ(WindowDavies::daviesPicture().size(), QSize(444, 140));
    int ink = 0;
    const QImage &picture = WindowDavies::daviesPicture();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ink += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 500);

    // The menu item closes it; the Close button clears the mark.
    Window1::get()->runCommand(QStringLiteral("OptionDavies"));
    processEvents();
    EXPECT_EQ(WindowDavies::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowDaviesisopen);
    w = openDavies();
    w->PushButton1->click();
    processEvents();
    EXPECT_FALSE(menuItem(QStringLiteral("OptionDavies"))->isChecked());
    EXPECT_EQ(Module1.itype, 0);
}

TEST_F(DaviesTest, KeepButtonWritesTheRecordToTheChosenFile)
{
    WindowDavies *w = openDavies();
    ASSERT_NE(w, nullptr);
    w->EditField3->setText(QStringLiteral("0.1"));
    processEvents();
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("zorva_davies_keep.txt"));
    fake.saveAnswer = file;
    w->BevelButtonKeep->click();
    ASSERT_EQ(fake.savedNames, QStringList {"Zorva_results"});
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_EQ(text, daviesRecordLines().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Chosen ionic strength = 0.1\n")));
}

// The record writes the coefficients of the chosen ionic strength, whatever
// the last paint left in the shared coefficients: a repaint of the main
// window (as the save dialog of Keep causes) for a series without
// corrections sets them all to 1, and the record said "f1 = 1" beside
// "Chosen ionic strength = 0.1".
TEST_F(DaviesTest, TheRecordHoldsTheCoefficientsOfTheChosenStrengthAfterARepaint)
{
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    processEvents();
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonExample->click();
    processEvents();
    ASSERT_EQ(Module1.iDavies(Module1.no2), 0);
    WindowDavies *w = openDavies();
    ASSERT_NE(w, nullptr);
    type(w->EditField3, "0.1");
    processEvents();
    Window1::get()->Canvas1->repaint();
    processEvents();
    const QStringList lines = daviesRecordLines();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[2], "Chosen ionic strength = 0.1");
    for (int z = 1; z <= 5; ++z) {
        SCOPED_TRACE(z);
        ASSERT_TRUE(lines[z + 2].startsWith(QStringLiteral("f%1 = ").arg(z)));
        EXPECT_NEAR(Val(lines[z + 2].mid(5)), davies(z, 0.1), 1e-6 * davies(z, 0.1));
        // The window shows the same coefficients.
        EXPECT_NEAR(Val(w->EditField1[static_cast<std::size_t>(z)]->text()), davies(z, 0.1),
                    1e-6 * davies(z, 0.1));
    }
    EXPECT_NEAR(Val(lines[8].mid(5)), 1e-14 / (davies(1, 0.1) * davies(1, 0.1)), 1e-20);
}
