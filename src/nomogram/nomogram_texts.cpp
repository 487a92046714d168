/*
 * Turns the settled recommendation into its texts, derives the incision axis and the femtosecond
 * depth, and converts numbers between typed, stored and shown form. setResultTexts has to follow
 * the rules, as it copies arc and thicknesses as they stand at the call.
 */
#include "nomogram_steps.h"

#include "nomogram_compare.h"
#include "text.h"

namespace nomogram {

namespace {

// Thicknesses are shown in hundredths of a millimetre.
QString hundredths(double thickness) { return platform::Str(thickness / 10); }

} // namespace

void setResultTexts(RingRecommendation& r)
{
    const QString& a = r.Arc;
    // An arc of 160 with a thickness of 200 puts the number 20 after the slash.
    const QString first = a + u'/' + hundredths(r.Thickness1);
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

// The steeper keratometry's axis, K2's on a tie; never normalised.
double incisionAxis(const RingCase& c, bool isNipple)
{
    if (isNipple && c.Eye == 1)
        return 120;
    if (isNipple && c.Eye == 2)
        return 60;
    // A nipple cone with no eye selected ends up here too.
    return below(c.K2, c.K1) ? c.AxisK1 : c.AxisK2;
}

// Doubling the ceiling restores the pachymetry it was halved from, so the depth is three quarters
// of that: 450 gives a ceiling of 225 and a depth of 337.5.
double femtoDepth(double thicknessCeiling) { return (thicknessCeiling * 2) * 0.75; }

} // namespace nomogram

double MiCDbl(const QString& text)
{
    QString decimalPoint = text;
    decimalPoint.replace(u',', u'.');
    return platform::Val(decimalPoint);
}

QString AxisText(double incisionAxis) { return platform::Str(incisionAxis) + QChar(0x00BA); }

QString DepthText(double depth) { return platform::Str(depth) + QStringLiteral(" \u00B5m"); }
