/*
 * Runs a print from start to end and reads the page back. A plain widget with the calculator's
 * result controls is filled from a Shown, report::PrintReport copies the contents into the report
 * window and prints, and the dialog recorder supplies a printer that writes a PDF, which is
 * rendered to an image. The tests compare the report's controls with the Shown, and the page with
 * a new drawing of the report window. That window outlives the print, hidden; its presence is
 * checked before ::Preview() is asked for it, since that call would create a missing one.
 */
#include "report/preview.h"
#include "report/print_report.h"
#include "report_fixture.h"
#include "shell/pictures.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using platform::DesignRecord;
using platform::Kind;

// The sixteen result controls of the calculator window at their places on the
// result page, with the page's placeholders, on a window of its own colour.
// clang-format off
constexpr DesignRecord kStandInDesign[] = {
    {.name = "lblType", .kind = Kind::Label, .left = 258, .top = 185, .width = 183, .height = 20, .text = "type",
     .opaque = true},
    {.name = "lblPaciente", .kind = Kind::Label, .left = 83, .top = 221, .width = 100, .height = 20,
     .text = "Paciente", .opaque = true},
    {.name = "lblK1", .kind = Kind::Label, .left = 47, .top = 263, .width = 52, .height = 20, .text = "K1",
     .bold = true, .opaque = true},
    {.name = "lblK2", .kind = Kind::Label, .left = 47, .top = 283, .width = 52, .height = 20, .text = "K2",
     .bold = true, .opaque = true},
    {.name = "lblAxis2", .kind = Kind::Label, .left = 136, .top = 283, .width = 41, .height = 20, .text = "A2",
     .bold = true, .opaque = true},
    {.name = "lblAxis1", .kind = Kind::Label, .left = 136, .top = 263, .width = 41, .height = 20, .text = "A1",
     .bold = true, .opaque = true},
    {.name = "lblBestSurgicalDetalle", .kind = Kind::Label, .left = 309, .top = 346, .width = 292, .height = 20,
     .text = "two segments: 15, 15 ", .bold = true, .opaque = true},
    {.name = "lblUseSegment", .kind = Kind::Label, .left = 15, .top = 367, .width = 131, .height = 20,
     .text = "Use two segments:"},
    {.name = "lblUseSegmentDetalle", .kind = Kind::Label, .left = 151, .top = 367, .width = 267, .height = 20,
     .text = "KVS. 160/15 , KVS.160/15.", .opaque = true},
    {.name = "lblIncisionManualDetalle", .kind = Kind::Label, .left = 183, .top = 451, .width = 71, .height = 20,
     .text = "20º", .bold = true, .opaque = true},
    {.name = "lblIncisionDepthManualDetalle", .kind = Kind::Label, .left = 227, .top = 473, .width = 78,
     .height = 20, .text = "400.00 µm", .bold = true, .opaque = true},
    {.name = "lblIncisionDepthFemtoDetalle", .kind = Kind::Label, .left = 199, .top = 588, .width = 92,
     .height = 20, .text = "400.00 µm", .bold = true, .opaque = true},
    {.name = "lblIncisionFemtoDetalle", .kind = Kind::Label, .left = 183, .top = 566, .width = 63, .height = 20,
     .text = "20º", .bold = true, .opaque = true},
    {.name = "imgOjo", .kind = Kind::ImageWell, .left = 463, .top = 388, .width = 238, .height = 220,
     .picture = eyeS240},
    {.name = "cmdLeft2", .kind = Kind::BevelButton, .left = 290, .top = 212, .width = 77, .height = 91,
     .text = "Left", .picture = eyeLeft},
    {.name = "cmdRight2", .kind = Kind::BevelButton, .left = 196, .top = 212, .width = 77, .height = 91,
     .text = "Right", .picture = eyeRight},
};
// clang-format on

const QColor kStandInColour(0xD0, 0x20, 0xA0);
const QColor kBand(0x40, 0x80, 0x80);

// The copied labels, in the order of the texts of a Shown.
constexpr std::array<const char*, 13> kLabels = {"lblPaciente",
                                                 "lblK1",
                                                 "lblK2",
                                                 "lblAxis1",
                                                 "lblAxis2",
                                                 "lblBestSurgicalDetalle",
                                                 "lblUseSegment",
                                                 "lblUseSegmentDetalle",
                                                 "lblIncisionManualDetalle",
                                                 "lblIncisionDepthManualDetalle",
                                                 "lblIncisionFemtoDetalle",
                                                 "lblIncisionDepthFemtoDetalle",
                                                 "lblType"};

// What the calculator window shows when the print starts.
struct Shown {
    const char* description;
    // Entry i belongs to kLabels[i] by position alone, so a change of order has to be made there
    // and in each case.
    std::array<const char*, 13> texts;
    platform::PictureFn eye; // nullptr: a missing picture file
    // Unlike eye, right and left are called without a check and must not be nullptr.
    platform::PictureFn right;
    platform::PictureFn left;
};

// The same texts and pictures as in the report's design, so this case alone could not tell a
// copied value from one never touched.
const Shown kPlaceholders{"placeholders",
                          {"Paciente", "K1", "K2", "A1", "A2", "two segments: 15, 15 ", "Use two segments:",
                           "KVS. 160/15 , KVS.160/15.", "20º", "400.00 µm", "20º", "400.00 µm", "type"},
                          eyeS240,
                          eyeRight,
                          eyeLeft};

// Other tests pick cases by index, 1 for the cancelled dialog and 2 for the repeated print and the
// inspection page, so new cases belong at the end. Decimal commas, points and accents must come
// through unchanged.
const Shown kCases[] = {
    kPlaceholders,
    {"one segment",
     {"Ana Pérez", "43,5", "45", "10º", "100º", "one segment: 160/20", "Use one segment", "KVS. 160/20.", "100º",
      "400 µm", "100º", "337.5 µm", "OVAL CONES"},
     eyeS090,
     eyeRightSelect,
     eyeLeft},
    {"two segments",
     {"Jörg Ñúñez", "47", "44.25", "170º", "80º", "two segments: 160/15, 160/20", "Use two segments",
      "KVS. 160/15 , KVS.160/20.", "170º", "418.4 µm", "170º", "360 µm", "PELLUCID MARGINAL DEGENERATION"},
     eyeP000180,
     eyeRight,
     eyeLeftSelect},
    {"left eye chosen before any calculation",
     {"Paciente", "K1", "K2", "A1", "A2", "two segments: 15, 15 ", "Use two segments:", "KVS. 160/15 , KVS.160/15.",
      "20º", "400.00 µm", "20º", "400.00 µm", "type"},
     eyeS240,
     eyeRight,
     eyeLeftSelect},
    {"missing eye diagram",
     {"Paciente", "K1", "K2", "A1", "A2", "one segment: 210/0", "Use one segment", "KVS. 210/0.", "-20º", "0 µm",
      "-20º", "0 µm", "NIPPLE CONES"},
     nullptr,
     eyeRight,
     eyeLeft},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shown;
// without it a failing case would be listed as raw bytes.
void PrintTo(const Shown& shown, std::ostream* out) { *out << shown.description; }

struct PrintedPage {
    // Stays 0, with a null image, when the PDF cannot be loaded or has no page.
    int pageCount = 0;
    QImage image; // the printable area, one pixel per page unit, from the page's origin
};

// Compares channel by channel, limit included, because the page's compression shifts colours a
// little. Against the band's 64, 128, 128 a pixel of 80, 110, 128 passes with differences of 16,
// 18 and 0, while 90, 128, 128 fails with 26.
bool near(QColor a, QColor b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

class Print : public ReportTest {
protected:
    Print()
    {
        calculator.setObjectName(QStringLiteral("CorvaneRingsCalculator"));
        QPalette palette = calculator.palette();
        // A ground far from both white and the band colour, so that a page sample tells the
        // calculator window from the report's picture.
        palette.setColor(QPalette::Window, kStandInColour);
        calculator.setPalette(palette);
        calculator.setAutoFillBackground(true);
        // Larger than the 700 by 700 picture, which leaves 85 columns on the right and 40 rows
        // below where this window shows on the page.
        calculator.resize(785, 740);
        platform::createControls(&calculator, kStandInDesign);
        calculator.show();
    }

    void show(const Shown& shown)
    {
        for (std::size_t i = 0; i < kLabels.size(); ++i)
            platform::control<platform::Label>(&calculator, kLabels[i])->setCaption(QString::fromUtf8(shown.texts[i]));
        platform::control<platform::ImageWell>(&calculator, "imgOjo")->setImage(shown.eye ? shown.eye() : QPixmap());
        platform::control<platform::BevelButton>(&calculator, "cmdRight2")->setIconPicture(shown.right());
        platform::control<platform::BevelButton>(&calculator, "cmdLeft2")->setIconPicture(shown.left());
    }

    // Prints through a dialog that answers with a PDF printer and reads the page back.
    PrintedPage print()
    {
        // A new file name for each print of a test, so a print that writes nothing cannot be
        // mistaken for the one before.
        const QString file = folder.file(QStringLiteral("print%1.pdf").arg(++m_prints));
        QRect paintRect;
        QSize fullSize;
        // Captures locals of this call by reference, so it must not stay set afterwards and is
        // cleared right after the print. It also saves the page layout, because the printer itself
        // is handed away.
        dialogs.printerAnswer = [&]() -> std::unique_ptr<QPaintDevice> {
            auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            // A paper and margins of whole pixels keep the page's pixels on
            // those of the rendered PDF.
            printer->setPageSize(QPageSize(QSizeF(630, 630), QPageSize::Point, QString(), QPageSize::ExactMatch));
            // At 96 dots per inch, for example, 630 points are 840 pixels and 9 points are 12.
            // That leaves 816 by 816 printable pixels, enough for the 785 by 740 calculator
            // window.
            printer->setPageMargins(QMarginsF(9, 9, 9, 9), QPageLayout::Point);
            paintRect = printer->pageLayout().paintRectPixels(printer->resolution());
            fullSize = printer->pageLayout().fullRectPixels(printer->resolution()).size();
            return printer;
        };
        report::PrintReport(&calculator);
        dialogs.printerAnswer = nullptr;

        PrintedPage page;
        QPdfDocument document;
        // Loaded only after PrintReport has returned, since a PDF is complete only when painting
        // on its printer has ended. On failure the caller gets the empty page and its check of
        // pageCount fails.
        if (document.load(file) != QPdfDocument::Error::None)
            return page;
        page.pageCount = document.pageCount();
        if (page.pageCount == 0)
            return page;
        // The paper is white where nothing was printed.
        page.image = QImage(fullSize, QImage::Format_RGB32);
        page.image.fill(Qt::white);
        QPainter painter(&page.image);
        painter.drawImage(0, 0, document.render(0, fullSize));
        // The painter must let go of the image before the next line replaces it.
        painter.end();
        // Cuts away the margins, so that 0, 0 is the printer's own origin.
        page.image = page.image.copy(paintRect);
        return page;
    }

    // The report window drawn as the print draws it, for comparison with a page.
    static QImage reportPicture()
    {
        // The report window is 599 by 710, so columns 599 to 699 stay white and its last 10 rows
        // are cut off.
        QImage picture(700, 700, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ::Preview()->render(&picture);
        return picture;
    }

    // Checks that the report's picture lies unscaled at the page's origin,
    // with the calculator window only beyond it.
    static void expectPictureAtOrigin(const QImage& page)
    {
        ASSERT_GE(page.width(), 785);
        ASSERT_GE(page.height(), 740);
        // Taken a little inside the bands, since compression blurs edges: the header band ends at
        // 578, 134 and is sampled at 576, 132.
        for (QPoint band : {QPoint(25, 15), QPoint(576, 132), QPoint(36, 170), QPoint(554, 194), QPoint(36, 624)})
            EXPECT_TRUE(near(page.pixelColor(band), kBand)) << "band at " << band.x() << ", " << band.y();
        for (QPoint outside : {QPoint(20, 10), QPoint(582, 70), QPoint(300, 138)})
            EXPECT_FALSE(near(page.pixelColor(outside), kBand)) << "no band at " << outside.x() << ", " << outside.y();
        // Right of the window's 599 columns but within the picture's 700, so the picture's white
        // must hide the calculator window here.
        for (QPoint white : {QPoint(603, 3), QPoint(650, 350), QPoint(696, 696), QPoint(603, 696)})
            EXPECT_TRUE(near(page.pixelColor(white), Qt::white)) << "white at " << white.x() << ", " << white.y();
        // Beyond the picture's 700 pixels. No control of the calculator reaches these points,
        // imgOjo's last column being 463 + 238 - 1 = 700, so its plain ground is expected.
        for (QPoint calculator : {QPoint(703, 3), QPoint(750, 300), QPoint(782, 737), QPoint(3, 703), QPoint(400, 737)})
            EXPECT_TRUE(near(page.pixelColor(calculator), kStandInColour))
                << "calculator at " << calculator.x() << ", " << calculator.y();

        // The whole picture, pixel for pixel up to the page's compression.
        const QImage expected = reportPicture();
        qint64 difference = 0;
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 700; ++x) {
                const QColor a = page.pixelColor(x, y);
                const QColor b = expected.pixelColor(x, y);
                difference +=
                    std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            }
        // The mean over 700 × 700 × 3 = 1,470,000 channel values must stay below 3 of 255, a total
        // under 4,410,000. That absorbs compression noise, which a test for equality would not.
        EXPECT_LT(difference / (700.0 * 700.0 * 3.0), 3.0);
    }

    static void expectOneHiddenReportWindow()
    {
        const QList<report::Preview*> windows = reportWindows();
        // An empty list has to end the function here, since front() needs an element.
        ASSERT_EQ(windows.size(), 1);
        EXPECT_FALSE(windows.front()->isVisible());
    }

    QWidget calculator;

private:
    int m_prints = 0;
};

class PrintShown : public Print, public ::testing::WithParamInterface<Shown> {};

TEST_P(PrintShown, CopiesTheResultAndPrintsOnePage)
{
    const Shown& shown = GetParam();
    show(shown);
    const PrintedPage page = print();

    EXPECT_EQ(dialogs.printRequests, 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectOneHiddenReportWindow();

    report::Preview* preview = ::Preview();
    for (std::size_t i = 0; i < kLabels.size(); ++i)
        EXPECT_EQ(platform::control<platform::Label>(preview, kLabels[i])->caption(), QString::fromUtf8(shown.texts[i]))
            << kLabels[i];
    // Pixmaps that share their data have the same cache key, so equal keys show that the very
    // picture was handed on. This relies on the picture function returning the same shared pixmap
    // at each call.
    if (shown.eye)
        EXPECT_EQ(preview->imgOjo()->image().cacheKey(), shown.eye().cacheKey());
    else
        EXPECT_TRUE(preview->imgOjo()->image().isNull());
    EXPECT_EQ(preview->cmdRight2()->iconPicture().cacheKey(), shown.right().cacheKey());
    EXPECT_EQ(preview->cmdLeft2()->iconPicture().cacheKey(), shown.left().cacheKey());
    // Null pixmaps all have the same key, so two missing pictures would have passed the
    // comparisons above.
    EXPECT_FALSE(shown.right().isNull());
    EXPECT_FALSE(shown.left().isNull());

    // The controls the print leaves alone keep their design contents.
    EXPECT_EQ(preview->lblBestSurgicalDetalle12()->caption(), "5,1 mm");
    EXPECT_EQ(preview->lblBestSurgicalDetalle111()->caption(), "5,8 mm");
    EXPECT_EQ(preview->StaticText17()->caption(), "Corvane Ring Calculator");
    EXPECT_EQ(preview->Canvas2()->backdrop().cacheKey(), logo().cacheKey());

    EXPECT_EQ(page.pageCount, 1);
    ASSERT_FALSE(page.image.isNull());
    expectPictureAtOrigin(page.image);
}

INSTANTIATE_TEST_SUITE_P(Calculations, PrintShown, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Shown>& info) {
                             std::string name;
                             // Test names may not hold blanks, so "one segment" becomes
                             // "onesegment". Two descriptions must therefore differ in their
                             // letters or digits, or the names clash.
                             for (const char* c = info.param.description; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST_F(Print, CancelledDialogPrintsNothingAndTheNextPrintReusesTheWindow)
{
    show(kCases[1]);
    // Called without print(), so no printer answer is set and the dialog counts as cancelled. The
    // contents are copied into the report window all the same.
    report::PrintReport(&calculator);

    EXPECT_EQ(dialogs.printRequests, 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectOneHiddenReportWindow();
    report::Preview* first = ::Preview();
    EXPECT_EQ(first->lblPaciente()->caption(), "Ana Pérez");

    // Other contents than before, so the caption checked below is right only if the kept window
    // was filled again.
    show(kPlaceholders);
    const PrintedPage page = print();
    EXPECT_EQ(dialogs.printRequests, 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    expectOneHiddenReportWindow();
    EXPECT_EQ(::Preview(), first);
    EXPECT_EQ(first->lblPaciente()->caption(), "Paciente");
    EXPECT_EQ(page.pageCount, 1);
    expectPictureAtOrigin(page.image);
}

TEST_F(Print, TwoPrintsGiveTheSamePage)
{
    show(kCases[2]);
    const PrintedPage first = print();
    const PrintedPage second = print();
    expectOneHiddenReportWindow();
    ASSERT_EQ(first.pageCount, 1);
    ASSERT_EQ(second.pageCount, 1);
    // Exact equality works here, unlike in the comparison with the report's drawing, because both
    // pages go through the same compression. Anything the first print left changed in the drawing
    // would show.
    EXPECT_EQ(first.image, second.image);
}

TEST_F(Print, PageShowsTheCalculatorWindowAtItsCurrentSize)
{
    show(kPlaceholders);
    // Smaller than the constructor's 785 by 740. Column 720 and row 715 are still inside, while
    // column 740 and row 730, which the former size would have covered, must now be bare paper.
    calculator.resize(730, 720);
    const PrintedPage page = print();
    ASSERT_EQ(page.pageCount, 1);
    EXPECT_TRUE(near(page.image.pixelColor(720, 300), kStandInColour));
    EXPECT_TRUE(near(page.image.pixelColor(300, 715), kStandInColour));
    EXPECT_TRUE(near(page.image.pixelColor(740, 300), Qt::white));
    EXPECT_TRUE(near(page.image.pixelColor(300, 730), Qt::white));
}

// Looked at by hand: one printed page as an image in the build folder.
TEST_F(Print, WritesAPageForInspection)
{
    show(kCases[2]);
    const PrintedPage page = print();
    ASSERT_EQ(page.pageCount, 1);
    // The path is set by the build. save() takes the image format from the file's suffix and
    // replaces the page of an earlier run.
    const QString path = QStringLiteral(CORVANE_REPORT_PAGE_PNG);
    EXPECT_TRUE(page.image.save(path)) << path.toStdString();
}

} // namespace
