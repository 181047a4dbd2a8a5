// Polyline walls and free walls of the scene description: the wall record from the record and
// the scene's "GsetData", the faces by the wall builders, the top face and the end pieces.
#include "lib3d/mesh/StripMeshes.h"
#include "lib3d/records/Base64.h"
#include "lib3d/records/ListParsers.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/walls/PolylineObjects.h"
#include "lib3d/scene/walk/SceneDescription.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/walls/WallBuilder.h"
#include "lib3d/scene/walls/WallFootLines.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/NestedRecord.h"
#include "protocol/PlanKeys.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <IMeshBuffer.h>

#include <algorithm>
#include <cmath>

namespace lib3d {

namespace {

using platform::text::ParseInt;

constexpr float kWrittenDegreesPerRadian = 180.0f / 3.14159f;

float Scaled(std::string_view value) { return protocol::MmToScene(static_cast<float>(ParseRecordNumber(value))); }

std::string Located(const std::string& picture)
{
    if (picture.empty())
        return picture;
    return ResolveTextureFile(picture);
}

// The surface keys of a face: from the record (`suffix` names the face-1 set of a free wall),
// replaced by the scene's "GsetData" when the scene has one.
WallParams WallSurface(SceneDescriptionBuild& build, const DescriptionRecord& record, std::string_view suffix,
                       bool freeWall)
{
    const std::string_view text = record.text;
    const std::string& settings = build.target.document.globalSettingsText;
    const bool global = !settings.empty() && suffix.empty();
    const auto key = [suffix](std::string_view base, std::string_view rest) {
        return std::string(base) + std::string(suffix) + std::string(rest);
    };
    WallParams wall;
    wall.baseElevation = record.elevation;
    wall.height = record.height;
    const std::string colour = GetRecordValue(key("w", "bmpc"), text);
    const std::string globalColour = global ? GetRecordValue("WallColor", settings) : "";
    const bool colourUsable = !colour.empty() && (!freeWall || (colour != "undefined" && colour != "NaN"));
    wall.colour = !globalColour.empty() ? static_cast<std::uint32_t>(ParseInt(globalColour))
                  : colourUsable        ? static_cast<std::uint32_t>(ParseInt(colour))
                                        : 0xffffffu;
    wall.texture = Located(global ? GetRecordValue("WallBitmap", settings) : GetRecordValue(key("w", "bitmap"), text));
    const std::string tileWidth = GetRecordValue(key("w", "bmpw"), text);
    const std::string tileLength = GetRecordValue(key("w", "bmpl"), text);
    wall.tileWidth = !tileWidth.empty() && tileWidth != "NaN" ? Scaled(tileWidth) : 6.0f;
    wall.tileHeight = !tileLength.empty() && tileLength != "NaN" ? Scaled(tileLength) : 6.0f;
    const std::string_view flagSource = global ? std::string_view(settings) : text;
    const std::string n = suffix.empty() ? "" : std::string(suffix);
    wall.skirtingFlag = ParseInt(GetRecordValue("tj" + n + "xian", flagSource));
    wall.crownLineFlag = ParseInt(GetRecordValue("th" + n + "xian", flagSource));
    wall.bandFlag = ParseInt(GetRecordValue("yao" + n + "xian", flagSource));
    const auto scaledOf = [&](const std::string& name, float& field) {
        const std::string own = GetRecordValue(name, text);
        if (!own.empty())
            field = Scaled(own);
        const std::string over = global ? GetRecordValue(name, settings) : "";
        if (!over.empty())
            field = Scaled(over);
    };
    scaledOf("yao" + n + "h", wall.bandHeight);
    scaledOf("yao" + n + "z", wall.bandBottom);
    const auto pictureOf = [&](const std::string& name) {
        const std::string over = global ? GetRecordValue(name, settings) : "";
        return Located(!over.empty() ? over : GetRecordValue(name, text));
    };
    wall.upperTexture = pictureOf("u" + n + "bitmap");
    if (wall.upperTexture.empty())
        wall.upperTexture = wall.texture;
    wall.bandTexture = pictureOf("y" + n + "bitmap");
    wall.boolwall = ParseInt(GetRecordValue("boolwall", text));
    const std::string fullHeight = GetRecordValue("wheight", text);
    if (!fullHeight.empty())
        wall.fullHeight = Scaled(fullHeight);
    return wall;
}

// A listed mesh node at the origin: "walltop" and the count, white, id -1. The top always faces
// up: which way the outline pair runs depends on the side the plan drew each outline on, and a
// top facing down leaves the wall open to the background seen from above.
irr::scene::ISceneNode* AddWallTop(SceneDescriptionBuild& build, const PointList& a, const PointList& b, float height)
{
    auto mesh = BuildMeshFromTwoOutlines(a, b, height, false);
    if (mesh && mesh->getMeshBufferCount() > 0 && mesh->getMeshBuffer(0)->getVertexCount() > 0
        && mesh->getMeshBuffer(0)->getNormal(0).Y < 0.0f)
        mesh = BuildMeshFromTwoOutlines(a, b, height, true);
    if (!mesh)
        return nullptr;
    quvavr::MeshNode* node = quvavr::AddMeshNode(build.target.scene, mesh.get(), nullptr, -1);
    if (!node)
        return nullptr;
    SetMeshColour(node, 0xffffffu);
    build.target.document.nodeList.push_back(node);
    node->setName(CountedName("walltop", build.target.NameCount()).c_str());
    return node;
}

irr::scene::ISceneNode* AddMediaPiece(SceneDescriptionBuild& build, std::string_view file, const irr::core::vector3df& at,
                                      float width, float depth, float height, float angle)
{
    // Every free wall asks for the same few pieces: one that gave no node (a missing media file
    // is looked up through case-insensitive folder scans) is not asked for again in this build.
    std::string path = build.target.moduleFolder + "\\media\\" + std::string(file);
    if (build.target.missingMedia.contains(path))
        return nullptr;
    irr::scene::ISceneNode* node = AddModelNode(build.target, path, at.X, at.Z, at.Y, width, depth, height, angle);
    if (!node)
        build.target.missingMedia.insert(std::move(path));
    return node;
}

// An end piece (thin, `width` across the wall) unless another wall of this build ends at the
// same place: then neither shows one.
irr::scene::ISceneNode* AddWallEnd(SceneDescriptionBuild& build, const irr::core::vector3df& at, float width,
                                   float height, float angle)
{
    if (build.wallEnds.Meet(at)) {
        // Made and taken out again once, when the media model is there: later names count it.
        if (!build.target.missingMedia.contains(build.target.moduleFolder + "\\media\\wallside.3ds"))
            ++build.target.unmadePieces;
        return nullptr;
    }
    irr::scene::ISceneNode* piece = AddMediaPiece(build, "wallside.3ds", at, width, 0.01f, height, angle);
    build.wallEnds.Add(at, piece);
    return piece;
}

void CopyMaterial0(irr::scene::ISceneNode* from, irr::scene::ISceneNode* to)
{
    if (!from || !to)
        return;
    const auto source = quvavr::NodeMaterials(from);
    auto target = quvavr::NodeMaterials(to);
    if (!source.empty() && !target.empty())
        target[0] = source[0];
}

void ReportWallFailure(const DescriptionRecord& record)
{
    platform::ui::MessageBox(record.planName + "生成失败", "软件提示", platform::ui::Buttons::Ok,
                             platform::ui::Icon::Information, 0);
}

irr::core::vector3df Mid(const irr::core::vector3df& a, const irr::core::vector3df& b) { return (a + b) * 0.5f; }

float Angle(const irr::core::vector3df& from, const irr::core::vector3df& to)
{
    return std::atan2(to.Z - from.Z, to.X - from.X) * kWrittenDegreesPerRadian;
}

// A wall face is built facing its local -z: turned by the angle of the segment a-b (side code 1
// of the polylines), it faces (dz, -dx). True when that side looks at `other`, a point on the
// wall's other face: the face must then be turned round to face away from the wall.
bool FacesInto(const irr::core::vector3df& a, const irr::core::vector3df& b, const irr::core::vector3df& other)
{
    const irr::core::vector3df middle = Mid(a, b);
    const float dx = b.X - a.X;
    const float dz = b.Z - a.Z;
    return dz * (other.X - middle.X) - dx * (other.Z - middle.Z) > 0.0f;
}

// The first segment's middle (or the only point) of an outline: a point of that wall face.
irr::core::vector3df FirstMiddle(const PointList& outline)
{
    return outline.size() > 1 ? Mid(outline[0], outline[1]) : outline[0];
}

// The material the user gave a wall face in 3D, kept by the plan with the wall (Base64 of a
// material summary): the face of side 1 in `material3d`, the other in `material3d1` (read
// exactly: the one key begins the other).
void ApplyFaceMaterial(SceneDescriptionBuild& build, irr::scene::ISceneNode* face, const std::string& material)
{
    if (!material.empty())
        ApplyMaterialSummary(*build.target.scene.getVideoDriver(), build.target.document, face,
                             Base64Decode(material));
}

irr::core::vector3df PlanPoint(std::string_view text, std::string_view x, std::string_view y, float height)
{
    return {-protocol::PlanUnitsToScene(static_cast<float>(ParseRecordNumber(GetRecordValue(x, text)))), height,
            protocol::PlanUnitsToScene(static_cast<float>(ParseRecordNumber(GetRecordValue(y, text))))};
}

}  // namespace

float FaceTurn(const irr::core::vector3df& a, const irr::core::vector3df& b, const irr::core::vector3df& other,
               float fallback)
{
    const irr::core::vector3df middle = Mid(a, b);
    if (a.getDistanceFrom(b) < 0.001f || middle.getDistanceFrom(other) < 0.001f)
        return fallback;
    return -Angle(a, b) + (FacesInto(a, b, other) ? 180.0f : 0.0f);
}

void BuildPolylineWall(SceneDescriptionBuild& build, const DescriptionRecord& record)
{
    const std::string_view text = record.text;
    const WallParams wall = WallSurface(build, record, "", false);
    const bool closed = GetRecordValue("closed", text) == "1";
    const std::string left = GetRecordValue("Larray", text);
    const std::string right = GetRecordValue("Rarray", text);
    PointList l = ParsePlanPoints(left, record.elevation);
    PointList r = ParsePlanPoints(right, record.elevation);
    // Each outline faces away from the other, into its room: outlines written the other way
    // round (the left one on the right of the walk) would otherwise face into the wall and
    // leave the room open to the background along the wall's foot.
    const bool turned = l.size() > 1 && r.size() > 0 && FacesInto(l[0], l[1], FirstMiddle(r));
    BuildWallsAlongPolyline(build.target, left, wall, closed, turned ? 2 : 1);
    if (GetRecordValue("type", text) != "1")
        BuildWallsAlongPolyline(build.target, right, wall, closed, turned ? 1 : 2);

    if (closed && l.size() > 0)
        l.push_back(irr::core::vector3df(l[0]));
    if (closed && r.size() > 0)
        r.push_back(irr::core::vector3df(r[0]));
    AddWallTop(build, l, r, record.height);
    // Each outline is bounded by its own count: the ends pair the lists' first and last points.
    if (closed || l.size() == 0 || r.size() == 0)
        return;
    const irr::core::vector3df& lastL = l[l.size() - 1];
    const irr::core::vector3df& lastR = r[r.size() - 1];
    const irr::core::vector3df start = Mid(l[0], r[0]);
    const irr::core::vector3df end = Mid(lastL, lastR);
    const float startAngle = Angle(l[0], r[0]);
    const float endAngle = Angle(lastL, lastR);
    const float thickness =
        protocol::PlanUnitsToScene(static_cast<float>(ParseRecordNumber(GetRecordValue(protocol::keys::Thick, text))));
    AddWallEnd(build, start, thickness, record.height, startAngle);
    AddWallEnd(build, end, thickness, record.height, endAngle);
    if (wall.skirtingFlag == 1 && wall.boolwall != 1) {
        irr::scene::ISceneNode* floor = build.target.document.floorNode;
        CopyMaterial0(floor, AddMediaPiece(build, "tjline.3ds", end, thickness, 0.2f, 1.0f, endAngle));
        CopyMaterial0(floor, AddMediaPiece(build, "tjline.3ds", start, thickness, 0.2f, 1.0f, startAngle));
    }
    if (wall.boolwall == 1)
        AddMediaPiece(build, "wallbt.3ds", Mid(start, end), start.getDistanceFrom(end), thickness, 0.01f,
                      Angle(start, end));
}

void BuildFreeWall(SceneDescriptionBuild& build, const DescriptionRecord& record)
{
    const std::string_view text = record.text;
    const float e = record.elevation;
    const irr::core::vector3df p1l = PlanPoint(text, "pl1x", "pl1y", e);
    const irr::core::vector3df p1r = PlanPoint(text, "pr1x", "pr1y", e);
    const irr::core::vector3df p2l = PlanPoint(text, "pl2x", "pl2y", e);
    const irr::core::vector3df p2r = PlanPoint(text, "pr2x", "pr2y", e);
    const float d2 = p2l.getDistanceFrom(p2r);
    if (d2 < 0.1f || record.height < 0.1f)
        return;
    WallParams face2 = WallSurface(build, record, "", true);
    const irr::core::vector3df m2 = Mid(p2l, p2r);
    face2.x = m2.X;
    face2.z = m2.Z;
    face2.length = d2;
    face2.thickness = record.length;
    // The faces lie along their own corner points and face away from each other; `rot` alone,
    // rounded by the plan, leaves a slanted face short of its corners.
    face2.rotation = FaceTurn(p2l, p2r, Mid(p1l, p1r), record.rotation);
    face2.holeList = GetRecordValue("holedata", text);
    std::string info = record.info;
    if (!build.target.document.globalSettingsText.empty()) {
        info = protocol::UnpackProductRecord(GetRecordValue("winfo", build.target.document.globalSettingsText));
    }
    irr::scene::ISceneNode* node1 = BuildWall(build.target, face2, 1);
    if (!node1) {
        ReportWallFailure(record);
        return;
    }
    if (face2.skirtingFlag == 1)
        BuildWallFootLines(build.target, node1, 1.0f, 0.1f, GetRecordValue("intjmat3d", text));
    if (face2.bandFlag == 0)
        NamePlanNode(build, node1, record);
    ApplyFaceMaterial(build, node1, GetRecordValueExact("material3d", text));
    if (!info.empty())
        quvavr::SetNodeText(node1, "Info", info);
    PointList faceA;
    faceA.push_back(p1l);
    faceA.push_back(p1r);
    PointList faceB;
    faceB.push_back(p2l);
    faceB.push_back(p2r);
    if (irr::scene::ISceneNode* top = AddWallTop(build, faceA, faceB, record.height))
        quvavr::SetNodeKind(top, NodeKindOpeningFace);
    if (e > 1.0f)
        CopyMaterial0(node1, AddModelNode(build.target, build.target.moduleFolder + "\\media\\wallbt.3ds", record.x,
                                          record.z, e, record.width, record.length, 0.0f, record.rotation));
    if (GetRecordValue("type", text) == "1")
        return;
    const float d1 = p1l.getDistanceFrom(p1r);
    if (d1 < 0.1f)
        return;
    WallParams face1 = GetRecordValue("twoside", text) == "0" ? WallSurface(build, record, "1", true) : face2;
    if (face1.upperTexture.empty())
        face1.upperTexture = face1.texture;
    const irr::core::vector3df m1 = Mid(p1l, p1r);
    face1.x = m1.X;
    face1.z = m1.Z;
    face1.length = d1;
    face1.thickness = record.length;
    face1.rotation = FaceTurn(p1l, p1r, m2, record.rawRotation + 360.0f);
    face1.holeList = face2.holeList;
    irr::scene::ISceneNode* node2 = BuildWall(build.target, face1, -1);
    if (!node2) {
        ReportWallFailure(record);
        return;
    }
    if (face1.skirtingFlag == 1)
        BuildWallFootLines(build.target, node2, 1.0f, 0.1f, GetRecordValue("outtjmat3d", text));
    if (face1.bandFlag == 0)
        NamePlanNode(build, node2, record);
    ApplyFaceMaterial(build, node2, GetRecordValueExact("material3d1", text));
    const auto endPiece = [&](const irr::core::vector3df& a, const irr::core::vector3df& b) {
        const float angle = Angle(b, a);
        const float length = a.getDistanceFrom(b);
        irr::scene::ISceneNode* side = AddWallEnd(build, Mid(a, b), length, record.height, angle);
        CopyMaterial0(node1, side);
        if (side)
            side->setID(-999);
        if (face2.skirtingFlag == 1) {
            irr::scene::ISceneNode* line = AddMediaPiece(build, "tjline.3ds", Mid(a, b), length, 0.2f, 1.0f, angle);
            if (auto materials = quvavr::NodeMaterials(line); !materials.empty())
                materials[0].Reflection = 0;
        }
    };
    if (GetRecordValue("xl", text) != "1" && face2.boolwall != 1)
        endPiece(p2l, p1l);
    if (GetRecordValue("xr", text) != "1" && face2.boolwall != 1)
        endPiece(p2r, p1r);
}

}  // namespace lib3d
