// The room shell: planes, walls, main light and cameras of a room given by its size.
#include "lib3d/scene/walls/RoomShell.h"

#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/walls/ModelWall.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "lib3d/scene/walls/WallBuilder.h"
#include "quvavr/NodeFields.h"

#include <irrMath.h>

#include <string>

namespace lib3d {
namespace {

using irr::core::vector3df;

// The plane models are 100 units square.
constexpr float kPlaneModelSize = 100.0f;

// Main camera: eye height above the floor and distance from the front wall.
constexpr float kMainCameraHeight = 15.0f;
// Keeps the eye inside the room: with a length of 60 the camera stands 25 from the centre, 5 short
// of the front wall.
constexpr float kMainCameraWallDistance = 5.0f;
constexpr float kShellTopCameraHeight = 500.0f;

// A plain substring search: either word anywhere in the text counts, and an empty text means no
// lamp, so the main light is added.
bool HasCeilingLamp(std::string_view sceneText)
{
    return sceneText.find("吊灯") != std::string_view::npos || sceneText.find("顶灯") != std::string_view::npos;
}

// The plane model faces up, so it is turned 180 degrees about x to look down into the room.
void AddCeiling(SceneBuild& context, const RoomParamsRecord& room, RoomShellNodes& nodes)
{
    // Stored before the model is loaded, so the position is valid even when `ceilingNode` stays
    // null.
    nodes.ceilingPosition = {room.centreX, room.baseElevation + room.height, room.centreZ};
    irr::scene::ISceneNode* ceiling =
        AddRoomShellPiece(context, context.moduleFolder + std::string(kCeilingModelFile), room.width, room.length,
                          nodes.ceilingPosition, {180.0f, room.rotation, 0.0f}, room.textureTileWidth,
                          room.textureTileLength);
    if (!ceiling)
        return;
    ceiling->setName("顶面");
    if (!room.ceilingTexture.empty())
        SetTextureOnAllSlots(ceiling, room.ceilingTexture);
    else
        SetMeshColour(ceiling, room.ceilingColour);
    quvavr::SetNodeKind(ceiling, NodeKindCeiling);
    AddToNodeList(context.document.nodeList, ceiling);
    nodes.ceilingNode = ceiling;
}

// Unlike the ceiling, a floor without a texture gets no colour and keeps the material of its
// model.
void AddFloor(SceneBuild& context, const RoomParamsRecord& room, RoomShellNodes& nodes)
{
    irr::scene::ISceneNode* floor =
        AddRoomShellPiece(context, context.moduleFolder + std::string(kFloorModelFile), room.width, room.length,
                          {room.centreX, room.baseElevation, room.centreZ}, {0.0f, room.rotation, 0.0f},
                          room.textureTileWidth, room.textureTileLength);
    if (!floor)
        return;
    floor->setName("地面");
    if (!room.floorTexture.empty())
        SetTextureOnAllSlots(floor, room.floorTexture);
    // Done after the texture; the emissive colour and the reflection go to the first material
    // alone.
    if (const auto materials = quvavr::NodeMaterials(floor); !materials.empty()) {
        materials[0].EmissiveColor = irr::video::SColor(kFloorEmissive);
        materials[0].Reflection = room.floorReflection;
    }
    quvavr::SetNodeKind(floor, NodeKindFloor);
    AddToNodeList(context.document.nodeList, floor);
    nodes.floorNode = floor;
}

// Puts one wall on each edge of the room, centred on that edge. The room's centre is also the
// centre of the layout, so each wall lies half a side away from it.
void AddWalls(SceneBuild& context, const RoomParamsRecord& room)
{
    // Collects what the four walls have in common; position, length and turn differ. Band, holes
    // and boolwall keep their defaults from WallParams.
    auto wallAt = [&room](float x, float z, float length, float rotation) {
        WallParams wall;
        wall.x = x;
        wall.z = z;
        wall.baseElevation = room.baseElevation;
        wall.length = length;
        wall.thickness = room.wallThickness;
        wall.height = room.height;
        wall.rotation = rotation;
        wall.colour = room.wallColour;
        wall.texture = room.wallTexture;
        // Zero tiles stretch the picture once over the wall, unless the "wbmpw" and "wbmpl"
        // settings give sizes later.
        wall.tileWidth = 0.0f;
        wall.tileHeight = 0.0f;
        wall.skirtingFlag = room.skirtingFlag;
        wall.crownLineFlag = room.crownLineFlag;
        return wall;
    };
    // Replaces the counted name given by the wall builder; a wall that could not be built is null
    // and is passed over.
    auto name = [](irr::scene::ISceneNode* wall, const char* text) {
        if (wall)
            wall->setName(text);
    };
    // A room turned by a quarter has its width along z; the walls keep their turns.
    const bool quarterTurn = room.rotation == 90.0f || room.rotation == 270.0f;
    // A room 40 wide and 60 long turned by 90 degrees takes 60 along x and 40 along z. The
    // comparison is exact, so only 90 and 270 swap the sides.
    const float alongX = quarterTurn ? room.length : room.width;
    const float alongZ = quarterTurn ? room.width : room.length;
    const float x = room.centreX;
    const float z = room.centreZ;

    // The back wall lies at the lower z and the front wall at the higher; the left wall is on the
    // +x side, as seen from the main camera looking towards -z.
    name(BuildWall(context, wallAt(x, z - alongZ / 2.0f, alongX, 180.0f), 1), "后墙");
    const WallParams front = wallAt(x, z + alongZ / 2.0f, alongX, 0.0f);
    // The model wall also adds the skirting and crown line the room asks for; BuildWall does not
    // read those flags.
    name(quarterTurn ? BuildWall(context, front, 1) : BuildModelWall(context, front), "前墙");
    name(BuildWall(context, wallAt(x + alongX / 2.0f, z, alongZ, 90.0f), 1), "左墙");
    name(BuildWall(context, wallAt(x - alongX / 2.0f, z, alongZ, 270.0f), 1), "右墙");
}

// The light hangs in the middle of the room at half its height: 14 above the floor in a room 28
// high. With a ceiling lamp in the scene text, `mainLight` stays null.
void AddMainLight(SceneBuild& context, const RoomParamsRecord& room, const RoomShellSettings& settings,
                  RoomShellNodes& nodes)
{
    if (HasCeilingLamp(settings.sceneText))
        return;
    const float half = room.height / 2.0f;
    irr::scene::ILightSceneNode* light =
        AddLightNode(context.scene, context.document.lights, nullptr, {room.centreX, room.baseElevation + half, room.centreZ},
                     MainLightColour, half, "主光源");
    // The record is changed first and refreshed afterwards, so that the refresh works from the new
    // shadow value.
    if (SceneLight* entry = FindSceneLight(context.document.lights, light)) {
        entry->record.CastShadows = 0;
        RefreshSceneLight(*entry);
    }
    nodes.mainLight = light;
}

void AddCameras(SceneBuild& context, const RoomParamsRecord& room, const RoomShellSettings& settings,
                RoomShellNodes& nodes)
{
    const float x = room.centreX;
    const float y = room.baseElevation;
    const float z = room.centreZ;
    const float eyeHeight = y + kMainCameraHeight;
    // Eye and target share one height, which keeps the view level along -z.
    nodes.mainCamera = CreateCameraNode(context.scene, {x, eyeHeight, z + room.length / 2.0f - kMainCameraWallDistance},
                                        {x, eyeHeight, z});
    nodes.topCamera = CreateCameraNode(context.scene, {x, y + kShellTopCameraHeight, z}, {x, y, z});
    if (nodes.mainCamera) {
        nodes.mainCamera->setName("camra");
        // The setting is in degrees while setFOV takes radians: 100 becomes about 1.745.
        nodes.mainCamera->setFOV(irr::core::PI * settings.cameraFov / 180.0f);
        // Done once both cameras exist, so that creating the top camera cannot leave that one
        // active.
        context.scene.setActiveCamera(nodes.mainCamera);
    }
    if (nodes.topCamera)
        nodes.topCamera->setName("topcamera");
}

}  // namespace

// Shared by ceiling and floor. It adds the node to structureList only; name, kind and the entry in
// nodeList are left to the caller, which must test for null first.
irr::scene::ISceneNode* AddRoomShellPiece(SceneBuild& context, std::string_view path, float sizeX, float sizeZ,
                                          const vector3df& position, const vector3df& rotation, float tileWidth,
                                          float tileLength)
{
    irr::scene::ISceneNode* node = context.services.LoadModel(path);
    if (!node)
        return nullptr;
    node->setID(3);
    // The plane is flat, so y stays 1; a room 40 wide gives an x scale of 0.4.
    node->setScale({sizeX / kPlaneModelSize, 1.0f, sizeZ / kPlaneModelSize});
    node->setPosition(position);
    node->setRotation(rotation);
    // Both sizes must be above 0 because both are divisors; a side of 40 with tiles of 8 repeats
    // the picture 5 times.
    if (tileWidth > 0.0f && tileLength > 0.0f)
        SetMaterialTextureScale(node, 0, sizeX / tileWidth, sizeZ / tileLength);
    // Each call moves the selection, so after both planes are loaded the floor is the selected
    // one, not the ceiling.
    context.services.SelectNode(node);
    context.document.structureList.push_back(node);
    return node;
}

// The steps do not depend on each other's success: a plane that fails to load leaves its pointer
// null and the rest of the room is still built.
RoomShellNodes BuildRoomShell(SceneBuild& context, RoomParamsRecord room, const RoomShellSettings& settings)
{
    RoomShellNodes nodes;
    AddCeiling(context, room, nodes);
    AddFloor(context, room, nodes);
    AddWalls(context, room);
    AddMainLight(context, room, settings, nodes);
    AddCameras(context, room, settings, nodes);
    return nodes;
}

}  // namespace lib3d
