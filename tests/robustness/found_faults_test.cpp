// Faults that the random-action run found, each pinned down by a small test of
// its own: hostile input typed where the program took it as it stood and then
// computed or showed a non-finite number.

#include "acidbase/window_alpha.h"
#include "acidbase/window_ka.h"
#include "records/record.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <string>

namespace {

class FoundFaults : public GuiTest
{
protected:
    // Any line of a record that shows "inf" or "nan".
    static std::string nonFiniteLine(const Record &record)
    {
        for (const QString &line : record.lines()) {
            if (line.contains(QLatin1String("inf")) || line.contains(QLatin1String("nan"))) {
                return line.toStdString();
            }
        }
        return {};
    }
};

// A negative acid constant typed in plain form is refused and named, and the
// form with it: stored as it stands, it would make the dissociation
// function cross zero between pH 0 and 14, and the fractions go negative,
// above 1 and, at the pole, infinite.
TEST_F(FoundFaults, NegativeAcidConstantIsNoValue)
{
    struct Case
    {
        const char *what;
        bool logForm;
        const char *typed;
        float Ka1;
        const char *warning; // empty: none shown, the form is taken
    };
    const Case cases[] = {
        {"zero, plain", false, "0", 0.0f, ""},
        {"negative, plain", false, "-1e-5", 0.0f, "Ka1: negative"},
        {"negative exponent, log", true, "-5", 1e-5f, ""},
    };
    chooseItem("DistributionKa");
    WindowKa *w = WindowKa::ifOpen();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (w->CheckboxLogK->isChecked() != c.logForm) {
            w->CheckboxLogK->click();
        }
        type(w->EditField2[1], c.logForm ? "-7" : "1e-7");
        enter(w->EditField2[0], QString::fromLatin1(c.typed));
        // Refused, the series keeps the form taken before: Ka1 0, Ka2 1e-7.
        EXPECT_FLOAT_EQ(Module1.Ka(1, 1), c.Ka1);
        EXPECT_FLOAT_EQ(Module1.Ka(2, 1), 1e-7f);
        EXPECT_EQ(Module1.nK(1), 2);
        EXPECT_EQ(w->Label11->isVisibleTo(w), *c.warning != '\0');
        EXPECT_EQ(w->Label11->text().toStdString(), c.warning);

        // The fractions of the stored series are fractions at every pH.
        double firstBad = -1.0;
        for (int tenth = 0; tenth <= 140 && firstBad < 0.0; ++tenth) {
            Module1.alpha(static_cast<Single>(std::pow(10.0, -tenth / 10.0)), 1);
            double sum = 0.0;
            bool within = true;
            for (int j = 0; j <= 2; ++j) {
                within = within && Module1.a(j) >= 0.0 && Module1.a(j) <= 1.0;
                sum += Module1.a(j);
            }
            if (!within || std::abs(sum - 1.0) > 1e-12) {
                firstBad = tenth / 10.0;
            }
        }
        EXPECT_LT(firstBad, 0.0) << "the fractions are no fractions at pH " << firstBad;
    }
}

// An ionic strength typed into the acid-base window or the fraction table is
// refused from the size on where the Davies coefficients of the higher
// charges overflow a single (a few mol/L; a keep record would write
// "f1 = inf"), as the activity corrections window does: the series keeps the
// strength it had.
TEST_F(FoundFaults, IonicStrengthBeyondTheCoefficientsIsRefused)
{
    chooseItem("TitrateAcid");
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonExample->click();
    if (!ka->Checkboxf->isChecked()) {
        ka->Checkboxf->click();
    }
    processEvents();
    ASSERT_TRUE(ka->EditField13->isVisibleTo(ka));

    enter(ka->EditField13, "0.3");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.3f);
    EXPECT_FALSE(ka->Label11->isVisibleTo(ka));

    enter(ka->EditField13, "1000");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.3f);
    EXPECT_TRUE(ka->Label11->isVisibleTo(ka));
    EXPECT_EQ(ka->Label11->text(), "ionic strength out of range");
    Module1.davies(1);
    for (int z = 0; z <= 10; ++z) {
        EXPECT_TRUE(std::isfinite(Module1.f(z))) << "f" << z;
    }
    EXPECT_EQ(nonFiniteLine(composeRecord(Module1.itype)), "");

    // The fraction table's live strength field keeps the same rule.
    chooseItem("SolveAlpha");
    ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonExample->click();
    if (!ka->Checkboxf->isChecked()) {
        ka->Checkboxf->click();
    }
    ka->PushButton6->click(); // Show table
    processEvents();
    WindowAlpha *table = WindowAlpha::ifOpen();
    ASSERT_NE(table, nullptr);
    table->Editfield10->setFocus();
    enter(table->Editfield10, "0.2"); // typing there ends
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
    // Pasted, so that no shorter strength is typed on the way.
    QApplication::clipboard()->setText(QStringLiteral("1000"));
    table->Editfield10->selectAll();
    table->Editfield10->paste();
    processEvents();
    EXPECT_EQ(table->Editfield10->text(), "1000");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
    EXPECT_TRUE(table->Label4->isVisibleTo(table));
    EXPECT_EQ(table->Label4->text(), "ionic strength out of range");
    EXPECT_EQ(nonFiniteLine(composeRecord(Module1.itype)), "");
}

// The Solve alpha record at a chosen pH beyond the double range ([H+] = 0)
// writes the dissociation function as the dash that the fraction table shows
// for a value without a finite number, not as "inf".
TEST_F(FoundFaults, SolveAlphaRecordAtZeroHydrogenIon)
{
    Module1.itype = 7;
    Module1.Kalog(1) = 0;
    Module1.Ka(1, 1) = 1e-3f;
    Module1.Ka(2, 1) = 1e-7f;
    Module1.nK(1) = 2;
    Module1.C(1) = 0.1f;
    Module1.cursor_pos = QStringLiteral("400");
    Module1.H(1) = 0.0;

    const Record record = composeRecord(7);
    EXPECT_TRUE(record.lines().contains(QStringLiteral("Dissociation function = \u2014")))
        << record.text().toStdString();
    EXPECT_EQ(nonFiniteLine(record), "");
    // All of the acid is the fully deprotonated species.
    EXPECT_TRUE(record.text().contains(QStringLiteral("\na2 = 1    [A-2] = 0.1")))
        << record.text().toStdString();
}

} // namespace

// The indicator band keeps to the frame and is left out when it lies wholly
// outside the range: a centre typed as "1e400" (held as the largest single)
// would otherwise put its edges at infinite y.
TEST_F(FoundFaults, IndicatorBandKeepsToTheFrame)
{
    Module1.itype = 3;
    Module1.ind = 1;
    Module1.miny = 0.0f;
    Module1.maxy = 14.0f;
    const auto bandRecords = [](float centre) {
        Module1.ndicator = centre;
        QImage image(1024, 768, QImage::Format_RGB32);
        QPainter painter(&image);
        Graphics g(painter, image.width(), image.height());
        std::vector<DrawRecord> records;
        g.setRecorder(&records);
        Module1.indicator(g);
        return records;
    };
    for (const float centre : {3.4028235e38f, -3.4028235e38f, 20.0f, -5.0f}) {
        EXPECT_TRUE(bandRecords(centre).empty()) << centre;
    }
    // Near the top of the range the band is cut at the frame's top edge.
    const std::vector<DrawRecord> top = bandRecords(13.5f);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_DOUBLE_EQ(top[0].y1, Module1.yh(0.0f));
    EXPECT_NEAR(top[2].y1, Module1.yh(1.0f - 12.5f / 14.0f), 1e-3);
    for (const DrawRecord &r : top) {
        EXPECT_TRUE(std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2)
                    && std::isfinite(r.y2));
    }
    processEvents(); // the deferred showing of the indicator window
}

// Stacked titrations of an acid whose initial volume was typed as "501e-46"
// mL (stored as a denormal Single): the volume axis spans 3e-43 mL, and each
// of the fifteen curves starts at the frame's left edge at a finite pH. A
// clipping that divides by the denormal step would start every curve at an
// infinite pH and lose its first stroke.
TEST_F(FoundFaults, StackedTitrationsOnATinyVolumeAxisStartAtTheLeftEdge)
{
    Module1.no = 1;
    Module1.nK(1) = 5;
    const float Ka[] = {1.3182567e-3f, 1.7782793e-5f, 7.413102e-8f, 0.0f, 1.0f};
    for (Integer j = 1; j <= 5; ++j) {
        Module1.Ka(j, 1) = Ka[j - 1];
    }
    Module1.chargeH(1) = 1;
    Module1.mL(1) = 5.01e-44f;
    Module1.imL = 1;
    Module1.itype = 9;
    Module1.canvaswidth = 787;
    Module1.canvasheight = 467;
    QImage image(787, 467, QImage::Format_RGB32);
    std::vector<DrawRecord> records;
    {
        QPainter painter(&image);
        Graphics g(painter, image.width(), image.height());
        g.setRecorder(&records);
        Module1.display(g);
    }
    ASSERT_EQ(Module1.no, 15);
    ASSERT_GT(Module1.maxx, 0.0f);
    ASSERT_LT(Module1.maxx, 1e-42f);
    const double left = Module1.xw(0.0f);
    for (Integer s = 1; s <= 15; ++s) {
        SCOPED_TRACE(s);
        const QColor colour = Module1.kolor(s - 1);
        bool startsAtLeft = false;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Line && r.color == colour && r.x1 == left) {
                startsAtLeft = true;
                EXPECT_GE(r.y1, Module1.yh(0.0f) - 0.01);
                EXPECT_LE(r.y1, Module1.yh(1.0f) + 0.01);
            }
        }
        EXPECT_TRUE(startsAtLeft);
    }
}
