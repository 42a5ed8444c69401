#pragma once

// Fuzz targets: each takes any bytes and exercises one routine that reads
// typed or stored text. They run under libFuzzer (fuzz/) and, over the seed
// corpus kept in fuzz/corpus/<target>/, as an ordinary test.
//
// A target reports a broken invariant through the failure hook: libFuzzer's
// harness aborts there (so the input is kept as a crash), the test records a
// failure and goes on.

#include <cstddef>
#include <cstdint>

namespace fuzz {

using FailureHook = void (*)(const char *what);
void setFailureHook(FailureHook hook);

// Val, Str and Format with every pattern the windows and records use and a
// pattern taken from the input.
int numberText(const std::uint8_t *data, std::size_t size);
// cpos, formulacharge and subscript drawing into the recorder.
int typesetting(const std::uint8_t *data, std::size_t size);
// The keep record of a plot type composed from series filled from the input.
int record(const std::uint8_t *data, std::size_t size);
// The Pourbaix half-reaction composer, and the composed text typeset.
int composer(const std::uint8_t *data, std::size_t size);

} // namespace fuzz
