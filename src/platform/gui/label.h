#pragma once

#include <QLabel>
#include <QString>

namespace platform {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    // The text exactly as set; line ends (CR) are shown as line breaks.
    QString caption() const { return m_caption; }
    void setCaption(const QString& text);

private:
    QString m_caption;
};

} // namespace platform
