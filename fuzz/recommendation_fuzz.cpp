// ComputeRecommendation on arbitrary texts in every field: always a complete
// record.

#include "fuzz_support.h"
#include "nomogram/incision.h"
#include "nomogram/nomogram.h"
#include "platform/core/text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// The three cone names must match the engine's wording exactly. The fuzz target picks one by an
// index from 0 to 2, so that range has to follow the length of this list.
const QStringList kConeTypes{QStringLiteral("OVAL CONES"), QStringLiteral("PELLUCID MARGINAL DEGENERATION"),
                             QStringLiteral("NIPPLE CONES")};
// Arcs are compared as text, so "160" passes while "160.0" or " 160" would count as broken.
const QStringList kArcs{QStringLiteral("140"), QStringLiteral("160"), QStringLiteral("210")};
// Ten eyeS names and six eyeP names. The steps are not even: there is no eyeS030 or eyeS060, so a
// name built from an angle of 30 or 60 fails the check.
const QStringList kEyePictures{QStringLiteral("eyeS000"),    QStringLiteral("eyeS090"),    QStringLiteral("eyeS120"),
                               QStringLiteral("eyeS150"),    QStringLiteral("eyeS180"),    QStringLiteral("eyeS210"),
                               QStringLiteral("eyeS240"),    QStringLiteral("eyeS270"),    QStringLiteral("eyeS300"),
                               QStringLiteral("eyeS330"),    QStringLiteral("eyeP000180"), QStringLiteral("eyeP030210"),
                               QStringLiteral("eyeP060240"), QStringLiteral("eyeP090270"), QStringLiteral("eyeP120300"),
                               QStringLiteral("eyeP150330")};
// Whole texts are compared, so a warning reworded in the engine has to be reworded here too.
const QStringList kWarnings{QStringLiteral("Data Error in Asphericity"), QStringLiteral("Not recommended")};

// Takes at most 40 characters, so that one field cannot use up the bytes meant for the fields
// after it.
QString text(FuzzedDataProvider& provider) { return QString::fromStdString(provider.ConsumeRandomLengthString(40)); }

// Exact comparison is right here: these whole numbers are held exactly in a double, and a
// thickness that was calculated rather than looked up, say 199.99, should fail.
bool isThickness(double value) { return value == 0 || value == 150 || value == 200 || value == 250; }

} // namespace

// Builds one case field by field, runs the engine once and checks the record it returns. A broken
// property aborts inside fuzz::check, so reaching the end means that all of them held.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The provider still answers when the bytes run out, with empty strings and the lowest number
    // of the range, so every field is set even for an empty input; Eye is then the lowest int.
    FuzzedDataProvider provider(data, size);
    RingCase c;
    c.PatientName = text(provider);
    // flgSelect holds 0, 1 or 2; other numbers still must not break the engine.
    c.Eye = provider.ConsumeBool() ? provider.ConsumeIntegralInRange(0, 2) : provider.ConsumeIntegral<int>();
    // A random text seldom spells a cone type, so about half of the inputs take a real one and get
    // past the comparison of names.
    c.ConeType = provider.ConsumeBool() ? kConeTypes[provider.ConsumeIntegralInRange<qsizetype>(0, 2)] : text(provider);
    // The texts are used up in the order of this list; reordering it changes what a stored input
    // means. MiCDbl turns any text into a finite number, so the engine is not given NaN or
    // infinity here.
    for (double* number : {&c.K1, &c.K2, &c.AxisK1, &c.AxisK2, &c.Pachimetry1, &c.Pachimetry2})
        *number = MiCDbl(text(provider));
    // This has to stay the last field: it takes all the bytes that are left, and a text read after
    // it would be empty.
    c.AsphericityText = QString::fromStdString(provider.ConsumeRemainingBytesAsString());

    const RingRecommendation r = ComputeRecommendation(c);
    fuzz::check(r.SegmentCount == 1 || r.SegmentCount == 2, "one or two segments");
    fuzz::check(kArcs.contains(r.Arc), "the arc is 140, 160 or 210");
    fuzz::check(isThickness(r.Thickness1) && isThickness(r.Thickness2), "thicknesses come from the tables");
    fuzz::check(kEyePictures.contains(r.EyePicture), "the eye diagram is one of the sixteen");
    fuzz::check(r.Warnings.size() <= 1, "at most one warning");
    // The test for an empty list comes first because first() must not be called on one.
    fuzz::check(r.Warnings.isEmpty() || kWarnings.contains(r.Warnings.first()), "a warning is one of the two");
    fuzz::check(!r.BestSurgicalText.isEmpty() && !r.UseSegmentText.isEmpty() && !r.UseSegmentDetailText.isEmpty(),
                "every result text is set");
    // Finite numbers are checked before the texts below, which are formatted from them.
    fuzz::check(std::isfinite(r.IncisionAxis) && std::isfinite(r.IncisionDepthManual)
                    && std::isfinite(r.IncisionDepthFemto),
                "the incision is given by finite numbers");
    // U+00BA is the sign the window also puts after the axes typed in. For the depth the final "m"
    // of the unit is enough to show that the text was not cut short.
    fuzz::check(AxisText(r.IncisionAxis).endsWith(QChar(0x00BA)) && DepthText(r.IncisionDepthFemto).endsWith(u"m"),
                "the incision texts are whole");
    return 0;
}
