#pragma once

#include <QLineEdit>
#include <QString>

namespace platform {

class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

signals:
    // A key released in this field whose press it received too (never an
    // auto-repeat): the key as a text of one character, Return as CR.
    void keyUp(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_pressedKey = 0;
};

} // namespace platform
