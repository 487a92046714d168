#pragma once

// The segment rules of ComputeRecommendation, in the order it applies them.
// Each fills its part of the one record; a later rule overwrites an earlier one.

#include "nomogram/nomogram.h"

namespace nomogram {

// Rule 1 (one 140° segment), else rule 2 (one 160°) or rule 3 (a 160° pair).
void applySegmentRules(const RingCase& c, const NomogramTrace& trace, RingRecommendation& r);
// Rule 4, nipple cones: one 210° segment and a new thickness ceiling.
void applyNippleRule(const RingCase& c, NomogramTrace& trace, RingRecommendation& r);
void checkAsphericity(const NomogramTrace& trace, RingRecommendation& r);
// Rule 5, very negative asphericity: one 210° segment sized by the thinnest pachymetry.
void applyFlatConeRule(const RingCase& c, RingRecommendation& r);

} // namespace nomogram
