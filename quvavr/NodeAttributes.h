// What the system keeps on a scene node beside Irrlicht's state.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace quvavr {

struct NodeAttributes {
    int kind = 0;                 // SceneNodeKind
    int flip = 0;                 // non-zero: a mesh node is drawn and picked mirrored in x
    std::uint8_t selected = 0;    // drawn as a highlight
    std::uint8_t simplified = 0;  // the node draws simplified
    // Attribute texts by key (`Info`, `Qv2dName`, `ObjData`, `VemoNum`, `PartsName`).
    std::map<std::string, std::string, std::less<>> texts;
};

}  // namespace quvavr
