// The two picture types that Qt's image writer lacks: GIF, written with giflib, and Targa,
// written by Irrlicht's own TGA writer.
#pragma once

#include <QImage>

#include <filesystem>

namespace lib3d {

// The picture as a GIF of at most 256 colours (a picture of more is reduced, dithered, by Qt's
// conversion to an indexed picture) at the native path. False, and no complete file, when it could not be
// written.
[[nodiscard]] bool WriteGifPicture(const QImage& picture, const std::filesystem::path& file);

// The picture as a 32-bit Targa at the native path. False when it could not be written.
[[nodiscard]] bool WriteTgaPicture(const QImage& picture, const std::filesystem::path& file);

}  // namespace lib3d
