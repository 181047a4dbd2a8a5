// Cabinet commands that finish the room shell: a surround ceiling with its cornice and
// downlights over the selected ceiling, a casing round the selected door or window, the skirting
// of the selected wall built anew, and the room resized.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/commands/cabinet/SceneOperations.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/mesh/MeshMeasures.h"
#include "lib3d/mesh/OutlineGeometry.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/ListParsers.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/walls/PolylineObjects.h"
#include "lib3d/scene/rooms/CeilingBuilders.h"
#include "lib3d/scene/rooms/CeilingCornices.h"
#include "lib3d/scene/walls/WallFootLines.h"
#include "lib3d/session/CasingLookups.h"
#include "lib3d/session/OpeningCasings.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <vector>

namespace lib3d {

namespace {

namespace ui = platform::ui;

// A question of these commands; true for Yes.
bool AskRebuild(std::string_view question)
{
    return ui::MessageBox(question, "软件提示", ui::Buttons::YesNo, ui::Icon::Information) == ui::Answer::Yes;
}

// A millimetre key in scene units, or the default when the key is empty.
float SceneUnitsOr(std::string_view key, std::string_view text, float fallback)
{
    const std::string value = GetRecordValue(key, text);
    return value.empty() ? fallback : static_cast<float>(protocol::MmToScene(platform::text::ParseDouble(value)));
}

// The ceiling's outline: its surface record's points, else the corners of its world box, both
// at height 0 and run so that a positive depth lies inside.
PointList CeilingOutline(const SceneDocument& document, irr::scene::ISceneNode& ceiling, float& depth)
{
    PointList points;
    const int index = document.surfaceRecordList.IndexOfSurfaceRecord(&ceiling);
    if (index >= 0 && !document.surfaceRecordList[static_cast<std::size_t>(index)].outlineText.empty())
        points = ParsePlanPoints(document.surfaceRecordList[static_cast<std::size_t>(index)].outlineText, 0.0f);
    if (points.size() < 3) {
        const irr::core::aabbox3df box = WorldBox(ceiling);
        // The corners in the turn of a plan outline (plan x runs against scene x).
        points = {{box.MaxEdge.X, 0.0f, box.MinEdge.Z},
                  {box.MinEdge.X, 0.0f, box.MinEdge.Z},
                  {box.MinEdge.X, 0.0f, box.MaxEdge.Z},
                  {box.MaxEdge.X, 0.0f, box.MaxEdge.Z}};
    }
    if (PolygonAreaXZ(points) > 0.0f)
        depth = -depth;
    return points;
}

// 5169: `ththick`, `thdepth` (mm), `thcao`, `topline`, `toplight` ("1" each) and `lightdis` (mm).
bool SurroundCeilingCommand(CabinetCommandContext& c, const std::string& text)
{
    irr::scene::ISceneNode* ceiling = c.selection.node;
    SceneDocument& document = c.session.document;
    if (!ceiling || quvavr::GetNodeKind(ceiling) != NodeKindCeiling || !Listed(document.structureList, ceiling))
        return true;
    std::vector<irr::scene::ISceneNode*> built;
    CollectCeilingObjects(c.session, ceiling, built);
    if (!built.empty()) {
        if (!AskRebuild("场景中已经有吊顶物体，是否重建？"))
            return false;
        for (irr::scene::ISceneNode* node : built)
            c.session.UnregisterNode(node);
    }

    const float thickness = SceneUnitsOr("ththick", text, 2.0f);
    float depth = SceneUnitsOr("thdepth", text, 6.0f);
    const float height = ceiling->getPosition().Y - thickness;
    const PointList outline = CeilingOutline(document, *ceiling, depth);

    SceneBuild build = c.host.MakeBuild();
    (void)BuildSurroundCeiling(build, outline, height, thickness, depth, GetRecordValue("thcao", text) == "1");
    if (GetRecordValue("topline", text) == "1")
        (void)BuildCeilingCornice(build, outline, height, 1.0f, 1.0f, build.moduleFolder + "\\thshape.xml", true, 1,
                                  false);
    if (GetRecordValue("toplight", text) == "1") {
        const float spacing = SceneUnitsOr("lightdis", text, 20.0f);
        PointList line = OffsetPolyline(outline, true, depth * 0.5f);
        for (irr::core::vector3df& point : line)
            point.Y = height - 0.1f;
        AddDownlightRow(build, line, true, spacing);
    }
    return true;
}

// 5170: `SectFile` (the program folder's "\frame.xml" when empty) and `FrameWidth` (mm). A
// missing section file leaves the old casing in place.
void OpeningCasingCommand(CabinetCommandContext& c, const std::string& text)
{
    irr::scene::ISceneNode* node = c.selection.node;
    if (!node)
        return;
    const int kind = quvavr::GetNodeKind(node);
    if (kind != NodeKindOpening && kind != NodeKindModel)
        return;
    std::string section = GetRecordValue("SectFile", text);
    const std::string folder = c.host.MakeBuild().moduleFolder;
    if (section.empty())
        section = folder + "\\frame.xml";
    // The casing builder looks a missing section up in "\sects\" by its name.
    if (!platform::fs::Exists(section) && !platform::fs::Exists(folder + "\\sects\\" + GetFileNamePart(section)))
        return;
    if (irr::scene::ISceneNode* old = FindCasingAroundNode(c.session, node))
        c.session.UnregisterNode(old);
    (void)CreateOpeningCasing(c.session, *node, section, SceneUnitsOr("FrameWidth", text, 1.0f), kind == NodeKindModel);
}

// 5171: the wall's skirting rebuilt after a question when it has one.
bool RebuildSkirtingCommand(CabinetCommandContext& c)
{
    irr::scene::ISceneNode* wall = c.selection.node;
    if (!wall || quvavr::GetNodeKind(wall) != NodeKindWall)
        return true;
    if (FindSkirtingOnPlane(c.session, wall)) {
        if (!AskRebuild("墙面中已经有踢脚，是否重建？"))
            return false;
        // A wall broken by openings has one piece per stretch: every one goes, or the rebuild
        // would lay new pieces over the old.
        while (irr::scene::ISceneNode* old = FindSkirtingOnPlane(c.session, wall))
            c.session.UnregisterNode(old);
    }
    SceneBuild build = c.host.MakeBuild();
    BuildWallFootLines(build, wall, 1.0f, 0.1f, "");
    return true;
}

// 5165: whole millimetres of the room's width, length and height; each present key sets its
// side exactly (4050 mm is 40.5 units), then the room shell follows.
void RoomSizeCommand(CabinetCommandContext& c, const std::string& text)
{
    const auto set = [&text](std::string_view key, float& side) {
        const std::string value = GetRecordValue(key, text);
        if (!value.empty())
            side = static_cast<float>(platform::text::ParseInt(value)) / static_cast<float>(protocol::kMmPerSceneUnit);
    };
    set("RoomWidth", RoomParams.width);
    set("RoomLength", RoomParams.length);
    set("RoomHeight", RoomParams.height);
    ResizeRoomShell(c.session.document, RoomParams);
}

}  // namespace

std::span<const CabinetCommandRow> RoomCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandRoomSize, Runs<RoomSizeCommand>, CommandEnd::Frame},
        {protocol::CommandSurroundCeiling, MayRefuse<SurroundCeilingCommand>, CommandEnd::Frame},
        {protocol::CommandOpeningCasing, Runs<OpeningCasingCommand>, CommandEnd::Frame},
        {protocol::CommandRebuildSkirting, MayRefuse<RebuildSkirtingCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
