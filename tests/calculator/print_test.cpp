#include "window_fixture.h"

#include "report/preview.h"
#include "shell/pictures.h"

#include <QPdfDocument>
#include <QPrinter>

namespace {

class PrintTest : public WindowTest {
protected:
    // Presses the print button with a dialog that answers with a PDF printer;
    // returns the number of pages and the first one rendered.
    std::pair<int, QImage> printFromWindow()
    {
        const QString file = folder.file("page.pdf");
        QFile::remove(file);
        QSize pageSize;
        dialogs.printerAnswer = [&]() -> std::unique_ptr<QPaintDevice> {
            auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            // Whole-pixel paper and no margins keep page units on the rendered pixels.
            printer->setPageSize(QPageSize(QSizeF(630, 630), QPageSize::Point, QString(), QPageSize::ExactMatch));
            printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
            pageSize = printer->pageLayout().fullRectPixels(printer->resolution()).size();
            return printer;
        };
        window->cmdImprimir()->click();
        QPdfDocument document;
        if (document.load(file) != QPdfDocument::Error::None)
            return {0, QImage()};
        return {document.pageCount(), document.render(0, pageSize).convertToFormat(QImage::Format_RGB32)};
    }
};

TEST_F(PrintTest, PrintsTheCalculationOnOnePageFromTheRealWindow)
{
    open();
    window->txtName()->setText(QString::fromUtf8("Ana Núñez"));
    window->cmdLeft1()->click();
    window->txtK1()->setText("49");
    window->txtK2()->setText("49");
    window->txtAxisK2()->setText("30");
    window->txtPachimetry1()->setText("500");
    window->txtPachimetry2()->setText("500");
    window->cmdProcesar()->click();

    const auto [pages, image] = printFromWindow();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    report::Preview* preview = ::Preview();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(preview->lblPaciente()->caption(), QString::fromUtf8("Ana Núñez"));
    EXPECT_EQ(preview->lblBestSurgicalDetalle()->caption(), "two segments: 160/15, 160/20");
    EXPECT_EQ(preview->lblUseSegment()->caption(), "Use two segments");
    EXPECT_EQ(preview->imgOjo()->image().cacheKey(), eyeP030210().cacheKey());
    EXPECT_EQ(preview->cmdLeft2()->iconPicture().cacheKey(), eyeLeftSelect().cacheKey());

    // The report's header band at the page's origin, white right of the
    // report inside the picture, the calculator window beyond the picture.
    ASSERT_FALSE(image.isNull());
    image.save(QStringLiteral(CORVANE_PRINT_PAGE_PNG));
    const QColor band = image.pixelColor(30, 20);
    EXPECT_NEAR(band.red(), 0x40, 24);
    EXPECT_NEAR(band.green(), 0x80, 24);
    EXPECT_EQ(image.pixelColor(650, 300), QColor(Qt::white));
    QImage windowImage(window->size(), QImage::Format_RGB32);
    window->render(&windowImage);
    const QColor header = windowImage.pixelColor(740, 60); // the header picture beyond column 700
    const QColor printed = image.pixelColor(740, 60);
    EXPECT_NEAR(printed.red(), header.red(), 24);
    EXPECT_NEAR(printed.blue(), header.blue(), 24);

    // A cancelled print leaves everything as it was and says nothing.
    dialogs.printerAnswer = nullptr;
    window->cmdImprimir()->click();
    EXPECT_EQ(dialogs.printRequests, 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(::Preview(), preview);
    EXPECT_FALSE(preview->isVisible());
    delete preview;
}

} // namespace
