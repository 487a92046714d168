#include "case_texts.h"
#include "nomogram_tables.h"

#include <gtest/gtest.h>

using nomogram::ChooseEyePicture;

namespace {

TEST(NomogramEyePicture, DecisionTable)
{
    const struct {
        int segmentCount;
        const char* arc;
        double axis;
        int eye;
        bool isNipple;
        const char* picture;
    } cases[] = {
        {1, "160", 20, 1, false, "eyeS180"},
        {1, "160", 20, 2, false, "eyeS240"},
        {1, "160", 20, 0, false, "eyeS240"},
        {1, "140", 0, 1, false, "eyeS210"},
        {1, "140", 5, 2, false, "eyeS210"},
        {1, "160", 10, 0, false, "eyeS210"},
        {1, "160", 178, 1, false, "eyeS210"},
        {1, "160", 175, 1, false, "eyeS180"},
        {1, "160", 175, 2, false, "eyeS240"},
        {1, "160", 175.5, 1, false, "eyeS210"},
        {1, "160", 175.5, 2, false, "eyeS210"},
        {1, "140", 176, 0, false, "eyeS210"},
        {1, "160", 45, 1, false, "eyeS180"},
        {1, "160", 46, 1, false, "eyeS150"},
        {1, "160", 90.5, 1, false, "eyeS000"},
        {1, "140", 10.5, 1, false, "eyeS000"},
        {1, "160", 10.5, 2, false, "eyeS000"},
        {1, "160", 200, 1, false, "eyeS000"},
        {1, "140", 360, 2, false, "eyeS000"},
        {1, "140", -1, 1, false, "eyeS000"},
        {2, "160", 175.5, 1, false, "eyeS000"},
        {2, "160", 176, 2, false, "eyeP000180"},
        {2, "160", 180, 0, false, "eyeP000180"},
        {2, "160", 95, 1, false, "eyeP090270"},
        {2, "160", 95, 2, false, "eyeP090270"},
        {2, "160", 90.5, 1, false, "eyeS000"},
        {2, "160", 10.5, 1, false, "eyeS000"},
        {2, "160", 200, 2, false, "eyeS000"},
        {2, "160", 360, 1, false, "eyeS000"},
        {2, "160", 30, 1, false, "eyeP030210"},
        // 210°: the eye's own table overrides the segment pass where it has a row.
        {1, "210", 80, 1, false, "eyeS090"},
        {1, "210", 30, 1, false, "eyeS180"},
        {1, "210", 89.5, 1, false, "eyeS120"},
        {1, "210", 180, 1, false, "eyeS180"},
        {1, "210", 200, 1, false, "eyeS000"},
        {1, "210", 60, 2, false, "eyeS300"},
        {1, "210", 106, 2, false, "eyeS270"},
        {1, "210", 150, 2, false, "eyeS240"},
        {1, "210", 10.5, 2, false, "eyeS240"},
        {1, "210", 60, 0, false, "eyeS270"},
        // Nipple cones: the eye alone decides, unless none is chosen.
        {1, "210", 30, 1, true, "eyeS150"},
        {1, "210", 200, 2, true, "eyeS270"},
        {1, "210", 30, 0, true, "eyeS240"},
        {1, "210", 200, 0, true, "eyeS000"},
    };
    for (const auto& t : cases)
        EXPECT_EQ(ChooseEyePicture(t.segmentCount, QString::fromLatin1(t.arc), t.axis, t.eye, t.isNipple),
                  QString::fromLatin1(t.picture))
            << t.segmentCount << " x " << t.arc << " axis " << t.axis << " eye " << t.eye
            << (t.isNipple ? " nipple" : "");
}

TEST(NomogramEyePicture, ChosenFromTheFinalAxis)
{
    const struct {
        CaseTexts input;
        const char* picture;
    } cases[] = {
        {{.ConeType = kNipple, .K1 = "43", .K2 = "45", .Eye = 0, .AxisK2 = "30"}, "eyeS240"},
        {{.ConeType = kNipple, .K1 = "43", .K2 = "45", .Eye = 0, .AxisK2 = "200"}, "eyeS000"},
        {{.ConeType = kNipple, .K1 = "43", .K2 = "45", .Eye = 2, .AxisK2 = "200"}, "eyeS270"},
        {{.K1 = "49", .K2 = "49", .Eye = 1, .AxisK2 = "95"}, "eyeP090270"},
        {{.K1 = "57", .K2 = "57", .Eye = 1, .AxisK1 = "80", .AxisK2 = "80"}, "eyeS090"},
    };
    for (const auto& t : cases)
        EXPECT_EQ(ComputeRecommendation(makeCase(t.input)).EyePicture, QString::fromLatin1(t.picture))
            << "axis " << t.input.AxisK2 << " eye " << t.input.Eye;
}

} // namespace
