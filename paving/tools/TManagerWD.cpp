// The shared behaviour of the edit tools and their geometry helpers.
#include "paving/tools/TManagerWD.h"

#include <cmath>
#include <cstdlib>

namespace paving {

TManagerWD::TManagerWD(TMyCanvas& canvas, std::string typeName) : TypeName(std::move(typeName)), Canvas(canvas) {}

void TManagerWD::MouseDown(int button, int x, int y)
{
    if (button == ButtonMiddle)
        return;
    Current = Canvas.HitTestTopmost(x, y);
    if (Current)
        GrabPoint = QPoint(x, y);
}

void TManagerWD::FinishDrawing(bool keep)
{
    if (keep) {
        Canvas.AddObject(Current);
        Canvas.ClearTempObjects();
    }
    State = ToolReady;
    Current = nullptr;
    Canvas.Render();
}

void TManagerWD::MouseMove(TShiftState shift, int x, int y)
{
    if (!Current || (shift & ssRight) || !(shift & ssLeft) || State != ToolSelect)
        return;
    Current->Move(GrabPoint.x(), GrabPoint.y(), x, y);
    Canvas.RenderLive(Current.get());
    GrabPoint = QPoint(x, y);
}

void TManagerWD::MouseUp(int button, int x, int y)
{
    if (!Current)
        return;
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
                          Canvas.CurrentFillMode);
    Canvas.Render();
    Canvas.ReleaseTool();
}

void TManagerWD::ObjectMenuClick(const std::string& caption)
{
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
    const long double dx = b.x() - a.x();
    const long double dy = b.y() - a.y();
    return static_cast<double>(std::sqrt(dx * dx + dy * dy));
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
    return 2.0f * std::sqrt(radicand) / v;
}

}  // namespace paving
