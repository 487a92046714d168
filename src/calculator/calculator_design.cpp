/*
 * Describes the calculator window as constant data: one record for each control, with its place,
 * parent, page, text and picture, in the order of creation. The window's code gets the table
 * through calculatorDesign and the page titles through tabCaptions, while readPicturesAhead takes
 * from the same table the pictures to decode early, so a picture changed in a record changes in
 * both uses. A parent is given by name, and its record stands before those of its children.
 * Records without a page belong to the window level. The table cannot change at run time and is
 * shared by all callers.
 */
#include "calculator/calculator_design.h"

#include "shell/pictures.h"

#include <QStringList>

namespace calculator {

namespace {

using platform::DesignRecord;
using platform::kBandColour;
using platform::Kind;
using platform::kWhite;
using platform::kYellow;
using platform::Lock;

// Captions on the input pages are written in the bands' colour.
constexpr std::uint32_t kCaption = kBandColour;

// The adjacent literals join into one string, so a missing \r at the end of a row would run two
// sentences together. It is constexpr because the constexpr table below points to it. The text is
// shown by the multiline label lblIncisionDepthFemto1 on page 3. That label starts at 638 and is
// 81 high, so it ends at 719, exactly where TabP ends (144 + 575). Five rows in 81 pixels leave
// about 16 for each; a further row needs room made above it, not below.
constexpr const char* kDisclaimer =
    "The Nomogram is only a general guide. The post operatory expected data are based on statistics analysis. \r"
    "You have to look closely at this eye individual feature to make your personal adjustment. \r"
    "Using this guide, you agree that you are the only doctor responsible for the results after the surgery.\r"
    "Corvanex does not retain any patient data.\r"
    "Please print a copy of the final output for your records.\r";

// clang-format off
constexpr DesignRecord kDesign[] = {
    // Header and background, window level.
    {.name = "imgCabecera", .kind = Kind::ImageWell, .left = 0, .top = 0, .width = 779, .height = 145,
     .picture = fondoCabecera2},
    {.name = "StaticText1", .kind = Kind::Label, .left = 34, .top = 27, .width = 129, .height = 20,
     .parent = "imgCabecera", .text = "Corvane Ring", .bold = true, .textSize = 14, .textColour = kYellow},
    {.name = "StaticText2", .kind = Kind::Label, .left = 34, .top = 53, .width = 184, .height = 51,
     .parent = "imgCabecera", .text = "Corvanex\nRing Systems\nwww.corvanex.example", .bold = true,
     .textColour = kWhite, .multiline = true},
    {.name = "StaticText5", .kind = Kind::Label, .left = 248, .top = 101, .width = 283, .height = 31,
     .parent = "imgCabecera", .text = "Corvane Ring Calculator", .bold = true, .textSize = 20,
     .textColour = kWhite, .centred = true},
    {.name = "ImageWell3", .kind = Kind::ImageWell, .left = 0, .top = 144, .width = 779, .height = 596,
     .picture = fondo1},
    {.name = "BevelButton1", .kind = Kind::BevelButton, .left = 722, .top = 638, .width = 43, .height = 49,
     .parent = "ImageWell3", .picture = Cancel1, .iconAlignment = 1},
    {.name = "TabP", .kind = Kind::TabPanel, .left = 0, .top = 144, .width = 701, .height = 575,
     .parent = "ImageWell3"},

    // Pages 1 and 2, interleaved as they are created.
    {.name = "StaticText21", .kind = Kind::Label, .left = 175, .top = 332, .width = 84, .height = 20,
     .parent = "TabP", .page = 1, .text = "Patient Name", .textColour = kCaption},
    {.name = "StaticText6", .kind = Kind::Label, .left = 175, .top = 300, .width = 84, .height = 20,
     .parent = "TabP", .page = 1, .text = "Type", .textColour = kCaption},
    {.name = "CmbBowties", .kind = Kind::ComboBox, .left = 264, .top = 299, .width = 166, .height = 20,
     .parent = "TabP", .page = 1, .tabIndex = 1},
    {.name = "txtName", .kind = Kind::TextField, .left = 264, .top = 332, .width = 166, .height = 22,
     .parent = "TabP", .page = 1, .tabIndex = 2},
    {.name = "StaticText20", .kind = Kind::Label, .left = 88, .top = 274, .width = 41, .height = 20,
     .parent = "TabP", .page = 2, .text = "Power", .textColour = kCaption},
    {.name = "StaticText14", .kind = Kind::Label, .left = 88, .top = 301, .width = 23, .height = 20,
     .parent = "TabP", .page = 2, .text = "K2", .bold = true, .textColour = kCaption},
    {.name = "txtK2", .kind = Kind::TextField, .left = 123, .top = 300, .width = 41, .height = 22,
     .parent = "TabP", .page = 2, .tabIndex = 3},
    {.name = "StaticText15", .kind = Kind::Label, .left = 175, .top = 301, .width = 23, .height = 20,
     .parent = "TabP", .page = 2, .text = "D", .textColour = kCaption},
    {.name = "txtAxisK2", .kind = Kind::TextField, .left = 210, .top = 300, .width = 41, .height = 22,
     .parent = "TabP", .page = 2, .tabIndex = 4},
    {.name = "StaticText18", .kind = Kind::Label, .left = 263, .top = 298, .width = 23, .height = 20,
     .parent = "TabP", .page = 2, .text = "º", .textColour = kCaption},
    {.name = "StaticText17", .kind = Kind::Label, .left = 263, .top = 249, .width = 23, .height = 20,
     .parent = "TabP", .page = 2, .text = "º", .textColour = kCaption},
    {.name = "txtAxisK1", .kind = Kind::TextField, .left = 210, .top = 248, .width = 41, .height = 22,
     .parent = "TabP", .page = 2, .tabIndex = 2},
    {.name = "StaticText16", .kind = Kind::Label, .left = 175, .top = 249, .width = 23, .height = 20,
     .parent = "TabP", .page = 2, .text = "D", .textColour = kCaption},
    {.name = "txtK1", .kind = Kind::TextField, .left = 122, .top = 248, .width = 41, .height = 22,
     .parent = "TabP", .page = 2, .tabIndex = 1},
    {.name = "StaticText13", .kind = Kind::Label, .left = 88, .top = 249, .width = 23, .height = 20,
     .parent = "TabP", .page = 2, .text = "K1", .bold = true, .textColour = kCaption},
    {.name = "StaticText19", .kind = Kind::Label, .left = 88, .top = 225, .width = 41, .height = 20,
     .parent = "TabP", .page = 2, .text = "Power", .textColour = kCaption},
    {.name = "Rectangle1", .kind = Kind::Rectangle, .left = 11, .top = 183, .width = 675, .height = 29,
     .parent = "TabP", .page = 2},
    {.name = "StaticText10", .kind = Kind::Label, .left = 62, .top = 192, .width = 96, .height = 20,
     .parent = "Rectangle1", .page = 2, .text = "KERATOMETRY", .bold = true},
    {.name = "StaticText27", .kind = Kind::Label, .left = 210, .top = 224, .width = 41, .height = 20,
     .parent = "TabP", .page = 2, .text = "Axis", .textColour = kCaption},
    {.name = "StaticText28", .kind = Kind::Label, .left = 210, .top = 273, .width = 41, .height = 20,
     .parent = "TabP", .page = 2, .text = "Axis", .textColour = kCaption},
    {.name = "cmdSiguiente", .kind = Kind::BevelButton, .left = 524, .top = 511, .width = 81, .height = 106,
     .parent = "TabP", .page = 1, .text = "&NEXT", .picture = ArrowRight, .tabIndex = 5, .iconAlignment = 1},
    {.name = "cmdProcesar", .kind = Kind::BevelButton, .left = 596, .top = 541, .width = 81, .height = 100,
     .parent = "TabP", .page = 2, .text = "&CALCULATE", .picture = ProcessAccept, .tabIndex = 17,
     .lock = Lock::None, .iconAlignment = 1},

    // Page 3, with the remaining input controls created in between.
    {.name = "Rectangle4", .kind = Kind::Rectangle, .left = 0, .top = 180, .width = 701, .height = 29,
     .parent = "TabP", .page = 3},
    {.name = "StaticText29", .kind = Kind::Label, .left = 24, .top = 186, .width = 96, .height = 20,
     .parent = "Rectangle4", .page = 3, .text = "PATIENT", .bold = true},
    {.name = "StaticText47", .kind = Kind::Label, .left = 183, .top = 186, .width = 71, .height = 20,
     .parent = "Rectangle4", .page = 3, .text = "TYPE", .bold = true},
    {.name = "lblType", .kind = Kind::Label, .left = 258, .top = 185, .width = 183, .height = 20,
     .parent = "Rectangle4", .page = 3, .text = "type", .opaque = true},
    {.name = "StaticText30", .kind = Kind::Label, .left = 15, .top = 221, .width = 56, .height = 20,
     .parent = "TabP", .page = 3, .text = "PATIENT", .bold = true},
    {.name = "lblPaciente", .kind = Kind::Label, .left = 83, .top = 221, .width = 100, .height = 20,
     .parent = "TabP", .page = 3, .text = "Paciente", .opaque = true},
    {.name = "StaticText31", .kind = Kind::Label, .left = 15, .top = 242, .width = 141, .height = 20,
     .parent = "TabP", .page = 3, .text = "KERATOMETRY", .bold = true},
    {.name = "StaticText32", .kind = Kind::Label, .left = 15, .top = 263, .width = 24, .height = 20,
     .parent = "TabP", .page = 3, .text = "K1"},
    {.name = "lblK1", .kind = Kind::Label, .left = 47, .top = 263, .width = 52, .height = 20,
     .parent = "TabP", .page = 3, .text = "K1", .bold = true, .opaque = true},
    {.name = "StaticText33", .kind = Kind::Label, .left = 15, .top = 283, .width = 24, .height = 20,
     .parent = "TabP", .page = 3, .text = "K2"},
    {.name = "lblK2", .kind = Kind::Label, .left = 47, .top = 283, .width = 52, .height = 20,
     .parent = "TabP", .page = 3, .text = "K2", .bold = true, .opaque = true},
    {.name = "lblAxis2", .kind = Kind::Label, .left = 136, .top = 283, .width = 41, .height = 20,
     .parent = "TabP", .page = 3, .text = "A2", .bold = true, .opaque = true},
    {.name = "StaticText34", .kind = Kind::Label, .left = 104, .top = 283, .width = 24, .height = 20,
     .parent = "TabP", .page = 3, .text = "Axis"},
    {.name = "StaticText35", .kind = Kind::Label, .left = 104, .top = 263, .width = 24, .height = 20,
     .parent = "TabP", .page = 3, .text = "Axis"},
    {.name = "lblAxis1", .kind = Kind::Label, .left = 136, .top = 263, .width = 41, .height = 20,
     .parent = "TabP", .page = 3, .text = "A1", .bold = true, .opaque = true},
    {.name = "Rectangle5", .kind = Kind::Rectangle, .left = 0, .top = 305, .width = 701, .height = 29,
     .parent = "TabP", .page = 3},
    {.name = "StaticText36", .kind = Kind::Label, .left = 18, .top = 314, .width = 96, .height = 20,
     .parent = "Rectangle5", .page = 3, .text = "CORVANE RING", .bold = true},
    {.name = "lblBestSurgicalDetalle", .kind = Kind::Label, .left = 309, .top = 346, .width = 292, .height = 20,
     .parent = "TabP", .page = 3, .text = "two segments: 15, 15 ", .bold = true, .opaque = true},
    {.name = "lblBestSurgical", .kind = Kind::Label, .left = 15, .top = 346, .width = 282, .height = 20,
     .parent = "TabP", .page = 3, .text = "The best surgical strategy to this case is use"},
    {.name = "lblUseSegment", .kind = Kind::Label, .left = 15, .top = 367, .width = 131, .height = 20,
     .parent = "TabP", .page = 3, .text = "Use two segments:"},
    {.name = "lblUseSegmentDetalle", .kind = Kind::Label, .left = 151, .top = 367, .width = 267, .height = 20,
     .parent = "TabP", .page = 3, .text = "KVS. 160/15 , KVS.160/15.", .opaque = true},
    {.name = "Rectangle6", .kind = Kind::Rectangle, .left = 0, .top = 388, .width = 701, .height = 29,
     .parent = "TabP", .page = 3},
    {.name = "StaticText37", .kind = Kind::Label, .left = 15, .top = 397, .width = 96, .height = 20,
     .parent = "Rectangle6", .page = 3, .text = "INCISION", .bold = true},
    {.name = "lblIncisionManualDetalle", .kind = Kind::Label, .left = 183, .top = 451, .width = 71, .height = 20,
     .parent = "TabP", .page = 3, .text = "20º", .bold = true, .opaque = true},
    {.name = "lblIncisionManual", .kind = Kind::Label, .left = 15, .top = 451, .width = 156, .height = 20,
     .parent = "TabP", .page = 3, .text = "The incision must be at "},
    {.name = "lblIncisionDepthManual", .kind = Kind::Label, .left = 15, .top = 473, .width = 194, .height = 20,
     .parent = "TabP", .page = 3, .text = " The correct incision depth is:"},
    {.name = "lblIncisionDepthManualDetalle", .kind = Kind::Label, .left = 227, .top = 473, .width = 78,
     .height = 20, .parent = "TabP", .page = 3, .text = "400.00 µm", .bold = true, .opaque = true},
    {.name = "lblBestSurgical12", .kind = Kind::Label, .left = 15, .top = 429, .width = 132, .height = 20,
     .parent = "TabP", .page = 3, .text = "MANUAL", .bold = true},
    {.name = "lblBestSurgicalDetalle12", .kind = Kind::Label, .left = 151, .top = 520, .width = 77, .height = 20,
     .parent = "TabP", .page = 3, .text = "5,1 mm", .bold = true, .opaque = true},
    {.name = "lblBestSurgicalDetalle111", .kind = Kind::Label, .left = 146, .top = 542, .width = 82, .height = 20,
     .parent = "TabP", .page = 3, .text = "5,8 mm", .bold = true, .opaque = true},
    {.name = "lblBestSurgical111", .kind = Kind::Label, .left = 15, .top = 542, .width = 119, .height = 20,
     .parent = "TabP", .page = 3, .text = "Outer diameter:"},
    {.name = "lblBestSurgical112", .kind = Kind::Label, .left = 15, .top = 520, .width = 119, .height = 20,
     .parent = "TabP", .page = 3, .text = "Inner diameter:"},
    {.name = "lblBestSurgical121", .kind = Kind::Label, .left = 15, .top = 498, .width = 132, .height = 20,
     .parent = "TabP", .page = 3, .text = "FEMTO", .bold = true},
    {.name = "lblIncisionDepthFemtoDetalle", .kind = Kind::Label, .left = 199, .top = 588, .width = 92,
     .height = 20, .parent = "TabP", .page = 3, .text = "400.00 µm", .bold = true, .opaque = true},
    {.name = "lblIncisionDepthFemto", .kind = Kind::Label, .left = 15, .top = 588, .width = 175, .height = 20,
     .parent = "TabP", .page = 3, .text = " The correct incision depth is:"},
    {.name = "lblIncisionFemtoDetalle", .kind = Kind::Label, .left = 183, .top = 566, .width = 63, .height = 20,
     .parent = "TabP", .page = 3, .text = "20º", .bold = true, .opaque = true},
    {.name = "lblIncisionFemto", .kind = Kind::Label, .left = 15, .top = 566, .width = 156, .height = 20,
     .parent = "TabP", .page = 3, .text = "The incision must be at "},
    {.name = "Rectangle7", .kind = Kind::Rectangle, .left = 0, .top = 609, .width = 701, .height = 29,
     .parent = "TabP", .page = 3},
    {.name = "StaticText38", .kind = Kind::Label, .left = 15, .top = 615, .width = 213, .height = 20,
     .parent = "Rectangle7", .page = 3, .text = "WARNING", .bold = true},
    {.name = "imgOjo", .kind = Kind::ImageWell, .left = 463, .top = 388, .width = 238, .height = 220,
     .parent = "TabP", .page = 3, .picture = eyeS240, .tabIndex = 21},
    {.name = "cmdLeft2", .kind = Kind::BevelButton, .left = 290, .top = 212, .width = 77, .height = 91,
     .parent = "TabP", .page = 3, .text = "Left", .picture = eyeLeft, .tabIndex = 2},
    {.name = "cmdRight2", .kind = Kind::BevelButton, .left = 196, .top = 212, .width = 77, .height = 91,
     .parent = "TabP", .page = 3, .text = "Right", .picture = eyeRight, .tabIndex = 1},
    {.name = "cmdLeft1", .kind = Kind::BevelButton, .left = 353, .top = 380, .width = 77, .height = 91,
     .parent = "TabP", .page = 1, .text = "Left", .picture = eyeLeft, .tabIndex = 4},
    {.name = "cmdRight1", .kind = Kind::BevelButton, .left = 264, .top = 380, .width = 77, .height = 91,
     .parent = "TabP", .page = 1, .text = "Right", .picture = eyeRight, .tabIndex = 3},
    {.name = "cmdImprimir", .kind = Kind::BevelButton, .left = 613, .top = 212, .width = 81, .height = 71,
     .parent = "TabP", .page = 3, .picture = print_64, .tabIndex = 3, .lock = Lock::None, .iconAlignment = 1},
    {.name = "lblIncisionDepthFemto1", .kind = Kind::Label, .left = 15, .top = 638, .width = 607, .height = 81,
     .parent = "TabP", .page = 3, .text = kDisclaimer, .multiline = true},
    {.name = "StaticText26", .kind = Kind::Label, .left = 136, .top = 541, .width = 54, .height = 20,
     .parent = "TabP", .page = 2, .text = "Optional", .textColour = kCaption},
    {.name = "txtAsphericity", .kind = Kind::TextField, .left = 62, .top = 541, .width = 61, .height = 22,
     .parent = "TabP", .page = 2, .tabIndex = 10},
    {.name = "Rectangle3", .kind = Kind::Rectangle, .left = 11, .top = 499, .width = 675, .height = 29,
     .parent = "TabP", .page = 2},
    // Not the band's child: it lies over the band as a sibling created after it.
    {.name = "StaticText12", .kind = Kind::Label, .left = 49, .top = 503, .width = 96, .height = 20,
     .parent = "TabP", .page = 2, .text = "ASPHERICITY", .bold = true},
    {.name = "StaticText23", .kind = Kind::Label, .left = 196, .top = 409, .width = 243, .height = 20,
     .parent = "TabP", .page = 2, .text = "Thinnest pachimetry on the ring's track", .textColour = kCaption},
    {.name = "StaticText24", .kind = Kind::Label, .left = 270, .top = 432, .width = 20, .height = 20,
     .parent = "TabP", .page = 2, .text = "µm", .textColour = kCaption},
    {.name = "txtPachimetry2", .kind = Kind::TextField, .left = 197, .top = 433, .width = 61, .height = 22,
     .parent = "TabP", .page = 2, .tabIndex = 9},
    {.name = "StaticText25", .kind = Kind::Label, .left = 129, .top = 434, .width = 20, .height = 20,
     .parent = "TabP", .page = 2, .text = "µm", .textColour = kCaption},
    {.name = "txtPachimetry1", .kind = Kind::TextField, .left = 63, .top = 432, .width = 61, .height = 26,
     .parent = "TabP", .page = 2, .tabIndex = 8, .lock = Lock::LeftTopBottom},
    {.name = "StaticText22", .kind = Kind::Label, .left = 51, .top = 408, .width = 112, .height = 20,
     .parent = "TabP", .page = 2, .text = "On the steepest axis", .textColour = kCaption},
    {.name = "Rectangle2", .kind = Kind::Rectangle, .left = 16, .top = 367, .width = 675, .height = 29,
     .parent = "TabP", .page = 2},
    {.name = "StaticText11", .kind = Kind::Label, .left = 51, .top = 376, .width = 96, .height = 20,
     .parent = "Rectangle2", .page = 2, .text = "PACHYMETRY", .bold = true},
    {.name = "cmdImport", .kind = Kind::BevelButton, .left = 168, .top = 511, .width = 76, .height = 104,
     .parent = "TabP", .page = 1, .text = "&IMPORT", .picture = documentimport, .tabIndex = 8},
    {.name = "lblDirectorio", .kind = Kind::Label, .left = 168, .top = 618, .width = 430, .height = 20,
     .parent = "TabP", .page = 1, .textColour = kCaption},
    {.name = "lblArchivo", .kind = Kind::Label, .left = 168, .top = 660, .width = 430, .height = 20,
     .parent = "TabP", .page = 1, .textColour = kCaption},
    {.name = "lblIncisionDepthFemto2", .kind = Kind::Label, .left = 463, .top = 606, .width = 231, .height = 29,
     .parent = "TabP", .page = 3,
     .text = "This drawing is a general guide and can different in unusual cases.", .multiline = true},

    // Created last so that it lies over everything, the header included.
    {.name = "HTMLViewer1", .kind = Kind::HTMLViewer, .left = 754, .top = 121, .width = 779, .height = 145},
};
// clang-format on

} // namespace

// The titles stand in the order of the pages, which the records number from 1: the first belongs
// to page 1 with the name, type and eye buttons, the second to page 2 with the measurements, the
// third to page 3 with the results. A page added to the table needs its title at the same position
// here, since nothing in this function ties the two together. Tab indexes start again on each page
// and do not follow the order of the records: on page 2 txtK2 has index 3 and comes before txtK1,
// which has index 1.
QStringList tabCaptions()
{
    // The blank at the end of the third title is part of the text, so code that compares titles
    // has to include it. The list is built anew on each call, and a caller may change its own
    // copy.
    return {QStringLiteral("Name and Eye"), QStringLiteral("Keratometry, Pachymetry and Asphericity"),
            QStringLiteral("Surgical Planning ")};
}

// The span points straight at the table, which lives as long as the program, so it can be kept
// without a copy; its length follows the array when a record is added. The order matters to the
// reader of the span: a later sibling lies over an earlier one, which is why HTMLViewer1 comes
// last. Places are counted from the window's corner and not from the parent's: StaticText29 at top
// 186 sits 6 pixels below the upper edge of its parent Rectangle4 at 180. Moving a band therefore
// means moving its children's records as well.
std::span<const platform::DesignRecord> calculatorDesign() { return kDesign; }

// The program's start-up passes this function to runApplication, to run while the fonts load. It
// needs no window, just the constant table, so it can run before any control exists. The shell::
// prefix is needed, because inside this namespace the bare name finds this function, which takes
// no argument. For imgOjo the table names eyeS240 alone; the diagram of a calculated case is
// looked up by name in cmdProcesar_Action, so the other eye diagrams are not among the pictures
// listed by the design.
void readPicturesAhead() { shell::readPicturesAhead(platform::designPictures(kDesign)); }

} // namespace calculator
