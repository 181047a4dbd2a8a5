// A text of the laying scene: its words, font, colour and turn about its origin. It carries no
// material and keeps its place and size when the scene is rescaled.
#pragma once

#include "paving/model/Shape.h"

#include <QFont>
#include <QRectF>

namespace paving {

class TText : public Shape {
public:
    explicit TText(TMyCanvas& canvas);

    QPoint Position;  // top-left of the layout box before the turn
    std::string Text = "默认文本";
    int TextAngle = 0;  // degrees, clockwise on screen
    QFont TextFont;
    std::string FontName = "黑体";
    int FontSize = 10;  // points
    QRectF MeasuredBox;
    QRgb TextColor = qRgba(0, 0, 0, 255);

    // A new font of FontName and FontSize, regular.
    void SetFont(const std::string& name, int size);
    // Path: the layout box turned by TextAngle about its top-left corner, from Bounds.
    void BuildPath() override;

    void Draw() override;
    // Measures Text at Position in TextFont on the canvas's bitmap.
    void UpdateBounds() override;
    void Move(int x0, int y0, int x1, int y1) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> Clone() const override;

protected:
    // Place, turn, words, font name and size, colour.
    void SaveGeometry(RecordWriter& record) const override;
    [[nodiscard]] bool LoadGeometry(RecordReader& record) override;
    [[nodiscard]] bool LaysMaterial() const override { return false; }
};

// The font of a text: the family, then "黑体" as installed here, regular, in points. A family
// the system lacks falls back to the mapped one.
[[nodiscard]] QFont MakeTextFont(const std::string& name, int size);

}  // namespace paving
