/*
 * Checks which picture name ChooseEyePicture gives for a segment count, arc, axis, eye and nipple
 * flag. Hand-picked rows come first and show how the passes override one another. Then whole
 * tables are swept at the ends and middle of each row, with the gaps between rows tried
 * separately. The last test goes through ComputeRecommendation instead, so the axis there is the
 * one worked out from the case and not one handed in. The name "eyeS000" is what comes out when no
 * row takes the axis.
 */
#include "case_texts.h"
#include "nomogram/eye_picture.h"

#include <gtest/gtest.h>

using nomogram::ChooseEyePicture;

namespace {

TEST(NomogramEyePicture, DecisionTable)
{
    // One segment and two segments do not share the upper bound near 175: at axis 175.5 a single
    // gives eyeS210, while a pair gives eyeS000 because its last row starts at 176. Axes of 200,
    // 360 or -1 are not wrapped into 0 to 180; they simply match no row.
    const struct {
        int segmentCount;
        const char* arc;
        double axis;
        // With one 160 segment, 0 gives the same picture as 2. With a 210 segment it does not:
        // axis 60 gives eyeS300 for eye 2 but eyeS270 for eye 0, which has no table of its own
        // there.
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

// Every row of the four tables at both of its bounds and just outside them,
// so that a mistyped bound or picture shows.
TEST(NomogramEyePicture, EveryRowAtItsBounds)
{
    struct Row {
        // Both bounds belong to the row.
        double from, to;
        const char* picture;
    };
    // The last parameter is auto because each table passes a lambda of its own type, which fixes
    // everything except the axis.
    const auto check = [](const char* table, std::initializer_list<Row> rows, auto choose) {
        for (const Row& row : rows) {
            // The middle is tried as well as the ends, so row 11 to 45 is asked at 11, 45 and 28.
            for (double axis : {row.from, row.to, (row.from + row.to) / 2})
                EXPECT_EQ(choose(axis), QString::fromLatin1(row.picture)) << table << " axis " << axis;
        }
    };
    // The last row starts at 175.0001 because 175 itself still belongs to the row before, which
    // gives eyeS180.
    check("single, right eye",
          {{0, 10, "eyeS210"},
           {11, 45, "eyeS180"},
           {46, 85, "eyeS150"},
           {86, 90, "eyeS120"},
           {91, 100, "eyeS120"},
           {101, 130, "eyeS150"},
           {131, 175, "eyeS180"},
           {175.0001, 180, "eyeS210"}},
          [](double axis) { return ChooseEyePicture(1, "160", axis, 1, false); });
    // Asked with arc 140 where the right eye used 160, since both arcs read the same rows.
    check("single, other eye",
          {{0, 10, "eyeS210"},
           {11, 45, "eyeS240"},
           {46, 85, "eyeS270"},
           {86, 90, "eyeS300"},
           {91, 100, "eyeS300"},
           {101, 130, "eyeS270"},
           {131, 175, "eyeS240"},
           {175.0001, 180, "eyeS210"}},
          [](double axis) { return ChooseEyePicture(1, "140", axis, 2, false); });
    check("pair",
          {{0, 10, "eyeP000180"},
           {11, 45, "eyeP030210"},
           {46, 85, "eyeP060240"},
           {86, 90, "eyeP090270"},
           {91, 100, "eyeP090270"},
           {101, 130, "eyeP120300"},
           {131, 175, "eyeP150330"},
           {176, 180, "eyeP000180"}},
          [](double axis) { return ChooseEyePicture(2, "160", axis, 0, false); });
    // Below 75 this table has no row and the single-segment picture stands, as with eyeS180 at
    // axis 30 in the test above.
    check("210, right eye", {{75, 89, "eyeS090"}, {90, 134, "eyeS120"}, {135, 169, "eyeS150"}, {170, 180, "eyeS180"}},
          [](double axis) { return ChooseEyePicture(1, "210", axis, 1, false); });
    // This table stops at 105; at 106 the picture is again the single-segment eyeS270.
    check("210, left eye", {{0, 20, "eyeS240"}, {21, 45, "eyeS270"}, {46, 90, "eyeS300"}, {91, 105, "eyeS330"}},
          [](double axis) { return ChooseEyePicture(1, "210", axis, 2, false); });

    // The gaps between rows keep the picture of the pass before.
    for (double gap : {10.5, 45.5, 85.5, 90.5, 100.5, 130.5}) {
        // No earlier pass has set a picture here, so the initial eyeS000 remains.
        EXPECT_EQ(ChooseEyePicture(1, "160", gap, 1, false), "eyeS000") << gap;
        EXPECT_EQ(ChooseEyePicture(2, "160", gap, 1, false), "eyeS000") << gap;
    }
    EXPECT_EQ(ChooseEyePicture(2, "160", 175.5, 1, false), "eyeS000");
    // 134.5 falls between the 210 rows ending at 134 and starting at 135, but inside the single
    // row 131 to 175, whose eyeS180 is kept.
    EXPECT_EQ(ChooseEyePicture(1, "210", 134.5, 1, false), "eyeS180") << "single row 7 stays";
    EXPECT_EQ(ChooseEyePicture(1, "210", 169.5, 1, false), "eyeS180");
    // 20.5 misses the left-eye rows 0 to 20 and 21 to 45, so the single row 11 to 45 decides.
    EXPECT_EQ(ChooseEyePicture(1, "210", 20.5, 2, false), "eyeS240");
    EXPECT_EQ(ChooseEyePicture(1, "210", 105.5, 2, false), "eyeS270");
}

TEST(NomogramEyePicture, ChosenFromTheFinalAxis)
{
    const struct {
        // Only the fields that matter are named. K2 is the larger or equal value in these cases,
        // so AxisK2 is the axis that counts.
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
