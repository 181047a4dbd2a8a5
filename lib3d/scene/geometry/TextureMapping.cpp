// Texture scales from face and picture sizes, texture transforms from matrices, and the mesh
// edits made before texturing.
#include "lib3d/scene/geometry/TextureMapping.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <IMesh.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace lib3d {
namespace {

using irr::core::vector3df;

constexpr double kDegreesPerRadian = 57.29577951308232;

// The box's sizes along x, z (depth) and y (height), each times the node's scale on that axis.
struct Extent {
    float x;
    float y;  // along z
    float z;  // along y
};

Extent ExtentOf(const irr::core::aabbox3df& box, const vector3df& scale)
{
    return {std::fabs(box.MaxEdge.X - box.MinEdge.X) * scale.X, std::fabs(box.MaxEdge.Z - box.MinEdge.Z) * scale.Z,
            std::fabs(box.MaxEdge.Y - box.MinEdge.Y) * scale.Y};
}

bool StartsWith(const char* text, std::string_view part)
{
    // The null check comes first because a string_view must not be built from a null pointer; a
    // node without a name simply does not match.
    return text && std::string_view(text).starts_with(part);
}

// Every "&key=old" becomes "&key=value"; without an old value the pair is appended.
std::string WithPictureSize(std::string info, std::string_view key, long long value)
{
    const std::string old = GetRecordValue(key, info);
    const std::string pair = "&" + std::string(key) + "=";
    const std::string replacement = pair + platform::text::FormatInt(value);
    if (old.empty())
        return info + replacement;
    return platform::text::ReplaceAll(std::move(info), pair + old, replacement);
}

long long RoundHalfUp(float value)
{
    // Halves go up, so 2.5 gives 3 and -2.5 gives -2. Adding in double matters just below a half:
    // in float, 0.49999997 + 0.5 would already round to 1.
    return static_cast<long long>(std::floor(double(value) + 0.5));
}

template <typename Edit>
void ForEachStandardVertex(irr::scene::ISceneNode* node, Edit edit)
{
    irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh)
        return;
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
        for (irr::u32 i = 0; i < buffer.getVertexCount(); ++i) {
            // A null vertex ends the work on this buffer only, as a buffer holds one vertex format
            // throughout; later buffers are still visited.
            irr::video::S3DVertex* vertex = StandardVertex(buffer, i);
            if (!vertex)
                break;
            edit(*vertex);
        }
        buffer.setDirty();
    }
}

}  // namespace

// A scale is the face size divided by the picture size, that is, the number of repeats. The first
// source that applies wins: the material's own picture size, then the sizes in the VemoNum record,
// then the measured box of the mesh buffer with the same index. The first two return early, so
// neither the percentages nor the Info update reach them. Width and height are divisors and must
// not be 0.
void FitTextureToBitmap(irr::scene::ISceneNode* node, irr::u32 index, float width, float height,
                        float widthPercent, float heightPercent, int sceneMode)
{
    const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
    if (index >= materials.size())
        return;
    quvavr::SMaterial& material = materials[index];
    float w = width;
    float h = height;
    const float turn = std::fabs(material.TextureRotation);
    // Only exact quarter turns, in either direction, exchange the picture's sides; at other angles
    // the sides stay as passed.
    if (turn == 90.0f || turn == 270.0f)
        std::swap(w, h);
    if (material.KeepPictureSize) {
        material.TextureScaleU = static_cast<float>(material.PictureWidth) / w;
        material.TextureScaleV = static_cast<float>(material.PictureHeight) / h;
        return;
    }
    irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh || index >= mesh->getMeshBufferCount())
        return;
    const Extent e = ExtentOf(mesh->getMeshBuffer(index)->getBoundingBox(), node->getScale());

    const std::string vemoNum = quvavr::GetNodeText(node, "VemoNum");
    // The record's sizes apply to the first material only and must both be positive, otherwise the
    // box is measured. They are divided as they stand, without the scene-to-millimetre conversion.
    if (!vemoNum.empty() && index == 0) {
        const double pictureWidth = ParseRecordNumber(GetRecordValue("bmpw", vemoNum));
        const double pictureLength = ParseRecordNumber(GetRecordValue("bmpl", vemoNum));
        if (pictureWidth > 0.0 && pictureLength > 0.0) {
            material.TextureScaleU = static_cast<float>(pictureWidth / w);
            material.TextureScaleV = static_cast<float>(pictureLength / h);
            return;
        }
    }
    // A percentage resizes the picture, so 50 halves it and doubles the repeats. Unless both are
    // positive, neither is used.
    if (widthPercent > 0.0f && heightPercent > 0.0f) {
        w = w * widthPercent * 0.01f;
        h = h * heightPercent * 0.01f;
    }

    // The starting choice, x by depth, serves faces lying flat (height 0) and solids that match no
    // case below.
    float u = e.x;
    float v = e.y;
    if (e.x == 0.0f && e.y > 0.0f && e.z > 0.0f) {  // a face across x
        u = e.y;
        v = e.z;
    } else if (e.x > 0.0f && e.y == 0.0f && e.z > 0.0f) {  // a face across z
        v = e.z;
    } else if (e.x > 0.0f && e.y > 0.0f && e.z > 0.0f) {  // a solid: its thinnest side is its depth
        // A side counts as the depth only when it is also at most half the height. Sizes 4, 0.2, 3
        // give u = 4 and v = 3, as do 0.2, 4, 3; a slab of 4, 4, 0.2 matches neither test and
        // keeps its 4 by 4 footprint.
        if (e.y <= e.x && e.y <= e.z / 2.0f) {
            v = e.z;
        } else if (e.x <= e.y && e.x <= e.z / 2.0f) {
            u = e.y;
            v = e.z;
        }
        // This comes after the thinness tests so that the third buffer of such a node takes its
        // height for v whatever they chose; u is kept.
        if (index == 2 && Contains(node->getName(), "多义线"))
            v = e.z;
    }
    // A face 3000 mm long with a picture 600 mm wide gets a scale of 5.
    material.TextureScaleU = protocol::SceneToMm(u) / w;
    material.TextureScaleV = protocol::SceneToMm(v) / h;

    if (sceneMode != kPictureSizeSceneMode)
        return;
    const std::string info = quvavr::GetNodeText(node, "Info");
    if (info.empty() || GetRecordValue("SubType", info) != "2")
        return;
    // The record receives the width and height as passed in, before any quarter-turn exchange or
    // percentage.
    quvavr::SetNodeText(node, "Info",
                        WithPictureSize(WithPictureSize(info, "bmpw", RoundHalfUp(width)), "bmph", RoundHalfUp(height)));
}

// Measures the whole node rather than one buffer and sets the first material only; the material's
// rotation plays no part.
void FitTextureToNodeBox(irr::scene::ISceneNode* node, float tileWidth, float tileHeight)
{
    const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
    if (materials.empty())
        return;
    const Extent e = ExtentOf(node->getBoundingBox(), node->getScale());
    float u = e.x;
    float v = e.y;
    if (e.x == 0.0f && e.y > 0.0f && e.z > 0.0f) {
        u = e.y;
        v = e.z;
    } else if (e.x > 0.0f && e.y == 0.0f && e.z > 0.0f) {
        v = e.z;
    } else if (e.x > 0.0f && e.y > 0.0f && e.z > 0.0f &&
               (StartsWith(node->getName(), "墙面") || StartsWith(node->getName(), "窗帘"))) {
        // The longer horizontal side is the length whichever axis it runs along: sizes 0.2, 4, 3
        // give u = 4 and v = 3. Solids with other names keep x by depth.
        u = std::max(e.x, e.y);
        v = e.z;
    }
    materials[0].TextureScaleU = protocol::SceneToMm(u) / tileWidth;
    materials[0].TextureScaleV = protocol::SceneToMm(v) / tileHeight;
}

void SetMaterialTextureScale(irr::scene::ISceneNode* node, irr::u32 index, float scaleU, float scaleV)
{
    const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
    if (index >= materials.size())
        return;
    materials[index].TextureScaleU = scaleU;
    materials[index].TextureScaleV = scaleV;
}

void SetNodeTextureTransform(irr::scene::ISceneNode* node, const irr::core::matrix4& m)
{
    const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
    if (materials.empty())
        return;
    // Rounding can put the sine a hair beyond 1, where asin has no value.
    const double c = std::cos(std::asin(std::clamp(double(m[2]), -1.0, 1.0)));
    // The cosine of an arcsine is never negative, so dividing by it keeps the quadrant: m[0] = 0,
    // m[1] = 1, m[2] = 0 gives 90 degrees. When it is nearly 0, m[0] and m[1] nearly vanish too
    // and carry no usable angle, so m[4] and m[5] supply it.
    double radians = std::fabs(c) > 0.0005 ? std::atan2(m[1] / c, m[0] / c) : std::atan2(-double(m[4]), double(m[5]));
    double degrees = radians * kDegreesPerRadian;
    // atan2 yields -180 to 180; a quarter turn backwards is stored as 270 instead of -90.
    if (degrees < 0.0)
        degrees += 360.0;
    for (quvavr::SMaterial& material : materials) {
        material.TextureOffsetU = m[12];
        material.TextureOffsetV = m[13];
        material.TextureScaleU = m[0];
        material.TextureScaleV = m[5];
        material.TextureRotation = static_cast<float>(degrees);
    }
}

void MirrorMeshAlongZ(irr::scene::ISceneNode* node)
{
    ForEachStandardVertex(node, [](irr::video::S3DVertex& vertex) {
        vertex.Pos.Z = -vertex.Pos.Z;
        vertex.Normal.Z = -vertex.Normal.Z;
        vertex.Normal.normalize();  // leaves a zero normal as it is
    });
    irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh)
        return;
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
        // Buffers whose vertices the pass above could not mirror must keep their winding as well.
        if (!StandardVertex(buffer, 0))
            continue;
        // Negating one axis reverses the winding, so the first and third index of each triangle
        // change places: 0, 1, 2 becomes 2, 1, 0. Writing the limit as i + 2 also copes with an
        // empty buffer, where an unsigned count - 2 would wrap.
        for (irr::u32 i = 0; i + 2 < buffer.getIndexCount(); i += 3) {
            const irr::u32 first = IndexAt(buffer, i);
            SetIndexAt(buffer, i, IndexAt(buffer, i + 2));
            SetIndexAt(buffer, i + 2, first);
        }
    }
    // This pass runs after the index exchange, so its setDirty also marks the new indices as
    // changed.
    ForEachStandardVertex(node, [](irr::video::S3DVertex& vertex) { vertex.Normal = -vertex.Normal; });
    // The mirrored mesh lies elsewhere in z: picks and sizes read its boxes.
    irr::core::aabbox3df box;
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
        buffer.recalculateBoundingBox();
        // The first box is copied, not merged, because a default aabbox3df spans -1 to 1 and would
        // enlarge the result.
        if (b == 0)
            box = buffer.getBoundingBox();
        else
            box.addInternalBox(buffer.getBoundingBox());
    }
    if (mesh->getMeshBufferCount() > 0)
        mesh->setBoundingBox(box);
}

void BakeNodeScaleIntoMesh(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    const vector3df scale = node->getScale();
    ForEachStandardVertex(node, [&](irr::video::S3DVertex& vertex) {
        vertex.Pos *= scale;
        vertex.Normal *= scale;
    });
    // The vertices now carry the scale, so leaving it on the node would apply it twice: a position
    // of 2 under scale 3 is stored as 6. A second call multiplies by 1.
    node->setScale({1.0f, 1.0f, 1.0f});
}

}  // namespace lib3d
