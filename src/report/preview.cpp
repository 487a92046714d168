/*
 * Builds the report window in a fixed order: the window record first, then the design table's
 * controls in two runs, and only then shows it.
 */
#include "report/preview.h"

#include "report/report_design.h"

namespace report {

Preview::Preview()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    show();
}

void Preview::Layout() { platform::applyWindowRecord(this, kWindowRecord); }

void Preview::CreateControls()
{
    CreateControls0();
    CreateControls1();
}

void Preview::CreateControls0() { platform::createControls(this, reportDesign().first(kFirstRunCount)); }

// Continues at index 30, cmdLeft2, whose parent Canvas1 comes from the first run.
void Preview::CreateControls1() { platform::createControls(this, reportDesign().subspan(kFirstRunCount)); }

} // namespace report

report::Preview* Preview()
{
    return platform::singleInstance<report::Preview>([] { return new report::Preview; }, [](report::Preview*) {});
}
