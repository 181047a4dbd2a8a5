// The cabinet command that drops a function part template under the cursor: into the cabinet
// that was hit, or, over anything else, as a cabinet of its own.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/commands/cabinet/FunctionPartInsertion.h"
#include "lib3d/cabinet/realise/WardrobeTemplates.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

// 5174: the drop point lies 10 mm off the hit face, inside the bay that was looked into.
std::optional<CommandEnd> InsertFunctionPartCommand(CabinetCommandContext& c, CabinetPick& pick,
                                                    const std::string& text)
{
    CabinetRealiser& realiser = c.cabinet.Realiser();
    CGuiGroup* target = realiser.FindCabinetGroupOfNode(pick.node);
    if (target && dynamic_cast<CComposeGroup*>(target->parent)) {
        const FunctionPartDrop drop{pick.hit, pick.hit + irr::core::vector3df(pick.normal).normalize() * 0.1f,
                                    pick.node};
        return InsertCabinetPart(c, *target, text, drop) ? CommandEnd::Frame : CommandEnd::Refused;
    }
    const std::string type = PeekSingleGroupType(text);
    const bool onWall = quvavr::GetNodeKind(pick.node) == NodeKindWall;
    bool placed = false;
    if (type == "模型")
        placed = DropTemplateAsComposition(realiser, onWall ? pick.node : nullptr, text, pick.hit, c.dropOption5014);
    else if (onWall && (type == "侧饰柱" || type == "楣板" || type == "墙板"))
        placed = DropTemplateAsComposition(realiser, pick.node, text, pick.hit, c.dropOption5014);
    else
        return CommandEnd::Refused;
    return placed ? CommandEnd::NoFrame : CommandEnd::Refused;
}

}  // namespace

std::span<const CabinetCommandRow> FunctionPartCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandInsertFunctionPart, OnPickedNode<InsertFunctionPartCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
