/*
 * Checks the calculator window against its design: place, page, parent, look, text and picture of
 * its controls, then the start state, placeholders, text fit, tab order, stacking and resizing.
 * Most expectations come from kControls, a table whose rows are matched to widgets by object name
 * and whose row order is itself expected data, for creation and for stacking. The fixture lays out
 * the picture files and builds a new window for each test with the opening skipped, so the tests
 * see the design state and not what the opening makes of it.
 */
#include "calculator/calculator_design.h"
#include "calculator/calculator_window.h"
#include "design_checks.h"
#include "dialog_recorder.h"
#include "qt_printers.h"
#include "shell/pictures.h"
#include "temp_app_folder.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

using calculator::CorvaneRingsCalculator;
using platform::Kind;
using platform::PictureFn;
using namespace designcheck;

// Both looks name only what differs from the defaults of Look. The colour is the same 0x408080
// that the record test expects as the fill of the rectangles.
constexpr Look kCaption{.colour = 0x408080};
constexpr Look kBoldCaption{.bold = true, .colour = 0x408080};

// The window's controls as designed, in creation order; written out here
// rather than read from the design table, so that a wrong record shows.
struct Control {
    // Doubles as the widget's object name, by which named() finds it.
    const char* name;
    Kind kind;
    // Window coordinates, for nested controls too: StaticText10 stands at 62, 192 and its parent
    // Rectangle1 at 11, 183, so inside the parent it lies at 51, 9.
    int left, top, width, height;
    // Tab page counted from one, or 0 for a control outside the pages. TabP counts from zero, so
    // page 2 here is TabP()->page(1) and is shown by setValue(1).
    int page;
    const char* parent; // nullptr: the window; "TabP": the panel's page
    const char* text;   // caption of a label or picture button; nullptr: none to check
    // Holds the accessor and not a pixmap, because a QPixmap needs the application object, which
    // does not exist yet when static data is set up. The check calls the accessor later, when the
    // fixture has put the files in place.
    PictureFn picture;  // picture of a well or icon of a button
    // expectLook runs for every record, so rows that leave this out, such as wells, text fields
    // and picture buttons, are checked against kPlain.
    Look look = kPlain;
};

constexpr auto L = Kind::Label;
constexpr auto T = Kind::TextField;
constexpr auto B = Kind::BevelButton;
constexpr auto R = Kind::Rectangle;
constexpr auto I = Kind::ImageWell;

// Five lines, each closed by a carriage return, the first two with a blank before it. The
// placeholder test checks these ends one by one, so an edit here has to agree with it.
constexpr const char* kDisclaimer =
    "The Nomogram is only a general guide. The post operatory expected data are based on statistics analysis. \r"
    "You have to look closely at this eye individual feature to make your personal adjustment. \r"
    "Using this guide, you agree that you are the only doctor responsible for the results after the surgery.\r"
    "Corvanex does not retain any patient data.\r"
    "Please print a copy of the final output for your records.\r";

// Rows must stay in creation order. The first test compares the order with the design table and
// the control list, and the stacking test takes a row's index as its height among its siblings, so
// a control inserted in the design needs its row at the same place here. Texts with º or µ are
// read back with fromUtf8, which needs this source compiled as UTF-8.
const Control kControls[] = {
    {"imgCabecera", I, 0, 0, 779, 145, 0, nullptr, nullptr, fondoCabecera2},
    {"StaticText1", L, 34, 27, 129, 20, 0, "imgCabecera", "Corvane Ring", nullptr, kProductLine},
    {"StaticText2", L, 34, 53, 184, 51, 0, "imgCabecera", "Corvanex\nRing Systems\nwww.corvanex.example", nullptr,
     kContact},
    {"StaticText5", L, 248, 101, 283, 31, 0, "imgCabecera", "Corvane Ring Calculator", nullptr, kHeaderTitle},
    {"ImageWell3", I, 0, 144, 779, 596, 0, nullptr, nullptr, fondo1},
    {"BevelButton1", B, 722, 638, 43, 49, 0, "ImageWell3", "", Cancel1},
    {"TabP", Kind::TabPanel, 0, 144, 701, 575, 0, "ImageWell3", nullptr, nullptr},
    {"StaticText21", L, 175, 332, 84, 20, 1, "TabP", "Patient Name", nullptr, kCaption},
    {"StaticText6", L, 175, 300, 84, 20, 1, "TabP", "Type", nullptr, kCaption},
    {"CmbBowties", Kind::ComboBox, 264, 299, 166, 20, 1, "TabP", nullptr, nullptr},
    {"txtName", T, 264, 332, 166, 22, 1, "TabP", nullptr, nullptr},
    {"StaticText20", L, 88, 274, 41, 20, 2, "TabP", "Power", nullptr, kCaption},
    {"StaticText14", L, 88, 301, 23, 20, 2, "TabP", "K2", nullptr, kBoldCaption},
    {"txtK2", T, 123, 300, 41, 22, 2, "TabP", nullptr, nullptr},
    {"StaticText15", L, 175, 301, 23, 20, 2, "TabP", "D", nullptr, kCaption},
    {"txtAxisK2", T, 210, 300, 41, 22, 2, "TabP", nullptr, nullptr},
    {"StaticText18", L, 263, 298, 23, 20, 2, "TabP", "º", nullptr, kCaption},
    {"StaticText17", L, 263, 249, 23, 20, 2, "TabP", "º", nullptr, kCaption},
    {"txtAxisK1", T, 210, 248, 41, 22, 2, "TabP", nullptr, nullptr},
    {"StaticText16", L, 175, 249, 23, 20, 2, "TabP", "D", nullptr, kCaption},
    {"txtK1", T, 122, 248, 41, 22, 2, "TabP", nullptr, nullptr},
    {"StaticText13", L, 88, 249, 23, 20, 2, "TabP", "K1", nullptr, kBoldCaption},
    {"StaticText19", L, 88, 225, 41, 20, 2, "TabP", "Power", nullptr, kCaption},
    {"Rectangle1", R, 11, 183, 675, 29, 2, "TabP", nullptr, nullptr},
    {"StaticText10", L, 62, 192, 96, 20, 2, "Rectangle1", "KERATOMETRY", nullptr, kBold},
    {"StaticText27", L, 210, 224, 41, 20, 2, "TabP", "Axis", nullptr, kCaption},
    {"StaticText28", L, 210, 273, 41, 20, 2, "TabP", "Axis", nullptr, kCaption},
    {"cmdSiguiente", B, 524, 511, 81, 106, 1, "TabP", "&NEXT", ArrowRight},
    {"cmdProcesar", B, 596, 541, 81, 100, 2, "TabP", "&CALCULATE", ProcessAccept},
    {"Rectangle4", R, 0, 180, 701, 29, 3, "TabP", nullptr, nullptr},
    {"StaticText29", L, 24, 186, 96, 20, 3, "Rectangle4", "PATIENT", nullptr, kBold},
    {"StaticText47", L, 183, 186, 71, 20, 3, "Rectangle4", "TYPE", nullptr, kBold},
    {"lblType", L, 258, 185, 183, 20, 3, "Rectangle4", "type", nullptr, kValue},
    {"StaticText30", L, 15, 221, 56, 20, 3, "TabP", "PATIENT", nullptr, kBold},
    {"lblPaciente", L, 83, 221, 100, 20, 3, "TabP", "Paciente", nullptr, kValue},
    {"StaticText31", L, 15, 242, 141, 20, 3, "TabP", "KERATOMETRY", nullptr, kBold},
    {"StaticText32", L, 15, 263, 24, 20, 3, "TabP", "K1", nullptr, kPlain},
    {"lblK1", L, 47, 263, 52, 20, 3, "TabP", "K1", nullptr, kBoldValue},
    {"StaticText33", L, 15, 283, 24, 20, 3, "TabP", "K2", nullptr, kPlain},
    {"lblK2", L, 47, 283, 52, 20, 3, "TabP", "K2", nullptr, kBoldValue},
    {"lblAxis2", L, 136, 283, 41, 20, 3, "TabP", "A2", nullptr, kBoldValue},
    {"StaticText34", L, 104, 283, 24, 20, 3, "TabP", "Axis", nullptr, kPlain},
    {"StaticText35", L, 104, 263, 24, 20, 3, "TabP", "Axis", nullptr, kPlain},
    {"lblAxis1", L, 136, 263, 41, 20, 3, "TabP", "A1", nullptr, kBoldValue},
    {"Rectangle5", R, 0, 305, 701, 29, 3, "TabP", nullptr, nullptr},
    {"StaticText36", L, 18, 314, 96, 20, 3, "Rectangle5", "CORVANE RING", nullptr, kBold},
    {"lblBestSurgicalDetalle", L, 309, 346, 292, 20, 3, "TabP", "two segments: 15, 15 ", nullptr, kBoldValue},
    {"lblBestSurgical", L, 15, 346, 282, 20, 3, "TabP", "The best surgical strategy to this case is use", nullptr,
     kPlain},
    {"lblUseSegment", L, 15, 367, 131, 20, 3, "TabP", "Use two segments:", nullptr, kPlain},
    {"lblUseSegmentDetalle", L, 151, 367, 267, 20, 3, "TabP", "KVS. 160/15 , KVS.160/15.", nullptr, kValue},
    {"Rectangle6", R, 0, 388, 701, 29, 3, "TabP", nullptr, nullptr},
    {"StaticText37", L, 15, 397, 96, 20, 3, "Rectangle6", "INCISION", nullptr, kBold},
    {"lblIncisionManualDetalle", L, 183, 451, 71, 20, 3, "TabP", "20º", nullptr, kBoldValue},
    {"lblIncisionManual", L, 15, 451, 156, 20, 3, "TabP", "The incision must be at ", nullptr, kPlain},
    {"lblIncisionDepthManual", L, 15, 473, 194, 20, 3, "TabP", " The correct incision depth is:", nullptr, kPlain},
    {"lblIncisionDepthManualDetalle", L, 227, 473, 78, 20, 3, "TabP", "400.00 µm", nullptr, kBoldValue},
    {"lblBestSurgical12", L, 15, 429, 132, 20, 3, "TabP", "MANUAL", nullptr, kBold},
    {"lblBestSurgicalDetalle12", L, 151, 520, 77, 20, 3, "TabP", "5,1 mm", nullptr, kBoldValue},
    {"lblBestSurgicalDetalle111", L, 146, 542, 82, 20, 3, "TabP", "5,8 mm", nullptr, kBoldValue},
    {"lblBestSurgical111", L, 15, 542, 119, 20, 3, "TabP", "Outer diameter:", nullptr, kPlain},
    {"lblBestSurgical112", L, 15, 520, 119, 20, 3, "TabP", "Inner diameter:", nullptr, kPlain},
    {"lblBestSurgical121", L, 15, 498, 132, 20, 3, "TabP", "FEMTO", nullptr, kBold},
    {"lblIncisionDepthFemtoDetalle", L, 199, 588, 92, 20, 3, "TabP", "400.00 µm", nullptr, kBoldValue},
    {"lblIncisionDepthFemto", L, 15, 588, 175, 20, 3, "TabP", " The correct incision depth is:", nullptr, kPlain},
    {"lblIncisionFemtoDetalle", L, 183, 566, 63, 20, 3, "TabP", "20º", nullptr, kBoldValue},
    {"lblIncisionFemto", L, 15, 566, 156, 20, 3, "TabP", "The incision must be at ", nullptr, kPlain},
    {"Rectangle7", R, 0, 609, 701, 29, 3, "TabP", nullptr, nullptr},
    {"StaticText38", L, 15, 615, 213, 20, 3, "Rectangle7", "WARNING", nullptr, kBold},
    {"imgOjo", I, 463, 388, 238, 220, 3, "TabP", nullptr, eyeS240},
    {"cmdLeft2", B, 290, 212, 77, 91, 3, "TabP", "Left", eyeLeft},
    {"cmdRight2", B, 196, 212, 77, 91, 3, "TabP", "Right", eyeRight},
    {"cmdLeft1", B, 353, 380, 77, 91, 1, "TabP", "Left", eyeLeft},
    {"cmdRight1", B, 264, 380, 77, 91, 1, "TabP", "Right", eyeRight},
    {"cmdImprimir", B, 613, 212, 81, 71, 3, "TabP", "", print_64},
    {"lblIncisionDepthFemto1", L, 15, 638, 607, 81, 3, "TabP", kDisclaimer, nullptr, kWrapped},
    {"StaticText26", L, 136, 541, 54, 20, 2, "TabP", "Optional", nullptr, kCaption},
    {"txtAsphericity", T, 62, 541, 61, 22, 2, "TabP", nullptr, nullptr},
    {"Rectangle3", R, 11, 499, 675, 29, 2, "TabP", nullptr, nullptr},
    {"StaticText12", L, 49, 503, 96, 20, 2, "TabP", "ASPHERICITY", nullptr, kBold},
    {"StaticText23", L, 196, 409, 243, 20, 2, "TabP", "Thinnest pachimetry on the ring's track", nullptr, kCaption},
    {"StaticText24", L, 270, 432, 20, 20, 2, "TabP", "µm", nullptr, kCaption},
    {"txtPachimetry2", T, 197, 433, 61, 22, 2, "TabP", nullptr, nullptr},
    {"StaticText25", L, 129, 434, 20, 20, 2, "TabP", "µm", nullptr, kCaption},
    {"txtPachimetry1", T, 63, 432, 61, 26, 2, "TabP", nullptr, nullptr},
    {"StaticText22", L, 51, 408, 112, 20, 2, "TabP", "On the steepest axis", nullptr, kCaption},
    {"Rectangle2", R, 16, 367, 675, 29, 2, "TabP", nullptr, nullptr},
    {"StaticText11", L, 51, 376, 96, 20, 2, "Rectangle2", "PACHYMETRY", nullptr, kBold},
    {"cmdImport", B, 168, 511, 76, 104, 1, "TabP", "&IMPORT", documentimport},
    {"lblDirectorio", L, 168, 618, 430, 20, 1, "TabP", "", nullptr, kCaption},
    {"lblArchivo", L, 168, 660, 430, 20, 1, "TabP", "", nullptr, kCaption},
    {"lblIncisionDepthFemto2", L, 463, 606, 231, 29, 3, "TabP",
     "This drawing is a general guide and can different in unusual cases.", nullptr, kWrapped},
    {"HTMLViewer1", Kind::HTMLViewer, 754, 121, 779, 145, 0, nullptr, nullptr, nullptr},
};

// Names come from the same macro list that the accessor test walks, so a control missing there
// shows up in the order test.
QStringList controlListNames() { return CORVANE_CONTROL_NAMES(CORVANE_CALCULATOR_CONTROLS); }

TEST(CalculatorDesignTable, RecordsFollowTheOrderOfCreation)
{
    const QStringList designed = recordNames(calculator::calculatorDesign());
    QStringList expected;
    for (const Control& control : kControls)
        expected << QString::fromLatin1(control.name);

    // The fixed number catches a control dropped from all three lists at once, which the two
    // comparisons below would let through. It has to change whenever a control is added or
    // removed.
    EXPECT_EQ(expected.size(), 92);
    EXPECT_EQ(controlListNames(), expected);
    EXPECT_EQ(designed, expected);
}

class CalculatorDesign : public ::testing::Test {
protected:
    CalculatorDesign()
    {
        // The files must be there before the window is built: a picture that is missing at its
        // first use comes out empty, and the wells and buttons would show nothing.
        m_folder.addPictures();
        m_window = std::make_unique<CorvaneRingsCalculator>(CorvaneRingsCalculator::Opening::Skip);
    }

    CorvaneRingsCalculator& window() { return *m_window; }

    // Searches the whole tree below the window, so controls inside tab pages and rectangles are
    // found too; an unknown name gives nullptr.
    QWidget* named(const char* name) const { return m_window->findChild<QWidget*>(QString::fromLatin1(name)); }

    // The designed control at a window point: the widget there, or the
    // nearest of its ancestors that is a control of the table.
    QString controlAt(QPoint point) const
    {
        // Built once and shared by later calls, as the list is fixed at compile time. The
        // qualified call below is needed because this method hides the helper of the same name.
        static const QStringList names = controlListNames();
        return designcheck::controlAt(m_window.get(), point, names);
    }

    void resizeWindow(QSize size)
    {
        m_window->resize(size);
        // The window system may apply a new size some time after resize() returns, so this waits
        // up to two seconds for it. The events run afterwards let the children take their new
        // places before a test measures them.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_window->size() == size; }, 2000));
        QCoreApplication::processEvents();
    }

private:
    // Members are destroyed from the last to the first: the window goes while the dialog recorder
    // and the picture folder still exist. Keep the window last.
    TempAppFolder m_folder;
    DialogRecorder m_dialogs;
    std::unique_ptr<CorvaneRingsCalculator> m_window;
};

TEST_F(CalculatorDesign, EveryControlHasItsDesignRecord)
{
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        QWidget* widget = named(c.name);
        // ASSERT and not EXPECT, because the checks below dereference the widget; a missing
        // control ends the test here, with its name in the trace.
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(hasKind(widget, c.kind));
        expectPlace(widget, &window(), QRect(c.left, c.top, c.width, c.height));
        EXPECT_EQ(widget->property("page").toInt(), c.page);

        // Stays nullptr for page 0, the controls that lie directly in the window, the header or
        // the background well.
        QWidget* page = c.page > 0 ? window().TabP()->page(c.page - 1) : nullptr;
        if (c.page > 0) {
            ASSERT_NE(page, nullptr);
            // Tests for an ancestor and not for the parent, since a control may sit deeper:
            // StaticText10 is a child of Rectangle1, which is a child of the page.
            EXPECT_TRUE(page->isAncestorOf(widget));
        }
        const QString parentName = QString::fromLatin1(c.parent);
        // Three cases: no parent name means the window itself, "TabP" means the page widget inside
        // the panel and not the panel, and another name is looked up. So txtK1 must hang on
        // page(1), while StaticText10 must hang on Rectangle1.
        QWidget* parent = !c.parent ? &window() : parentName == u"TabP" ? page : named(c.parent);
        EXPECT_EQ(widget->parentWidget(), parent);

        expectLook(widget, c.look);

        const QString text = QString::fromUtf8(c.text);
        // Filled only by buttons and image wells, the kinds whose rows name a picture; for the
        // other kinds it stays null and the check after the switch is passed over.
        QPixmap shown;
        switch (c.kind) {
        case Kind::Label: EXPECT_EQ(static_cast<platform::Label*>(widget)->caption(), text); break;
        case Kind::BevelButton: {
            auto* button = static_cast<platform::BevelButton*>(widget);
            EXPECT_EQ(button->caption(), text);
            EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::black));
            // Buttons that take no focus also keep out of the tab order, which the tab test
            // expects to hold nothing but the input fields.
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
            shown = button->iconPicture();
            break;
        }
        case Kind::TextField: {
            auto* field = static_cast<platform::TextField*>(widget);
            EXPECT_TRUE(field->text().isEmpty());
            EXPECT_EQ(field->palette().color(QPalette::Text), QColor(Qt::black));
            EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::white));
            break;
        }
        case Kind::ImageWell: shown = static_cast<platform::ImageWell*>(widget)->image(); break;
        case Kind::Rectangle: EXPECT_EQ(static_cast<platform::Rectangle*>(widget)->fillColour(), 0x408080u); break;
        default: break;
        }
        if (c.picture)
            expectPicture(shown, c.picture);
    }
}

TEST_F(CalculatorDesign, AccessorsReturnTheControlOfTheirName)
{
// The list supplies each name twice: as a call of the accessor and, through #name, as text for the
// lookup. An accessor wired to another control of the same type compiles, but fails here.
#define CORVANE_CHECK_ACCESSOR(name, type) \
    EXPECT_TRUE(window().name() != nullptr && window().name() == named(#name)) << #name;
    CORVANE_CALCULATOR_CONTROLS(CORVANE_CHECK_ACCESSOR)
#undef CORVANE_CHECK_ACCESSOR
}

TEST_F(CalculatorDesign, WindowStartsInItsDesignState)
{
    EXPECT_TRUE(window().isVisible());
    // The heights expected in the resize test are counted from this 740.
    EXPECT_EQ(window().size(), QSize(785, 740));
    EXPECT_EQ(window().windowTitle(), "Corvane Ring Calculator");
    EXPECT_EQ(window().minimumSize(), QSize(64, 64));
    EXPECT_EQ(window().maximumSize(), QSize(32000, 32000));
    const Qt::WindowFlags flags = window().windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));

    const QStringList captions{"Name and Eye", "Keratometry, Pachymetry and Asphericity", "Surgical Planning "};
    EXPECT_EQ(calculator::tabCaptions(), captions);
    EXPECT_EQ(window().TabP()->captions(), captions);
    // The panel starts on its first page, counted from zero; the other two exist but are hidden,
    // which is why controls can be checked without switching pages.
    EXPECT_EQ(window().TabP()->value(), 0);
    EXPECT_TRUE(window().TabP()->page(0)->isVisible());
    EXPECT_FALSE(window().TabP()->page(1)->isVisible());
    EXPECT_FALSE(window().TabP()->page(2)->isVisible());

    EXPECT_EQ(window().flgSelect(), 0);
    // Nothing has filled the list, as the fixture skips the opening.
    EXPECT_EQ(window().CmbBowties()->count(), 0);
    EXPECT_TRUE(window().CmbBowties()->currentText().isEmpty());
}

TEST_F(CalculatorDesign, ResultPageShowsItsPlaceholders)
{
    using Accessor = platform::Label* (CorvaneRingsCalculator::*)() const;
    // Pointer to a const member function, so a row names the accessor itself and a renamed one
    // breaks the build instead of failing at run time.
    const struct {
        Accessor label;
        const char* text;
    } placeholders[] = {
        {&CorvaneRingsCalculator::lblPaciente, "Paciente"},
        {&CorvaneRingsCalculator::lblType, "type"},
        {&CorvaneRingsCalculator::lblK1, "K1"},
        {&CorvaneRingsCalculator::lblAxis1, "A1"},
        {&CorvaneRingsCalculator::lblK2, "K2"},
        {&CorvaneRingsCalculator::lblAxis2, "A2"},
        {&CorvaneRingsCalculator::lblBestSurgicalDetalle, "two segments: 15, 15 "},
        {&CorvaneRingsCalculator::lblUseSegment, "Use two segments:"},
        {&CorvaneRingsCalculator::lblUseSegmentDetalle, "KVS. 160/15 , KVS.160/15."},
        {&CorvaneRingsCalculator::lblIncisionManualDetalle, "20º"},
        {&CorvaneRingsCalculator::lblIncisionFemtoDetalle, "20º"},
        {&CorvaneRingsCalculator::lblIncisionDepthManualDetalle, "400.00 µm"},
        {&CorvaneRingsCalculator::lblIncisionDepthFemtoDetalle, "400.00 µm"},
        {&CorvaneRingsCalculator::lblBestSurgicalDetalle12, "5,1 mm"},
        {&CorvaneRingsCalculator::lblBestSurgicalDetalle111, "5,8 mm"},
        {&CorvaneRingsCalculator::lblIncisionDepthFemto2,
         "This drawing is a general guide and can different in unusual cases."},
        {&CorvaneRingsCalculator::lblIncisionDepthFemto1, kDisclaimer},
    };
    // These are the texts a user meets on the result page before the first calculation, and the
    // ones still standing while a warning of that calculation is up.
    for (const auto& p : placeholders)
        EXPECT_EQ((window().*p.label)()->caption(), QString::fromUtf8(p.text));

    const QString disclaimer = window().lblIncisionDepthFemto1()->caption();
    EXPECT_TRUE(disclaimer.endsWith(u'\r'));
    const QStringList lines = disclaimer.split(u'\r');
    // Five closing carriage returns split the text into six parts, the last one empty. ASSERT
    // guards the indexing up to lines[5] below.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].endsWith(u' '));
    EXPECT_TRUE(lines[1].endsWith(u' '));
    EXPECT_FALSE(lines[2].endsWith(u' '));
    EXPECT_TRUE(lines[5].isEmpty());

    EXPECT_EQ(window().imgOjo()->image().cacheKey(), eyeS240().cacheKey());
    EXPECT_EQ(window().cmdRight2()->iconPicture().cacheKey(), eyeRight().cacheKey());
    EXPECT_EQ(window().cmdLeft2()->iconPicture().cacheKey(), eyeLeft().cacheKey());
}

TEST_F(CalculatorDesign, EveryDesignTextFitsItsControl)
{
    // Covers the texts of the design itself; the loop below adds cone types, which reach lblType
    // only at run time.
    expectDesignTextsFit(&window(), calculator::calculatorDesign());

    // The cone type goes to lblType as chosen. "PELLUCID MARGINAL
    // DEGENERATION" overruns its 183 px at any readable size of the font, so
    // the label keeps the design's font and width and shows the start.
    for (const char* coneType : {"OVAL CONES", "NIPPLE CONES"}) {
        SCOPED_TRACE(coneType);
        EXPECT_TRUE(labelRoom(window().lblType(), QString::fromLatin1(coneType)).fits());
    }
}

TEST_F(CalculatorDesign, TabMovesThroughTheFieldsOfTheShownPage)
{
    // The page values count from zero. The third page has no input field and so no row. On the
    // second page the order runs K1, its axis, K2, its axis, although txtK2 is created before
    // txtK1, so creation order alone would not give it.
    const struct {
        int value;
        std::vector<const char*> order;
    } pages[] = {
        {0, {"CmbBowties", "txtName"}},
        {1, {"txtK1", "txtAxisK1", "txtK2", "txtAxisK2", "txtPachimetry1", "txtPachimetry2", "txtAsphericity"}},
    };
    // QApplication::focusWidget() is null unless a window of the application is active, and the
    // key presses below are sent to that widget.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (const auto& p : pages) {
        window().TabP()->setValue(p.value);
        QWidget* first = named(p.order.front());
        // Just the first field gets the focus directly; the loop starts at index 1 and each Tab
        // has to bring the next one.
        first->setFocus(Qt::OtherFocusReason);
        for (std::size_t i = 1; i < p.order.size(); ++i) {
            SCOPED_TRACE(p.order[i]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QWidget* expected = named(p.order[i]);
            // The focus may rest on a child of the control, as with an editable combo box and its
            // inner line edit, so a widget inside the expected one counts as well.
            EXPECT_TRUE(focused == expected || expected->isAncestorOf(focused));
        }
    }
}

TEST_F(CalculatorDesign, LaterControlsLieOverEarlierOnes)
{
    std::map<QString, int> creation;
    // Since C++17 the right side of an assignment is evaluated first, so size() is taken before
    // the name is inserted: imgCabecera gets 0, StaticText1 gets 1, ImageWell3 gets 4.
    for (const Control& c : kControls)
        creation[QString::fromLatin1(c.name)] = static_cast<int>(creation.size());
    // Siblings stack in creation order: the later one lies on top.
    for (const Control& c : kControls) {
        // Below the lowest index, so the first sibling found passes.
        int previous = -1;
        // Qt keeps child widgets in children() in stacking order, the lowest first, and raise() or
        // lower() moves them there. Rising indices therefore mean that later rows lie on top. For
        // the window itself the run is imgCabecera 0, ImageWell3 4, HTMLViewer1 91; children that
        // are not in the table are skipped.
        for (QObject* sibling : named(c.name)->parentWidget()->children()) {
            const auto found = creation.find(sibling->objectName());
            if (found == creation.end())
                continue;
            EXPECT_LT(previous, found->second) << c.name;
            previous = found->second;
        }
    }

    // Here page is a TabP value counted from zero, unlike the page of a Control. Each point lies
    // where at least two controls overlap: at 470, 607 imgOjo has its last row, as 388 + 220 ends
    // at 607, and lblIncisionDepthFemto2 begins at 606, so the label must win. At 750, 144 the
    // header has its last row and ImageWell3 its first, while HTMLViewer1 starts further right at
    // 754.
    const struct {
        int page;
        QPoint point;
        const char* top;
    } overlaps[] = {
        {0, {760, 130}, "HTMLViewer1"}, // over the header picture
        {0, {750, 144}, "ImageWell3"},  // over the header's last row
        {0, {740, 660}, "BevelButton1"},
        {0, {690, 710}, "TabP"},
        {1, {60, 510}, "StaticText12"},            // over Rectangle3
        {2, {470, 400}, "imgOjo"},                 // over the band "INCISION"
        {2, {470, 607}, "lblIncisionDepthFemto2"}, // over the bottom rows of imgOjo
        {2, {600, 620}, "lblIncisionDepthFemto2"}, // over the band "WARNING"
    };
    for (const auto& o : overlaps) {
        window().TabP()->setValue(o.page);
        // Lets the page change take effect before the point is looked up.
        QCoreApplication::processEvents();
        EXPECT_EQ(controlAt(o.point), o.top) << o.top << " at " << o.point.x() << "," << o.point.y();
    }

    // Where the opening puts the banner, it covers the header's labels.
    window().HTMLViewer1()->move(0, 0);
    // The banner has the header picture's size, 779 by 145, so at 0, 0 it covers it fully. The
    // labels are children of that picture and go under together with it.
    for (const char* label : {"StaticText1", "StaticText2", "StaticText5"}) {
        const QPoint centre = named(label)->mapTo(&window(), named(label)->rect().center());
        EXPECT_EQ(controlAt(centre), "HTMLViewer1") << label;
    }
}

TEST_F(CalculatorDesign, ResizingStretchesOnlyThePachymetryField)
{
    // Width has no effect, and the field takes up the whole change in height: 26 + (840 - 740) =
    // 126, and 26 + (730 - 740) = 16. The cases run one after another on the same window, so the
    // second also shows that the field shrinks back to exactly 26. The panel stays on its first
    // page, so the stretch has to reach the field on the hidden second page.
    const struct {
        QSize window;
        int pachymetryHeight;
    } cases[] = {
        {{785, 840}, 126},
        {{885, 740}, 26},
        {{885, 840}, 126},
        {{785, 730}, 16},
    };
    for (const auto& r : cases) {
        SCOPED_TRACE(r.window.height());
        resizeWindow(r.window);
        for (const Control& c : kControls) {
            const QString name = QString::fromLatin1(c.name);
            QWidget* widget = named(c.name);
            const int height = name == u"txtPachimetry1" ? r.pachymetryHeight : c.height;
            // Sizes are checked for all controls, including the two whose position is left out
            // below.
            EXPECT_EQ(widget->size(), QSize(c.width, height)) << c.name;
            // Where a control without edge locks goes is the window's choice.
            if (name != u"cmdProcesar" && name != u"cmdImprimir") {
                // mapTo adds up the offsets of all parents, which makes nested controls comparable
                // with the window coordinates of the table.
                EXPECT_EQ(widget->mapTo(&window(), QPoint(0, 0)), QPoint(c.left, c.top)) << c.name;
            }
        }
    }
}

} // namespace
