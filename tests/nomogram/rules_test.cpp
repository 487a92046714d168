/*
 * Runs whole cases, entered as texts the way a user types them, through makeCase and
 * ComputeRecommendation. Each row fixes the outcome of the chain: the adjusted Q chooses arc and
 * segment count, then the thickness search runs under the ceiling, and warnings come last. The
 * adjusted Q and the ceiling are not part of the recommendation, so they are read from the
 * NomogramTrace that the call fills. A second test looks at the ceiling alone, because nipple
 * cones work it out differently.
 */
#include "case_texts.h"

#include <gtest/gtest.h>

namespace {

// Stands for the cone types without rules of their own; KERATOGLOBUS and the misspelt "NIPPLE
// CONES " with a trailing space are treated the same way below.
constexpr const char* kOval = "OVAL CONES";
// Expected where the adjusted Q is exactly 0, which happens when -0,23 is entered or when no
// asphericity is given and the mean K is in no band. Nipple cones with the same 0 give no warning.
constexpr const char* kDataError = "Data Error in Asphericity";
// Expected only for a 210 arc whose first thickness stayed 0. Arc 160 with nothing fitting gives 0
// without a warning.
constexpr const char* kNotRecommended = "Not recommended";

struct WorkedCase {
    const char* coneType;
    const char* k1;
    const char* k2;
    // Blank means that Q is estimated from the mean of K1 and K2. Text that is no number, such as
    // "abc", counts as an entered 0.
    const char* asphericity;
    const char* pachimetry1;
    // Half of this is the thickness ceiling for cones other than nipple: 450 gives 225, so 200 is
    // the thickest row that fits.
    const char* pachimetry2;
    // The entered asphericity plus 0.23, or the estimate plus 0.23: -0.1 gives 0.13.
    double adjustedQ;
    // The border between one and two segments is as fine as a double. An estimate of
    // -0.45999999999999996 gives one segment, an entered value that sums to -0.4600000000000001
    // gives two.
    int segmentCount;
    // Arc 140 covers an adjusted Q from 0 to 0.23, both included: 0.24 and -0.001 already give
    // 160. Nipple cones get 210 whatever their Q, and so do the other types at -1.36.
    const char* arc;
    // For arc 140 this follows the difference between K1 and K2: 3 gives 150, 4 and 8 give 200,
    // 8.5 gives 250. The ceiling plays no part there, so a blank second pachymetry still gives
    // 150. For the other arcs, 0 means that no row fitted.
    double thickness1;
    // It can be nonzero with one segment: 57/57 with a pachymetry of 600 leaves 250 here while the
    // first thickness is 0. SegmentCount alone tells whether it counts.
    double thickness2;   // what the last rule that set it left, shown or not
    const char* warning; // nullptr: none
};

// AdjustedQ is the double that the sum gives, compared bit for bit.
const WorkedCase kWorkedCases[] = {
    {kOval, "44", "47", "-0.1", "500", "500", 0.13, 1, "140", 150, 0, nullptr},
    {kOval, "44", "48", "-0,1", "500", "500", 0.13, 1, "140", 200, 0, nullptr},
    {kOval, "44", "52", "-0.1", "500", "500", 0.13, 1, "140", 200, 0, nullptr},
    {kOval, "44", "52,5", "-0,1", "500", "500", 0.13, 1, "140", 250, 0, nullptr},
    {kOval, "45", "46", "0", "500", "500", 0.23, 1, "140", 150, 0, nullptr},
    {kOval, "45", "46", "abc", "500", "500", 0.23, 1, "140", 150, 0, nullptr},
    {kOval, "45", "46", "-0,23", "500", "500", 0.0, 1, "140", 150, 0, kDataError},
    {kOval, "38", "38", "", "500", "500", 0.0, 1, "140", 150, 0, kDataError},
    {kOval, "", "", "", "500", "", 0.0, 1, "140", 150, 0, kDataError},
    {kPMD, "48", "52", "", "500", "500", -0.8900000000000001, 1, "140", 200, 0, nullptr},
    {kOval, "45", "46", "0.01", "500", "500", 0.24000000000000002, 1, "160", 250, 0, nullptr},
    {kOval, "45", "46", "-0,231", "500", "500", -0.0010000000000000009, 1, "160", 250, 0, nullptr},
    {kOval, "45", "46", "-0.3", "500", "500", -0.06999999999999998, 1, "160", 250, 0, nullptr},
    {kOval, "40", "41", "", "500", "550", 0.52, 1, "160", 250, 0, nullptr},
    {kOval, "40", "41", "", "500", "450", 0.52, 1, "160", 200, 0, nullptr},
    {kOval, "40", "41", "", "500", "400", 0.52, 1, "160", 200, 0, nullptr},
    {kOval, "40", "41", "", "500", "350", 0.52, 1, "160", 150, 0, nullptr},
    {kOval, "40", "41", "", "500", "299", 0.52, 1, "160", 0, 0, nullptr},
    {kOval, "42", "44", "", "500", "500", -0.18999999999999997, 1, "160", 150, 0, nullptr},
    {kOval, "44", "46", "", "500", "500", -0.24999999999999997, 1, "160", 200, 0, nullptr},
    {kOval, "47", "47", "", "500", "520", -0.45999999999999996, 1, "160", 250, 0, nullptr},
    {kOval, "45", "46", "-0.6900000000000001", "500", "500", -0.4600000000000001, 2, "160", 150, 150, nullptr},
    {kOval, "45", "46", "-0.7", "500", "500", -0.47, 2, "160", 150, 150, nullptr},
    {kOval, "49", "49", "", "500", "500", -0.74, 2, "160", 150, 200, nullptr},
    {kOval, "53", "53", "", "500", "450", -0.95, 2, "160", 200, 200, nullptr},
    // The other downward searches: from row 6 and from row 3 past rows that do
    // not fit, and any row down to row 1 under a ceiling below 200.
    {kOval, "55", "55", "", "500", "450", -1.1300000000000001, 2, "160", 200, 200, nullptr},
    {kOval, "45", "46", "-1", "500", "450", -0.77, 2, "160", 150, 200, nullptr},
    {kOval, "53", "53", "", "500", "350", -0.95, 2, "160", 150, 150, nullptr},
    {kOval, "53", "53", "", "500", "280", -0.95, 2, "160", 0, 0, nullptr},
    {kOval, "55", "55", "", "500", "520", -1.1300000000000001, 2, "160", 200, 250, nullptr},
    {kOval, "57", "57", "", "500", "520", -1.36, 1, "210", 250, 250, nullptr},
    {kOval, "57", "57", "", "500", "450", -1.36, 1, "210", 200, 200, nullptr},
    {kOval, "57", "57", "", "500", "300", -1.36, 1, "210", 150, 150, nullptr},
    {kOval, "57", "57", "", "500", "600", -1.36, 1, "210", 0, 250, kNotRecommended},
    {kOval, "57", "57", "", "500", "250", -1.36, 1, "210", 0, 0, kNotRecommended},
    {kPMD, "45", "46", "-1.8", "500", "500", -1.57, 1, "210", 250, 0, nullptr},
    {kNipple, "45", "46", "", "500", "500", -0.24999999999999997, 1, "210", 150, 0, nullptr},
    {kNipple, "45", "46", "-0.8", "500", "500", -0.5700000000000001, 1, "210", 200, 150, nullptr},
    {kNipple, "45", "46", "-0,93", "500", "500", -0.7000000000000001, 1, "210", 200, 200, nullptr},
    {kNipple, "45", "46", "-0.71", "500", "500", -0.48, 1, "210", 200, 150, nullptr},
    {kNipple, "45", "46", "-0.7", "500", "500", -0.47, 1, "210", 150, 150, nullptr},
    {kNipple, "45", "46", "-1", "500", "500", -0.77, 1, "210", 250, 250, nullptr},
    {kNipple, "38", "38", "", "500", "500", 0.0, 1, "210", 150, 0, nullptr},
    {kNipple, "56", "56", "", "500", "500", -1.36, 1, "210", 250, 250, nullptr},
    // Rule 4 gives 250, rule 5 then 200.
    {kNipple, "45", "46", "-2", "500", "450", -1.77, 1, "210", 200, 200, nullptr},
    // A ceiling of exactly 150 still takes the thinnest row; just below it, nothing.
    {kOval, "40", "41", "", "500", "300", 0.52, 1, "160", 150, 0, nullptr},
    {kOval, "40", "41", "", "500", "299,9", 0.52, 1, "160", 0, 0, nullptr},
    {kOval, "45", "46", "-0.7", "500", "300", -0.47, 2, "160", 150, 150, nullptr},
    {kOval, "45", "46", "-0.7", "500", "299.9", -0.47, 2, "160", 0, 0, nullptr},
    {kOval, "57", "57", "", "500", "599.9", -1.36, 1, "210", 250, 250, nullptr},
    {kOval, "57", "57", "", "500", "299.9", -1.36, 1, "210", 0, 0, kNotRecommended},
    // Cone types are compared whole, ignoring letter case only.
    {"nipple cones", "45", "46", "-1", "500", "500", -0.77, 1, "210", 250, 250, nullptr},
    {"Pellucid Marginal Degeneration", "48", "52", "", "500", "500", -0.8900000000000001, 1, "140", 200, 0, nullptr},
    {"NIPPLE CONES ", "45", "46", "-1", "500", "500", -0.77, 2, "160", 150, 250, nullptr},
    {"KERATOGLOBUS", "48", "52", "", "500", "500", -0.8900000000000001, 2, "160", 200, 200, nullptr},
};

TEST(NomogramRules, WorkedCases)
{
    for (const WorkedCase& w : kWorkedCases) {
        const RingCase c = makeCase({.ConeType = w.coneType,
                                     .K1 = w.k1,
                                     .K2 = w.k2,
                                     .Asphericity = w.asphericity,
                                     .Pachimetry1 = w.pachimetry1,
                                     .Pachimetry2 = w.pachimetry2});
        // A new trace for each case, so no value of the case before can make this one pass.
        NomogramTrace trace;
        const RingRecommendation r = ComputeRecommendation(c, trace);
        SCOPED_TRACE(testing::Message() << w.coneType << " K " << w.k1 << "/" << w.k2 << " Q '" << w.asphericity
                                        << "' P2 " << w.pachimetry2);
        // Compared without tolerance on purpose. The row searches depend on the last bits, so
        // adding in another order could pass a near comparison and still choose another row.
        EXPECT_EQ(trace.AdjustedQ, w.adjustedQ);
        EXPECT_EQ(r.SegmentCount, w.segmentCount);
        EXPECT_EQ(r.Arc, QString::fromLatin1(w.arc));
        EXPECT_EQ(r.Thickness1, w.thickness1);
        EXPECT_EQ(r.Thickness2, w.thickness2);
        // The whole list is compared, so an additional warning fails the case just as a missing
        // one does.
        const QStringList expected = w.warning ? QStringList{QString::fromLatin1(w.warning)} : QStringList{};
        EXPECT_EQ(r.Warnings, expected);
    }
}

// Other cone types take half of the second pachymetry alone: 450/500 gives 225 for a nipple cone
// but 250 for an oval one.
TEST(NomogramRules, NippleCeilingIsHalfTheSmallerPachymetry)
{
    const struct {
        const char* coneType;
        const char* pachimetry1;
        const char* pachimetry2;
        double ceiling;
    } cases[] = {
        {kNipple, "450", "500", 225.0}, {kNipple, "550", "500", 250.0}, {kNipple, "480", "480", 240.0},
        {kOval, "450", "500", 250.0},   {kOval, "", "", 0.0},
    };
    for (const auto& t : cases) {
        NomogramTrace trace;
        // The recommendation itself is dropped; the ceiling is found only in the trace.
        ComputeRecommendation(makeCase({.ConeType = t.coneType,
                                        .K1 = "45",
                                        .K2 = "46",
                                        .Pachimetry1 = t.pachimetry1,
                                        .Pachimetry2 = t.pachimetry2}),
                              trace);
        EXPECT_EQ(trace.ThicknessCeiling, t.ceiling) << t.coneType << " " << t.pachimetry1 << "/" << t.pachimetry2;
    }
}

} // namespace
