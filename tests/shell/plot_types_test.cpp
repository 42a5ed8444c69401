// What the program does with each plot type code: the input window it opens,
// the keep record it writes and the routine that draws it, for every code and
// for codes no menu ever sets.

#include "records/record.h"
#include "shell/draw.h"
#include "shell/window_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The input window, record layout and drawing routine of runs of codes, written
// out from the menus and the windows they open.
struct Dispatch
{
    std::int64_t first, last;
    std::optional<WindowId> window;
    RecordLayout record;
    PlotRoutine routine;
};

constexpr auto none = std::nullopt;

const Dispatch dispatches[] = {
    {0, 0, none, nullptr, PlotRoutine::StartText},
    {1, 1, WindowId::Ka, recordAcidDistribution, PlotRoutine::Display},
    {2, 2, WindowId::Ka, recordAcidLogConc, PlotRoutine::Display},
    {3, 4, WindowId::Ka, recordAcidTitration, PlotRoutine::Display},
    {5, 6, WindowId::Ka, recordSolvePH, PlotRoutine::Display},
    {7, 8, WindowId::Ka, recordSolveAlpha, PlotRoutine::Display},
    {9, 10, WindowId::Ka, recordAcidTitration, PlotRoutine::Display},
    {11, 19, WindowId::Kf, nullptr, PlotRoutine::Display10},
    {20, 20, none, nullptr, PlotRoutine::Display20},
    {21, 22, WindowId::K, nullptr, PlotRoutine::Display20},
    {23, 24, WindowId::Ks, nullptr, PlotRoutine::Display20},
    {25, 28, WindowId::K, nullptr, PlotRoutine::Display20},
    {29, 29, none, recordDavies, PlotRoutine::StartText},
    {30, 30, none, nullptr, PlotRoutine::StartText},
    {31, 32, WindowId::E, nullptr, PlotRoutine::Display30},
    {33, 34, WindowId::R, nullptr, PlotRoutine::Display30},
    {35, 35, WindowId::E, nullptr, PlotRoutine::Display30},
    {36, 36, WindowId::Cyclic, nullptr, PlotRoutine::Display30},
    {37, 38, WindowId::E, nullptr, PlotRoutine::Display30},
    {39, 39, WindowId::P, nullptr, PlotRoutine::Display30},
    {40, 59, none, nullptr, PlotRoutine::Display40},
    {60, 60, none, nullptr, PlotRoutine::Blank},
};

} // namespace

TEST(PlotTypeDispatch, EveryCodeOpensWritesAndDrawsWhatItsMenuItemPromises)
{
    std::int64_t next = 0;
    for (const Dispatch &d : dispatches) {
        ASSERT_EQ(d.first, next) << "the runs cover 0..60 without gaps";
        for (std::int64_t code = d.first; code <= d.last; ++code) {
            SCOPED_TRACE(code);
            EXPECT_EQ(inputWindowFor(code), d.window);
            EXPECT_EQ(recordLayout(code), d.record);
            EXPECT_EQ(plotRoutineFor(code), d.routine);
        }
        next = d.last + 1;
    }
    EXPECT_EQ(next, 61);
}

TEST(PlotTypeDispatch, CodesOutsideTheTableOpenNothingWriteNothingAndDrawBlank)
{
    for (std::int64_t code : {kMin, kMin + 1, std::int64_t {-1000}, std::int64_t {-1},
                              std::int64_t {61}, std::int64_t {100}, kMax - 1, kMax}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(inputWindowFor(code), std::nullopt);
        EXPECT_EQ(recordLayout(code), nullptr);
        EXPECT_EQ(plotRoutineFor(code), PlotRoutine::Blank);
    }
}
