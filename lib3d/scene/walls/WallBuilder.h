// Meshed walls: the wall record the builders take (`WallParams`), one wall piece with its
// openings cut out (`BuildWallSegment`), and the wall with its band pieces and the faces that
// line its openings (`BuildWall`). A wall is built in its own frame (x along the wall from its
// centre, y up from its foot, the face at z = 0 facing -z, towards the room) and then placed
// at (x, base elevation, z) turned by its rotation about y.
#pragma once

#include "lib3d/scene/SceneBuild.h"

#include <ISceneNode.h>

#include <cstdint>
#include <string>

namespace lib3d {

// Lengths in scene units (100 mm), the rotation in degrees. The comments name the wall
// record's keys.
struct WallParams {
    float x = 0.0f;              // a point of the wall's centre line
    float z = 0.0f;
    float baseElevation = 0.0f;  // y of the wall's foot
    float length = 0.0f;
    float thickness = 0.0f;      // depth of the opening faces
    float height = 0.0f;
    float rotation = 0.0f;
    std::uint32_t colour = 0;    // "wbmpc", for SetMeshColour; used when there is no texture
    std::string texture;         // "wbitmap"
    std::string bandTexture;     // "ybitmap"
    std::string upperTexture;    // "ubitmap"
    float tileWidth = 6.0f;      // "wbmpw"; a tile size of 0 stretches the texture once
    float tileHeight = 6.0f;     // "wbmpl"
    int skirtingFlag = 0;        // "tjxian"
    int crownLineFlag = 0;       // "thxian"
    int bandFlag = 0;            // "yaoxian"
    int boolwall = 0;            // "boolwall": 1 and 2 mark pieces cut by an opening
    float fullHeight = 0.0f;     // "wheight": the whole wall a piece belongs to
    float bandHeight = 0.0f;     // "yaoh"
    float bandBottom = 0.0f;     // "yaoz"
    std::string holeList;        // "holedata", a WallHoleText
};

// Colour of a band piece built without a band texture.
inline constexpr std::uint32_t kWallBandColour = 0x00FFFF;

// `BuildWallSegment`: the wall's face with the openings that ParseWallHoles reads (bottoms
// less `bottomOffset`) cut out, as a node of kind 3 listed in nodeList and structureList and
// named "墙" with the list's count, textured or coloured, with the wallmat material of GsetData
// and the emissive WallLightColour. Its WallGeometryRecord (length, height, side, openings,
// hole list) joins the document's wallRecordList. Null, and nothing listed, when the face
// cannot be meshed.
irr::scene::ISceneNode* BuildWallSegment(SceneBuild& context, WallParams wall, int side,
                                         float bottomOffset);

// `BuildWall`: tile sizes from GsetData's wbmpw / wbmpl when given; with a band inside the wall
// first the band piece and the piece above it, then the main piece below the band; for side 1
// a face of kind 7 ("洞口面" and the count) lining each opening through the wall's thickness,
// listed in nodeList only. Returns the main piece, or null when it could not be meshed (band
// pieces built before stay).
irr::scene::ISceneNode* BuildWall(SceneBuild& context, WallParams wall, int side);

// `FaceTurn`: the rotation (degrees) that lays a wall face along a-b (scene points) facing away
// from `other`, a point of the wall's other face; `fallback` when there is no other side to
// face away from.
[[nodiscard]] float FaceTurn(const irr::core::vector3df& a, const irr::core::vector3df& b,
                             const irr::core::vector3df& other, float fallback);

}  // namespace lib3d
