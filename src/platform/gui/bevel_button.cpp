/*
 * Fits the icon and the text layout to the picture and caption given.
 */
#include "platform/gui/bevel_button.h"

namespace platform {

BevelButton::BevelButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

void BevelButton::setIconPicture(const QPixmap& picture)
{
    m_icon = picture;
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    // Uses the size and caption of this moment: a captioned 100 by 60 button allows 94 by 36.
    if (!picture.isNull())
        setIconSize(picture.size().boundedTo(QSize(width() - 6, height() - (m_caption.isEmpty() ? 6 : 24))));
}

void BevelButton::setCaption(const QString& text)
{
    m_caption = text;
    setText(text);
    setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

} // namespace platform
