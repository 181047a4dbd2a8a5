// The small operations on whole cabinets of the cabinet commands.
#include "lib3d/commands/cabinet/CabinetOperations.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NumberText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTypes.h"
#include "protocol/Units.h"

#include <memory>
#include <optional>
#include <vector>

namespace lib3d {

namespace {

namespace ui = platform::ui;

// The whole millimetres of a move text; none for an empty text.
std::optional<int> MoveMillimetres(std::string_view text)
{
    // Empty means that this axis stays where it is. It has to be told apart here, since a parsed 0
    // is a real target.
    if (text.empty())
        return std::nullopt;
    return platform::text::ParseInt(text);
}

// The outer board beside a narrow side board that the trim overhangs, when the user wants one.
void AskForOuterBoard(CGuiGroup& group, const CCabinetPart& board, double x, std::string fx)
{
    if (ui::MessageBox("是否加外侧板？", "提示", ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The copy keeps the board's size, depth and height; only its x position and x formula are
    // replaced before the group takes it over.
    std::unique_ptr<CCabinetPart> outer = board.Clone();
    outer->placement.PositionX = x;
    outer->fx = std::move(fx);
    (void)group.AddChildToScene(std::move(outer));
}

// An edging dropped on an edging takes its place, size and formulas; the old one goes.
void ReplaceEdging(CabinetCommandContext& c, CGuiGroup& trim, CGuiGroup& old)
{
    ObjectPlacement& t = trim.placement;
    const ObjectPlacement& g = old.placement;
    t.PositionX = g.PositionX;
    t.PositionY = g.PositionY;
    t.PositionZ = g.PositionZ;
    trim.fx = old.fx;
    trim.fy = old.fy;
    trim.fz = old.fz;
    trim.fsx = old.fsx;
    trim.fsy = old.fsy;
    trim.fsz = old.fsz;
    CGuiGroup* parent = old.parent;
    trim.parent = parent;
    // The sizes are passed in the order x, z, y, unlike the positions above.
    trim.SetSizeClamped(g.SizeX, g.SizeZ, g.SizeY);
    // Deleting comes last because `g` refers into `old`, and the size call above still reads it.
    c.cabinet.Realiser().DeleteCabinetGroup(old);
}

}  // namespace

void MoveComposition(CabinetCommandContext& c, CComposeGroup& composition, std::string_view x, std::string_view y,
                     std::string_view z)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    ObjectPlacement& place = composition.placement;
    // Taken before anything moves: the free models are later shifted by the difference from this
    // point.
    const irr::core::vector3df origin = PlanToScene(place.PositionX, place.PositionY, place.PositionZ);
    std::vector<irr::scene::ISceneNode*> inside;
    // Listed at the old place. After the move the list would miss models left behind and could
    // take in ones that stand at the new place.
    realiser.ListModelsInsideGroup(composition, inside);

    const std::optional<int> mx = MoveMillimetres(x);
    const std::optional<int> my = MoveMillimetres(y);
    const std::optional<int> mz = MoveMillimetres(z);
    const bool onWall = composition.wallNode != nullptr;
    if (onWall) {
        // To the millimetre: cutting to whole scene units would put 1250 at 1200.
        if (mx)
            realiser.AlignGroupToWall(composition, *mx / protocol::kMmPerSceneUnit);
        // The plan's z is the height and is kept in mm, so it needs no conversion, unlike x along
        // the wall.
        if (mz)
            place.PositionZ = *mz;
    } else {
        // Starting from the old point lets an axis without a text keep its value through the
        // conversion to the scene and back.
        irr::core::vector3df scene = origin;
        // Scene X runs against plan x, so an x of 1250 is converted as -1250 mm. The plan's height
        // z becomes scene Y, and its y becomes scene Z.
        if (mx)
            scene.X = protocol::MmToScene(static_cast<float>(-*mx));
        if (mz)
            scene.Y = protocol::MmToScene(static_cast<float>(*mz));
        if (my)
            scene.Z = protocol::MmToScene(static_cast<float>(*my));
        const Vec3d plan = SceneToPlan(scene);
        place.PositionX = plan.x;
        place.PositionY = plan.y;
        place.PositionZ = plan.z;
    }
    realiser.UpdateGroupNodeTransforms(composition);

    irr::core::vector3df delta = PlanToScene(place.PositionX, place.PositionY, place.PositionZ) - origin;
    // Along a wall the models have already slid with the composition; only the height is left.
    if (onWall)
        delta = {0.0f, delta.Y, 0.0f};
    for (irr::scene::ISceneNode* model : inside) {
        model->setPosition(model->getPosition() + delta);
        // `setPosition` changes only the relative position; without this update the absolute one
        // would stay old until the scene is next updated.
        model->updateAbsolutePosition();
    }
}

bool NodeTouchesGroup(const irr::scene::ISceneNode& node, const CGuiGroup& group)
{
    const irr::core::aabbox3df a = WorldBox(node);
    std::vector<irr::scene::ISceneNode*> parts;
    group.CollectNodeRefs(parts);
    for (const irr::scene::ISceneNode* part : parts) {
        if (!part)
            continue;
        const irr::core::aabbox3df b = WorldBox(*part);
        // Two boxes meet only when their ranges overlap on all three axes. They are axis-aligned,
        // so a turned part can count as touching where its body does not.
        if (b.MinEdge.X <= a.MaxEdge.X && b.MaxEdge.X >= a.MinEdge.X && b.MinEdge.Y <= a.MaxEdge.Y &&
            b.MaxEdge.Y >= a.MinEdge.Y && b.MinEdge.Z <= a.MaxEdge.Z && b.MaxEdge.Z >= a.MinEdge.Z)
            return true;
    }
    return false;
}

void PlaceColumnEdging(CabinetCommandContext& c, CGuiGroup& trim, CGuiGroup& picked, irr::scene::ISceneNode* node)
{
    // Equal goods types mean an edging dropped on an edging. This is settled before the node is
    // looked at, so a replacement also works with a null node.
    if (trim.GoodsType == picked.GoodsType) {
        ReplaceEdging(c, trim, picked);
        return;
    }
    CCabinetPart* board = node ? c.cabinet.Realiser().FindPartOfNode(node) : nullptr;
    CGuiGroup* parent = picked.parent;
    if (!board || !parent)
        return;
    trim.parent = parent;
    ObjectPlacement& t = trim.placement;
    const ObjectPlacement& b = board->placement;
    const ObjectPlacement& g = picked.placement;
    const std::string& name = b.ObjectName;
    const bool body = picked.GoodsType == "柜体";
    if (body && name == "左侧板") {
        // Lines up the trim's right edge with the board's inner face, so the surplus sticks out to
        // the left: a board of 18 and a trim of 50 give -32.
        t.PositionX = b.SizeX - t.SizeX;
        // With -32 the user is asked, and for a board at 0 the outer copy also starts at -32,
        // flush with the trim's outer edge. Its x formula stays empty.
        if (t.PositionX < -10 && b.SizeX <= 36)
            AskForOuterBoard(picked, *board, b.PositionX - (t.SizeX - b.SizeX), {});
    } else if (body && name == "右侧板") {
        // The trim starts at the board's inner face and sticks out to the right: a parent 800 wide
        // and a board of 18 give 782, with the formula "W-18". For a trim of 50 the outer copy
        // goes to 800 + 50 - 36 = 814 and ends at 832, where the trim ends.
        t.PositionX = parent->placement.SizeX - b.SizeX;
        trim.fx = "W-" + NumberToText(b.SizeX);
        if (t.PositionX > 0 && b.SizeX <= 36)
            AskForOuterBoard(picked, *board, parent->placement.SizeX + t.SizeX - 2 * b.SizeX,
                             "W+" + NumberToText(t.SizeX) + "-2*TR");
    } else if (board->GetThinAxis() == 2) {
        // Centres the trim on the board's width: a board of 18 at 400 in a group at 0 gives a trim
        // of 50 the x 400 + (18 - 50) / 2 = 384. The x formula becomes that plain number, and the
        // y, z and height formulas are emptied.
        t.PositionX = b.PositionX + g.PositionX + (b.SizeX - t.SizeX) / 2;
        trim.fx = NumberToText(t.PositionX);
        trim.fy.clear();
        trim.fz.clear();
        trim.fsz.clear();
        trim.SetVarValue("H", b.SizeZ);
    }
    // Reached by every board, also one that fits no case above, whose trim keeps the x it came
    // with. The trim stands against the board's front, at the board's foot, and takes its height.
    t.PositionY = b.PositionY + b.SizeY + g.PositionY;
    t.PositionZ = b.PositionZ + g.PositionZ;
    t.SizeZ = b.SizeZ;
}

std::optional<ColumnRoom> ColumnRoomAtEnd(double x, double columnWidth, double width)
{
    const double half = columnWidth / 2.0;
    // A column 400 wide has a half of 200, so a centre at 150 lies under the limit of 205 and
    // takes 200 + 150 = 350 on the left.
    if (x > 0 && x < half + 5)
        return ColumnRoom{0, half + x};
    // In a composition 2000 wide the limit is 1795, so a centre at 1900 takes 200 + 2000 - 1900 =
    // 300 on the right. The left end is tested first and wins where both would fit.
    if (x > width - half - 5)
        return ColumnRoom{1, half + width - x};
    return std::nullopt;
}

}  // namespace lib3d
