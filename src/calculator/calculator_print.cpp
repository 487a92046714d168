/*
 * Hands the window to the report code when printing is asked for.
 */
#include "calculator/calculator_window.h"

#include "report/print_report.h"

namespace calculator {

void CorvaneRingsCalculator::cmdImprimir_Action() { report::PrintReport(this); }

} // namespace calculator
