/*
 * A widget that is one block of colour, kept as 0xRRGGBB and starting as kBandColour until
 * setFillColour changes it.
 */
#pragma once

#include "platform/gui/colours.h"

#include <QWidget>
#include <cstdint>

namespace platform {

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

} // namespace platform
