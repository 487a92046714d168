/*
 * Fills its whole area with one colour and repaints whenever that colour is set.
 */
#include "platform/gui/rectangle.h"

#include <QPainter>

namespace platform {

Rectangle::Rectangle(QWidget* parent) : QWidget(parent) {}

void Rectangle::setFillColour(std::uint32_t rgb)
{
    m_fill = rgb;
    update();
}

void Rectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colourOf(m_fill));
}

} // namespace platform
