#include "platform/gui/text_field.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace platform {

namespace {

bool isReturn(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Held down, Return comes back as repeats: a release and a press with one
// timestamp. Qt's X11 layer marks such a pair as auto-repeat only when the
// press is already queued behind the release; otherwise both come unmarked.
// No control of the program acts on a repeated Return, and a message box
// that a check opened must not close on one, so a repeated press of Return
// is dropped before any widget sees it. A release passes: a field counts a
// release only after its own press.
class ReturnRepeatFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!isReturn(key->key()))
            return false;
        if (type == QEvent::KeyRelease) {
            m_releasedKey = key->key();
            m_releaseTime = key->timestamp();
            return false;
        }
        // Events made by code carry no time (0); only the platform's are compared.
        const bool unmarkedRepeat =
            key->timestamp() != 0 && key->key() == m_releasedKey && key->timestamp() == m_releaseTime;
        return key->isAutoRepeat() || unmarkedRepeat;
    }

private:
    int m_releasedKey = 0;
    quint64 m_releaseTime = 0;
};

void dropRepeatedReturns()
{
    static QPointer<ReturnRepeatFilter> filter;
    QCoreApplication* app = QCoreApplication::instance();
    if (filter || !app)
        return;
    filter = new ReturnRepeatFilter(app);
    app->installEventFilter(filter);
}

} // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent) { dropRepeatedReturns(); }

void TextField::keyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        m_pressedKey = event->key();
    QLineEdit::keyPressEvent(event);
}

void TextField::keyReleaseEvent(QKeyEvent* event)
{
    const bool matched = !event->isAutoRepeat() && m_pressedKey != 0 && event->key() == m_pressedKey;
    if (matched)
        m_pressedKey = 0;
    QLineEdit::keyReleaseEvent(event);
    if (matched) {
        QString key = event->text();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            key = QString(QChar(13));
        emit keyUp(key);
    }
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    m_pressedKey = 0;
    QLineEdit::focusOutEvent(event);
}

} // namespace platform
