#pragma once

// The controls of the program's windows and the one factory that turns a
// design record into a widget. A window's look is a table of DesignRecords in
// creation order (which is also the drawing order: later lies over earlier).
// Geometry in a record is in window coordinates; the factory maps it to the
// parent. Controls are found again by object name.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

#include "webview.h"

namespace platform {

enum class Kind { Label, TextField, BevelButton, ComboBox, TabPanel, ImageWell, Rectangle, Canvas, HTMLViewer };

// Which window edges a control keeps its distance to.
enum class Lock { LeftTop, None, LeftTopBottom };

using PictureFn = QPixmap (*)();

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kBandColour = 0x408080;

struct DesignRecord {
    const char* name;
    Kind kind;
    int left, top, width, height;
    const char* parent = nullptr; // nullptr: the window itself
    int page = 0;                 // tab panel page 1..3, 0 at window level
    const char* text = "";        // UTF-8
    PictureFn picture = nullptr;  // picture, icon or backdrop
    bool bold = false;
    int textSize = 0;             // 0: the application font's size
    std::uint32_t textColour = kBlack;
    bool opaque = false;          // labels: paint their own background
    bool multiline = false;       // labels: word wrap
    bool centred = false;         // labels
    int tabIndex = 0;
    Lock lock = Lock::LeftTop;
    int iconAlignment = 0;        // picture buttons
    std::uint32_t fillColour = kBandColour; // bands
};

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

class BevelButton : public QToolButton {
    Q_OBJECT
public:
    explicit BevelButton(QWidget* parent = nullptr);
    QPixmap iconPicture() const { return m_icon; }
    void setIconPicture(const QPixmap& picture);
    QString caption() const { return m_caption; }
    void setCaption(const QString& text);

private:
    QPixmap m_icon;
    QString m_caption;
};

// An editable combo box whose field shows a text the program puts there (a
// chosen row, the opening's or the import's choice) from its start, and whose
// drop-down list is as wide as its widest row, so every row shows whole.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    void showPopup() override;
};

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

class Rectangle : public QWidget {
    Q_OBJECT
public:
    explicit Rectangle(QWidget* parent = nullptr);
    void setFillColour(std::uint32_t rgb);
    std::uint32_t fillColour() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t m_fill = kBandColour;
};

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

// A tab panel whose pages each cover the whole panel, so that a control's
// window position maps to its page by the panel's position alone.
class TabPanel : public QWidget {
    Q_OBJECT
public:
    explicit TabPanel(QWidget* parent = nullptr);
    // Sets the captions of the first pages, adding pages where needed.
    void setCaptions(const QStringList& captions);
    QStringList captions() const;
    QWidget* page(int index) const; // 0-based
    // The page of that index, made (with an empty caption) when missing.
    QWidget* ensurePage(int index);
    int value() const;
    void setValue(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* m_bar;
    std::vector<QWidget*> m_pages;
};

// The settings of a window: a top-level widget whose whole size is content,
// with a close box and a minimise button but no maximise button.
struct WindowRecord {
    const char* title;
    QSize size;
    QSize minimum{64, 64};
    QSize maximum{32000, 32000};
};

void applyWindowRecord(QWidget* window, const WindowRecord& record);

// Makes the controls of a table in order, as children of window.
void createControls(QWidget* window, std::span<const DesignRecord> table);
// Applies the edge locks of a table to the window's current size.
void applyEdgeLocks(QWidget* window, std::span<const DesignRecord> table, QSize designSize);

// The control of that name, or nullptr.
template <typename T>
T* control(const QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

QColor colourOf(std::uint32_t rgb);

} // namespace platform
