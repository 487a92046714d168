/*
 * Checks the nomogram's tables and the searches that read them. Single values of the tables are
 * compared first, then the row searches are called directly with values at and around the bounds.
 * The other tests run whole cases through ComputeRecommendation and read the mean K, adjusted Q
 * and ceiling from the trace. The searches count rows from 1 while the tables are indexed from 0,
 * so row 3 is element 2.
 */
#include "case_texts.h"
#include "nomogram/nomogram_tables.h"

#include <gtest/gtest.h>

using namespace nomogram;

namespace {

TEST(NomogramTables, HoldEveryValueAsWritten)
{
    EXPECT_EQ(eCorrelationQxKm[0].KmFrom, 39);
    // The upper bound is not part of the band: 9998.999 is still in row 9, 9999 is in none.
    EXPECT_EQ(eCorrelationQxKm[8].KmTo, 9999);
    // The value before the 0.23 is added. A mean K of 48 falls in this fifth row and gives -0.97 +
    // 0.23 = -0.74, as the next test expects.
    EXPECT_EQ(eCorrelationQxKm[4].Q, -0.97);
    EXPECT_EQ(eQyK_SingleSegments[1].Thickness, 200);
    EXPECT_EQ(eQyK_SingleSegments[2].KEffect, 2.74);
    // Leaves the last pair row open downwards, so any very low Q ends there.
    EXPECT_EQ(eQyK_PairedSegments[5].QMin, -9999.0);
    EXPECT_EQ(eQyK_PairedSegments[2].KEffect, 3.86);
    EXPECT_EQ(eNipple_Segments[2].From, -5.75);
    EXPECT_EQ(eNipple_Segments[3].Thickness, 300.0);
    // Every pair row is thickest in its second segment: only that one meets the ceiling.
    for (const PairedSegmentRow& row : eQyK_PairedSegments)
        EXPECT_LE(row.Thickness1, row.Thickness2);
}

TEST(NomogramAdjustedQ, EstimatedFromEachKmBand)
{
    const struct {
        // Used for K1 and K2 alike, so that the mean is the value itself. Each band is entered at
        // its lower bound, and the last three values lie outside the table.
        const char* k;
        // 0.0 where no band holds the mean K: the 0.23 is not added when there is nothing to add
        // it to.
        double adjustedQ;
    } cases[] = {
        {"39", 0.52},
        {"42", -0.18999999999999997},
        {"44", -0.24999999999999997},
        {"46", -0.45999999999999996},
        {"48", -0.74},
        {"50", -0.8900000000000001},
        {"52", -0.95},
        {"54", -1.1300000000000001},
        {"56", -1.36},
        {"9998", -1.36},
        {"38.999", 0.0},
        {"9999", 0.0},
        {"", 0.0},
    };
    for (const auto& t : cases) {
        NomogramTrace trace;
        ComputeRecommendation(makeCase({.K1 = t.k, .K2 = t.k}), trace);
        EXPECT_EQ(trace.Km, MiCDbl(QString::fromLatin1(t.k))) << t.k;
        EXPECT_EQ(trace.AdjustedQ, t.adjustedQ) << "Km " << t.k;
    }
}

// Spaces alone count as blank and lead to the estimate, while "abc" is an entry that reads as 0
// and gives 0.23. Spaces around a number do no harm: " -0.5 " gives -0.27.
TEST(NomogramAdjustedQ, EnteredAsphericityWinsUnlessBlank)
{
    const struct {
        const char* k1;
        const char* k2;
        const char* asphericity;
        double km;
        double adjustedQ;
    } cases[] = {
        {"45", "46", "-0,23", 45.5, 0.0},    {"45", "46", "0", 45.5, 0.23},
        {"45", "46", "abc", 45.5, 0.23},     {"45", "46", "   ", 45.5, -0.24999999999999997},
        {"40", "41", "", 40.5, 0.52},        {"", "", "", 0.0, 0.0},
        {"38", "38", " -0.5 ", 38.0, -0.27},
    };
    for (const auto& t : cases) {
        NomogramTrace trace;
        ComputeRecommendation(makeCase({.K1 = t.k1, .K2 = t.k2, .Asphericity = t.asphericity}), trace);
        EXPECT_EQ(trace.Km, t.km) << t.k1 << "/" << t.k2;
        EXPECT_EQ(trace.AdjustedQ, t.adjustedQ) << "'" << t.asphericity << "'";
    }
}

TEST(NomogramSearch, FindCorrelationRow)
{
    const struct {
        double km;
        // Empty when the value is below 39, or is 9999 or more. A value on a bound belongs to the
        // band that starts there, so 42 is in row 2 and 41.999 in row 1.
        std::optional<int> row;
    } cases[] = {
        {42, 2},       {41.999, 1},          {39, 1},           {38.999, std::nullopt}, {56, 9},
        {9998.999, 9}, {9999, std::nullopt}, {0, std::nullopt}, {-45, std::nullopt},
    };
    for (const auto& t : cases)
        EXPECT_EQ(FindCorrelationRow(t.km), t.row) << t.km;
}

TEST(NomogramSearch, FindSingleSegmentRow)
{
    const struct {
        double q;
        // Always a row, unlike the correlation search. Row 3 is also where values end that neither
        // row 1 nor row 2 takes, on either side: 0.52 as well as -0.455.
        int row;
    } cases[] = {
        {-0.19, 1},
        {-0.07, 1},
        {-0.0699, 3},
        {0.0, 3},
        {0.52, 3},
        {-0.32, 2},
        {-0.325, 3},
        {-0.33, 3},
        {-0.45, 3},
        {-0.455, 3},
        {-0.18999999999999997, 1},
    };
    for (const auto& t : cases)
        EXPECT_EQ(FindSingleSegmentRow(t.q), t.row) << t.q;
}

// Rounding comes before the comparison: -0.6404 becomes -0.64 and is still row 1, -0.6449 becomes
// -0.645 and falls out of it. Without it, -0.7000000000000001 would be compared as a value just
// below -0.7.
TEST(NomogramSearch, FindPairedSegmentRowComparesAtThreeDecimals)
{
    const struct {
        double q;
        // Row 6 is the answer for values that fall between the other rows, such as -0.765, and for
        // -0.4 above them all.
        int row;
    } cases[] = {
        {-0.46, 1},
        {-0.74, 2},
        {-0.8900000000000001, 4},
        {-0.95, 5},
        {-1.1300000000000001, 6},
        {-1.36, 6},
        {-0.645, 6},
        {-0.6404, 1},
        {-0.6449, 6},
        {-0.765, 6},
        {-0.7000000000000001, 2},
        {-0.77, 3},
        {-0.99, 5},
        {-0.995, 6},
        {-0.4, 6},
    };
    for (const auto& t : cases)
        EXPECT_EQ(FindPairedSegmentRow(t.q), t.row) << t.q;
}

TEST(NomogramSearch, RedondearRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(Redondear(-0.6404), -0.64);
    EXPECT_EQ(Redondear(-0.6449), -0.645);
    EXPECT_EQ(Redondear(-0.7000000000000001), -0.7);
    EXPECT_EQ(Redondear(0.0005), 0.001);

    // An entered -1,0505 lands exactly on a half: away from zero it leaves row 3.
    NomogramTrace trace;
    const RingRecommendation r =
        ComputeRecommendation(makeCase({.K1 = "45", .K2 = "46", .Asphericity = "-1,0505"}), trace);
    // Stops the test if the sum is not an exact half, as the checks after it would then show
    // nothing about the direction of rounding.
    ASSERT_EQ(trace.AdjustedQ * 1000, -820.5);
    EXPECT_EQ(Redondear(trace.AdjustedQ), -0.821);
    EXPECT_EQ(FindPairedSegmentRow(trace.AdjustedQ), 6);
    // The thicknesses of row 6, which shows that the rounded value also decides in the full
    // calculation.
    EXPECT_EQ(r.Thickness1, 200);
    EXPECT_EQ(r.Thickness2, 250);
}

// The manual depth is 80 percent of the first pachymetry and the ceiling half of the second; one
// text serves for both. Neither is rounded or held at 0: 299 gives 149.5, which is too little for
// a 150 segment, and -100 gives a negative depth and ceiling.
TEST(NomogramPachymetry, CeilingAndManualDepth)
{
    const struct {
        const char* pachimetry;
        double manualDepth;
        double ceiling;
    } cases[] = {
        {"500", 400.0, 250.0}, {"333", 266.40000000000003, 166.5},
        {"300", 240.0, 150.0}, {"299", 239.20000000000002, 149.5},
        {"", 0.0, 0.0},        {"-100", -80.0, -50.0},
    };
    for (const auto& t : cases) {
        NomogramTrace trace;
        const RingRecommendation r = ComputeRecommendation(
            makeCase({.K1 = "45", .K2 = "46", .Pachimetry1 = t.pachimetry, .Pachimetry2 = t.pachimetry}), trace);
        EXPECT_EQ(r.IncisionDepthManual, t.manualDepth) << t.pachimetry;
        EXPECT_EQ(trace.ThicknessCeiling, t.ceiling) << t.pachimetry;
    }
}

} // namespace
