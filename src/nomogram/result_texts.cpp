/*
 * Builds the texts from the arc, the thicknesses and the segment count already in the
 * recommendation, so those must be set before the call.
 */
#include "nomogram/result_texts.h"

#include "platform/core/text.h"

namespace nomogram {

namespace {

// Thicknesses are shown in hundredths of a millimetre.
QString hundredths(double thickness) { return platform::Str(thickness / 10); }

} // namespace

void setResultTexts(RingRecommendation& r)
{
    const QString& a = r.Arc;
    const QString first = a + u'/' + hundredths(r.Thickness1);
    // Any count other than 1 takes the two-segment branch, which also reads Thickness2. A
    // thickness of 150 is passed on for display as 15.
    if (r.SegmentCount == 1) {
        r.BestSurgicalText = QStringLiteral("one segment: ") + first;
        r.UseSegmentDetailText = QStringLiteral("KVS. ") + first + u'.';
        r.UseSegmentText = QStringLiteral("Use one segment");
    } else {
        const QString second = a + u'/' + hundredths(r.Thickness2);
        r.BestSurgicalText = QStringLiteral("two segments: ") + first + QStringLiteral(", ") + second;
        r.UseSegmentDetailText = QStringLiteral("KVS. ") + first + QStringLiteral(" , KVS.") + second + u'.';
        r.UseSegmentText = QStringLiteral("Use two segments");
    }
}

} // namespace nomogram
