// Surface outlines for the material-laying editor, from the wall and surface records of the
// document and the node's mesh and material; an untextured or tinted surface's look goes with it
// as a picture.
#include "lib3d/formats/SurfaceOutline.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/OutlineGeometry.h"
#include "lib3d/records/ListParsers.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ShapeGeometry.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SMaterial.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace lib3d {

namespace {

constexpr char ColourPictureName[] = "surfacecolour.png";

OutlineShape Shape(std::vector<Vec3d> points)
{
    OutlineShape shape;
    shape.closed = 1;
    shape.vertexCount = static_cast<int>(points.size());
    shape.points = std::move(points);
    return shape;
}

OutlineShape Rectangle(double left, double top, double right, double bottom)
{
    return Shape({{left, top, 0.0}, {right, top, 0.0}, {right, bottom, 0.0}, {left, bottom, 0.0}});
}

// The wall's rectangle in mm, v from its top edge down, with its openings.
void WallOutline(const WallGeometryRecord& wall, SurfaceOutlineRecord& record)
{
    const double length = wall.length;
    const double height = wall.height;
    record.outer = Rectangle(0.0, 0.0, length / protocol::kSceneUnitsPerMm, height / protocol::kSceneUnitsPerMm);
    for (const WallHole& hole : wall.openings) {
        const WallHoleGeometry& g = hole.geometry;
        const double left = (g.centre - g.width / 2 + length / 2) / protocol::kSceneUnitsPerMm;
        const double right = (g.centre + g.width / 2 + length / 2) / protocol::kSceneUnitsPerMm;
        const double top = (height - g.bottom - g.height) / protocol::kSceneUnitsPerMm;
        const double bottom = (height - g.bottom) / protocol::kSceneUnitsPerMm;
        record.holes.push_back(Shape({{left, bottom, 0.0}, {left, top, 0.0}, {right, top, 0.0}, {right, bottom, 0.0}}));
    }
}

// Scene points as flat plan points in mm.
std::vector<Vec3d> PlanMillimetres(const PointList& scenePoints)
{
    std::vector<Vec3d> points;
    for (const irr::core::vector3df& scene : scenePoints) {
        const Vec3d plan = SceneToPlan(scene);
        points.push_back({plan.x, plan.y, 0.0});
    }
    return points;
}

std::vector<Vec3d> MovedBy(std::vector<Vec3d> points, const Vec3d& corner)
{
    for (Vec3d& p : points) {
        p.x -= corner.x;
        p.y -= corner.y;
    }
    return points;
}

// The outline and its holes moved together so that the outline's minimum corner is (0, 0).
void PlaceAtOrigin(std::vector<Vec3d> outline, const std::vector<std::vector<Vec3d>>& holes,
                   SurfaceOutlineRecord& record)
{
    if (outline.empty())
        return;
    const Vec3d corner = PointsMinCorner(outline);
    record.outer = Shape(MovedBy(std::move(outline), corner));
    for (const std::vector<Vec3d>& hole : holes) {
        if (!hole.empty())
            record.holes.push_back(Shape(MovedBy(hole, corner)));
    }
}

// A solid polyline: "pline" the outline, "hole" its openings joined by "$"; a part keeps only
// what stands before its first "^" unless it starts with one.
void PolylineOutline(const std::string& data, SurfaceOutlineRecord& record)
{
    std::vector<std::vector<Vec3d>> holes;
    const std::string holeText = GetRecordValue("hole", data);
    if (!holeText.empty()) {
        for (std::string part : SplitByDelimiter(holeText, "$")) {
            if (const std::size_t mark = part.find('^'); mark != std::string::npos && mark >= 1)
                part.resize(mark);
            holes.push_back(PlanMillimetres(ParsePlanOutline(part, 0.0f)));
        }
    }
    PlaceAtOrigin(PlanMillimetres(ParsePlanPoints(GetRecordValue("pline", data), 0.0f)), holes, record);
}

// A ring ceiling: its polyline, flat, is the hole; the polyline moved out by the ring's depth
// is the outline.
void RingCeilingOutline(const std::string& data, SurfaceOutlineRecord& record)
{
    PointList points = ParseMmPoints(GetRecordValue("PlineData", data));
    for (irr::core::vector3df& p : points)
        p.Y = 0.0f;
    const float depth =
        static_cast<float>(protocol::MmToScene(platform::text::ParseDouble(GetRecordValue("thdepth", data))));
    PlaceAtOrigin(PlanMillimetres(OffsetPolyline(points, true, depth)), {PlanMillimetres(points)}, record);
}

bool NameHolds(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

std::string TextureName(const irr::video::ITexture* texture)
{
    return texture ? std::string(texture->getName().getPath().c_str()) : std::string();
}

// The texture's own design beside it: its folder, its base name, ".pa".
std::string CompanionDesign(const std::string& texture)
{
    const std::size_t slash = texture.find_last_of("\\/");
    const std::size_t dot = texture.rfind('.');
    const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? texture.substr(0, dot) : texture;
    const std::string design = base + ".pa";
    return platform::fs::Exists(design) ? design : std::string();
}

// The texture's picture tinted by the slot's colour, as the view shows it; null when the file
// cannot be read as a picture.
QImage TintedTexture(const irr::video::ITexture& texture, irr::video::SColor colour)
{
    const std::optional<std::string> bytes = platform::fs::ReadFile(TextureName(&texture));
    QImage picture;
    if (!bytes || !picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size())))
        return {};
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    const irr::u32 r = colour.getRed(), g = colour.getGreen(), b = colour.getBlue();
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(static_cast<int>(static_cast<irr::u32>(qRed(p)) * r / 255u),
                            static_cast<int>(static_cast<irr::u32>(qGreen(p)) * g / 255u),
                            static_cast<int>(static_cast<irr::u32>(qBlue(p)) * b / 255u), qAlpha(p));
        }
    }
    return picture;
}

// The slot as it is coloured, as a picture beside the outline file for the editor to lay on:
// the colour alone for an untextured slot, the texture tinted by it for a tinted one. The
// picture the editor sends back then keeps the surface's look around what is laid, and the
// slot's colour goes into it (TakeColourIntoPicture). Its path; "" for a texture under white
// (laid on as it is), for one that cannot be read, or when the picture cannot be written.
std::string WriteSurfacePicture(std::string_view outlinePath, const quvavr::SMaterial& material)
{
    const irr::video::SColor colour = material.DiffuseColor;
    QImage picture;
    if (!material.Texture1) {
        picture = QImage(8, 8, QImage::Format_RGB32);
        picture.fill(QColor(static_cast<int>(colour.getRed()), static_cast<int>(colour.getGreen()),
                            static_cast<int>(colour.getBlue())));
    } else if ((colour.color & 0xFFFFFFu) != 0xFFFFFFu) {
        picture = TintedTexture(*material.Texture1, colour);
    }
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return {};
    const std::string_view folder = platform::fs::FolderOf(outlinePath);
    const std::string path = folder.empty() ? std::string(ColourPictureName)
                                            : std::string(folder) + "\\" + ColourPictureName;
    if (!platform::fs::WriteFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return {};
    return path;
}

}  // namespace

irr::core::vector3df GetMeshBufferSize(irr::scene::ISceneNode& node, int index)
{
    irr::scene::IMesh* mesh = NodeMesh(&node);
    if (!mesh || index < 0 || static_cast<irr::u32>(index) >= mesh->getMeshBufferCount())
        return {};
    irr::core::aabbox3df box = mesh->getMeshBuffer(static_cast<irr::u32>(index))->getBoundingBox();
    box.repair();
    const irr::core::vector3df extents = box.getExtent();
    const irr::core::vector3df& scale = node.getScale();
    return {protocol::SceneToMm(extents.X * scale.X), protocol::SceneToMm(extents.Z * scale.Z),
            protocol::SceneToMm(extents.Y * scale.Y)};
}

SurfaceOutlineRecord BuildSurfaceOutlineRecord(const SceneDocument& document, irr::scene::ISceneNode& node,
                                               int nodeId, int index)
{
    SurfaceOutlineRecord record;
    record.nodeid = nodeId;
    record.matindex = index;
    const irr::core::vector3df size = GetMeshBufferSize(node, index);
    const std::string name = node.getName();
    const bool wall = quvavr::GetNodeKind(&node) == NodeKindWall || name.find("墙") != std::string::npos;
    record.width = size.X;
    record.height = size.Y;
    if (size.Z > size.X || size.Z > size.Y) {
        record.height = size.Z;
        record.width = std::max(size.X, size.Y);
    }
    if (wall)
        record.height = size.Z;

    if (const int w = document.wallRecordList.IndexOfWallRecord(&node); w >= 0)
        WallOutline(document.wallRecordList[static_cast<std::size_t>(w)], record);
    else if (const int s = document.surfaceRecordList.IndexOfSurfaceRecord(&node); s >= 0)
        PlaceAtOrigin(PlanMillimetres(ParsePlanPoints(document.surfaceRecordList[static_cast<std::size_t>(s)].outlineText, 0.0f)),
                      {}, record);
    else if (NameHolds(quvavr::GetNodeText(&node, "Qv2dName"), "实多义线")
             && !GetRecordValue("pline", quvavr::GetNodeText(&node, "ObjData")).empty())
        PolylineOutline(quvavr::GetNodeText(&node, "ObjData"), record);
    else if (NameHolds(name, "环绕吊顶") && !quvavr::GetNodeText(&node, "ObjData").empty())
        RingCeilingOutline(quvavr::GetNodeText(&node, "ObjData"), record);
    if (record.outer.points.empty())
        record.outer = Rectangle(0.0, 0.0, record.width, record.height);

    const auto materials = quvavr::NodeMaterials(&node);
    if (index >= 0 && static_cast<std::size_t>(index) < materials.size()) {
        const quvavr::SMaterial& material = materials[static_cast<std::size_t>(index)];
        if (material.Texture1) {
            record.mapfile = TextureName(material.Texture1);
            record.mapangle = -material.TextureRotation;
            if (material.TextureScaleU != 0.0f)
                record.mapwidth = record.width / material.TextureScaleU;
            if (material.TextureScaleV != 0.0f)
                record.mapheight = record.height / material.TextureScaleV;
            record.binfile = CompanionDesign(record.mapfile);
        }
    }
    // The design laid on this very slot, as the editor's result stored it; an entry read back
    // with a scene names none, and the picture's own stands.
    if (const int entry = document.faceMaterialTable.FindNodeKeyEntry(&node, index); entry >= 0) {
        const std::string& design = document.faceMaterialTable.entries[static_cast<std::size_t>(entry)].designFile;
        if (!design.empty())
            record.binfile = design;
    }
    return record;
}

bool BuildSurfaceOutline(const SceneDocument& document, irr::scene::ISceneNode& node, int nodeId, int index,
                         const std::string& path)
{
    SurfaceOutlineRecord record = BuildSurfaceOutlineRecord(document, node, nodeId, index);
    record.path = path;
    const auto materials = quvavr::NodeMaterials(&node);
    if (index >= 0 && static_cast<std::size_t>(index) < materials.size()) {
        // The texture's own design (binfile) was found by the texture's name above.
        if (std::string picture = WriteSurfacePicture(path, materials[static_cast<std::size_t>(index)]); !picture.empty())
            record.mapfile = std::move(picture);
    }
    return WriteSurfaceOutlineXml(record);
}

}  // namespace lib3d
