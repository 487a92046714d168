/*
 * Derives the incision's axis and femtosecond depth from the case and formats both for display.
 */
#include "nomogram/incision.h"

#include "nomogram/nomogram_compare.h"
#include "platform/core/text.h"

namespace nomogram {

// A nipple cone with a chosen eye has a fixed axis; without one the keratometry decides, so K1 46
// and K2 43 give AxisK1.
double incisionAxis(const RingCase& c, bool isNipple)
{
    if (isNipple && c.Eye == 1)
        return 120;
    if (isNipple && c.Eye == 2)
        return 60;
    return below(c.K2, c.K1) ? c.AxisK1 : c.AxisK2;
}

// Doubling undoes the halving in the ceiling: 250 stands for a pachymetry of 500 and gives 375.
double femtoDepth(double thicknessCeiling) { return (thicknessCeiling * 2) * 0.75; }

} // namespace nomogram

QString AxisText(double incisionAxis) { return platform::Str(incisionAxis) + QChar(0x00BA); }

QString DepthText(double depth) { return platform::Str(depth) + QStringLiteral(" \u00B5m"); }
