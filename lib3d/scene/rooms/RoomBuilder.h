// Rooms of the scene description: the floor and flat ceiling of a room record with their looks
// and texts, the ceiling's grid lights, the first room's cameras, and the extras that hang on
// a room outline (structural slabs, ceiling edge strip, surround ceiling with trough and
// downlights, top cornice). Plan texts in plan units of 20 mm, heights and tiles in mm.
#pragma once

#include "lib3d/scene/SceneBuild.h"

#include <ISceneNode.h>

#include <string>
#include <string_view>

namespace lib3d {

// The scene description's settings that reach room records (scene units where lengths).
struct RoomRecordSettings {
    int slabBelowState = 0;  // "JiFangBottomState": 1 adds the slab under a raised floor
    int slabAboveState = 0;  // "JiFangTopState": 1 adds the slab over a suspended ceiling
    std::string edgeFile;    // "EdgeFile": section of the ceiling edge strip, "" for a plain strip
    float edgeWidth = 1.0f;  // "EdgeWidth", "EdgeHeight": the edge section's size
    float edgeHeight = 1.0f;
};

// A room record ("地面"): drops a room of |area| up to 1, builds the extras the settings and
// the record ask for, then the room itself (BuildRoomFromRecord) from the same record.
void BuildRoomRecord(SceneBuild& context, const RoomRecordSettings& settings, std::string_view record);

// `BuildRoomFromRecord`: the floor (kind 1, "Qv2dName", ObjData "area=..&plength=..&pline=..
// &roomname=..", Info with the same area and perimeter), the ceiling ("顶面" + count, kind 2)
// when the record has `topzpos` and the scene mode is not 3, both surfaces recorded for the
// exporters, and the main and top cameras when the controller has none. The scene's "GsetData"
// record, when it has a value, overrides the record's tile sizes, pictures, colours and texts.
// Nothing is built when the floor mesh cannot be made; the floor stays when the ceiling's
// cannot.
void BuildRoomFromRecord(SceneBuild& context, std::string_view record);

// The floor texture rotation (`floorTextureRotation`): the scene's "GsetData" "fbmpr" when it
// has one, else the record's unless it is "NaN" or "undefined", else 0; degrees.
[[nodiscard]] float FloorTextureRotationOf(std::string_view globalSettingsText, std::string_view record);

// `BuildGridCeilingLights`: lights (CeilLight "0") or fixture models with lights ("1") in a grid
// over the ceiling's world box, by the "GceilData" sizes and gaps; the main light goes off when
// any is made. Returns the number of lights; 0 without "CeilLight" or with a grid of no pitch.
int BuildGridCeilingLights(SceneBuild& context, irr::scene::ISceneNode* ceiling);

}  // namespace lib3d
