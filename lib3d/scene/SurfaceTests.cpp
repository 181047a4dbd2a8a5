// Small tests on node materials, pictures and outlines.
#include "lib3d/scene/SurfaceTests.h"

#include "platform/text/Encoding.h"
#include "quvavr/NodeFields.h"

#include <QImage>
#include <QPainterPath>


namespace lib3d {

bool IsSingleAlphaMaterialNode(const irr::scene::ISceneNode* node)
{
    const auto materials = quvavr::NodeMaterials(node);
    return materials.size() == 1 && materials[0].MaterialType == quvavr::EMT_TRANSPARENT_TEXTURE
        && materials[0].KeepPictureSize;
}

irr::core::vector2df TextureScaleOfNode(const irr::scene::ISceneNode* node, int slot)
{
    const auto materials = quvavr::NodeMaterials(node);
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size() || !materials[slot].KeepPictureSize)
        return {1.0f, 1.0f};
    const irr::core::vector3df scale = node->getScale();
    const irr::core::vector3df extent = node->getBoundingBox().getExtent();
    if (extent.Y < extent.X && extent.Y < extent.Z)
        return {scale.X, scale.Z};
    if (extent.X < extent.Y && extent.X < extent.Z)
        return {scale.Z, scale.Y};
    // z thinnest, or no axis strictly thinnest.
    return {scale.X, scale.Y};
}

bool IsBitmapPixelOpaque(const QImage& bitmap, int x, int y)
{
    if (!bitmap.valid(x, y))
        return false;
    return qAlpha(bitmap.pixel(x, y)) != 0;
}

bool IsPointInPolygon(std::span<const Point2d> points, double x, double y)
{
    if (points.empty())
        return false;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(points.front().x, points.front().y);
    for (const Point2d& point : points.subspan(1))
        path.lineTo(point.x, point.y);
    path.closeSubpath();
    return path.contains(QPointF(x, y));
}

std::string HexEscapeNonAscii(std::string_view text)
{
    const platform::text::Converted gbk = platform::text::Utf8ToGbk(text);
    // A character GBK cannot hold is escaped from its UTF-8 bytes: the name stays ASCII.
    const std::string_view bytes = gbk.ok() ? std::string_view(gbk.text) : text;
    std::string escaped;
    escaped.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            escaped += c;
            continue;
        }
        constexpr char Digits[] = "0123456789abcdef";
        escaped += Digits[byte >> 4];
        escaped += Digits[byte & 0x0F];
    }
    return escaped;
}

}  // namespace lib3d
