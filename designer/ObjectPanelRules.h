// The rules of the object panels apart from their widgets: where the property panel goes and
// how its pointer is drawn, which of its buttons an object gets, which toolbar buttons fit a
// selection, the material categories, and the material panel's picture sizes.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace designer {

// ---- The object property panel.

// The panel's body inside the form (ShapeWin) and the pointer picture's side.
inline constexpr QRect PopShapeRect{50, 0, 260, 282};
inline constexpr int PopPointerSide = 50;
// Tops in the body of the product rows and of the block from 尺寸 down, which takes the product
// rows' place when they are hidden.
inline constexpr int PopProductTop = 26;
inline constexpr int PopLowerBlockTop = 150;

struct PopPlacement {
    QPoint panel;    // the form's left-top corner on the screen
    QPoint pointer;  // the pointer picture's left-top corner in the form
};
// The panel beside the pointer point P, on the side of the anchor point C it came from, for a
// body `bodyHeight` high.
[[nodiscard]] PopPlacement PlacePop(QPoint pointerPoint, QPoint anchorPoint, int bodyHeight = PopShapeRect.height());

// The pointer's four points in its picture: the triangle is the first three, the outline runs
// from the first through the second and third to the fourth.
[[nodiscard]] std::array<QPoint, 4> PointerPoints(QPoint pointer);

// "价格：" and the price with two decimals; a price that is no number is shown as given.
[[nodiscard]] std::string PriceLabel(std::string_view price);

struct PopButtons {
    std::string propCaption;  // "" hides SButtonProp
    bool preview3d = true;    // SButton3D enabled
    bool product = true;      // the product rows (产品信息, 购买) shown: not for walls, floors, rooms
    // 长 shows the record's `width` and 宽 its `length`: a wall's length along it comes as `width`
    // and its thickness as `length`, and 长 is a piece's longer side (a sofa 2250 wide, 900 deep).
    bool lengthFromWidth = false;
};
// The parameter button and the preview button for the object text in the plan (view 2) or in 3D.
[[nodiscard]] PopButtons PopButtonsFor(std::string_view objectText, int viewMode);

// ---- The floating object toolbar.

enum class ToolButton { Info, Copy, Rot, Del, Mirror, Color, Mat, OnOff, Scale, Pos, Puzhuan, Frame, Top, Model, LineSet };
inline constexpr std::size_t ToolButtonCount = 15;
inline constexpr int ToolButtonWidth = 37;

struct ToolButtonSet {
    std::array<bool, ToolButtonCount> visible{};
    std::string modelCategory;  // "" keeps the toolbar's
    std::string modelHint;      // "" keeps SButtonModel's hint
    std::string materialCategory;  // "" keeps the toolbar's
    [[nodiscard]] bool Shows(ToolButton button) const { return visible[static_cast<std::size_t>(button)]; }
    // Visible buttons x 37 + 4.
    [[nodiscard]] int Width() const;
};
// The buttons for the selection text in the plan (view 2) or in 3D (view 3). A `nodetype` that
// is no whole number throws EConvertError.
[[nodiscard]] ToolButtonSet ToolButtonsFor(std::string_view selection, int viewMode);

// The catalogue category of the 3D view's "材料" for a node type, nothing for the library's own
// material dialog (5129). Throws EConvertError for a node type that is no whole number.
[[nodiscard]] std::optional<std::string> MaterialCategoryFor(std::string_view nodeType);

// ---- The material panel.

// A picture at most 512 wide: wider ones scale to 512 x trunc(h x 512 / w).
[[nodiscard]] QSize MaterialThumbnailSize(QSize picture);
// Millimetres of `pixels` at `dotsPerInch`: trunc(pixels x 25.4 / dpi); 0 without a resolution.
[[nodiscard]] int PixelsToMillimetres(int pixels, double dotsPerInch);

}  // namespace designer
