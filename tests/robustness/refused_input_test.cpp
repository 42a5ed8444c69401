// While a window's warning refuses a typed number, nothing drawn and nothing
// kept is computed from it: the plot keeps its last valid drawing or shows
// the empty frame, and the record names the refusal instead of a number.

#include "acidbase/window_ka.h"
#include "metal/window_kf.h"
#include "pourbaix/window_p.h"
#include "records/record.h"
#include "redox/window_e.h"
#include "redox/window_r.h"
#include "robustness/field_names.h"
#include "robustness/shown_warning.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "solubility/window_k.h"
#include "solubility/window_ks.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "voltammetry/cyclic_series.h"
#include "voltammetry/window_cyclic.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class RefusedInput : public GuiTest
{
protected:
    static void clickExample(QWidget *window)
    {
        for (const char *name : {"BevelButtonExample1", "BevelButtonExample"}) {
            if (auto *b = window->findChild<QPushButton *>(QString::fromLatin1(name))) {
                b->click();
                processEvents();
                return;
            }
        }
    }
};

using field_names::drawnShapes;
using field_names::Expect;
using field_names::refusedName;

// The largest magnitude among the numbers the plot writes (tick labels).
double largestLabel(const std::vector<DrawRecord> &records)
{
    static const QRegularExpression number(
        QStringLiteral("^[-+\u2212]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    double largest = 0.0;
    for (const DrawRecord &r : records) {
        QString t = r.text.trimmed();
        t.replace(QChar(0x2212), QLatin1Char('-'));
        if (r.kind == DrawRecord::Text && number.match(t).hasMatch()) {
            largest = std::max(largest, std::abs(Val(t)));
        }
    }
    return largest;
}

TEST_F(RefusedInput, NothingIsDrawnOrKeptFromARefusedNumber)
{
    using Field = std::function<QLineEdit *()>;
    struct Case
    {
        const char *what;
        const char *item;
        std::vector<std::pair<Field, const char *>> typed;
        std::function<QLabel *()> label;
        const char *warning; // a note, or nullptr for the typed fields' names out of range
        const char *refusedLine; // a record line that names the refusal
    };
    const auto cyclic = [] { return WindowCyclic::ifOpen(); };
    const auto p = [] { return WindowP::ifOpen(); };
    const Case cases[] = {
        {"voltammetry scan rate",
         "CyclicVoltammetry",
         {{[=] { return cyclic()->EditField12; }, "1e999"}},
         [=] { return cyclic()->Label3; },
         nullptr,
         nullptr},
        {"voltammetry n1",
         "CyclicVoltammetry",
         {{[=] { return cyclic()->EditField2; }, "1e999"}},
         [=] { return cyclic()->Label3; },
         nullptr,
         nullptr},
        {"voltammetry upper volts",
         "CyclicVoltammetry",
         {{[=] { return cyclic()->EditField14; }, "-1e39"}},
         [=] { return cyclic()->Label3; },
         nullptr,
         nullptr},
        {"Pourbaix Emax below Emin",
         "Pourbaix",
         {{[=] { return p()->EditField7; }, "-3"}},
         [=] { return p()->Label11; },
         "Emax must be above Emin.",
         "Emax must be above Emin."},
        {"Pourbaix range beyond a double",
         "Pourbaix",
         {{[=] { return p()->EditField7; }, "1e999"}, {[=] { return p()->EditField8; }, "-1e999"}},
         [=] { return p()->Label11; },
         nullptr,
         nullptr},
        {"Pourbaix E\u00b0 of a row",
         "Pourbaix",
         {{[=] { return p()->EditField5[1]; }, "1e39"}},
         [=] { return p()->Label11; },
         nullptr,
         "E\u00b0 (row 1) out of range"},
        {"acid total acid",
         "LogConcKa",
         {{[] { return WindowKa::ifOpen()->EditField1; }, "1e999"}},
         [] { return WindowKa::ifOpen()->Label11; },
         nullptr,
         "total acid out of range"},
        {"acid constant",
         "LogConcKa",
         {{[] { return WindowKa::ifOpen()->EditField2[0]; }, "1e999"}},
         [] { return WindowKa::ifOpen()->Label11; },
         nullptr,
         "Ka1 out of range"},
        {"metal formation constant",
         "TitrateKf",
         {{[] { return WindowKf::ifOpen()->EditField2[0]; }, "1e999"}},
         [] { return WindowKf::ifOpen()->Label11; },
         nullptr,
         "Kf1 out of range"},
        {"metal total metal",
         "TitrateKf",
         {{[] { return WindowKf::ifOpen()->EditField1; }, "-1e39"}},
         [] { return WindowKf::ifOpen()->Label11; },
         nullptr,
         "initial metal out of range"},
        {"redox E\u00b0 of a row",
         "LogConcE",
         {{[] { return WindowE::ifOpen()->EditField4[1]; }, "1e39"}},
         [] { return WindowE::ifOpen()->Label8; },
         nullptr,
         "E\u00b01 out of range"},
        {"redox chosen E",
         "SolveRho",
         {{[] { return WindowE::ifOpen()->EditField6; }, "1e39"}},
         [] { return WindowE::ifOpen()->Label8; },
         nullptr,
         "chosen E out of range"},
        {"redox titration reductant",
         "TitrateE",
         {{[] { return WindowR::ifOpen()->EditField7; }, "1e39"}},
         [] { return WindowR::ifOpen()->Label3; },
         nullptr,
         "reductant mol/L out of range"},
        {"master ion constant",
         "LogConc",
         {{[] { return WindowK::ifOpen()->EditField3[0]; }, "1e999"}},
         [] { return WindowK::ifOpen()->Label11; },
         nullptr,
         "Log K1 out of range"},
        {"master ion chosen pX",
         "SolveSpecies",
         {{[] { return WindowK::ifOpen()->EditField10; }, "1e39"}},
         [] { return WindowK::ifOpen()->Label11; },
         nullptr,
         "chosen pCl out of range"},
        {"precipitation Ks",
         "TitrateKs",
         {{[] { return WindowKs::ifOpen()->EditField2; }, "1e999"}},
         [] { return WindowKs::ifOpen()->Label11; },
         nullptr,
         "Ks out of range"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        chooseItem(c.item);
        QWidget *window = c.typed.front().first()->window();
        clickExample(window);
        ASSERT_EQ(shownWarning(c.label()), "");
        std::vector<DrawRecord> before;
        const QImage valid = paintPlot(Module1.itype, 800, 600, &before);
        savePicture(valid, QStringLiteral("refused_input/valid ") + QString::fromUtf8(c.what));
        ASSERT_GT(drawnShapes(before), 0) << "the example draws";

        for (const auto &[field, text] : c.typed) {
            enter(field(), QString::fromLatin1(text));
        }
        QStringList names;
        for (const auto &[field, text] : c.typed) {
            static_cast<void>(text);
            names.append(refusedName(field()));
        }
        const QString warning = c.warning != nullptr
            ? QString::fromUtf8(c.warning)
            : names.join(QStringLiteral(", ")) + QStringLiteral(" out of range");
        EXPECT_EQ(shownWarning(c.label()), warning);
        std::vector<DrawRecord> after;
        const QImage refused = paintPlot(Module1.itype, 800, 600, &after);
        savePicture(refused, QStringLiteral("refused_input/") + QString::fromUtf8(c.what));
        if (c.warning != nullptr) {
            // Numbers that are each taken but leave no range to draw in: the
            // form is taken and its frame is empty.
            EXPECT_EQ(drawnShapes(after), 0) << "only the empty frame";
        } else if (field_names::whileRefused(window->objectName()) == Expect::LastDrawing) {
            EXPECT_TRUE(refused == valid) << "the last valid drawing stays";
        } else {
            EXPECT_EQ(drawnShapes(after), 0) << "only the empty frame";
        }
        // No scale reaches towards the single range's end (…e+38).
        EXPECT_LT(largestLabel(after), 1e6);

        const QStringList lines = composeRecord(Module1.itype).lines();
        SCOPED_TRACE(lines.join(QStringLiteral(" | ")).toStdString());
        // The record names the refusal: a line of its own, or the warning.
        EXPECT_TRUE(
            lines.contains(c.refusedLine != nullptr ? QString::fromUtf8(c.refusedLine) : warning));
        for (const QString &line : lines) {
            for (const auto &[field, text] : c.typed) {
                static_cast<void>(field);
                if (QString::fromLatin1(text).contains(QLatin1Char('e'))) {
                    EXPECT_FALSE(line.contains(QString::fromLatin1(text))) << line.toStdString();
                }
            }
            for (const char *limit : {"3.4028235e+38", "1.7976931348623157e+308", "e+38"}) {
                EXPECT_FALSE(line.contains(QLatin1String(limit))) << line.toStdString();
            }
            static const QRegularExpression nonFinite(QStringLiteral("\\b(inf|nan)\\b"));
            EXPECT_FALSE(nonFinite.match(line).hasMatch()) << line.toStdString();
        }
    }
}

} // namespace

namespace {

// A comma that may group thousands is named in the window's warning; no
// value is taken from the text (the series keeps what it held, every plot
// keeps the drawing of the last taken form), and the record names it.
TEST_F(RefusedInput, ThousandsCommaIsNamedAndUnused)
{
    struct Case
    {
        const char *item;
        std::function<QLineEdit *()> field;
        const char *typed;
        std::function<QLabel *()> label;
        std::function<double()> stored; // what the series holds, if stored as a number
        const char *recordLine; // the record's line for the field, if it writes one
    };
    const Case cases[] = {
        {"LogConcKa", [] { return WindowKa::ifOpen()->EditField1; }, "12,500",
         [] { return WindowKa::ifOpen()->Label11; },
         [] { return static_cast<double>(Module1.C(1)); }, nullptr},
        {"TitrateKf", [] { return WindowKf::ifOpen()->EditField1; }, "1,000",
         [] { return WindowKf::ifOpen()->Label11; },
         [] { return static_cast<double>(Module1.CM(1)); }, nullptr},
        {"TitrateKf", [] { return WindowKf::ifOpen()->EditField2[0]; }, "16,450",
         [] { return WindowKf::ifOpen()->Label11; }, [] { return Module1.Kf(1, 1); }, nullptr},
        {"CyclicVoltammetry", [] { return WindowCyclic::ifOpen()->EditField12; }, "1,000",
         [] { return WindowCyclic::ifOpen()->Label3; }, nullptr, nullptr},
        {"Pourbaix", [] { return WindowP::ifOpen()->EditField7; }, "1,000",
         [] { return WindowP::ifOpen()->Label11; }, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.typed);
        chooseItem(c.item);
        clickExample(c.field()->window());
        ASSERT_EQ(shownWarning(c.label()), "");
        const double before = c.stored ? c.stored() : 0.0;
        std::vector<DrawRecord> valid;
        paintPlot(Module1.itype, 800, 600, &valid);

        enter(c.field(), QString::fromLatin1(c.typed));
        const QString warning
            = refusedName(c.field()) + QStringLiteral(": ") + reasonOf(Refusal::GroupingComma);
        EXPECT_EQ(shownWarning(c.label()), warning);
        std::vector<DrawRecord> after;
        paintPlot(Module1.itype, 800, 600, &after);
        if (c.stored) {
            EXPECT_EQ(c.stored(), before);
        }
        // Every family keeps the drawing of the last taken form.
        EXPECT_EQ(drawnShapes(after), drawnShapes(valid));
        const QStringList lines = composeRecord(Module1.itype).lines();
        SCOPED_TRACE(lines.join(QStringLiteral(" | ")).toStdString());
        EXPECT_TRUE(lines.contains(warning));
        if (c.recordLine) {
            EXPECT_TRUE(lines.contains(QString::fromLatin1(c.recordLine)));
        }
    }
}

} // namespace

namespace {

// Every number typed is a valid single, but together they ask for a titrant
// volume beyond the single range (1e30 mL of a 1e30 M analyte titrated with
// a 1e-30 M titrant): the volume axis stays finite and writes no number
// near the range's end, and the record writes none either.
TEST_F(RefusedInput, ATitrantVolumeBeyondTheSingleRangeLeavesAFiniteVolumeAxis)
{
    struct Case
    {
        const char *item;
        std::function<QWidget *()> window;
        const char *analyte;
        const char *titrant;
        const char *volume;
    };
    const Case cases[] = {
        {"TitrateAcid", [] { return WindowKa::ifOpen(); }, "EditField1", "EditField8",
         "EditField12"},
        {"TitrateKf", [] { return WindowKf::ifOpen(); }, "EditField1", "EditField8", "EditField12"},
        {"TitrateKs", [] { return WindowKs::ifOpen(); }, "EditField1", "EditField8", "EditField12"},
        {"TitrateE", [] { return WindowR::ifOpen(); }, "EditField7", "EditField8", "EditField9"},
    };
    // Either concentration may be the titrant's (the redox window chooses
    // which couple is titrated), so each order is tried.
    for (const auto &[first, second] : {std::pair {"1e30", "1e-30"}, std::pair {"1e-30", "1e30"}})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.item) + " analyte " + first);
            chooseItem(c.item);
            QWidget *window = c.window();
            ASSERT_NE(window, nullptr);
            clickExample(window);
            auto *mL = window->findChild<QCheckBox *>(QStringLiteral("CheckboxmL"));
            ASSERT_NE(mL, nullptr);
            if (!mL->isChecked()) {
                mL->click();
                processEvents();
            }
            const auto field = [&](const char *name) {
                return window->findChild<QLineEdit *>(QString::fromLatin1(name));
            };
            enter(field(c.analyte), QString::fromLatin1(first));
            enter(field(c.volume), QStringLiteral("1e30"));
            enter(field(c.titrant), QString::fromLatin1(second));
            std::vector<DrawRecord> drawn;
            const QImage picture = paintPlot(Module1.itype, 800, 600, &drawn);
            savePicture(picture,
                        QStringLiteral("refused_input/volume beyond a single ")
                            + QString::fromLatin1(c.item) + QLatin1Char(' ')
                            + QString::fromLatin1(first));
            EXPECT_TRUE(std::isfinite(Module1.maxx));
            EXPECT_LT(Module1.maxx, 1e34f);
            EXPECT_LT(largestLabel(drawn), 1e34);
            const QStringList lines = composeRecord(Module1.itype).lines();
            for (const QString &line : lines) {
                for (const char *limit : {"3.4028235e+38", "e+38", "inf"}) {
                    EXPECT_FALSE(line.contains(QLatin1String(limit))) << line.toStdString();
                }
            }
        }
}

} // namespace

namespace {

// A decimal-comma user (German locale) types into the acid total, the
// voltammetry concentration and a log Ka: a comma that can only be the
// decimal point is taken as one; a comma that may group thousands, a point
// and a comma together, or commas that fit no reading are refused and named,
// with the drawing and the record as they were.
TEST_F(RefusedInput, DecimalCommaIsTakenAndUnclearCommasAreNamed)
{
    const QLocale systemLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Field
    {
        const char *what;
        const char *item;
        std::function<QLineEdit *()> field;
        std::function<QLabel *()> label;
        std::function<double()> stored; // the number the series takes from the text
        bool logK;
        bool quantity = false; // a negative number is refused
    };
    const auto cyclic = [] { return WindowCyclic::ifOpen(); };
    const Field fields[] = {
        {"acid total", "LogConcKa", [] { return WindowKa::ifOpen()->EditField1; },
         [] { return WindowKa::ifOpen()->Label11; },
         [] { return static_cast<double>(Module1.C(1)); }, false, true},
        {"voltammetry concentration", "CyclicVoltammetry", [=] { return cyclic()->EditField5; },
         [=] { return cyclic()->Label3; },
         [] { return static_cast<double>(cyclic::cyclicParameters(Module1, 1).C); }, false, true},
        {"log Ka1", "LogConcKa", [] { return WindowKa::ifOpen()->EditField2[0]; },
         [] { return WindowKa::ifOpen()->Label11; },
         [] { return std::log10(static_cast<double>(Module1.Ka(1, 1))); }, true},
    };
    const std::pair<const char *, double> taken[]
        = {{"0,100", 0.1}, {"1234,567", 1234.567}, {"2,5", 2.5}, {"-0,250", -0.25}};
    const std::pair<const char *, const char *> refused[] = {
        {"1,500", "comma may group thousands"}, {"1.000,5", "point and comma mixed"},
        {"1.234,5", "point and comma mixed"},   {"12,345,6", "too many commas"},
        {"1,5.3", "point and comma mixed"},
    };
    for (const Field &f : fields) {
        SCOPED_TRACE(f.what);
        chooseItem(f.item);
        clickExample(f.field()->window());
        if (f.logK && !WindowKa::ifOpen()->CheckboxLogK->isChecked()) {
            WindowKa::ifOpen()->CheckboxLogK->click();
            processEvents();
        }
        for (const auto &[typed, value] : taken) {
            SCOPED_TRACE(typed);
            // A log Ka of 1234.567 is read as such, then refused as a Ka no
            // Single holds; the others are taken.
            enter(f.field(), QString::fromLatin1(typed));
            if (f.logK && value > 38.0) {
                EXPECT_EQ(shownWarning(f.label()), refusedName(f.field()) + " out of range");
                continue;
            }
            if (f.quantity && value < 0.0) {
                EXPECT_EQ(shownWarning(f.label()), refusedName(f.field()) + ": negative");
                continue;
            }
            EXPECT_EQ(shownWarning(f.label()), "");
            EXPECT_NEAR(f.stored(), value, 1e-6 * std::max(1.0, std::abs(value)));
        }
        enter(f.field(), QStringLiteral("0,100"));
        const double before = f.stored();
        std::vector<DrawRecord> valid;
        const QImage validPicture = paintPlot(Module1.itype, 800, 600, &valid);
        for (const auto &[typed, why] : refused) {
            SCOPED_TRACE(typed);
            enter(f.field(), QString::fromLatin1(typed));
            const QString warning = refusedName(f.field()) + ": " + QString::fromLatin1(why);
            EXPECT_EQ(shownWarning(f.label()), warning);
            std::vector<DrawRecord> after;
            const QImage picture = paintPlot(Module1.itype, 800, 600, &after);
            if (field_names::whileRefused(f.field()->window()->objectName())
                == Expect::LastDrawing) {
                EXPECT_EQ(f.stored(), before);
                EXPECT_TRUE(picture == validPicture) << "the last valid drawing stays";
            } else {
                EXPECT_EQ(drawnShapes(after), 0) << "only the empty frame";
            }
            const QStringList lines = composeRecord(Module1.itype).lines();
            SCOPED_TRACE(lines.join(QStringLiteral(" | ")).toStdString());
            EXPECT_TRUE(lines.contains(warning));
            for (const QString &line : lines) {
                EXPECT_FALSE(line.contains(QString::fromLatin1(typed))) << line.toStdString();
            }
        }
    }
    QLocale::setDefault(systemLocale);
}

} // namespace
