/*
 * A widget that holds one pixmap as its backdrop, null until setBackdrop is called, and paints
 * itself.
 */
#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    QPixmap backdrop() const { return m_backdrop; }
    void setBackdrop(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_backdrop;
};

} // namespace platform
