// Cabinet commands on single parts of a realised cabinet: remove, edit, copy, profile a door
// board, add beside, fit to the free space, place at distances from the surroundings, and the
// wrapping of a trim line.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/commands/cabinet/PartEditing.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/realise/PartProbes.h"
#include "lib3d/dialogs/CCornerLineWrapDlg.h"
#include "lib3d/dialogs/CRelativePositionDlg.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <vector>

namespace lib3d {

namespace {

CCabinetPart* PartOfListedNode(CabinetCommandContext& c, irr::scene::ISceneNode& node)
{
    return c.cabinet.Realiser().FindPartOfNode(&node);
}

// The part of the listed node `NodeID` names; null when the key is empty or names none.
CCabinetPart* PartOfNodeKey(CabinetCommandContext& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    irr::scene::ISceneNode* node = handle.empty() ? nullptr : c.FindListedNode(handle);
    return node ? PartOfListedNode(c, *node) : nullptr;
}

// The composition's thickness variable that sizes this board, by its formula and its name.
const char* ThicknessVariableOf(const CCabinetPart& part)
{
    const std::string& name = part.placement.ObjectName;
    if (part.fsx == "TL" && Contains(name, "左侧板"))
        return "TL";
    if (part.fsx == "TR" && Contains(name, "右侧板"))
        return "TR";
    if (part.fsy == "BD" && Contains(name, "背板"))
        return "BD";
    if (part.fsz == "DB" && Contains(name, "底板"))
        return "DB";
    if (part.fsz == "TB" && Contains(name, "顶板"))
        return "TB";
    return nullptr;
}

// 5201: the board goes, and a board sized by a thickness variable first sets it to 0 so that
// its neighbours close the gap; a group's only board takes the group with it.
void RemoveBoardCommand(CabinetCommandContext& c, irr::scene::ISceneNode& node, const std::string&)
{
    CCabinetPart* part = PartOfListedNode(c, node);
    CGuiGroup* group = part ? part->parent : nullptr;
    if (!group)
        return;
    CabinetRealiser& realiser = c.cabinet.Realiser();
    CGuiGroup* outer = group->parent;
    if (const char* variable = ThicknessVariableOf(*part); variable && outer) {
        outer->SetVarValue(variable, 0);
        outer->EvaluateFormulas();
    }
    if (group->ChildCount() == 1)
        realiser.DeleteCabinetGroup(*group);
    else
        realiser.DeletePartNode(*part);
    // The neighbours moved by the variable show where they now are, whichever went.
    if (outer)
        realiser.UpdateGroupNodeTransforms(*outer);
}

// 5202: a part's name, material flags, base material, profile or section.
std::optional<CommandEnd> EditPartFieldsCommand(CabinetCommandContext& c, std::string_view text)
{
    CCabinetPart* part = nullptr;
    if (const std::string handle = GetRecordValue("NodeID", text); !handle.empty())
        part = c.FindPartOfNode(handle);
    if (!part)
        return CommandEnd::Refused;
    return EditCabinetPart(c.cabinet.Realiser(), *part, text);
}

// The axis a copy moves along: the one strictly thinner than both others (0 x, 1 y, 2 z); none
// for a tie.
std::optional<int> ThinnestAxis(const ObjectPlacement& p)
{
    if (p.SizeZ > p.SizeX && p.SizeY > p.SizeX)
        return 0;
    if (p.SizeZ > p.SizeY && p.SizeX > p.SizeY)
        return 1;
    if (p.SizeX > p.SizeZ && p.SizeY > p.SizeZ)
        return 2;
    return std::nullopt;
}

// 5204: a copy of the part beside it, towards the middle of its group, shown behind the notice.
std::optional<CommandEnd> CopyPartCommand(CabinetCommandContext& c, irr::scene::ISceneNode& node, const std::string&)
{
    CCabinetPart* part = PartOfListedNode(c, node);
    CGuiGroup* group = part ? part->parent : nullptr;
    if (!group)
        return std::nullopt;
    std::unique_ptr<CCabinetPart> copy = part->Clone();
    if (const std::optional<int> axis = ThinnestAxis(part->placement)) {
        ObjectPlacement& p = copy->placement;
        const ObjectPlacement& g = group->placement;
        double* const positions[] = {&p.PositionX, &p.PositionY, &p.PositionZ};
        const double sizes[] = {p.SizeX, p.SizeY, p.SizeZ};
        const double groupSizes[] = {g.SizeX, g.SizeY, g.SizeZ};
        std::string* const formulas[] = {&copy->fx, &copy->fy, &copy->fz};
        formulas[*axis]->clear();
        double& position = *positions[*axis];
        position += groupSizes[*axis] / 2 > position ? sizes[*axis] : -sizes[*axis];
    }
    const std::string name = part->placement.ObjectName;
    CCabinetPart* added = group->AddChildToScene(std::move(copy));
    if (!added)
        return std::nullopt;
    c.cabinet.Realiser().RefreshPartNode(*added, true);
    c.session.window->RenderFrame();
    (void)platform::ui::MessageBox("部件 " + name + " 已复制.", "提示");
    return CommandEnd::NoFrame;
}

// 5211: the picked door board or bar takes a profile section.
bool DoorBoardSectionCommand(CabinetCommandContext& c, CabinetPick& pick, const std::string& text)
{
    CCabinetPart* part = c.cabinet.Realiser().FindPartOfNode(pick.node);
    return part && GiveDoorBoardSection(c.cabinet.Realiser(), *part, text);
}

// 5212: a new part of a class beside the node's part. A node without a part adds nothing.
bool AddPartCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    irr::scene::ISceneNode* node = handle.empty() ? nullptr : c.FindListedNode(handle);
    if (!node)
        return false;
    CCabinetPart* reference = PartOfListedNode(c, *node);
    return !reference || AddPartBeside(c.cabinet.Realiser(), *reference, text);
}

// 5218: the part stretched into its free space, along its free axes or along the axes asked.
bool FitPartToSpaceCommand(CabinetCommandContext& c, std::string_view text)
{
    CCabinetPart* part = PartOfNodeKey(c, text);
    if (!part)
        return false;
    const std::string alignX = GetRecordValue("AlignX", text);
    const std::string alignY = GetRecordValue("AlignY", text);
    const std::string alignZ = GetRecordValue("AlignZ", text);
    CabinetRealiser& realiser = c.cabinet.Realiser();
    if (alignX.empty() && alignY.empty() && alignZ.empty()) {
        part->FitToSpace(0);
    } else {
        std::vector<double> limits;
        if (ProbePartSpaceLimits(realiser, *part, limits) <= 0 || limits.size() < ProbeDirectionCount)
            return true;
        ObjectPlacement& p = part->placement;
        struct Fit {
            const std::string& asked;
            double low;
            double high;
            double& position;
            double& size;
            std::string& formula;
            std::string& sizeFormula;
        };
        const Fit fits[] = {
            {alignX, limits[ProbeLeft], limits[ProbeRight], p.PositionX, p.SizeX, part->fx, part->fsx},
            {alignY, limits[ProbeBack], limits[ProbeFront], p.PositionY, p.SizeY, part->fy, part->fsy},
            {alignZ, limits[ProbeDown], limits[ProbeUp], p.PositionZ, p.SizeZ, part->fz, part->fsz},
        };
        for (const Fit& fit : fits) {
            if (fit.asked != "1" || fit.high <= fit.low)
                continue;
            fit.position = fit.low;
            fit.size = fit.high - fit.low;
            fit.formula.clear();
            fit.sizeFormula.clear();
        }
    }
    realiser.RefreshPartNode(*part, true);
    return true;
}

int WholeMillimetres(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

// 5224: the part placed at the distance the user gives from one side of its space.
bool RelativePositionCommand(CabinetCommandContext& c, std::string_view text)
{
    CCabinetPart* part = PartOfNodeKey(c, text);
    if (!part)
        return false;
    std::vector<double> limits;
    if (part->ProbeSpace(limits) < ProbeDirectionCount || limits.size() < ProbeDirectionCount)
        return false;
    // The probe finds nothing round a group's only part, so the part is always what moves; its
    // limits are in its group's frame, where its place is.
    ObjectPlacement& p = part->placement;
    CRelativePositionDlg dialog;
    dialog.top = WholeMillimetres(limits[ProbeUp] - p.PositionZ - p.SizeZ);
    dialog.bottom = WholeMillimetres(p.PositionZ - limits[ProbeDown]);
    dialog.left = WholeMillimetres(p.PositionX - limits[ProbeLeft]);
    dialog.right = WholeMillimetres(limits[ProbeRight] - p.PositionX - p.SizeX);
    dialog.back = WholeMillimetres(p.PositionY - limits[ProbeBack]);
    dialog.front = WholeMillimetres(limits[ProbeFront] - p.PositionY - p.SizeY);
    if (dialog.DoModal() != platform::ui::ModalResult::Ok)
        return true;
    switch (dialog.editedSide) {
    case 0:
        p.PositionZ = limits[ProbeUp] - dialog.top - p.SizeZ;
        part->fz.clear();
        break;
    case 1:
        p.PositionZ = limits[ProbeDown] + dialog.bottom;
        part->fz.clear();
        break;
    case 2:
        p.PositionX = limits[ProbeLeft] + dialog.left;
        part->fx.clear();
        break;
    case 3:
        p.PositionX = limits[ProbeRight] - dialog.right - p.SizeX;
        part->fx.clear();
        break;
    case 4:
        p.PositionY = limits[ProbeBack] + dialog.back;
        part->fy.clear();
        break;
    case 5:
        p.PositionY = limits[ProbeFront] - dialog.front - p.SizeY;
        part->fy.clear();
        break;
    default:
        break;
    }
    CabinetRealiser& realiser = c.cabinet.Realiser();
    realiser.UpdatePartNodeTransform(*part, true);
    if (auto* composition = part->parent ? dynamic_cast<CComposeGroup*>(part->parent->parent) : nullptr)
        composition->RefitBoards(0);
    return true;
}

// 5238: which sides a trim line runs round, and whether it goes round columns.
bool LoftWrappingCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    auto* loft = dynamic_cast<CLoftPart*>(handle.empty() ? nullptr : c.FindPartOfNode(handle));
    if (!loft || loft->placement.ClassName != "loft")
        return false;
    CCornerLineWrapDlg dialog;
    dialog.wrapMode = loft->PathType;
    dialog.aroundColumn = loft->CareZhu;
    if (dialog.DoModal() != platform::ui::ModalResult::Ok)
        return false;
    loft->PathType = dialog.wrapMode;
    loft->CareZhu = dialog.aroundColumn;
    loft->RebuildNodes();
    return true;
}

}  // namespace

std::span<const CabinetCommandRow> PartEditCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandRemoveBoard, OnListedNode<RemoveBoardCommand>, CommandEnd::Frame},
        {protocol::CommandEditPartFields, Answers<EditPartFieldsCommand>, CommandEnd::Frame},
        {protocol::CommandCopyPart, OnListedNode<CopyPartCommand>, CommandEnd::Frame},
        {protocol::CommandDoorBoardSection, OnPickedNode<DoorBoardSectionCommand>, CommandEnd::Frame},
        {protocol::CommandAddPart, MayRefuse<AddPartCommand>, CommandEnd::Frame},
        {protocol::CommandFitPartToSpace, MayRefuse<FitPartToSpaceCommand>, CommandEnd::Frame},
        {protocol::CommandRelativePosition, MayRefuse<RelativePositionCommand>, CommandEnd::Frame},
        {protocol::CommandLoftWrapping, MayRefuse<LoftWrappingCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
