// Slot boards from plain boards, and frame boards in the place of boards or in a bay.
#include "lib3d/cabinet/realise/FrameAndSlotBoards.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CFrameBoardGroup.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/realise/GroupBays.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/records/TextMatch.h"

#include <memory>
#include <string>
#include <vector>

namespace lib3d {
namespace {

// These two values are matched against `GetThinAxis` and also written to the bar's `countdir`, so
// they have to agree with both.
constexpr int SlotThinAlongY = 1;
constexpr int SlotThinAlongX = 2;

// A variable that cannot be read gives the fallback, whatever the failed call left in `value`.
double FrameVarOr(const CGuiGroup& group, std::string_view nick, double fallback)
{
    double value = fallback;
    return group.GetVarValue(nick, value) ? value : fallback;
}

// The frame board's size, and what it takes from the board it replaces.
struct FramePlan {
    // Both are measured along the frame board's own x and z before it is turned, so for a side
    // panel `width` is the cabinet's depth and for a flat board `height` is.
    double width = 0;
    double height = 0;
    // The part or group to delete once the frame board is laid out; none for a new board.
    CCabinetPart* replacedPart = nullptr;
    CGuiGroup* replacedGroup = nullptr;
};

void PlaceFrameAt(CCabinetPart& part, double x, double y, double z)
{
    part.placement.PositionX = x;
    part.placement.PositionY = y;
    part.placement.PositionZ = z;
}

// In place of a carcass board of the body.
FramePlan ReplaceCarcassBoard(CFrameBoardGroup& m, const CGuiGroup& body, CCabinetPart& part)
{
    // The part is placed relative to its body and the frame board relative to the composition, so
    // the two positions are added.
    const ObjectPlacement& g = body.placement;
    const ObjectPlacement& p = part.placement;
    const double depth = m.placement.SizeY;
    PlaceFrameAt(m, g.PositionX + p.PositionX, g.PositionY + p.PositionY, g.PositionZ + p.PositionZ);
    FramePlan plan{p.SizeX, p.SizeZ, &part, nullptr};
    // A back board already faces the way an unturned frame board does, so its x and z formulas
    // carry over axis by axis, while the thickness stays the template's.
    if (Contains(p.ObjectName, "背板")) {
        m.fx = part.fx;
        m.fz = part.fz;
        m.fsx = part.fsx;
        m.fsz = part.fsz;
    } else if (Contains(p.ObjectName, "侧板")) {
        // Turned about z, the frame board's width runs along the side's depth.
        m.placement.PositionX += depth;
        // The turn swaps x and y, for the size and for its formulas alike. A side 18 x 560 x 2200
        // at x 0, replaced by a frame board 20 thick, gives origin x 20, width 560 and height
        // 2200.
        plan.width = p.SizeY;
        m.placement.RotationZ = 90;
        m.fsx = part.fsy;
        m.fsy = part.fsx;
        m.fsz = part.fsz;
        // The turned board reaches from its origin back towards lower x, so the formula names the
        // side's right edge: TL for the left side, W for the right one.
        if (part.fsx == "TL")
            m.fx = "TL";
        else if (part.fsx == "TR")
            m.fx = "W";
    } else {
        // Laid flat, the board's height runs along the cabinet's depth, and its origin is raised
        // by its thickness to make up for the turn: a bottom board at z 80 with a frame board 18
        // thick gives z 98.
        m.placement.PositionZ += depth;
        m.Flat = 1;
        plan.height = p.SizeY;
        m.RotationX = 90;
    }
    m.placement.ObjectName = p.ObjectName;
    m.MoveType = -1;
    return plan;
}

// In place of the frame board picked, sized to the bay by how it is turned.
FramePlan ReplaceFrameBoard(CFrameBoardGroup& m, CGuiGroup& old, const CComposeGroup& c, const std::vector<double>& bay)
{
    const ObjectPlacement& g = old.placement;
    ObjectPlacement& p = m.placement;
    p.ObjectName = g.ObjectName;
    p.RotationZ = g.RotationZ;
    m.RotationX = old.RotationX;
    m.MoveType = old.MoveType;
    // The old origin is taken as it stands, with no shift by the thickness, because the turn is
    // copied along with it.
    PlaceFrameAt(m, g.PositionX, g.PositionY, g.PositionZ);
    FramePlan plan{bay[BayRight] - bay[BayLeft], bay[BayTop] - bay[BayBottom], nullptr, &old};
    // A side panel spans the whole depth and height of the composition, not just the bay; its x
    // stays that of the old panel.
    if (g.RotationZ == 90 && Contains(g.ObjectName, "侧板")) {
        plan.width = c.placement.SizeY;
        plan.height = c.placement.SizeZ;
        p.PositionY = 0;
        p.PositionZ = 0;
    } else if (g.RotationZ == 90) {
        // An upright partition keeps its x and its depth, and only its height follows the bay.
        plan.width = g.SizeX;
        p.PositionZ = bay[BayBottom];
    } else if (old.RotationX == 90) {
        // A flat board keeps its z and its depth, and only its width and left edge follow the bay.
        m.Flat = 1;
        plan.height = g.SizeZ;
        p.PositionX = bay[BayLeft];
    } else {
        p.PositionX = bay[BayLeft];
        p.PositionZ = bay[BayBottom];
    }
    return plan;
}

// In place of a one-board group of the cabinet.
FramePlan ReplaceBoardGroup(CFrameBoardGroup& m, CGuiGroup& old)
{
    // The group is a direct child of the composition, as the new board is, so its position is used
    // without adding a parent's. No formulas are taken over here, only the present sizes.
    const ObjectPlacement& g = old.placement;
    const double depth = m.placement.SizeY;
    PlaceFrameAt(m, g.PositionX, g.PositionY, g.PositionZ);
    m.placement.ObjectName = g.ObjectName;
    FramePlan plan{g.SizeX, g.SizeZ, nullptr, &old};
    if (old.GoodsType == "中背板") {
        m.MoveType = 3;
    } else if (old.GoodsType == "中竖板") {
        m.placement.PositionX += depth;
        plan.width = g.SizeY;
        m.placement.RotationZ = 90;
        m.MoveType = 1;
    } else {
        // Shelves and horizontal boards both end up here, being the only other kinds the caller
        // lets through.
        m.placement.PositionZ += depth;
        m.Flat = 1;
        plan.height = g.SizeY;
        m.RotationX = 90;
        m.MoveType = 2;
    }
    return plan;
}

}  // namespace

bool ConvertBoardToSlotBoard(CabinetRealiser& realiser, CCabinetPart& board, std::string_view templatePath)
{
    const int thin = board.GetThinAxis();
    CGuiGroup* group = board.parent;
    if (!group || board.placement.ClassName != "panel" || (thin != SlotThinAlongY && thin != SlotThinAlongX))
        return false;
    // The template only lends its section and sizes: it goes when this ends.
    const std::unique_ptr<CGuiGroup> slotted = LoadSingleGroup(templatePath);
    if (!slotted)
        return false;
    const double thickness = FrameVarOr(*slotted, "T", 18);

    auto bar = std::make_unique<CVbarPart>();
    bar->CopyGeometryFrom(board);
    if (thin == SlotThinAlongY) {
        bar->placement.SizeY = thickness;
        // The thickness formula copied from the board is cleared so that it cannot override the
        // template's thickness.
        bar->fsy.clear();
    } else {
        bar->placement.SizeX = thickness;
        bar->fsx.clear();
    }
    bar->sectfile = slotted->TemplateFile;
    bar->countdir = thin;
    bar->shapewidth = FrameVarOr(*slotted, "W", 100);
    bar->pid = slotted->pid;
    CCabinetPart* added = group->AddChild(std::move(bar));
    // The bar gets its node while the old board still stands; on failure the bar is taken out
    // again and destroyed, and the board is untouched.
    if (!realiser.CreatePartNode(*added, true)) {
        const std::unique_ptr<CCabinetPart> dropped = group->RemoveChild(added);
        return false;
    }
    realiser.DeletePartNode(board);
    realiser.RefreshPartNode(*added, true);
    return true;
}

bool PlaceFrameBoard(CabinetRealiser& realiser, CCabinetPart& picked, const irr::core::vector3df& point,
                     std::string_view templatePath)
{
    // The picked part must lie exactly two levels below a composition, because the new board joins
    // that composition beside the part's group.
    CGuiGroup* g = picked.parent;
    auto* c = g ? dynamic_cast<CComposeGroup*>(g->parent) : nullptr;
    std::vector<double> bay;
    if (!c || !GetPointBay(realiser, *c, point, bay) || bay.size() < BayEdgeCount)
        return false;
    std::unique_ptr<CGuiGroup> loaded = LoadSingleGroup(templatePath);
    if (!dynamic_cast<CFrameBoardGroup*>(loaded.get()))
        return false;
    // The cast relies on the type check just above, made before ownership passes to the
    // composition.
    auto& m = static_cast<CFrameBoardGroup&>(*c->AddChild(std::move(loaded)));
    m.GroupType = 1;
    m.TemplateFile = std::string(templatePath);

    static const std::vector<std::string_view> carcass = {"背板", "侧板", "顶板", "底板"};
    static const std::vector<std::string_view> boardGroups = {"中竖板", "中背板", "层板", "中横板"};
    // With `part` set a word may occur anywhere in the text, as in a longer board name; otherwise
    // the text must equal it.
    const auto isAny = [](std::string_view text, const std::vector<std::string_view>& words, bool part) {
        for (std::string_view word : words)
            if (part ? Contains(text, word) : text == word)
                return true;
        return false;
    };
    FramePlan plan;
    if (g->GoodsType == "柜体" && isAny(picked.placement.ObjectName, carcass, true)) {
        plan = ReplaceCarcassBoard(m, *g, picked);
    } else if (!isAny(g->GoodsType, boardGroups, false)) {
        // Picking a group of the template's own kind replaces it; picking a part of any other kind
        // leaves that group alone and adds a new board to the bay.
        if (g->GoodsType == m.GoodsType) {
            plan = ReplaceFrameBoard(m, *g, *c, bay);
        } else {
            // The bay gives only left, right, top and bottom, so the position in depth comes from
            // the drop point, converted to the composition's frame.
            const Vec3d at = WorldToGroupFrame(*c, point);
            PlaceFrameAt(m, bay[BayLeft], at.y, bay[BayBottom]);
            m.MoveType = 3;
            plan = {bay[BayRight] - bay[BayLeft], bay[BayTop] - bay[BayBottom], nullptr, nullptr};
        }
    } else {
        plan = ReplaceBoardGroup(m, *g);
    }
    // The sizes must be set before the layout, which builds the frame from them. A bay from x 18
    // to 782 and z 98 to 2182 gives 764 by 2084.
    m.SetSizeVariables(plan.width, plan.height, m.placement.SizeY);

    // Laid out first: a template whose frame cannot be made leaves the old board standing.
    if (!m.LayoutFrame()) {
        const std::unique_ptr<CCabinetPart> dropped = c->RemoveChild(&m);
        return false;
    }
    // From here on `picked` and `g` may refer to deleted objects and must not be read; the plan
    // already holds what was needed from them.
    if (plan.replacedPart)
        realiser.DeletePartNode(*plan.replacedPart);
    if (plan.replacedGroup)
        realiser.DeleteCabinetGroup(*plan.replacedGroup);
    // Formulas taken over from a carcass board are worked out only now, before the board is
    // realised.
    m.EvaluateFormulas();
    if (!c->material.imagefile.empty())
        m.SetMaterial(c->material, false);
    if (!realiser.RealiseCabinetGroup(m, true)) {
        realiser.DeleteCabinetGroup(m);
        return false;
    }
    return true;
}

}  // namespace lib3d
