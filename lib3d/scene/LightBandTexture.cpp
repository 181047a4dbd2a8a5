// The light bands' fade picture.
#include "lib3d/scene/LightBandTexture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace lib3d {

// Computes a vertical fade and keeps it in one texture behind the caller's cache pointer.
// GetLightBandTexture creates the texture while the cache is null, locks it and lets
// FillLightBandPixels write it row by row with the values made here. Fewer than two rows give 255,
// which also keeps the division below from a zero divisor.
std::uint8_t LightBandRowValue(irr::u32 row, irr::u32 rows)
{
    if (rows < 2)
        return 255;
    // With 50 rows, row 10 gives 255 - 2550 / 49 = 202.96, cut to 202; a row past the end clamps
    // to 0.
    const float value = 255.0f - static_cast<float>(row) * 255.0f / static_cast<float>(rows - 1);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

void FillLightBandPixels(void* pixels, irr::u32 pitch, irr::u32 rows)
{
    auto* bytes = static_cast<unsigned char*>(pixels);
    const irr::u32 perRow = pitch / 4;
    for (irr::u32 r = 0; r < rows; ++r) {
        const std::uint32_t v = LightBandRowValue(r, rows);
        // The multiplication repeats the byte four times: 0x80 becomes 0x80808080.
        const std::uint32_t pixel = v * 0x01010101u;
        for (irr::u32 x = 0; x < perRow; ++x)
            std::memcpy(bytes + std::size_t(r) * pitch + std::size_t(x) * 4, &pixel, 4);
    }
}

irr::video::ITexture* GetLightBandTexture(irr::video::IVideoDriver& driver, irr::video::ITexture*& cache)
{
    if (cache)
        return cache;
    // One picture stretched over every band: mip maps would only blur its fade.
    driver.setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    cache = driver.addTexture({kLightBandTextureWidth, kLightBandTextureRows}, "LightDai", irr::video::ECF_A8R8G8B8);
    driver.setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, true);
    if (cache && cache->getColorFormat() == irr::video::ECF_A8R8G8B8) {
        if (void* pixels = cache->lock()) {
            FillLightBandPixels(pixels, cache->getPitch(), cache->getSize().Height);
            cache->unlock();
        }
    }
    return cache;
}

}  // namespace lib3d
