// The objects a designer placed, one line each, as the name picker lists them: a wall built as two
// faces is one wall, a cabinet's boards are each a line of their own (the picker is how a board
// behind the doors is reached), and what the room builds round its walls (opening faces, wall
// tops and ends, skirtings, casings, the room's ceiling) no line at all.
#pragma once

#include "lib3d/mesh/NodeArray.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace lib3d {

class CabinetRealiser;

struct NamePickerLines {
    // Line by line: the node the line stands for (an object's first node in the node list), its
    // name, and where that node stands in the node list.
    NodeArray nodes;
    std::vector<std::string> names;
    std::vector<std::size_t> places;

    // The line of a node: its own, or that of the object it is part of; -1 for a node no line
    // stands for.
    [[nodiscard]] int LineOf(const irr::scene::ISceneNode* node) const;

    std::unordered_map<const irr::scene::ISceneNode*, int> lineOfNode;
};

// Every node of the node list is a line's own, folded into the line of its object (the same
// plan name), or left out as what the room makes by itself. Every line goes by the node's list
// name.
[[nodiscard]] NamePickerLines ListNamePickerLines(const NodeArray& nodeList, const CabinetRealiser& cabinets);

// The lines' nodes, which the picker may have put in another order, back into the node-list
// slots the lines held; every node no line stands for keeps its own slot.
void PutLinesInOrder(NodeArray& nodeList, const NamePickerLines& lines);

}  // namespace lib3d
