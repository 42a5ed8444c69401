#pragma once

// The scalar types of the shared state, apart from it, so that code that
// only reads numbers (the number rules of input fields) needs nothing else.

#include <cstdint>

using Integer = std::int64_t;
using Single = float;
using Double = double;
