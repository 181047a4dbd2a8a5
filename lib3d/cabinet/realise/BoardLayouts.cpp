// Board layouts: the opening's four boundary boards, the cover rules, the template sized and
// placed over the opening, and the second leaf.
#include "lib3d/cabinet/realise/BoardLayouts.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/realise/PartProbes.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/text/Numbers.h"

#include <ICameraSceneNode.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

namespace lib3d {
namespace {

// A box in the composition's frame (mm).
struct LayoutBoardBox {
    // Within the box, x runs along the width, y from the back towards the front and z upwards, so
    // `y1` is a board's front face and `z1` its upper face.
    double x0, x1, y0, y1, z0, z1;
};

// The part's box in the composition's frame: its position plus those of the groups between.
LayoutBoardBox BoxInComposition(const CCabinetPart& part, const CGuiGroup& composition)
{
    const ObjectPlacement& p = part.placement;
    double x = p.PositionX;
    double y = p.PositionY;
    double z = p.PositionZ;
    // The composition's own position is left out of the sum, so the box can be compared directly
    // with its SizeX and SizeZ. Only positions are added; no turn of a group between enters the
    // result.
    for (const CGuiGroup* group = part.parent; group && group != &composition; group = group->parent) {
        x += group->placement.PositionX;
        y += group->placement.PositionY;
        z += group->placement.PositionZ;
    }
    return {x, x + p.SizeX, y, y + p.SizeY, z, z + p.SizeZ};
}

// One side of the opening: the boundary board's outer face and its thickness (0 at the
// composition's edge).
struct LayoutOpeningSide {
    // For an 18 mm top board from z 1982 to 2000, `face` is 2000 and `thickness` 18; for a bottom
    // board from 0 to 18 they are 0 and 18.
    double face = 0;
    double thickness = 0;
};

struct LayoutOpening {
    LayoutOpeningSide top, bottom, left, right;
    // The smallest front face among the boards looked at; none without a board.
    std::optional<double> front;

    // The smallest y1 belongs to the board set furthest back, so an inset board lined up with it
    // stands proud of none of the boards looked at.
    void Front(const LayoutBoardBox& box) { front = front ? std::min(*front, box.y1) : box.y1; }
};

// The opening around the point: the boards above, below, left and right of it.
LayoutOpening OpeningAtPoint(CabinetRealiser& realiser, const CComposeGroup& composition, const irr::core::vector3df& point)
{
    const ObjectPlacement& c = composition.placement;
    // Each side starts at the composition's edge with thickness 0, so a direction without a board
    // still gives a usable side, and `LayoutCoverInset` then moves it by nothing whatever the
    // rule.
    LayoutOpening opening{{c.SizeZ, 0}, {0, 0}, {0, 0}, {c.SizeX, 0}, std::nullopt};
    std::vector<irr::scene::ISceneNode*> nodes;
    (void)ProbeBayBoards(realiser, point, composition, nodes, nullptr);
    // A short node list, an empty slot and a node that is no cabinet part all count as no board. A
    // board that is found also feeds the opening's front, so each direction is asked once.
    const auto boxOf = [&](std::size_t direction) -> std::optional<LayoutBoardBox> {
        const CCabinetPart* part = direction < nodes.size() && nodes[direction]
                                       ? realiser.FindPartOfNode(nodes[direction])
                                       : nullptr;
        if (!part)
            return std::nullopt;
        const LayoutBoardBox box = BoxInComposition(*part, composition);
        opening.Front(box);
        return box;
    };
    // The outer face is the one turned away from the opening: the upper face of the board above,
    // the lower face of the board below, and likewise to the sides. The cover rules then measure
    // inwards from it.
    if (const auto box = boxOf(ProbeUp))
        opening.top = {box->z1, box->z1 - box->z0};
    if (const auto box = boxOf(ProbeDown))
        opening.bottom = {box->z0, box->z1 - box->z0};
    if (const auto box = boxOf(ProbeLeft))
        opening.left = {box->x0, box->x1 - box->x0};
    if (const auto box = boxOf(ProbeRight))
        opening.right = {box->x1, box->x1 - box->x0};
    return opening;
}

// The opening over the whole cabinet; none without four distinct boundary boards in order.
std::optional<LayoutOpening> OpeningOverCabinet(CabinetRealiser& realiser, const CComposeGroup& composition,
                                          std::span<irr::scene::ISceneNode* const> nodes)
{
    const ObjectPlacement& c = composition.placement;
    const CCabinetPart* top = nullptr;
    const CCabinetPart* bottom = nullptr;
    const CCabinetPart* left = nullptr;
    const CCabinetPart* right = nullptr;
    LayoutBoardBox topBox{}, bottomBox{}, leftBox{}, rightBox{};
    LayoutOpening opening;
    for (irr::scene::ISceneNode* node : nodes) {
        const CCabinetPart* part = node ? realiser.FindPartOfNode(node) : nullptr;
        // Only panels exactly two levels down count: part, cabinet group, composition. Parts of
        // deeper nested groups and boards placed straight in the composition are passed over.
        if (!part || part->placement.ClassName != "panel" || !part->parent || part->parent->parent != &composition)
            continue;
        const LayoutBoardBox box = BoxInComposition(*part, composition);
        opening.Front(box);
        const std::string& name = part->placement.ObjectName;
        // The highest underside strictly inside the height wins. A shelf name qualifies here and
        // for the bottom below, so a cabinet without a named top can be bounded by its highest
        // shelf. On a tie the first node stays.
        if (ContainsAny(name, {"顶板", "层板", "中横板"}) && box.z0 > 0 && box.z0 < c.SizeZ &&
            (!top || box.z0 > topBox.z0)) {
            top = part;
            topBox = box;
        }
        // The lowest upper face wins, and 0 is allowed here, unlike for the top.
        if (ContainsAny(name, {"底板", "底线", "层板", "中横板"}) && box.z1 >= 0 && box.z1 < c.SizeZ &&
            (!bottom || box.z1 < bottomBox.z1)) {
            bottom = part;
            bottomBox = box;
        }
        if (!ContainsAny(name, {"侧板", "竖板"}))
            continue;
        // Of the side and upright boards, the left boundary is the one whose inner face x1 lies
        // furthest left, the right boundary the one whose inner face x0 lies furthest right. The
        // opening therefore spans the bays between them.
        if (box.x1 > 0 && box.x1 < c.SizeX && (!left || box.x1 < leftBox.x1)) {
            left = part;
            leftBox = box;
        }
        if (box.x0 > 0 && box.x0 < c.SizeX && (!right || box.x0 > rightBox.x0)) {
            right = part;
            rightBox = box;
        }
    }
    // One shelf can win both top and bottom, and one upright both left and right; neither encloses
    // anything. The inner faces must also leave room: a bottom ending at 18 and a top starting at
    // 1982 pass, equal values do not.
    if (!top || !bottom || !left || !right || top == bottom || left == right || bottomBox.z1 >= topBox.z0 ||
        leftBox.x1 >= rightBox.x0)
        return std::nullopt;
    // The inner faces decided which boards bound the opening; the outer faces are what is handed
    // on, as in `OpeningAtPoint`.
    opening.top = {topBox.z1, topBox.z1 - topBox.z0};
    opening.bottom = {bottomBox.z0, bottomBox.z1 - bottomBox.z0};
    opening.left = {leftBox.x0, leftBox.x1 - leftBox.x0};
    opening.right = {rightBox.x1, rightBox.x1 - rightBox.x0};
    return opening;
}

// The group's variable, or the fallback when `GetVarValue` reports failure, even if it wrote to
// `value` before failing.
double LayoutVarOr(const CGuiGroup& group, std::string_view nick, double fallback)
{
    double value = fallback;
    return group.GetVarValue(nick, value) ? value : fallback;
}

// How far a rule moves a side in from the board's outer face.
double LayoutCoverInset(int rule, double thickness)
{
    // On an 18 mm board the half rule gives 9 and the stop rule 18. Full cover gives 0, and so
    // does a rule number outside the three.
    return rule == CoverBoardHalf ? thickness / 2 : rule == StopAtBoardFace ? thickness : 0;
}

// "<what>值按最小值<limit>处理" and the like.
void TellLayoutLimit(CabinetRealiser& realiser, std::string_view what, std::string_view rule, const std::string& limit)
{
    // The limit is shown as the template spells it, not as a reformatted number.
    std::string text(what);
    text.append(rule).append(limit).append("处理");
    realiser.Host().Tell({std::move(text), "提示"});
}

// The size within the variable's Min and Max, told as the template's limits say.
double LayoutWithinLimits(CabinetRealiser& realiser, const CGuiGroup& group, std::string_view nick,
                          std::string_view what, double size)
{
    // The variable must exist: a negative index from `FindVar` would be cast to a huge one.
    // `LayOutOverOpening` checks W and H before it calls. An empty Min or Max sets no limit, and
    // Min is tested first, so 280 against a Min of 300 gives 300 and a message.
    const TemplateVar& var = group.variables[static_cast<std::size_t>(group.FindVar(nick))];
    if (!var.Min.empty() && ParseRecordNumber(var.Min) > size) {
        TellLayoutLimit(realiser, what, "值按最小值", var.Min);
        return ParseRecordNumber(var.Min);
    }
    if (!var.Max.empty() && ParseRecordNumber(var.Max) < size) {
        TellLayoutLimit(realiser, what, "值按最大值", var.Max);
        return ParseRecordNumber(var.Max);
    }
    return size;
}

// Loads the template, sizes it to the covered opening, adds it to the composition, places it and
// realises it, then does the same for a second leaf if asked. Until `AddChild` the template
// belongs to this function, so an early return leaves the composition untouched.
bool LayOutOverOpening(CabinetRealiser& realiser, CComposeGroup& composition, LayoutOpening opening, std::string_view templatePath,
            std::string_view coverText, std::string_view countText, std::optional<irr::core::vector3df> pointView)
{
    std::unique_ptr<CGuiGroup> loaded = LoadSingleGroup(templatePath);
    if (!loaded || loaded->FindVar("W") < 0 || loaded->FindVar("H") < 0)
        return false;
    loaded->GroupType = 1;
    loaded->TemplateFile = std::string(templatePath);

    const auto rule = [coverText](std::string_view key) {
        return platform::text::ParseInt(GetRecordValue(key, coverText));
    };
    const int up = rule("up");
    const int down = rule("down");
    const int leftRule = rule("left");
    const int rightRule = rule("right");
    // Only when all four sides stop at the faces can the board sink between them; one covering
    // side keeps it in front of the cabinet.
    const bool inset = up == StopAtBoardFace && down == StopAtBoardFace && leftRule == StopAtBoardFace &&
                       rightRule == StopAtBoardFace;
    // Example with stop rules at both sides, outer faces at 0 and 600 and 18 mm boards: left
    // becomes 18 and right 582, a width of 564 before the gaps.
    double top = opening.top.face - LayoutCoverInset(up, opening.top.thickness);
    double bottom = opening.bottom.face + LayoutCoverInset(down, opening.bottom.thickness);
    double left = opening.left.face + LayoutCoverInset(leftRule, opening.left.thickness);
    const double right = opening.right.face - LayoutCoverInset(rightRule, opening.right.thickness);
    if (inset) {
        loaded->AlignX = 1;
        loaded->AlignZ = 1;
    }

    // The gap comes from the template, while GD further down is read from the composition. It is
    // taken only on sides that stop at a face: continuing the example with SD 1, the width becomes
    // 562 and left 19.
    const double sd = LayoutVarOr(*loaded, "SD", 1);
    double width = right - left;
    double height = top - bottom;
    if (up == StopAtBoardFace)
        height -= sd;
    // The position is the lower left corner, so a gap at the bottom or left also shifts the
    // origin, while one at the top or right only shortens the size.
    if (down == StopAtBoardFace) {
        height -= sd;
        bottom += sd;
    }
    if (leftRule == StopAtBoardFace) {
        width -= sd;
        left += sd;
    }
    if (rightRule == StopAtBoardFace)
        width -= sd;
    // Each leaf gives up one SD and the second starts 2 SD after the first, which fills the same
    // width: 562 gives leaves of 280, from 19 to 299 and from 301 to 581.
    const bool twoLeaves = countText == "1";
    if (twoLeaves)
        width = width * 0.5 - sd;
    // The limits apply to a single leaf, after the halving. `left` and `bottom` are not
    // recomputed, so a clamped size grows or shrinks away from that corner.
    width = LayoutWithinLimits(realiser, *loaded, "W", "宽度", width);
    height = LayoutWithinLimits(realiser, *loaded, "H", "高度", height);

    CGuiGroup& group = *composition.AddChild(std::move(loaded));
    // The depth is the template's own; the opening decides only width and height.
    const double depth = group.placement.SizeY;
    group.SetSizeVariables(width, height, depth);
    ObjectPlacement& p = group.placement;
    p.PositionX = left;
    p.PositionZ = bottom;
    // Normally the board's back lies at the composition's depth less GD, with the board in front
    // of it.
    p.PositionY = composition.placement.SizeY - LayoutVarOr(composition, "GD", 0);
    // Inset, its front is flush with the rearmost front face: a front at 560 and a depth of 18
    // give y 542.
    if (inset && opening.front)
        p.PositionY = *opening.front - depth;
    // A half turn about x makes the door extend down and back from its origin. Raising the origin
    // by the height and moving it forward by the depth keeps the door in the box it had before the
    // turn.
    if (group.GoodsType == "上翻门") {
        group.RotationX = 180;
        p.PositionZ += p.SizeZ;
        p.PositionY += depth;
    }
    // Seen from behind the cabinet, the board faces the viewer.
    if (pointView && composition.WorldToLocal(SceneToPlan(*pointView)).y < 0) {
        // A half turn about z makes the board extend towards smaller x and y. Adding the width
        // keeps its x range; y `depth` puts an inset board at 0 to `depth`, y 0 puts a covering
        // one just behind the cabinet.
        p.PositionX += p.SizeX;
        p.RotationZ = 180;
        p.PositionY = inset ? depth : 0;
    }

    // Without an image in the composition's material, the template keeps the material it was
    // loaded with.
    if (!composition.material.imagefile.empty())
        group.SetMaterial(composition.material, false);
    // The formulas run after size and place are set, and before the nodes are built from their
    // results.
    group.EvaluateFormulas();
    // On failure the group added above is removed and destroyed again; `group` and `p` must not be
    // used after that.
    if (!realiser.RealiseCabinetGroup(group, true)) {
        realiser.DeleteCabinetGroup(group);
        return false;
    }
    if (!twoLeaves)
        return true;
    // Both the goods type and the class must say hinged door. Such a door gets a mirrored partner,
    // any other template a plain clone.
    auto* hinged = group.GoodsType == "掩门" ? dynamic_cast<CPivotDoor*>(&group) : nullptr;
    CGuiGroup* second = hinged ? composition.AddChild(hinged->MirrorCopy()) : group.CloneIntoParent();
    second->placement.PositionX = p.PositionX + p.SizeX + 2 * sd;
    second->EvaluateFormulas();
    // From here the answer stays true: it speaks for the first leaf, which already stands.
    if (realiser.RealiseCabinetGroup(*second, true))
        realiser.RefreshGroupNodes(*second);
    return true;
}

// The eye of the active camera; none without one.
std::optional<irr::core::vector3df> LayoutCameraEye(CabinetRealiser& realiser)
{
    // The eye is returned in scene units; the conversion to the plan's millimetres is left to the
    // layout step.
    const irr::scene::ICameraSceneNode* camera = realiser.Host().MakeBuild().scene.getActiveCamera();
    if (!camera)
        return std::nullopt;
    return camera->getAbsolutePosition();
}

}  // namespace

// `OpeningAtPoint` gives an opening even where no board is met, so failure can come only from the
// template or its realisation. The camera eye is passed on to decide whether the board is turned
// to the back.
bool LayoutBoardAtPoint(CabinetRealiser& realiser, CComposeGroup& composition, const irr::core::vector3df& point,
                        std::string_view templatePath, std::string_view coverText, std::string_view countText)
{
    return LayOutOverOpening(realiser, composition, OpeningAtPoint(realiser, composition, point), templatePath, coverText,
                  countText, LayoutCameraEye(realiser));
}

// No eye is passed, so a board laid over the whole cabinet keeps to the front wherever the camera
// stands.
bool LayoutBoardOverCabinet(CabinetRealiser& realiser, CComposeGroup& composition,
                            std::span<irr::scene::ISceneNode* const> nodes, std::string_view templatePath,
                            std::string_view coverText, std::string_view countText)
{
    const std::optional<LayoutOpening> opening = OpeningOverCabinet(realiser, composition, nodes);
    if (!opening)
        return false;
    return LayOutOverOpening(realiser, composition, *opening, templatePath, coverText, countText, std::nullopt);
}

}  // namespace lib3d
