/*
 * Checks properties of ComputeRecommendation as a whole: it fills in a recommendation for empty
 * and extreme input, and the same case gives the same record whatever ran before it or runs beside
 * it. The repeat and thread tests share the cases of variedCases, take one plain run as the
 * reference and compare later runs through sameRecord.
 */
#include "case_texts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Compares field by field. A field added to RingRecommendation has to be added here too, or
// differences in it go unnoticed.
bool sameRecord(const RingRecommendation& a, const RingRecommendation& b)
{
    return a.SegmentCount == b.SegmentCount && a.Arc == b.Arc && a.Thickness1 == b.Thickness1
           && a.Thickness2 == b.Thickness2 && a.IncisionAxis == b.IncisionAxis
           && a.IncisionDepthManual == b.IncisionDepthManual && a.IncisionDepthFemto == b.IncisionDepthFemto
           && a.EyePicture == b.EyePicture && a.Warnings == b.Warnings && a.BestSurgicalText == b.BestSurgicalText
           && a.UseSegmentText == b.UseSegmentText && a.UseSegmentDetailText == b.UseSegmentDetailText;
}

// Cases that take every rule and both warnings.
std::vector<RingCase> variedCases()
{
    const CaseTexts texts[] = {
        {.K1 = "44", .K2 = "47", .Asphericity = "-0.1", .Eye = 1, .AxisK1 = "20", .AxisK2 = "110"},
        {.K1 = "40", .K2 = "41", .Pachimetry2 = "450", .Eye = 2, .AxisK2 = "30"},
        {.K1 = "49", .K2 = "49", .Eye = 1, .AxisK2 = "95"},
        {.K1 = "57", .K2 = "57", .Pachimetry2 = "600", .Eye = 2, .AxisK2 = "60"},
        {.ConeType = kNipple,
         .K1 = "45",
         .K2 = "46",
         .Asphericity = "-1",
         .Pachimetry1 = "420",
         .Pachimetry2 = "480",
         .Eye = 1},
        {.ConeType = kPMD, .K1 = "48", .K2 = "52", .Eye = 2, .AxisK1 = "170"},
        {},
    };
    std::vector<RingCase> cases;
    for (const CaseTexts& t : texts)
        cases.push_back(makeCase(t));
    return cases;
}

TEST(NomogramEngine, EmptyCaseGivesACompleteRecommendation)
{
    // Built directly and not by makeCase, so the pachimetry default of 500 from CaseTexts does not
    // apply.
    RingCase empty;
    empty.ConeType = QStringLiteral("OVAL CONES");
    const RingRecommendation r = ComputeRecommendation(empty);
    EXPECT_EQ(r.SegmentCount, 1);
    EXPECT_EQ(r.Arc, "140");
    EXPECT_EQ(r.Thickness1, 150);
    EXPECT_EQ(r.Warnings, QStringList{"Data Error in Asphericity"});
    // The text gives the thickness in tens: arc 140 with thickness 150 reads 140/15.
    EXPECT_EQ(r.BestSurgicalText, "one segment: 140/15");
    EXPECT_EQ(r.IncisionAxis, 0);
    EXPECT_EQ(r.EyePicture, "eyeS210");
}

TEST(NomogramEngine, AnyTextGivesACompleteRecommendation)
{
    // Numbers at the edge of double, one beyond it (1e999), a decimal comma, a hex form and texts
    // that are no number. The checks ask only for a well-formed record, not for particular values.
    const CaseTexts texts[] = {
        {.ConeType = "",
         .K1 = "1e308",
         .K2 = "1e308",
         .Asphericity = "-1e308",
         .Pachimetry1 = "1e308",
         .Pachimetry2 = "-1e308",
         .Eye = 7},
        {.ConeType = "NIPPLE CONES",
         .K1 = "-1e308",
         .K2 = "1e308",
         .Asphericity = "1e999",
         .Pachimetry1 = "x",
         .Pachimetry2 = "1,7e308",
         .Eye = -1},
        {.ConeType = "ñ\t\n",
         .K1 = "&hFF",
         .K2 = ",,,",
         .Asphericity = "\t",
         .Pachimetry1 = ".",
         .Pachimetry2 = "-",
         .AxisK1 = "1e-320",
         .AxisK2 = "9e307"},
    };
    for (const CaseTexts& t : texts) {
        const RingRecommendation r = ComputeRecommendation(makeCase(t));
        EXPECT_TRUE(r.SegmentCount == 1 || r.SegmentCount == 2);
        EXPECT_TRUE(QStringList({"140", "160", "210"}).contains(r.Arc)) << r.Arc.toStdString();
        EXPECT_TRUE(r.EyePicture.startsWith(QLatin1String("eyeS")) || r.EyePicture.startsWith(QLatin1String("eyeP")));
        EXPECT_FALSE(r.BestSurgicalText.isEmpty());
        EXPECT_FALSE(r.UseSegmentText.isEmpty());
        EXPECT_FALSE(r.UseSegmentDetailText.isEmpty());
        EXPECT_LE(r.Warnings.size(), 1);
    }
}

TEST(NomogramEngine, SameCaseGivesTheSameRecordEveryTime)
{
    const std::vector<RingCase> cases = variedCases();
    std::vector<RingRecommendation> first;
    for (const RingCase& c : cases)
        first.push_back(ComputeRecommendation(c));
    // Run in the reverse order too, so a value left over from one case would show in the next.
    for (std::size_t i = cases.size(); i-- > 0;)
        EXPECT_TRUE(sameRecord(ComputeRecommendation(cases[i]), first[i])) << "case " << i;
}

TEST(NomogramEngine, ConcurrentCalculationsDoNotInfluenceEachOther)
{
    const std::vector<RingCase> cases = variedCases();
    std::vector<RingRecommendation> expected;
    for (const RingCase& c : cases)
        expected.push_back(ComputeRecommendation(c));

    // The threads only count differences, and the one expectation runs after they have all ended.
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 8; ++t) {
        // t is captured by value because it changes with the loop while the threads run; the
        // vectors are only read and can be shared by reference.
        threads.emplace_back([&, t] {
            for (std::size_t n = 0; n < 500; ++n) {
                // The offset t makes most threads start on different cases. With seven cases,
                // thread 2 begins at case 2 and wraps to case 0 at n = 5.
                const std::size_t i = (t + n) % cases.size();
                if (!sameRecord(ComputeRecommendation(cases[i]), expected[i]))
                    ++mismatches;
            }
        });
    }
    // Joining comes before the count is read, and destroying a thread that is still joinable would
    // end the process.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
