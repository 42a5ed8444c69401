// Module1 member by member: element types, bounds, the values a state is created
// with, the start values of the application's open handler, and Module1.screen,
// which derives the drawing area, the border unit and the plot text size.
//
// The expected values below are written out by hand, not read from the
// code: a slip in a bound, a type, a default or a series index shows
// up here as a named member and element.

#include "shell/core/screen_geometry.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_intro.h"
#include "support/gui_test.h"

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

// ---- Element types and their creation values --------------------------------

template<class T> std::string typeName()
{
    if constexpr (std::is_same_v<T, std::int64_t>) {
        return "Integer";
    } else if constexpr (std::is_same_v<T, float>) {
        return "Single";
    } else if constexpr (std::is_same_v<T, double>) {
        return "Double";
    } else if constexpr (std::is_same_v<T, QString>) {
        return "String";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "Boolean";
    } else if constexpr (std::is_same_v<T, QColor>) {
        return "Colour";
    } else {
        return "unexpected type";
    }
}

// Zero, empty text, False; colours are created black (not Qt's invalid colour).
template<class T> T creationValue()
{
    if constexpr (std::is_same_v<T, QColor>) {
        return QColor(0, 0, 0);
    } else {
        return T {};
    }
}

std::string show(std::int64_t v)
{
    return std::to_string(v);
}
std::string show(float v)
{
    return QString::number(v, 'g', 9).toStdString();
}
std::string show(double v)
{
    return QString::number(v, 'g', 17).toStdString();
}
std::string show(bool v)
{
    return v ? "True" : "False";
}
std::string show(const QString &v)
{
    std::string out = "\"";
    for (const QChar c : v) {
        if (c.unicode() < 32 || c.unicode() > 126) {
            out += "<U+" + QString::number(c.unicode(), 16).toUpper().toStdString() + ">";
        } else {
            out += static_cast<char>(c.unicode());
        }
    }
    return out + "\"";
}
std::string show(const QColor &c)
{
    if (!c.isValid()) {
        return "invalid colour";
    }
    return "rgb(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", "
        + std::to_string(c.blue()) + ")";
}

// Exact comparison on purpose: every start value is a constant that is stored,
// not computed, so Kw(1) must be the double 1e-14 and not a widened 1e-14f.
template<class T> bool same(const T &a, const T &b)
{
    if constexpr (std::is_same_v<T, QColor>) {
        return a.isValid() == b.isValid() && a.spec() == b.spec() && a.rgba() == b.rgba();
    } else {
        return a == b;
    }
}

// ---- One row per member ------------------------------------------------------

struct Member
{
    std::string name;
    std::string expectedType; // type and bounds as text, e.g. "Single (0..6, 0..20)"
    std::string actualType; // the same text made from the declared C++ type
    // Every element that differs from its creation value (started = false) or from
    // its start value after the open handler (started = true), one text each.
    std::function<std::vector<std::string>(const SharedState &, bool started)> differences;
};

template<int N> using Index = std::array<int, N>;

template<std::size_t N> std::string indexText(const std::array<int, N> &index)
{
    std::string out = "(";
    for (std::size_t k = 0; k < N; ++k) {
        out += (k == 0 ? "" : ", ") + std::to_string(index[k]);
    }
    return out + ")";
}

template<class T, int... U>
Member
arrayMember(std::string name, std::string expectedType, CheckedArray<T, U...> SharedState::*member,
            std::type_identity_t<std::function<T(const Index<sizeof...(U)> &)>> start = nullptr)
{
    constexpr int rank = sizeof...(U);
    std::string actual = typeName<T>() + " (";
    int k = 0;
    for (int upper : {U...}) {
        actual += (k++ == 0 ? "0.." : ", 0..") + std::to_string(upper);
    }
    actual += ")";

    auto differences = [name, member, start](const SharedState &state, bool started) {
        std::vector<std::string> out;
        const CheckedArray<T, U...> &array = state.*member;
        constexpr std::array<int, rank> upper = {U...};
        Index<rank> index {};
        for (;;) {
            const T value = std::apply([&](auto... i) { return array(i...); }, index);
            const T expected = (started && start) ? start(index) : creationValue<T>();
            if (!same(value, expected)) {
                out.push_back(name + indexText(index) + " = " + show(value) + ", expected "
                              + show(expected));
            }
            int d = rank - 1;
            while (d >= 0 && index[d] == upper[d]) {
                index[d] = 0;
                --d;
            }
            if (d < 0) {
                break;
            }
            ++index[d];
        }
        return out;
    };
    return {name, expectedType, actual, differences};
}

// A scalar whose start value is checked by a condition (described for the report).
// The element type is taken from the member, so that a member declared with the
// wrong type is reported by the type check instead of stopping the build.
template<class T>
Member scalarMember(std::string name, std::string expectedType, T SharedState::*member,
                    std::type_identity_t<std::function<bool(const T &)>> startHolds,
                    std::string startText)
{
    auto differences
        = [name, member, startHolds, startText](const SharedState &state, bool started) {
              std::vector<std::string> out;
              const T &value = state.*member;
              if (started ? !startHolds(value) : !same(value, creationValue<T>())) {
                  out.push_back(name + " = " + show(value) + ", expected "
                                + (started ? startText : show(creationValue<T>())));
              }
              return out;
          };
    return {name, expectedType, typeName<T>(), differences};
}

template<class T, class V>
Member scalarMember(std::string name, std::string expectedType, T SharedState::*member, V start)
{
    const T expected = static_cast<T>(start);
    return scalarMember<T>(
        name, expectedType, member, [expected](const T &v) { return same(v, expected); },
        show(expected));
}

template<class T>
Member scalarMember(std::string name, std::string expectedType, T SharedState::*member)
{
    return scalarMember(name, expectedType, member, creationValue<T>());
}

// The default palette, index 0 first.
QColor paletteColour(int i)
{
    static const int rgb[16][3] = {
        {128, 128, 128}, {0, 128, 0},     {0, 0, 255},   {255, 0, 0},
        {128, 0, 128},   {0, 77, 77},     {0, 230, 0},   {102, 102, 0},
        {0, 0, 128},     {128, 0, 0},     {255, 225, 0}, {255, 165, 0},
        {255, 128, 80},  {128, 128, 255}, {255, 0, 255}, {219, 195, 163},
    };
    return QColor(rgb[i][0], rgb[i][1], rgb[i][2]);
}

// Start texts of the voltammetry fields: series 1 gets a full default set, the
// other series only the scan rate ".1".
QString cyclicStart(const Index<2> &i)
{
    const int field = i[0];
    const int s = i[1];
    if (s == 1) {
        switch (field) {
        case 2:
            return QStringLiteral("1");
        case 6:
            return QStringLiteral("0.0314");
        case 7:
            return QStringLiteral("0.00001");
        case 8:
            return QStringLiteral("1");
        case 9:
            return QStringLiteral("0");
        case 10:
            return QStringLiteral("1");
        case 11:
            return QStringLiteral("0");
        case 12:
            return QStringLiteral("0.1");
        default:
            return {};
        }
    }
    return (s >= 2 && field == 12) ? QStringLiteral(".1") : QString();
}

// Start texts of the Pourbaix names: every series 1..20 starts with the master
// ion "H+" and the other species "H2O" that the window's form is built with.
QString pourbaixStart(const Index<3> &i)
{
    if (i[0] != 1 || i[2] < 1) {
        return {};
    }
    return i[1] == 8 ? QStringLiteral("H+") : i[1] == 9 ? QStringLiteral("H2O") : QString();
}

const char *const versionText = "5.50 April 26, 2020";

// Every member of Module1 with its expected type and start value. Members whose
// start is not given start at their creation value.
std::vector<Member> expectedMembers()
{
    using S = SharedState;
    using I1 = Index<1>;
    using I2 = Index<2>;
    // Per-series defaults: every series 1..20, never the auxiliary series 0.
    const auto everySeries = [](const I1 &i) -> Integer { return i[0] >= 1 ? 1 : 0; };
    const auto seriesOne = [](const I1 &i) -> Integer { return i[0] == 1 ? 1 : 0; };
    const auto seriesOne1e14 = [](const I1 &i) -> Double { return i[0] == 1 ? 1e-14 : 0.0; };

    return {
        // Series bookkeeping and plot type
        scalarMember("no", "Integer", &S::no, 1),
        scalarMember("no2", "Integer", &S::no2, 1),
        scalarMember("io", "Integer", &S::io, 0),
        scalarMember("itype", "Integer", &S::itype, 0),
        arrayMember("ab", "Integer (0..20)", &S::ab, seriesOne),
        arrayMember("iDavies", "Integer (0..20)", &S::iDavies),
        arrayMember("ionicstrength", "Single (0..20)", &S::ionicstrength),
        arrayMember("nK", "Integer (0..20)", &S::nK),
        // Acid-base series data
        arrayMember("Ka", "Single (0..6, 0..20)", &S::Ka),
        arrayMember("Kw", "Double (0..20)", &S::Kw, seriesOne1e14),
        arrayMember("Kalog", "Integer (0..20)", &S::Kalog, everySeries),
        arrayMember("C", "Single (0..20)", &S::C),
        arrayMember("B", "Single (0..20)", &S::B),
        arrayMember("mL", "Single (0..20)", &S::mL),
        arrayMember("chargeH", "Integer (0..20)", &S::chargeH),
        arrayMember("counter", "Integer (0..20)", &S::counter),
        arrayMember("H", "Double (0..20)", &S::H, seriesOne1e14),
        scalarMember("iKw", "Integer", &S::iKw, 1),
        scalarMember("ibuffercap", "Integer", &S::ibuffercap, 0),
        // Metal-ligand series data
        arrayMember("Kf", "Double (0..6, 0..20)", &S::Kf),
        arrayMember("Kflog", "Integer (0..20)", &S::Kflog, everySeries),
        arrayMember("CM", "Single (0..20)", &S::CM),
        arrayMember("CL", "Single (0..20)", &S::CL),
        arrayMember("chargeM", "Integer (0..20)", &S::chargeM),
        arrayMember("chargeL", "Integer (0..20)", &S::chargeL),
        arrayMember("chargeB", "Integer (0..20)", &S::chargeB),
        arrayMember("pLog", "Integer (0..20)", &S::pLog, everySeries),
        arrayMember("L", "Single (0..20)", &S::L),
        arrayMember("aN", "Single (0..20)", &S::aN,
                    [](const I1 &i) { return i[0] >= 1 ? 1.0f : 0.0f; }),
        arrayMember("F0prime", "Double (0..20)", &S::F0prime,
                    [](const I1 &i) { return i[0] >= 1 ? 1.0 : 0.0; }),
        // Master-ion and precipitation series data
        arrayMember("Ks", "Single (0..3, 0..10, 0..20)", &S::Ks),
        arrayMember("Kslog", "Integer (0..20)", &S::Kslog, everySeries),
        arrayMember("masterion", "String (0..20)", &S::masterion),
        arrayMember("constantspeciesname", "String (0..20)", &S::constantspeciesname),
        arrayMember("constantspeciesvalue", "Single (0..20)", &S::constantspeciesvalue),
        scalarMember("ianalyte", "Integer", &S::ianalyte, 1),
        scalarMember("ititrant", "Integer", &S::ititrant, 0),
        // Redox, voltammetry and Pourbaix series data
        arrayMember("EE", "Single (0..3, 0..7, 0..20)", &S::EE),
        arrayMember("ER", "Single (0..3, 0..6, 0..20)", &S::ER),
        arrayMember("EH", "Single (0..3, 0..7, 0..20)", &S::EH),
        arrayMember("pH", "Single (0..20)", &S::pH),
        arrayMember("ref", "Single (0..20)", &S::ref),
        arrayMember("ior", "Integer (0..20)", &S::ior),
        arrayMember("nK2", "Integer (0..20)", &S::nK2),
        arrayMember("iMs", "Integer (0..20)", &S::iMs),
        arrayMember("speciesname", "String (0..9, 0..20)", &S::speciesname,
                    [](const I2 &i) {
                        if (i[1] == 1 && i[0] == 8) {
                            return QStringLiteral("H+");
                        }
                        if (i[1] == 1 && i[0] == 9) {
                            return QStringLiteral("H2O");
                        }
                        return QString();
                    }),
        scalarMember("icyclic", "Integer", &S::icyclic, 0),
        scalarMember("icxbutton", "Integer", &S::icxbutton, 0),
        scalarMember("IUPAC", "Integer", &S::IUPAC, 0),
        // Results and fraction work arrays
        arrayMember("a", "Double (0..6)", &S::a),
        arrayMember("d", "Double (0..6)", &S::d),
        arrayMember("p", "Double (0..7)", &S::p),
        arrayMember("f", "Single (0..10)", &S::f, [](const I1 &) { return 1.0f; }),
        scalarMember("D0", "Double", &S::D0, 0.0),
        scalarMember("F0", "Double", &S::F0, 0.0),
        arrayMember("nH", "Single (0..20)", &S::nH),
        arrayMember("nL", "Single (0..20)", &S::nL),
        arrayMember("HA", "String (0..8, 0..20)", &S::HA),
        scalarMember("cursor_pos", "String", &S::cursor_pos, QString()),
        scalarMember("icursor", "Integer", &S::icursor, 0),
        // Field-text arrays
        arrayMember("Katext", "String (0..13, 0..20)", &S::Katext,
                    [](const I2 &i) {
                        return (i[1] >= 1 && (i[0] == 9 || i[0] == 10)) ? QStringLiteral("0")
                                                                        : QString();
                    }),
        arrayMember("Kftext", "String (0..15, 0..20)", &S::Kftext,
                    [](const I2 &i) {
                        if (i[1] >= 1 && (i[0] == 9 || i[0] == 10)) {
                            return QStringLiteral("1");
                        }
                        return (i[1] >= 1 && i[0] == 11) ? QStringLiteral("14") : QString();
                    }),
        arrayMember("Kfbtext", "String (0..12, 0..20)", &S::Kfbtext),
        arrayMember("Kstext", "String (0..4, 0..20)", &S::Kstext),
        arrayMember("Ktext", "String (0..5, 0..9, 0..20)", &S::Ktext),
        arrayMember("EEtext", "String (0..5, 0..8, 0..20)", &S::EEtext),
        arrayMember("ERtext", "String (0..5, 0..8, 0..20)", &S::ERtext),
        arrayMember("EHtext", "String (0..5, 0..9, 0..20)", &S::EHtext, pourbaixStart),
        arrayMember("cyclic", "String (0..16, 0..20)", &S::cyclic, cyclicStart),
        arrayMember("KBStext", "String (0..3)", &S::KBStext),
        // Data-set names and plot titles
        arrayMember("name", "String (0..6)", &S::name),
        arrayMember("mytitle", "String (0..4)", &S::mytitle),
        // Plot frame and drawing state, at the main window's opening size
        scalarMember("canvaswidth", "Integer", &S::canvaswidth, 1024),
        scalarMember("canvasheight", "Integer", &S::canvasheight, 768),
        scalarMember("bord", "Integer", &S::bord, 38),
        scalarMember("textfontsize", "Integer", &S::textfontsize, 19),
        scalarMember("ibord", "Integer", &S::ibord, 3),
        scalarMember("ybord", "Single", &S::ybord, 2.75f),
        scalarMember("x0", "Single", &S::x0, 0.0f),
        scalarMember("y0", "Single", &S::y0, 0.0f),
        scalarMember("w0", "Integer", &S::w0, 0),
        scalarMember("h0", "Integer", &S::h0, 0),
        scalarMember("pf", "Single", &S::pf, 1.0f),
        scalarMember("maxx", "Single", &S::maxx, 0.0f),
        scalarMember("minx", "Single", &S::minx, 0.0f),
        scalarMember("maxy", "Single", &S::maxy, 0.0f),
        scalarMember("miny", "Single", &S::miny, 0.0f),
        scalarMember("iscale", "Integer", &S::iscale, 0),
        scalarMember("iprint", "Integer", &S::iprint, 0),
        scalarMember("itogglewhite", "Integer", &S::itogglewhite, 0),
        scalarMember("psettings", "String", &S::psettings, QString()),
        arrayMember("kolor", "Colour (0..15)", &S::kolor,
                    [](const I1 &i) { return paletteColour(i[0]); }),
        // Options
        scalarMember("ires", "Integer", &S::ires, 1),
        scalarMember("linethickness", "Integer", &S::linethickness, 2),
        scalarMember("ifont", "Integer", &S::ifont, 0),
        scalarMember("ipf", "Integer", &S::ipf, 4),
        scalarMember("istamp", "Integer", &S::istamp, 1),
        scalarMember("isilent", "Integer", &S::isilent, 1),
        scalarMember("track", "Boolean", &S::track, false),
        scalarMember("btype", "Boolean", &S::btype, false),
        scalarMember("icolor", "Integer", &S::icolor, 0),
        scalarMember("iflip", "Integer", &S::iflip, 0),
        scalarMember("ind", "Integer", &S::ind, 0),
        scalarMember("ndicator", "Single", &S::ndicator, 5.0f),
        scalarMember("imL", "Integer", &S::imL, 0),
        scalarMember("plottitle", "Boolean", &S::plottitle, true),
        scalarMember("plotnote", "Boolean", &S::plotnote, true),
        arrayMember("CaX", "Single (0..3)", &S::CaX),
        arrayMember("KBS", "Single (0..3)", &S::KBS),
        // Texts and symbols, written as UTF-8 bytes so that they do not depend on
        // how the code builds them from code points.
        scalarMember("CR", "String", &S::CR, QStringLiteral("\r")),
        scalarMember("symbol_alpha", "String", &S::symbol_alpha, QString::fromUtf8("\xCE\xB1")),
        scalarMember("symbol_delta", "String", &S::symbol_delta, QString::fromUtf8("\xCE\xB4")),
        scalarMember("symbol_phi", "String", &S::symbol_phi, QString::fromUtf8("\xCF\x95")),
        scalarMember("symbol_minus", "String", &S::symbol_minus, QString::fromUtf8("\xE2\x88\x92")),
        scalarMember("symbol_degree", "String", &S::symbol_degree, QString::fromUtf8("\xC2\xB0")),
        scalarMember("version", "String", &S::version, QString::fromLatin1(versionText)),
        // The host is the implementer's; the address is HTTPS and ends in the
        // folder below which the version file and the archive are fetched.
        scalarMember(
            "websource", "String", &S::websource,
            [](const QString &v) {
                return v.startsWith(QStringLiteral("https://")) && v.size() > 8
                    && v.indexOf(QLatin1Char('/'), 8) > 8
                    && v.endsWith(QStringLiteral("/classes/programs/"));
            },
            "an https address ending in \"/classes/programs/\""),
        scalarMember("appname", "String", &S::appname, QStringLiteral("Zorva.app")),
        // Processing guard
        scalarMember("doprocess", "Boolean", &S::doprocess, false),
        // Window open flags, all False
        scalarMember("windowAlphaisopen", "Boolean", &S::windowAlphaisopen),
        scalarMember("windowBaseSaturationisopen", "Boolean", &S::windowBaseSaturationisopen),
        scalarMember("windowBufferKfisopen", "Boolean", &S::windowBufferKfisopen),
        scalarMember("windowColorisopen", "Boolean", &S::windowColorisopen),
        scalarMember("windowCyclicisopen", "Boolean", &S::windowCyclicisopen),
        scalarMember("windowDaviesisopen", "Boolean", &S::windowDaviesisopen),
        scalarMember("windowEisopen", "Boolean", &S::windowEisopen),
        scalarMember("windowFractionisopen", "Boolean", &S::windowFractionisopen),
        scalarMember("windowIndicatorisopen", "Boolean", &S::windowIndicatorisopen),
        scalarMember("windowKisopen", "Boolean", &S::windowKisopen),
        scalarMember("windowKaisopen", "Boolean", &S::windowKaisopen),
        scalarMember("windowKfisopen", "Boolean", &S::windowKfisopen),
        scalarMember("windowKsisopen", "Boolean", &S::windowKsisopen),
        scalarMember("windowMessageisopen", "Boolean", &S::windowMessageisopen),
        scalarMember("windowPisopen", "Boolean", &S::windowPisopen),
        scalarMember("windowPreferencesisopen", "Boolean", &S::windowPreferencesisopen),
        scalarMember("windowRisopen", "Boolean", &S::windowRisopen),
        scalarMember("windowTitleisopen", "Boolean", &S::windowTitleisopen),
    };
}

// Checks every member against its creation or start value; `skip` names members
// left out of this comparison.
void expectMembers(const SharedState &state, bool started, const std::set<std::string> &skip = {})
{
    for (const Member &m : expectedMembers()) {
        if (skip.count(m.name) != 0) {
            continue;
        }
        const std::vector<std::string> diffs = m.differences(state, started);
        // A wrong default in every series would otherwise print 21 lines per member.
        for (std::size_t k = 0; k < diffs.size() && k < 8; ++k) {
            ADD_FAILURE() << diffs[k];
        }
        if (diffs.size() > 8) {
            ADD_FAILURE() << m.name << ": " << diffs.size() - 8 << " more elements differ";
        }
    }
}

void closeIntroWindow()
{
    if (WindowIntro *intro = WindowIntro::ifOpen()) {
        intro->close();
    }
}

} // namespace

// ---- A state before the open handler -------------------------------------------

TEST(SharedStateTest, MembersHaveTheirTypesAndBounds)
{
    const std::vector<Member> members = expectedMembers();
    // Module1 has 137 members; a name listed twice here would hide a missing one.
    EXPECT_EQ(members.size(), 137u);
    std::set<std::string> names;
    for (const Member &m : members) {
        EXPECT_TRUE(names.insert(m.name).second) << m.name << " listed twice";
        EXPECT_EQ(m.actualType, m.expectedType) << m.name;
    }
}

TEST(SharedStateTest, CreatedStateIsZeroEmptyFalseAndBlack)
{
    const auto state = std::make_unique<SharedState>();
    expectMembers(*state, false);
}

TEST(SharedStateTest, CreatedStateHoldsNoStartValues)
{
    // Spot checks of the start values that a constructor could set by mistake;
    // they belong to the open handler, not to creation.
    const auto state = std::make_unique<SharedState>();
    EXPECT_EQ(state->no, 0);
    EXPECT_EQ(state->pf, 0.0f);
    EXPECT_EQ(state->Kw(1), 0.0);
    EXPECT_EQ(state->Kalog(1), 0);
    EXPECT_EQ(state->aN(20), 0.0f);
    EXPECT_EQ(state->f(0), 0.0f);
    EXPECT_TRUE(state->CR.isEmpty());
    EXPECT_TRUE(state->cyclic(12, 2).isEmpty());
    EXPECT_FALSE(state->plottitle);
    EXPECT_EQ(show(state->kolor(3)), "rgb(0, 0, 0)");
    EXPECT_EQ(show(state->kolor(15)), "rgb(0, 0, 0)");
}

// ---- After the open handler ------------------------------------------------------

class SharedStateStartTest : public GuiTest
{ };

TEST_F(SharedStateStartTest, OpenHandlerGivesEveryMemberItsStartValue)
{
    Module1 = SharedState();
    Module1.openhandler();
    expectMembers(Module1, true);
    // The handler ends by showing the intro window.
    ASSERT_NE(WindowIntro::ifOpen(), nullptr);
    EXPECT_TRUE(WindowIntro::ifOpen()->isVisible());
}

TEST_F(SharedStateStartTest, TestResetGivesTheSameDefaultsWithoutTheIntroWindow)
{
    // The fixture's resetModule1: everything but the intro window's version and
    // update source, which stay at their creation value.
    closeIntroWindow();
    processEvents();
    resetModule1();
    expectMembers(Module1, true, {"version", "websource"});
    EXPECT_TRUE(Module1.version.isEmpty());
    EXPECT_TRUE(Module1.websource.isEmpty());
    EXPECT_EQ(WindowIntro::ifOpen(), nullptr);
}

TEST_F(SharedStateStartTest, SeriesDefaultsReachSeries1To20AndSingleDefaultsOnlySeries1)
{
    // The auxiliary series 0 keeps every creation value.
    EXPECT_EQ(Module1.Kalog(0), 0);
    EXPECT_EQ(Module1.Kflog(0), 0);
    EXPECT_EQ(Module1.Kslog(0), 0);
    EXPECT_EQ(Module1.pLog(0), 0);
    EXPECT_EQ(Module1.aN(0), 0.0f);
    EXPECT_EQ(Module1.F0prime(0), 0.0);
    EXPECT_TRUE(Module1.Katext(9, 0).isEmpty());
    EXPECT_TRUE(Module1.Kftext(11, 0).isEmpty());
    EXPECT_TRUE(Module1.cyclic(12, 0).isEmpty());

    EXPECT_EQ(Module1.Kw(1), 1e-14);
    EXPECT_EQ(Module1.H(1), 1e-14);
    EXPECT_EQ(Module1.ab(1), 1);
    for (int s = 2; s <= 20; ++s) {
        SCOPED_TRACE("series " + std::to_string(s));
        EXPECT_EQ(Module1.Kw(s), 0.0);
        EXPECT_EQ(Module1.H(s), 0.0);
        EXPECT_EQ(Module1.ab(s), 0);
        EXPECT_TRUE(Module1.speciesname(8, s).isEmpty());
        EXPECT_TRUE(Module1.speciesname(9, s).isEmpty());
        // Log entry flags, aN, F0prime and the step-17 field texts reach every series.
        EXPECT_EQ(Module1.Kalog(s), 1);
        EXPECT_EQ(Module1.Kflog(s), 1);
        EXPECT_EQ(Module1.Kslog(s), 1);
        EXPECT_EQ(Module1.pLog(s), 1);
        EXPECT_EQ(Module1.aN(s), 1.0f);
        EXPECT_EQ(Module1.F0prime(s), 1.0);
        EXPECT_EQ(Module1.Katext(10, s), QStringLiteral("0"));
        EXPECT_EQ(Module1.Kftext(11, s), QStringLiteral("14"));
        // Of the voltammetry texts only the scan rate, in its short form.
        EXPECT_EQ(Module1.cyclic(12, s), QStringLiteral(".1"));
        EXPECT_TRUE(Module1.cyclic(2, s).isEmpty());
        EXPECT_TRUE(Module1.cyclic(6, s).isEmpty());
    }
    // Series 1's scan rate is the long form that replaced ".1".
    EXPECT_EQ(Module1.cyclic(12, 1), QStringLiteral("0.1"));
}

TEST_F(SharedStateStartTest, TextsAndSymbolsAreSingleCharactersOfTheirCodePoints)
{
    struct Row
    {
        const char *name;
        const QString *text;
        char16_t codePoint;
    };
    const Row rows[] = {
        {"CR", &Module1.CR, 13},
        {"symbol_alpha", &Module1.symbol_alpha, 945},
        {"symbol_delta", &Module1.symbol_delta, 948},
        {"symbol_phi", &Module1.symbol_phi, 981},
        {"symbol_minus", &Module1.symbol_minus, 8722},
        {"symbol_degree", &Module1.symbol_degree, 176},
    };
    for (const Row &r : rows) {
        ASSERT_EQ(r.text->size(), 1) << r.name;
        EXPECT_EQ(r.text->at(0).unicode(), r.codePoint) << r.name;
    }
    EXPECT_EQ(Module1.appname, QStringLiteral("Zorva.app"));
    EXPECT_EQ(Module1.appname + QStringLiteral(".zip"), QStringLiteral("Zorva.app.zip"));
}

// ---- Module1.screen -----------------------------------------------------------------

class ScreenTest : public GuiTest
{
protected:
    // Gives the main window's drawing area this size, as a user resizing the
    // window would, and returns whether the canvas took it.
    static bool resizeCanvas(int width, int height)
    {
        Window1 *w = Window1::get();
        w->Canvas1->resize(width, height);
        return w->Canvas1->width() == width && w->Canvas1->height() == height;
    }
};

TEST_F(ScreenTest, Canvas1024x768GivesBorderUnit38AndTextSize19)
{
    // The content area below the menu bar, not the whole window.
    ASSERT_EQ(Window1::get()->Canvas1->size(), QSize(1024, 768));
    Module1.screen();
    EXPECT_EQ(Module1.canvaswidth, 1024);
    EXPECT_EQ(Module1.canvasheight, 768);
    EXPECT_EQ(Module1.bord, 38);
    EXPECT_EQ(Module1.textfontsize, 19);
}

TEST_F(ScreenTest, SizeScaleAndFontOffsetGiveBorderUnitAndTextSize)
{
    struct Case
    {
        int width, height;
        float pf;
        int ifont;
        int bord, textfontsize;
    };
    const Case cases[] = {
        {1024, 768, 1.0f, 0, 38, 19},
        {600, 400, 1.0f, 0, 20, 10},
        {600, 400, 1.0f, 4, 20, 14},
        {600, 400, 1.0f, -4, 20, 6},
        {400, 600, 1.0f, 2, 20, 12},
        // The smaller side decides; 779 / 20 = 38.95 is truncated, 780 / 20 = 39.
        {900, 779, 1.0f, 0, 38, 19},
        {779, 900, 1.0f, 0, 38, 19},
        {900, 780, 1.0f, 0, 39, 20},
        {780, 780, 1.0f, 0, 39, 20},
        // pf is read as it stands: a printed page (12) and a half-size picture (0.5).
        {1024, 768, 12.0f, 2, 38, 43},
        {1024, 768, 0.5f, 2, 38, 20},
        {1024, 768, 0.5f, -4, 38, 17},
        {600, 400, 8.0f, -2, 20, -6},
        // The smallest window: bord 3, half of it 1.5 goes to 2 either way; the
        // formula as written gives a size below zero, which the drawing layer clamps.
        {64, 64, 1.0f, -4, 3, -2},
        {64, 64, 1.0f, 0, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", pf "
                     + std::to_string(c.pf) + ", ifont " + std::to_string(c.ifont));
        Module1.pf = c.pf;
        Module1.ifont = c.ifont;
        ASSERT_TRUE(resizeCanvas(c.width, c.height));
        Module1.screen();
        EXPECT_EQ(Module1.canvaswidth, c.width);
        EXPECT_EQ(Module1.canvasheight, c.height);
        EXPECT_EQ(Module1.bord, c.bord);
        EXPECT_EQ(Module1.textfontsize, c.textfontsize);
    }
}

TEST_F(ScreenTest, SmallestWindowWithSmallestFontStillPaints)
{
    Module1.ifont = -4;
    ASSERT_TRUE(resizeCanvas(64, 64));
    Module1.screen();
    EXPECT_EQ(Module1.bord, 3);
    EXPECT_EQ(Module1.textfontsize, -2);
    EXPECT_EQ(paintNow(), 1);

    // A print-size scale on that window: far below zero, still no crash.
    Module1.pf = 12.0f;
    Module1.screen();
    EXPECT_EQ(Module1.textfontsize, -46);
    EXPECT_EQ(paintNow(), 1);
}

TEST(ScreenGeometryTest, BorderUnitIsTheSmallerSideOver20Truncated)
{
    struct Case
    {
        int width, height, bord;
    };
    const Case cases[] = {
        {1024, 768, 38}, {768, 1024, 38}, {600, 400, 20}, {779, 2000, 38}, {2000, 780, 39},
        {799, 799, 39},  {800, 800, 40},  {64, 64, 3},    {19, 500, 0},    {20, 20, 1},
        {39, 39, 1},     {40, 41, 2},     {0, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(zorva::borderUnit(c.width, c.height), c.bord) << c.width << " x " << c.height;
    }
}

TEST(ScreenGeometryTest, PlotTextSizeIsRoundedHalfBorderPlusScaledOffsetTruncated)
{
    struct Case
    {
        int bord;
        float pf;
        int ifont;
        int size;
    };
    const Case cases[] = {
        {38, 1.0f, 0, 19},
        {20, 1.0f, 4, 14},
        {20, 1.0f, -4, 6},
        {38, 12.0f, 2, 43},
        {38, 0.5f, 2, 20},
        {38, 8.0f, -4, -13},
        {3, 1.0f, -4, -2},
        {0, 1.0f, 0, 0},
        {39, 1.0f, 0, 20}, // 19.5 is 20 whichever way a half goes
        // Truncation toward zero, not rounding and not flooring.
        {20, 0.5f, 3, 11}, // 11.5
        {20, 0.5f, -3, 8}, // 8.5
        {2, 0.5f, -3, 0}, // -0.5
        {2, 1.5f, -3, -3}, // -3.5
        {40, 2.5f, 1, 22}, // 22.5
    };
    for (const Case &c : cases) {
        EXPECT_EQ(zorva::plotTextSize(c.bord, c.pf, c.ifont), c.size)
            << "bord " << c.bord << ", pf " << c.pf << ", ifont " << c.ifont;
    }

    // Half the border unit: exact for an even one; an odd one goes to one of its
    // two neighbours (the direction of a half is the platform's).
    for (int bord = 0; bord <= 400; ++bord) {
        const int size = zorva::plotTextSize(bord, 1.0f, 0);
        if (bord % 2 == 0) {
            EXPECT_EQ(size, bord / 2) << "bord " << bord;
        } else {
            EXPECT_TRUE(size == bord / 2 || size == bord / 2 + 1) << "bord " << bord;
        }
    }
}
