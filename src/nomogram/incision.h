#pragma once

// The incision: its axis, its femtosecond-laser depth, and the one form in
// which an axis and a depth are shown.

#include "nomogram/nomogram.h"

#include <QString>

namespace nomogram {

// The steeper keratometry's axis, K2's on a tie; never normalised.
double incisionAxis(const RingCase& c, bool isNipple);
double femtoDepth(double thicknessCeiling);

} // namespace nomogram

QString AxisText(double incisionAxis);
QString DepthText(double depth);
