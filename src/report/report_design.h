#pragma once

// The report window's look as data: the window record and one design record
// per control, in creation order (which is also the drawing order).

#include "platform/gui/design.h"

#include <QSize>
#include <span>

namespace report {

constexpr QSize kDesignSize{599, 710};
inline constexpr platform::WindowRecord kWindowRecord{"Vista Previa", kDesignSize};

// How many records the first of the two creation runs makes.
constexpr std::size_t kFirstRunCount = 30;

std::span<const platform::DesignRecord> reportDesign();

} // namespace report
