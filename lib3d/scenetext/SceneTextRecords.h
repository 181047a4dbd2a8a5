// Single records of the scene text: a light, a camera and a node's state record, and the tests
// the scene writers share. Records are "key=value" pairs joined by "&", without a leading "!";
// horizontal positions in plan units of 20 mm, heights in mm.
#pragma once

#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneLights.h"

#include <ICameraSceneNode.h>
#include <ISceneNode.h>

#include <string>
#include <string_view>

namespace quvavr {
class EngineDevice;
}

namespace lib3d {

// The node's identity in the texts: its id in the engine's node registry (given on first use,
// fixed while the node lives). 0 without an engine.
[[nodiscard]] int SceneNodeIdentity(quvavr::EngineDevice* engine, irr::scene::ISceneNode* node);

// `BuildLightRecord`: "name=light", then "parent" (index in nodeList of the node carrying the
// light, when listed), "NodeID" (that node's identity, when the light hangs on a node), "qv2dname"
// (when the light has a plan name), "type", the colours "color", "SpecularColor", "AmbientColor"
// (signed decimal of 0xAARRGGBB, channels clamped to 0..1 and cut to 0..255), "Radius", "Theta",
// "Phi", the position relative to the parent "xpos", "ypos", "zpos" and the direction "xd",
// "yd", "zd" (all "%.2f"), and the flags "off", "OutSide", "CastShadows" ("1" or "0").
// CreateLightFromRecord reads it back.
[[nodiscard]] std::string BuildLightRecord(const SceneDocument& document, quvavr::EngineDevice* engine,
                                           const SceneLight& light);

// `BuildCameraRecord`: "name=camera", "type" (1 for the document's top-view camera), "active"
// (1 for the scene manager's active camera), "camname", "fov" (radians), the position "xpos",
// "ypos", "zpos" and target "xpost", "ypost", "zpost" (all "%.2f"), and "info" (the camera's Info
// packed, protocol::PackProductRecord) when it has one.
[[nodiscard]] std::string BuildCameraRecord(const SceneDocument& document, irr::scene::ICameraSceneNode& camera);

// `BuildBoolWallRecord`: the node state record kept while the host rebuilds the scene:
// "NodeID", "qv2dname" (always, empty without a plan name), "boolname" (the whole name of a wall
// whose name holds "-bool" after its first character), "side" (a wall with a geometry record)
// and "smaterial" (the node material summary).
[[nodiscard]] std::string BuildBoolWallRecord(const SceneDocument& document, quvavr::EngineDevice* engine,
                                              irr::scene::ISceneNode& node);

// `IsBuiltMeshNode`: the node's geometry was made by the library and travels inline in the
// scene text. False for engine id 3 and for the standard end, foot and line models; true for the
// structure list, the kinds 3, 5, 6, 7 and above 10, and the names of polylines, surround
// ceilings, sills, edge strips and wall tops.
[[nodiscard]] bool IsBuiltMeshNode(const SceneDocument& document, const irr::scene::ISceneNode& node);

// `TextAfterLastSlash`: the part after the last "/", "" when the text holds none.
[[nodiscard]] std::string TextAfterLastSlash(std::string_view text);

}  // namespace lib3d
