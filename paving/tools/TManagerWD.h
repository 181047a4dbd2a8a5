// The base of the edit tools: one per object class, a small state machine, and what all tools
// share: picking, dragging, the object menu ("删除", "属性", "复制"), filling an object with a
// dropped product, and the flow of drawing a shape, into which each tool puts only its own steps.
// Coordinates are canvas pixels except MouseUp's, which are the picture control's own (the menu
// is placed there).
#pragma once

#include "paving/model/TMyCanvas.h"

#include <QPoint>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace paving {

class Shape;
class TDimension;

enum ToolStates { ToolSelect = 0, ToolReady = 1, ToolDrawing = 2 };

class TManagerWD {
public:
    // `dimensionLines`: how many live dimension lines the tool shows while it draws.
    TManagerWD(TMyCanvas& canvas, std::string typeName, int dimensionLines = 0);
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
    // The tool stops: back to picking, and a shape not yet finished is dropped rather than left
    // as the object the menu, the arrow keys and a drop would act on.
    void Release();
    // A press or a move goes to the step of the tool's phase; the middle button does nothing.
    void MouseDown(int button, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(int button, int x, int y);
    // A button released while the tool draws, in canvas px: a left release in the shape's first
    // step goes to DrawingRelease.
    void DrawingMouseUp(int button, int x, int y);
    // What the next click does in the tool's state; "" when there is nothing to tell.
    [[nodiscard]] virtual std::string Hint() const { return {}; }
    virtual void DropMaterial(int x, int y);
    virtual void Drag(int /*x*/, int /*y*/, int /*dx*/, int /*dy*/) {}
    [[nodiscard]] virtual std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) = 0;
    virtual void PlaceMaterialAsObject(TMyCanvas& /*canvas*/) {}

    // A chosen item of the object menu, by caption.
    void ObjectMenuClick(const std::string& caption);

protected:
    // Picking: nothing is being drawn; Armed: the next press starts a shape; Drawing: Current is
    // the shape being drawn. By State: ToolSelect, ToolReady, any other.
    enum class Phase { Picking, Armed, Drawing };
    [[nodiscard]] virtual Phase CurrentPhase() const;

    // Picking: the topmost object under the press, the press kept as its grab point.
    virtual void Pick(int button, int x, int y);
    // Picking: drags Current while the left button is held.
    virtual void DragPicked(TShiftState shift, int x, int y);
    // Armed: a press; a drawing tool starts its shape here (StartDrawing).
    virtual void ArmedPress(QPoint click) = 0;
    // Armed: a move; true when it changed what is drawn (a live frame follows).
    [[nodiscard]] virtual bool ArmedMove(QPoint /*pointer*/) { return false; }
    // Drawing: each further press.
    virtual void DrawingPress(QPoint /*click*/) {}
    // Drawing: a move without the right button; true when it changed the shape.
    [[nodiscard]] virtual bool DrawingMove(QPoint /*pointer*/) { return false; }
    // Drawing, State ToolDrawing: a left release. A step dragged out ends here, as a click would.
    virtual void DrawingRelease() {}

    // "属性" of the object menu for Current: the object property dialog.
    virtual void ShowProperties();
    // `shape`, its points all on the click, becomes Current and the drawing's temporary object,
    // followed by the tool's dimension lines, each from the click to the click.
    void StartDrawing(std::shared_ptr<Shape> shape, QPoint click);
    // Ends the shape being drawn: `keep` moves Current into the document and drops the drawing's
    // temporaries; either way the tool is ready for the next shape.
    void FinishDrawing(bool keep);
    // A point kept on the surface: each coordinate between 0 and the canvas's size.
    [[nodiscard]] QPoint OnSurface(QPoint p) const;
    // The point towards `p` no farther from `centre` than its nearest edge of the surface, so
    // a circle about `centre` through it stays on the surface.
    [[nodiscard]] QPoint WithinReach(QPoint centre, QPoint p) const;
    // Places dimension line `line` (0 first) of the shape being drawn.
    void Measure(std::size_t line, QPoint from, QPoint to);
    // Lines 0 and 1 along the top and down the right side of a box.
    void MeasureSides(QPoint topLeft, QPoint bottomRight);
    // The corners of a box dragged out from `start` to the pointer (Shift squares it), measured
    // by lines 0 and 1. It follows only moves that change both its x and its y: false, and
    // nothing changed, for a pointer level with `start` or with `bottomRight`.
    [[nodiscard]] bool FollowBox(QPoint start, QPoint& topLeft, QPoint& bottomRight, QPoint pointer);
    // Current as the kind of shape being drawn.
    template <class Kind>
    [[nodiscard]] Kind& Drawn() const
    {
        return static_cast<Kind&>(*Current);
    }

    QPoint GrabPoint;

private:
    std::vector<std::shared_ptr<TDimension>> dimensions;
};

[[nodiscard]] double PointDistance(QPoint a, QPoint b);
// The far corner of a square from `start` towards `pointer`: the side is the smaller distance.
[[nodiscard]] QPoint SquareCorner(QPoint start, QPoint pointer);
// Whether a shape between two corners was dragged out rather than clicked: more than a jitter
// of the pointer in both directions.
[[nodiscard]] bool IsDraggedOut(QPoint a, QPoint b);
// The distance of p from the line through a and b by Heron's formula in single precision;
// nothing when a and b are equal (there is no line). Rounding cannot make it NaN.
[[nodiscard]] std::optional<float> DistanceToLine(QPoint p, QPoint a, QPoint b);

}  // namespace paving
