// The master ion window: opened from the menus, typed into, stored and
// refilled, its equation rows laid out and drawn.

#include "options/option_window_look.h"
#include "records/record.h"
#include "shell/field_values.h"
#include "shell/numtext.h"
#include "shell/processing.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "solubility/window_k.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;

Names rowNames(const char *set, int count = WindowK::rows)
{
    Names names;
    for (int i = 0; i < count; ++i) {
        names.insert(std::string(set) + "(" + std::to_string(i) + ")");
    }
    return names;
}

Names join(std::initializer_list<Names> parts)
{
    Names all;
    for (const Names &p : parts) {
        all.insert(p.begin(), p.end());
    }
    return all;
}

// What every layout shows (the hint Label7 follows activation and is left out).
const Names alwaysShown
    = join({{"StaticText21", "StaticText22", "EditField5", "StaticText49", "StaticText51",
             "StaticText53", "EditField6", "StaticText52", "Line1", "StaticText9", "CheckboxExp",
             "Checkboxf", "PushButton1", "PushButton4", "StaticText48", "BevelButtonExample",
             "BevelButtonClear", "BevelButtonKeep"},
            rowNames("EditField2"),
            rowNames("EditField3"),
            rowNames("EditField4")});
const Names weights = join({{"StaticText1", "Line2"}, rowNames("EditField1")});
const Names plotStyle = {"GroupBox1", "RadioButton1(0)", "RadioButton1(1)"};
const Names chosenPX = {"EditField10", "StaticText40", "PushButton6"};

class KTest : public GuiTest
{
protected:
    // Chooses a Plot or Solve item; ab1 = Module1.ab(1) picks the Solve code.
    static WindowK *choose(const char *item, Integer ab1 = -1)
    {
        Module1.ab(1) = ab1;
        Module1.ab(Module1.no2) = ab1;
        chooseItem(item);
        return WindowK::ifOpen();
    }

    static Names shownControls(const WindowK *w)
    {
        Names names;
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isHidden() && c->objectName() != "Label7") {
                names.insert(c->objectName().toStdString());
            }
        }
        return names;
    }

    struct RowText
    {
        QString weight, species, K, n, m;
    };

    static void typeRow(WindowK *w, int i, const RowText &r)
    {
        const auto k = static_cast<std::size_t>(i);
        w->EditField1[k]->setText(r.weight);
        w->EditField2[k]->setText(r.species);
        w->EditField3[k]->setText(r.K);
        w->EditField4[k]->setText(r.n);
        w->EditField8[k]->setText(r.m);
    }

    static void clearRows(WindowK *w)
    {
        for (int i = 0; i < WindowK::rows; ++i) {
            typeRow(w, i, {});
        }
    }
};

} // namespace

TEST_F(KTest, OpensByCodeAndStyle)
{
    // The shell picks the code from the menu item and the plot style of the
    // newest series; the window shows the weights only in the distribution
    // styles, the style choice only in the Solve pairs and the chosen pX
    // with its table button only in the species solve.
    struct Row
    {
        const char *item;
        Integer ab1;
        Integer code;
        Names shown;
    };
    const Row rows[] = {
        {"Distribution", -1, 21, join({alwaysShown, weights})},
        {"LogConc", -1, 22, alwaysShown},
        {"SolveMaster", -1, 25, join({alwaysShown, weights, plotStyle})},
        {"SolveMaster", 1, 26, join({alwaysShown, plotStyle})},
        {"SolveSpecies", -1, 27, join({alwaysShown, weights, plotStyle, chosenPX})},
        {"SolveSpecies", 1, 28, join({alwaysShown, plotStyle, chosenPX})},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.item + std::string(" ab ") + std::to_string(r.ab1));
        Module1.cursor_pos = "4.5";
        WindowK *w = choose(r.item, r.ab1);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(Module1.windowKisopen);
        EXPECT_EQ(Module1.itype, r.code);
        EXPECT_EQ(shownControls(w), r.shown);
        EXPECT_EQ(w->RadioButton1[1]->isChecked(), r.ab1 == 1);
        EXPECT_EQ(w->RadioButton1[0]->isChecked(), r.ab1 != 1);
        // Opens narrow whatever the code: the constant-species column lies
        // beyond the right edge.
        EXPECT_EQ(w->size(), QSize(WindowK::narrowWidth, WindowK::ownHeight));
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        EXPECT_EQ(w->windowTitle(), "Master ion equilibria");
        EXPECT_EQ(w->EditField10->text(), "4.5"); // refilled from the marker text
        EXPECT_TRUE(Module1.doprocess);
        w->close();
        processEvents();
        EXPECT_FALSE(Module1.windowKisopen);
    }
}

TEST_F(KTest, FormAsCreated)
{
    Module1.itype = 0;
    WindowK *w = WindowK::get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shownControls(w), join({alwaysShown, weights}));
    // 127 controls of the form plus the range warning, each named once.
    const QList<QWidget *> all = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    Names names;
    for (QWidget *c : all) {
        names.insert(c->objectName().toStdString());
    }
    EXPECT_EQ(all.size(), 128);
    EXPECT_EQ(names.size(), 128u);
    EXPECT_TRUE(w->CheckboxExp->isChecked());
    EXPECT_FALSE(w->Checkboxf->isChecked());
    EXPECT_EQ(w->Editfield9->text(), "0");
    EXPECT_EQ(w->StaticText39->text(), "Chosen ionic\nstrength");
    EXPECT_TRUE(w->PushButton4->isDefault());
    EXPECT_EQ(w->PushButton4->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(w->Editfield9->focusPolicy(), Qt::StrongFocus); // Tab reaches it
    EXPECT_EQ(w->EditField1[9]->geometry(), QRect(11, 406, 20, 22));
    EXPECT_EQ(w->GroupBox2->geometry(), QRect(226, 514, 141, 28));
    EXPECT_EQ(w->BevelButtonKeep->geometry(), QRect(319, 553, 50, 20));
    for (const char *placeholder :
         {"StaticText2(4)", "StaticText3(0)", "StaticText4(9)", "StaticText5(2)", "LabelExample"}) {
        ASSERT_NE(w->control(placeholder), nullptr) << placeholder;
        EXPECT_TRUE(w->control(placeholder)->isHidden()) << placeholder;
    }
}

TEST_F(KTest, StoreAndRetrieveRoundTrip)
{
    // Rows typed as a user would, stored, the form emptied and refilled:
    // every text comes back as typed, with the defaults store writes; the
    // numbers are the constants the texts stand for. Row 2 has no K, nor
    // has row 4 in plain entry: no species, whatever the row held before.
    // (A refused K refuses the whole form: KTest.RefusedFormStoresNothing.)
    struct Case
    {
        const char *what;
        bool logK;
        Integer code;
        std::array<QString, 5> K; // rows 0..4
        std::array<float, 5> constant; // Ks(1, i, 1)
        Integer nK;
        QString warning;
    };
    const Case cases[] = {
        {"log K, distribution",
         true,
         21,
         {"-9.7", "-6.4", "", "3", "-2"},
         {1.99526e-10f, 3.98107e-7f, 0.0f, 1000.0f, 0.01f},
         4,
         ""},
        {"plain K, log conc",
         false,
         22,
         {"1.8e-10", "4.0e-7", " ", "2", ""},
         {1.8e-10f, 4.0e-7f, 0.0f, 2.0f, 0.0f},
         3,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Module1.itype = c.code;
        WindowK *w = WindowK::get();
        ASSERT_NE(w, nullptr);
        // What an earlier data set left in the rows that now have no K.
        for (int i = 0; i < WindowK::rows; ++i) {
            Module1.Ks(1, i, 1) = 7.0f;
            Module1.speciesname(i, 1) = "old";
        }
        w->CheckboxExp->setChecked(c.logK);
        w->EditField5->setText("Cl-");
        const std::array<RowText, 5> typed = {{{"1", "Ag+", c.K[0], "-1", ""},
                                               {"", "AgCl(aq)", c.K[1], "0", ""},
                                               {"1", "AgCl2-", c.K[2], "1", ""},
                                               {"0", "", c.K[3], "2", "1"},
                                               {"1", "K+", c.K[4], "0", ""}}};
        for (int i = 0; i < 5; ++i) {
            typeRow(w, i, typed[static_cast<std::size_t>(i)]);
        }
        w->store(1);

        EXPECT_EQ(Module1.nK(1), c.nK);
        EXPECT_EQ(Module1.Kslog(1), c.logK ? 1 : 0);
        EXPECT_EQ(Module1.masterion(1), "Cl-");
        EXPECT_EQ(InputWindow::warningOf(w->Label11), c.warning);
        EXPECT_TRUE(w->Label11->isHidden());
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            const float K = Module1.Ks(1, i, 1);
            EXPECT_NEAR(K, c.constant[static_cast<std::size_t>(i)],
                        std::abs(c.constant[static_cast<std::size_t>(i)]) * 1e-5);
        }
        // A blank weight becomes 1, field and text alike.
        EXPECT_EQ(w->EditField1[1]->text(), "1");
        EXPECT_EQ(Module1.Ktext(1, 1, 1), "1");
        EXPECT_EQ(Module1.Ks(0, 1, 1), 1.0f);
        // A blank name is numbered for the legend; the field stays blank.
        EXPECT_EQ(Module1.Ktext(2, 3, 1), "Eqn \\4");
        EXPECT_EQ(w->EditField2[3]->text(), "");
        // Weight 0 drops the legend name in the distribution styles only.
        EXPECT_EQ(Module1.speciesname(3, 1), c.code == 21 ? "" : "Eqn \\4");
        EXPECT_EQ(Module1.Ks(2, 3, 1), 2.0f);
        EXPECT_EQ(Module1.Ks(3, 3, 1), 1.0f);
        // Rows without a species: no numbers, no name, texts kept.
        for (const int i : {2, 4, 5, 9}) {
            SCOPED_TRACE("blank row " + std::to_string(i));
            if (i == 4 && c.logK) {
                continue; // a log K of -2 is a species
            }
            for (int k = 0; k <= 3; ++k) {
                EXPECT_EQ(Module1.Ks(k, i, 1), 0.0f);
            }
            EXPECT_EQ(Module1.speciesname(i, 1), "");
        }
        EXPECT_EQ(Module1.speciesname(0, 1), "Ag+");
        EXPECT_EQ(Module1.Ktext(3, 2, 1), c.K[2]);

        // Another series shown (an empty one, typed the other way), then
        // series 1 again, as the navigator does it.
        Module1.no = 2;
        Module1.no2 = 2;
        Module1.Kslog(2) = c.logK ? 0 : 1;
        w->retrieve(2);
        EXPECT_EQ(w->CheckboxExp->isChecked(), !c.logK);
        EXPECT_EQ(w->EditField3[0]->text(), "");
        Module1.no2 = 1;
        w->retrieve(1);
        EXPECT_TRUE(Module1.doprocess);
        EXPECT_EQ(w->CheckboxExp->isChecked(), c.logK);
        EXPECT_EQ(w->EditField5->text(), "Cl-");
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("refilled row " + std::to_string(i));
            const RowText &t = typed[static_cast<std::size_t>(i)];
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(w->EditField1[k]->text(), t.weight.isEmpty() ? "1" : t.weight);
            EXPECT_EQ(w->EditField2[k]->text(), i == 3 ? "Eqn \\4" : t.species);
            EXPECT_EQ(w->EditField3[k]->text(), t.K);
            EXPECT_EQ(w->EditField4[k]->text(), t.n);
            EXPECT_EQ(w->EditField8[k]->text(), t.m);
        }
        w->close();
        processEvents();
    }
}

TEST_F(KTest, StoreKeepsTheSwitchesAndSharedValuesOfTheSeries)
{
    // After an Overlay the boxes say how the new series' texts read: a plain
    // K typed with "exponents" unticked is a plain K, whatever the series
    // held; the corrections flag follows the "f" box the same way.
    Module1.itype = 25;
    Module1.no = 3;
    Module1.no2 = 2;
    Module1.Kslog(2) = 1;
    Module1.iDavies(2) = 0;
    WindowK *w = WindowK::get();
    ASSERT_NE(w, nullptr);
    w->CheckboxExp->setChecked(false);
    {
        // Set by code: the "f" box's handler leaves the series' flag alone.
        const ProcessingSuspended suspended;
        w->Checkboxf->setChecked(true);
    }
    EXPECT_EQ(Module1.iDavies(2), 0);
    w->EditField5->setText("I-");
    w->EditField6->setText("CO2(g)");
    w->EditField7->setText("3.162e-4");
    w->Editfield9->setText("0.1");
    w->EditField10->setText("2");
    typeRow(w, 0, {"1", "Pb+2", "1.8e-10", "-2", ""});
    w->store(2);
    EXPECT_EQ(Module1.Kslog(2), 0);
    EXPECT_FLOAT_EQ(Module1.Ks(1, 0, 2), 1.8e-10f);
    // The coefficients of the stored strength with corrections on: f(1) by
    // Davies at I = 0.1 is about 0.78.
    EXPECT_NEAR(Module1.f(1), 0.78, 0.01);
    EXPECT_EQ(Module1.constantspeciesname(2), "CO2(g)");
    EXPECT_FLOAT_EQ(Module1.constantspeciesvalue(2), 3.162e-4f);
    EXPECT_EQ(Module1.cursor_pos, "2");
    for (Integer k = 1; k <= 3; ++k) {
        SCOPED_TRACE("series " + std::to_string(k));
        EXPECT_EQ(Module1.masterion(k), "I-");
        // The master-ion solve shares strength and corrections.
        EXPECT_EQ(Module1.iDavies(k), 1);
        EXPECT_FLOAT_EQ(Module1.ionicstrength(k), 0.1f);
    }

    // An ionic strength whose activity coefficients overflow a single is
    // refused: the series keeps its strength, and the warning names it.
    w->Editfield9->setText("1e30");
    w->store(2);
    EXPECT_FLOAT_EQ(Module1.ionicstrength(2), 0.1f);
    EXPECT_EQ(w->Label11->text(), "ionic strength out of range");
    w->Editfield9->setText("0.05");
    w->store(2);
    EXPECT_TRUE(w->Label11->isHidden());

    // Refilled: the stored switch comes back with the series.
    Module1.Kslog(2) = 1;
    w->retrieve(2);
    EXPECT_TRUE(w->CheckboxExp->isChecked());
    EXPECT_EQ(w->EditField7->text(), Str(3.162e-4f));
    EXPECT_EQ(w->Editfield9->text(), "0.05");
}

TEST_F(KTest, NameFieldsTakeASensibleLengthAndNoInvisibleCharacter)
{
    // The master ion, the constant species and the species names: a huge
    // paste is cut to the most a name field takes, and characters nobody
    // sees (a bell, a direction mark, a zero-width space, a tab, as pasted
    // from elsewhere) reach neither the series nor the record.
    WindowK *w = choose("Distribution");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    const auto paste = [](QLineEdit *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        field->insert(text);
    };
    for (QLineEdit *name : {w->EditField5, w->EditField6, w->EditField2[0], w->EditField2[9]}) {
        SCOPED_TRACE(name->objectName().toStdString());
        EXPECT_EQ(name->maxLength(), kMaxNameLength);
        paste(name, QString(5000, QLatin1Char('A')));
        EXPECT_EQ(name->text().size(), kMaxNameLength);
    }
    paste(w->EditField5, QStringLiteral("Cl\u0007-"));
    paste(w->EditField6, QStringLiteral("\u200eNO3-"));
    w->EditField7->setText(QStringLiteral("0.1"));
    paste(w->EditField2[0], QStringLiteral("Ag\u200b+\t"));
    paste(w->EditField2[9], QString());
    w->PushButton4->click();
    EXPECT_TRUE(w->Label11->isHidden());
    EXPECT_EQ(Module1.masterion(1), "Cl-");
    EXPECT_EQ(Module1.constantspeciesname(1), "NO3-");
    EXPECT_EQ(Module1.Ktext(2, 0, 1), "Ag+");
    EXPECT_EQ(Module1.speciesname(0, 1), "Ag+");
    const QStringList lines = composeRecord(Module1.itype).lines();
    EXPECT_TRUE(lines.contains("[Ag+] = 10^-9.7 x [Cl-]^-1 x [NO3-]^"))
        << lines.join(" | ").toStdString();
    for (const QString &line : lines) {
        EXPECT_FALSE(std::any_of(line.begin(), line.end(), isInvisibleCharacter))
            << line.toStdString();
    }
}

TEST_F(KTest, EquationRowsFollowTheLogSetting)
{
    const AppFontScope font;
    Module1.itype = 21;
    WindowK *w = WindowK::get();
    ASSERT_NE(w, nullptr);
    w->EditField5->setText("Cl-");
    struct Case
    {
        Integer Kslog;
        int top3, width3;
    };
    for (const Case c : {Case {1, 187, 65}, Case {0, 198, 70}}) {
        SCOPED_TRACE(c.Kslog);
        w->CheckboxExp->setChecked(c.Kslog == 1);
        w->invalidateWindow();
        EXPECT_EQ(w->EditField3[3]->y(), c.top3);
        EXPECT_EQ(w->EditField3[3]->width(), c.width3);
        EXPECT_EQ(w->EditField2[3]->geometry(), QRect(62, 198, 90, 22));
        // The exponent fields keep their tops; each one follows its factor.
        EXPECT_EQ(w->EditField4[3]->y(), 185);
        EXPECT_GT(w->EditField4[3]->x(), w->EditField3[3]->x() + w->EditField3[3]->width() + 20);
        EXPECT_EQ(w->EditField8[3]->x(), 434); // no constant species: not moved
    }
    // With the application font the first row's log K field stands at 196
    // and its exponent at 307, within a few pixels.
    w->CheckboxExp->setChecked(true);
    w->invalidateWindow();
    EXPECT_NEAR(w->EditField3[0]->x(), 196, 4);
    EXPECT_NEAR(w->EditField4[0]->x(), 307, 6);
}

TEST_F(KTest, ChosenCaption)
{
    struct Case
    {
        const char *ion;
        bool corrected;
        const char *caption;
    };
    const Case cases[] = {
        {"Cl-", false, "Chosen pCl"},  {"Cl-", true, "Chosen -log[Cl]"}, {"H+", false, "Chosen pH"},
        {"NH3", false, "Chosen pNH3"}, {"A-B+", false, "Chosen pA-B"},   {"", false, "Chosen pX"},
        {"", true, "Chosen -log[X]"},  {"CO3-2", false, "Chosen pCO3"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WindowK::chosenCaption(c.ion, c.corrected), c.caption) << c.ion;
    }

    // The label of the chosen pX names the stored master ion only.
    Module1.itype = 27;
    WindowK *w = WindowK::get();
    ASSERT_NE(w, nullptr);
    w->EditField5->setText("Cl-");
    Module1.masterion(1) = "";
    w->invalidateWindow();
    EXPECT_EQ(w->StaticText40->text(), "Chosen pX");
    Module1.masterion(1) = "Cl-";
    // The "f" box of the series, as its refill sets it.
    Module1.iDavies(1) = 1;
    w->wDavies(1);
    w->invalidateWindow();
    EXPECT_EQ(w->StaticText40->text(), "Chosen -log[Cl]");
    EXPECT_TRUE(Module1.doprocess);
}

TEST_F(KTest, EquationRowsReadRight)
{
    // The window as a user sees it, 370 and 490 wide, with log and plain K:
    // every control inside the window, captions whole, and the drawn pieces
    // of each equation visible in the gaps the fields leave for them. The
    // pictures are saved to look at.
    const AppFontScope font;
    struct Case
    {
        bool logK;
        QString constant;
    };
    const Case cases[] = {{true, ""}, {false, ""}, {true, "CO2(g)"}, {false, "CO2(g)"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.logK ? "log K" : "plain K") + " " + c.constant.toStdString());
        Module1.itype = 27;
        Module1.Kslog(1) = c.logK ? 1 : 0;
        Module1.iDavies(1) = 1;
        Module1.name(2) = "AgCl(s) with 0.01 M K+";
        Module1.Ktext(0, 0, 1) = Module1.name(2);
        Module1.masterion(1) = "H+";
        Module1.constantspeciesname(1) = c.constant;
        Module1.constantspeciesvalue(1) = 3.162e-4f;
        WindowK *w = WindowK::get();
        ASSERT_NE(w, nullptr);
        // The width follows the constant species (its field's handler).
        w->setFixedSize(c.constant.isEmpty() ? WindowK::narrowWidth : WindowK::wideWidth,
                        WindowK::ownHeight);
        w->EditField7->setVisible(!c.constant.isEmpty());
        for (QLineEdit *m : w->EditField8) {
            m->setVisible(!c.constant.isEmpty());
        }
        const QStringList K = c.logK ? QStringList {"-14", "-7.82", "-18.15", "-1.47"}
                                     : QStringList {"1e-14", "1.5e-8", "7.1e-19", ".034"};
        typeRow(w, 0, {"1", "OH-", K[0], "-1", "0"});
        typeRow(w, 1, {"1", "HCO3-", K[1], "-1", "1"});
        typeRow(w, 2, {"1", "CO3-2", K[2], "-2", "1"});
        typeRow(w, 3, {"1", "H2CO3", K[3], "0", "1"});
        // Two constants the window cannot take: the warning shows beside
        // "exponents" without covering anything.
        typeRow(w, 4, {"1", "HX", c.logK ? "99" : "-1", "0", ""});
        typeRow(w, 9, {"1", "HY", c.logK ? "-99" : "1e99", "0", ""});
        w->store(1);
        ASSERT_FALSE(w->Label11->isHidden());
        // Named as typed: Log K with "exponents" ticked.
        const QString K5 = c.logK ? QStringLiteral("Log K5") : QStringLiteral("K5");
        const QString K8 = c.logK ? QStringLiteral("Log K8") : QStringLiteral("K8");
        const QString K10 = c.logK ? QStringLiteral("Log K10") : QStringLiteral("K10");
        EXPECT_EQ(w->Label11->text(), K5 + ", " + K10 + " out of range");
        // Six rows the window cannot take still fit the corner, closed up.
        for (int i : {5, 6, 7}) {
            typeRow(w, i, {"1", "HZ", c.logK ? "99" : "-1", "0", ""});
        }
        w->store(1);
        EXPECT_EQ(w->Label11->text(), K5 + QChar(0x2013) + K8 + ", " + K10 + " out of range");
        w->invalidateWindow();
        QApplication::setActiveWindow(w);
        processEvents();
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");

        const QImage picture = w->grab().toImage();
        savePicture(picture,
                    QString("window_k/%1_%2").arg(w->width()).arg(c.logK ? "log" : "plain"));
        const qreal dpr = picture.devicePixelRatio();
        // Ink (a dark pixel) in the gap between two fields of a row, on the
        // band of the row's text.
        const auto inkBetween = [&](int left, int right, int top, int bottom) {
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const QColor p
                        = picture.pixelColor(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
                    if (p.lightness() < 100) {
                        return true;
                    }
                }
            }
            return false;
        };
        for (int i = 0; i < WindowK::rows; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            const auto k = static_cast<std::size_t>(i);
            const QRect species = w->EditField2[k]->geometry();
            const QRect constant = w->EditField3[k]->geometry();
            const QRect master = w->EditField4[k]->geometry();
            const int top = species.top();
            const int bottom = species.bottom();
            // "[" before the species, "] = 10" or "] =" before K, the master
            // ion's factor before its exponent.
            EXPECT_TRUE(inkBetween(52, species.left(), top, bottom));
            EXPECT_TRUE(inkBetween(species.right() + 1, constant.left(), top, bottom));
            EXPECT_TRUE(inkBetween(constant.right() + 1, master.left(), top, bottom));
            // Fields of a row never overlap, and the exponent stays raised.
            EXPECT_FALSE(species.intersects(constant));
            EXPECT_FALSE(constant.intersects(master));
            EXPECT_LT(master.top(), species.top());
            EXPECT_EQ(constant.top() < species.top(), c.logK);
            if (!c.constant.isEmpty()) {
                const QRect m = w->EditField8[k]->geometry();
                EXPECT_TRUE(inkBetween(master.right() + 1, m.left(), top, bottom));
                EXPECT_LE(m.right(), w->width());
            }
        }
        // The data note along the bottom, right of the typing note.
        EXPECT_TRUE(inkBetween(206, 300, 576, 590));
        w->close();
        processEvents();
    }
}

TEST_F(KTest, EachSeriesComesBackWithItsSwitchesAndWidth)
{
    // Two series typed differently: stepping between them shows each with
    // its own "exponents" and "f" boxes, strength field and width, and the
    // boxes of the series left behind are what it keeps.
    Module1.itype = 21;
    Module1.Kslog(1) = 0;
    Module1.iDavies(1) = 1;
    Module1.ionicstrength(1) = 0.1f;
    Module1.constantspeciesname(1) = "CO2(g)";
    Module1.Kslog(2) = 1;
    Module1.iDavies(2) = 0;
    WindowK *w = WindowK::get();
    ASSERT_NE(w, nullptr);
    Module1.no = 2;
    Module1.io = 1;
    struct Shown
    {
        Integer series;
        int width;
        bool exponents, corrections;
    };
    for (const Shown &s :
         {Shown {1, 490, false, true}, Shown {2, 370, true, false}, Shown {1, 490, false, true}}) {
        SCOPED_TRACE("series " + std::to_string(s.series));
        if (Module1.no2 != s.series) {
            s.series == 2 ? w->PushButton3_Action() : w->PushButton2_Action();
        }
        EXPECT_EQ(Module1.no2, s.series);
        EXPECT_EQ(w->width(), s.width);
        EXPECT_EQ(w->CheckboxExp->isChecked(), s.exponents);
        EXPECT_EQ(w->Checkboxf->isChecked(), s.corrections);
        EXPECT_EQ(WindowK::shown(w->Editfield9), s.corrections);
        EXPECT_EQ(WindowK::shown(w->EditField8[0]), s.width == 490);
        EXPECT_TRUE(Module1.doprocess);
        EXPECT_EQ(Module1.Kslog(1), 0);
        EXPECT_EQ(Module1.iDavies(1), 1);
        EXPECT_EQ(Module1.Kslog(2), 1);
        EXPECT_EQ(Module1.iDavies(2), 0);
    }
    EXPECT_EQ(w->Editfield9->text(), "0.1");
}

TEST_F(KTest, OpeningSelectsTheStyleOfTheShownSeries)
{
    // The window opens on the style stored for the shown series: "log conc"
    // moves a Solve code to its Log C partner (and the weights go); the
    // form's "distribution" runs no handler, so the code stays as it is.
    struct Row
    {
        Integer code, ab;
        Integer opened;
        bool weights;
    };
    const Row rows[] = {{25, 1, 26, false},
                        {27, 1, 28, false},
                        {26, -1, 26, false},
                        {25, -1, 25, true},
                        {21, 1, 21, true}};
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " ab " + std::to_string(r.ab));
        Module1.itype = r.code;
        Module1.ab(1) = r.ab;
        WindowK *w = WindowK::get();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Module1.itype, r.opened);
        EXPECT_EQ(w->RadioButton1[1]->isChecked(), r.ab == 1);
        EXPECT_EQ(WindowK::shown(w->EditField1[0]), r.weights);
        EXPECT_EQ(WindowK::shown(w->StaticText1), r.weights);
        w->close();
        processEvents();
    }
}

TEST_F(KTest, OpensBesideTheMainWindowAtItsWidth)
{
    // Frame beside frame, or pulled left so that the whole frame stays on a
    // narrow screen; a series with a constant species opens 490 wide and is
    // placed at that width.
    Window1 *main = Window1::get();
    main->move(0, 40);
    processEvents();
    const QRect m = main->frameGeometry();
    struct Row
    {
        int screen;
        QString constant;
        int width;
        bool fits;
    };
    const Row rows[] = {{1920, "", 370, true},
                        {1920, "CO2(g)", 490, true},
                        {m.x() + m.width() + 100, "", 370, false},
                        {m.x() + m.width() + 100, "CO2(g)", 490, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.screen) + " " + r.constant.toStdString());
        fake.screenWidth = r.screen;
        Module1.constantspeciesname(1) = r.constant;
        WindowK *w = choose("Distribution");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->width(), r.width);
        const int frame = w->frameGeometry().width();
        EXPECT_EQ(w->pos(), QPoint(r.fits ? m.x() + m.width() : r.screen - frame, m.y()));
        EXPECT_LE(w->frameGeometry().right() + 1, r.screen);
        w->close();
        processEvents();
    }
}
