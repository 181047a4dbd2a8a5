// The editor's reactions to the host's drawing parameters, snapping and grid variables, and the
// variables that choose or feed the drawing tools.
#include "planmovie/model/Colour.h"
#include "protocol/MovieNames.h"
#include "planmovie/protocol/PlanMovieWidget.h"
#include "planmovie/tools/ArcWallTool.h"
#include "planmovie/tools/DimensionTools.h"
#include "planmovie/tools/FloorTools.h"
#include "planmovie/tools/WallChainTool.h"
#include "planmovie/tools/WallSplitTool.h"
#include "platform/text/Numbers.h"

#include <cmath>


namespace planmovie {

namespace {

// On/off variables, each tied to the setting it switches through a pointer to member.
// HandleDrawing walks this table after its named branches, so a new switch needs only a row here.
constexpr std::pair<std::string_view, bool SnapSettings::*> SnapFlags[] = {
    {protocol::movie::SetOrth, &SnapSettings::orthogonal},  {protocol::movie::SetSnap, &SnapSettings::enabled},
    {protocol::movie::SnapGrid, &SnapSettings::grid},       {protocol::movie::SnapCentre, &SnapSettings::centre},
    {protocol::movie::SnapEnd, &SnapSettings::end},         {protocol::movie::SnapEdge, &SnapSettings::edge},
    {protocol::movie::SnapObjects, &SnapSettings::objects},
};

// Variables whose arrival alone chooses a tool: HandleDrawing does not look at the value sent with
// them, so "0" chooses the tool just as "1" does.
constexpr std::pair<std::string_view, std::string_view> ToolChoices[] = {
    {protocol::movie::ArcWall, ArcWallTool::ToolName},
    {protocol::movie::Floor, FloorTool::ToolName},
    {protocol::movie::AutoFloor, AutoFloorTool::ToolName},
    {protocol::movie::BreakWall, WallSplitTool::ToolName},
    {protocol::movie::StructureDimensions, WallDimensionTool::ToolName},
};

// The limit is inclusive, and it bounds the outline's base in both directions, so -1e6 is still
// accepted there.
constexpr double MaxHeight = 1e6;  // mm: heights beyond a kilometre are typing errors

// An empty result keeps text that is no number apart from a real 0, which matters for
// DrawWallType, where 0 means the centre.
std::optional<double> Number(const std::string& value)
{
    double number = 0;
    if (!platform::text::TryParseDouble(value, number))
        return std::nullopt;
    return number;
}

}  // namespace

// Parses the text kept in lastValues anew on each call. A name with no kept value and a value that
// is no number give the same empty result, so callers need one check.
std::optional<double> PlanMovieWidget::LastNumber(std::string_view name) const
{
    const auto found = lastValues.find(name);
    return found == lastValues.end() ? std::nullopt : Number(found->second);
}

// Copies the snapper's grid size and extent to the view, so that the painted grid is the one
// points snap to. Call it after either setting changes.
void PlanMovieWidget::ApplyPaintOptions()
{
    const SnapSettings& snap = drawing.snapper.Settings();
    view->Options().gridSize = snap.gridSize;
    view->Options().gridExtent = snap.gridExtent;
}

// Hands a typed length and direction to the tool in use. Empty text stands for the object panel,
// whose numbers arrived earlier as separate variables; other text is the dialog's record and
// carries its own numbers.
void PlanMovieWidget::TypedSegment(const std::string& lineSet)
{
    if (lineSet.empty()) {
        // The object panel's Enter: `distance_value` mm along `rotate_value` degrees.
        const auto length = LastNumber(protocol::movie::DistanceValue);
        const auto angle = LastNumber(protocol::movie::RotateValue);
        // Length and angle are both required on this path: 3000 and 90 give a segment of 3000 mm
        // at 90 degrees, while a missing angle drops the segment.
        if (length && angle && *length > 0)
            (void)tools.Active().TypedSegment(*length, *angle);
        return;
    }
    // The line size dialog: "Length=..&Thickness=..&Rotation=..".
    const protocol::PlanRecord record = protocol::PlanRecord::Parse(lineSet);
    const auto length = Number(std::string(record.Value("Length")));
    const auto thickness = Number(std::string(record.Value("Thickness")));
    const auto angle = Number(std::string(record.Value("Rotation")));
    // Only the length is required here. "Length=3000" alone gives a segment at 0 degrees, and the
    // empty thickness is passed on for the tool to deal with.
    if (length && *length > 0)
        (void)tools.Active().TypedSegment(*length, angle.value_or(0), thickness);
}

// The result tells whether the name belongs here, not whether the value was good: an unusable
// number is dropped, the earlier parameter stays, and the answer is still true.
bool PlanMovieWidget::HandleDrawing(const std::string& name, const std::string& value)
{
    using namespace protocol::movie;
    DrawingParameters& parameters = drawing.parameters;
    // A reference, so the assignments below change the snapper's own settings.
    SnapSettings& snap = drawing.snapper.Settings();
    const auto number = Number(value);
    if (name == DrawWallType) {
        // Only the sign counts: -5 draws on the right, 120 on the left and 0 on the centre line.
        if (number)
            parameters.drawSide = *number < 0 ? DrawSide::Right : *number > 0 ? DrawSide::Left : DrawSide::Centre;
    } else if (name == WallHeight) {
        if (number && *number > 0)
            parameters.wallHeight = *number;
    } else if (name == FreeWall) {
        if (number && *number > 0)
            parameters.wallHeight = *number;
        // Outside the check above, so the tool is chosen even when the value holds no usable
        // height; the earlier wall height then applies.
        ChooseTool(std::string(WallChainTool::ToolName));
    } else if (name == ThickValue) {
        if (number && *number > 0)
            parameters.wallThickness = *number;
    } else if (name == ZposValueDrawing) {
        if (number && std::fabs(*number) <= MaxHeight)
            parameters.outlineBase = *number;
    } else if (name == HeightValueDrawing) {
        if (number && *number > 0 && *number <= MaxHeight)
            parameters.outlineHeight = *number;
    } else if (name == SplineType) {
        // The range test comes before the cast because converting a double too large for int is
        // undefined. The cast cuts the fraction, so 2.7 becomes 2.
        if (number && std::fabs(*number) < 100)
            parameters.outlineKind = static_cast<int>(*number);
    } else if (name == LineType) {
        // The tool in use is switched at once, and the choice is also kept in the parameters.
        tools.Active().SetArcs(value == "A");
        parameters.arcs = value == "A";
    } else if (name == NullZoom) {
        tools.Cancel();
    } else if (name == DrawLine) {
        // "name=<kind>": the outline tool of that kind.
        ChooseTool(std::string(protocol::PlanRecord::Parse(value).Value("name")));
    } else if (name == ColourNow) {
        parameters.colour = ParseHostColour(value);
    } else if (name == DisLine) {
        TypedSegment({});
    } else if (name == LineSet) {
        TypedSegment(value);
    } else if (name == SnapMinDis) {
        if (number && *number > 0)
            snap.distance = *number;
    } else if (name == GridSize || name == GridExtent) {
        // The two names share one range check; the conditional below picks which of the two fields
        // receives the number.
        if (number && *number > 0)
            (name == GridSize ? snap.gridSize : snap.gridExtent) = *number;
        ApplyPaintOptions();
    } else if (name == ShowGrid) {
        view->Options().grid = value == "1";
    } else if (name == RedrawGrid) {
        ApplyPaintOptions();
    } else {
        for (const auto& [flag, member] : SnapFlags)
            if (name == flag) {
                // Only the exact text "1" switches a flag on; "true" or an empty value switches it
                // off.
                snap.*member = value == "1";
                return true;
            }
        for (const auto& [variable, tool] : ToolChoices)
            if (name == variable) {
                ChooseTool(std::string(tool));
                return true;
            }
        return false;
    }
    return true;
}

}  // namespace planmovie
