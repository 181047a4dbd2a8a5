// The scene description walk: a plan's `SceneDescriptionText` read record by record, the
// scene-wide settings applied, each object record handed to the builder of its kind. The walk
// works on one build context (its document, settings and services).
#pragma once

#include "lib3d/scene/rooms/RoomBuilder.h"
#include "lib3d/scene/SceneBuild.h"
#include "lib3d/scene/walls/WallEndPlaces.h"
#include "lib3d/scene/walk/LastSceneRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// `MatLightByLast` of the last description walk (0 from the start of each walk): the room shell
// built later keeps its wall's texture transform for the restore when it is 1.
extern int MatLightByLast;

// The scene-wide settings a description sets (defaults as at the start of a build).
struct DescriptionSettings {
    int matLightByLast = 0;                     // "MatLightByLast"
    int outLightState = 0;                      // "OutLightState"
    int spaceType = 0;                          // "SpaceType"
    std::optional<int> roomCount;               // "RoomCount"
    std::optional<int> sunLight;                // "SunLight"
    std::optional<std::string> scenePath;       // "qv3dfilepath", also when empty
    std::optional<std::string> packagePassword; // "QvpWord"
    std::optional<std::uint32_t> backgroundColour;  // "BackColor" of "GsetData"
    std::uint32_t modelEmissive = 0xaaaaaa;     // "Emissive" of "GsetData" (scene mode 3)
    std::vector<std::string> groupNames;        // "GroupArray", in order
    RoomRecordSettings rooms;                   // slab states and the ceiling edge section
};

// One object record with the keys common to all kinds, in scene units.
struct DescriptionRecord {
    std::string text;      // the whole record
    std::string name;      // "name"
    std::string kind;      // `ObjectKindName`: name up to its first "#"
    std::string planName;  // "qv2dname", else the whole name
    std::string oldName;   // "oldname"
    std::string info;      // "info" unpacked (protocol::UnpackProductRecord)
    std::string bitmap;    // "bitmap" ("\media\<b>.jpg" for a name without ".")
    float x = 0.0f;        // -0.2 * xpos
    float z = 0.0f;        // 0.2 * ypos
    float elevation = 0.0f;  // 0.01 * zpos
    float width = 0.0f;    // 0.2 * width
    float length = 0.0f;   // 0.2 * length
    float height = 0.0f;   // 0.01 * zheight
    float rotation = 0.0f; // rot + 180
    float rawRotation = 0.0f;  // rot
};

struct SceneDescriptionBuild {
    SceneBuild& target;
    DescriptionSettings settings{};
    WallEndPlaces wallEnds{};
    // The records of the scene the host left last, when it rebuilds that scene from its plan: a
    // piece no model file builds is made again of the meshes its record keeps. Null: none.
    const LastSceneRecordIndex* lastScene = nullptr;
};

// `BuildSceneFromDescription` without the final passes: the progress event before every
// record (floor(i * 100 / n)), the settings of each record, then its object by kind, and 100
// after the last (none for an empty text). The name-change list and the document's
// "GsetData"/"GceilData" texts start empty; "GroupArray" appends to the document's node groups.
// Compositions ("整体衣柜") go to the services, to be realised after the walk.
void WalkSceneDescription(SceneDescriptionBuild& build, std::string_view text);

// The common keys of a record (the kind, names, info and the placement in scene units).
[[nodiscard]] DescriptionRecord ReadDescriptionRecord(std::string_view text, std::string_view moduleFolder);

// The wardrobe of a "整体衣柜" record.
[[nodiscard]] CompositionRecord ReadCompositionRecord(const DescriptionRecord& record);

// The object builders the walk dispatches to.
void BuildPolylineObject(SceneDescriptionBuild& build, const DescriptionRecord& record);
void BuildCircularCeiling(SceneDescriptionBuild& build, const DescriptionRecord& record);
void BuildPolylineWall(SceneDescriptionBuild& build, const DescriptionRecord& record);
void BuildFreeWall(SceneDescriptionBuild& build, const DescriptionRecord& record);
void BuildPlanObject(SceneDescriptionBuild& build, const DescriptionRecord& record);
void BuildModelObject(SceneDescriptionBuild& build, const DescriptionRecord& record);

// `SetNodeTextureLayer`: the texture on layer 0 (the picture) or 1 (the light map) of every
// material of the node; other layers change nothing.
void SetNodeTextureLayer(irr::scene::ISceneNode* node, int layer, irr::video::ITexture* texture);

// A listed node named and tied to its plan object: "Qv2dName", and the old plan name into the
// rooms' name-change list when there is one.
void NamePlanNode(SceneDescriptionBuild& build, irr::scene::ISceneNode* node, const DescriptionRecord& record);

}  // namespace lib3d
