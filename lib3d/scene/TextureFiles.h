// Loading picture files as textures of the engine's driver.
#pragma once

#include <IVideoDriver.h>

#include <string_view>

namespace lib3d {

// The driver's texture for a picture file, or null. The texture is named by the path as given
// and the driver keeps it under that name, so the same file loads once however its path is
// spelt; a file whose path differs from a held one only in case loads as a texture of its own
// (the driver compares names without case: the two share a name there). A ".tga" file (its
// own extension, any case) is loaded as it is; any other picture only when it is 24-bit
// RGB, 32-bit RGB or 32-bit ARGB (a palette or grey picture gives null). Loading a non-.tga
// picture leaves the driver's "optimised for quality" texture flag switched on. Paths are the
// system's path texts.
[[nodiscard]] irr::video::ITexture* LoadTextureFile(irr::video::IVideoDriver& driver, std::string_view path);

// True for a ".tga" file (its own extension, any case; the file is not opened), else when
// the file opens as a picture of any pixel format.
[[nodiscard]] bool IsReadableImageFile(std::string_view path);

}  // namespace lib3d
