// The image tool's whole-picture operations on QImage, free of widgets so that they can be
// checked pixel by pixel. Results are 32 bits per pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <optional>
#include <string>
#include <string_view>

namespace designer::imagetools {

// The largest side the tool makes; bigger pictures would need gigabytes.
inline constexpr int MaxPictureSide = 16384;

// The picture's pixels inside rect (picture coordinates); none when rect has no positive size
// or lies outside the picture.
[[nodiscard]] std::optional<QImage> Crop(const QImage& picture, const QRect& rect);

[[nodiscard]] QImage FlipLeftRight(const QImage& picture);
[[nodiscard]] QImage FlipUpsideDown(const QImage& picture);

// The mirror and repeat buttons: two parts side by side (2W × H) or one above the other (W × 2H).
enum class Repeat { MirrorLeft, MirrorRight, MirrorUp, MirrorDown, CopyRight, CopyDown, FlippedRight, MirroredDown };
[[nodiscard]] QImage RepeatPicture(const QImage& picture, Repeat kind);

// 2W × 2H tilings whose second row (X) or second column (Y) is offset by half the picture.
[[nodiscard]] QImage StaggerX(const QImage& picture);
[[nodiscard]] QImage StaggerY(const QImage& picture);

// A quarter turn anticlockwise: the top row becomes the left column, its right end at the top.
[[nodiscard]] QImage QuarterTurn(const QImage& picture);

// A closed line of width 2 × thickness on the picture's border, half of it inside.
[[nodiscard]] QImage Frame(const QImage& picture, const QColor& colour, int thickness);

// Bilinear resize; none when a side is below 1 or above MaxPictureSide or memory runs out.
[[nodiscard]] std::optional<QImage> Resize(const QImage& picture, int width, int height);

// The image size dialog's rule for a new size; the message when it is refused.
[[nodiscard]] std::optional<std::string> SizeProblem(int width, int height);

// The linked side of the size dialog: other = side / ratio (or × ratio), rounded half up in
// single precision.
[[nodiscard]] int LinkedHeight(int width, float aspectRatio);
[[nodiscard]] int LinkedWidth(int height, float aspectRatio);

// JPEG at quality 100, written whatever extension the name has.
[[nodiscard]] bool SaveJpeg(const QImage& picture, std::string_view systemPath);

}  // namespace designer::imagetools
