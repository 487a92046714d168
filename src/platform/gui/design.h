#pragma once

// The one factory that turns a design record into a widget. A window's look is
// a table of DesignRecords in creation order (which is also the drawing order:
// later lies over earlier). Geometry in a record is in window coordinates; the
// factory maps it to the parent. Controls are found again by object name.

#include "platform/gui/colours.h"

#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

enum class Kind { Label, TextField, BevelButton, ComboBox, TabPanel, ImageWell, Rectangle, Canvas, HTMLViewer };

// Which window edges a control keeps its distance to.
enum class Lock { LeftTop, None, LeftTopBottom };

using PictureFn = QPixmap (*)();

struct DesignRecord {
    const char* name;
    Kind kind;
    int left, top, width, height;
    const char* parent = nullptr; // nullptr: the window itself
    int page = 0;                 // tab panel page 1..3, 0 at window level
    const char* text = "";        // UTF-8
    PictureFn picture = nullptr;  // picture, icon or backdrop
    bool bold = false;
    int textSize = 0; // 0: the application font's size
    std::uint32_t textColour = kBlack;
    bool opaque = false;    // labels: paint their own background
    bool multiline = false; // labels: word wrap
    bool centred = false;   // labels
    int tabIndex = 0;
    Lock lock = Lock::LeftTop;
    int iconAlignment = 0;                  // picture buttons
    std::uint32_t fillColour = kBandColour; // bands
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

// Makes the controls of a table in order, as children of window; their
// pictures are set once every control is made.
void createControls(QWidget* window, std::span<const DesignRecord> table);
// The pictures that the controls of a table show, each once.
std::vector<PictureFn> designPictures(std::span<const DesignRecord> table);
// Applies the edge locks of a table to the window's current size.
void applyEdgeLocks(QWidget* window, std::span<const DesignRecord> table, QSize designSize);

// The control of that name, or nullptr.
template <typename T>
T* control(const QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// One accessor of a window's control list X(name, class): the control of that
// name, typed.
#define CORVANE_CONTROL_ACCESSOR(name, type) \
    platform::type* name() const { return platform::control<platform::type>(this, #name); }

template <typename Window>
QPointer<Window>& instanceSlot()
{
    static QPointer<Window> instance;
    return instance;
}

// The one window of its kind: made by make() at the first request and again
// once the last one was destroyed; opened(window) runs after the new window is
// known as the instance, so that its opening may ask for it.
template <typename Window, typename Make, typename Opened>
Window* singleInstance(Make make, Opened opened)
{
    static QPointer<Window>& instance = instanceSlot<Window>();
    if (!instance) {
        instance = make();
        opened(instance.data());
    }
    return instance;
}

} // namespace platform
