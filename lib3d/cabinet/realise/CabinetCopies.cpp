// Copies, mirrors and property-panel placement of realised cabinet groups.
#include "lib3d/cabinet/realise/CabinetCopies.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lib3d {

namespace {

// Tells the user a finished text under the title the other cabinet notices use.
void CopyNotice(CabinetRealiser& realiser, std::string text)
{
    realiser.Host().Tell({std::move(text), "提示"});
}

// A missing or empty key gives no value, which callers must tell apart from a 0 the user entered:
// 0 moves the group, no value leaves the coordinate alone.
std::optional<int> PanelInt(std::string_view key, std::string_view record)
{
    const std::string value = GetRecordValue(key, record);
    if (value.empty())
        return std::nullopt;
    return platform::text::ParseInt(value);
}

// The copy of a body member's composition, beside the source along its width.
bool CopyComposition(CabinetRealiser& realiser, const CComposeGroup& source)
{
    std::unique_ptr<CGuiGroup> copied = source.CloneGroup();
    // Until the release below, both pointers name the same object. If the cast fails, `copy` is
    // empty and `copied` still owns and frees the clone; if it succeeds, `copied` must let go or
    // the object would be freed twice.
    std::unique_ptr<CComposeGroup> copy(dynamic_cast<CComposeGroup*>(copied.get()));
    if (!copy)
        return false;
    static_cast<void>(copied.release());
    // The point one width along the source's own x axis is taken through the world, so a turned
    // cabinet gets its copy along its turned width. Unturned, an 800 mm cabinet at x 1000 puts the
    // copy at 1800.
    const Vec3d at = SceneToPlan(GroupPointToWorld(source, {source.placement.SizeX, 0.0, 0.0}));
    copy->placement.PositionX = at.x;
    copy->placement.PositionY = at.y;
    copy->placement.PositionZ = at.z;
    CabinetLists& lists = realiser.Lists();
    // Listing comes before realising, since the list is the owner and `DeleteComposition` finds
    // the copy there if nothing of it could be built.
    lists.compositions.push_back(std::move(copy));
    CComposeGroup& placed = *lists.compositions.back();
    if (realiser.RealiseComposition(placed, true) > 0)
        return true;
    // Without undo the call hands back the owner; dropping that result destroys the copy, so
    // `placed` is dead afterwards.
    static_cast<void>(realiser.DeleteComposition(placed, false));
    return false;
}

// Moves the scene nodes by an offset.
void MoveCopiedNodes(const std::vector<irr::scene::ISceneNode*>& nodes, const irr::core::vector3df& offset)
{
    for (irr::scene::ISceneNode* node : nodes) {
        // Irrlicht's `setPosition` changes only the relative position. The absolute one is
        // refreshed at once, so code that reads it before the next frame sees the new place.
        node->setPosition(node->getPosition() + offset);
        node->updateAbsolutePosition();
    }
}

// A body member's composition to the panel's place: along its wall, or freely.
void PlaceComposition(CabinetRealiser& realiser, CComposeGroup& composition, double x, double y, double height,
                      std::string_view record)
{
    // The models are gathered before anything moves, while the composition still stands around
    // them.
    std::vector<irr::scene::ISceneNode*> inside;
    realiser.ListModelsInsideGroup(composition, inside);
    ObjectPlacement& place = composition.placement;
    if (composition.wallNode) {
        // The slide along the wall carries the models inside; only the height is left to them.
        realiser.AlignGroupToWall(composition, protocol::MmToScene(x));
        // The old height is kept because the models need the difference, not the new value: from 0
        // to 100 raises them by 100 mm, converted to scene units along the scene's upward Y.
        const double before = place.PositionZ;
        place.PositionZ = height;
        realiser.UpdateGroupNodeTransforms(composition);
        MoveCopiedNodes(inside, {0.0f, static_cast<float>(protocol::MmToScene(height - before)), 0.0f});
        return;
    }
    // The place before the move, from which the offset for the models inside is taken once the new
    // one is known.
    const irr::core::vector3df from = PlanToScene(place.PositionX, place.PositionY, place.PositionZ);
    // The caller fills a missing coordinate from the body member's position inside its
    // composition. That value means nothing for the composition itself, so only keys present in
    // the record are taken over.
    if (PanelInt("xpos", record))
        place.PositionX = x;
    if (PanelInt("ypos", record))
        place.PositionY = y;
    if (PanelInt("zpos", record))
        place.PositionZ = height;
    realiser.UpdateGroupNodeTransforms(composition);
    MoveCopiedNodes(inside, PlanToScene(place.PositionX, place.PositionY, place.PositionZ) - from);
    // The turn follows the move, so it starts from the new place; a record without `zrot` leaves
    // the present turn.
    if (const auto turn = PanelInt("zrot", record))
        realiser.RotateGroupNodes(composition, *turn);
}

}  // namespace

bool CopyCabinetInPlace(CabinetRealiser& realiser, CGuiGroup& group)
{
    // A body member stands for its whole cabinet, so the copy is made of its parent, and fails
    // when that parent is no composition.
    if (group.IsCabinetBodyMember()) {
        const auto* composition = dynamic_cast<const CComposeGroup*>(group.parent);
        return composition && CopyComposition(realiser, *composition);
    }
    if (!group.parent)
        return false;
    // The clone joins the same parent, which is why a group without one was refused above.
    CGuiGroup* copy = group.CloneIntoParent();
    if (!copy)
        return false;
    // The copy is the user's board, not one of the order's rows.
    copy->orderSlot.reset();
    if (!realiser.RealiseCabinetGroup(*copy, false))
        return false;
    CopyNotice(realiser, copy->placement.ObjectName + " 已在原位复制。");
    return true;
}

bool CanMirrorCabinetGroup(const CGuiGroup& group)
{
    // The goods type alone is not enough, since flipping and mirroring are methods of the class.
    // The parent is needed because a mirrored copy is added to it.
    return group.GoodsType == "掩门" && dynamic_cast<const CPivotDoor*>(&group) && group.parent;
}

bool MirrorCabinetGroup(CabinetRealiser& realiser, CGuiGroup& group, MirrorChoice choice)
{
    if (!CanMirrorCabinetGroup(group)) {
        CopyNotice(realiser, "只有掩门才能镜像。");
        return false;
    }
    // The check above already made this cast succeed, so `door` is not null.
    auto* door = dynamic_cast<CPivotDoor*>(&group);
    // A flip changes the existing door and needs only its node transforms renewed; no group is
    // added and nothing is told.
    if (choice == MirrorChoice::FlipInPlace) {
        door->FlipOpenSide();
        realiser.UpdateGroupNodeTransforms(*door);
        return true;
    }
    std::unique_ptr<CPivotDoor> mirrored = door->MirrorCopy();
    if (!mirrored)
        return false;
    // The copy is set one door width further along x: a 400 mm door at 300 gets its copy at 700.
    mirrored->placement.PositionX = door->placement.PositionX + mirrored->placement.SizeX;
    CPivotDoor* copy = door->parent->AddChild(std::move(mirrored));
    // The formulas are evaluated once the copy has its parent, and before its nodes are built.
    copy->EvaluateFormulas();
    if (!realiser.RealiseCabinetGroup(*copy, false))
        return false;
    CopyNotice(realiser, copy->placement.ObjectName + " 已镜像复制。");
    return true;
}

void PlaceCabinetFromParams(CabinetRealiser& realiser, CGuiGroup& group, std::string_view record)
{
    // The panel's width, length and height are the placement's SizeX, SizeY and SizeZ.
    // `ClampGroupSize` takes them in the order width, length, height.
    const double width = platform::text::ParseDouble(GetRecordValue("width", record));
    const double height = platform::text::ParseDouble(GetRecordValue("height", record));
    const double length = platform::text::ParseDouble(GetRecordValue("length", record));
    const ObjectPlacement& size = group.placement;
    if (width != size.SizeX || height != size.SizeZ || length != size.SizeY)
        realiser.ClampGroupSize(group, width, length, height);

    // Each coordinate starts from the group's present one, so a key missing from the record leaves
    // that axis unchanged.
    double x = group.placement.PositionX;
    double y = group.placement.PositionY;
    double z = group.placement.PositionZ;
    if (const auto value = PanelInt("xpos", record))
        x = *value;
    if (const auto value = PanelInt("ypos", record))
        y = *value;
    if (const auto value = PanelInt("zpos", record))
        z = *value;
    // A body member is not moved within its cabinet; its composition takes the values instead, and
    // nothing is moved if the parent is no composition.
    if (group.IsCabinetBodyMember()) {
        if (auto* composition = dynamic_cast<CComposeGroup*>(group.parent))
            PlaceComposition(realiser, *composition, x, y, z, record);
        return;
    }
    // For any other group the values are coordinates in its parent's frame, so they are stored as
    // they are.
    group.placement.PositionX = x;
    group.placement.PositionY = y;
    group.placement.PositionZ = z;
    realiser.UpdateGroupNodeTransforms(group);
}

}  // namespace lib3d
