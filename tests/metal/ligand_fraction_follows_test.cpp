// The fraction of free ligand fully deprotonated (aN) that the metal-ligand
// window shows, stores, draws and records follows the pH the ligand-acid
// window works at, whichever of the two "Calc" windows was opened first and
// whichever window's Apply is pressed, once. The case: Cu2+ and EDTA in an
// NH4+/NH3 buffer of pH 10, typed as a user types it; every expected number is
// worked out here from the typed constants.

#include "acidbase/window_ka.h"
#include "metal/window_buffer_kf.h"
#include "metal/window_kf.h"
#include "plot/core/frame.h"
#include "shell/core/screen_geometry.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/session.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <optional>

namespace {

// H6EDTA2+: pKa 0.0, 1.5, 2.00, 2.69, 6.13, 10.37, typed as log Ka1..Ka6.
const std::array<QString, 6> edtaLogKa = {"0.0", "-1.5", "-2.00", "-2.69", "-6.13", "-10.37"};
const std::array<double, 6> edtaPKa = {0.0, 1.5, 2.00, 2.69, 6.13, 10.37};
// Cu(NH3)n2+, log K1..K4, and CuY2-.
const std::array<QString, 4> ammineLogK = {"3.99", "3.34", "2.73", "1.97"};
const double logKCuY = 18.8;
// The buffer: 0.1 M NH3 over 0.0175388 M NH4+ (log Ka -9.244) gives pH
// 9.244 + log10(0.1 / 0.0175388) = 10.0000.
const double nh3 = 0.1, nh4 = 0.0175388, logKaNH4 = -9.244;
// Metal and ligand, mol/L: the solve is at the equivalence point.
const double CM = 0.01, CL = 0.01;

double bufferPH()
{
    return -(logKaNH4 + std::log10(nh4 / nh3));
}

// Fraction of EDTA as Y4- at the pH: 1 / (1 + [H]/Ka6 + [H]^2/(Ka6 Ka5) + ...).
double alphaY(double pH)
{
    const double H = std::pow(10.0, -pH);
    double sum = 1.0, term = 1.0;
    for (int j = 5; j >= 0; --j) {
        term *= H / std::pow(10.0, -edtaPKa[static_cast<std::size_t>(j)]);
        sum += term;
    }
    return 1.0 / sum;
}

// The ammines' formation function at [NH3] = the buffer's base form:
// 1 + sum beta_i [NH3]^i.
double ammineF0()
{
    double F0 = 1.0, logBeta = 0.0;
    for (std::size_t i = 0; i < ammineLogK.size(); ++i) {
        logBeta += Val(ammineLogK[i]);
        F0 += std::pow(10.0, logBeta + static_cast<double>(i + 1) * std::log10(nh3));
    }
    return F0;
}

// pL of the ligand balance CL = [L]/aN + CM K[L]/(F0 + K[L]) (1:1, the
// ammines as side reaction): (K/aN) x^2 + (F0/aN + K (CM - CL)) x - CL F0 = 0,
// the positive root in the form that does not cancel.
double solvedPL(double aN, double F0)
{
    const double K = std::pow(10.0, logKCuY);
    const double a = K / aN;
    const double b = F0 / aN + K * (CM - CL);
    const double c = CL * F0;
    return -std::log10(2.0 * c / (b + std::sqrt(b * b + 4.0 * a * c)));
}

// Significant digits of a number text ("0.2989943" 7, "75151230" 7).
int significantDigits(QString text)
{
    text = text.trimmed();
    if (const qsizetype e = text.indexOf(QRegularExpression("[eE]")); e >= 0) {
        text.truncate(e);
    }
    text.remove(QRegularExpression("[+-]"));
    const bool point = text.contains('.');
    text.remove('.');
    while (text.startsWith('0')) {
        text.remove(0, 1);
    }
    if (!point) {
        while (text.endsWith('0')) {
            text.chop(1);
        }
    }
    return static_cast<int>(text.size());
}

enum class Press { MetalLigand, LigandAcid, Buffer };

class LigandFractionFollowsTest : public GuiTest
{
protected:
    WindowKf *kf = nullptr;
    WindowKa *ka = nullptr;
    WindowBufferKf *buffer = nullptr;

    static void tick(QCheckBox *box)
    {
        if (!box->isChecked()) {
            box->click();
        }
    }

    // The plot type from the menu, Log K ticked, CuY2- and the two totals.
    void chooseMetalLigand(const char *item)
    {
        Module1.ab(1) = -1;
        chooseItem(item);
        kf = WindowKf::ifOpen();
        ASSERT_NE(kf, nullptr);
        tick(kf->CheckboxLogK);
        type(kf->EditField2[0], Str(logKCuY));
        type(kf->EditField1, Str(CM));
        type(kf->EditField8, Str(CL));
    }

    // "Calc" beside the free-ligand fraction: the six log Ka and pH 10.
    void openLigandAcid()
    {
        kf->PushButton6->click();
        processEvents();
        ka = WindowKa::ifOpen();
        ASSERT_NE(ka, nullptr);
        tick(ka->CheckboxLogK);
        for (std::size_t j = 0; j < edtaLogKa.size(); ++j) {
            type(ka->EditField2[j], edtaLogKa[j]);
        }
        type(ka->EditField11, "10");
    }

    // "Calc" beside the buffer formation function: the NH4+/NH3 buffer.
    void openBuffer()
    {
        kf->PushButton5->click();
        processEvents();
        buffer = WindowBufferKf::ifOpen();
        ASSERT_NE(buffer, nullptr);
        ASSERT_TRUE(buffer->CheckboxLogK->isChecked()); // the series' flag
        type(buffer->EditField1, Str(nh3));
        type(buffer->EditField2, Str(nh4));
        type(buffer->EditField3, Str(logKaNH4));
        const std::array<QLineEdit *, 4> constants
            = {buffer->EditField4, buffer->EditField5, buffer->EditField6, buffer->EditField7};
        for (std::size_t i = 0; i < constants.size(); ++i) {
            type(constants[i], ammineLogK[i]);
        }
    }

    void openBoth(bool acidFirst)
    {
        if (acidFirst) {
            openLigandAcid();
            openBuffer();
        } else {
            openBuffer();
            openLigandAcid();
        }
    }

    void press(Press which)
    {
        switch (which) {
        case Press::MetalLigand:
            kf->PushButton4->click();
            break;
        case Press::LigandAcid:
            ka->PushButton4->click();
            break;
        case Press::Buffer:
            buffer->PushButton4->click();
            break;
        }
        processEvents();
    }

    // The number after "name = " in a record, if the line is there.
    static std::optional<double> recorded(const QString &record, const QString &name)
    {
        for (const QString &line : record.split('\n')) {
            if (line.startsWith(name + " = ")) {
                return Val(line.mid(name.size() + 3));
            }
        }
        return std::nullopt;
    }

    QString keep()
    {
        QTemporaryDir dir;
        fake.saveAnswer = dir.filePath("record.txt");
        kf->BevelButtonKeep->click();
        processEvents();
        QFile file(fake.saveAnswer);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

} // namespace

TEST_F(LigandFractionFollowsTest, HandChecks)
{
    // The hand values reproduce the textbook ones: EDTA is 30 % Y4- at pH 10.
    EXPECT_NEAR(bufferPH(), 10.0, 5e-6);
    EXPECT_NEAR(alphaY(10.0), 0.2990, 5e-5);
    EXPECT_NEAR(alphaY(14.0), 0.99977, 5e-6);
}

TEST_F(LigandFractionFollowsTest, SolveLigandAfterOneApplyInEitherOrder)
{
    const double aN = alphaY(bufferPH());
    const double F0 = ammineF0();
    const double pL = solvedPL(aN, F0);
    // At pH 14 the marker would lie a quarter pL unit lower.
    ASSERT_GT(pL - solvedPL(alphaY(14.0), F0), 0.25);

    struct Route
    {
        const char *what;
        bool acidFirst;
        Press press;
    };
    const Route routes[] = {
        {"ligand acid first, metal-ligand Apply", true, Press::MetalLigand},
        {"ligand acid first, ligand-acid Apply", true, Press::LigandAcid},
        {"ligand acid first, buffer Apply", true, Press::Buffer},
        {"buffer first, metal-ligand Apply", false, Press::MetalLigand},
        {"buffer first, ligand-acid Apply", false, Press::LigandAcid},
        {"buffer first, buffer Apply", false, Press::Buffer},
    };
    for (const Route &r : routes) {
        SCOPED_TRACE(r.what);
        // Each route from a fresh start: the series keeps the buffer texts.
        closeFloatingWindows();
        resetModule1();
        chooseMetalLigand("SolveLigand");
        ASSERT_EQ(Module1.itype, 15);
        openBoth(r.acidFirst);
        if (HasFatalFailure()) {
            return;
        }
        press(r.press);

        // The label, the field and the series: aN at the buffer's pH.
        const QString caption = kf->StaticText10->text();
        ASSERT_TRUE(caption.startsWith("Fraction of free ligand fully deprotonated at pH "))
            << caption.toStdString();
        EXPECT_NEAR(Val(caption.mid(caption.lastIndexOf(' ') + 1)), 10.0, 5e-4)
            << caption.toStdString();
        EXPECT_EQ(ka->EditField11->text(), "10.000");
        EXPECT_NEAR(Val(kf->EditField9->text()), aN, 1e-6) << kf->EditField9->text().toStdString();
        EXPECT_NEAR(Module1.aN(1), aN, 1e-6);
        EXPECT_NEAR(Module1.F0prime(1) / F0, 1.0, 1e-6);

        // The marker: the grid point nearest the root, a thousandth apart.
        ASSERT_EQ(Module1.icursor, 1);
        const QString marker = Module1.cursor_pos;
        EXPECT_NEAR(Val(marker), pL, 1.5e-3) << marker.toStdString();

        // The record keeps what the plot shows; its own Apply moves nothing.
        const QString record = keep();
        ASSERT_FALSE(record.isEmpty());
        EXPECT_EQ(Module1.cursor_pos, marker);
        const std::optional<double> recordedPL = recorded(record, "pL");
        const std::optional<double> recordedAN = recorded(record, "aN");
        ASSERT_TRUE(recordedPL && recordedAN) << record.toStdString();
        EXPECT_NEAR(*recordedPL, Val(marker), 5e-4) << record.toStdString();
        EXPECT_NEAR(*recordedAN, aN, 1e-6) << record.toStdString();
    }
}

TEST_F(LigandFractionFollowsTest, PMetalTitrationAfterOneApply)
{
    // After the equivalence the metal is held by the excess ligand:
    // [M] = 1 / (K aN (phi - 1)), so pM = log K + log aN + log(phi - 1),
    // whatever the ammines hold; at pH 14 it would lie 0.52 higher.
    const double aN = alphaY(bufferPH());
    chooseMetalLigand("TitrateKf");
    ASSERT_EQ(Module1.itype, 13);
    ASSERT_EQ(Module1.imL, 0); // the x axis is the fraction titrated
    openBoth(true);
    ASSERT_FALSE(HasFatalFailure());
    press(Press::MetalLigand);
    EXPECT_NEAR(Module1.aN(1), aN, 1e-6);

    const QImage once = paintPlot(13, 1024, 768);
    savePicture(once, "ligand_fraction_follows/titration");
    ASSERT_EQ(Module1.ibord, 3);
    const zorva::PlotFrame f {1024, 768, zorva::borderUnit(1024, 768), 3, 2.75f, 0.0f, 0.0f};
    const auto near = [&](double phi, double pM) {
        const int x = static_cast<int>(std::lround(f.x(static_cast<float>(phi / Module1.maxx))));
        const int y = static_cast<int>(
            std::lround(f.y(static_cast<float>(1.0 - pM / static_cast<double>(Module1.maxy)))));
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb p = once.pixel(x + dx, y + dy);
                if (qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90) {
                    return true;
                }
            }
        }
        return false;
    };
    for (double phi : {1.25, 1.5, 1.75}) {
        SCOPED_TRACE(phi);
        const double pM = logKCuY + std::log10(aN) + std::log10(phi - 1.0);
        EXPECT_TRUE(near(phi, pM));
        EXPECT_FALSE(near(phi, pM - std::log10(aN)));
    }

    // A second Apply draws the same picture.
    press(Press::MetalLigand);
    EXPECT_TRUE(paintPlot(13, 1024, 768) == once);
}

TEST_F(LigandFractionFollowsTest, FormationFunctionShowsTheDigitsItsInputsCarry)
{
    // The formation function is worked out from single-precision inputs:
    // seven significant digits at most, in the other-metal window's line and
    // in the metal-ligand window's field, and the series holds what that
    // field reads back to.
    chooseMetalLigand("SolveLigand");
    openBoth(true);
    ASSERT_FALSE(HasFatalFailure());
    press(Press::MetalLigand);
    const QString F0 = kf->EditField10->text();
    EXPECT_LE(significantDigits(F0), 7) << F0.toStdString();
    EXPECT_NEAR(Val(F0) / ammineF0(), 1.0, 1e-6);
    EXPECT_EQ(Module1.F0prime(1), Val(F0));
    const QString label = buffer->StaticText13->text();
    ASSERT_TRUE(label.startsWith("Buffer formation function = ")) << label.toStdString();
    EXPECT_EQ(label.mid(label.indexOf('=') + 2), F0);
    // The fraction of free ligand reads back to the single the series holds.
    EXPECT_EQ(Module1.aN(1), static_cast<float>(Val(kf->EditField9->text())));
}
