// A text of the laying scene: its words, font, colour and turn about its origin. It carries no
// material and keeps its place and size when the scene is rescaled.
#pragma once

#include "paving/model/TObjectWD.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>

namespace paving {

class TText : public TObjectWD {
public:
    explicit TText(TMyCanvas& canvas);

    QPoint Position;  // top-left of the layout box before the turn
    std::string Text = "默认文本";
    int TextAngle = 0;  // degrees, clockwise on screen
    QFont TextFont;
    std::string FontName = "黑体";
    int FontSize = 10;  // points
    QPainterPath Path;  // the turned layout box: outline and hit test
    QRectF MeasuredBox;
    QRgb TextColor = qRgba(0, 0, 0, 255);

    // A new font of FontName and FontSize, regular.
    void SetFont(const std::string& name, int size);
    // The layout box turned by TextAngle about its top-left corner, from Bounds.
    void BuildPath();

    void Draw() override;
    [[nodiscard]] bool HitTest(int x, int y) const override;
    void Save(RecordWriter& record) const override;
    [[nodiscard]] bool Load(RecordReader& record) override;
    // Measures Text at Position in TextFont on the canvas's bitmap.
    void UpdateBounds() override;
    void Move(int x0, int y0, int x1, int y1) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> Clone() const override;
};

// The font of a text: the family, then "黑体" as installed here, regular, in points. A family
// the system lacks falls back to the mapped one.
[[nodiscard]] QFont MakeTextFont(const std::string& name, int size);

}  // namespace paving
