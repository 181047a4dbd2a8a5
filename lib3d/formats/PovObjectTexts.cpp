/*
 * Builds the ray tracer's scene text from Irrlicht nodes: texture blocks, light sources, mesh2
 * blocks and the two triangles of a flat face. The functions return strings and write no file; an
 * empty string from the mesh and face functions means there is nothing to draw. Computed fractions
 * go through PovNumber, which keeps NaN and infinity out of the text. PovLampAmbientAt sums the
 * lamps' ambient light at a point, in the form PovTextureText takes as its lampAmbient.
 * PovLightText can change its input, as it normalises the direction stored in the light.
 */
#include "lib3d/formats/PovObjectTexts.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/fs/PathResolve.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <IMesh.h>
#include <IMeshBuffer.h>
#include <ITexture.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <filesystem>

namespace lib3d {
namespace {

// The angle constant the texts were always written with (single precision, not full pi).
constexpr double kPovPi = 3.14159;

std::string Vec2(float u, float v)
{
    return "<" + PovNumber(u) + "," + PovNumber(v) + ">";
}

const quvavr::SMaterial* MaterialAt(const irr::scene::ISceneNode& node, irr::u32 index)
{
    const auto materials = quvavr::NodeMaterials(&node);
    return index < materials.size() ? &materials[index] : nullptr;
}

void SetUvs(irr::core::vector2df (&uv)[4], std::array<float, 8> values)
{
    for (std::size_t i = 0; i < 4; ++i)
        uv[i].set(values[2 * i], values[2 * i + 1]);
}

bool HasVertexData(const irr::scene::IMeshBuffer& buffer)
{
    const auto type = buffer.getVertexType();
    return type == irr::video::EVT_STANDARD || type == irr::video::EVT_2TCOORDS;
}

// The picture file of a material as the texture block names it; "" without a usable picture.
std::string TextureFile(const PovTextContext& context, const irr::scene::ISceneNode& node,
                        const quvavr::SMaterial& material)
{
    const irr::video::ITexture* texture = material.Texture1;
    if (!texture)
        return {};
    std::string path;
    // The light band texture is recognised by its pointer, not its name, and a picture from the
    // program folder stands in for it.
    if (context.lightBandTexture && texture == context.lightBandTexture)
        path = context.programFolder + "/media/shadowl.tga";
    else
        path = texture->getName().getPath().c_str();
    if (path.empty())
        return {};
    if (GetFolderPart(path).empty())
        path = GetFolderPart(node.getName()) + "/" + path;
    // This gives an empty string when the file does not exist, and PovTextureText then writes a
    // plain colour in place of an image_map.
    return PovPictureFile(path);
}

// The buffer's indices, or a geometry record's in place of buffer 0 of a built wall or surface.
struct MeshIndices {
    irr::u32 vertexCount = 0;
    std::vector<irr::u32> indices;
};

// Picks the index source, limits the vertex count to what both the record and the live buffer
// have, and filters the triangles. Mesh2Text still reads the vertices from the live buffer, so the
// smaller count keeps those reads inside it: with 8 live vertices and a record of 6, a triangle
// naming vertex 7 is dropped.
MeshIndices IndicesOf(irr::scene::ISceneNode& node, const irr::scene::IMeshBuffer& buffer, irr::u32 b,
                      const SceneDocument* records)
{
    MeshIndices result;
    result.vertexCount = buffer.getVertexCount();
    const BufferSnapshot* snapshot = nullptr;
    // The records copy buffer 0 only: another buffer keeps its own indices.
    if (records && b == 0) {
        // Only a node of wall kind is searched for among the walls; a node without a wall record
        // is then tried as a surface, and with neither the live indices are used.
        const int wall =
            quvavr::GetNodeKind(&node) == NodeKindWall ? records->wallRecordList.IndexOfWallRecord(&node) : -1;
        if (wall >= 0)
            snapshot = &records->wallRecordList[static_cast<std::size_t>(wall)].buffer;
        else if (const int surface = records->surfaceRecordList.IndexOfSurfaceRecord(&node); surface >= 0)
            snapshot = &records->surfaceRecordList[static_cast<std::size_t>(surface)].buffer;
    }
    if (snapshot) {
        result.vertexCount = std::min<irr::u32>(result.vertexCount,
                                                static_cast<irr::u32>(std::max(snapshot->vertexCount, 0)));
        const std::size_t count =
            std::min<std::size_t>(snapshot->indices.size(), static_cast<std::size_t>(std::max(snapshot->indexCount, 0)));
        result.indices.assign(snapshot->indices.begin(), snapshot->indices.begin() + static_cast<std::ptrdiff_t>(count));
    } else {
        result.indices.resize(buffer.getIndexCount());
        for (irr::u32 i = 0; i < buffer.getIndexCount(); ++i)
            result.indices[i] = IndexAt(buffer, i);
    }
    // Whole triangles whose corners exist: anything else stops the ray tracer.
    std::vector<irr::u32> kept;
    kept.reserve(result.indices.size());
    // The j + 2 test also leaves out a tail of one or two indices: of 8 indices, 6 are looked at.
    for (std::size_t j = 0; j + 2 < result.indices.size(); j += 3) {
        if (result.indices[j] < result.vertexCount && result.indices[j + 1] < result.vertexCount
            && result.indices[j + 2] < result.vertexCount)
            kept.insert(kept.end(), {result.indices[j], result.indices[j + 1], result.indices[j + 2]});
    }
    result.indices = std::move(kept);
    return result;
}

void AppendVectorBlock(std::string& text, std::string_view head, const std::vector<std::string>& items)
{
    text += head;
    text += "{\n  " + IntToText(static_cast<int>(items.size())) + ",\n  ";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += items[i];
        text += i + 1 < items.size() ? ",\n  " : "\n  ";
    }
    text += "}\n";
}

// `records`: the document whose geometry records replace buffer 0's indices; null for world
// coordinates.
std::string Mesh2Text(irr::scene::ISceneNode& node, irr::u32 b, const SceneDocument* records)
{
    irr::scene::IMesh* mesh = NodeMesh(&node);
    if (!mesh || b >= mesh->getMeshBufferCount())
        return {};
    const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
    if (!HasVertexData(buffer))
        return {};
    const bool world = records == nullptr;
    const MeshIndices mesh2 = IndicesOf(node, buffer, b, records);
    if (mesh2.vertexCount == 0 || mesh2.indices.empty())
        return {};

    const bool flipped = quvavr::GetNodeFlip(&node) == 1;
    const irr::core::matrix4& transform = node.getAbsoluteTransformation();
    std::vector<std::string> positions, normals, uvs;
    positions.reserve(mesh2.vertexCount);
    normals.reserve(mesh2.vertexCount);
    uvs.reserve(mesh2.vertexCount);
    for (irr::u32 n = 0; n < mesh2.vertexCount; ++n) {
        const irr::video::S3DVertex& vertex = *StandardVertex(buffer, n);
        irr::core::vector3df position = vertex.Pos;
        irr::core::vector3df normal = vertex.Normal;
        // The mirror is in the node's own space, so it must come before the world transform.
        if (flipped) {
            position.X = -position.X;
            normal.X = -normal.X;
        }
        if (world) {
            transform.transformVect(position);
            transform.rotateVect(normal);
        }
        positions.push_back(PovVec3(position));
        normals.push_back(PovVec3(normal));
        const irr::core::vector2df uv = TransformedTexCoord(node, b, n);
        // Irrlicht's v runs down from the top of the picture, the ray tracer's runs up. As the
        // picture repeats, negating is enough: 0.25 becomes -0.25, which shows the same row as
        // 0.75.
        uvs.push_back(Vec2(uv.X, -uv.Y));
    }

    std::string text = "mesh2 {\n";
    AppendVectorBlock(text, "vertex_vectors", positions);
    AppendVectorBlock(text, "normal_vectors", normals);
    AppendVectorBlock(text, "uv_vectors", uvs);
    const std::size_t count = mesh2.indices.size();
    text += "face_indices{\n  " + IntToText(static_cast<int>(count / 3)) + ",\n  ";
    for (std::size_t j = 0; j < count; j += 3) {
        text += "<" + IntToText(static_cast<int>(mesh2.indices[j])) + ","
            + IntToText(static_cast<int>(mesh2.indices[j + 1])) + ","
            + IntToText(static_cast<int>(mesh2.indices[j + 2])) + ">";
        text += j + 3 < count ? ",\n  " : "\n  ";
    }
    text += "}\n}\n";
    return text;
}

}  // namespace

// NaN becomes 1 with its sign bit kept, and infinity becomes the largest float, so the text has a
// number in each case; words such as nan or inf would not parse.
std::string PovNumber(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-1.0" : "1.0";
    if (std::isinf(value))
        value = value < 0 ? -FLT_MAX : FLT_MAX;
    return NumberToText(value);
}

std::string PovVec3(const irr::core::vector3df& v)
{
    return "<" + PovNumber(v.X) + "," + PovNumber(v.Y) + "," + PovNumber(v.Z) + ">";
}

std::string PovPictureFile(std::string_view path)
{
    const auto found = platform::fs::Resolve(path);
    return found && std::filesystem::is_regular_file(*found) ? found->string() : std::string();
}

std::string PovImageType(std::string_view path)
{
    const std::string extension = LowerAscii(GetFileExtension(path));
    if (extension == ".jpg")
        return "jpeg";
    if (extension == ".png")
        return "png";
    if (extension == ".tif")
        return "tiff";
    if (extension == ".gif")
        return "gif";
    if (extension == ".tga")
        return "tga";
    return {};
}

std::string PovTextureText(const PovTextContext& context, const irr::scene::ISceneNode& node, int index,
                           const irr::video::SColorf& lampAmbient)
{
    // A negative index, or one past the node's materials, falls back to a default-constructed
    // material, so a texture block is still written.
    const quvavr::SMaterial* found = index >= 0 ? MaterialAt(node, static_cast<irr::u32>(index)) : nullptr;
    const quvavr::SMaterial material = found ? *found : quvavr::SMaterial{};
    // Alpha becomes transmit directly: 51 gives 0.2. Other material types ignore alpha and are
    // solid unless Hidden, which makes the material fully clear whatever its type.
    double transmit = quvavr::IsTransparentMaterialType(material.MaterialType)
        ? material.DiffuseColor.getAlpha() / 255.0
        : 0.0;
    if (material.Hidden)
        transmit = 1.0;
    const irr::video::SColor diffuse = material.DiffuseColor;
    const std::string colour = "<" + PovNumber(diffuse.getRed() / 255.0) + "," + PovNumber(diffuse.getGreen() / 255.0)
        + "," + PovNumber(diffuse.getBlue() / 255.0) + ">";

    std::string text = "texture{\nuv_mapping pigment{\n";
    const std::string file = TextureFile(context, node, material);
    if (!file.empty()) {
        const int mapType = material.MaterialType == 15 || material.MaterialType == 11 ? 1 : 0;
        const std::string imageMap = "image_map{" + PovImageType(file) + " \"" + file + "\" transmit all "
            + PovNumber(transmit) + " map_type " + IntToText(mapType) + "}";
        // The weights are shares of the average: a picture red of 1.0 with a colour red of 0.2
        // gives 0.25 + 0.15 = 0.4.
        if (material.ColorMix)
            text += "  average\n  pigment_map {\n[0.25 " + imageMap + "]\n[0.75 color rgb " + colour + " transmit "
                + PovNumber(transmit) + "]\n}\n";
        else
            text += imageMap + "\n";
    } else {
        text += "color rgb " + colour + " transmit " + PovNumber(transmit) + "\n";
    }
    text += "}\nfinish{";
    // What is reflected is taken from the diffuse part: a Reflection of 51 gives reflection 0.2
    // and diffuse 0.8.
    const double reflection = material.Reflection / 255.0;
    if (material.SelfIllumination) {
        const irr::video::SColor emissive = material.EmissiveColor;
        // The division by 255 brings the emissive bytes to 0 to 1 as the level scales them; 255 at
        // level 1 on a solid material gives 1, and a transmit of one half gives 0.5.
        const double level = (1.0 - transmit) * material.SelfIlluminationLevel / 255.0;
        text += " ambient rgb <" + PovNumber(emissive.getRed() * level) + "," + PovNumber(emissive.getGreen() * level)
            + "," + PovNumber(emissive.getBlue() * level) + "> diffuse " + PovNumber(1.0 - reflection);
    } else {
        // The 3D view adds the material's own glow and its ambient colour under the lamps'
        // ambient light to whatever the lights give; the picture or colour scales the ray
        // tracer's ambient, so both are written over it.
        const irr::video::SColor emissive = material.EmissiveColor;
        const irr::video::SColor ambient = material.AmbientColor;
        // Each channel is divided by the pigment that the ray tracer will multiply back: own 0,
        // ambient 100, lamp 0.5 and base 200 give 50 / 200 = 0.25. A picture's pixels are not read
        // here, so it counts as full 255. The floor of 1 avoids a division by zero for a black
        // channel, and the cap holds the value at 1 before transmit weakens it.
        const auto glow = [&](irr::u32 own, irr::u32 base, irr::u32 ambientPart, float lamp) {
            const double over = file.empty() ? std::max<irr::u32>(base, 1) : 255.0;
            return PovNumber(std::min(1.0, (own + ambientPart * static_cast<double>(lamp)) / over) * (1.0 - transmit));
        };
        const bool lampLit = lampAmbient.r > 0 || lampAmbient.g > 0 || lampAmbient.b > 0;
        // The mask drops alpha, so an opaque black counts as no colour. An explicit ambient 0 is
        // written since leaving the word out would bring in the ray tracer's default ambient.
        if ((emissive.color & 0x00FFFFFFu) == 0 && (!lampLit || (ambient.color & 0x00FFFFFFu) == 0))
            text += " ambient 0 diffuse " + PovNumber(1.0 - reflection);
        else
            text += " ambient rgb <" + glow(emissive.getRed(), diffuse.getRed(), ambient.getRed(), lampAmbient.r) + ","
                + glow(emissive.getGreen(), diffuse.getGreen(), ambient.getGreen(), lampAmbient.g) + ","
                + glow(emissive.getBlue(), diffuse.getBlue(), ambient.getBlue(), lampAmbient.b) + "> diffuse "
                + PovNumber(1.0 - reflection);
    }
    if (material.Shininess > 0) {
        // Below 200 the value is the phong_size; from 200 on it becomes a metallic specular at a
        // hundredth, so 250 gives 2.5.
        if (material.Shininess < 200)
            text += " phong 1 phong_size " + PovNumber(material.Shininess);
        else
            text += " specular " + PovNumber(material.Shininess * 0.01) + " metallic";
    }
    if (reflection > 0)
        text += " reflection{" + PovNumber(reflection) + " } ";
    text += "}\n";
    if (material.Bumpiness != 0 && !file.empty())
        text += "normal{bump_map{" + PovImageType(file) + " \"" + file + "\" bump_size "
            + PovNumber(material.Bumpiness * 5.0) + "}}\n";
    else if (material.Bumpiness > 0 && file.empty())
        text += "normal{bumps " + PovNumber(material.Bumpiness) + "}\n";
    text += "}\n";
    return text;
}

// Adds the ambient colour of each usable lamp, weakened by distance and, for type 2, by the angle
// from its axis. The sum is not capped here; PovTextureText limits the glow when it writes it.
irr::video::SColorf PovLampAmbientAt(std::span<const SceneLight> lights, const irr::core::vector3df& point)
{
    irr::video::SColorf sum(0, 0, 0, 0);
    for (const SceneLight& light : lights) {
        const SLight& record = light.record;
        // Written as !(Radius > 0), the test also rejects a NaN radius, and it keeps the division
        // below away from zero.
        if (!light.node || record.Off || !(record.Radius > 0) || (record.Type != 1 && record.Type != 2))
            continue;
        const irr::core::vector3df position = light.node->getAbsolutePosition();
        const irr::core::vector3df toPoint = point - position;
        const double distance = toPoint.getLength();
        double share = 1.0 / (1.0 + distance / record.Radius);
        // A cone wider than a half space is no cone to the view's driver.
        if (record.Type == 2 && distance > 0 && record.Phi <= kPovPi + 1e-4) {
            // The view's spot: nothing outside half its outer angle, the cosine squared inside.
            const double along = record.Direction.getLength();
            // Phi is the full outer angle in radians. At 60 degrees the edge lies at cosine 0.866:
            // a point 20 degrees off the axis keeps 0.94 squared, about 0.88, of its share, and
            // one 40 degrees off gets none. A lamp with no direction counts as aimed at the point.
            const double cosine = along > 0 ? toPoint.dotProduct(record.Direction) / (distance * along) : 1.0;
            share = cosine >= std::cos(record.Phi * 0.5) ? share * cosine * cosine : 0.0;
        }
        if (!std::isfinite(share))
            continue;
        sum.r += static_cast<float>(record.AmbientColor.r * share);
        sum.g += static_cast<float>(record.AmbientColor.g * share);
        sum.b += static_cast<float>(record.AmbientColor.b * share);
    }
    return sum;
}

// Needs a light whose node is set. Types 2 and 3 go through pointAt, which normalises the
// Direction in the caller's record, so the light can come back changed. Soft shadows are on only
// for the exact text "1".
std::string PovLightText(const PovTextContext& context, SceneLight& light, std::string_view softShadow)
{
    SLight& record = light.record;
    const irr::core::vector3df position = light.node->getAbsolutePosition();
    const bool soft = softShadow == "1";
    // The ray tracer fades a light by 2 / (1 + (d / fade_distance)^fade_power), twice the 3D view's
    // 1 / (1 + d / radius) near the light; at half its colour and power 1 the two are the same.
    const bool faded = record.Type == 1 || record.Type == 2;
    const float strength = faded ? 0.5f : 1.0f;
    std::string text = "light_source{ " + PovVec3(position) + ",rgb <" + PovNumber(record.DiffuseColor.r * strength)
        + "," + PovNumber(record.DiffuseColor.g * strength) + "," + PovNumber(record.DiffuseColor.b * strength)
        + "> \n  ";
    const std::string fade = "fade_distance " + PovNumber(record.Radius) + " \n  fade_power 1 \n  ";
    // The ray tracer has no shadowless spot: "shadowless" is a light type of its own there (a
    // light in every direction) and the last type named wins. A spot keeps its cone, with shadows.
    if (!record.CastShadows && record.Type != 2)
        text += "shadowless \n  ";
    // The target lies Radius units along the direction. A zero or non-finite length is not divided
    // by, as that would fill the vector with NaN or zeros.
    const auto pointAt = [&] {
        const double length = record.Direction.getLength();
        if (length != 0.0 && std::isfinite(length))
            record.Direction /= static_cast<float>(length);
        return "point_at " + PovVec3(position + record.Direction * record.Radius) + " \n  ";
    };

    if (record.Type == 1) {
        irr::scene::ISceneNode* owner = record.ParentIndex >= 0
                && static_cast<std::size_t>(record.ParentIndex) < context.nodeList.size()
            ? context.nodeList[static_cast<std::size_t>(record.ParentIndex)]
            : nullptr;
        if (owner && (record.OutSide || light.name.starts_with("户外光-"))) {
            const irr::core::vector3df size = GetNodeSize(*owner);
            // The node's size is in millimetres, the scene text in scene units. Half the size,
            // rounded up, gives the lamps along each side of the area light: 5 units give 3.
            const double sx = protocol::MmToScene<double>(size.X);
            const double sz = protocol::MmToScene<double>(size.Z);
            // Elements 8 to 10 are the owner's z axis in Irrlicht's row layout; the spotlight
            // looks along the negative z axis at a target 10 axis lengths away.
            const float* m = owner->getAbsoluteTransformation().pointer();
            const irr::core::vector3df target = position - irr::core::vector3df(m[8], m[9], m[10]) * 10.0f;
            const int radius = ContainsAny(light.name, {"阳台", "飘窗"}) ? -90 : 70;
            text += "spotlight point_at " + PovVec3(target) + " radius " + IntToText(radius) + " falloff 90\n  ";
            // An area light of no extent is fatal to the ray tracer.
            if (soft && sx > 0 && sz > 0 && std::isfinite(sx) && std::isfinite(sz))
                text += "area_light " + PovNumber(sx) + "*x," + PovNumber(sz) + "*z," + PovNumber(std::ceil(sx * 0.5))
                    + ", " + PovNumber(std::ceil(sz * 0.5)) + " jitter adaptive 1 \n  ";
        } else if (soft) {
            text += "area_light 2*x, 2*z, 8, 8 jitter adaptive 1\n  ";
        }
        text += fade;
    } else if (record.Type == 2) {
        text += "spotlight \n";
        text += pointAt();
        // Theta and Phi are full angles in radians, the ray tracer wants half angles in degrees,
        // hence 90 and not 180: 1.0472 gives 30.
        text += "radius " + PovNumber(record.Theta * 90.0 / kPovPi) + " \n  ";
        text += "falloff " + PovNumber(record.Phi * 90.0 / kPovPi) + " \n  ";
        if (soft)
            text += "area_light 2*x, 2*z, 8, 8 jitter adaptive 1\n  ";
        text += fade;
    } else if (record.Type == 3) {
        text += "parallel \n  ";
        text += pointAt();
    }
    text += "}\n";
    return text;
}

// Coordinates stay in the node's own space, without its absolute transform, and the recorded
// indices of a built wall or surface take the place of buffer 0's.
std::string writePovMesh2(const SceneDocument& document, irr::scene::ISceneNode& node, irr::u32 b)
{
    return Mesh2Text(node, b, &document);
}

std::string writePovMesh2World(irr::scene::ISceneNode& node, irr::u32 b)
{
    return Mesh2Text(node, b, nullptr);
}

// Writes a flat face as a rectangle of two triangles taken from the node's bounding box, and only
// when the camera is in front of it. The first triangle of buffer 0 decides the front side; the
// name picks which side of the box is drawn.
std::string writePovFaceTriangles(irr::scene::ISceneNode& node, const irr::core::vector3df& cameraPosition)
{
    irr::scene::IMesh* mesh = NodeMesh(&node);
    if (!mesh || mesh->getMeshBufferCount() == 0)
        return {};
    const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(0);
    if (!HasVertexData(buffer) || buffer.getIndexCount() < 3)
        return {};
    const irr::core::matrix4& transform = node.getAbsoluteTransformation();
    irr::core::vector3df first[3];
    for (irr::u32 i = 0; i < 3; ++i) {
        const irr::u32 index = IndexAt(buffer, i);
        if (index >= buffer.getVertexCount())
            return {};
        first[i] = StandardVertex(buffer, index)->Pos;
        transform.transformVect(first[i]);
    }
    irr::core::vector3df normal = (first[1] - first[0]).crossProduct(first[2] - first[0]);
    if (normal.getLengthSQ() <= 0.0f)
        return {};
    normal.normalize();
    // Signed distance from the plane to the camera. With normal (0, 0, -1) and the face at z = 5,
    // a camera at z = 2 gets -2 + 5 = 3 and sees it, one at z = 9 gets -4 and does not. The
    // negated test also turns NaN away.
    const double distance = normal.dotProduct(cameraPosition) - normal.dotProduct(first[0]);
    if (!(distance > 0.0001))
        return {};

    const std::string name = node.getName();
    const irr::core::aabbox3df box = node.getBoundingBox();
    const irr::core::vector3df& lo = box.MinEdge;
    const irr::core::vector3df& hi = box.MaxEdge;
    irr::core::vector3df corners[4];
    irr::core::vector2df uv[4];
    float sign = 1.0f;
    // The corners run round the rectangle, which the two triangles at the end rely on. A wall face
    // uses the low z side of the box, a floor or ceiling the low y side.
    if (Contains(name, "墙面")) {
        corners[0] = {lo.X, lo.Y, lo.Z};
        corners[1] = {lo.X, hi.Y, lo.Z};
        corners[2] = {hi.X, hi.Y, lo.Z};
        corners[3] = {hi.X, lo.Y, lo.Z};
        SetUvs(uv, {0, 1, 0, 0, 1, 0, 1, 1});
        sign = -1.0f;
    } else if (Contains(name, "地面") || Contains(name, "顶面")) {
        corners[0] = {lo.X, lo.Y, lo.Z};
        corners[1] = {lo.X, lo.Y, hi.Z};
        corners[2] = {hi.X, lo.Y, hi.Z};
        corners[3] = {hi.X, lo.Y, lo.Z};
        if (Contains(name, "地面"))
            SetUvs(uv, {0, 0, 0, 1, 1, 1, 1, 0});
        else
            SetUvs(uv, {0, 1, 0, 0, 1, 0, 1, 1});
    }
    for (auto& corner : corners)
        transform.transformVect(corner);
    // Two neighbouring corners in one place mean a face without area. A name with none of the
    // three words ends here too, since its corners all started at zero and were moved to the same
    // point.
    for (int i = 0; i < 4; ++i) {
        if (corners[i].getDistanceFrom(corners[(i + 1) % 4]) == 0.0f)
            return {};
    }
    const quvavr::SMaterial* material = MaterialAt(node, 0);
    if (material && material->Texture1) {
        // TransformedTexCoord scales and offsets before it turns; here the turn comes first. For a
        // wall the whole v, offset included, is negated last. Without a picture the coordinates
        // stay as set above.
        const double angle = material->TextureRotation * 0.017453292519943295;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        for (auto& point : uv) {
            const double u = point.X * c - point.Y * s;
            const double v = point.X * s + point.Y * c;
            point.X = static_cast<float>(material->TextureScaleU * u + material->TextureOffsetU);
            point.Y = static_cast<float>(sign * (material->TextureScaleV * v + material->TextureOffsetV));
        }
    }
    const auto triangle = [&](int a, int b, int c) {
        return " triangle{\n   " + PovVec3(corners[a]) + ", " + PovVec3(corners[b]) + ", " + PovVec3(corners[c]) + "\n"
            + "   uv_vectors " + Vec2(uv[a].X, uv[a].Y) + "," + Vec2(uv[b].X, uv[b].Y) + "," + Vec2(uv[c].X, uv[c].Y)
            + "\n }\n";
    };
    return "mesh{\n  " + triangle(0, 1, 2) + triangle(2, 3, 0) + "\n}\n";
}

irr::core::vector2df TransformedTexCoord(irr::scene::ISceneNode& node, irr::u32 b, irr::u32 n)
{
    irr::scene::IMesh* mesh = NodeMesh(&node);
    if (!mesh || b >= mesh->getMeshBufferCount())
        return {0, 0};
    const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
    if (!HasVertexData(buffer) || n >= buffer.getVertexCount())
        return {0, 0};
    const irr::core::vector2df uv = StandardVertex(buffer, n)->TCoords;
    const quvavr::SMaterial* material = MaterialAt(node, b);
    if (!material
        || (material->TextureOffsetU == 0 && material->TextureOffsetV == 0 && material->TextureScaleU == 1
            && material->TextureScaleV == 1 && material->TextureRotation == 0))
        return uv;
    // The offset is added before the turn, so it is turned as well: (1, 0) with a U offset of 0.5
    // and a rotation of 90 becomes (1.5, 0), then (0, 1.5).
    const double u = material->TextureScaleU * uv.X + material->TextureOffsetU;
    const double v = material->TextureScaleV * uv.Y + material->TextureOffsetV;
    const double angle = material->TextureRotation * 0.017453292519943295;
    return {static_cast<float>(u * std::cos(angle) - v * std::sin(angle)),
            static_cast<float>(u * std::sin(angle) + v * std::cos(angle))};
}

}  // namespace lib3d
