// What the system keeps on a scene node beside Irrlicht's state.
#pragma once

#include "quvavr/IrrPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <IMesh.h>
#include <IMeshBuffer.h>
#include <vector3d.h>

namespace quvavr {

// What a box or extrusion node was made from, so that it can be reshaped in place.
struct ShapeRecord {
    enum class Kind { Box, Extrusion };
    Kind kind = Kind::Box;
    // A box's size along the part's width, depth and height; an extrusion's sweep vector.
    irr::core::vector3df vector;
    std::vector<irr::core::vector3df> outline;  // an extrusion's profile, scene units
    int profileCount = 1;    // copies of the profile side by side
    int countDirection = 0;  // the copies' axis: 1 x, 2 y, 3 z of the part; other values x
    float offset = 0.0f;     // moves the profile along the copies' axis
    // The mesh last built from the record: a reshape that leaves the record as it was keeps a
    // mesh that nothing touched since.
    struct Build {
        IrrPtr<irr::scene::IMesh> mesh;  // held, so that a mesh put in its place is never taken for it
        irr::scene::IMeshBuffer* buffer = nullptr;  // the mesh's one buffer
        std::uint32_t vertexChange = 0;             // the buffer's change counts then
        std::uint32_t indexChange = 0;
    } built;
};

struct NodeAttributes {
    int kind = 0;                 // SceneNodeKind
    int flip = 0;                 // non-zero: a mesh node is drawn and picked mirrored in x
    std::uint8_t selected = 0;    // drawn as a highlight
    std::uint8_t simplified = 0;  // the node draws simplified
    // Attribute texts by key (`Info`, `Qv2dName`, `ObjData`, `VemoNum`, `PartsName`).
    std::map<std::string, std::string, std::less<>> texts;
    std::optional<ShapeRecord> shape;  // box and extrusion nodes only
};

}  // namespace quvavr
