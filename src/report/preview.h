#pragma once

// The report window: the one page of a print, laid out as a window that
// nobody works in. The print fills its value controls by name, draws it into
// a picture and hides it again. Every control is made from the design table
// and reached by its accessor, named like it.

#include "platform/gui/controls.h"
#include "report/report_controls.h"

#include <QWidget>

namespace report {

class Preview : public QWidget {
    Q_OBJECT
public:
    // Makes the window with its layout and controls and shows it; closing it
    // destroys it.
    Preview();

    CORVANE_REPORT_CONTROLS(CORVANE_CONTROL_ACCESSOR)

private:
    void Layout();
    void CreateControls();
    void CreateControls0();
    void CreateControls1();
};

} // namespace report

// The single report window: made (and so shown) at the first request, the
// same one afterwards; a new one once the last was closed.
report::Preview* Preview();
