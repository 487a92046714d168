#pragma once

// The calculator window's look as data: the window record and one design
// record per control, in creation order (which is also the drawing order).

#include "platform/gui/design.h"

#include <QSize>
#include <span>

namespace calculator {

constexpr QSize kDesignSize{785, 740};
inline constexpr platform::WindowRecord kWindowRecord{"Corvane Ring Calculator", kDesignSize};

// The captions of the tab panel's three pages, in order.
QStringList tabCaptions();

std::span<const platform::DesignRecord> calculatorDesign();
// Starts decoding the pictures of the window's controls.
void readPicturesAhead();

} // namespace calculator
