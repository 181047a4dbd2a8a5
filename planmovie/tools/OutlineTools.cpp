// The outline tools.
#include "planmovie/tools/OutlineTools.h"

#include "planmovie/model/Colour.h"
#include "planmovie/model/PlanNames.h"
#include "protocol/Units.h"

#include <cmath>

namespace planmovie {

namespace {

// Draws ceilings, platforms, openings, lines, pipes and circles from clicked points. OutlineTool
// gathers straight and arc pieces through AddPoint, and End resets the tool before passing the
// points to the derived tool's Write, which makes the plan object. Tools whose Area() is true
// close on their first point and are written as closed outlines; the others may stay open.
// CircleTool stands apart, with a centre and a radius click. This tolerance, in plan units,
// decides when two points count as the same.
constexpr double Same = 1e-6;

}  // namespace

OutlineStyle OutlineTool::Style() const
{
    const DrawingParameters& parameters = drawing.parameters;
    OutlineStyle style;
    style.thickness = parameters.wallThickness;
    style.base = parameters.outlineBase;
    style.height = parameters.outlineHeight;
    // Without a colour from the host the style keeps its own default.
    if (parameters.colour)
        style.colour = WindowsFromRgb(*parameters.colour);
    return style;
}

void OutlineTool::Press(const ToolInput& input)
{
    // Arc points are not held square to the last corner.
    const bool arc = status == Status::WaitArcEnd || (status == Status::WaitNext && drawing.parameters.arcs);
    const std::optional<PlanPoint> anchor = points.empty() || arc ? std::nullopt : std::optional(points.back());
    // Areas alone are offered their first point, since they are the outlines that a click there
    // closes.
    const std::vector<PlanPoint> own = points.empty() || !Area() ? std::vector<PlanPoint>{} : std::vector{points.front()};
    AddPoint(drawing.snapper.Snap(context.document, input.at, anchor, own).point);
}

void OutlineTool::Move(const ToolInput& input)
{
    const std::optional<PlanPoint> anchor = points.empty() ? std::nullopt : std::optional(points.back());
    now = drawing.snapper.Snap(context.document, input.at, anchor).point;
}

void OutlineTool::AddPoint(PlanPoint point)
{
    now = point;
    switch (status) {
    case Status::WaitStart:
        points = {point};
        status = Status::WaitNext;
        return;
    case Status::WaitArcEnd: {
        const std::vector<PlanPoint> arc = ArcPoints(points.back(), middle, point);
        // Skips the arc's first point, which is already the last one stored.
        points.insert(points.end(), arc.begin() + 1, arc.end());
        status = Status::WaitNext;
        break;
    }
    case Status::WaitNext:
        // Ignores a repeated click, which would otherwise add a piece of no length or an arc whose
        // middle lies on its start.
        if (Distance(point, points.back()) < Same)
            return;
        if (drawing.parameters.arcs) {
            // The middle stays out of points until the arc's end is known, so ending the outline
            // before then drops it.
            middle = point;
            status = Status::WaitArcEnd;
            return;
        }
        points.push_back(point);
        break;
    }
    // Back on the first point: an area is closed there.
    if (Area() && points.size() >= 4 && Distance(points.back(), points.front()) < Same) {
        // The four points needed above include the repeated first one: A, B, C, A becomes the
        // triangle A, B, C. Write receives the corners without the repeat and learns of the
        // closing from the flag.
        points.pop_back();
        End(true);
    }
}

void OutlineTool::End(bool closed)
{
    // The points are taken out and the status reset before Write runs, so the tool is ready for a
    // new outline even when Write refuses this one. The clear is needed because a moved-from
    // vector has no specified content.
    std::vector<PlanPoint> outline = std::move(points);
    points.clear();
    status = Status::WaitStart;
    if (Area())
        closed = true;
    // A single point is dropped silently. Two points are enough for a line, while the area tools
    // make their own check in Write.
    if (outline.size() >= 2)
        Write(outline, closed);
}

bool OutlineTool::Escape()
{
    // Ends without discarding: a line or pipe is kept open, and an area is still closed by End.
    End(false);
    Raise({ToolEventKind::LineEnded});
    return true;
}

void OutlineTool::Close()
{
    // Does nothing while an arc waits for its end, so a half-drawn arc has to be finished first.
    if (status == Status::WaitNext && points.size() >= 3)
        End(true);
}

void OutlineTool::Cancel()
{
    points.clear();
    status = Status::WaitStart;
}

void OutlineTool::SetArcs(bool arcs)
{
    // Stored in the shared parameters, so the choice outlasts this outline. Switching arcs on
    // takes effect with the next point.
    drawing.parameters.arcs = arcs;
    if (!arcs && status == Status::WaitArcEnd) {
        // The arc's point becomes a corner.
        points.push_back(middle);
        status = Status::WaitNext;
    }
}

bool OutlineTool::TypedSegment(double millimetres, double degrees, std::optional<double>)
{
    // Refused before the first point and while an arc waits for its end.
    if (status != Status::WaitNext)
        return false;
    const bool arcs = drawing.parameters.arcs;
    // AddPoint reads the shared flag and would take the typed point for an arc's middle; the
    // host's setting is put back straight after.
    drawing.parameters.arcs = false;  // a typed piece is straight
    AddPoint(PointAtBearing(points.back(), degrees, protocol::MmToPlanUnits(millimetres)));
    drawing.parameters.arcs = arcs;
    return true;
}

std::optional<double> OutlineTool::SegmentAngle() const
{
    if (status != Status::WaitNext || Distance(now, points.back()) < 1e-9)
        return std::nullopt;
    return BearingDegrees(points.back(), now);
}

void OutlineTool::Preview(PlanPreview& preview) const
{
    if (status == Status::WaitStart)
        return;
    std::vector<PlanPoint> line = points;
    if (status == Status::WaitArcEnd) {
        // The pointer stands in for the arc's end, and the first arc point is again skipped as a
        // repeat of the last corner.
        const std::vector<PlanPoint> arc = ArcPoints(points.back(), middle, now);
        line.insert(line.end(), arc.begin() + 1, arc.end());
    } else {
        line.push_back(now);
    }
    if (Area())
        line.push_back(points.front());
    preview.lines.push_back(std::move(line));
}

void CeilingTool::Write(const std::vector<PlanPoint>& points, bool)
{
    if (!AreaOutline(points)) {
        Tell("区域太小，无法生成。");
        return;
    }
    // Any outline kind other than platform gives a ceiling here.
    const bool platform = drawing.parameters.outlineKind == static_cast<int>(OutlineType::Platform);
    PlanEdit edit(context.document, context.undo);
    const ObjectId id = edit.Add(NewOutlineObject(NameSource(context.document).Next(ToolName),
                                                  platform ? OutlineType::Platform : OutlineType::Ceiling, points,
                                                  true, Style()));
    (void)edit.Commit();
    // A platform is added without an event; a ceiling is announced after the commit, when its id
    // can be looked up.
    if (!platform)
        Raise({.kind = ToolEventKind::CeilingAdded, .id = id});
}

void OpeningTool::Write(const std::vector<PlanPoint>& points, bool)
{
    if (!AreaOutline(points)) {
        Tell("洞口太小，无法生成。");
        return;
    }
    PlanEdit edit(context.document, context.undo);
    // The opening needs a ceiling or platform around it. Without one the user is told and the edit
    // is left uncommitted.
    if (!AddOpening(context.document, edit, points)) {
        Tell("洞口须画在吊顶或地台区域内。");
        return;
    }
    (void)edit.Commit();
}

// Here the closed flag matters: closing with at least three points passes true, Escape passes
// false.
void LineTool::Write(const std::vector<PlanPoint>& points, bool closed)
{
    PlanEdit edit(context.document, context.undo);
    (void)edit.Add(NewOutlineObject(NameSource(context.document).Next(ToolName), OutlineType::Line, points, closed,
                                    Style()));
    (void)edit.Commit();
}

// Differs from a line in the outline type alone and keeps the closed flag in the same way.
void PipeTool::Write(const std::vector<PlanPoint>& points, bool closed)
{
    PlanEdit edit(context.document, context.undo);
    (void)edit.Add(NewOutlineObject(NameSource(context.document).Next(ToolName), OutlineType::Pipe, points, closed,
                                    Style()));
    (void)edit.Commit();
}

void CircleTool::Press(const ToolInput& input)
{
    // The second click is snapped with the centre as its anchor; the first has none.
    const PlanPoint at = drawing.snapper
                             .Snap(context.document, input.at,
                                   status == Status::WaitRadius ? std::optional(centre) : std::nullopt)
                             .point;
    now = at;
    if (status == Status::WaitCentre) {
        centre = at;
        status = Status::WaitRadius;
        return;
    }
    // Reset before the checks, so a circle that is refused leaves the tool waiting for a new
    // centre.
    status = Status::WaitCentre;
    const double radius = Distance(centre, at);
    // This polygon serves the size check and becomes the outline of an opening; a circular ceiling
    // is made from the centre and radius instead.
    const std::vector<PlanPoint> circle = CirclePoints(centre, radius);
    const bool opening = drawing.parameters.outlineKind == static_cast<int>(OutlineType::Opening);
    if (!AreaOutline(circle)) {
        Raise({.kind = ToolEventKind::Message, .text = opening ? "洞口太小，无法生成。" : "区域太小，无法生成。"});
        return;
    }
    PlanEdit edit(context.document, context.undo);
    if (opening) {
        if (!AddOpening(context.document, edit, circle)) {
            Raise({.kind = ToolEventKind::Message, .text = "洞口须画在吊顶或地台区域内。"});
            return;
        }
        (void)edit.Commit();
        return;
    }
    // The thickness isn't taken from the wall parameter as in OutlineTool::Style, so it keeps the
    // style's default.
    OutlineStyle style;
    style.base = drawing.parameters.outlineBase;
    style.height = drawing.parameters.outlineHeight;
    if (drawing.parameters.colour)
        style.colour = WindowsFromRgb(*drawing.parameters.colour);
    (void)edit.Add(NewCircularCeiling(NameSource(context.document).Next(ToolName), centre, radius, style));
    (void)edit.Commit();
}

void CircleTool::Move(const ToolInput& input)
{
    now = drawing.snapper
              .Snap(context.document, input.at, status == Status::WaitRadius ? std::optional(centre) : std::nullopt)
              .point;
}

bool CircleTool::Escape()
{
    status = Status::WaitCentre;
    Raise({ToolEventKind::LineEnded});
    return true;
}

void CircleTool::Preview(PlanPreview& preview) const
{
    if (status != Status::WaitRadius)
        return;
    std::vector<PlanPoint> circle = CirclePoints(centre, Distance(centre, now));
    // Repeats the first point so that the previewed line closes.
    circle.push_back(circle.front());
    preview.lines.push_back(std::move(circle));
}

}  // namespace planmovie
