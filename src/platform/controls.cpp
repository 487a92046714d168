/*
 * Turns tables of design records into live Qt widgets and gives those widgets their painting,
 * caption and key behaviour. For each record, createControls finds the parent, makes the widget,
 * names it, places it and then applies the record's settings, in that order because later steps
 * rely on earlier ones. Object names are the link between records and widgets: a parent must stand
 * earlier in the table than its children, and applyEdgeLocks can resize only what createControls
 * has already named. Text fields also share one application-wide filter for repeated Return
 * presses.
 */
#include "controls.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <algorithm>
#include <map>
#include <tuple>

namespace platform {

// Takes the colour as 0xRRGGBB: 0x408080 gives red 64, green 128 and blue 128.
QColor colourOf(std::uint32_t rgb)
{
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// ---- Label ----

Label::Label(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void Label::setCaption(const QString& text)
{
    m_caption = text;
    QString shown = text;
    // Pairs go first: replacing single CRs first would turn each CR LF into two line breaks. The
    // unchanged text stays in m_caption.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    QLabel::setText(shown);
}

// ---- TextField ----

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
    // Returning true swallows the event and false lets it travel on to the widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!isReturn(key->key()))
            return false;
        if (type == QEvent::KeyRelease) {
            // Return and Enter have different key codes, so the key is kept with the time. After a
            // release at time 5000, a press of the same key at 5000 is dropped, while one at 5120
            // passes unless Qt marks it as a repeat.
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
    // One filter serves all fields, however many are made. It belongs to the application and dies
    // with it; the QPointer then reads as null, so a field made under a later application installs
    // a new one.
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
    // Repeats leave the remembered key alone, so holding a key down still ends in one match when
    // it is released.
    if (!event->isAutoRepeat())
        m_pressedKey = event->key();
    QLineEdit::keyPressEvent(event);
}

void TextField::keyReleaseEvent(QKeyEvent* event)
{
    const bool matched = !event->isAutoRepeat() && m_pressedKey != 0 && event->key() == m_pressedKey;
    // Cleared before the base class runs and before keyUp is emitted, so a slot that opens a
    // dialog or moves the focus finds no press still pending.
    if (matched)
        m_pressedKey = 0;
    QLineEdit::keyReleaseEvent(event);
    if (matched) {
        // Keys that produce no text, such as the arrows, emit an empty string.
        QString key = event->text();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            key = QString(QChar(13));
        emit keyUp(key);
    }
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    // A key pressed here may be released in another widget. Without this reset, a later release of
    // that key, pressed elsewhere, would count as typed here.
    m_pressedKey = 0;
    QLineEdit::focusOutEvent(event);
}

// ---- BevelButton ----

BevelButton::BevelButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

void BevelButton::setIconPicture(const QPixmap& picture)
{
    m_icon = picture;
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    // Uses the button's current size and caption, so both must be set before the picture;
    // setCaption does not work out the icon size again. A captioned button of 60 by 60 allows an
    // icon of up to 54 by 36, an uncaptioned one 54 by 54.
    if (!picture.isNull())
        setIconSize(picture.size().boundedTo(QSize(width() - 6, height() - (m_caption.isEmpty() ? 6 : 24))));
}

void BevelButton::setCaption(const QString& text)
{
    m_caption = text;
    setText(text);
    setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

// ---- ComboBox ----

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    // Must come first: it creates the line edit that the connection below needs and the completer
    // that the next line removes. With NoInsert, Return does not add typed text to the list.
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // QLineEdit puts the cursor after a text set in code, which scrolls a long
    // row to its end. The user's typing marks the field modified and keeps
    // its cursor.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!lineEdit()->isModified())
            lineEdit()->home(false);
    });
}

void ComboBox::showPopup()
{
    // The list may be wider than the box; it grows to the right from the
    // box's left edge.
    QAbstractItemView* list = view();
    // The widest row plus the frame on both sides. The scroll bar takes room from the rows, so its
    // width is added when there are more rows than the popup shows at once. All this has to be set
    // before the base class lays out the popup.
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(width);
    QComboBox::showPopup();
}

// ---- ImageWell ----

ImageWell::ImageWell(QWidget* parent) : QWidget(parent) {}

void ImageWell::setImage(const QPixmap& picture)
{
    m_image = picture;
    update();
}

void ImageWell::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    // Centred at its own size, without scaling. A picture larger than the well gets a negative
    // origin and is cropped on both sides: 140 pixels in a width of 100 start at -20.
    const QPoint origin((width() - m_image.width()) / 2, (height() - m_image.height()) / 2);
    painter.drawPixmap(origin, m_image);
}

// ---- Rectangle ----

Rectangle::Rectangle(QWidget* parent) : QWidget(parent) {}

void Rectangle::setFillColour(std::uint32_t rgb)
{
    m_fill = rgb;
    update();
}

void Rectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colourOf(m_fill));
}

// ---- Canvas ----

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void Canvas::setBackdrop(const QPixmap& picture)
{
    m_backdrop = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent*)
{
    // Without a backdrop, the automatically filled background is all that shows.
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backdrop);
}

// ---- TabPanel ----

TabPanel::TabPanel(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setDrawBase(false);
    // Tab index and page index are the same number, so this handler alone keeps the visible page
    // in step with the bar, whether the user or setValue changes the tab.
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        for (std::size_t i = 0; i < m_pages.size(); ++i)
            m_pages[i]->setVisible(static_cast<int>(i) == index);
    });
}

void TabPanel::setCaptions(const QStringList& captions)
{
    // Fewer captions than pages leave the remaining tabs as they are.
    for (int i = 0; i < captions.size(); ++i) {
        ensurePage(i);
        m_bar->setTabText(i, captions[i]);
    }
    m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
}

QWidget* TabPanel::ensurePage(int index)
{
    // Fills every gap up to the index, which must not be negative: index 2 on an empty panel makes
    // three pages and returns the third. Page names are built from the panel's own name, so that
    // has to be set beforehand.
    while (static_cast<int>(m_pages.size()) <= index) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("%1.page%2").arg(objectName()).arg(m_pages.size() + 1));
        page->setGeometry(QRect(QPoint(0, 0), size()));
        page->setVisible(m_pages.empty());
        // Stored before its tab is added: the first addTab makes tab 0 current and runs the
        // currentChanged handler, which must already find the page.
        m_pages.push_back(page);
        m_bar->addTab(QString());
    }
    // New pages lie above older siblings and cover the whole panel, so the bar would vanish behind
    // them.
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
    // The frame starts one pixel above the bar's lower edge so that the two overlap. With a bar of
    // 30 in a panel of 200, it starts at 29 and is 171 high.
    option.rect = QRect(0, barHeight - 1, width(), height() - barHeight + 1);
    option.tabBarSize = m_bar->size();
    option.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

void TabPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the pages or the bar, so both follow the panel's size by hand.
    for (QWidget* page : m_pages)
        page->setGeometry(QRect(QPoint(0, 0), size()));
    m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
}

// ---- factory ----

namespace {

// The widget comes back without a parent; createControls attaches it, and from then on its parent
// owns it.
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
    return new QWidget;
}

QWidget* parentFor(QWidget* window, const DesignRecord& record)
{
    QWidget* parent = window;
    // An unknown parent name falls back to the window.
    if (record.parent)
        if (auto* named = window->findChild<QWidget*>(QString::fromLatin1(record.parent)))
            parent = named;
    // Record pages count from 1 and panel pages from 0, so page 2 asks for index 1. Page 0 puts
    // the control on the panel itself.
    if (auto* panel = qobject_cast<TabPanel*>(parent); panel && record.page > 0)
        parent = panel->ensurePage(record.page - 1);
    return parent;
}

// The casts below rely on makeWidget having built the class that belongs to record.kind. The
// widget must already have its geometry, because the button icon is fitted to it.
void applySettings(QWidget* widget, const DesignRecord& record)
{
    const QString text = QString::fromUtf8(record.text);
    // Starts from the widget's current font, so a textSize of 0 keeps the size it has.
    QFont font = widget->font();
    font.setBold(record.bold);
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
        // Fixed colours keep the field black on white under any desktop colour scheme.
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
        if (record.picture)
            button->setIconPicture(record.picture());
        break;
    }
    case Kind::ImageWell:
        if (record.picture)
            static_cast<ImageWell*>(widget)->setImage(record.picture());
        break;
    case Kind::Canvas:
        if (record.picture)
            static_cast<Canvas*>(widget)->setBackdrop(record.picture());
        break;
    case Kind::Rectangle:
        static_cast<Rectangle*>(widget)->setFillColour(record.fillColour);
        break;
    case Kind::ComboBox:
        widget->setFocusPolicy(Qt::StrongFocus);
        break;
    case Kind::TabPanel:
    case Kind::HTMLViewer:
        break;
    }
}

} // namespace

void applyWindowRecord(QWidget* window, const WindowRecord& record)
{
    // Changing the flags hides a window that is already visible, so this belongs before it is
    // shown.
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
    for (const DesignRecord& record : table) {
        QWidget* parent = parentFor(window, record);
        QWidget* widget = makeWidget(record.kind);
        widget->setObjectName(QString::fromLatin1(record.name));
        widget->setProperty("page", record.page);
        // The parent comes before the geometry, which is relative to it. A widget is also hidden
        // by setParent, hence the show() below; on a hidden tab page it appears once that page
        // does.
        widget->setParent(parent);
        // For a panel at (20, 40), a record at (100, 90) lands at (80, 50) on its page.
        const QPoint offset = parent == window ? QPoint(0, 0) : parent->mapTo(window, QPoint(0, 0));
        widget->setGeometry(record.left - offset.x(), record.top - offset.y(), record.width, record.height);
        applySettings(widget, record);
        widget->show();
        if (record.kind == Kind::TextField || record.kind == Kind::ComboBox) {
            auto& fields = focusOrder[parent];
            fields.emplace_back(record.tabIndex, fields.size(), widget);
        }
    }
    for (auto& [parent, fields] : focusOrder) {
        // Tuples sort by tab index, then by creation order, which is unique within a parent, so
        // pointers never decide. Indices 2, 1, 1 give the second, third and first field. Each
        // parent gets its own chain.
        std::sort(fields.begin(), fields.end());
        for (std::size_t i = 1; i < fields.size(); ++i)
            QWidget::setTabOrder(std::get<QWidget*>(fields[i - 1]), std::get<QWidget*>(fields[i]));
    }
}

void applyEdgeLocks(QWidget* window, std::span<const DesignRecord> table, QSize designSize)
{
    // Measured from the design height, and applied below to the record's height instead of the
    // widget's present one, so repeated calls do not add up. With a design height of 600 and a
    // window of 650, a control of 200 becomes 250; in a window of 350 it stops at 0.
    const int grow = window->height() - designSize.height();
    for (const DesignRecord& record : table) {
        if (record.lock != Lock::LeftTopBottom)
            continue;
        if (auto* widget = window->findChild<QWidget*>(QString::fromLatin1(record.name)))
            widget->resize(record.width, std::max(0, record.height + grow));
    }
}

} // namespace platform
