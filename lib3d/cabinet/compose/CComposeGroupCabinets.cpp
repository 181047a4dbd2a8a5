// The composition's cabinet changes: one cabinet in another's place, side columns from their
// templates, the body brought down to the base and feet set at the corners.
#include "lib3d/cabinet/compose/CComposeGroup.h"

#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"

namespace lib3d {
namespace {

// Swaps or moves whole cabinets of the composition, changing positions and their formulas together
// so that a later evaluation agrees. ReplaceSideColumns builds on ReplaceCabinet, which hands the
// old cabinet back so its scene nodes can be removed before it is destroyed. DropToFloor and
// PlaceFeet shift the composition's children by one common height, and PlaceFeet then clones one
// foot to the other corners. The helper here gives a cabinet's first part, or null when it has
// none; it supplies the turn for corner columns and the model to rotate in a foot.
CCabinetPart* FirstPartOf(const CGuiGroup& cabinet)
{
    std::vector<CCabinetPart*> parts;
    cabinet.CollectParts(parts, "");
    return parts.empty() ? nullptr : parts.front();
}

// A foot's model faces outwards at its corner.
void TurnFootModel(CGuiGroup& foot, double rotationZ)
{
    CCabinetPart* first = FirstPartOf(foot);
    if (first && first->placement.ClassName == "model")
        first->placement.RotationZ = rotationZ;
}

}  // namespace

// Ownership goes both ways: the new cabinet takes the old one's index and the caller receives the
// old one. If old is not a child, the replacement comes back in unused, with the child count as
// index. By then it already carries old's variables, and it must not be null.
CabinetReplacement CComposeGroup::ReplaceCabinet(CGuiGroup& old, std::unique_ptr<CGuiGroup> replacement)
{
    replacement->variables = old.variables;
    CabinetReplacement result;
    const int index = IndexOfChild(&old);
    if (index < 0) {
        result.index = static_cast<int>(ChildCount());
        result.unused = std::move(replacement);
        return result;
    }
    result.index = index;
    std::unique_ptr<CCabinetPart> taken = ReplaceChildAt(static_cast<std::size_t>(index), std::move(replacement));
    // The index was found for `old`, a group.
    result.old.reset(static_cast<CGuiGroup*>(taken.release()));
    return result;
}

void CComposeGroup::ReplaceSideColumns(std::string_view leftPath, std::string_view rightPath)
{
    for (const bool left : {true, false}) {
        CGuiGroup* column = left ? FindLeftSideColumn() : FindRightSideColumn();
        if (!column)
            continue;
        // Loaded before the old column is touched, so a template that fails to load leaves that
        // side as it was.
        std::unique_ptr<CGuiGroup> cabinet = LoadSingleGroup(left ? leftPath : rightPath);
        if (!cabinet)
            continue;
        // Stays valid after the pointer is moved below, because the group itself does not move in
        // memory. The same holds for the part pointers collected from it.
        CGuiGroup& added = *cabinet;
        added.GroupType = 2;
        added.MoveType = -1;
        ObjectPlacement& p = added.placement;
        const ObjectPlacement& c = column->placement;
        p.PositionX = c.PositionX;
        p.PositionY = c.PositionY;
        p.PositionZ = c.PositionZ;
        p.SizeX = c.SizeX;
        p.SizeY = c.SizeY;
        p.SizeZ = c.SizeZ;
        added.fx = column->fx;
        added.fy = column->fy;
        added.fz = column->fz;
        added.fsx = column->fsx;
        added.fsy = column->fsy;
        added.fsz = column->fsz;
        std::vector<CCabinetPart*> parts;
        added.CollectParts(parts, "");
        // In a corner cabinet the new parts take the turn of the old column's first part, which
        // must be read before the column is destroyed.
        if (GoodsType == "转角柜") {
            if (const CCabinetPart* turned = FirstPartOf(*column)) {
                for (CCabinetPart* part : parts)
                    part->placement.RotationZ = turned->placement.RotationZ;
            }
        }
        CabinetReplacement replaced = ReplaceCabinet(*column, std::move(cabinet));
        // The old column's nodes go before the column itself.
        if (CabinetScene* scene = Scene())
            scene->SceneDeleteGroup(*replaced.old);
        replaced.old.reset();
        // The template's own material data is dropped, except on models with 雕花 in their name.
        for (CCabinetPart* part : parts) {
            if (!(part->placement.ClassName == "model" && Contains(part->placement.ObjectName, "雕花")))
                part->material.matdata.clear();
        }
    }
}

// Only a body standing off zero causes a move. The other children move by the same amount, so the
// distances between them are kept.
void CComposeGroup::DropToFloor()
{
    if (ChildCount() == 0)
        return;
    CGuiGroup* body = AsGroup(Child(0));
    if (!body || body->GoodsType != "柜体" || body->placement.PositionZ == 0.0)
        return;
    const double z0 = body->placement.PositionZ;
    // The body ends at exactly 0 and needs no formula. Clearing it also keeps the loop from adding
    // the shift to it.
    body->fz.clear();
    const std::string down = "-" + NumberToText(z0);
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CCabinetPart& cabinet = *Child(i);
        cabinet.placement.PositionZ -= z0;
        // With the body at 80, a formula H becomes H-80. An empty one stays empty, as the shift
        // alone would turn into a position.
        if (!cabinet.fz.empty())
            cabinet.fz += down;
    }
}

// Returns the number of feet set, three or four. The cabinets are raised by the foot's height
// before any foot is added, so the feet themselves stay at 0.
int CComposeGroup::PlaceFeet(std::unique_ptr<CGuiGroup> foot)
{
    const double w = foot->placement.SizeX;
    const double d = foot->placement.SizeY;
    const double h = foot->placement.SizeZ;
    const std::string up = "+" + NumberToText(h);
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CCabinetPart& cabinet = *Child(i);
        cabinet.placement.PositionZ += h;
        if (!cabinet.fz.empty())
            cabinet.fz += up;
    }

    foot->placement.PositionX = 0.0;
    foot->placement.PositionY = 0.0;
    foot->placement.PositionZ = 0.0;
    foot->fx = foot->fy = foot->fz = "0";
    foot->MoveType = -1;
    // The first foot is finished before it is cloned, so the clones start with zero positions and
    // formulas and change only what differs at their corner.
    CGuiGroup& first = *AddChild(std::move(foot));
    TurnFootModel(first, 180.0);

    const double width = placement.SizeX;
    const double depth = placement.SizeY;
    const bool fullCorner = GoodsType == "全切角柜" || GoodsType == "全圆弧柜";
    const bool corner = GoodsType == "切角柜" || GoodsType == "圆弧柜";
    const std::string& name = placement.ObjectName;

    CGuiGroup* second = first.CloneIntoParent();
    second->placement.PositionX = width - w;
    second->fx = "W-" + NumberToText(w);
    TurnFootModel(*second, -90.0);
    int count = 2;

    // A corner cabinet with 右 in its name gets no foot at the far right.
    if (!(corner && Contains(name, "右"))) {
        CGuiGroup* third = first.CloneIntoParent();
        third->placement.PositionY = depth - d;
        third->fy = "D-" + NumberToText(d);
        if (fullCorner) {
            // With both corners cut, the third foot stands in the middle: width 2000 and a foot 50
            // wide give 975. It is also the last one.
            third->placement.PositionX = width / 2 - w / 2;
            third->fx = "W/2-" + NumberToText(w / 2);
        } else {
            third->placement.PositionX = width - w;
            third->fx = "W-" + NumberToText(w);
        }
        TurnFootModel(*third, 0.0);
        count = 3;
    }
    if (fullCorner || (corner && Contains(name, "左")))
        return count;

    CGuiGroup* fourth = first.CloneIntoParent();
    fourth->placement.PositionX = 0.0;
    fourth->placement.PositionY = depth - d;
    fourth->fx = "0";
    fourth->fy = "D-" + NumberToText(d);
    TurnFootModel(*fourth, 90.0);
    // Four in the usual case, three when the third foot was skipped.
    return count + 1;
}

}  // namespace lib3d
