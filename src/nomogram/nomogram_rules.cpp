/*
 * Sets segment count, arc and thickness directly in the shared recommendation. applySegmentRules
 * uses one of its three rules, and the nipple and flat-cone rules later replace that choice. Rules
 * 2 and 3 search their tables under the thickness ceiling in the trace, so it must be set before
 * they run.
 */
#include "nomogram/nomogram_rules.h"

#include "nomogram/nomogram_compare.h"
#include "nomogram/nomogram_tables.h"
#include "platform/core/text.h"

#include <cmath>

namespace nomogram {

namespace {

// Applies to an adjusted asphericity from 0 to 0.23, or to any value when IsPMD is set. Returning
// false leaves the recommendation untouched for the next rule.
bool applyRule1(const RingCase& c, const NomogramTrace& trace, RingRecommendation& r)
{
    if (!(notBelow(trace.AdjustedQ, 0.0) && notAbove(trace.AdjustedQ, 0.23)) && !trace.IsPMD)
        return false;
    r.SegmentCount = 1;
    r.Arc = QStringLiteral("140");
    // The sign is dropped, so it does not matter which of K1 and K2 is larger. K1 44 and K2 48
    // differ by 4, which is not below 4, and give 200; a difference of 8 still does.
    const double cylinder = std::abs(c.K1 - c.K2);
    if (below(cylinder, 4))
        r.Thickness1 = 150;
    else if (notAbove(cylinder, 8))
        r.Thickness1 = 200;
    else
        r.Thickness1 = 250;
    return true;
}

// Rows grow thicker with their number: the first fitting row downwards is the
// thickest that fits. Nothing fitting leaves the thickness at 0.
void applyRule2(const NomogramTrace& trace, RingRecommendation& r)
{
    r.SegmentCount = 1;
    for (int j = FindSingleSegmentRow(trace.AdjustedQ); j >= 1; --j) {
        const SingleSegmentRow& row = eQyK_SingleSegments[static_cast<std::size_t>(j - 1)];
        if (notAbove(row.Thickness, trace.ThicknessCeiling)) {
            r.Thickness1 = row.Thickness;
            return;
        }
    }
}

// Thickness2 is never below Thickness1 in a row, so it alone is held to the ceiling.
void applyRule3(const NomogramTrace& trace, RingRecommendation& r)
{
    r.SegmentCount = 2;
    for (int j = FindPairedSegmentRow(trace.AdjustedQ); j >= 1; --j) {
        const PairedSegmentRow& row = eQyK_PairedSegments[static_cast<std::size_t>(j - 1)];
        if (notAbove(row.Thickness2, trace.ThicknessCeiling)) {
            r.Thickness1 = row.Thickness1;
            r.Thickness2 = row.Thickness2;
            return;
        }
    }
}

} // namespace

void applySegmentRules(const RingCase& c, const NomogramTrace& trace, RingRecommendation& r)
{
    if (applyRule1(c, trace, r))
        return;
    r.Arc = QStringLiteral("160");
    // The bound itself belongs to rule 2, so an adjusted -0.46 gives one segment and -0.5 a pair.
    if (notBelow(trace.AdjustedQ, -0.46))
        applyRule2(trace, r);
    else
        applyRule3(trace, r);
}

void applyNippleRule(const RingCase& c, NomogramTrace& trace, RingRecommendation& r)
{
    r.SegmentCount = 1;
    r.Arc = QStringLiteral("210");
    // Limits no thickness here; it sets the femtosecond depth.
    trace.ThicknessCeiling = below(c.Pachimetry1, c.Pachimetry2) ? 0.5 * c.Pachimetry1 : 0.5 * c.Pachimetry2;
    // The entered asphericity itself, not the adjusted one.
    const double q = MiCDbl(c.AsphericityText);
    // Both bounds fall into the middle band: -0.93 and -0.71 give 200, -0.95 gives 250 and -0.7
    // gives 150.
    if (below(q, -0.93))
        r.Thickness1 = 250;
    else if (notAbove(q, -0.71))
        r.Thickness1 = 200;
    else
        r.Thickness1 = 150;
}

// A nipple cone gets no warning, since its thickness comes from the entered text and not from
// AdjustedQ.
void checkAsphericity(const NomogramTrace& trace, RingRecommendation& r)
{
    if (trace.AdjustedQ == 0.0 && !trace.IsNipple)
        r.Warnings.append(QStringLiteral("Data Error in Asphericity"));
}

void applyFlatConeRule(const RingCase& c, RingRecommendation& r)
{
    r.SegmentCount = 1;
    r.Arc = QStringLiteral("210");
    // Drops the thickness of the earlier rules, so the final test for 0 sees only what the bands
    // below set.
    r.Thickness1 = 0;
    const double p = c.Pachimetry2;
    // The three bands do not overlap and include their lower bound: 500 gives 250 and 499 gives
    // 200. At 600 and above, or below 300, none applies, the thickness stays 0 and the warning is
    // added.
    if (notBelow(p, 500) && below(p, 600))
        r.Thickness1 = 250;
    if (notBelow(p, 400) && below(p, 500))
        r.Thickness1 = 200;
    if (notBelow(p, 300) && below(p, 400))
        r.Thickness1 = 150;
    if (r.Thickness1 == 0)
        r.Warnings.append(QStringLiteral("Not recommended"));
}

} // namespace nomogram
