#pragma once

// The three result texts of a recommendation, from its segments.

#include "nomogram/nomogram.h"

namespace nomogram {

void setResultTexts(RingRecommendation& r);

} // namespace nomogram
