// A small control that shows one colour: a rectangle filled with it and a one-pixel black
// border, repainted whenever a new colour is set. Used by the light and material dialogs.
#pragma once

#include <QWidget>

#include <cstdint>

namespace lib3d {

class CColorSwatch : public QWidget {
    Q_OBJECT

public:
    explicit CColorSwatch(QWidget* parent = nullptr);

    // Colour as a Windows colour value 0x00BBGGRR (red in the lowest byte); white at first.
    void SetColor(std::uint32_t colour);
    [[nodiscard]] std::uint32_t Color() const { return fillColour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t fillColour = 0xFFFFFF;
};

}  // namespace lib3d
