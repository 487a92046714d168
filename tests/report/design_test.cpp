/*
 * Checks the report window against a table of its controls typed in by hand. The first test needs
 * no window: it compares the order of names in that table, in the design table and in the control
 * macro. The ReportDesign tests each open a fresh window through ::Preview() and compare its
 * widgets with the same rows, then test what single rows cannot show, such as stacking, drawn
 * pixels and the life of the one window. ReportTest deletes report windows before and after each
 * test, so a changed caption cannot reach the next one.
 */
#include "design_checks.h"
#include "report/preview.h"
#include "report/report_design.h"
#include "report_fixture.h"
#include "shell/pictures.h"

#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using platform::Kind;
using platform::PictureFn;
using namespace designcheck;

// The window's controls as designed, in creation order; written out here
// rather than read from the design table, so that a wrong record shows.
struct Control {
    const char* name;
    Kind kind;
    // All in window coordinates, whatever the parent: StaticText5 at 49, 385 inside Rectangle2 at
    // 34, 376 sits 15, 9 from its parent's corner.
    int left, top, width, height;
    const char* parent; // nullptr: the window
    const char* text;   // caption of a label or picture button; nullptr: none to check
    // A function, called only when the row is checked. Where it is nullptr, a canvas must have no
    // backdrop; for the other kinds nothing is compared.
    PictureFn picture;  // picture of a well, icon of a button, backdrop of a panel
    Look look = kPlain;
};

constexpr auto L = Kind::Label;
constexpr auto B = Kind::BevelButton;
constexpr auto R = Kind::Rectangle;
constexpr auto C = Kind::Canvas;
constexpr auto I = Kind::ImageWell;

// Five lines, each ended by a carriage return, two of them with a blank before it. Captions are
// compared character for character, so odd spellings, blanks and breaks must stay exactly as
// designed.
constexpr const char* kDisclaimer =
    "The Nomogram is only a general guide. The post operatory expected data are based\r"
    "on statistics analysis. You have ve to look closely at this eye individual feature to make your \r"
    "personal adjustment. Using this guide, you agree that you are the only doctor \r"
    "responsible for the results after the surgery. Corvanex does not retain\r"
    "any patient data. Please print a copy of the final output for your records.\r";

// The order of rows is itself under test, because Qt draws a later sibling over an earlier one.
// StaticText6 covers columns 52 to 147 and rows 302 to 321; Rectangle3, made after it under the
// same parent, covers columns 34 to 556 and rows 293 to 321 and so hides it.
const Control kControls[] = {
    {"Rectangle5", R, 23, 13, 556, 122, nullptr, nullptr, nullptr},
    {"StaticText18", L, 26, 22, 131, 20, "Rectangle5", "Corvane Ring", nullptr, kProductLine},
    {"StaticText19", L, 26, 48, 186, 51, "Rectangle5", nullptr, nullptr, kContact},
    {"StaticText17", L, 157, 97, 296, 31, "Rectangle5", "Corvane Ring Calculator", nullptr, kHeaderTitle},
    {"Canvas2", C, 244, 22, 116, 72, "Rectangle5", nullptr, logo},
    {"Canvas1", C, 18, 145, 561, 557, nullptr, nullptr, nullptr},
    {"lblIncisionDepthFemto", L, 49, 576, 186, 20, "Canvas1", " The correct incision depth is:", nullptr},
    {"lblIncisionDepthFemtoDetalle", L, 244, 576, 68, 20, "Canvas1", "400.00 µm", nullptr, kBoldValue},
    {"lblIncisionFemtoDetalle", L, 217, 554, 39, 20, "Canvas1", "20º", nullptr, kBoldValue},
    {"lblIncisionFemto", L, 49, 554, 163, 20, "Canvas1", "The incision must be at ", nullptr},
    {"lblBestSurgical111", L, 49, 530, 115, 20, "Canvas1", "Outer diameter:", nullptr},
    {"lblBestSurgicalDetalle111", L, 176, 530, 80, 20, "Canvas1", "5,8 mm", nullptr, kBoldValue},
    {"lblBestSurgicalDetalle12", L, 176, 508, 80, 20, "Canvas1", "5,1 mm", nullptr, kBoldValue},
    {"lblBestSurgical112", L, 49, 508, 115, 20, "Canvas1", "Inner diameter:", nullptr},
    {"lblBestSurgical121", L, 49, 486, 132, 20, "Canvas1", "FEMTO", nullptr, kBold},
    {"lblIncisionDepthManual", L, 49, 461, 169, 20, "Canvas1", " The correct incision depth is:", nullptr},
    {"lblIncisionDepthManualDetalle", L, 230, 461, 68, 20, "Canvas1", "400.00 µm", nullptr, kBoldValue},
    {"lblIncisionManualDetalle", L, 217, 439, 55, 20, "Canvas1", "20º", nullptr, kBoldValue},
    {"lblIncisionManual", L, 49, 439, 163, 20, "Canvas1", "The incision must be at ", nullptr},
    {"lblBestSurgical12", L, 49, 417, 132, 20, "Canvas1", "MANUAL", nullptr, kBold},
    {"imgOjo", I, 319, 376, 238, 220, "Canvas1", nullptr, eyeS240},
    {"Rectangle2", R, 34, 376, 523, 29, "Canvas1", nullptr, nullptr},
    {"StaticText5", L, 49, 385, 132, 20, "Rectangle2", "INCISION", nullptr, kBold},
    {"lblUseSegment", L, 49, 355, 123, 20, "Canvas1", "Use two segments:", nullptr},
    {"lblUseSegmentDetalle", L, 176, 355, 250, 20, "Canvas1", "KVS. 160/15 , KVS.160/15.", nullptr, kValue},
    {"lblBestSurgicalDetalle", L, 324, 334, 194, 20, "Canvas1", "two segments: 15, 15 ", nullptr, kBoldValue},
    {"lblBestSurgical", L, 49, 334, 258, 20, "Canvas1", "The best surgical strategy to this case is use", nullptr},
    {"StaticText6", L, 52, 302, 96, 20, "Canvas1", "CORVANE RING", nullptr, kBold},
    {"Rectangle3", R, 34, 293, 523, 29, "Canvas1", nullptr, nullptr},
    {"StaticText7", L, 52, 302, 166, 20, "Rectangle3", "CORVANE RING", nullptr, kBold},
    {"cmdLeft2", B, 324, 200, 77, 91, "Canvas1", "Left", eyeLeft},
    {"cmdRight2", B, 230, 200, 77, 91, "Canvas1", "Right", eyeRight},
    {"StaticText8", L, 49, 271, 24, 20, "Canvas1", "K2", nullptr},
    {"lblK2", L, 81, 271, 46, 20, "Canvas1", "K2", nullptr, kBoldValue},
    {"StaticText9", L, 139, 271, 24, 20, "Canvas1", "Axis", nullptr},
    {"lblAxis2", L, 171, 271, 41, 20, "Canvas1", "A2", nullptr, kBoldValue},
    {"lblAxis1", L, 171, 251, 41, 20, "Canvas1", "A1", nullptr, kBoldValue},
    {"StaticText10", L, 139, 251, 24, 20, "Canvas1", "Axis", nullptr},
    {"lblK1", L, 81, 251, 46, 20, "Canvas1", "K1", nullptr, kBoldValue},
    {"StaticText11", L, 49, 251, 24, 20, "Canvas1", "K1", nullptr},
    {"StaticText12", L, 49, 230, 156, 20, "Canvas1", "KERATOMETRY", nullptr, kBold},
    {"lblPaciente", L, 117, 209, 108, 20, "Canvas1", "Paciente", nullptr, kValue},
    {"StaticText13", L, 49, 209, 64, 20, "Canvas1", "PATIENT", nullptr, kBold},
    {"Rectangle4", R, 34, 168, 523, 29, "Canvas1", nullptr, nullptr},
    {"StaticText14", L, 58, 174, 96, 20, "Rectangle4", "PATIENT", nullptr, kBold},
    {"lblType", L, 259, 172, 183, 20, "Rectangle4", "type", nullptr, kValue},
    {"StaticText20", L, 201, 173, 71, 20, "Rectangle4", "TYPE", nullptr, kBold},
    {"Rectangle1", R, 34, 597, 523, 29, "Canvas1", nullptr, nullptr},
    {"StaticText2", L, 49, 603, 223, 20, "Rectangle1", "WARNING", nullptr, kBold},
    {"lblIncisionDepthFemto2", L, 324, 595, 231, 29, "Rectangle1",
     "This drawing is a general guide and can different in unusual cases.", nullptr, kWrapped},
    {"lblIncisionDepthFemto1", L, 40, 625, 511, 77, "Canvas1", kDisclaimer, nullptr, kWrapped},
};

QStringList controlListNames() { return CORVANE_CONTROL_NAMES(CORVANE_REPORT_CONTROLS); }

TEST(ReportDesignTable, RecordsFollowTheOrderOfCreation)
{
    const QStringList designed = recordNames(report::reportDesign());
    QStringList expected;
    for (const Control& control : kControls)
        expected << QString::fromLatin1(control.name);

    // The two comparisons below would still pass if a control were dropped from all three lists at
    // once; the fixed count would not.
    EXPECT_EQ(expected.size(), 51);
    EXPECT_EQ(controlListNames(), expected);
    EXPECT_EQ(designed, expected);
    // The first creation run ends with the band "CORVANE RING" and its caption.
    EXPECT_EQ(designed.indexOf(u"StaticText7"), static_cast<qsizetype>(report::kFirstRunCount) - 1);
}

class ReportDesign : public ReportTest {
protected:
    // The base class is built first, so the pictures are in place and old windows are gone before
    // this call, which therefore has to create a new window.
    ReportDesign() : m_window(::Preview()) {}

    report::Preview& window() { return *m_window; }

    QWidget* named(const char* name) const { return m_window->findChild<QWidget*>(QString::fromLatin1(name)); }

    // The designed control at a window point: the widget there, or the
    // nearest of its ancestors that is a control of the table.
    QString controlAt(QPoint point) const
    {
        // Static, because the stacking test asks for nearly two thousand points and the list does
        // not change. A point with no listed control under it gives an empty name.
        static const QStringList names = controlListNames();
        return designcheck::controlAt(m_window, point, names);
    }

private:
    // Not owned: ReportTest's destructor deletes the window. Once a test has closed it and called
    // reportWindows(), this pointer is dead.
    report::Preview* m_window;
};

TEST_F(ReportDesign, EveryControlHasItsDesignRecord)
{
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        QWidget* widget = named(c.name);
        // A missing widget has to end the test, since the lines below dereference it. The other
        // checks carry on, so one run reports all differing controls.
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(hasKind(widget, c.kind));
        expectPlace(widget, &window(), QRect(c.left, c.top, c.width, c.height));
        // The place is measured from the window, so a control under the wrong parent could still
        // pass the check above. The parent decides clipping and stacking.
        EXPECT_EQ(widget->parentWidget(), c.parent ? named(c.parent) : &window());
        EXPECT_TRUE(widget->isVisible());
        EXPECT_TRUE(widget->isEnabled());

        const QString text = QString::fromUtf8(c.text);
        QPixmap shown;
        switch (c.kind) {
        case Kind::Label: {
            auto* label = static_cast<platform::Label*>(widget);
            // StaticText19 is the one label without a text in the table;
            // TextsKeepTheirBlanksAndLineBreaks checks its lines instead.
            if (c.text) {
                EXPECT_EQ(label->caption(), text);
            }
            expectLook(label, c.look);
            break;
        }
        case Kind::BevelButton: {
            auto* button = static_cast<platform::BevelButton*>(widget);
            EXPECT_EQ(button->caption(), text);
            EXPECT_FALSE(button->font().bold());
            EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::black));
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
            shown = button->iconPicture();
            break;
        }
        case Kind::ImageWell: shown = static_cast<platform::ImageWell*>(widget)->image(); break;
        case Kind::Canvas:
            EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
            shown = static_cast<platform::Canvas*>(widget)->backdrop();
            break;
        // Red is the high byte: 0x40 red, 0x80 green, 0x80 blue, the band colour that
        // WindowFollowsItsRecord looks for in the drawing.
        case Kind::Rectangle: EXPECT_EQ(static_cast<platform::Rectangle*>(widget)->fillColour(), 0x408080u); break;
        default: break;
        }
        if (c.picture) {
            expectPicture(shown, c.picture);
        } else if (c.kind == Kind::Canvas) {
            EXPECT_TRUE(shown.isNull());
        }
    }
}

TEST_F(ReportDesign, EveryDesignTextFitsItsControl)
{
    expectDesignTextsFit(&window(), report::reportDesign());

    // lblType as on the result page: the long cone type shows its start.
    for (const char* coneType : {"OVAL CONES", "NIPPLE CONES"}) {
        SCOPED_TRACE(coneType);
        // The design text of this label is only the short "type", so these longer values have to
        // be tried separately.
        EXPECT_TRUE(labelRoom(window().lblType(), QString::fromLatin1(coneType)).fits());
    }
}

TEST_F(ReportDesign, TextsKeepTheirBlanksAndLineBreaks)
{
    // A blank at either end is part of the design; trimming captions on their way to the label
    // would fail these checks.
    EXPECT_EQ(window().lblBestSurgicalDetalle()->caption(), "two segments: 15, 15 ");
    EXPECT_EQ(window().lblIncisionManual()->caption(), "The incision must be at ");
    EXPECT_EQ(window().lblIncisionFemto()->caption(), "The incision must be at ");
    EXPECT_EQ(window().lblIncisionDepthManual()->caption(), " The correct incision depth is:");
    EXPECT_EQ(window().lblIncisionDepthFemto()->caption(), " The correct incision depth is:");

    // Five carriage returns split into six parts, the last one empty because the text ends with a
    // break. The subscripts below need all six, hence the assertion.
    const QStringList lines = window().lblIncisionDepthFemto1()->caption().split(u'\r');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_FALSE(lines[0].endsWith(u' '));
    EXPECT_TRUE(lines[1].endsWith(u' '));
    EXPECT_TRUE(lines[2].endsWith(u' '));
    EXPECT_FALSE(lines[3].endsWith(u' '));
    EXPECT_FALSE(lines[4].endsWith(u' '));
    EXPECT_TRUE(lines[5].isEmpty());
    EXPECT_TRUE(lines[1].contains(u"You have ve to look"));

    // Our own contact details: three short lines.
    const QStringList contact = window().StaticText19()->caption().split(u'\r');
    ASSERT_EQ(contact.size(), 3);
    for (const QString& line : contact)
        EXPECT_FALSE(line.trimmed().isEmpty());
}

TEST_F(ReportDesign, LaterControlsLieOverEarlierOnes)
{
    // The points sit on edges, where a control's last column is left + width - 1. StaticText20
    // ends at 201 + 71 - 1 = 271, so lblType first shows at 272. The band at row 376 with 29 rows
    // ends at 404, and row 405 belongs to the eye diagram. Column 17 is just left of Canvas1,
    // where no control lies, so the name is empty.
    const struct {
        QPoint point;
        const char* shown;
    } points[] = {
        // The band "CORVANE RING" covers StaticText6 whole; StaticText7 shows the text.
        {{52, 302}, "StaticText7"},
        {{147, 321}, "StaticText7"},
        {{40, 310}, "Rectangle3"},
        {{100, 312}, "StaticText7"},
        // The band "INCISION" covers the top 29 rows of the eye diagram.
        {{319, 376}, "Rectangle2"},
        {{556, 404}, "Rectangle2"},
        {{319, 405}, "imgOjo"},
        {{556, 595}, "imgOjo"},
        // "TYPE" lies over the cone type's left 13 columns.
        {{259, 180}, "StaticText20"},
        {{271, 180}, "StaticText20"},
        {{272, 180}, "lblType"},
        // The drawing note lies on the band "WARNING".
        {{324, 600}, "lblIncisionDepthFemto2"},
        {{554, 623}, "lblIncisionDepthFemto2"},
        {{323, 600}, "Rectangle1"},
        // The header's logo panel lies on the header band.
        {{244, 22}, "Canvas2"},
        {{23, 13}, "Rectangle5"},
        {{17, 400}, ""},
    };
    for (const auto& p : points)
        EXPECT_EQ(controlAt(p.point), QString::fromLatin1(p.shown)) << p.point.x() << ", " << p.point.y();

    // Tries every pixel of StaticText6, 96 columns by 20 rows, and counts the hits so that a
    // failure gives one message instead of up to 1920.
    int showing = 0;
    for (int y = 302; y < 322; ++y)
        for (int x = 52; x < 148; ++x)
            showing += controlAt(QPoint(x, y)) == u"StaticText6";
    EXPECT_EQ(showing, 0);
}

TEST_F(ReportDesign, WindowFollowsItsRecord)
{
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().isWindow());
    EXPECT_EQ(window().size(), QSize(599, 710));
    EXPECT_EQ(window().windowTitle(), "Vista Previa");
    EXPECT_EQ(window().minimumSize(), QSize(64, 64));
    EXPECT_EQ(window().maximumSize(), QSize(32000, 32000));
    const Qt::WindowFlags flags = window().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    // Its drawing: the bands in their colour, the body panel erasing its ground.
    QImage picture(599, 710, QImage::Format_RGB32);
    // A new QImage has undefined contents; white also keeps a pixel left unpainted from passing as
    // band.
    picture.fill(Qt::white);
    window().render(&picture);
    const QColor band(0x40, 0x80, 0x80);
    // Mostly corners and edges: Rectangle5 runs to column 23 + 556 - 1 = 578 and row 13 + 122 - 1
    // = 134. The point 300, 625 is on the last row of Rectangle1, where the disclaimer label
    // already begins, so that label must let the band show through.
    for (QPoint point : {QPoint(23, 13), QPoint(578, 134), QPoint(34, 168), QPoint(556, 196), QPoint(40, 300),
                         QPoint(34, 597), QPoint(300, 625)})
        EXPECT_EQ(picture.pixelColor(point), band) << point.x() << ", " << point.y();
    EXPECT_NE(picture.pixelColor(22, 13), band);
    EXPECT_NE(picture.pixelColor(579, 134), band);
}

TEST_F(ReportDesign, AccessorsReturnTheControlOfTheirName)
{
// Each entry becomes one expectation: name is both the accessor called and, as a string, the
// object name searched for. The test for nullptr is needed because two null pointers would compare
// equal.
#define CORVANE_CHECK_ACCESSOR(name, type) \
    EXPECT_TRUE(window().name() != nullptr && window().name() == named(#name)) << #name;
    CORVANE_REPORT_CONTROLS(CORVANE_CHECK_ACCESSOR)
#undef CORVANE_CHECK_ACCESSOR
}

TEST_F(ReportDesign, OneWindowUntilItIsClosed)
{
    EXPECT_EQ(::Preview(), &window());
    EXPECT_EQ(reportWindows().size(), 1);

    // A caption unlike the design's marks this window, so that a kept window can be told from a
    // new one.
    window().lblPaciente()->setCaption(QStringLiteral("Ana"));
    window().hide();
    EXPECT_EQ(::Preview(), &window());
    EXPECT_EQ(::Preview()->lblPaciente()->caption(), "Ana");

    window().close();
    // reportWindows() first carries out pending deferred deletions, so an empty list means the
    // closed window is really gone. From here on window() must not be used.
    EXPECT_TRUE(reportWindows().isEmpty());
    report::Preview* again = ::Preview();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    // The design text is back, which shows a new window; comparing addresses would not, as the
    // memory can be reused.
    EXPECT_EQ(again->lblPaciente()->caption(), "Paciente");
    EXPECT_EQ(reportWindows().size(), 1);
}

} // namespace
