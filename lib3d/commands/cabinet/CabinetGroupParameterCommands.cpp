// Cabinet commands on a cabinet group or its composition as a whole: a placement value, formula,
// name or alignment of a group; a composition variable kept within its bounds, or the
// composition's place; a group's material; and a space's divider as one board or two.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/commands/cabinet/CabinetOperations.h"
#include "lib3d/cabinet/production/PartsInfoText.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"

#include <cmath>

namespace lib3d {

namespace {

// The group the text's `NodeID` names; null for an empty id or no cabinet's node.
CGuiGroup* GroupOfText(CabinetCommandContext& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    return handle.empty() ? nullptr : c.FindGroupOfNode(handle);
}

CComposeGroup* CompositionOfText(CabinetCommandContext& c, std::string_view text)
{
    CGuiGroup* group = GroupOfText(c, text);
    // A door's leaf or a drawer in a body stands deeper: the composition is the root of its tree.
    while (group && group->parent && group->parent->parent)
        group = group->parent;
    return group ? dynamic_cast<CComposeGroup*>(group->parent) : nullptr;
}

// A valance ("帘头") keeps its top edge where it was; a height formula follows the new place.
void SetGroupHeight(CGuiGroup& group, double height)
{
    ObjectPlacement& p = group.placement;
    if (group.GoodsType == "帘头") {
        p.PositionZ += p.SizeZ - height;
        if (!group.fz.empty() && group.parent)
            group.fz = "H-" + NumberToText(group.parent->placement.SizeZ - p.PositionZ);
    }
    p.SizeZ = height;
    group.SetVarValue("H", height);
}

// One named value of a group; a name no value bears changes nothing.
void SetGroupValue(CGuiGroup& group, const CabinetParam& param)
{
    ObjectPlacement& p = group.placement;
    const double number = ReadCommandNumber(param.value);
    static constexpr std::pair<const char*, std::string CCabinetPart::*> formulas[] = {
        {"fx", &CCabinetPart::fx},   {"fy", &CCabinetPart::fy},   {"fz", &CCabinetPart::fz},
        {"fsx", &CCabinetPart::fsx}, {"fsy", &CCabinetPart::fsy}, {"fsz", &CCabinetPart::fsz},
    };
    for (const auto& [name, formula] : formulas) {
        if (param.name == name) {
            group.*formula = param.value;
            return;
        }
    }
    static constexpr std::pair<const char*, double ObjectPlacement::*> numbers[] = {
        {"posx", &ObjectPlacement::PositionX}, {"posy", &ObjectPlacement::PositionY},
        {"posz", &ObjectPlacement::PositionZ}, {"az", &ObjectPlacement::RotationZ},
    };
    for (const auto& [name, field] : numbers) {
        if (param.name == name) {
            p.*field = number;
            return;
        }
    }
    if (param.name == "ax") {
        group.RotationX = number;
    } else if (param.name == "ay") {
        group.RotationY = number;
    } else if (param.name == "width") {
        p.SizeX = number;
        group.SetVarValue("W", number);
    } else if (param.name == "depth") {
        p.SizeY = number;
        group.SetVarValue("D", number);
    } else if (param.name == "height") {
        SetGroupHeight(group, number);
    }
}

// 5208: with `Param` one value, re-evaluated and drawn (a wine rack takes none); without it the
// name, base material, alignments and move type, unrefreshed.
bool GroupValueCommand(CabinetCommandContext& c, std::string_view text)
{
    CGuiGroup* group = GroupOfText(c, text);
    if (!group)
        return false;
    if (const std::string param = GetRecordValue("Param", text); !param.empty()) {
        if (group->GoodsType == "酒格架")
            return false;
        SetGroupValue(*group, ReadCabinetParam(param));
        group->ReevaluateFromParent();
        c.cabinet.Realiser().RefreshGroupNodes(*group);
        return true;
    }
    if (const std::string name = GetRecordValue("Name", text); !name.empty())
        group->placement.ObjectName = name;
    if (const std::string base = GetRecordValue("BaseMat", text); !base.empty())
        group->SetBaseMat(base, GetRecordValue("BaseName", text));
    static constexpr std::pair<const char*, int CCabinetPart::*> aligns[] = {
        {"AlignZ", &CCabinetPart::AlignZ}, {"AlignY", &CCabinetPart::AlignY}, {"AlignX", &CCabinetPart::AlignX}};
    for (const auto& [key, field] : aligns) {
        if (const std::string value = GetRecordValue(key, text); !value.empty())
            group->*field = platform::text::ParseInt(value);
    }
    if (const std::string value = GetRecordValue("MoveType", text); !value.empty())
        group->MoveType = platform::text::ParseInt(value);
    return true;
}

// 5231: "posx", "posy", "posz" move the composition; another name sets its variable when the
// value keeps within the variable's bounds (equal to one is within).
std::optional<CommandEnd> CompositionValueCommand(CabinetCommandContext& c, std::string_view text)
{
    CComposeGroup* composition = CompositionOfText(c, text);
    const std::string paramText = GetRecordValue("Param", text);
    if (!composition || paramText.empty())
        return std::nullopt;
    const CabinetParam param = ReadCabinetParam(paramText);
    if (param.name == "posx")
        MoveComposition(c, *composition, param.value, "", "");
    else if (param.name == "posy")
        MoveComposition(c, *composition, "", param.value, "");
    else if (param.name == "posz")
        MoveComposition(c, *composition, "", "", param.value);
    else if (!WithinVariableBounds(*composition, param.name, ReadCommandNumber(param.value)))
        return CommandEnd::Refused;
    else {
        composition->SetVarValue(param.name, ReadCommandNumber(param.value));
        composition->KeepUserSpace(param.name);
    }
    // The whole pass: the cabinets take their sizes from the changed variables too.
    composition->ReevaluateFromParent();
    c.cabinet.Realiser().UpdateChangedComposition(*composition);
    if (composition->GoodsType == "窗帘" && param.name == "W")
        composition->RebuildWaveValances();
    return std::nullopt;
}

// 5232: with a catalogue id the material comes from the text's product keys; without one only
// the picture and its tile size change.
bool GroupMaterialCommand(CabinetCommandContext& c, std::string_view text)
{
    CGuiGroup* group = GroupOfText(c, text);
    const std::string file = GetRecordValue("MatFile", text);
    if (!group || file.empty())
        return false;
    PartMaterial material = group->material;
    if (!GetRecordValue("PartsID", text).empty()) {
        material = ReadPartsInfoText(file, text);
    } else {
        material.imagefile = file;
        material.width = platform::text::ParseInt(GetRecordValue("MatWidth", text));
        material.height = platform::text::ParseInt(GetRecordValue("MatHeight", text));
    }
    group->SetMaterial(material, false);
    c.cabinet.Realiser().ApplyGroupMaterial(*group, false);
    return true;
}

// A top or bottom board ("顶板", "底板") resting on the divider's top is cut again at the spaces.
void RecutBoardsOnTop(CComposeGroup& composition, const CCabinetPart& divider)
{
    const double top = divider.placement.PositionZ + divider.placement.SizeZ;
    for (const char* name : {"顶板", "底板"}) {
        const CCabinetPart* board = composition.FindPartByName(name);
        if (board && std::abs(board->placement.PositionZ - top) <= 1.0)
            composition.SplitPanelAtSpaces(name);
    }
}

// 5240: a space's divider (the body's side boards whose width formula starts with `Param`)
// becomes two boards side by side when `Value` is twice the board thickness, or one board when
// it is the thickness; otherwise the space variable is set to what the boards present make.
bool MiddleSideBoardsCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string name = GetRecordValue("Param", text);
    const std::string valueText = GetRecordValue("Value", text);
    CComposeGroup* composition = name.empty() || valueText.empty() ? nullptr : CompositionOfText(c, text);
    std::vector<CCabinetPart*> boards;
    if (!composition || composition->FindSpaceSideBoards(name, boards) == 0)
        return false;
    double thickness = 18;
    if (double mt = 0; composition->GetVarValue("MT", mt))
        thickness = std::round(mt);
    const double value = platform::text::ParseInt(valueText);
    CCabinetPart& board = *boards.front();
    bool reshaped = true;
    if (value == 2 * thickness && boards.size() == 1) {
        composition->SetVarValue(name, 2 * thickness);
        board.placement.SizeX = thickness;
        board.fsx = name + "/2";
        std::unique_ptr<CCabinetPart> copy = board.Clone();
        copy->fx = board.fx + "+" + NumberToText(thickness);
        (void)board.parent->AddChild(std::move(copy))->AddToScene();
    } else if (value == thickness && boards.size() == 2) {
        composition->SetVarValue(name, thickness);
        board.placement.SizeX = thickness;
        board.fsx = name;
        c.cabinet.Realiser().DeletePartNode(*boards[1]);
    } else {
        composition->SetVarValue(name, thickness * static_cast<double>(boards.size()));
        reshaped = false;
    }
    composition->ReevaluateFromParent();
    composition->RebuildNodes();
    composition->RefitBoards(1);
    if (reshaped)
        RecutBoardsOnTop(*composition, board);
    return true;
}

}  // namespace

std::span<const CabinetCommandRow> GroupParameterCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandGroupValue, MayRefuse<GroupValueCommand>, CommandEnd::Frame},
        {protocol::CommandCompositionValue, Answers<CompositionValueCommand>, CommandEnd::Frame},
        {protocol::CommandGroupMaterial, MayRefuse<GroupMaterialCommand>, CommandEnd::Frame},
        {protocol::CommandMiddleSideBoards, MayRefuse<MiddleSideBoardsCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
