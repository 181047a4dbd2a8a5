// The scene description walk: a plan's `SceneDescriptionText` read record by record, the
// scene-wide settings applied, each object record handed to the builder of its kind. The walk
// works on the three build contexts of the controller (walls, rooms, nodes), which the caller
// fills from one place; services above the scene layer come in as functions.
#pragma once

#include "lib3d/scene/NodeBuildScene.h"
#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scene/RoomBuilder.h"
#include "lib3d/scene/SceneBuildContext.h"
#include "lib3d/scene/WallBuildContext.h"

#include <cstdint>
#include <functional>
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
    std::string info;      // "info" with its "," turned into "&"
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

struct SceneDescriptionServices {
    // Posts a host event text ("command=LoadProgress&Percent=..").
    std::function<void(std::string text)> postHostCommand;
    // `ResolveModelFile`: the existing file found for a name, or "".
    std::function<std::string(std::string_view name)> resolveModelFile;
    // The cabinet entry for compositions ("整体衣柜"); empty: nothing is built for them.
    std::function<void(const DescriptionRecord& record)> buildComposition;
    // `FindFloorUnderPoint` for section ceilings over a whole floor; empty: no floor.
    std::function<irr::scene::ISceneNode*(const irr::core::vector3df& point)> findFloorUnderPoint;
    // `CreateOpeningCasing`: the casing round a door or window node from the section file, the
    // frame width in scene units; null or empty: no casing.
    std::function<irr::scene::ISceneNode*(irr::scene::ISceneNode& opening, std::string_view sectionFile, float frameWidth)>
        createOpeningCasing;
    // `CreateCasingNode` for an opening without a model: a door casing (open at the floor) for
    // an opening `width` by `height`, its section `casingWidth` by `sectionHeight`, at the origin
    // and not listed; null or empty: no casing.
    std::function<irr::scene::ISceneNode*(std::string_view sectionFile, float width, float height, float casingWidth,
                                          float sectionHeight)>
        createCasingNode;
};

struct SceneDescriptionBuild {
    WallBuildContext& walls;
    SceneBuildContext& rooms;
    NodeBuildScene& nodes;
    SceneDescriptionServices services{};
    DescriptionSettings settings{};
    // The scene's node groups: "GroupArray" appends its groups, "groupid" counts positions in
    // it. Null: groups are read but not kept.
    NodeGroupList* nodeGroups = nullptr;
};

// `BuildSceneFromDescription` without the final passes: the progress event before every
// record (floor(i * 100 / n)), the settings of each record, then its object by kind, and 100
// after the last (none for an empty text). The rooms' name-change list and the stored
// "GsetData"/"GceilData" texts start empty.
void WalkSceneDescription(SceneDescriptionBuild& build, std::string_view text);

// The common keys of a record (the kind, names, info and the placement in scene units).
[[nodiscard]] DescriptionRecord ReadDescriptionRecord(std::string_view text, std::string_view moduleFolder);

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
