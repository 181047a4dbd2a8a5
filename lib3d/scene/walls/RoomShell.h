// The plain rectangular room of a scene given by its size (`BuildRoomShell`): ceiling and floor
// planes, four walls, a main light unless the scene has a ceiling lamp, and the main and top
// cameras.
#pragma once

#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/SceneBuild.h"

#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>
#include <ISceneNode.h>
#include <vector3d.h>

#include <string_view>

namespace lib3d {

// The plane models (100 units square in x and z, at y = 0, facing up) under the program folder.
inline constexpr std::string_view kCeilingModelFile = "\\media\\topplane.3ds";
inline constexpr std::string_view kFloorModelFile = "\\media\\floorplane.3ds";

// Emissive colour of the floor's first material.
inline constexpr irr::u32 kFloorEmissive = 0xFF141414;

// What the shell reads of the scene besides the room record.
struct RoomShellSettings {
    std::string_view sceneText;  // the host's scene text: a "吊灯" or "顶灯" in it means a ceiling lamp
    float cameraFov = 100.0f;    // degrees, the main camera's field of view (CameraFov)
};

// The nodes the controller keeps: ceilingNode, floorNode (also appended to
// floorList), mainLight, mainCamera, topCamera. A plane whose model cannot be loaded is null;
// mainLight is null when the scene has a ceiling lamp (the lamp's light is the main light).
struct RoomShellNodes {
    irr::scene::ISceneNode* ceilingNode = nullptr;
    irr::core::vector3df ceilingPosition{0, 0, 0};
    irr::scene::ISceneNode* floorNode = nullptr;
    irr::scene::ILightSceneNode* mainLight = nullptr;
    irr::scene::ICameraSceneNode* mainCamera = nullptr;
    irr::scene::ICameraSceneNode* topCamera = nullptr;
};

// `CSceneController::AddRoomShellPiece`: the model at `path` scaled to sizeX by sizeZ, placed
// and turned (degrees), with material 0's texture repeated over tiles of tileWidth by
// tileLength when both are above 0; listed in structureList and made the selection. Null when
// the model cannot be loaded.
irr::scene::ISceneNode* AddRoomShellPiece(SceneBuild& context, std::string_view path, float sizeX, float sizeZ,
                                          const irr::core::vector3df& position,
                                          const irr::core::vector3df& rotation, float tileWidth, float tileLength);

// `BuildRoomShell`: ceiling "顶面" (kind 2) and floor "地面" (kind 1) in nodeList, the walls
// "后墙", "前墙", "左墙", "右墙" (the front one a model wall unless the room stands turned
// by 90 or 270 degrees), the light "主光源" and the cameras "camra" (made the active camera)
// and "topcamera" (kind 9).
RoomShellNodes BuildRoomShell(SceneBuild& context, RoomParamsRecord room, const RoomShellSettings& settings);

}  // namespace lib3d
