#pragma once

// The tables and rules state each bound as below, above, not below or not
// above; these keep that wording visible in the code.

namespace nomogram {

constexpr bool below(double x, double bound) { return x < bound; }
constexpr bool above(double x, double bound) { return x > bound; }
constexpr bool notBelow(double x, double bound) { return !(x < bound); }
constexpr bool notAbove(double x, double bound) { return !(x > bound); }

} // namespace nomogram
