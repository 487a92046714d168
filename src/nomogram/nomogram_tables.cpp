/*
 * Holds the four constant tables of the nomogram and finds the row that a number falls in. The
 * searches walk a table from its first row and stop at the first match, so row order decides where
 * two bands touch. The result is one more than the array index.
 */
#include "nomogram/nomogram_tables.h"

#include "nomogram/nomogram_compare.h"
#include "platform/core/text.h"

namespace nomogram {

const std::array<CorrelationQxKmRow, 9> eCorrelationQxKm{{
    {39, 42, 0.29},
    {42, 44, -0.42},
    {44, 46, -0.48},
    {46, 48, -0.69},
    {48, 50, -0.97},
    {50, 52, -1.12},
    {52, 54, -1.18},
    {54, 56, -1.36},
    {56, 9999, -1.59},
}};

const std::array<SingleSegmentRow, 3> eQyK_SingleSegments{{
    {.Thickness = 150, .KEffect = 0.78, .QMax = -0.07, .QMin = -0.19},
    {.Thickness = 200, .KEffect = 1.82, .QMax = -0.19, .QMin = -0.32},
    {.Thickness = 250, .KEffect = 2.74, .QMax = -0.33, .QMin = -0.45},
}};

const std::array<PairedSegmentRow, 6> eQyK_PairedSegments{{
    {.Thickness1 = 150, .Thickness2 = 150, .KEffect = 3.4, .QMax = -0.46, .QMin = -0.64},
    {.Thickness1 = 150, .Thickness2 = 200, .KEffect = 4.35, .QMax = -0.65, .QMin = -0.76},
    {.Thickness1 = 150, .Thickness2 = 250, .KEffect = 3.86, .QMax = -0.77, .QMin = -0.82},
    {.Thickness1 = 200, .Thickness2 = 200, .KEffect = 5.65, .QMax = -0.83, .QMin = -0.92},
    {.Thickness1 = 250, .Thickness2 = 250, .KEffect = 5.3, .QMax = -0.93, .QMin = -0.99},
    {.Thickness1 = 200, .Thickness2 = 250, .KEffect = 6.27, .QMax = -1.0, .QMin = -9999.0},
}};

// Here From is the lower end and To the upper, and the rows run from the highest band down.
const std::array<NippleSegmentRow, 4> eNipple_Segments{{
    {-2.5, 99999.0, 150.0},
    {-4.0, -2.75, 200.0},
    {-5.75, -4.25, 250.0},
    {-99999.0, -6.0, 300.0},
}};

std::optional<int> FindCorrelationRow(double km)
{
    for (std::size_t i = 0; i < eCorrelationQxKm.size(); ++i) {
        const CorrelationQxKmRow& row = eCorrelationQxKm[i];
        // A km of 45 fails rows 1 and 2 and gives 3; one under 39 or from 9999 up ends in nullopt.
        if (notBelow(km, static_cast<double>(row.KmFrom)) && below(km, static_cast<double>(row.KmTo)))
            return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

int FindSingleSegmentRow(double adjustedQ)
{
    // The last row also takes every value that the first two do not.
    for (std::size_t i = 0; i + 1 < eQyK_SingleSegments.size(); ++i) {
        // -0.19 is a limit of rows 1 and 2; row 1 is tried first and wins.
        const SingleSegmentRow& row = eQyK_SingleSegments[i];
        if (notBelow(adjustedQ, row.QMin) && notAbove(adjustedQ, row.QMax))
            return static_cast<int>(i) + 1;
    }
    return static_cast<int>(eQyK_SingleSegments.size());
}

int FindPairedSegmentRow(double adjustedQ)
{
    // The row limits get the same rounding, so equal thousandths compare equal: -0.6404 becomes
    // -0.64 and still falls in row 1.
    const double q = Redondear(adjustedQ);
    for (std::size_t i = 0; i + 1 < eQyK_PairedSegments.size(); ++i) {
        const PairedSegmentRow& row = eQyK_PairedSegments[i];
        if (notBelow(q, Redondear(row.QMin)) && notAbove(q, Redondear(row.QMax)))
            return static_cast<int>(i) + 1;
    }
    // Reached by a value that none of the first five rows takes; the limits of row 6 itself are
    // not consulted.
    return static_cast<int>(eQyK_PairedSegments.size());
}

double Redondear(double value) { return platform::Round(value * 1000) / 1000; }

} // namespace nomogram
