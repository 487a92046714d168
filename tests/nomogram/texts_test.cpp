/*
 * Covers what goes in and out as text, and the incision values shown with it. MiCDbl is tried on
 * typed numbers; the other tests build a case with makeCase, run ComputeRecommendation and compare
 * the sentences, axis and depths. AxisText and DepthText are given the computed numbers, so
 * rounding for display is checked apart from the exact value.
 */
#include "case_texts.h"

#include <gtest/gtest.h>

namespace {

// A comma is a decimal separator and not a thousands mark, so "1,234" is a little over one.
// Reading stops at the first character that does not belong to the number, as in "43,25 D", and
// text without a number gives 0 instead of an error.
TEST(NomogramMiCDbl, ReadsCommaOrPointAsDecimalSeparator)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12,5", 12.5}, {"12.5", 12.5},   {"44", 44.0}, {"-0,23", -0.23},   {"", 0.0},
        {"abc", 0.0},   {"1,234", 1.234}, {"   ", 0.0}, {"43,25 D", 43.25},
    };
    for (const auto& t : cases)
        EXPECT_EQ(MiCDbl(QString::fromUtf8(t.text)), t.value) << t.text;
}

// Thicknesses appear divided by ten: arc 160 with thickness 200 is written 160/20. The count
// chooses between the one-segment and two-segment forms.
TEST(NomogramTexts, ResultTextsFollowTheSegments)
{
    const struct {
        CaseTexts input;
        const char* bestSurgical;
        // The spacing around the comma is uneven and is compared as it stands.
        const char* detail;
        const char* useSegment;
    } cases[] = {
        {{.K1 = "40", .K2 = "41", .Pachimetry2 = "450"}, "one segment: 160/20", "KVS. 160/20.", "Use one segment"},
        {{.K1 = "57", .K2 = "57", .Pachimetry2 = "520"}, "one segment: 210/25", "KVS. 210/25.", "Use one segment"},
        {{.K1 = "49", .K2 = "49"}, "two segments: 160/15, 160/20", "KVS. 160/15 , KVS.160/20.", "Use two segments"},
        {{.K1 = "44", .K2 = "47", .Asphericity = "-0.1"}, "one segment: 140/15", "KVS. 140/15.", "Use one segment"},
        // Nothing fitted: a thickness of 0 is written like any other.
        {{.K1 = "57", .K2 = "57", .Pachimetry2 = "600"}, "one segment: 210/0", "KVS. 210/0.", "Use one segment"},
        {{.K1 = "53", .K2 = "53", .Pachimetry2 = "280"},
         "two segments: 160/0, 160/0",
         "KVS. 160/0 , KVS.160/0.",
         "Use two segments"},
    };
    for (const auto& t : cases) {
        const RingRecommendation r = ComputeRecommendation(makeCase(t.input));
        EXPECT_EQ(r.BestSurgicalText, QString::fromUtf8(t.bestSurgical));
        EXPECT_EQ(r.UseSegmentDetailText, QString::fromUtf8(t.detail));
        EXPECT_EQ(r.UseSegmentText, QString::fromUtf8(t.useSegment));
    }
}

// The axis belongs to the larger K value, and to K2 when both are equal or blank. A nipple cone
// replaces it by 120 for eye 1 and 60 for eye 2, but keeps it for eye 0. Values such as 370 and
// -20 pass through without being brought into range.
TEST(NomogramIncision, AxisFollowsTheSteeperKeratometry)
{
    const struct {
        CaseTexts input;
        double axis;
        // Written with a point even when the axis was typed with a comma: "12,5" becomes "12.5º".
        const char* axisText;
    } cases[] = {
        {{.K1 = "43", .K2 = "45", .AxisK1 = "10", .AxisK2 = "100"}, 100, "100º"},
        {{.K1 = "45", .K2 = "43", .AxisK1 = "10", .AxisK2 = "100"}, 10, "10º"},
        {{.K1 = "45", .K2 = "45", .AxisK1 = "10", .AxisK2 = "100"}, 100, "100º"},
        {{.AxisK1 = "10", .AxisK2 = "100"}, 100, "100º"},
        {{.K1 = "43", .K2 = "45", .AxisK2 = "370"}, 370, "370º"},
        {{.K1 = "43", .K2 = "45", .AxisK2 = "-20"}, -20, "-20º"},
        {{.K1 = "43", .K2 = "45", .AxisK2 = "12,5"}, 12.5, "12.5º"},
        {{.ConeType = kNipple, .K1 = "43", .K2 = "45", .Eye = 1, .AxisK1 = "10", .AxisK2 = "100"}, 120, "120º"},
        {{.ConeType = kNipple, .K1 = "45", .K2 = "43", .Eye = 2, .AxisK1 = "10", .AxisK2 = "100"}, 60, "60º"},
        {{.ConeType = kNipple, .K1 = "45", .K2 = "43", .Eye = 0, .AxisK1 = "10", .AxisK2 = "100"}, 10, "10º"},
        {{.ConeType = kPMD, .K1 = "43", .K2 = "45", .Eye = 1, .AxisK1 = "10", .AxisK2 = "100"}, 100, "100º"},
    };
    for (const auto& t : cases) {
        const RingRecommendation r = ComputeRecommendation(makeCase(t.input));
        EXPECT_EQ(r.IncisionAxis, t.axis) << t.input.ConeType << " eye " << t.input.Eye;
        EXPECT_EQ(AxisText(r.IncisionAxis), QString::fromUtf8(t.axisText));
    }
}

// The manual depth is 80 percent of the first pachymetry for all the cone types tried. The femto
// depth is 75 percent of the second, or of the smaller one for nipple cones: 420/480 gives 315 for
// a nipple cone and 360 for an oval one.
TEST(NomogramIncision, Depths)
{
    const struct {
        const char* coneType;
        const char* pachimetry1;
        const char* pachimetry2;
        double manual;
        double femto;
        // Hides the noise of the double: 418.40000000000003 is shown as 418.4, and whole numbers
        // have no decimals.
        const char* manualText;
        const char* femtoText;
    } cases[] = {
        {kNipple, "420", "480", 336.0, 315.0, "336 µm", "315 µm"},
        {"OVAL CONES", "420", "480", 336.0, 360.0, "336 µm", "360 µm"},
        {"OVAL CONES", "500", "450", 400.0, 337.5, "400 µm", "337.5 µm"},
        {kNipple, "523", "480", 418.40000000000003, 360.0, "418.4 µm", "360 µm"},
        {kNipple, "450", "450", 360.0, 337.5, "360 µm", "337.5 µm"},
        {"OVAL CONES", "", "", 0.0, 0.0, "0 µm", "0 µm"},
        {"OVAL CONES", "-100", "-100", -80.0, -75.0, "-80 µm", "-75 µm"},
    };
    for (const auto& t : cases) {
        const RingRecommendation r = ComputeRecommendation(makeCase({.ConeType = t.coneType,
                                                                     .K1 = "45",
                                                                     .K2 = "46",
                                                                     .Pachimetry1 = t.pachimetry1,
                                                                     .Pachimetry2 = t.pachimetry2}));
        SCOPED_TRACE(testing::Message() << t.coneType << " " << t.pachimetry1 << "/" << t.pachimetry2);
        EXPECT_EQ(r.IncisionDepthManual, t.manual);
        EXPECT_EQ(r.IncisionDepthFemto, t.femto);
        EXPECT_EQ(DepthText(r.IncisionDepthManual), QString::fromUtf8(t.manualText));
        EXPECT_EQ(DepthText(r.IncisionDepthFemto), QString::fromUtf8(t.femtoText));
    }
}

TEST(NomogramTexts, UnitCharactersAreTheOrdinalAndMicroSigns)
{
    // Built from code numbers because the degree sign and the Greek mu look almost the same, and a
    // literal could hold the wrong one unnoticed.
    EXPECT_EQ(AxisText(20), QStringLiteral("20") + QChar(0x00BA));
    EXPECT_EQ(DepthText(400), QStringLiteral("400") + QChar(u' ') + QChar(0x00B5) + QChar(u'm'));
}

} // namespace
