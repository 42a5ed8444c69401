// CheckedArray: inclusive bounds per dimension, series index last, and every
// access checked so that a bad index stops the run instead of touching memory.

#include "shell/checked_array.h"

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// Shaped like a per-series table with three unequal dimensions, so that swapped
// strides or swapped bounds cannot go unnoticed: (0..3, 0..5, 0..2).
using Cube = CheckedArray<int, 3, 5, 2>;

int code(int i, int j, int k)
{
    return 100 * i + 10 * j + k + 1;
}

std::string indexText(std::int64_t i, std::int64_t j, std::int64_t k)
{
    std::string text = "(";
    text.append(std::to_string(i)).append(", ").append(std::to_string(j)).append(", ");
    return text.append(std::to_string(k)).append(")");
}

} // namespace

TEST(CheckedArrayTest, BoundsAreInclusiveInEveryDimension)
{
    EXPECT_EQ(Cube::rank, 3);
    EXPECT_EQ(Cube::count, 4u * 6u * 3u);
    EXPECT_EQ(Cube::ubound(0), 3);
    EXPECT_EQ(Cube::ubound(1), 5);
    EXPECT_EQ(Cube::ubound(2), 2);

    Cube cube;
    EXPECT_NO_THROW(cube(0, 0, 0) = 1);
    EXPECT_NO_THROW(cube(3, 5, 2) = 2);
    EXPECT_NO_THROW(cube(3, 0, 0) = 3);
    EXPECT_NO_THROW(cube(0, 5, 0) = 4);
    EXPECT_NO_THROW(cube(0, 0, 2) = 5);

    // An upper bound of 0 still holds one element; a series array 0..20 holds 21.
    CheckedArray<double, 0> single;
    EXPECT_EQ(single.count, 1u);
    EXPECT_NO_THROW(single(0) = 2.5);
    EXPECT_EQ(single(0), 2.5);
    EXPECT_THROW(single(1), std::out_of_range);

    CheckedArray<std::int64_t, 20> series;
    EXPECT_EQ(series.count, 21u);
    series(20) = 7;
    EXPECT_EQ(series(20), 7);
}

TEST(CheckedArrayTest, EveryIndexTupleIsItsOwnElement)
{
    Cube cube;
    for (int i = 0; i <= 3; ++i) {
        for (int j = 0; j <= 5; ++j) {
            for (int k = 0; k <= 2; ++k) {
                cube(i, j, k) = code(i, j, k);
            }
        }
    }
    // Read back through the const accessor: an element shared by two tuples would
    // hold the code of the one written last.
    const Cube &view = cube;
    for (int i = 0; i <= 3; ++i) {
        for (int j = 0; j <= 5; ++j) {
            for (int k = 0; k <= 2; ++k) {
                EXPECT_EQ(view(i, j, k), code(i, j, k)) << indexText(i, j, k);
            }
        }
    }

    // The same with two dimensions whose bounds differ, as in Ka(j, s):
    // (1, 0) and (0, 1) are different elements and (2, 4) is the last one.
    CheckedArray<QString, 2, 4> texts;
    texts(1, 0) = QStringLiteral("row 1");
    texts(0, 1) = QStringLiteral("series 1");
    texts(2, 4) = QStringLiteral("last");
    EXPECT_EQ(texts(1, 0), QStringLiteral("row 1"));
    EXPECT_EQ(texts(0, 1), QStringLiteral("series 1"));
    EXPECT_EQ(texts(2, 4), QStringLiteral("last"));
    EXPECT_TRUE(texts(0, 0).isEmpty());
    EXPECT_TRUE(texts(1, 1).isEmpty());
    // Bounds are not interchangeable: (4, 2) is outside 0..2 in the first dimension.
    EXPECT_THROW(texts(4, 2), std::out_of_range);
}

TEST(CheckedArrayTest, EveryOutOfRangeIndexThrows)
{
    struct Case
    {
        std::int64_t i, j, k;
    };
    // One bad index per row, the others valid; several rows would land on a
    // valid element if only the flattened position were checked (for example
    // (0, 0, 3) is where (0, 1, 0) lives and (1, -1, 0) is where (0, 5, 0) lives).
    const Case cases[] = {
        {-1, 0, 0},   {4, 0, 0}, {int64Max, 0, 0}, {int64Min, 0, 0}, {std::int64_t {1} << 32, 0, 0},
        {0, -1, 0},   {0, 6, 0}, {0, int64Max, 0}, {0, int64Min, 0}, {1, -1, 0},
        {0, 0, -1},   {0, 0, 3}, {0, 0, int64Max}, {0, 0, int64Min}, {3, 5, 3},
        {-1, -1, -1},
    };
    Cube cube;
    cube.fill(7);
    const Cube &view = cube;
    for (const Case &c : cases) {
        SCOPED_TRACE(indexText(c.i, c.j, c.k));
        EXPECT_THROW(cube(c.i, c.j, c.k) = 99, std::out_of_range);
        EXPECT_THROW((void)view(c.i, c.j, c.k), std::out_of_range);
    }
    // No rejected write reached any element.
    for (int i = 0; i <= 3; ++i) {
        for (int j = 0; j <= 5; ++j) {
            for (int k = 0; k <= 2; ++k) {
                EXPECT_EQ(cube(i, j, k), 7) << indexText(i, j, k);
            }
        }
    }

    // Index types other than int are checked as well: an unsigned value that does
    // not fit reads as negative or huge, never as a valid small index.
    CheckedArray<int, 20> series;
    EXPECT_THROW(series(21u), std::out_of_range);
    EXPECT_THROW(series(std::numeric_limits<std::size_t>::max()), std::out_of_range);
    EXPECT_THROW(series(std::numeric_limits<std::uint64_t>::max() - 1), std::out_of_range);
    EXPECT_THROW(series(static_cast<short>(-1)), std::out_of_range);
    EXPECT_NO_THROW(series(static_cast<unsigned char>(20)));
}

TEST(CheckedArrayTest, ElementsStartAtTheirTypesDefault)
{
    CheckedArray<std::int64_t, 4, 2> integers;
    CheckedArray<float, 3> singles;
    CheckedArray<double, 6> doubles;
    CheckedArray<bool, 5> flags;
    CheckedArray<QString, 2, 3> texts;
    CheckedArray<QColor, 15> colours;
    for (int i = 0; i <= 4; ++i) {
        for (int s = 0; s <= 2; ++s) {
            EXPECT_EQ(integers(i, s), 0);
        }
    }
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(singles(i), 0.0f);
    }
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(doubles(i), 0.0);
    }
    for (int i = 0; i <= 5; ++i) {
        EXPECT_FALSE(flags(i));
    }
    for (int i = 0; i <= 2; ++i) {
        for (int s = 0; s <= 3; ++s) {
            EXPECT_TRUE(texts(i, s).isEmpty());
        }
    }
    for (int i = 0; i <= 15; ++i) {
        EXPECT_FALSE(colours(i).isValid()) << i;
    }

    // fill reaches the first and the last element alike.
    colours.fill(QColor(0, 0, 0));
    EXPECT_EQ(colours(0).name(), QStringLiteral("#000000"));
    EXPECT_EQ(colours(15).name(), QStringLiteral("#000000"));
    EXPECT_TRUE(colours(15).isValid());
}
