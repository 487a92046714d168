/*
 * Builds the report window from the design table and keeps one shared instance of it; the window
 * record is applied first, then the controls are made in two runs, and the accessors find them by
 * name.
 */
#include "preview.h"

#include "report_design.h"

#include <QPointer>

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

void Preview::CreateControls1() { platform::createControls(this, reportDesign().subspan(kFirstRunCount)); }

#define CORVANE_ACCESSOR(name, type)                           \
    platform::type* Preview::name() const                      \
    {                                                          \
        return platform::control<platform::type>(this, #name); \
    }
CORVANE_REPORT_CONTROLS(CORVANE_ACCESSOR)
#undef CORVANE_ACCESSOR

} // namespace report

report::Preview* Preview()
{
    // QPointer turns null when WA_DeleteOnClose destroys the window, so the next call makes a new
    // one instead of returning a dangling pointer.
    static QPointer<report::Preview> instance;
    if (!instance)
        instance = new report::Preview;
    return instance;
}
