// The ceilings that are not flat room ceilings: the stepped surround ceiling along the room's
// edge (环绕吊顶, optionally with a light trough), the section ceiling swept from a section file
// along an outline (optionally with a light band), and the shaped slab ceiling of circular
// ceilings. Points are scene units; record texts are plan records (Part of the scene text).
#pragma once

#include "lib3d/records/ListParsers.h"
#include "lib3d/scene/rooms/CeilingShapes.h"
#include "lib3d/scene/SceneBuild.h"

#include <ISceneNode.h>

#include <string_view>

namespace lib3d {

// The surround ceiling `thickness` thick and `depth` deep from the outline (the depth's sign
// chooses the side), its top at `top`: a white node ("环绕吊顶" + count, kind 2, engine id -1)
// whose Info and ObjData keep depth, thickness and outline for the band builder. With the
// trough, a step 150 mm nearer the outline holds a light band (LightBandColour) and a cornice
// from "\thshape.xml".
irr::scene::ISceneNode* BuildSurroundCeiling(SceneBuild& context, const PointList& points, float top,
                                             float thickness, float depth, bool withTrough);

// The section ceiling of a polyline or circular-ceiling record: the cornice of `sectfile` sized
// `sectw` x `secth` at `zpos` + `secth`, textured with the section's ".bmp" picture when there is
// one. With `light` "1" a band follows: along the whole node for mode -1, else as a trough on
// side `mode` (with a baffle unless `type` is "3"), its width and height set by the section's
// `lightx` and `lighty`. Null when the section cannot be read.
irr::scene::ISceneNode* BuildSectionCeiling(SceneBuild& context, std::string_view record, int mode);

// The slab ceiling of the record's outline scaled to its width and length and placed at its
// position; null (nothing added) for an outline under 1 square scene unit. The caller names,
// colours and lists it.
irr::scene::ISceneNode* BuildShapedCeiling(SceneBuild& context, CeilingShapeRecord record);

}  // namespace lib3d
