// A composition's size from its variables and the widths of its spaces.
#include "lib3d/cabinet/compose/CComposeGroup.h"

#include <algorithm>

namespace lib3d {
namespace {

// Variables hold their type as text. "1" marks a space that takes the remaining width and "0" one
// with a width of its own; other variables are not spaces.
bool IsSpaceType(const std::string& type)
{
    return type == "0" || type == "1";
}

}  // namespace

void CComposeGroup::SyncSizeFromVariables()
{
    SizeFromVariables();
    UpdateSpaceWidths();
}

// Reads the fixed widths from the variables, then gives what is left to the flexible space. If
// several spaces have type 1, the last one is flexible and the others stay out of the sum.
void CComposeGroup::UpdateSpaceWidths()
{
    ComposeSpace* flexible = nullptr;
    for (ComposeSpace& space : SpaceList) {
        if (space.Type == 1)
            flexible = &space;
    }
    double sum = 0.0;
    for (ComposeSpace& space : SpaceList) {
        if (&space == flexible)
            continue;
        (void)GetVarValue(space.NickName, space.Width);
        if (space.Type != 1)
            sum += space.Width;
    }
    if (flexible == nullptr)
        return;
    if (ChildCount() > 0) {
        if (const CGuiGroup* body = AsGroup(Child(0))) {
            std::vector<CCabinetPart*> parts;
            body->CollectParts(parts, "");
            const double width = placement.SizeX;
            for (const CCabinetPart* part : parts) {
                const double x = part->placement.PositionX;
                if (part->GetThinAxis() == 2 && part->placement.ObjectName.find("侧板") != std::string::npos &&
                    x >= 0.0 && x < width)
                    sum += part->placement.SizeX;
            }
        }
    }
    // A width of 2000 with fixed spaces of 500 and 600 and three side boards of 18 leaves 846. The
    // variable is written too, so that it agrees with the list.
    flexible->Width = placement.SizeX - sum;
    SetVarValue(flexible->NickName, flexible->Width);
}

int CComposeGroup::RebuildOptionList()
{
    // Widths restart at 0 here and stay so until UpdateSpaceWidths runs.
    SpaceList.clear();
    for (const TemplateVar& var : variables) {
        if (IsSpaceType(var.Type))
            SpaceList.push_back({var.NickName, 0.0, var.Type == "1" ? 1 : 0});
    }
    return static_cast<int>(SpaceList.size());
}

void CComposeGroup::RefreshSpaces()
{
    UpdateSpaceWidths();
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CGuiGroup* cabinet = AsGroup(Child(i));
        if (cabinet && cabinet->GoodsType != "移门")
            cabinet->UpdateWidths();
    }
}

void CComposeGroup::KeepUserSpace(std::string_view nick)
{
    // Reads SpaceList, so the list must already be built. Flexible or unknown names are ignored,
    // and a name is kept once.
    const bool fixedSpace = std::ranges::any_of(
        SpaceList, [nick](const ComposeSpace& space) { return space.Type == 0 && space.NickName == nick; });
    if (fixedSpace && !IsUserSpace(nick))
        userSpaces.emplace_back(nick);
}

bool CComposeGroup::IsUserSpace(std::string_view nick) const
{
    return std::ranges::find(userSpaces, nick) != userSpaces.end();
}

// Makes the named space flexible and the others fixed. A name that matches no space leaves them
// all fixed.
void CComposeGroup::SelectOption(std::string_view name)
{
    for (TemplateVar& var : variables) {
        if (IsSpaceType(var.Type))
            var.Type = var.NickName == name ? "1" : "0";
    }
    RebuildOptionList();
}

}  // namespace lib3d
