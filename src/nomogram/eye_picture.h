#pragma once

// The eye diagram that shows where the segments go.

#include <QString>

namespace nomogram {

// The name of one of the 16 eye diagrams, from four axis tables in three passes.
QString ChooseEyePicture(int segmentCount, const QString& arc, double incisionAxis, int eye, bool isNipple);

} // namespace nomogram
