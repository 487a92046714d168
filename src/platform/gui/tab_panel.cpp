/*
 * Pairs a tab bar with a list of pages in which tab i belongs to page i. ensurePage is the one
 * place that adds to either, so the two stay in step; setCaptions goes through it. A change of the
 * bar's current tab, by click or by setValue, shows the matching page and hides the others.
 */
#include "platform/gui/tab_panel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

namespace platform {

TabPanel::TabPanel(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setDrawBase(false);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        for (std::size_t i = 0; i < m_pages.size(); ++i)
            m_pages[i]->setVisible(static_cast<int>(i) == index);
    });
}

void TabPanel::setCaptions(const QStringList& captions)
{
    for (int i = 0; i < captions.size(); ++i) {
        ensurePage(i);
        m_bar->setTabText(i, captions[i]);
    }
    m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
}

// Fills up every page before the index as well: index 2 on an empty panel makes three. The index
// must be 0 or more.
QWidget* TabPanel::ensurePage(int index)
{
    while (static_cast<int>(m_pages.size()) <= index) {
        auto* page = new QWidget(this);
        // Page names are built from the panel's name at this moment, counted from 1, so the panel
        // must be named first.
        page->setObjectName(QStringLiteral("%1.page%2").arg(objectName()).arg(m_pages.size() + 1));
        page->setGeometry(QRect(QPoint(0, 0), size()));
        page->setVisible(m_pages.empty());
        // Adding the first tab emits currentChanged, whose handler walks m_pages, so the page is
        // listed before its tab.
        m_pages.push_back(page);
        m_bar->addTab(QString());
    }
    // A new page is stacked on top and covers the whole panel, so it would hide the bar.
    m_bar->raise();
    m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
    return m_pages[static_cast<std::size_t>(index)];
}

QStringList TabPanel::captions() const
{
    QStringList result;
    for (int i = 0; i < m_bar->count(); ++i)
        result << m_bar->tabText(i);
    return result;
}

QWidget* TabPanel::page(int index) const
{
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

int TabPanel::value() const { return m_bar->currentIndex(); }

void TabPanel::setValue(int index) { m_bar->setCurrentIndex(index); }

void TabPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    const int barHeight = m_bar->height();
    // The frame overlaps the bar's last pixel row: with a bar 30 high in a panel 300 high it
    // starts at y = 29 and is 271 high.
    option.rect = QRect(0, barHeight - 1, width(), height() - barHeight + 1);
    option.tabBarSize = m_bar->size();
    option.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

void TabPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* page : m_pages)
        page->setGeometry(QRect(QPoint(0, 0), size()));
    m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
}

} // namespace platform
