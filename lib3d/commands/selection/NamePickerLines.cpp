// The name picker's lines: the node list folded into the objects a designer placed.
#include "lib3d/commands/selection/NamePickerLines.h"

#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/scene/NodeListName.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

// What the room builds round its walls and openings by itself: none of it was placed.
bool IsRoomsOwnMaking(int kind)
{
    switch (kind) {
    case NodeKindCeiling:
    case NodeKindSkirting:
    case NodeKindCrownLine:
    case NodeKindOpeningFace:
    case NodeKindSill:
    case NodeKindDoorCasing:
    case NodeKindWindowCasing:
        return true;
    default:
        return false;
    }
}

}  // namespace

int NamePickerLines::LineOf(const irr::scene::ISceneNode* node) const
{
    const auto found = lineOfNode.find(node);
    return found == lineOfNode.end() ? -1 : found->second;
}

NamePickerLines ListNamePickerLines(const NodeArray& nodeList, const CabinetRealiser& cabinets)
{
    NamePickerLines lines;
    // An object is its plan name; a cabinet's boards stand each on their own line, since a board
    // behind the doors (a drawer, a shelf) is picked and deleted by its name here alone.
    std::unordered_map<std::string, int> planLines;
    for (std::size_t slot = 0; slot < nodeList.size(); ++slot) {
        irr::scene::ISceneNode* node = nodeList[slot];
        const auto addLine = [&](std::string name) {
            const int line = static_cast<int>(lines.nodes.size());
            lines.nodes.push_back(node);
            lines.names.push_back(std::move(name));
            lines.places.push_back(slot);
            return line;
        };
        int line = -1;
        if (cabinets.FindCabinetGroupOfNode(node)) {
            line = addLine(NodeListName(*node));
        } else if (std::string planName = quvavr::GetNodeText(node, "Qv2dName"); !planName.empty()) {
            const auto [at, added] = planLines.try_emplace(std::move(planName), -1);
            if (added)
                at->second = addLine(NodeListName(*node));
            line = at->second;
        } else if (!IsRoomsOwnMaking(quvavr::GetNodeKind(node))) {
            line = addLine(NodeListName(*node));
        }
        if (line >= 0)
            lines.lineOfNode.emplace(node, line);
    }
    return lines;
}

void PutLinesInOrder(NodeArray& nodeList, const NamePickerLines& lines)
{
    for (std::size_t line = 0; line < lines.nodes.size() && line < lines.places.size(); ++line) {
        if (lines.places[line] < nodeList.size())
            nodeList[lines.places[line]] = lines.nodes[line];
    }
}

}  // namespace lib3d
