/*
 * Chooses the diagram name by letting up to three passes overwrite one another: the table for one
 * segment or a pair, then the table for a 210 arc, then the fixed nipple pictures. Each table is
 * searched for the first row whose axis range holds the incision axis. A pass that finds nothing
 * keeps the earlier result, so the order of the passes decides which picture wins.
 */
#include "nomogram/eye_picture.h"

#include "nomogram/nomogram_compare.h"
#include "platform/core/text.h"

#include <span>

namespace nomogram {

namespace {

struct AxisRow {
    double AxisFrom;
    double AxisTo; // included
    const char* Picture;
    const char* OtherEyePicture = nullptr; // single-segment table: any eye but the right one
    bool FromExcluded = false;
};

// Both ends belong to the range unless FromExcluded is set. In the last single-segment row, which
// starts at 175, an axis of 175 does not match but 175.5 does.
bool matches(const AxisRow& row, double axis)
{
    const bool fromOk = row.FromExcluded ? above(axis, row.AxisFrom) : notBelow(axis, row.AxisFrom);
    return fromOk && notAbove(axis, row.AxisTo);
}

// The first matching row decides; no match leaves the picture as it was.
void applyTable(std::span<const AxisRow> table, double axis, bool otherEye, QString& picture)
{
    for (const AxisRow& row : table) {
        if (matches(row, axis)) {
            picture = QLatin1String(otherEye && row.OtherEyePicture ? row.OtherEyePicture : row.Picture);
            return;
        }
    }
}

// clang-format off
const AxisRow kSingleSegment[] = {
    {0, 10, "eyeS210", "eyeS210"},
    {11, 45, "eyeS180", "eyeS240"},
    {46, 85, "eyeS150", "eyeS270"},
    {86, 90, "eyeS120", "eyeS300"},
    {91, 100, "eyeS120", "eyeS300"},
    {101, 130, "eyeS150", "eyeS270"},
    {131, 175, "eyeS180", "eyeS240"},
    {175, 180, "eyeS210", "eyeS210", true},
};
// clang-format on

// clang-format off
const AxisRow kPair[] = {
    {0, 10, "eyeP000180"},
    {11, 45, "eyeP030210"},
    {46, 85, "eyeP060240"},
    {86, 90, "eyeP090270"},
    {91, 100, "eyeP090270"},
    {101, 130, "eyeP120300"},
    {131, 175, "eyeP150330"},
    {176, 180, "eyeP000180"},
};
// clang-format on

const AxisRow kRightEye210[] = {
    {75, 89, "eyeS090"},
    {90, 134, "eyeS120"},
    {135, 169, "eyeS150"},
    {170, 180, "eyeS180"},
};

const AxisRow kLeftEye210[] = {
    {0, 20, "eyeS240"},
    {21, 45, "eyeS270"},
    {46, 90, "eyeS300"},
    {91, 105, "eyeS330"},
};

} // namespace

QString ChooseEyePicture(int segmentCount, const QString& arc, double incisionAxis, int eye, bool isNipple)
{
    // Stays the answer when no later pass applies, for example for an axis above 180 on a cone
    // that is not a nipple.
    QString picture = QStringLiteral("eyeS000");

    // Any eye other than 1, including 0 for none chosen, takes the other-eye column.
    if (segmentCount == 1)
        applyTable(kSingleSegment, incisionAxis, eye != 1, picture);
    else
        applyTable(kPair, incisionAxis, false, picture);

    // The 210 tables do not cover every axis. For one segment in the right eye at axis 60, no row
    // of kRightEye210 fits and "eyeS150" from the first pass remains.
    if (platform::textEquals(arc, QStringLiteral("210"))) {
        if (eye == 1)
            applyTable(kRightEye210, incisionAxis, false, picture);
        else if (eye == 2)
            applyTable(kLeftEye210, incisionAxis, false, picture);
    }

    // Must come last: a right nipple case at axis 120 has "eyeS120" from the 210 table by now and
    // ends as "eyeS150". With no eye chosen the earlier picture stands.
    if (isNipple) {
        if (eye == 1)
            picture = QStringLiteral("eyeS150");
        else if (eye == 2)
            picture = QStringLiteral("eyeS270");
    }
    return picture;
}

} // namespace nomogram
