/*
 * Holds the report window as a constant table whose records describe a control's kind, name, place
 * and starting content, and hands it out as a span. Preview makes the controls from it in two runs
 * split at kFirstRunCount, and PrintReport then overwrites the content of those that its copy
 * table names. Names tie these parts together, so a renamed record must be renamed in
 * CORVANE_REPORT_CONTROLS too, and in the copy table if it is listed there. A record that names a
 * parent stands after that parent. Sample values such as 20º stay on the page when nothing is
 * copied over them.
 */
#include "report/report_design.h"

#include "shell/pictures.h"

namespace report {

namespace {

using platform::DesignRecord;
using platform::Kind;
using platform::kWhite;
using platform::kYellow;
using platform::Lock;

// The report keeps its own wording and line breaks, unlike the result page's.
constexpr const char* kDisclaimer =
    "The Nomogram is only a general guide. The post operatory expected data are based\r"
    "on statistics analysis. You have ve to look closely at this eye individual feature to make your \r"
    "personal adjustment. Using this guide, you agree that you are the only doctor \r"
    "responsible for the results after the surgery. Corvanex does not retain\r"
    "any patient data. Please print a copy of the final output for your records.\r";

// Each \r marks a line break, so this text has three lines, and StaticText19 sets multiline and a
// height of 51, or 17 pixels a line. A fourth line needs a taller record: the label now ends at 48
// + 51 = 99, and Rectangle5 at 13 + 122 = 135. kDisclaimer has less room: its label ends at 625 +
// 77 = 702, exactly where Canvas1 ends (145 + 557). These sums hold because positions count from
// the window, not from the parent: StaticText5 at top 385 lies 9 pixels into Rectangle2, which
// starts at 376 and is only 29 high.
constexpr const char* kContact = "Corvanex\r14 Harbour Street, Valmont\rwww.corvanex.example";

// clang-format off
constexpr DesignRecord kDesign[] = {
    // Header band.
    {.name = "Rectangle5", .kind = Kind::Rectangle, .left = 23, .top = 13, .width = 556, .height = 122},
    {.name = "StaticText18", .kind = Kind::Label, .left = 26, .top = 22, .width = 131, .height = 20,
     .parent = "Rectangle5", .text = "Corvane Ring", .bold = true, .textSize = 14, .textColour = kYellow},
    {.name = "StaticText19", .kind = Kind::Label, .left = 26, .top = 48, .width = 186, .height = 51,
     .parent = "Rectangle5", .text = kContact, .bold = true, .textColour = kWhite, .multiline = true},
    {.name = "StaticText17", .kind = Kind::Label, .left = 157, .top = 97, .width = 296, .height = 31,
     .parent = "Rectangle5", .text = "Corvane Ring Calculator", .bold = true, .textSize = 20,
     .textColour = kWhite, .centred = true},
    {.name = "Canvas2", .kind = Kind::Canvas, .left = 244, .top = 22, .width = 116, .height = 72,
     .parent = "Rectangle5", .picture = logo},

    // Body panel; every later control lies on it or on one of its bands.
    {.name = "Canvas1", .kind = Kind::Canvas, .left = 18, .top = 145, .width = 561, .height = 557,
     .lock = Lock::None},
    {.name = "lblIncisionDepthFemto", .kind = Kind::Label, .left = 49, .top = 576, .width = 186, .height = 20,
     .parent = "Canvas1", .text = " The correct incision depth is:"},
    {.name = "lblIncisionDepthFemtoDetalle", .kind = Kind::Label, .left = 244, .top = 576, .width = 68,
     .height = 20, .parent = "Canvas1", .text = "400.00 µm", .bold = true, .opaque = true},
    {.name = "lblIncisionFemtoDetalle", .kind = Kind::Label, .left = 217, .top = 554, .width = 39, .height = 20,
     .parent = "Canvas1", .text = "20º", .bold = true, .opaque = true},
    {.name = "lblIncisionFemto", .kind = Kind::Label, .left = 49, .top = 554, .width = 163, .height = 20,
     .parent = "Canvas1", .text = "The incision must be at "},
    {.name = "lblBestSurgical111", .kind = Kind::Label, .left = 49, .top = 530, .width = 115, .height = 20,
     .parent = "Canvas1", .text = "Outer diameter:"},
    {.name = "lblBestSurgicalDetalle111", .kind = Kind::Label, .left = 176, .top = 530, .width = 80,
     .height = 20, .parent = "Canvas1", .text = "5,8 mm", .bold = true, .opaque = true},
    {.name = "lblBestSurgicalDetalle12", .kind = Kind::Label, .left = 176, .top = 508, .width = 80, .height = 20,
     .parent = "Canvas1", .text = "5,1 mm", .bold = true, .opaque = true},
    {.name = "lblBestSurgical112", .kind = Kind::Label, .left = 49, .top = 508, .width = 115, .height = 20,
     .parent = "Canvas1", .text = "Inner diameter:"},
    {.name = "lblBestSurgical121", .kind = Kind::Label, .left = 49, .top = 486, .width = 132, .height = 20,
     .parent = "Canvas1", .text = "FEMTO", .bold = true},
    {.name = "lblIncisionDepthManual", .kind = Kind::Label, .left = 49, .top = 461, .width = 169, .height = 20,
     .parent = "Canvas1", .text = " The correct incision depth is:"},
    {.name = "lblIncisionDepthManualDetalle", .kind = Kind::Label, .left = 230, .top = 461, .width = 68,
     .height = 20, .parent = "Canvas1", .text = "400.00 µm", .bold = true, .opaque = true},
    {.name = "lblIncisionManualDetalle", .kind = Kind::Label, .left = 217, .top = 439, .width = 55, .height = 20,
     .parent = "Canvas1", .text = "20º", .bold = true, .opaque = true},
    {.name = "lblIncisionManual", .kind = Kind::Label, .left = 49, .top = 439, .width = 163, .height = 20,
     .parent = "Canvas1", .text = "The incision must be at "},
    {.name = "lblBestSurgical12", .kind = Kind::Label, .left = 49, .top = 417, .width = 132, .height = 20,
     .parent = "Canvas1", .text = "MANUAL", .bold = true},
    {.name = "imgOjo", .kind = Kind::ImageWell, .left = 319, .top = 376, .width = 238, .height = 220,
     .parent = "Canvas1", .picture = eyeS240},
    {.name = "Rectangle2", .kind = Kind::Rectangle, .left = 34, .top = 376, .width = 523, .height = 29,
     .parent = "Canvas1"},
    {.name = "StaticText5", .kind = Kind::Label, .left = 49, .top = 385, .width = 132, .height = 20,
     .parent = "Rectangle2", .text = "INCISION", .bold = true},
    {.name = "lblUseSegment", .kind = Kind::Label, .left = 49, .top = 355, .width = 123, .height = 20,
     .parent = "Canvas1", .text = "Use two segments:"},
    {.name = "lblUseSegmentDetalle", .kind = Kind::Label, .left = 176, .top = 355, .width = 250, .height = 20,
     .parent = "Canvas1", .text = "KVS. 160/15 , KVS.160/15.", .opaque = true},
    {.name = "lblBestSurgicalDetalle", .kind = Kind::Label, .left = 324, .top = 334, .width = 194, .height = 20,
     .parent = "Canvas1", .text = "two segments: 15, 15 ", .bold = true, .opaque = true},
    {.name = "lblBestSurgical", .kind = Kind::Label, .left = 49, .top = 334, .width = 258, .height = 20,
     .parent = "Canvas1", .text = "The best surgical strategy to this case is use"},
    {.name = "StaticText6", .kind = Kind::Label, .left = 52, .top = 302, .width = 96, .height = 20,
     .parent = "Canvas1", .text = "CORVANE RING", .bold = true},
    {.name = "Rectangle3", .kind = Kind::Rectangle, .left = 34, .top = 293, .width = 523, .height = 29,
     .parent = "Canvas1"},
    {.name = "StaticText7", .kind = Kind::Label, .left = 52, .top = 302, .width = 166, .height = 20,
     .parent = "Rectangle3", .text = "CORVANE RING", .bold = true},

    // Second run: the patient, the keratometry, the eye indicators, the warning.
    {.name = "cmdLeft2", .kind = Kind::BevelButton, .left = 324, .top = 200, .width = 77, .height = 91,
     .parent = "Canvas1", .text = "Left", .picture = eyeLeft},
    {.name = "cmdRight2", .kind = Kind::BevelButton, .left = 230, .top = 200, .width = 77, .height = 91,
     .parent = "Canvas1", .text = "Right", .picture = eyeRight},
    {.name = "StaticText8", .kind = Kind::Label, .left = 49, .top = 271, .width = 24, .height = 20,
     .parent = "Canvas1", .text = "K2"},
    {.name = "lblK2", .kind = Kind::Label, .left = 81, .top = 271, .width = 46, .height = 20, .parent = "Canvas1",
     .text = "K2", .bold = true, .opaque = true},
    {.name = "StaticText9", .kind = Kind::Label, .left = 139, .top = 271, .width = 24, .height = 20,
     .parent = "Canvas1", .text = "Axis"},
    {.name = "lblAxis2", .kind = Kind::Label, .left = 171, .top = 271, .width = 41, .height = 20,
     .parent = "Canvas1", .text = "A2", .bold = true, .opaque = true},
    {.name = "lblAxis1", .kind = Kind::Label, .left = 171, .top = 251, .width = 41, .height = 20,
     .parent = "Canvas1", .text = "A1", .bold = true, .opaque = true},
    {.name = "StaticText10", .kind = Kind::Label, .left = 139, .top = 251, .width = 24, .height = 20,
     .parent = "Canvas1", .text = "Axis"},
    {.name = "lblK1", .kind = Kind::Label, .left = 81, .top = 251, .width = 46, .height = 20, .parent = "Canvas1",
     .text = "K1", .bold = true, .opaque = true},
    {.name = "StaticText11", .kind = Kind::Label, .left = 49, .top = 251, .width = 24, .height = 20,
     .parent = "Canvas1", .text = "K1"},
    {.name = "StaticText12", .kind = Kind::Label, .left = 49, .top = 230, .width = 156, .height = 20,
     .parent = "Canvas1", .text = "KERATOMETRY", .bold = true},
    {.name = "lblPaciente", .kind = Kind::Label, .left = 117, .top = 209, .width = 108, .height = 20,
     .parent = "Canvas1", .text = "Paciente", .opaque = true},
    {.name = "StaticText13", .kind = Kind::Label, .left = 49, .top = 209, .width = 64, .height = 20,
     .parent = "Canvas1", .text = "PATIENT", .bold = true},
    {.name = "Rectangle4", .kind = Kind::Rectangle, .left = 34, .top = 168, .width = 523, .height = 29,
     .parent = "Canvas1"},
    {.name = "StaticText14", .kind = Kind::Label, .left = 58, .top = 174, .width = 96, .height = 20,
     .parent = "Rectangle4", .text = "PATIENT", .bold = true},
    {.name = "lblType", .kind = Kind::Label, .left = 259, .top = 172, .width = 183, .height = 20,
     .parent = "Rectangle4", .text = "type", .opaque = true},
    {.name = "StaticText20", .kind = Kind::Label, .left = 201, .top = 173, .width = 71, .height = 20,
     .parent = "Rectangle4", .text = "TYPE", .bold = true},
    {.name = "Rectangle1", .kind = Kind::Rectangle, .left = 34, .top = 597, .width = 523, .height = 29,
     .parent = "Canvas1"},
    {.name = "StaticText2", .kind = Kind::Label, .left = 49, .top = 603, .width = 223, .height = 20,
     .parent = "Rectangle1", .text = "WARNING", .bold = true},
    {.name = "lblIncisionDepthFemto2", .kind = Kind::Label, .left = 324, .top = 595, .width = 231, .height = 29,
     .parent = "Rectangle1", .text = "This drawing is a general guide and can different in unusual cases.",
     .multiline = true},
    {.name = "lblIncisionDepthFemto1", .kind = Kind::Label, .left = 40, .top = 625, .width = 511, .height = 77,
     .parent = "Canvas1", .text = kDisclaimer, .multiline = true},
};
// clang-format on

static_assert(std::size(kDesign) == 51);
// Preview calls first(30) and subspan(30), which are undefined for a count beyond the span; with
// 51 records they give runs of 30 and 21. The strict comparison also keeps the second run from
// being empty. It does not see where the split falls: a record added before cmdLeft2 pushes
// StaticText7 to index 30, and so into the second run, unless kFirstRunCount grows to 31. The
// total of 51 changes with the table and with CORVANE_REPORT_CONTROLS, which lists the same names
// in the same order. Only the number is checked here, so two swapped records still compile.
static_assert(kFirstRunCount < std::size(kDesign));

} // namespace

// The span points at kDesign, which has static storage, so callers may keep it or slices of it for
// the whole run, and a call copies no records. The elements are const: a control's later changes,
// such as a copied caption, never reach the table, and a window made anew starts from the same
// design. The order is part of the result. Index 0 is Rectangle5, index 5 is Canvas1, index 29 is
// StaticText7 and index 30 is cmdLeft2. When moving a record, keep a band ahead of what lies on
// it, as Rectangle4 comes before StaticText14, lblType and StaticText20, which name it as parent.
std::span<const DesignRecord> reportDesign() { return kDesign; }

} // namespace report
