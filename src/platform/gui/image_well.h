/*
 * A widget that shows one pixmap, null until setImage is called, and hands it back through
 * image().
 */
#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

class ImageWell : public QWidget {
    Q_OBJECT
public:
    explicit ImageWell(QWidget* parent = nullptr);
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
};

} // namespace platform
