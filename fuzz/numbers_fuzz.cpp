// MiCDbl, Val and CDbl on arbitrary text, read both as UTF-8 and as raw UTF-16
// code units: always a finite number, and a "," reads like a "." wherever the
// decimal comma is accepted.

#include "fuzz_support.h"
#include "platform/core/text.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void checkText(const QString& text)
{
    const double val = platform::Val(text);
    const double cdbl = platform::CDbl(text);
    const double mi = MiCDbl(text);
    fuzz::check(std::isfinite(val) && std::isfinite(cdbl) && std::isfinite(mi), "a number read is finite");
    fuzz::check(cdbl == mi, "CDbl and MiCDbl read a decimal comma alike");
    if (!text.contains(u','))
        fuzz::check(val == cdbl, "without a comma CDbl is Val");

    platform::toInt32(val);
    platform::Round(val);
    // Str keeps seven significant digits, and reads back to within them.
    const double again = platform::Val(platform::Str(val));
    fuzz::check(std::isfinite(again), "the text of a number reads back finite");
    if (std::abs(val) >= DBL_MIN)
        fuzz::check(std::abs(again - val) <= 5e-7 * std::abs(val), "the text of a number reads back close to it");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkText(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QString units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    checkText(units);
    return 0;
}
