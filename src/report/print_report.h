#pragma once

class QWidget;

namespace report {

// Prints the result that the calculator window shows on one page: the window
// itself at the page's origin and the report window's picture over it.
// A cancelled print dialog prints nothing and says nothing.
void PrintReport(QWidget* calculatorWindow);

} // namespace report
