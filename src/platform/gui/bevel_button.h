/*
 * A tool button that remembers its picture and caption, so both can be read back as they were set.
 */
#pragma once

#include <QPixmap>
#include <QString>
#include <QToolButton>

namespace platform {

class BevelButton : public QToolButton {
    Q_OBJECT
public:
    explicit BevelButton(QWidget* parent = nullptr);
    QPixmap iconPicture() const { return m_icon; }
    void setIconPicture(const QPixmap& picture);
    QString caption() const { return m_caption; }
    void setCaption(const QString& text);

private:
    // Kept because QIcon does not return the original directly.
    QPixmap m_icon;
    QString m_caption;
};

} // namespace platform
