// The one fade picture every light band is drawn with: opaque white at the top, fading row by
// row to transparent at the bottom.
#pragma once

#include <ITexture.h>
#include <IVideoDriver.h>

#include <cstdint>

namespace lib3d {

inline constexpr irr::u32 kLightBandTextureWidth = 500;
inline constexpr irr::u32 kLightBandTextureRows = 50;

// The byte that fills alpha, red, green and blue of row `row`: 255 at the top fading to 0.
[[nodiscard]] std::uint8_t LightBandRowValue(irr::u32 row, irr::u32 rows = kLightBandTextureRows);

// Fills locked 32-bit pixels row by row with LightBandRowValue; `pitch` is the row's bytes.
void FillLightBandPixels(void* pixels, irr::u32 pitch, irr::u32 rows);

// `GetLightBandTexture`: the "LightDai" texture (500 x 50, A8R8G8B8, no mip maps), made on
// first use and kept in `cache`; a texture of another format is used unfilled.
[[nodiscard]] irr::video::ITexture* GetLightBandTexture(irr::video::IVideoDriver& driver,
                                                       irr::video::ITexture*& cache);

}  // namespace lib3d
