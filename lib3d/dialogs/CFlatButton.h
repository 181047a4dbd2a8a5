// `CFlatButton`: a push button with a flat face whose background and text colours the owner
// sets per state, and a thin 3D border while the mouse is over it (raised) or it is pressed
// (sunken). A double click counts as one more click. The lights dialog shows its light colour
// on one.
#pragma once

#include <QPushButton>

#include <array>
#include <cstdint>

namespace lib3d {

class CFlatButton : public QPushButton {
public:
    // The state colours, by index: 0 background and 1 text while hovered or pressed, 2 and 3 in
    // the normal state, 4 background while focused, 5 text while focused (kept, never drawn).
    static constexpr int StateColorCount = 6;

    explicit CFlatButton(QWidget* parent = nullptr);

    // Colour as a Windows colour value (red in the low byte). The index is taken as one byte;
    // 6 or more changes nothing and answers 3, else 0 (repainted when `repaint`).
    std::uint32_t SetStateColor(int index, std::uint32_t colour, bool repaint = true);
    [[nodiscard]] std::uint32_t StateColor(int index) const { return stateColors.at(static_cast<std::size_t>(index)); }
    // Every state colour back to the palette's button face and text colours; answers 0.
    std::uint32_t ResetStateColors(bool repaint = false);
    [[nodiscard]] bool Hovered() const { return hover; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void EndHover();

    bool hover = false;
    bool drawBorder = true;
    std::array<std::uint32_t, StateColorCount> stateColors{};
};

}  // namespace lib3d
