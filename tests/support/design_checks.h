#pragma once

// What the design tests of the windows share: the look a control is drawn
// with, and checks of a control's kind, look and place in its window.

#include "platform/gui/controls.h"
#include "platform/gui/webview.h"

#include <QFontInfo>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QWidget>
#include <cstdint>
#include <gtest/gtest.h>
#include <span>

// The names of a window's controls, in the order of its X-macro list:
// CORVANE_CONTROL_NAMES(CORVANE_REPORT_CONTROLS) gives a QStringList.
#define CORVANE_CONTROL_NAME(name, type) << QStringLiteral(#name)
#define CORVANE_CONTROL_NAMES(controls) (QStringList() controls(CORVANE_CONTROL_NAME))

namespace designcheck {

// How a control's text is drawn.
struct Look {
    bool bold = false;
    int pixelSize = 12;
    std::uint32_t colour = 0x000000;
    bool opaque = false;
    bool wordWrap = false;
    bool centred = false;
};

constexpr Look kPlain{};
constexpr Look kBold{.bold = true};
constexpr Look kValue{.opaque = true};
constexpr Look kBoldValue{.bold = true, .opaque = true};
constexpr Look kWrapped{.wordWrap = true};
constexpr Look kProductLine{.bold = true, .pixelSize = 14, .colour = 0xFFFF00};
constexpr Look kContact{.bold = true, .colour = 0xFFFFFF, .wordWrap = true};
constexpr Look kHeaderTitle{.bold = true, .pixelSize = 20, .colour = 0xFFFFFF, .centred = true};

// The names of a design table's records, in order.
inline QStringList recordNames(std::span<const platform::DesignRecord> design)
{
    QStringList names;
    for (const platform::DesignRecord& record : design)
        names << QString::fromLatin1(record.name);
    return names;
}

// Whether the widget is a control of the kind.
inline bool hasKind(const QWidget* widget, platform::Kind kind)
{
    using platform::Kind;
    switch (kind) {
    case Kind::Label: return qobject_cast<const platform::Label*>(widget);
    case Kind::TextField: return qobject_cast<const platform::TextField*>(widget);
    case Kind::BevelButton: return qobject_cast<const platform::BevelButton*>(widget);
    case Kind::ComboBox: return qobject_cast<const platform::ComboBox*>(widget);
    case Kind::TabPanel: return qobject_cast<const platform::TabPanel*>(widget);
    case Kind::ImageWell: return qobject_cast<const platform::ImageWell*>(widget);
    case Kind::Rectangle: return qobject_cast<const platform::Rectangle*>(widget);
    case Kind::Canvas: return qobject_cast<const platform::Canvas*>(widget);
    case Kind::HTMLViewer: return qobject_cast<const platform::WebViewHost*>(widget);
    }
    return false;
}

// Checks the control's font against the look and, for a label, also its
// text colour, opaque background, word wrap and centring.
inline void expectLook(const QWidget* widget, const Look& look)
{
    SCOPED_TRACE(widget->objectName().toStdString());
    EXPECT_EQ(widget->font().bold(), look.bold);
    EXPECT_EQ(widget->font().pixelSize(), look.pixelSize);
    if (const auto* label = qobject_cast<const platform::Label*>(widget)) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), platform::colourOf(look.colour));
        EXPECT_EQ(label->autoFillBackground(), look.opaque);
        EXPECT_EQ(label->wordWrap(), look.wordWrap);
        EXPECT_EQ(label->alignment().testFlag(Qt::AlignHCenter), look.centred);
    }
}

// Checks where the control lies in its window and how large it is.
inline void expectPlace(const QWidget* widget, const QWidget* window, const QRect& designed)
{
    SCOPED_TRACE(widget->objectName().toStdString());
    EXPECT_EQ(widget->mapTo(window, QPoint(0, 0)), designed.topLeft());
    EXPECT_EQ(widget->size(), designed.size());
}

// Checks that a control shows the very pixmap the picture function gives.
inline void expectPicture(const QPixmap& shown, platform::PictureFn picture)
{
    const QPixmap expected = picture();
    EXPECT_FALSE(expected.isNull());
    EXPECT_EQ(shown.cacheKey(), expected.cacheKey());
}

// The room a text takes in a control's own font, and the room the control
// draws it in.
struct TextRoom {
    QSize needed;
    QSize room;
    bool fits() const { return needed.width() <= room.width() && needed.height() <= room.height(); }
};

// A label draws its text in its contents, wrapped if it wraps words. A line
// break at the end starts an empty line, which shows nothing.
inline TextRoom labelRoom(const platform::Label* label, QString shown)
{
    while (shown.endsWith(u'\n'))
        shown.chop(1);
    const QSize room = label->contentsRect().size();
    const int flags = Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect bounds(QPoint(0, 0), QSize(room.width(), QWIDGETSIZE_MAX));
    return {label->fontMetrics().boundingRect(bounds, flags, shown).size(), room};
}

// A picture button draws its caption, one line under the icon, inside its
// frame; only the width is the caption's own.
inline TextRoom buttonRoom(const platform::BevelButton* button)
{
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int width = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    return {QSize(width, 0), QSize(button->width() - 2 * frame, 0)};
}

// Every design text of the table fits its control in the application's font:
// the labels' texts and the picture buttons' captions, as created, and the
// tab captions of a tab panel.
inline void expectDesignTextsFit(const QWidget* window, std::span<const platform::DesignRecord> design)
{
    for (const platform::DesignRecord& record : design) {
        SCOPED_TRACE(record.name);
        const auto* widget = window->findChild<const QWidget*>(QString::fromLatin1(record.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(QFontInfo(widget->font()).family(), u"Liberation Sans");
        TextRoom fit;
        if (const auto* label = qobject_cast<const platform::Label*>(widget)) {
            EXPECT_EQ(label->caption(), QString::fromUtf8(record.text));
            fit = labelRoom(label, label->text());
        } else if (const auto* button = qobject_cast<const platform::BevelButton*>(widget)) {
            EXPECT_EQ(button->caption(), QString::fromUtf8(record.text));
            fit = buttonRoom(button);
        } else if (const auto* panel = qobject_cast<const platform::TabPanel*>(widget)) {
            const auto* bar = panel->findChild<const QTabBar*>();
            ASSERT_NE(bar, nullptr);
            fit = {QSize(bar->sizeHint().width(), 0), QSize(panel->width(), 0)};
        } else {
            continue;
        }
        EXPECT_TRUE(fit.fits()) << "needs " << fit.needed.width() << "x" << fit.needed.height() << ", has "
                                << fit.room.width() << "x" << fit.room.height();
    }
}

// The control of the list at a window point: the widget there, or the
// nearest of its ancestors whose name is in the list; empty if none.
inline QString controlAt(const QWidget* window, QPoint point, const QStringList& names)
{
    for (QWidget* widget = window->childAt(point); widget && widget != window; widget = widget->parentWidget())
        if (names.contains(widget->objectName()))
            return widget->objectName();
    return QString();
}

} // namespace designcheck
