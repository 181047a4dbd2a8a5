// Taking back what the cabinet undo texts record: realised groups and compositions go again,
// a deleted composition or cabinet group comes back, a dragged one goes back to its place.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/ComposeMerging.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"

#include <cstdint>

namespace lib3d {

namespace {

// The listed part a "handle=" names, or null when it names none of this session.
CCabinetPart* HandlePart(const CabinetModelState& model, std::string_view entry)
{
    const int id = platform::text::ParseInt(GetRecordValue("handle", entry));
    if (id <= 0)
        return nullptr;
    return FindPartByNodeID(model, NodeID{static_cast<std::uint32_t>(id)});
}

// The group's x, y, z and turn from the placement a drag began with ("xpos", "ypos", "zpos",
// "rot"; a missing number reads as 0), and a flap door's turn about x ("xrot") when given.
void ApplyGroupPlacement(CGuiGroup& group, std::string_view entry)
{
    const auto number = [&](std::string_view key) { return platform::text::ParseDouble(GetRecordValue(key, entry)); };
    ObjectPlacement& p = group.placement;
    p.PositionX = number("xpos");
    p.PositionY = number("ypos");
    p.PositionZ = number("zpos");
    p.RotationZ = number("rot");
    if (!GetRecordValue("xrot", entry).empty())
        group.RotationX = number("xrot");
}

}  // namespace

std::optional<bool> CabinetRealiser::UndoCabinetRecord(std::string_view kind, std::string_view entry)
{
    if (kind == "DeleteCompose") {
        if (lists_.detachedCompositions.empty())
            return false;
        std::unique_ptr<CComposeGroup> composition = std::move(lists_.detachedCompositions.back());
        lists_.detachedCompositions.pop_back();
        (void)RealiseComposition(*composition, false);
        lists_.compositions.push_back(std::move(composition));
        return true;
    }
    if (kind == "AttachCompose")
        return UndoAttachCompose(*this, entry);
    if (kind == "CreateCompose") {
        auto* composition = dynamic_cast<CComposeGroup*>(HandlePart(model_, entry));
        if (!composition || lists_.FindCompositionIndex(composition) < 0)
            return false;
        if (std::unique_ptr<CComposeGroup> owned = DeleteComposition(*composition, false))
            owned->DeleteChildren();
        return true;
    }
    if (kind == "CreateGuiGroup") {
        CGuiGroup* group = AsGroup(HandlePart(model_, entry));
        if (!group || lists_.FindCabinetGroupIndex(group) < 0)
            return false;
        DeleteCabinetGroup(*group);
        return true;
    }
    if (kind == "DeleteGuiGroup") {
        if (lists_.deletedCabinetGroups.empty())
            return false;
        std::unique_ptr<CGuiGroup> copy = std::move(lists_.deletedCabinetGroups.back());
        lists_.deletedCabinetGroups.pop_back();
        // The copy still names the composition it left; only a listed one takes it back (the
        // pointer is compared, never followed, until then).
        CGuiGroup* composition = copy->parent;
        if (lists_.FindCompositionIndex(composition) < 0)
            return false;
        // The refresh places the nodes through the composition's frame, turn included: turning
        // them to the composition's rotation once more would turn them twice.
        CGuiGroup* group = composition->AddChild(std::move(copy));
        if (!RealiseCabinetGroup(*group, false)) {
            std::unique_ptr<CCabinetPart> discarded = composition->RemoveChild(group);
            return false;
        }
        return true;
    }
    if (kind == "GuiTrans") {
        CGuiGroup* group = AsGroup(HandlePart(model_, entry));
        if (!group || lists_.FindCabinetGroupIndex(group) < 0)
            return false;
        ApplyGroupPlacement(*group, entry);
        RefreshGroupNodes(*group);
        return true;
    }
    if (kind == "ComposeTrans") {
        auto* composition = dynamic_cast<CComposeGroup*>(HandlePart(model_, entry));
        if (!composition || lists_.FindCompositionIndex(composition) < 0)
            return false;
        // The free models inside it go back with it.
        std::vector<irr::scene::ISceneNode*> models;
        ListModelsInsideGroup(*composition, models);
        const ObjectPlacement& p = composition->placement;
        const irr::core::vector3df before = PlanToScene(p.PositionX, p.PositionY, p.PositionZ);
        ApplyGroupPlacement(*composition, entry);
        RefreshGroupNodes(*composition);
        const irr::core::vector3df offset = PlanToScene(p.PositionX, p.PositionY, p.PositionZ) - before;
        for (irr::scene::ISceneNode* node : models) {
            node->setPosition(node->getPosition() + offset);
            node->updateAbsolutePosition();
        }
        return true;
    }
    return std::nullopt;
}

}  // namespace lib3d
