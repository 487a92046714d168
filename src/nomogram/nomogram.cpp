/*
 * Runs one case through the rules in a fixed order, with the intermediate values in a
 * NomogramTrace and the result in one RingRecommendation. The mean keratometry, adjusted
 * asphericity, cone flags and thickness ceiling must be set before the rules read them. Texts,
 * axis, femtosecond depth and picture come last because they depend on what the rules left behind.
 */
#include "nomogram/nomogram.h"

#include "nomogram/eye_picture.h"
#include "nomogram/incision.h"
#include "nomogram/nomogram_compare.h"
#include "nomogram/nomogram_rules.h"
#include "nomogram/nomogram_tables.h"
#include "nomogram/result_texts.h"
#include "platform/core/text.h"

namespace {

using namespace nomogram;

double meanKeratometry(const RingCase& c) { return (c.K1 + c.K2) / 2; }

// An entered asphericity wins; otherwise it is estimated from the band of Km.
double adjustedAsphericity(const RingCase& c, double km)
{
    if (!platform::Trim(c.AsphericityText).isEmpty())
        return MiCDbl(c.AsphericityText) + 0.23;
    // Row numbers start at 1, hence the subtraction before indexing. With no matching band the
    // result is exactly 0.0, the value checkAsphericity tests for.
    if (const std::optional<int> row = FindCorrelationRow(km))
        return eCorrelationQxKm[static_cast<std::size_t>(*row - 1)].Q + 0.23;
    return 0.0;
}

} // namespace

RingRecommendation ComputeRecommendation(const RingCase& c)
{
    NomogramTrace trace;
    return ComputeRecommendation(c, trace);
}

RingRecommendation ComputeRecommendation(const RingCase& c, NomogramTrace& trace)
{
    RingRecommendation r;
    // Clears whatever a caller's trace held from an earlier case.
    trace = NomogramTrace{};

    trace.Km = meanKeratometry(c);
    trace.AdjustedQ = adjustedAsphericity(c, trace.Km);
    trace.IsPMD = platform::textEquals(c.ConeType, QStringLiteral("PELLUCID MARGINAL DEGENERATION"));
    trace.IsNipple = platform::textEquals(c.ConeType, QStringLiteral("NIPPLE CONES"));
    r.IncisionDepthManual = c.Pachimetry1 * 0.8;
    trace.ThicknessCeiling = c.Pachimetry2 * 0.5;

    applySegmentRules(c, trace, r);
    if (trace.IsNipple)
        applyNippleRule(c, trace, r);
    checkAsphericity(trace, r);
    // Runs after the nipple rule, so its arc and thickness win when both apply. An entered
    // asphericity of -1.6 adjusts to -1.37 and gets here.
    if (below(trace.AdjustedQ, -1.3))
        applyFlatConeRule(c, r);

    setResultTexts(r);
    r.IncisionAxis = incisionAxis(c, trace.IsNipple);
    r.IncisionDepthFemto = femtoDepth(trace.ThicknessCeiling);
    r.EyePicture = ChooseEyePicture(r.SegmentCount, r.Arc, r.IncisionAxis, c.Eye, trace.IsNipple);
    return r;
}
