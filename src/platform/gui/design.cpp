/*
 * Turns design tables into live widgets and fits them to their window. createControls walks a
 * table and, for each record, finds the parent, makes a bare widget, then names, places and styles
 * it; pictures and the tab order follow once all the widgets exist. Parents are looked up by
 * object name among the widgets made so far, so a parent's record must stand before its
 * children's. The static casts in the helpers rely on the widget having been made from the same
 * record's kind.
 */
#include "platform/gui/design.h"

#include "platform/gui/controls.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace platform {

namespace {

QWidget* makeWidget(Kind kind)
{
    switch (kind) {
    case Kind::Label: return new Label;
    case Kind::TextField: return new TextField;
    case Kind::BevelButton: return new BevelButton;
    case Kind::ComboBox: return new ComboBox;
    case Kind::TabPanel: return new TabPanel;
    case Kind::ImageWell: return new ImageWell;
    case Kind::Rectangle: return new Rectangle;
    case Kind::Canvas: return new Canvas;
    case Kind::HTMLViewer: return new WebViewHost;
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return new QWidget;
}

QWidget* parentFor(QWidget* window, const DesignRecord& record)
{
    QWidget* parent = window;
    // A parent name that is not found leaves the control on the window itself.
    if (record.parent)
        if (auto* named = window->findChild<QWidget*>(QString::fromLatin1(record.parent)))
            parent = named;
    // Record pages count from 1 and panel pages from 0, so page 2 asks for ensurePage(1). With
    // page 0 the control becomes a child of the panel itself, outside its pages.
    if (auto* panel = qobject_cast<TabPanel*>(parent); panel && record.page > 0)
        parent = panel->ensurePage(record.page - 1);
    return parent;
}

void applySettings(QWidget* widget, const DesignRecord& record)
{
    const QString text = QString::fromUtf8(record.text);
    QFont font = widget->font();
    font.setBold(record.bold);
    // QFont takes only positive pixel sizes; 0 keeps the size the widget already has.
    if (record.textSize > 0)
        font.setPixelSize(record.textSize);
    widget->setFont(font);

    QPalette palette = widget->palette();
    switch (record.kind) {
    case Kind::Label: {
        auto* label = static_cast<Label*>(widget);
        palette.setColor(QPalette::WindowText, colourOf(record.textColour));
        label->setPalette(palette);
        label->setAutoFillBackground(record.opaque);
        label->setWordWrap(record.multiline);
        Qt::Alignment alignment = record.centred ? Qt::AlignHCenter : Qt::AlignLeft;
        alignment |= record.multiline ? Qt::AlignTop : Qt::AlignVCenter;
        label->setAlignment(alignment);
        label->setCaption(text);
        break;
    }
    case Kind::TextField: {
        palette.setColor(QPalette::Text, colourOf(kBlack));
        palette.setColor(QPalette::Base, colourOf(kWhite));
        widget->setPalette(palette);
        widget->setFocusPolicy(Qt::StrongFocus);
        break;
    }
    case Kind::BevelButton: {
        auto* button = static_cast<BevelButton*>(widget);
        palette.setColor(QPalette::ButtonText, colourOf(kBlack));
        button->setPalette(palette);
        button->setCaption(text);
        break;
    }
    case Kind::ImageWell:
    case Kind::Canvas: break;
    case Kind::Rectangle: static_cast<Rectangle*>(widget)->setFillColour(record.fillColour); break;
    case Kind::ComboBox: widget->setFocusPolicy(Qt::StrongFocus); break;
    case Kind::TabPanel:
    case Kind::HTMLViewer: break;
    }
}

void applyPicture(QWidget* widget, const DesignRecord& record)
{
    if (!record.picture)
        return;
    switch (record.kind) {
    case Kind::BevelButton: static_cast<BevelButton*>(widget)->setIconPicture(record.picture()); break;
    case Kind::ImageWell: static_cast<ImageWell*>(widget)->setImage(record.picture()); break;
    case Kind::Canvas: static_cast<Canvas*>(widget)->setBackdrop(record.picture()); break;
    default: break;
    }
}

} // namespace

void applyWindowRecord(QWidget* window, const WindowRecord& record)
{
    // Changing the flags hides a window that is already shown, so this belongs before show().
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint);
    window->setWindowTitle(QString::fromUtf8(record.title));
    window->setMinimumSize(record.minimum);
    window->setMaximumSize(record.maximum);
    window->resize(record.size);
}

void createControls(QWidget* window, std::span<const DesignRecord> table)
{
    // Per parent: tab index, creation order (for equal tab indices), field.
    std::map<QWidget*, std::vector<std::tuple<int, std::size_t, QWidget*>>> focusOrder;
    std::vector<QWidget*> widgets;
    widgets.reserve(table.size());
    for (const DesignRecord& record : table) {
        QWidget* parent = parentFor(window, record);
        QWidget* widget = makeWidget(record.kind);
        widget->setObjectName(QString::fromLatin1(record.name));
        widget->setProperty("page", record.page);
        widget->setParent(parent);
        // The parent already has its final place here, so its offset can be taken off. A control
        // at left 30 on a panel at left 20 gets x = 10 within the panel.
        const QPoint offset = parent == window ? QPoint(0, 0) : parent->mapTo(window, QPoint(0, 0));
        widget->setGeometry(record.left - offset.x(), record.top - offset.y(), record.width, record.height);
        applySettings(widget, record);
        // A child added to a window already on screen stays hidden until it is shown.
        widget->show();
        widgets.push_back(widget);
        if (record.kind == Kind::TextField || record.kind == Kind::ComboBox) {
            auto& fields = focusOrder[parent];
            fields.emplace_back(record.tabIndex, fields.size(), widget);
        }
    }
    // Pictures last: the controls are made while their files are still being
    // decoded, if they were read ahead.
    for (std::size_t i = 0; i < table.size(); ++i)
        applyPicture(widgets[i], table[i]);
    for (auto& [parent, fields] : focusOrder) {
        // Equal tab indices fall back to creation order. That number differs within one parent, so
        // the sort never gets to comparing pointers. Fields made with indices 2, 1, 1 take the
        // focus as second, third, first.
        std::sort(fields.begin(), fields.end());
        for (std::size_t i = 1; i < fields.size(); ++i)
            QWidget::setTabOrder(std::get<QWidget*>(fields[i - 1]), std::get<QWidget*>(fields[i]));
    }
}

// Compares the functions, not the pixmaps they return, and calls none of them. The result keeps
// the order of first use.
std::vector<PictureFn> designPictures(std::span<const DesignRecord> table)
{
    std::vector<PictureFn> pictures;
    for (const DesignRecord& record : table)
        if (record.picture && std::find(pictures.begin(), pictures.end(), record.picture) == pictures.end())
            pictures.push_back(record.picture);
    return pictures;
}

// Heights are worked out from the record, not from the widget's present size, so repeated calls do
// not add up. With a design height of 400 and a window now 460 high, a locked control of height
// 100 becomes 160; a shrunken window stops it at 0.
void applyEdgeLocks(QWidget* window, std::span<const DesignRecord> table, QSize designSize)
{
    const int grow = window->height() - designSize.height();
    for (const DesignRecord& record : table) {
        if (record.lock != Lock::LeftTopBottom)
            continue;
        if (auto* widget = window->findChild<QWidget*>(QString::fromLatin1(record.name)))
            widget->resize(record.width, std::max(0, record.height + grow));
    }
}

} // namespace platform
