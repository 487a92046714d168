/*
 * Keeps a caption as given and shows a copy with its line ends made uniform.
 */
#include "platform/gui/label.h"

namespace platform {

Label::Label(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void Label::setCaption(const QString& text)
{
    m_caption = text;
    QString shown = text;
    // CRLF goes first, or each pair would become two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    QLabel::setText(shown);
}

} // namespace platform
