#pragma once

// Fixed-size array with inclusive upper bounds per dimension (0..U), indexed in
// the declared order with the series index last. Every access is checked: a bad
// index throws std::out_of_range, so a programming error stops the run instead
// of damaging memory.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

template<class T, int... Upper> class CheckedArray
{
    static_assert(sizeof...(Upper) >= 1, "at least one dimension");
    static_assert(((Upper >= 0) && ...), "upper bounds are inclusive and not negative");

public:
    static constexpr int rank = sizeof...(Upper);
    static constexpr std::array<int, rank> upper = {Upper...};
    static constexpr std::size_t count = ((static_cast<std::size_t>(Upper) + 1) * ...);

    CheckedArray() { data_.fill(T {}); }

    template<std::integral... I>
    requires(sizeof...(I) == rank) T &operator()(I... index)
    {
        return data_[offset(static_cast<std::int64_t>(index)...)];
    }

    template<std::integral... I>
    requires(sizeof...(I) == rank) const T &operator()(I... index) const
    {
        return data_[offset(static_cast<std::int64_t>(index)...)];
    }

    void fill(const T &value) { data_.fill(value); }

    // Copies every element whose last index is `from` to the element with
    // the same other indexes and last index `to` (one series' slots to
    // another's, the series index being last). A bad index throws, as any
    // access does.
    void copyLast(int from, int to)
    {
        constexpr int top = upper[rank - 1];
        if (from < 0 || from > top || to < 0 || to > top) {
            throw std::out_of_range("series " + std::to_string(from < 0 || from > top ? from : to)
                                    + " outside 0.." + std::to_string(top));
        }
        constexpr std::size_t stride = static_cast<std::size_t>(top) + 1;
        for (std::size_t base = 0; base < count; base += stride) {
            data_[base + static_cast<std::size_t>(to)]
                = data_[base + static_cast<std::size_t>(from)];
        }
    }

    static constexpr int ubound(int dimension = 0) { return upper.at(dimension); }

private:
    template<class... I> static std::size_t offset(I... index)
    {
        const std::array<std::int64_t, rank> idx = {index...};
        std::size_t off = 0;
        for (int k = 0; k < rank; ++k) {
            if (idx[k] < 0 || idx[k] > upper[k]) {
                throw std::out_of_range("array index " + std::to_string(idx[k]) + " outside 0.."
                                        + std::to_string(upper[k]) + " in dimension "
                                        + std::to_string(k + 1));
            }
            off = off * (static_cast<std::size_t>(upper[k]) + 1) + static_cast<std::size_t>(idx[k]);
        }
        return off;
    }

    std::array<T, count> data_;
};
