// The placement of a function part inside the bay it was dropped in. Lengths are mm in the
// composition's frame: x from the left, y from the back, z up.
#include "lib3d/commands/cabinet/FunctionPartPlacement.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/realise/BayDepthFormulas.h"
#include "lib3d/cabinet/realise/BoardGroupDissolve.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/cabinet/realise/GroupBays.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/realise/PartProbes.h"
#include "lib3d/dialogs/CCountInputDlg.h"
#include "lib3d/dialogs/CDrawerSettingsDlg.h"
#include "lib3d/records/TextMatch.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <array>
#include <string>
#include <vector>

namespace lib3d {

namespace {

// The fallback counts whenever the group reports no value for the name.
double VarOr(const CGuiGroup& group, std::string_view nick, double fallback)
{
    double value = fallback;
    return group.GetVarValue(nick, value) ? value : fallback;
}

void Tell(const std::string& text)
{
    (void)platform::ui::MessageBox(text, "提示", platform::ui::Buttons::Ok);
}

// Everything the placement reads before it moves the group.
struct BaySetting {
    // References to what the caller holds, so a setting lives no longer than one placement. It is
    // filled by position in PlaceFunctionPartInBay: a field added or moved here must be added or
    // moved there too.
    CabinetCommandContext& c;
    CComposeGroup& composition;
    CGuiGroup& group;
    const FunctionPartDrop& drop;
    BayDepthFormulas depth;
    double backBoard = 18.0;  // BD
    double board = 18.0;      // T
    double rail = 0.0;        // GD
    // Zero until the bay is found. The shelf row runs before that and must not read them.
    double top = 0.0, bottom = 0.0, left = 0.0, right = 0.0;
    std::vector<irr::scene::ISceneNode*> probes;
    Vec3d hit;  // the hit point in the composition's frame

    [[nodiscard]] double Depth() const { return composition.placement.SizeY; }
    [[nodiscard]] double Width() const { return right - left; }
    [[nodiscard]] double Height() const { return top - bottom; }
    // Counts the back board by its variable: 600 deep with BD 18 and GD 60 leaves 522.
    // DepthBeforeBack starts instead from the back face found at the drop point.
    [[nodiscard]] double AvailableDepth() const { return Depth() - backBoard - rail; }
    [[nodiscard]] double DepthBeforeBack() const { return Depth() - depth.backFace - rail; }
    [[nodiscard]] CabinetRealiser& Realiser() { return c.cabinet.Realiser(); }
    [[nodiscard]] irr::scene::ISceneNode* Probe(ProbeDirection direction) const
    {
        // The list may be empty or short when nothing was probed; a missing direction then reads
        // as null.
        return probes.size() > static_cast<std::size_t>(direction) ? probes[direction] : nullptr;
    }
};

void SetPosition(CGuiGroup& group, double x, double y, double z)
{
    group.placement.PositionX = x;
    group.placement.PositionY = y;
    group.placement.PositionZ = z;
}

// The group leaves the composition and is destroyed.
void DropNewGroup(CComposeGroup& composition, CGuiGroup& group)
{
    (void)composition.RemoveChild(&group);
}

// One shelf per space between neighbouring uprights at the hit height; false when fewer than two
// uprights stand there (the shelf is then placed as any other part).
bool PlaceShelfRow(BaySetting& s)
{
    // The dropped shelf serves as the pattern: formulas and material are set on it first, so that
    // its clones carry them. When fewer than two uprights are found it stays in the composition
    // and goes on to the ordinary bay placement.
    CGuiGroup& shelf = s.group;
    shelf.SetVarExp("D", s.depth.depthFormula);
    shelf.fsy = s.depth.depthFormula;
    shelf.fy = s.depth.backFaceFormula;
    ApplyCompositionMaterial(s.composition, shelf);
    shelf.EvaluateFormulas();

    std::vector<CCabinetPart*> uprights;
    if (s.composition.CollectSideBoardsAtHeight(s.hit.z, uprights) < 2)
        return false;
    // A board's position counts from its group, so the group's position is added to get x in the
    // composition's frame.
    const auto x = [](const CCabinetPart& board) { return board.parent->placement.PositionX + board.placement.PositionX; };
    for (std::size_t i = 1; i < uprights.size(); ++i) {
        // From the right face of one upright to the left face of the next: boards of 18 at 0 and
        // 482 give a shelf at 18 with a width of 464. This relies on the list running from left to
        // right.
        const double left = x(*uprights[i - 1]) + uprights[i - 1]->placement.SizeX;
        const double gap = x(*uprights[i]) - left;
        CGuiGroup& copy = *shelf.CloneIntoParent();
        copy.SetSizeVariables(gap, s.board, s.DepthBeforeBack());
        SetPosition(copy, left, s.depth.backFace, s.hit.z);
        (void)s.Realiser().RealiseCabinetGroup(copy, true);
    }
    // The pattern is destroyed after the last clone, and `s.group` refers to nothing from here on.
    // The caller must return at once when this gives true.
    DropNewGroup(s.composition, shelf);
    return true;
}

// A lintel fills the bay's width under its top, flush with the front (or with the front of the
// group above it); dropped on a body's picked top board it takes that board's width.
void PlaceLintel(BaySetting& s)
{
    CGuiGroup& lintel = s.group;
    ObjectPlacement& p = lintel.placement;
    double width = s.Width();
    double x = s.left;
    // Flush with the front: in a composition 600 deep a lintel 18 thick stands at 582.
    double y = s.Depth() - p.SizeY;
    if (irr::scene::ISceneNode* above = s.Probe(ProbeUp)) {
        const CGuiGroup* owner = s.Realiser().FindCabinetGroupOfNode(above);
        const CCabinetPart* part = s.Realiser().FindPartOfNode(above);
        if (owner && owner->GoodsType != "柜体") {
            // Something other than the cabinet body hangs above, so the lintel lines up with the
            // front of that group instead of the composition's.
            y = owner->placement.PositionY + owner->placement.SizeY - p.SizeY;
        } else if (owner && part && part->placement.ObjectName == "顶板" && above == s.drop.picked) {
            // The board's x counts from the body, so the body's own position is added.
            width = part->placement.SizeX;
            x = owner->placement.PositionX + part->placement.PositionX;
        }
    }
    p.SizeX = width;
    // The variable must follow SizeX before the formulas are evaluated, or parts of the lintel
    // sized by W would keep the template's width.
    lintel.SetVarValue("W", width);
    SetPosition(lintel, x, y, s.top - p.SizeZ);
    ApplyCompositionMaterial(s.composition, lintel);
    lintel.EvaluateFormulas();
    (void)s.Realiser().RealiseCabinetGroup(lintel, true);
}

// The kinds that keep their own depth formulas, and those that only follow the back panel.
void SetDepthFormulas(BaySetting& s)
{
    CGuiGroup& group = s.group;
    const std::string& kind = group.GoodsType;
    // These four kinds keep the formulas of their template untouched.
    if (kind == "衣通" || kind == "支柱" || kind == "中背板" || kind == "踢脚板")
        return;
    group.fy = s.depth.backFaceFormula;
    // For these the group follows the back panel's face but keeps its own depth.
    if (group.placement.SpareText == "内配件" || kind == "模型" || Contains(kind, "五金"))
        return;
    group.SetVarExp("D", s.depth.depthFormula);
    group.fsy = s.depth.depthFormula;
}

// A size held within its variable's Min and Max texts, the user told when it is.
double HoldWithinLimits(const CGuiGroup& group, std::string_view nick, std::string_view what, double value)
{
    // A group without the variable has no limits, and an empty text is no limit either. With Min
    // "300" a value of 250 becomes 300 and the user is told; a value equal to the limit passes
    // silently.
    const int index = group.FindVar(nick);
    if (index < 0)
        return value;
    const TemplateVar& var = group.variables[static_cast<std::size_t>(index)];
    if (!var.Min.empty() && platform::text::ParseDouble(var.Min) > value) {
        Tell(std::string(what) + "值按最小值" + var.Min + "处理");
        return platform::text::ParseDouble(var.Min);
    }
    if (!var.Max.empty() && platform::text::ParseDouble(var.Max) < value) {
        Tell(std::string(what) + "值按最大值" + var.Max + "处理");
        return platform::text::ParseDouble(var.Max);
    }
    return value;
}

// The rotation about z a part that turns with the board it was dropped on takes: -90 on the
// board's right face, 90 on its left; 0 when it does not turn.
double TurnToPickedBoard(BaySetting& s)
{
    const CCabinetPart* picked = s.Realiser().FindPartOfNode(s.drop.picked);
    if (s.group.AutoRot != 1 || !picked || picked->GetThinAxis() != 2)
        return 0.0;
    // The hit point is taken into the board's own frame, where half the thickness separates the
    // two faces: on a board of 18, a hit at 18 gives -90 and one at 0 gives 90.
    const Vec3d local = picked->WorldToLocal(SceneToPlan(s.drop.hit));
    return local.x > picked->placement.SizeX / 2 ? -90.0 : 90.0;
}

// Size and place by the group's own alignment settings.
void PlaceByAlignment(BaySetting& s)
{
    CGuiGroup& group = s.group;
    ObjectPlacement& p = group.placement;
    // The sizes start as the template's and the position as the hit point. An alignment of 0
    // leaves its axis that way, and the later rules by kind may still change it.
    double w = p.SizeX, h = p.SizeZ, d = p.SizeY;
    double x = s.hit.x, y = s.hit.y, z = s.hit.z;
    const double a = s.depth.backFace;
    // The position and depth are about to be fixed as numbers, so the formulas SetDepthFormulas
    // has just set are taken off again.
    if (group.AlignY != 0 || group.AlignZ != 0) {
        group.fsy.clear();
        group.fy.clear();
    }
    const double turn = TurnToPickedBoard(s);
    if (turn != 0.0)
        p.RotationZ = turn;

    // 1 fills the bay, 2 to 4 put the part left, centred or right, and another value is a distance
    // from the left edge. In a bay from 18 to 482 a part 100 wide goes to 200 for 3, 382 for 4 and
    // 68 for a value of 50.
    switch (group.AlignX) {
    case 0:
        if (s.drop.picked && std::string_view(s.drop.picked->getName()) == "示例坊背板")
            if (const CCabinetPart* picked = s.Realiser().FindPartOfNode(s.drop.picked))
                x = picked->placement.PositionX - w / 2;
        break;
    case 1: x = s.left; w = s.Width(); break;
    case 2: x = s.left; break;
    case 3: x = (s.left + s.right) / 2 - w / 2; break;
    case 4: x = s.right - w; break;
    default: x = s.left + group.AlignX; break;
    }
    const double far = s.Depth() - s.rail;
    switch (group.AlignY) {
    case 0: break;
    case 1: y = a; d = far - a; break;
    // A part turned by -90 extends from its origin towards the back, so the origin moves forward
    // by its width to keep its rear edge on the back face.
    case 2: y = a + (turn == -90.0 ? w : 0.0); break;
    case 3: {
        const double centre = (a + far) / 2;
        // The turned part's width lies along the depth. Between 18 and 540 the centre is 279; 100
        // wide, it starts at 329 for -90 and at 229 for 90, and covers 229 to 329 both times.
        y = turn == -90.0 ? centre + w / 2 : turn == 90.0 ? centre - w / 2 : centre - d / 2;
        break;
    }
    case 4: y = far - d - (turn == 90.0 ? w : 0.0); break;
    default:
        y = a + group.AlignY;
        group.fsy.clear();
        group.fy.clear();
        break;
    }
    // The same codes as for x, counted from the bottom of the bay; 1 alone changes the height.
    switch (group.AlignZ) {
    case 0: break;
    case 1: z = s.bottom; h = s.Height(); break;
    case 2: z = s.bottom; break;
    case 3: z = (s.top + s.bottom) / 2 - h / 2; break;
    case 4: z = s.top - h; break;
    default: z = s.bottom + group.AlignZ; break;
    }

    const std::string& kind = group.GoodsType;
    // A drawer takes the whole depth from the back face to the rail line, whatever its AlignY
    // says.
    if (kind == "抽屉") {
        y = a;
        d = far - a;
    } else if (kind == "中背板" || kind == "踢脚板") {
        // These kinds keep the numbers found above: with the formulas and the expression of D
        // emptied, their depth no longer follows the composition.
        group.fsy.clear();
        group.fy.clear();
        group.SetVarExp("D", "");
        group.MoveType = 3;
    }
    if (s.composition.GoodsType == "转角柜") {
        const bool hasTurnWidth = s.composition.FindVar("TW") >= 0;
        // In a corner cabinet this replaces the depth found above: 900 deep with BD 18 and TW 300
        // leaves 582. The formula is set just when the composition has TW, since it names that
        // variable.
        d = s.Depth() - s.backBoard - VarOr(s.composition, "TW", 0.0);
        if (hasTurnWidth)
            group.fsy = "D-BD-TW";
        if (Contains(s.composition.placement.ObjectName, "转角")) {
            group.SetVarValue("CW", VarOr(s.composition, "CW", 200.0));
            group.SetVarValue("CD", VarOr(s.composition, "CD", 200.0));
        }
    }
    // The limits come after each rule that sets a size, so Min and Max have the last word.
    w = HoldWithinLimits(group, "W", "宽度", w);
    h = HoldWithinLimits(group, "H", "高度", h);
    d = HoldWithinLimits(group, "D", "深度", d);
    group.SetSizeVariables(w, h, d);
    SetPosition(group, x, y, z);
}

// Size and place by the kind; false for the kinds placed by their alignment.
bool PlaceByKind(BaySetting& s)
{
    CGuiGroup& group = s.group;
    const ObjectPlacement& p = group.placement;
    const std::string& kind = group.GoodsType;
    if (kind == "中竖板" || kind == "中侧板") {
        // An upright fills the bay from bottom to top and stands at the x that was hit; the
        // horizontal board below does the reverse, filling the width at the height that was hit.
        group.SetSizeVariables(p.SizeX, s.Height(), s.AvailableDepth());
        SetPosition(group, s.hit.x, s.depth.backFace, s.bottom);
    } else if (kind == "中横板") {
        group.SetSizeVariables(s.Width(), p.SizeZ, s.AvailableDepth());
        SetPosition(group, s.left, s.depth.backFace, s.hit.z);
    } else if (kind == "支柱") {
        // Copied first, because `p` refers to the group's own placement, which the next call sets.
        const double width = p.SizeX;
        group.SetSizeVariables(width, s.Height(), p.SizeY);
        double x = s.hit.x;
        // Moved left to stay inside the cabinet: with a composition 1000 wide, a post of 50 hit at
        // 980 stands at 950.
        if (x + width > s.composition.placement.SizeX)
            x = s.composition.placement.SizeX - width;
        SetPosition(group, x, s.hit.y, s.bottom);
    } else if (kind == "衣通") {
        const double width = HoldWithinLimits(group, "W", "宽度", s.Width());
        group.SetSizeVariables(width, p.SizeZ, p.SizeY);
        double dropBelowTop = 0.0;
        // With DZ the height depends on the bay and not on the hit: under a top at 2000 a DZ of 60
        // gives 1940. In depth the part is set to the middle of the space between back board and
        // rail.
        const double z = group.GetVarValue("DZ", dropBelowTop) ? s.top - dropBelowTop : s.hit.z;
        SetPosition(group, s.left, s.backBoard + s.AvailableDepth() / 2, z);
    } else {
        return false;
    }
    return true;
}

// The count question: copies of the group spread along the axis over the bay. The number of
// groups the row holds: 1 when the question is cancelled or answered with 0.
int AskCount(BaySetting& s, RowAxis axis, bool recordUndo = true)
{
    // Draws the part realised just before, so that it is on screen while the modal dialog waits.
    s.c.session.window->RenderFrame();
    CCountInputDlg dialog;
    dialog.mode = 0;
    dialog.count = 1;
    dialog.centred = 0;
    if (dialog.DoModal() != platform::ui::ModalResult::Ok || dialog.count <= 0)
        return 1;
    // The edge and length of the bay must match the axis: left and width for x, bottom and height
    // for z.
    if (axis == RowAxis::X)
        SpreadAcrossBay(s.c, s.group, axis, s.left, s.Width(), dialog.count, dialog.centred == 1, recordUndo);
    else
        SpreadAcrossBay(s.c, s.group, axis, s.bottom, s.Height(), dialog.count, dialog.centred == 1, recordUndo);
    return dialog.count;
}

// A middle side board reaches from the floor to the top board over the whole depth before the
// count is asked.
void RaiseMiddleSideBoard(BaySetting& s)
{
    CGuiGroup& board = s.group;
    board.placement.PositionY = 0.0;
    board.placement.PositionZ = 0.0;
    const double rail = VarOr(s.composition, "GD", 0.0);
    double top = s.composition.placement.SizeZ;
    // The top board's upper face in the composition's frame, from its group's position, its own
    // and its thickness. Without a top board the composition's full height is taken.
    if (const CCabinetPart* topBoard = s.composition.FindTopBoard())
        top = topBoard->parent->placement.PositionZ + topBoard->placement.PositionZ + topBoard->placement.SizeZ;
    board.SetSizeVariables(board.placement.SizeX, top, s.Depth() - rail);
    board.EvaluateFormulas();
    s.Realiser().UpdateGroupNodeTransforms(board);
    if (board.ChildCount() > 0)
        board.Child(0)->AlignZ = -1;
}

// A drawer in front of a board behind it starts at that board's front face.
void MoveDrawerToBoardBehind(BaySetting& s)
{
    irr::scene::ISceneNode* behind = s.Probe(ProbeBack);
    const CCabinetPart* part = behind ? s.Realiser().FindPartOfNode(behind) : nullptr;
    if (!part)
        return;
    CGuiGroup& drawer = s.group;
    // The board's front face in the composition's frame. With the face at 36, a depth of 600 and
    // GD 60, the drawer gets 504.
    const double front = (part->parent ? part->parent->placement.PositionY : 0.0) + part->placement.PositionY +
                         part->placement.SizeY;
    drawer.placement.PositionY = front;
    drawer.SetSizeVariables(drawer.placement.SizeX, drawer.placement.SizeZ,
                            s.Depth() - VarOr(s.composition, "GD", 0.0) - front);
    // Both now depend on the board behind, which the formulas do not know; left in place they
    // would bring back the old position and depth.
    drawer.fy.clear();
    drawer.fsy.clear();
    s.Realiser().UpdateGroupNodeTransforms(drawer);
}

// The picked board is a rail's board: middle side boards dropped on it stay groups of their own.
bool PickedRailBoard(BaySetting& s)
{
    if (!s.drop.picked)
        return false;
    const CCabinetPart* part = s.Realiser().FindPartOfNode(s.drop.picked);
    // The part's name decides, and the node's name stands in when no part is found for it.
    return Contains(part ? part->placement.ObjectName : std::string(s.drop.picked->getName()), "轨道");
}

// The middle side boards just placed (the composition's last children) become boards of the
// cabinet body, as many as the row holds.
void DissolveMiddleSideBoards(BaySetting& s, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::size_t children = s.composition.ChildCount();
        // The last child is looked up anew each time, as dissolving a group takes it out of the
        // composition. A child of another kind ends the run before an unrelated group is touched.
        CGuiGroup* last = children > 0 ? AsGroup(s.composition.Child(children - 1)) : nullptr;
        if (!last || last->GoodsType != "中侧板")
            return;
        DissolveBoardGroup(s.Realiser(), *last);
        // Without a cabinet body the group stays: converting it again would split the boards twice.
        if (s.composition.ChildCount() == children)
            return;
    }
}

// The drawer settings dialog for a new drawer: on OK the drawer takes the rail and covers chosen
// and is stacked up the bay; cancelled, the one drawer stays as placed.
void AskDrawerRow(BaySetting& s)
{
    auto* drawer = dynamic_cast<CDrawerUnit*>(&s.group);
    if (!drawer)
        return;
    s.c.session.window->RenderFrame();
    CDrawerSettingsDlg dialog;
    dialog.count = 1;
    dialog.railType = drawer->Rail.type;
    // The reverse of the depth set in StackDrawerRow: a drawer 468 deep with MD 18 offers a rail
    // of 450.
    dialog.railLength = drawer->placement.SizeY - VarOr(*drawer, "MD", 18.0);
    dialog.adaptiveAllowed = !drawer->IsHeightFixed();
    if (dialog.DoModal() != platform::ui::ModalResult::Ok || dialog.count <= 0)
        return;
    DrawerRowAnswer answer;
    answer.count = dialog.count;
    answer.adaptive = dialog.heightMode == 1;
    // If the dialog returns no rail, the drawer keeps the one it has.
    answer.rail = dialog.rail.value_or(drawer->Rail);
    answer.coverUp = dialog.upperCover;
    answer.coverDown = dialog.lowerCover;
    answer.coverLeft = dialog.leftCover;
    answer.coverRight = dialog.rightCover;
    (void)StackDrawerRow(s.c, *drawer, answer, s.bottom, s.Height());
}

void FinishNewPart(BaySetting& s)
{
    // The first part is realised before any question, so it is in place if the user cancels, and
    // the rows are cloned from it.
    RealiseFunctionPart(s.c, s.composition, s.group, false);
    const std::string& kind = s.group.GoodsType;
    if (kind == "中竖板") {
        AskCount(s, RowAxis::X);
    } else if (kind == "中侧板") {
        RaiseMiddleSideBoard(s);
        // The copies are realised without undo records; unless a rail's board was picked, they are
        // dissolved into the body right after.
        const int count = AskCount(s, RowAxis::X, false);
        if (!PickedRailBoard(s))
            DissolveMiddleSideBoards(s, count);
    } else if (kind == "中横板") {
        AskCount(s, RowAxis::Z);
    } else if (kind == "抽屉") {
        // Must come before the dialog, which works out its rail length from the depth set here.
        MoveDrawerToBoardBehind(s);
        AskDrawerRow(s);
    }
}

}  // namespace

void ApplyCompositionMaterial(const CComposeGroup& composition, CGuiGroup& group)
{
    // A composition without a material image leaves the group its own material.
    if (!composition.material.imagefile.empty())
        group.SetMaterial(composition.material, false);
}

void RealiseFunctionPart(CabinetCommandContext& c, CComposeGroup& composition, CGuiGroup& group, bool replaced)
{
    ApplyCompositionMaterial(composition, group);
    // The variables are brought up to date before the nodes are built, since positions and sizes
    // set by the placement have to reach the child parts first.
    group.UpdateVariables();
    (void)c.cabinet.Realiser().RealiseCabinetGroup(group, true);
    if (auto* drawer = dynamic_cast<CDrawerUnit*>(&group); drawer && replaced) {
        drawer->LayoutRacks();
        c.cabinet.Realiser().RefreshGroupNodes(*drawer);
    }
}

bool PlaceFunctionPartInBay(CabinetCommandContext& c, CComposeGroup& composition, CGuiGroup& group,
                            const FunctionPartDrop& drop)
{
    // Two points are in use: the drop point finds the back panel and the bay, the hit point gives
    // the position inside it.
    const Vec3d local = composition.WorldToLocal(SceneToPlan(drop.drop));
    BaySetting s{c, composition, group, drop,
                 MakeBayDepthFormulas(composition.FindBackPanelAt(local.x, local.y, local.z), &composition),
                 18.0, 18.0, 0.0, 0.0, 0.0, 0.0, 0.0, {}, WorldToGroupFrame(composition, drop.hit)};
    s.backBoard = VarOr(composition, "BD", 18.0);
    s.board = VarOr(composition, "T", 18.0);
    // A composition without GD gets one of 0, which takes nothing off the depth.
    if (composition.FindVar("GD") < 0)
        composition.AddVar("GD", "轨道位", "", 0.0);
    s.rail = VarOr(composition, "GD", 0.0);

    // The shelf row needs no bay, so it is tried first. True means that the group no longer
    // exists, so nothing after this may use it.
    if (group.GoodsType == "层板" && group.placement.ObjectName == "层板" && PlaceShelfRow(s))
        return true;

    std::vector<double> bay;
    // Without all the edges there is nothing to size the part by. The group was attached before
    // this call, so it is removed here and must not be used again.
    if (!GetPointBay(s.Realiser(), composition, drop.drop, bay) || bay.size() < BayEdgeCount) {
        DropNewGroup(composition, group);
        Tell("未找到周围物体。");
        return false;
    }
    s.top = bay[BayTop];
    s.bottom = bay[BayBottom];
    s.left = bay[BayLeft];
    s.right = bay[BayRight];
    (void)ProbeBayBoards(s.Realiser(), drop.drop, composition, s.probes, nullptr);

    // The lintel sets its own size and realises itself, so it skips the depth formulas and the
    // count questions.
    if (group.GoodsType == "楣板") {
        PlaceLintel(s);
        return true;
    }
    // Must run before the placement, which takes the formulas off again for parts fixed by number.
    SetDepthFormulas(s);
    if (!PlaceByKind(s))
        PlaceByAlignment(s);
    FinishNewPart(s);
    return true;
}

void SpreadAcrossBay(CabinetCommandContext& c, CGuiGroup& group, RowAxis axis, double start, double length, int n,
                     bool centred, bool recordUndo)
{
    if (n <= 0)
        return;
    double ObjectPlacement::*position = axis == RowAxis::X ? &ObjectPlacement::PositionX : &ObjectPlacement::PositionZ;
    const double size = axis == RowAxis::X ? group.placement.SizeX : group.placement.SizeZ;
    // The same gap goes before, between and after the parts: two boards of 20 in a length of 1000
    // leave 320 each, which puts them 320 and 660 from the start.
    const double gap = (length - n * size) / (n + 1);
    CabinetRealiser& realiser = c.cabinet.Realiser();
    // A single part that is not to be centred stays where it was dropped.
    if (n > 1 || centred) {
        group.placement.*position = start + gap;
        realiser.UpdateGroupNodeTransforms(group);
    }
    for (int i = 1; i < n; ++i) {
        CGuiGroup& copy = *group.CloneIntoParent();
        // Counted from the first part, which therefore has to be moved before the copies are made.
        copy.placement.*position = group.placement.*position + i * (gap + size);
        (void)realiser.RealiseCabinetGroup(copy, recordUndo);
    }
}

int StackDrawerRow(CabinetCommandContext& c, CDrawerUnit& drawer, const DrawerRowAnswer& answer, double bayBottom,
                   double bayHeight)
{
    if (answer.count <= 0)
        return 1;
    CabinetRealiser& realiser = c.cabinet.Realiser();
    ObjectPlacement& p = drawer.placement;
    // Taken before rail and size change: the front stays put and the back moves. With the front at
    // 560, a rail of 450 and MD 18, the depth is 468 and the drawer starts at 92.
    const double front = p.PositionY + p.SizeY;
    double height = p.SizeZ;
    if (answer.adaptive) {
        // Shares the bay evenly from its bottom: 900 for three drawers gives 300 each. Otherwise
        // the drawer keeps its height and the z it was dropped at.
        height = bayHeight / answer.count;
        p.PositionZ = bayBottom;
    }
    drawer.Rail = answer.rail;
    drawer.SetVarValue("TW", answer.rail.width);
    const double depth = VarOr(drawer, "MD", 18.0) + answer.rail.length;
    p.PositionY = front - depth;
    drawer.SetSizeVariables(p.SizeX, height, depth);
    drawer.CoverUp = answer.coverUp;
    drawer.CoverDown = answer.coverDown;
    drawer.CoverLeft = answer.coverLeft;
    drawer.CoverRight = answer.coverRight;
    // The racks are laid out once rail, size and covers are all set, and the copies are cloned
    // from the finished drawer.
    drawer.LayoutRacks();
    realiser.RefreshGroupNodes(drawer);
    realiser.UpdateGroupNodeTransforms(drawer);

    const double ceiling = drawer.parent ? drawer.parent->placement.SizeZ : 0.0;
    int stacked = 1;
    // A copy is made while its lower edge lies below the composition's height. With drawers of 200
    // from z 100 under 600, copies start at 300 and 500, the next would start at 700, and the
    // result is 3 even if 5 were asked for.
    for (int i = 1; i < answer.count && i * height + p.PositionZ < ceiling; ++i) {
        CGuiGroup& copy = *drawer.CloneIntoParent();
        copy.placement.PositionZ = p.PositionZ + i * height;
        (void)realiser.RealiseCabinetGroup(copy, true);
        ++stacked;
    }
    return stacked;
}

}  // namespace lib3d
