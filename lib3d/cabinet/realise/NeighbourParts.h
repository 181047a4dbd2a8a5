// The parts around a cabinet board, found by probes cast from its middle in the six directions
// of its cabinet: the nearest ones (for its production role) and those its faces butt against
// (for connectors, drilling and grooves).
#pragma once

#include <vector>

namespace lib3d {

class CCabinetPart;
class CabinetRealiser;

// `FindNeighbourParts`: the part of the nearest board, bar or sweep node up, down, left, right,
// behind and in front (null where none, or for a node of no part) among the cabinet's groups,
// other groups' sliding and hinged doors left out. The list is replaced and always holds six;
// the result is the number of directions that met a node.
int FindNeighbourParts(CabinetRealiser& realiser, const CCabinetPart& part, std::vector<CCabinetPart*>& parts);

// `FindJoinedParts`: the boards and bars of its own group and of the groups it joins that the
// part's faces touch within 0.1 mm, along the axes its thickness allows. Six entries in probe
// order (null where none) for a plain part; a corner part ("转角" after its first character)
// leaves out a horizontal probe whose hit is not on its face. The result is the number joined.
int FindJoinedParts(CabinetRealiser& realiser, const CCabinetPart& part, std::vector<CCabinetPart*>& parts);

}  // namespace lib3d
