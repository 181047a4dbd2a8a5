// Cabinet groups sized within their template limits, and compositions slid along their wall.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/DoorPlacement.h"
#include "lib3d/cabinet/realise/UserSpaces.h"
#include "lib3d/cabinet/realise/WardrobeBoardRows.h"
#include "lib3d/cabinet/realise/WardrobeBoxes.h"
#include "lib3d/scene/SceneLineHits.h"
#include "platform/text/Numbers.h"

#include <ICameraSceneNode.h>

#include <string>
#include <vector>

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

// The kinds named as one reads them: "中竖板", "中竖板和层板".
std::string KindsText(const std::vector<std::string>& kinds)
{
    std::string text;
    for (const std::string& kind : kinds)
        text += (text.empty() ? "" : "和") + kind;
    return text;
}

// What became of the boards the user had placed, in one text; empty when they all stayed.
std::string KeptBoardsText(const KeptBoardMoves& moves)
{
    std::string text;
    if (!moves.returned.empty())
        text += KindsText(moves.returned) + "会落到柜体外或压在其他板上，已放回下单时的位置。";
    if (!moves.moved.empty())
        text += KindsText(moves.moved) + "会落到柜体外或压在其他板上，已移到最近的空位。";
    if (!moves.removed.empty())
        text += KindsText(moves.removed) + "在柜体里已没有空位，已删除。";
    return text;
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
    const std::string spaces = KeepUserSpacesFitting(composition);
    const std::string boards = KeptBoardsText(RelayBoardRows(composition));
    UpdateGroupNodeTransforms(composition);
    FitFrontDoorsToOpening(*this, composition);
    // Once for the whole change, after the wardrobe stands as it is to stand.
    if (!spaces.empty() || !boards.empty())
        host_.Tell({spaces + boards, "提示"});
}

void CabinetRealiser::UpdateChangedGroup(CGuiGroup& group)
{
    auto* wardrobe = dynamic_cast<CComposeGroup*>(group.parent);
    if (auto* composition = dynamic_cast<CComposeGroup*>(&group))
        UpdateChangedComposition(*composition);
    // A board of the order moved or sized: the shelves beside it and the template's boards follow
    // it, and it stays inside and off the others.
    else if (wardrobe && (IsOrderDivider(group) || IsOrderShelf(group)))
        UpdateChangedComposition(*wardrobe);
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
