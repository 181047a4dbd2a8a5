// Polyline objects and circular ceilings of the scene description: polygon slabs (with holes
// and light bands), section and shaped ceilings, partition panels and track models.
#include "lib3d/records/ListParsers.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/rooms/CeilingBuilders.h"
#include "lib3d/scene/rooms/CeilingShapes.h"
#include "lib3d/scene/geometry/FlatMeshes.h"
#include "lib3d/scene/rooms/LightBands.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/walls/PolylineObjects.h"
#include "lib3d/scene/walk/SceneDescription.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "platform/text/Numbers.h"
#include "protocol/PlanKeys.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <cmath>

namespace lib3d {

namespace {

using platform::text::FormatG;
using platform::text::ParseInt;

// Exchanges the lowest byte with the third one and leaves the other two alone: 0x123456 becomes
// 0x563412. DressSurface relies on red being in the low byte afterwards.
std::uint32_t SwapRedBlue(std::uint32_t colour)
{
    return (colour & 0xff00ff00u) | ((colour & 0xffu) << 16) | ((colour >> 16) & 0xffu);
}

// Touches the first three materials at most; a node with fewer gets what it has.
void SetEmissive(irr::scene::ISceneNode* node, irr::video::SColor colour)
{
    auto materials = quvavr::NodeMaterials(node);
    for (std::size_t i = 0; i < materials.size() && i < 3; ++i)
        materials[i].EmissiveColor = colour;
}

// Gives null when the name resolves to no file, so callers must expect it: DressSurface stores
// that null in layer 0, but leaves the edge material as it was.
irr::video::ITexture* LoadPicture(SceneDescriptionBuild& build, std::string_view picture)
{
    const std::string path = ResolveTextureFile(picture);
    if (path.empty())
        return nullptr;
    return LoadTextureFile(*build.target.scene.getVideoDriver(), path);
}

// Colour, texture and tiles of slabs and circular ceilings.
void DressSurface(SceneDescriptionBuild& build, const DescriptionRecord& record, irr::scene::ISceneNode* node)
{
    const std::string_view text = record.text;
    const std::string col = GetRecordValue("col", text);
    // The default white needs no swap, since its red and blue bytes are equal.
    const std::uint32_t colour = col.empty() ? 0xffffffu : SwapRedBlue(static_cast<std::uint32_t>(ParseInt(col)));
    const std::string bmpw = GetRecordValue("bmpw", text);
    const std::string bmpl = GetRecordValue("bmpl", text);
    // Both branches give scene units, so a missing size means a tile of 6 units; the fitting calls
    // below turn either one back into millimetres.
    const float tileWidth = bmpw.empty() ? 6.0f : protocol::MmToScene(static_cast<float>(ParseRecordNumber(bmpw)));
    const float tileLength = bmpl.empty() ? 6.0f : protocol::MmToScene(static_cast<float>(ParseRecordNumber(bmpl)));
    // A picture wins over "col": the colour is then not applied at all, and the glow is a fixed
    // grey.
    if (!record.bitmap.empty()) {
        SetNodeTextureLayer(node, 0, LoadPicture(build, record.bitmap));
        SetEmissive(node, irr::video::SColor(255, 150, 150, 150));
    } else {
        SetMeshColour(node, colour);
        // The glow is half of each channel, red read from the low byte. A "col" of 0x804020 is
        // 0x204080 after the swap and gives red 64, green 32, blue 16.
        SetEmissive(node, irr::video::SColor(255, (colour & 0xff) / 2, ((colour >> 8) & 0xff) / 2,
                                             ((colour >> 16) & 0xff) / 2));
    }
    if (const std::string edge = GetRecordValue("wbitmap", text); !edge.empty()) {
        auto materials = quvavr::NodeMaterials(node);
        // The edge picture belongs to the third material, so a mesh with fewer materials goes
        // without it.
        if (irr::video::ITexture* picture = LoadPicture(build, edge); picture && materials.size() > 2)
            materials[2].Texture1 = picture;
    }
    FitTextureToBitmap(node, 0, protocol::SceneToMm(tileWidth), protocol::SceneToMm(tileLength), 0, 0,
                       build.target.document.sceneMode);
    FitTextureToBitmap(node, 1, protocol::SceneToMm(tileWidth), protocol::SceneToMm(tileLength), 0, 0,
                       build.target.document.sceneMode);
}

// Does nothing unless "lightdai" is exactly "1". The colour goes on as parsed, without the byte
// swap that "col" gets.
void LightBandAlong(SceneDescriptionBuild& build, const DescriptionRecord& record, irr::scene::ISceneNode* node)
{
    if (GetRecordValue("lightdai", record.text) != "1")
        return;
    BuildLightBandAlongPolyline(
        build.target, node, static_cast<std::uint32_t>(ParseInt(GetRecordValue("daicolor", record.text))),
        protocol::MmToScene(static_cast<float>(ParseRecordNumber(GetRecordValue("daiwidth", record.text)))), true);
}

// "&key=<value>" removed from the text (its first occurrence after an "&").
std::string WithoutPair(std::string text, std::string_view key)
{
    // The "&" and "=" around the key keep it from matching a part of a longer key.
    const std::string marker = "&" + std::string(key) + "=";
    const std::size_t at = text.find(marker);
    if (at == std::string::npos)
        return text;
    // The search starts after the marker's own "&", so the erased stretch stops just before the
    // next pair: "a=1&area=5&b=2" without "area" is "a=1&b=2". A last pair is cut to the end of
    // the text.
    const std::size_t end = text.find('&', at + 1);
    text.erase(at, end == std::string::npos ? std::string::npos : end - at);
    return text;
}

// Lays one copy of the model along each segment, stretched to the segment's length, with the
// thickness as both depth and height.
void BuildTracks(SceneDescriptionBuild& build, const DescriptionRecord& record, std::string_view model)
{
    const std::string_view text = record.text;
    const float thickness =
        protocol::PlanUnitsToScene(static_cast<float>(ParseRecordNumber(GetRecordValue(protocol::keys::Thick, text))));
    PointList points = ParsePlanPoints(GetRecordValue("array", text), 0);
    // Repeating the first point makes the closing side an ordinary segment for the loop below. A
    // copy is pushed, so the argument does not refer into the list while it grows.
    if (GetRecordValue("closed", text) == "1" && points.size() > 0)
        points.push_back(irr::core::vector3df(points[0]));
    std::string path = build.target.moduleFolder + std::string(model);
    path = build.target.modelFiles.Resolve(path);
    if (path.empty())
        return;
    // Written as i + 1 < size because size() - 1 would wrap round on an empty unsigned count.
    for (irr::u32 i = 0; i + 1 < points.size(); ++i) {
        const irr::core::vector3df& a = points[i];
        const irr::core::vector3df& b = points[i + 1];
        const irr::core::vector3df mid = (a + b) * 0.5f;
        // Degrees, with the sign of atan2 reversed: a segment running straight along +Z gives -90.
        const float angle = -180.0f * std::atan2(b.Z - a.Z, b.X - a.X) / 3.14159f;
        if (irr::scene::ISceneNode* node = AddModelNode(build.target, path, mid.X, mid.Z, record.elevation,
                                                         a.getDistanceFrom(b), thickness, thickness, angle))
            node->setID(-1);
    }
}

void BuildPolygonSlab(SceneDescriptionBuild& build, const DescriptionRecord& record, int type)
{
    const std::string_view text = record.text;
    const std::string outline = GetRecordValue("array", text);
    const std::string holes = GetRecordValue("holestr", text);
    // Unclamped: the area is only reported, and its sign and size above 1 steer the build.
    const double area = platform::text::ParseDouble(GetRecordValue("area", text));
    // The negated test also stops on NaN, which a plain "<= 1.0" would let through.
    if (!(std::fabs(area) > 1.0))
        return;
    // From here on the sign only decides the flip; the size is taken with fabs.
    const bool flip = area <= 0;
    auto mesh = holes.empty() ? BuildSlabMesh(record.x, record.z, 0, outline, record.height, flip)
                              : BuildSlabWithHolesMesh(record.x, record.z, 0, outline, holes, record.height, flip);
    if (!mesh)
        return;
    quvavr::MeshNode* node = quvavr::AddMeshNode(build.target.scene, mesh.get(), nullptr, -1);
    if (!node)
        return;
    // The mesh is built at height 0 from the record's x and z, so the node itself carries just the
    // elevation.
    node->setPosition({0, record.elevation, 0});
    if (type == 1)
        quvavr::SetNodeKind(node, NodeKindCeiling);
    DressSurface(build, record, node);
    node->setName(record.name.c_str());
    NamePlanNode(build, node, record);
    build.target.AddToNodeList(node);
    // An area of -250000 is reported as "area=100"; the floor comparison below uses the same
    // factor, so both must change together.
    const std::string areaText = "area=" + FormatG(std::fabs(area) * 0.0004) + "&pline=" + outline;
    // Old "area" and "plength" pairs are taken out before the new ones are appended, otherwise a
    // reader looking for the first "area" could find the stale value.
    const std::string info = record.info.empty()
                                 ? areaText
                                 : WithoutPair(WithoutPair(record.info, "area"), "plength") + "&" + areaText;
    quvavr::SetNodeText(node, "Info", info);
    quvavr::SetNodeText(node, "ObjData", "pline=" + outline + "&hole=" + holes);

    if (!GetRecordValue("sectfile", text).empty()) {
        int mode = -1;
        if (type == 1) {
            irr::scene::ISceneNode* floor = build.target.services.FindFloorUnderPoint(node->getAbsolutePosition());
            const double floorArea = floor ? platform::text::ParseDouble(GetRecordValue("area", quvavr::GetNodeText(floor, "ObjData"))) : 0;
            // The slab counts as covering the floor when it is larger, equal, or smaller by less
            // than 0.01. With a floor of 20, a slab of 50000 gives 20 and mode 1, while 45000
            // gives 18 and the mode stays -1.
            if (floor && floorArea - std::fabs(area) * 0.0004 < 0.01)
                mode = 1;
        }
        irr::scene::ISceneNode* ceiling = BuildSectionCeiling(build.target, text, mode);
        // Only the covering case is lowered, by "secth" millimetres; with mode -1 the section
        // stays where its builder put it.
        if (ceiling && mode == 1) {
            irr::core::vector3df at = ceiling->getPosition();
            at.Y -= protocol::MmToScene(static_cast<float>(ParseRecordNumber(GetRecordValue("secth", text))));
            ceiling->setPosition(at);
        }
        // A slab with a section ends here and gets neither an outline light band nor hole light
        // bands.
        return;
    }
    LightBandAlong(build, record, node);
    // Requires some text before the first "^"; an empty hole list or one without the mark gets no
    // bands.
    if (const std::size_t mark = holes.find('^'); mark != std::string::npos && mark > 0)
        BuildHoleLightBands(build.target, holes, node);
}

}  // namespace

// Sets the layer on every material of the node, and a null texture clears it. Layers other than 0
// and 1 are ignored.
void SetNodeTextureLayer(irr::scene::ISceneNode* node, int layer, irr::video::ITexture* texture)
{
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
        if (layer == 0)
            material.Texture1 = texture;
        else if (layer == 1)
            material.Texture2 = texture;
    }
}

// Types 1 and 2 share the slab path and differ in the ceiling handling; 6 and 7 differ only in the
// model file. A type without a case builds nothing.
void BuildPolylineObject(SceneDescriptionBuild& build, const DescriptionRecord& record)
{
    const std::string_view text = record.text;
    const int type = ParseInt(GetRecordValue("type", text));
    switch (type) {
    case 1:
    case 2:
        BuildPolygonSlab(build, record, type);
        break;
    // No slab is made for this type, just the section, and nothing at all without a "sectfile".
    case 3:
        if (!GetRecordValue("sectfile", text).empty())
            BuildSectionCeiling(build.target, text, 1);
        break;
    case 5:
        PlacePwallAlongPolyline(build.target, GetRecordValue("array", text), record.elevation, record.height,
                                GetRecordValue("closed", text) == "1", 1);
        break;
    case 6:
        BuildTracks(build, record, "\\product\\models\\GD-X001.x");
        break;
    case 7:
        BuildTracks(build, record, "\\product\\models\\GD-X002.x");
        break;
    case 8:
        BuildSectionCeiling(build.target, text, 1);
        break;
    default:
        break;
    }
}

void BuildCircularCeiling(SceneDescriptionBuild& build, const DescriptionRecord& record)
{
    const std::string_view text = record.text;
    const bool section = !GetRecordValue("sectfile", text).empty() && !GetRecordValue("array", text).empty();
    // This type returns before the disc is built, so no node is named or listed here for it.
    if (GetRecordValue("type", text) == "3") {
        if (section)
            BuildSectionCeiling(build.target, text, 1);
        return;
    }
    const double xpos = ParseRecordNumber(GetRecordValue("xpos", text));
    const double ypos = ParseRecordNumber(GetRecordValue("ypos", text));
    CeilingShapeRecord shape;
    // The record's sizes are in scene units and "xpos", "ypos" and "radius" in plan units; all are
    // brought to millimetres for the shape. Height is the third coordinate here, not the second as
    // in the scene.
    shape.width = protocol::SceneToMm<double>(record.width);
    shape.length = protocol::SceneToMm<double>(record.length);
    shape.height = protocol::SceneToMm<double>(record.height);
    shape.position = {protocol::PlanUnitsToMm(xpos), protocol::PlanUnitsToMm(ypos),
                      protocol::SceneToMm<double>(record.elevation)};
    CircleOutline circle;
    circle.centre = {protocol::PlanUnitsToMm(xpos), protocol::PlanUnitsToMm(ypos), 0.0};
    circle.radius = protocol::PlanUnitsToMm(ParseRecordNumber(GetRecordValue("radius", text)));
    // Must come after the centre and radius are set and before the outline is copied into the
    // shape.
    circle.GeneratePoints();
    shape.outline = circle.outline;
    irr::scene::ISceneNode* node = BuildShapedCeiling(build.target, shape);
    if (!node)
        return;
    node->setName(record.name.c_str());
    // The casts cut the fraction off, so a radius of 1499.7 is written as 1499.
    quvavr::SetNodeText(node, "Info", "radius=" + std::to_string(static_cast<long long>(circle.radius)) + "&cx="
                                          + std::to_string(static_cast<long long>(circle.centre.x)) + "&cy="
                                          + std::to_string(static_cast<long long>(circle.centre.y)));
    DressSurface(build, record, node);
    NamePlanNode(build, node, record);
    build.target.AddToNodeList(node);
    // As with slabs, a section takes the place of the light band.
    if (section)
        BuildSectionCeiling(build.target, text, -1);
    else
        LightBandAlong(build, record, node);
}

}  // namespace lib3d
