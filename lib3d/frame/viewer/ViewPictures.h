// Pictures of the 3D window written to files, the encoder chosen by MIME type among those the
// image writer offers; GIF and Targa by writers of their own.
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>
#include <string_view>

namespace lib3d {

// `GetEncoderClsid`: the index, in the image writer's list of MIME types, of the one equal to
// `mime` (case-sensitive), its writer's format in `format`; -1 when none is (no writer here
// for "image/gif" or "image/tga").
int GetEncoderClsid(std::string_view mime, QByteArray& format);

// The MIME type a picture path asks for by its lower-cased extension: ".jpg", ".png", ".gif",
// ".tga", anything else "image/bmp".
[[nodiscard]] std::string PictureMimeType(std::string_view path);

// `SaveWindowImage`: the window's whole client area (its picture) written to the path (a path
// text of the system) with the encoder of `mime`, or as GIF or Targa for "image/gif" and
// "image/tga". Nothing without an encoder or a picture.
// False when nothing was written.
bool SaveWindowImage(const QImage& clientArea, std::string_view path, std::string_view mime);

// `SaveWindowThumbnail`: the same less `margin` pixels at the left and the right; the whole
// area for a margin of 0 or less.
bool SaveWindowThumbnail(const QImage& clientArea, std::string_view path, std::string_view mime, int margin);

}  // namespace lib3d
