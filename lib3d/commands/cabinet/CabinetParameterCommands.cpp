// Cabinet commands that change the numbers of a realised cabinet from the host's property
// panels: one position, size or variable of a group (within its bounds), variables of a group's
// composition, and one part's alignment, board thickness, formulas and placement.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/commands/cabinet/CabinetOperations.h"
#include "lib3d/commands/cabinet/SideColumnWidths.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTypes.h"

#include <array>

namespace lib3d {

namespace {

namespace ui = platform::ui;

// The formula a value would overwrite goes only when the user agrees; false: keep it and stop.
bool ClearFormulaIfAgreed(std::string& formula)
{
    if (formula.empty())
        return true;
    if (ui::MessageBox("组件有表达式，是否清空？", "提示", ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return false;
    formula.clear();
    return true;
}

// A valance keeps its top edge where it was when its height changes.
void KeepValanceTop(CGuiGroup& valance, double height)
{
    ObjectPlacement& p = valance.placement;
    p.PositionZ += p.SizeZ - height;
    if (!valance.fz.empty() && valance.parent)
        valance.fz = "H-" + NumberToText(valance.parent->placement.SizeZ - p.PositionZ);
}

// Whether a name refits a composition's boards: a size, or a variable holding "W".
bool RefitsBoards(std::string_view name)
{
    return name == "W" || name == "H" || name == "D" || name.find('W') != std::string_view::npos;
}

constexpr std::array<const char*, 3> kPositions{"posx", "posy", "posz"};
constexpr std::array<std::string CCabinetPart::*, 3> kPositionFormulas{&CCabinetPart::fx, &CCabinetPart::fy,
                                                                        &CCabinetPart::fz};
constexpr std::array<const char*, 3> kSizes{"W", "D", "H"};
constexpr std::array<std::string CCabinetPart::*, 3> kSizeFormulas{&CCabinetPart::fsx, &CCabinetPart::fsy,
                                                                    &CCabinetPart::fsz};

std::optional<std::size_t> PositionAxis(std::string_view name)
{
    for (std::size_t axis = 0; axis < kPositions.size(); ++axis)
        if (name == kPositions[axis])
            return axis;
    return std::nullopt;
}

// An inner group takes the coordinate; a composition moves as a whole, with its nodes and the
// free models inside it.
void SetGroupPosition(CabinetCommandContext& c, CGuiGroup& group, std::size_t axis, const std::string& value)
{
    ObjectPlacement& p = group.placement;
    if (group.parent) {
        double* const coordinates[] = {&p.PositionX, &p.PositionY, &p.PositionZ};
        *coordinates[axis] = ReadCommandNumber(value);
    } else if (auto* composition = dynamic_cast<CComposeGroup*>(&group)) {
        std::array<std::string, 3> move;
        move[axis] = value;
        MoveComposition(c, *composition, move[0], move[1], move[2]);
    }
}

// 5146: a position, size or variable of the group of `NodeID` (its composition for a body).
std::optional<CommandEnd> SetGroupValueCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    CGuiGroup* group = handle.empty() ? nullptr : c.FindGroupOfNode(handle);
    if (!group)
        return CommandEnd::Refused;
    if (group->IsCabinetBodyMember())
        group = group->parent;
    const std::string paramText = GetRecordValue("Param", text);
    if (paramText.empty())
        return std::nullopt;
    const CabinetParam param = ReadCabinetParam(paramText);
    auto* composition = dynamic_cast<CComposeGroup*>(group);
    // Side decorative columns keep to the widths they may have.
    const auto answered = [](bool done) { return done ? CommandEnd::Frame : CommandEnd::Refused; };
    if (group->parent && group->GoodsType == "侧饰柱")
        return answered(SetSideColumnParam(c, *group, paramText));
    if (!group->parent && composition && (param.name == "TL" || param.name == "TR")
        && (composition->FindLeftSideColumn() || composition->FindRightSideColumn()))
        return answered(SetCompositionSideThickness(c, *composition, param.name, ReadCommandNumber(param.value)));
    const double value = ReadCommandNumber(param.value);
    if (const std::optional<std::size_t> axis = PositionAxis(param.name)) {
        if (!ClearFormulaIfAgreed(group->*kPositionFormulas[*axis]))
            return CommandEnd::Refused;
        SetGroupPosition(c, *group, *axis, param.value);
    } else {
        for (std::size_t size = 0; size < kSizes.size(); ++size)
            if (param.name == kSizes[size] && !ClearFormulaIfAgreed(group->*kSizeFormulas[size]))
                return CommandEnd::Refused;
        if (!WithinVariableBounds(*group, param.name, value))
            return CommandEnd::Refused;
        if (group->GoodsType == "帘头" && param.name == "H")
            KeepValanceTop(*group, value);
        group->SetVarValue(param.name, value);
        if (composition && !group->parent)
            composition->KeepUserSpace(param.name);
    }
    group->EvaluateFormulas();
    c.cabinet.Realiser().UpdateChangedGroup(*group);
    if (composition && !group->parent && group->GroupType == 0 && RefitsBoards(param.name))
        composition->RefitBoards(1);
    return std::nullopt;
}

// 5151: one variable of the group's composition, its spaces and cabinets following.
bool SetCompositionVariableCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    CGuiGroup* group = handle.empty() ? nullptr : c.FindGroupOfNode(handle);
    auto* composition = group ? dynamic_cast<CComposeGroup*>(group->parent) : nullptr;
    if (!composition)
        return false;
    const std::string paramText = GetRecordValue("Param", text);
    if (paramText.empty())
        return true;
    const CabinetParam param = ReadCabinetParam(paramText);
    composition->SetVarValue(param.name, ReadCommandNumber(param.value));
    composition->KeepUserSpace(param.name);
    composition->RefreshSpaces();
    c.cabinet.Realiser().UpdateChangedComposition(*composition);
    return true;
}

// 5195: variables of the selected group's composition, then one evaluation.
void SetCompositionVariablesCommand(CabinetCommandContext& c, std::string_view text)
{
    CGuiGroup* group = c.SelectedGroup();
    CGuiGroup* composition = group ? group->parent : nullptr;
    if (!composition || text.empty())
        return;
    auto* wardrobe = dynamic_cast<CComposeGroup*>(composition);
    for (const std::string& item : SplitByDelimiter(text, ";")) {
        const CabinetParam param = ReadCabinetParam(item);
        composition->SetVarValue(param.name, ReadCommandNumber(param.value));
        if (wardrobe)
            wardrobe->KeepUserSpace(param.name);
    }
    composition->EvaluateFormulas();
    c.cabinet.Realiser().UpdateChangedGroup(*composition);
}

// The composition of a part: its group's parent.
CGuiGroup* CompositionOfPart(const CCabinetPart& part)
{
    return part.parent ? part.parent->parent : nullptr;
}

// A board thickness variable of the composition takes a value, and the composition follows as
// from its parameters: its inside and the leaves laid over its front too.
void SetThicknessVariable(CabinetCommandContext& c, CGuiGroup* composition, std::string_view name, double value)
{
    if (!composition)
        return;
    composition->SetVarValue(name, value);
    composition->EvaluateFormulas();
    c.cabinet.Realiser().UpdateChangedGroup(*composition);
}

// `PanelThick`: the board's thickness along its thin axis; a size formula naming one of the
// composition's thickness variables sets that variable too. False when the part is no board.
bool SetPanelThickness(CabinetCommandContext& c, CCabinetPart& part, std::string_view text)
{
    const int thin = part.GetThinAxis();
    if (part.placement.ClassName != "panel" || thin == 0)
        return false;
    const double t = platform::text::ParseInt(GetRecordValue("PanelThick", text));
    ObjectPlacement& p = part.placement;
    struct Axis {
        double* size;
        std::string* formula;
        std::array<const char*, 2> variables;
    };
    const Axis axes[] = {{&p.SizeY, &part.fsy, {"BD", "BD"}}, {&p.SizeX, &part.fsx, {"TL", "TR"}},
                         {&p.SizeZ, &part.fsz, {"DB", "TB"}}};
    const Axis& axis = axes[thin - 1];
    *axis.size = t;
    if (*axis.formula == axis.variables[0] || *axis.formula == axis.variables[1])
        SetThicknessVariable(c, CompositionOfPart(part), *axis.formula, t);
    axis.formula->clear();
    part.pid = GetRecordValue("TypeCode", text);
    c.cabinet.Realiser().RefreshPartNode(part, true);
    return true;
}

// A size formula that names the composition's thickness variable of this board takes a number
// into that variable (the formula stays); with letters nothing changes. Others become the
// formula; an empty value clears it.
void SetSizeFormula(CabinetCommandContext& c, CCabinetPart& part, std::string& formula, const std::string& value,
                    std::initializer_list<std::pair<const char*, const char*>> boards)
{
    if (value.empty()) {
        formula.clear();
        return;
    }
    for (const auto& [variable, board] : boards) {
        if (formula == variable && Contains(part.placement.ObjectName, board)) {
            if (IsLetterFreeText(value))
                SetThicknessVariable(c, CompositionOfPart(part), variable, ReadCommandNumber(value));
            return;
        }
    }
    formula = value;
}

void SetPartParam(CabinetCommandContext& c, CCabinetPart& part, const CabinetParam& param)
{
    const std::string& name = param.name;
    const double value = ReadCommandNumber(param.value);
    ObjectPlacement& p = part.placement;
    if (name == "fx")
        part.fx = param.value;
    else if (name == "fy")
        part.fy = param.value;
    else if (name == "fz")
        part.fz = param.value;
    else if (name == "fsx")
        SetSizeFormula(c, part, part.fsx, param.value, {{"TL", "左侧板"}, {"TR", "右侧板"}});
    else if (name == "fsy")
        SetSizeFormula(c, part, part.fsy, param.value, {{"BD", "背板"}});
    else if (name == "fsz")
        SetSizeFormula(c, part, part.fsz, param.value, {{"DB", "底板"}, {"TB", "顶板"}});
    else if (name == "posx")
        p.PositionX = value;
    else if (name == "posy")
        p.PositionY = value;
    else if (name == "posz")
        p.PositionZ = value;
    else if (name == "width")
        p.SizeX = value;
    else if (name == "depth")
        p.SizeY = value;
    else if (name == "height")
        p.SizeZ = value;
    else if (name == "ax")
        part.RotationX = value;
    else if (name == "ay")
        part.RotationY = value;
    else if (name == "az")
        p.RotationZ = value;
    else if (name == "sectwidth" && p.ClassName == "loft")
        p.SizeY = value;  // a trim's section is scaled to its depth
    else if (name == "sectwidth" && p.ClassName == "loftframe")
        if (auto* frame = dynamic_cast<CLoftFramePart*>(&part))
            frame->sw = value;
}

// 5200: one part of `NodeID`: its alignment, board thickness, a formula or its placement.
bool EditPartCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    CCabinetPart* part = handle.empty() ? nullptr : c.FindPartOfNode(handle);
    if (!part)
        return false;
    const std::pair<const char*, int*> flags[] = {
        {"AlignX", &part->AlignX}, {"AlignY", &part->AlignY}, {"AlignZ", &part->AlignZ}, {"keepmat", &part->keepmat}};
    for (const auto& [key, field] : flags)
        if (const std::string value = GetRecordValue(key, text); !value.empty())
            *field = platform::text::ParseInt(value);
    if (!GetRecordValue("PanelThick", text).empty() && !SetPanelThickness(c, *part, text))
        return false;
    if (const std::string paramText = GetRecordValue("Param", text); !paramText.empty()) {
        SetPartParam(c, *part, ReadCabinetParam(paramText));
        if (part->parent)
            part->EvaluateFormulas();
        c.cabinet.Realiser().RefreshPartNode(*part, true);
    }
    return true;
}

}  // namespace

std::span<const CabinetCommandRow> ParameterCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandSetGroupValue, Answers<SetGroupValueCommand>, CommandEnd::Frame},
        {protocol::CommandSetCompositionVariable, MayRefuse<SetCompositionVariableCommand>, CommandEnd::Frame},
        {protocol::CommandSetCompositionVariables, Runs<SetCompositionVariablesCommand>, CommandEnd::Frame},
        {protocol::CommandEditPart, MayRefuse<EditPartCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
