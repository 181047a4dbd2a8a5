// The shared behaviour of the edit tools and their geometry helpers.
#include "paving/tools/TManagerWD.h"

#include "paving/model/Shape.h"
#include "paving/model/TDimension.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace paving {

// Turns mouse input into the steps of the edit tools. State gives a phase, and MouseDown and
// MouseMove pass the event to the virtual step of that phase, with points clamped to the surface
// unless the tool is picking. A tool's ArmedPress calls StartDrawing, its move steps reshape
// Current and place the dimension lines through Measure, and FinishDrawing ends the shape and arms
// the tool again. The free functions at the end are the geometry these steps share.
TManagerWD::TManagerWD(TMyCanvas& canvas, std::string typeName, int dimensionLines)
    : TypeName(std::move(typeName)), Canvas(canvas), dimensions(static_cast<std::size_t>(dimensionLines))
{
}

// Any State other than ToolSelect and ToolReady counts as drawing, so a tool can add a further
// step with value 3 without overriding this.
TManagerWD::Phase TManagerWD::CurrentPhase() const
{
    if (State == ToolSelect)
        return Phase::Picking;
    return State == ToolReady ? Phase::Armed : Phase::Drawing;
}

void TManagerWD::MouseDown(int button, int x, int y)
{
    if (button == ButtonMiddle)
        return;
    const Phase phase = CurrentPhase();
    if (phase == Phase::Picking) {
        Pick(button, x, y);
        return;
    }
    // A press while drawing still selects what lies under it, as a pick would.
    (void)Canvas.HitTestTopmost(x, y);
    // Shapes are drawn on the surface only: a press or a pointer beyond it counts at its edge.
    const QPoint click = OnSurface(QPoint(x, y));
    // Drawing steps run only with a Current, because Drawn dereferences it unchecked.
    if (phase == Phase::Armed)
        ArmedPress(click);
    else if (Current)
        DrawingPress(click);
}

void TManagerWD::Release()
{
    // The phase must be read before State is reset: afterwards it would read as picking and the
    // unfinished shape would stay in Current.
    if (CurrentPhase() != Phase::Picking)
        Current = nullptr;
    State = ToolSelect;
}

void TManagerWD::MouseMove(TShiftState shift, int x, int y)
{
    switch (CurrentPhase()) {
    case Phase::Picking:
        DragPicked(shift, x, y);
        break;
    case Phase::Armed:
        if (ArmedMove(OnSurface(QPoint(x, y))))
            Canvas.RenderLive();
        break;
    case Phase::Drawing:
        // A right button held belongs to the press that ends or cancels the shape.
        if (Current && !(shift & ssRight) && DrawingMove(OnSurface(QPoint(x, y))))
            Canvas.RenderLive();
        break;
    }
}

void TManagerWD::DrawingMouseUp(int button, int /*x*/, int /*y*/)
{
    // Later steps with their own State value get no release event, so only the first step can end
    // by dragging.
    if (button == ButtonLeft && State == ToolDrawing && Current)
        DrawingRelease();
}

void TManagerWD::Pick(int /*button*/, int x, int y)
{
    Current = Canvas.HitTestTopmost(x, y);
    if (Current)
        GrabPoint = QPoint(x, y);
}

void TManagerWD::DragPicked(TShiftState shift, int x, int y)
{
    if (!Current || (shift & ssRight) || !(shift & ssLeft) || State != ToolSelect)
        return;
    Current->Move(GrabPoint.x(), GrabPoint.y(), x, y);
    Canvas.RenderLive(Current.get());
    // Each move is applied from the previous pointer position: a press at x 10 followed by moves
    // to 14 and 19 passes 10 to 14, then 14 to 19. Without this update the first stretch would be
    // counted again.
    GrabPoint = QPoint(x, y);
}

void TManagerWD::StartDrawing(std::shared_ptr<Shape> shape, QPoint click)
{
    shape->BuildPath();
    shape->UpdateBounds();
    // Current takes its copy of the pointer before the std::move below empties `shape`.
    Current = shape;
    State = ToolDrawing;
    Canvas.AddTempObject(std::move(shape));
    for (std::shared_ptr<TDimension>& line : dimensions) {
        line = std::make_shared<TDimension>(Canvas);
        line->FromPoint = line->ToPoint = click;
        Canvas.AddTempObject(line);
    }
}

// The line index must be below the constructor's `dimensionLines`, or at() throws. The entries are
// null until StartDrawing has created them, so this may only run for a started shape.
void TManagerWD::Measure(std::size_t line, QPoint from, QPoint to)
{
    dimensions.at(line)->FromPoint = from;
    dimensions.at(line)->ToPoint = to;
}

void TManagerWD::MeasureSides(QPoint topLeft, QPoint bottomRight)
{
    Measure(0, topLeft, QPoint(bottomRight.x(), topLeft.y()));
    Measure(1, QPoint(bottomRight.x(), topLeft.y()), bottomRight);
}

bool TManagerWD::FollowBox(QPoint start, QPoint& topLeft, QPoint& bottomRight, QPoint pointer)
{
    if (pointer.x() == start.x() || pointer.y() == start.y())
        return false;
    if (pointer.x() == bottomRight.x() || pointer.y() == bottomRight.y())
        return false;
    const QPoint p = Canvas.ShiftDown ? SquareCorner(start, pointer) : pointer;
    // Min and max sort the corners, so dragging up or left from `start` still gives a top left and
    // a bottom right.
    topLeft = QPoint(std::min(start.x(), p.x()), std::min(start.y(), p.y()));
    bottomRight = QPoint(std::max(start.x(), p.x()), std::max(start.y(), p.y()));
    MeasureSides(topLeft, bottomRight);
    return true;
}

QPoint TManagerWD::OnSurface(QPoint p) const
{
    // The upper limits are inclusive: on a surface 800 wide, x may be 800, one past the last pixel
    // column.
    return QPoint(std::clamp(p.x(), 0, Canvas.CanvasBitmap.width()), std::clamp(p.y(), 0, Canvas.CanvasBitmap.height()));
}

QPoint TManagerWD::WithinReach(QPoint c, QPoint p) const
{
    const int reach = std::min({c.x(), c.y(), Canvas.CanvasBitmap.width() - c.x(), Canvas.CanvasBitmap.height() - c.y()});
    const double distance = PointDistance(c, p);
    if (distance <= reach)
        return p;
    // Scales the offset down to the reach. On a 400 by 300 surface with c (50, 100) and p (110,
    // 180), reach is 50 and distance 100, so k is 0.5 and the result (80, 140). A centre outside
    // the surface has a negative reach; the max with 0 keeps it from turning the offset round. The
    // casts cut towards zero, so rounding does not lengthen the offset.
    const double k = std::max(0, reach) / distance;
    return c + QPoint(static_cast<int>((p.x() - c.x()) * k), static_cast<int>((p.y() - c.y()) * k));
}

void TManagerWD::FinishDrawing(bool keep)
{
    if (keep) {
        Canvas.AddObject(Current);
        Canvas.ClearTempObjects();
        // The new shape is the selection, on the canvas and in the list: "铺贴" lays on it.
        Canvas.ClearSelection();
        Current->Selected = 1;
        Canvas.SelectedObjects.push_back(Current);
        Canvas.SelectListItemByName(Current->Name);
    }
    State = ToolReady;
    Current = nullptr;
    Canvas.Render();
}

void TManagerWD::MouseUp(int button, int x, int y)
{
    if (!Current)
        return;
    // Current stays set here because the menu's copy and property items act on it later.
    if (button == ButtonRight) {
        Canvas.Host().PopupObjectMenu(*this, QPoint(x, y));
        return;
    }
    if (State == ToolSelect) {
        Current = nullptr;
        Canvas.ReleaseTool();
    }
}

void TManagerWD::DropMaterial(int x, int y)
{
    const std::shared_ptr<TObjectWD> hit = Canvas.HitTestTopmost(x, y);
    if (!hit)
        return;
    Current = hit;
    Current->TakeMaterial(Canvas.MaterialBytes, Canvas.MaterialWidth, Canvas.MaterialHeight, Canvas.MaterialAngle,
                          Canvas.CurrentFillMode, Canvas.MaterialRecord);
    Canvas.Render();
    Canvas.ReleaseTool();
}

void TManagerWD::ObjectMenuClick(const std::string& caption)
{
    // Deleting works on the canvas's selection, while the other two items work on Current and do
    // nothing without it.
    if (caption == "删除") {
        Canvas.DeleteSelected();
    } else if (caption == "复制" && Current) {
        Canvas.AddObject(Current->Clone());
        Canvas.Render();
    } else if (caption == "属性" && Current) {
        ShowProperties();
    }
}

void TManagerWD::ShowProperties()
{
    if (Current) {
        Canvas.Host().ShowPropertyDialog(*Current);
        Canvas.Render();
    }
}

double PointDistance(QPoint a, QPoint b)
{
    // Squaring in long double avoids int overflow: a difference of 50000 squared no longer fits 32
    // bits.
    const long double dx = b.x() - a.x();
    const long double dy = b.y() - a.y();
    return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

QPoint SquareCorner(QPoint start, QPoint pointer)
{
    // The two points must differ, or the last line divides by zero; FollowBox makes sure of that
    // before calling. From (10, 10) towards (40, 30) ax is 30 and ay 20, so y is kept and x
    // becomes 10 + 20 * 30 / 30 = 30. The signed difference keeps the pointer's direction.
    const int ax = std::abs(start.x() - pointer.x());
    const int ay = std::abs(start.y() - pointer.y());
    if (ax < ay)
        return QPoint(pointer.x(), start.y() + ax * (pointer.y() - start.y()) / ay);
    return QPoint(start.x() + ay * (pointer.x() - start.x()) / ax, pointer.y());
}

bool IsDraggedOut(QPoint a, QPoint b)
{
    constexpr int Jitter = 2;
    return std::abs(a.x() - b.x()) > Jitter && std::abs(a.y() - b.y()) > Jitter;
}

std::optional<float> DistanceToLine(QPoint p, QPoint a, QPoint b)
{
    if (a == b)
        return std::nullopt;
    const auto side = [](QPoint from, QPoint to) { return static_cast<float>(PointDistance(from, to)); };
    const float u = side(p, a);
    const float v = side(a, b);
    const float w = side(b, p);
    const float s = (u + v + w) * 0.5f;
    // For a point on the line the product is 0, and single-precision rounding can push it below.
    const float radicand = std::max(0.0f, s * (s - u) * (s - v) * (s - w));
    // The height of a triangle is twice its area over its base. For p (3, 4), a (0, 0), b (6, 0)
    // the sides are 5, 6, 5 and s is 8, giving 2 * sqrt(144) / 6 = 4.
    return 2.0f * std::sqrt(radicand) / v;
}

}  // namespace paving
