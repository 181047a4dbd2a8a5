// Re-placing a wardrobe's accessories: the units take theirs by their own kind, the body's
// sections between side boards take the shelf kind's.
#include "lib3d/cabinet/realise/BayAccessories.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/Accessories.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/cabinet/realise/GroupBays.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "protocol/HostProtocol.h"
#include "protocol/Units.h"
#include "quvavr/SceneExtras.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>

namespace lib3d {
namespace {

constexpr std::string_view kBody = "柜体";
// The body's sections are gaps between boards and have no kind of their own, so they look up their
// accessory under this one.
constexpr std::string_view kShelf = "层板";

// A unit hangs its accessory below its own top rather than standing it there.
bool HangsBelow(std::string_view kind)
{
    // The answer decides which way PlaceUnitAccessories measures the free height: down to the
    // bay's bottom or up to its top.
    return kind == "衣通" || kind == "挂架";
}

// One row of the entry's model across [left, left + width] of `frame` at depth y and height z
// (mm of the frame). A row that takes fewer than two models gets one, centred; so does a model
// without width, which would take no count at all.
int PlaceRow(CabinetRealiser& realiser, const CGuiGroup& frame, double turn, AccessoryEntry& entry, double left,
             double width, double y, double z)
{
    SceneBuild build = realiser.Host().MakeBuild();
    const std::string file = ResolveModelFile(UnderProgramFolder(build.moduleFolder, entry.model->modelfile));
    // Without a model file nothing is placed, and the entry's use count stays as it was.
    if (file.empty())
        return 0;
    const ObjectPlacement& model = entry.model->placement;
    // The scene's second axis is the vertical one, so the model's height (SizeZ) goes into y and
    // its depth (SizeY) into z.
    const irr::core::vector3df size(static_cast<float>(protocol::MmToScene(model.SizeX)),
                                    static_cast<float>(protocol::MmToScene(model.SizeZ)),
                                    static_cast<float>(protocol::MmToScene(model.SizeY)));
    const irr::core::vector3df rotation(0.0f, static_cast<float>(turn + model.RotationZ + 180.0), 0.0f);
    // A model turned by 90 degrees lies with its depth along the row, so that is the space each
    // one takes. The test is for exactly 90.
    const double step = model.RotationZ == 90.0 ? model.SizeY : model.SizeX;
    const double count = step > 0.0 ? std::trunc(width / step) : 0.0;
    std::vector<double> xs;
    // This also covers a row narrower than the model: one is still placed in the middle, so it is
    // the plan's lookup that has to keep out models that are too wide.
    if (count < 2.0) {
        xs.push_back(left + width / 2.0);
    } else {
        // The space left over is shared between both ends. A width of 1000 with a step of 300
        // takes 3 models and leaves a margin of 50, so their centres lie at 200, 500 and 800 from
        // `left`.
        const double margin = (width - count * step) / 2.0;
        for (int i = 0; i < static_cast<int>(count); ++i)
            xs.push_back(left + (i + 0.5) * step + margin);
    }
    int made = 0;
    for (const double x : xs) {
        irr::scene::ISceneNode* node =
            AddPartModelNode(build, file, size, GroupPointToWorld(frame, {x, y, z}), rotation);
        // A node that could not be made leaves a gap in the row; it is counted neither here nor on
        // the plan's entry.
        if (!node)
            continue;
        // Irrlicht otherwise refreshes a node's absolute position only when the scene is next
        // animated, and until then code that asks for it would get a stale one.
        node->updateAbsolutePosition();
        ++entry.useCount;
        ++made;
    }
    return made;
}

int PlaceUnitAccessories(CabinetRealiser& realiser, CComposeGroup& composition, CGuiGroup& unit, AccessoryBays& bays)
{
    const ObjectPlacement& p = unit.placement;
    std::vector<double> bay;
    // Only the first two values, the bay's top and bottom, are used here, so a shorter answer
    // counts as no bay.
    if (!bays.GroupBay(unit, bay) || bay.size() < 2)
        return 0;
    const double top = p.PositionZ + p.SizeZ;
    // `top` is in the composition's frame, as the bay is. With the unit's top at 1050 and a bay
    // from 2000 down to 400, a hanging accessory has 650 free and a standing one 950.
    const double freeHeight = HangsBelow(unit.GoodsType) ? top - bay[1] : bay[0] - top;
    AccessoryEntry* entry =
        FindAccessoryModel(composition.GoodsType, unit.GoodsType, p.SizeX, p.SizeY, freeHeight, top);
    if (!entry)
        return 0;
    // The row is set out in the unit's own frame, hence a left of 0 and a height of SizeZ rather
    // than `top`.
    return PlaceRow(realiser, unit, composition.placement.RotationZ, *entry, 0.0, p.SizeX, p.SizeY / 2.0, p.SizeZ);
}

// The body's floor: the top of its skirting line, or of its bottom board where there is no
// line or it is too shallow to stand on; nothing without either. Mm of the composition.
std::optional<double> BodyFloor(const CGuiGroup& body)
{
    const CCabinetPart* floor = body.FindPartByName("底线");
    if (!floor || floor->placement.SizeY < 20.0)
        floor = body.FindPartByName("底板");
    // A skirting line that is too shallow is not used as a fallback: without a bottom board there
    // is then no floor.
    if (!floor)
        return std::nullopt;
    // The part's z is relative to the body, so the body's z is added. A body at 0 with a board at
    // z 80 that is 18 thick gives 98.
    return body.placement.PositionZ + floor->placement.PositionZ + floor->placement.SizeZ;
}

// Each pair of neighbouring side boards encloses one section. This relies on the query giving the
// boards from left to right; the width between two of them would otherwise come out negative.
int PlaceBodyAccessories(CabinetRealiser& realiser, CComposeGroup& composition, const CGuiGroup& body,
                         AccessoryBays& bays)
{
    const std::optional<double> floor = BodyFloor(body);
    if (!floor)
        return 0;
    // Looks 10 mm above the floor, clear of the surface itself, and the probe below uses the same
    // height.
    std::vector<CCabinetPart*> boards;
    (void)composition.CollectSideBoardsAtHeight(*floor + 10.0, boards);
    // The query's boards are in their cabinets' frames; the sections are in the composition's.
    const auto xOf = [&composition](const CCabinetPart& board) {
        const CCabinetPart* cabinet = board.parent;
        double x = board.placement.PositionX;
        // Adds up the offsets of the cabinets above the board and stops at the composition, whose
        // own position belongs to the room and must not be included.
        for (; cabinet && cabinet != &composition; cabinet = cabinet->parent)
            x += cabinet->placement.PositionX;
        return x;
    };
    int made = 0;
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list. With n boards
    // there are n - 1 sections, and none for a single board.
    for (std::size_t i = 0; i + 1 < boards.size(); ++i) {
        // The section runs from the right face of one board to the left face of the next: boards
        // 18 thick at x 0 and 818 give a left of 18 and a width of 800.
        const double left = xOf(*boards[i]) + boards[i]->placement.SizeX;
        const double width = xOf(*boards[i + 1]) - left;
        const irr::core::vector3df probe =
            GroupPointToWorld(composition, {left + width / 2.0, composition.placement.SizeY / 2.0, *floor + 10.0});
        std::vector<double> bay;
        // A section without a bay is skipped, and the remaining ones are still furnished.
        if (!bays.PointBay(composition, probe, bay) || bay.size() < 2)
            continue;
        made += PlaceAccessoryInBay(realiser, composition, kShelf, width, bay[0] - bay[1], left, *floor);
    }
    return made;
}

std::string NodeHandles(CabinetRealiser& realiser, std::span<irr::scene::ISceneNode* const> nodes)
{
    SceneBuild build = realiser.Host().MakeBuild();
    quvavr::SceneExtras* extras = quvavr::SceneExtras::Of(&build.scene);
    std::string handles;
    for (irr::scene::ISceneNode* node : nodes) {
        if (!handles.empty())
            handles += ',';
        // A node adds an entry even when no handle table exists (0 then), so the list has as many
        // entries as there are nodes.
        handles += std::to_string(extras ? extras->Nodes().HandleOf(node).v : 0u);
    }
    return handles;
}

}  // namespace

bool SceneAccessoryBays::GroupBay(CGuiGroup& group, std::vector<double>& bay)
{
    return GetGroupBay(realiser_, group, bay);
}

bool SceneAccessoryBays::PointBay(CComposeGroup& composition, const irr::core::vector3df& point,
                                  std::vector<double>& bay)
{
    return GetPointBay(realiser_, composition, point, bay);
}

int PlaceAccessoryInBay(CabinetRealiser& realiser, CComposeGroup& cabinet, std::string_view kind, double width,
                        double freeHeight, double left, double floor)
{
    const ObjectPlacement& p = cabinet.placement;
    // `floor` serves twice: as the height the plan is searched with and as the height the row
    // stands at.
    AccessoryEntry* entry = FindAccessoryModel(cabinet.GoodsType, kind, width, p.SizeY, freeHeight, floor);
    if (!entry)
        return 0;
    return PlaceRow(realiser, cabinet, p.RotationZ, *entry, left, width, p.SizeY / 2.0, floor);
}

int PlaceGroupAccessories(CabinetRealiser& realiser, CComposeGroup& composition, AccessoryBays& bays)
{
    CabinetSceneHost& host = realiser.Host();
    // Old models go before the node count is taken below. Removing them later would shrink the
    // list and hide the new nodes from the comparison.
    if (const std::string removed = realiser.RemoveModelsInsideGroup(composition); !removed.empty())
        host.RecordUndo(protocol::UndoRecordText(protocol::UndoKind::DeleteObjs, "ObjDatas=" + removed));
    const std::vector<irr::scene::ISceneNode*>& nodes = host.Document().nodeList;
    // `nodes` refers to the live list, so whatever lies past `before` after the loop was made by
    // it: 40 nodes before and 46 after mean 6 new ones. This holds only while nodes are appended
    // at the end and none are removed in between, and it is why the results of the calls below can
    // be ignored.
    const std::size_t before = nodes.size();
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        CGuiGroup* group = AsGroup(composition.Child(i));
        if (!group)
            continue;
        // The body is furnished by section, the two door kinds get nothing, and a group of another
        // kind counts as a unit.
        if (group->GoodsType == kBody)
            (void)PlaceBodyAccessories(realiser, composition, *group, bays);
        else if (group->GoodsType != "移门" && group->GoodsType != "掩门")
            (void)PlaceUnitAccessories(realiser, composition, *group, bays);
    }
    if (nodes.size() <= before)
        return 0;
    // The span looks into the node list itself, so it is valid only until that list next changes.
    const std::span<irr::scene::ISceneNode* const> made(nodes.begin() + static_cast<std::ptrdiff_t>(before),
                                                        nodes.end());
    host.RecordUndo(protocol::UndoRecordText(protocol::UndoKind::CreateObjs, "handle=" + NodeHandles(realiser, made)));
    return static_cast<int>(made.size());
}

}  // namespace lib3d
