/*
 * Copies the calculator window's values into the report window, renders that window into an image,
 * then paints both onto the page that the printer dialog yields. kCopyTable drives the copying: a
 * row's Value selects the control class and the getter and setter that copyControl applies. The
 * image is finished and the report window hidden before the dialog opens, so the early return on a
 * cancelled dialog has nothing left to hide.
 */
#include "report/print_report.h"

#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "report/preview.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace report {

namespace {

enum class Value { Text, Picture, Icon };

struct CopiedControl {
    const char* name;
    Value value;
};

// What the print takes from the calculator window, by control name, in order.
constexpr CopiedControl kCopyTable[] = {
    {"lblPaciente", Value::Text},
    {"lblK1", Value::Text},
    {"lblK2", Value::Text},
    {"lblAxis1", Value::Text},
    {"lblAxis2", Value::Text},
    {"lblBestSurgicalDetalle", Value::Text},
    {"lblUseSegment", Value::Text},
    {"lblUseSegmentDetalle", Value::Text},
    {"lblIncisionManualDetalle", Value::Text},
    {"lblIncisionDepthManualDetalle", Value::Text},
    {"lblIncisionFemtoDetalle", Value::Text},
    {"lblIncisionDepthFemtoDetalle", Value::Text},
    {"lblType", Value::Text},
    {"imgOjo", Value::Picture},
    {"cmdRight2", Value::Icon},
    {"cmdLeft2", Value::Icon},
};

// T fixes the class looked up on both sides, and read and write are pointers to its members: for
// lblK1, caption() of one Label feeds setCaption() of the other.
template <typename T>
void copyControl(const QWidget* from, const QWidget* to, const char* name, auto read, auto write)
{
    const T* source = platform::control<T>(from, name);
    T* target = platform::control<T>(to, name);
    // A control missing on either side leaves the report's design content.
    if (source && target)
        (target->*write)((source->*read)());
}

void copyRow(const QWidget* calculatorWindow, const CopiedControl& row)
{
    // The leading :: reaches the function, as plain Preview here names the class. The first row's
    // call makes the window if none is open.
    const QWidget* preview = ::Preview();
    switch (row.value) {
    case Value::Text:
        copyControl<platform::Label>(calculatorWindow, preview, row.name, &platform::Label::caption,
                                     &platform::Label::setCaption);
        break;
    case Value::Picture:
        copyControl<platform::ImageWell>(calculatorWindow, preview, row.name, &platform::ImageWell::image,
                                         &platform::ImageWell::setImage);
        break;
    case Value::Icon:
        copyControl<platform::BevelButton>(calculatorWindow, preview, row.name, &platform::BevelButton::iconPicture,
                                           &platform::BevelButton::setIconPicture);
        break;
    }
}

} // namespace

void PrintReport(QWidget* calculatorWindow)
{
    for (const CopiedControl& row : kCopyTable)
        copyRow(calculatorWindow, row);

    const platform::PrinterSetup setup;

    QImage picture(700, 700, QImage::Format_RGB32);
    picture.fill(Qt::white);

    report::Preview* preview = ::Preview();
    // Needed from the second print on, because the previous one hid the window that ::Preview()
    // returns again.
    preview->show();
    preview->render(&picture, QPoint(0, 0));
    preview->hide();

    std::unique_ptr<QPaintDevice> page = platform::OpenPrinterDialog(setup);
    if (!page)
        return;
    // Declared after page, so the painter is destroyed before the device it paints on.
    QPainter painter(page.get());
    calculatorWindow->render(&painter, QPoint(0, 0));
    painter.drawImage(QPoint(0, 0), picture);
    painter.end();
}

} // namespace report
