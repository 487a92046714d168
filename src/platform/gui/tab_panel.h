#pragma once

#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <vector>

namespace platform {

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

} // namespace platform
