// Cabinet groups sized within their template limits, and compositions slid along their wall.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/DoorPlacement.h"
#include "lib3d/cabinet/realise/WardrobeBoardRows.h"
#include "lib3d/scene/SceneLineHits.h"
#include "platform/text/Numbers.h"

#include <ICameraSceneNode.h>

namespace lib3d {
namespace {

// The value within the variable's Min and Max; a group without the variable sets no bound.
double Clamped(const CGuiGroup& target, std::string_view nick, double value)
{
    const int index = target.FindVar(nick);
    if (index < 0)
        return value;
    const TemplateVar& var = target.variables[static_cast<std::size_t>(index)];
    if (!var.Min.empty() && value < platform::text::ParseDouble(var.Min))
        value = platform::text::ParseDouble(var.Min);
    if (!var.Max.empty() && value > platform::text::ParseDouble(var.Max))
        value = platform::text::ParseDouble(var.Max);
    return value;
}

}  // namespace

void CabinetRealiser::ClampGroupSize(CGuiGroup& group, double width, double depth, double height)
{
    double w = width;
    double d = depth;
    double h = height;
    const bool bodyMember = group.IsCabinetBodyMember();
    const bool composition = group.placement.ClassName == "ComposeGroup";
    CGuiGroup& target = bodyMember ? *group.parent : group;
    w = Clamped(target, "W", w);
    h = Clamped(target, "H", h);
    d = Clamped(target, "D", d);
    if (bodyMember || composition) {
        target.SetSizeClamped(w, h, d);
        UpdateChangedGroup(target);
        return;
    }
    const ObjectPlacement& size = group.placement;
    if (w == size.SizeX && h == size.SizeZ && d == size.SizeY)
        return;
    group.SetSizeClamped(w, h, d);
    UpdateGroupNodeTransforms(group);
}

void CabinetRealiser::UpdateChangedComposition(CComposeGroup& composition)
{
    // The flexible space is what the side boards leave, measured before they took the new values:
    // once more, now that they stand where those put them, so that what it sizes follows.
    composition.EvaluateFormulas();
    RelayBoardRows(composition);
    UpdateGroupNodeTransforms(composition);
    FitFrontDoorsToOpening(*this, composition);
}

void CabinetRealiser::UpdateChangedGroup(CGuiGroup& group)
{
    if (auto* composition = dynamic_cast<CComposeGroup*>(&group))
        UpdateChangedComposition(*composition);
    else
        UpdateGroupNodeTransforms(group);
}

void CabinetRealiser::AlignGroupToWall(CComposeGroup& composition, double distance)
{
    std::vector<irr::scene::ISceneNode*> nodes;
    composition.CollectNodeRefs(nodes);
    if (composition.parent || !composition.wallNode || nodes.empty())
        return;
    std::vector<irr::scene::ISceneNode*> models;
    ListModelsInsideGroup(composition, models);
    nodes.insert(nodes.end(), models.begin(), models.end());

    irr::core::vector3df eye;
    if (const irr::scene::ICameraSceneNode* camera = host_.MakeBuild().scene.getActiveCamera())
        eye = camera->getAbsolutePosition();
    const auto [a, b] = GetNodeFloorDiagonal(composition.wallNode, eye.X, eye.Z);
    irr::core::vector3df direction = b - a;
    if (direction.getLength() != 0.0f)
        direction.normalize();
    const irr::core::vector3df n = a + direction * static_cast<float>(distance);

    ObjectPlacement& place = composition.placement;
    const irr::core::vector3df old = PlanToScene(place.PositionX, place.PositionY, place.PositionZ);
    const Vec3d plan = SceneToPlan(n);
    place.PositionX = plan.x;
    place.PositionY = plan.y;
    place.PositionZ = plan.z;
    // The nodes keep their heights: only the composition's record takes the corner's.
    const irr::core::vector3df offset(n.X - old.X, 0.0f, n.Z - old.Z);
    for (irr::scene::ISceneNode* node : nodes) {
        node->setPosition(node->getPosition() + offset);
        node->updateAbsolutePosition();
    }
}

}  // namespace lib3d
