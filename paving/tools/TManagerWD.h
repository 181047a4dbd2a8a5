// The base of the edit tools: one per object class, a small state machine, and what all tools
// share: picking, dragging, the object menu ("删除", "属性", "复制") and filling an object with
// a dropped product. Coordinates are canvas pixels except MouseUp's, which are the picture
// control's own (the menu is placed there).
#pragma once

#include "paving/model/TMyCanvas.h"

#include <QPoint>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace paving {

enum ToolStates { ToolSelect = 0, ToolReady = 1, ToolDrawing = 2 };

class TManagerWD {
public:
    TManagerWD(TMyCanvas& canvas, std::string typeName);
    virtual ~TManagerWD() = default;
    TManagerWD(const TManagerWD&) = delete;
    TManagerWD& operator=(const TManagerWD&) = delete;

    // The object menu's captions, in order.
    static constexpr std::array<const char*, 3> ObjectMenu{"删除", "属性", "复制"};

    std::string TypeName;
    TMyCanvas& Canvas;
    int State = ToolSelect;
    std::shared_ptr<TObjectWD> Current;  // the object the tool works on

    virtual void Reset() { State = ToolReady; }
    // Picks the topmost object under the point, keeping the point as its grab point.
    virtual void MouseDown(int button, int x, int y);
    // Drags Current while the left button is held.
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(int button, int x, int y);
    // A button released while the tool draws, in canvas px: a shape dragged out with the button
    // held ends here, as a second click would end it.
    virtual void DrawingMouseUp(int /*button*/, int /*x*/, int /*y*/) {}
    // What the next click does in the tool's state; "" when there is nothing to tell.
    [[nodiscard]] virtual std::string Hint() const { return {}; }
    virtual void DropMaterial(int x, int y);
    virtual void Drag(int /*x*/, int /*y*/, int /*dx*/, int /*dy*/) {}
    [[nodiscard]] virtual std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) = 0;
    virtual void PlaceMaterialAsObject(TMyCanvas& /*canvas*/) {}

    // A chosen item of the object menu, by caption.
    void ObjectMenuClick(const std::string& caption);

protected:
    // "属性" of the object menu for Current: the object property dialog.
    virtual void ShowProperties();
    // Ends the shape being drawn: `keep` moves Current into the document and drops the drawing's
    // temporaries; either way the tool is ready for the next shape.
    void FinishDrawing(bool keep);

    QPoint GrabPoint;
};

[[nodiscard]] double PointDistance(QPoint a, QPoint b);
// Whether a shape between two corners was dragged out rather than clicked: more than a jitter
// of the pointer in both directions.
[[nodiscard]] bool IsDraggedOut(QPoint a, QPoint b);
// The distance of p from the line through a and b by Heron's formula in single precision;
// nothing when a and b are equal (there is no line). Rounding cannot make it NaN.
[[nodiscard]] std::optional<float> DistanceToLine(QPoint p, QPoint a, QPoint b);

}  // namespace paving
