#include "platform/gui/combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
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
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(width);
    QComboBox::showPopup();
}

} // namespace platform
