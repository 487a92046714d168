/*
 * Draws an optional picture unscaled from the top left corner, over the background Qt fills first.
 */
#include "platform/gui/canvas.h"

#include <QPainter>

namespace platform {

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void Canvas::setBackdrop(const QPixmap& picture)
{
    m_backdrop = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent*)
{
    // Only the filled background shows then.
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backdrop);
}

} // namespace platform
