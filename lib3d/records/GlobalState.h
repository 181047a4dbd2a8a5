// Library-wide state of the 3D library: the room record, default colours and texts, and the lists
// that several parts share. All of it lives for the whole time the library is loaded and is used
// on the caller's GUI thread only. Arrays of node pointers never own their nodes.
#pragma once

#include "lib3d/records/RecordText.h"

#include <SColor.h>
#include <position2d.h>
#include <rect.h>

#include <array>
#include <cstdint>
#include <string>

namespace lib3d {

// The room of the current scene. Lengths in scene units (100 mm), angles in degrees, colours
// 0xAARRGGBB. The room shell builder takes it by value.
struct RoomParamsRecord {
    float centreX = 0.0f;
    float centreZ = 0.0f;
    float baseElevation = 0.0f;  // height of the floor
    float width = 0.0f;          // along x
    float length = 0.0f;         // along z
    float height = 30.0f;
    float wallThickness = 1.2f;
    float rotation = 0.0f;       // about the vertical axis
    std::uint32_t wallColour = 0xFFFFFF;     // used when there is no wall texture
    std::uint32_t ceilingColour = 0xFFFFFF;  // used when there is no ceiling texture
    std::string wallTexture;
    std::string floorTexture;
    std::string ceilingTexture;
    // Texture repeats are computed only when both tile sizes are above 0.
    float textureTileWidth = 0.0f;
    float textureTileLength = 0.0f;
    int skirtingFlag = 0;   // handed to the walls of the room shell
    int crownLineFlag = 0;  // handed to the walls of the room shell
    float floorReflection = 0.0f;  // given to the floor's first material
};

extern RoomParamsRecord RoomParams;

// The default lamp colour: the room's main light and the lights that models carry.
inline const irr::video::SColorf MainLightColour(200.0f / 255.0f, 190.0f / 255.0f, 180.0f / 255.0f, 1.0f);

// Colour of light bands and surround ceilings; a scene command changes it.
extern std::uint32_t LightBandColour;

// Emissive colour of wall materials; "WallLight" grey level v in a scene sets it to v * 0x010101.
extern std::uint32_t WallLightColour;

// Set once the user ticked "不再在三维操作时提示" and closed the light-limit notice with OK, or
// by cabinet command 5173; kept for the process.
extern std::uint8_t LightLimitNoticeOff;

// On ("1" to cabinet command 5184): every new model is placed on the face under its drop point,
// not only on ceilings and polyline solids.
extern std::uint8_t PlaceOnFaceOption;

// The integer cabinet command 5193 keeps for the host; nothing in the library reads it.
extern int CabinetHostSetting;

// The hot areas of the view widget picture, in this order in ViewWidgetRects.
enum class ViewWidgetArea { Centre, Up, Down, Left, Right };

// The hot areas relative to the widget picture. A point is inside with its edges included
// (recti::isPointInside).
inline const std::array<irr::core::recti, 5> InitialViewWidgetRects{
    irr::core::recti(25, 25, 65, 65),  // centre
    irr::core::recti(35, 0, 55, 20),   // up
    irr::core::recti(35, 70, 55, 89),  // down
    irr::core::recti(0, 35, 20, 55),   // left
    irr::core::recti(70, 35, 89, 55),  // right
};

// Pixel position of the widget picture in the 3D window; device creation sets it and moves
// ViewWidgetRects by it into window pixels.
extern irr::core::position2di ViewWidgetPosition;
extern std::array<irr::core::recti, 5> ViewWidgetRects;

}  // namespace lib3d
