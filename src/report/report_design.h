#pragma once

// The report window's look as data: the window record and one design record
// per control, in creation order (which is also the drawing order).

#include "controls.h"

#include <QSize>
#include <span>

namespace report {

constexpr QSize kDesignSize{599, 710};
constexpr QSize kMinimumSize{64, 64};
constexpr QSize kMaximumSize{32000, 32000};
inline constexpr const char* kDesignTitle = "Vista Previa";

// How many records the first of the two creation runs makes.
constexpr std::size_t kFirstRunCount = 30;

std::span<const platform::DesignRecord> reportDesign();

} // namespace report
