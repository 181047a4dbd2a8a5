// The system's light record and its 224-byte form in the binary scene files.
#pragma once

#include <SColor.h>
#include <irrTypes.h>
#include <vector3d.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lib3d {

// A light as the library keeps it; a new record (and every slot a light array grows by) holds
// the defaults below. Theta and Phi are the inner and outer cone angles in radians.
struct SLight {
    irr::video::SColorf AmbientColor{0.0f, 0.0f, 0.0f, 1.0f};
    irr::video::SColorf DiffuseColor{1.0f, 1.0f, 1.0f, 1.0f};  // record key "color"
    irr::video::SColorf SpecularColor{0.0f, 0.0f, 0.0f, 1.0f};
    irr::core::vector3df Position{0.0f, 0.0f, 0.0f};
    irr::f32 Radius = 100.0f;
    irr::u8 CastShadows = 1;
    irr::u8 Off = 0;      // record key "off"
    irr::u8 OutSide = 0;
    irr::s32 Type = 1;    // record key "type"
    irr::core::vector3df Direction{0.0f, -1.0f, 0.0f};
    irr::f32 Theta = 0.5f;
    irr::f32 Phi = 1.5f;
    std::string Name;          // UTF-8; the file holds at most 127 bytes of its GBK form
    irr::s32 ParentIndex = -1; // index in the node list of the node carrying the light, -1 none
};

inline constexpr std::size_t LightRecordFileSize = 224;

// The record's file form, field by field, little-endian: colours at 0, 16 and 32 (r, g, b, a),
// position at 48, radius 60, the bytes CastShadows, Off, OutSide at 64..66 (67 is 0), type 68,
// direction 72, Theta 84, Phi 88, the zero-terminated GBK name in 128 bytes at 92, parent 220.
[[nodiscard]] std::string WriteLightRecord(const SLight& light);

// Reads the first LightRecordFileSize bytes; nothing when fewer are given. A name that is not
// valid GBK keeps the part before the first bad byte.
[[nodiscard]] std::optional<SLight> ReadLightRecord(std::string_view bytes);

}  // namespace lib3d
