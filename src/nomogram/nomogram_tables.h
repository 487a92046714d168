#pragma once

// The nomogram's constant tables and the searches in them. Rows are numbered
// from 1, as the searches report them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace nomogram {

struct CorrelationQxKmRow {
    std::int32_t KmFrom; // included
    std::int32_t KmTo;   // excluded
    double Q;
};

struct SingleSegmentRow {
    std::int32_t Thickness;
    std::array<std::byte, 8> Reserved{};
    double KEffect; // not read by any step
    double QMax;    // included
    double QMin;    // included
};

struct PairedSegmentRow {
    std::int32_t Thickness1;
    std::int32_t Thickness2; // the one held against the thickness ceiling
    std::array<std::byte, 8> Reserved{};
    double KEffect; // not read by any step
    double QMax;    // included
    double QMin;    // included
};

// Nipple-cone bands; rule 4 uses fixed thresholds of its own instead.
struct NippleSegmentRow {
    double From;
    double To;
    double Thickness;
};

extern const std::array<CorrelationQxKmRow, 9> eCorrelationQxKm;
extern const std::array<SingleSegmentRow, 3> eQyK_SingleSegments;
extern const std::array<PairedSegmentRow, 6> eQyK_PairedSegments;
extern const std::array<NippleSegmentRow, 4> eNipple_Segments;

// The band of eCorrelationQxKm holding km, if any.
std::optional<int> FindCorrelationRow(double km);
// Always a row of eQyK_SingleSegments, 1 to 3.
int FindSingleSegmentRow(double adjustedQ);
// Always a row of eQyK_PairedSegments, 1 to 6; compares at three decimals.
int FindPairedSegmentRow(double adjustedQ);
// Three decimals, halves away from zero.
double Redondear(double value);

} // namespace nomogram
