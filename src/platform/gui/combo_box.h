#pragma once

#include <QComboBox>

namespace platform {

// An editable combo box whose field shows a text the program puts there (a
// chosen row, the opening's or the import's choice) from its start, and whose
// drop-down list is as wide as its widest row, so every row shows whole.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    void showPopup() override;
};

} // namespace platform
