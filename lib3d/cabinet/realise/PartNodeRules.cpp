// The rules of cabinet nodes.
#include "lib3d/cabinet/realise/PartNodeRules.h"

#include "lib3d/cabinet/parts/CArcPanelPart.h"
#include "lib3d/cabinet/parts/CCArcPanelPart.h"
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CLArcPanelPart.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"
#include "protocol/Units.h"
#include "quvavr/SMaterial.h"

#include <algorithm>
#include <cmath>

namespace lib3d {

// The folder is taken to come without a trailing separator: "D:\app" and "models\a.x" give
// "D:\app\models\a.x".
std::string UnderProgramFolder(std::string_view programFolder, std::string_view file)
{
    if (IsWholePath(file))
        return std::string(file);
    std::string path(programFolder);
    if (!file.starts_with('\\') && !file.starts_with('/'))
        path += '\\';
    return path.append(file);
}

void ClampPlacement(CCabinetPart& part)
{
    ObjectPlacement& p = part.placement;
    // The values are changed in place through pointers, so the part itself keeps the held numbers.
    // The turn about z lives in the placement, the other two on the part.
    for (double* value : {&p.SizeX, &p.SizeY, &p.SizeZ, &p.PositionX, &p.PositionY, &p.PositionZ, &p.RotationZ,
                          &part.RotationX, &part.RotationY})
        *value = ClampRecordNumber(*value);
}

// Must run before a world position is read, because one unbounded number in a group above would
// spoil the places of the parts inside it.
void ClampPlacementChain(CCabinetPart& part)
{
    for (CCabinetPart* level = &part; level; level = level->parent)
        ClampPlacement(*level);
}

// The pivot offset is in the part's own coordinates; LocalToWorld carries it into the room, still
// in millimetres, and PlanToScene changes axes and unit.
irr::core::vector3df ProvisionalPosition(const CCabinetPart& part)
{
    const Vec3d world = part.LocalToWorld(part.GetPivotOffset());
    return PlanToScene(world.x, world.y, world.z);
}

// The scene's upward axis is y while the plan's is z, so the plan's turn about z goes into the
// middle place.
irr::core::vector3df EngineRotation(const CCabinetPart& part)
{
    return {static_cast<float>(part.RotationX), static_cast<float>(part.placement.RotationZ),
            static_cast<float>(part.RotationY)};
}

// The limit is strict, so a handle of exactly 150 mm is not turned. The group kind must match in
// full, while the name need only contain the word.
bool IsTurnedHandle(const CCabinetPart& part, std::string_view groupKind)
{
    return groupKind == "掩门" && Contains(part.placement.ObjectName, "拉手") && part.placement.SizeX > 150.0;
}

std::vector<irr::core::vector3df> ScenePoints(std::span<const Vec3d> points)
{
    std::vector<irr::core::vector3df> scene;
    scene.reserve(points.size());
    for (const Vec3d& p : points)
        scene.push_back(PlanToScene(p.x, p.y, p.z));
    return scene;
}

std::vector<irr::core::vector3df> FramePlanePoints(std::span<const Vec3d> points)
{
    std::vector<irr::core::vector3df> plane;
    plane.reserve(points.size());
    for (const Vec3d& p : points)
        plane.emplace_back(static_cast<float>(protocol::MmToScene(p.x)), static_cast<float>(protocol::MmToScene(p.y)),
                           0.0f);
    return plane;
}

// Each class is rebuilt before its outline is read, so a changed size shows at once and no stale
// outline is returned. This writes to the part, which is why it is not const.
std::vector<Vec3d> ShapedOutline(CCabinetPart& part)
{
    if (auto* arc = dynamic_cast<CArcPanelPart*>(&part)) {
        arc->BuildOutline();
        return arc->Outline;
    }
    if (auto* curved = dynamic_cast<CCArcPanelPart*>(&part)) {
        curved->BuildOutline();
        return curved->Outline;
    }
    if (auto* stepped = dynamic_cast<CLArcPanelPart*>(&part)) {
        stepped->BuildOutline();
        return stepped->Outline;
    }
    if (auto* corner = dynamic_cast<CCornerPanelPart*>(&part)) {
        corner->BuildOutline();
        return {corner->Corners.begin(), corner->Corners.end()};
    }
    return {};
}

int PartMaterialType(double touming, double shininess)
{
    // Transparency is asked first: a material with touming 30 and shininess 250 is transparent,
    // not shiny. The shiny limit includes 200 itself.
    if (touming > 0.0)
        return quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER;
    return shininess >= 200.0 ? quvavr::EMT_REFLECTION_2_LAYER : quvavr::EMT_SOLID;
}

unsigned AlphaByte(double touming)
{
    // Written as a negated comparison so that a value that is not a number also gives 0 instead of
    // reaching the cast. Otherwise 128.9 gives 128 and 300 gives 255.
    if (!(touming > 0.0))
        return 0;
    return static_cast<unsigned>(std::min(std::trunc(touming), 255.0));
}

}  // namespace lib3d
