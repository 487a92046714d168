/*
 * Draws the pixmap it was given centred at its own size, or nothing while it is null.
 */
#include "platform/gui/image_well.h"

#include <QPainter>

namespace platform {

ImageWell::ImageWell(QWidget* parent) : QWidget(parent) {}

void ImageWell::setImage(const QPixmap& picture)
{
    m_image = picture;
    update();
}

void ImageWell::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    // A picture 40 wide in a well 100 wide starts at x = 30.
    const QPoint origin((width() - m_image.width()) / 2, (height() - m_image.height()) / 2);
    painter.drawPixmap(origin, m_image);
}

} // namespace platform
