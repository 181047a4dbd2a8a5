// The floor, flat ceiling, grid lights and cameras of a room record.
#include "lib3d/scene/rooms/RoomBuilder.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/MeshMeasures.h"
#include "lib3d/mesh/OutlineGeometry.h"
#include "lib3d/mesh/SurfaceMeshes.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/geometry/FlatMeshes.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ShapeXml.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/RoomRecord.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <aabbox3d.h>
#include <irrMath.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace lib3d {
namespace {

using irr::core::vector3df;

constexpr float kDefaultTile = 6.0f;         // 600 mm
// The floor of a room record without picture or colour: the bundled wood, or a light grey
// (0x00BBGGRR as the plan keeps colours) where the picture is missing.
constexpr const char* DefaultFloorPicture = "\\media\\floorwood.bmp";
constexpr std::uint32_t DefaultFloorColour = 0xB4C8D2;
constexpr float kEyeHeight = 12.0f;          // 1200 mm above the floor
// In scene units of 100 mm, so the top camera hangs 50 m above the floor.
constexpr float kTopCameraHeight = 500.0f;
constexpr irr::s32 kNewSurfaceId = 3;        // engine id while the surface is made
constexpr irr::s32 kRoomStructureId = 5;     // engine id of triangulated room surfaces

double Number(std::string_view text)
{
    return ParseRecordNumber(text);
}

bool IsNaNText(std::string_view text)
{
    return text == "NaN";
}

// Wider than IsNaNText: an empty value and "undefined" count as unset too. The match is exact and
// case-sensitive.
bool IsUnsetNumber(std::string_view text)
{
    return text.empty() || text == "NaN" || text == "undefined";
}

// A value of the room record that the scene's "GsetData" record overrides where it has one.
std::string SettingOrRecord(const SceneBuild& context, std::string_view record, std::string_view settingKey,
                            std::string_view recordKey)
{
    // An empty setting counts as no setting, so the record's own value shows through. The two keys
    // are separate because the scene and the record may name the same value differently, as
    // FloorBitmap and bitmap do.
    if (!context.document.globalSettingsText.empty()) {
        std::string value = GetRecordValue(settingKey, context.document.globalSettingsText);
        if (!value.empty())
            return value;
    }
    return GetRecordValue(recordKey, record);
}

float TileSize(std::string_view text)
{
    // The result is in scene units: "300" gives 3, while an empty text or "NaN" gives 6. Callers
    // divide by it or turn it back to millimetres.
    return text.empty() || IsNaNText(text) ? kDefaultTile : static_cast<float>(protocol::MmToScene(Number(text)));
}

// A picture that exists, found by the texture lookup; "" for none.
std::string FindPicture(const std::string& path)
{
    if (path.empty())
        return {};
    return ResolveTextureFile(path);
}

// Every slot shows the picture; false (nothing changed) when it cannot be loaded.
bool SetTextureOnAllSlots(const SceneBuild& context, irr::scene::ISceneNode* node, const std::string& picture)
{
    if (picture.empty())
        return false;
    // The texture is loaded before any slot is written, so a failure leaves the node as it was and
    // the caller can fall back to a colour.
    irr::video::ITexture* texture = LoadTextureFile(*context.scene.getVideoDriver(), picture);
    if (!texture)
        return false;
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(node))
        material.Texture1 = texture;
    return true;
}


// Callers write through the pointer to change the node's own material. It is null for a node
// without material slots, so each caller tests it.
quvavr::SMaterial* FirstMaterial(irr::scene::ISceneNode* node)
{
    const auto materials = quvavr::NodeMaterials(node);
    return materials.empty() ? nullptr : &materials[0];
}

// The y of the first triangle's normal. The room surfaces stand unturned and unscaled at their
// height, so its sign is that of the face plane in world space.
float FirstTriangleNormalY(irr::scene::ISceneNode* node)
{
    const irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh || mesh->getMeshBufferCount() == 0)
        return 0.0f;
    const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(0);
    if (buffer.getIndexCount() < 3)
        return 0.0f;
    // A vertex that cannot be read as a standard one counts as the origin. If that makes the
    // triangle collapse, the normal is zero and neither the floor's nor the ceiling's strict sign
    // test turns the faces.
    auto at = [&](irr::u32 i) {
        const irr::video::S3DVertex* v = StandardVertex(buffer, IndexAt(buffer, i));
        return v ? v->Pos : vector3df(0.0f, 0.0f, 0.0f);
    };
    const vector3df a = at(0);
    // The points (0, 0, 0), (0, 0, 1), (1, 0, 0) give a normal of (0, 1, 0) and so 1, a face
    // looking up.
    return (at(1) - a).crossProduct(at(2) - a).normalize().Y;
}

// Turns the same buffer that FirstTriangleNormalY measures; further buffers keep their facing.
void FlipFirstBuffer(irr::scene::ISceneNode* node)
{
    if (irr::scene::IMesh* mesh = NodeMesh(node); mesh && mesh->getMeshBufferCount() > 0)
        FlipBufferFaces(*mesh->getMeshBuffer(0));
}

// The floor's Info: the record's info without its own area and perimeter, then the room's.
std::string FloorInfo(std::string_view info, const std::string& measures)
{
    std::string kept;
    const TextList pairs = SplitByDelimiter(info, "&");
    for (irr::u32 i = 0; i < pairs.size(); ++i) {
        const std::string_view pair = pairs[i];
        // A pair without an equals sign is taken whole as its key, because find then returns npos.
        const std::string_view key = pair.substr(0, pair.find('='));
        // The old measures are dropped so that each key appears once in the result. The info
        // "brand=A&area=12&plength=9" with the measures "area=20&plength=18" becomes
        // "brand=A&area=20&plength=18".
        if (pair.empty() || key == "area" || key == "plength")
            continue;
        kept += kept.empty() ? std::string(pair) : "&" + std::string(pair);
    }
    return kept.empty() ? measures : kept + "&" + measures;
}

// Surface values of a product record on the floor's first material.
void ApplySurfaceValues(irr::scene::ISceneNode* node, std::string_view info)
{
    quvavr::SMaterial* material = FirstMaterial(node);
    if (!material)
        return;
    // Each value is optional, and a missing one leaves the material's current setting alone.
    if (const std::string gloss = GetRecordValue("PingHuaDu", info); !gloss.empty()) {
        material->Shininess = static_cast<float>(Number(gloss));
        material->SpecularColor = irr::video::SColor(0xFFFFFFFF);
        // The ambient colour is half the diffuse one in each channel, by integer division: 255,
        // 200, 180, 140 become 127, 100, 90, 70. It reads the diffuse colour as it is now, so the
        // colour and material texts have to be applied before this call.
        const irr::video::SColor d = material->DiffuseColor;
        material->AmbientColor =
            irr::video::SColor(d.getAlpha() / 2, d.getRed() / 2, d.getGreen() / 2, d.getBlue() / 2);
    }
    if (const std::string reflection = GetRecordValue("FanSheXiShu", info); !reflection.empty())
        material->Reflection = static_cast<float>(Number(reflection));
    if (const std::string relief = GetRecordValue("AoTuDu", info); !relief.empty())
        material->Bumpiness = static_cast<float>(Number(relief));
}

void RecordSurface(SceneBuild& context, irr::scene::ISceneNode* node, const std::string& outline,
                   const std::string& roomName)
{
    if (SurfaceGeometryRecord* surface = context.document.surfaceRecordList.AddSurfaceRecord(node)) {
        surface->outlineText = outline;
        surface->roomName = roomName;
    }
}

quvavr::MeshNode* AddSurfaceNode(SceneBuild& context, irr::scene::IAnimatedMesh& mesh, float height)
{
    // The height goes into the node's position and not into the vertices. The id given here is
    // provisional; the floor and flat ceilings exchange it for kRoomStructureId.
    quvavr::MeshNode* node =
        quvavr::AddMeshNode(context.scene, mesh.getMesh(0), nullptr, kNewSurfaceId, {0.0f, height, 0.0f});
    // The mesh is entered in the document's cache only when a node really uses it.
    if (node)
        CacheSceneMesh(context.document, mesh.getMesh(0));
    return node;
}

// The room's plan rectangle in scene units, width along x and depth along z. The cameras are
// placed by it and the ceiling picture is tiled by it.
struct RoomBounds {
    float centreX = 0.0f;
    float centreZ = 0.0f;
    float width = 0.0f;
    float depth = 0.0f;
};

void AddRoomCameras(SceneBuild& context, const RoomBounds& room, float floorHeight, std::string_view roomName)
{
    // A camera is made only while the document has none, so the first room built sets the
    // viewpoint and later rooms leave it alone.
    if (!context.document.mainCamera) {
        const float eyeY = floorHeight + kEyeHeight;
        // The eye stands 5 units, 500 mm, inside the edge of the room with the larger z and looks
        // towards smaller z. With centreZ 0 and depth 40 it is at z 15 and looks at 0.
        const vector3df eye(room.centreX, eyeY, room.centreZ + room.depth / 2.0f - 5.0f);
        // In a shallow room the camera looks 1 m ahead instead of at the far half.
        const float targetZ = room.depth < 20.0f ? room.centreZ + room.depth / 2.0f - 15.0f : room.centreZ;
        irr::scene::ICameraSceneNode* camera = CreateCameraNode(context.scene, eye, {room.centreX, eyeY, targetZ});
        if (camera) {
            camera->setFOV(irr::core::PI * context.cameraFov / 180.0f);
            context.document.list3.push_back(camera);
            if (!roomName.empty())
                camera->setName(std::string(roomName).c_str());
            // Set only when the camera was created, so after a failure the next room tries again.
            context.document.mainCamera = camera;
        }
    }
    if (!context.document.topCamera) {
        irr::scene::ICameraSceneNode* camera =
            CreateCameraNode(context.scene, {room.centreX, floorHeight + kTopCameraHeight, room.centreZ},
                             {room.centreX, floorHeight, room.centreZ});
        if (camera) {
            // PI / 6 is 30 degrees. From 500 units up that spans about 268 units of floor, nearly
            // 27 m, over the height of the view.
            camera->setFOV(irr::core::PI / 6.0f);
            camera->setName("topcamera");
            context.document.list4.push_back(camera);
            context.document.topCamera = camera;
        }
    }
}

void BuildRoomCeiling(SceneBuild& context, std::string_view record, const RoomBounds& room, float x, float z,
                      float floorHeight, bool orientation, const std::string& areaText)
{
    const std::string topZpos = GetRecordValue("topzpos", record);
    std::string outline = GetRecordValue("array", record);
    // The ceiling follows the floor's outline unless the record gives it one of its own.
    if (const std::string top = GetRecordValue("toparray", record); !top.empty())
        outline = top;
    const std::string topFace = GetRecordValue("topface", record);
    const std::string face = topFace.empty() ? GetRecordValue("face", record) : topFace;
    // The orientation flag is the reverse of the floor's, since the two surfaces have to face each
    // other.
    const auto mesh = topFace.empty()
        ? BuildFlatPolygonMeshFromText(floorHeight, outline, !orientation)
        : BuildRoomSurfaceMesh(x, z, floorHeight, outline, face, 1.5f, !orientation);
    if (!mesh)
        return;
    // The node starts at height 0 because its y is set from topzpos further down; floorHeight has
    // already gone into the mesh builder.
    quvavr::MeshNode* ceiling = AddSurfaceNode(context, *mesh, 0.0f);
    if (!ceiling)
        return;

    const std::string colourText = SettingOrRecord(context, record, "TopColor", "tbmpc");
    // The picture takes precedence, and the colour is used only when no picture is found or
    // loaded.
    const std::string picture = FindPicture(SettingOrRecord(context, record, "TopBitmap", "tbitmap"));
    if (!SetTextureOnAllSlots(context, ceiling, picture)) {
        // Named 0x00RRGGBB, but handed over as it stands: it shows with red and blue exchanged.
        const auto colour = static_cast<std::uint32_t>(platform::text::ParseInt(colourText));
        SetMeshColour(ceiling, IsUnsetNumber(colourText) ? kWhite : colour);
    }
    if (quvavr::SMaterial* material = FirstMaterial(ceiling)) {
        // Emissive light of 100 out of 255 per channel keeps the ceiling visible where no lamp
        // reaches it.
        material->EmissiveColor = irr::video::SColor(0xFF646464);
        // The scale is the room's size over the tile's size: a room 42 units wide with the default
        // 6 unit tile gives 7.
        material->TextureScaleU = room.width / TileSize(SettingOrRecord(context, record, "tbmpw", "tbmpw"));
        material->TextureScaleV = room.depth / TileSize(SettingOrRecord(context, record, "tbmpl", "tbmpl"));
    }
    // The text is in millimetres, so "2800" puts the node at 28. This has to come before the grid
    // lights, which take their height from the node's position.
    ceiling->setPosition({0.0f, static_cast<float>(protocol::MmToScene(platform::text::ParseInt(topZpos))), 0.0f});
    context.AddToNodeList(ceiling);
    ceiling->setName(("顶面" + IntToText(static_cast<int>(context.NameCount()))).c_str());
    quvavr::SetNodeKind(ceiling, NodeKindCeiling);
    // Only a flat ceiling joins structureList, takes the structure id and has its facing checked.
    // One built from a topface text keeps kNewSurfaceId and the facing it was built with.
    if (topFace.empty()) {
        context.document.structureList.push_back(ceiling);
        ceiling->setID(kRoomStructureId);
        if (FirstTriangleNormalY(ceiling) > 0.0f)
            FlipFirstBuffer(ceiling);  // a ceiling faces down
    }
    const std::string tinfo = protocol::UnpackProductRecord(SettingOrRecord(context, record, "tinfo", "tinfo"));
    // The area appended is the floor's, handed in as text. Without product info the ceiling gets
    // no Info text at all.
    if (!tinfo.empty())
        quvavr::SetNodeText(ceiling, "Info", tinfo + "&area=" + areaText);
    if (!context.document.ceilingSettingsText.empty() && !GetRecordValue("CeilLight", context.document.ceilingSettingsText).empty())
        (void)BuildGridCeilingLights(context, ceiling);
    // The outline recorded is the one actually used, toparray included. The room's name is left
    // empty here and is recorded with the floor.
    RecordSurface(context, ceiling, outline, {});
    // The stored material is applied last, so whatever it sets replaces the picture, colour and
    // scale chosen above.
    if (const std::string material = GetRecordValue("topmat3d", record); !material.empty())
        ApplyMaterialSummary(*context.scene.getVideoDriver(), context.document, ceiling, Base64DecodeString(material));
}

}  // namespace

float FloorTextureRotationOf(std::string_view globalSettingsText, std::string_view record)
{
    if (!globalSettingsText.empty()) {
        // A value in the scene's settings is parsed as it stands; only the record's own value goes
        // through the test for unset numbers, which gives 0.
        if (const std::string setting = GetRecordValue("fbmpr", globalSettingsText); !setting.empty())
            return static_cast<float>(platform::text::ParseInt(setting));
    }
    const std::string value = GetRecordValue("fbmpr", record);
    return IsUnsetNumber(value) ? 0.0f : static_cast<float>(platform::text::ParseInt(value));
}

void BuildRoomFromRecord(SceneBuild& context, std::string_view record)
{
    // The plan writes these keys whole, so an exact look-up finds what the prefix rule would; the
    // placement stays with the library's clamped numbers.
    const protocol::RoomRecord floorRecord =
        protocol::ReadRows(protocol::PlanRecord::Parse(TrimBlanks(record)), protocol::RoomRows());
    const irr::core::vector3df at = PlacementToScene({Number(GetRecordValue("xpos", record)),
                                                      Number(GetRecordValue("ypos", record)),
                                                      Number(GetRecordValue("zpos", record))});
    const float x = at.X;
    const float z = at.Z;
    const float floorHeight = at.Y;
    // Unclamped: the area is only reported, and its sign and size above 1 steer the build.
    const double area = floorRecord.area;
    // The sign of the area tells which way round the outline runs, and the floor and ceiling are
    // built with opposite flags from it. An area of exactly 0 counts as not positive.
    const bool orientation = area > 0.0;
    const std::string& outline = floorRecord.outline;
    const std::string& roomName = floorRecord.roomName;
    std::string name = GetRecordValue("qv2dname", record);
    if (name.empty())
        name = GetRecordValue("name", record);

    // Stored before the early returns below, so it is updated even when this record yields no
    // floor mesh.
    context.document.floorTextureRotation = FloorTextureRotationOf(context.document.globalSettingsText, record);

    const std::string floorFace = GetRecordValue("floorface", record);
    // The vertices are made at height 0 because AddSurfaceNode lifts the node to floorHeight;
    // giving the height to both would count it twice.
    const auto mesh = floorFace.empty()
        ? BuildFlatPolygonMeshFromText(0.0f, outline, orientation)
        : BuildRoomSurfaceMesh(x, z, 0.0f, GetRecordValue("boolarray", record), floorFace, -1.5f, orientation);
    if (!mesh)
        return;
    quvavr::MeshNode* floor = AddSurfaceNode(context, *mesh, floorHeight);
    if (!floor)
        return;
    floor->setName(name.c_str());
    quvavr::SetNodeText(floor, "Qv2dName", name);
    if (const std::string oldName = GetRecordValue("oldname", record); !oldName.empty())
        context.nameChangeList.push_back({floor, oldName});
    quvavr::SetNodeKind(floor, NodeKindFloor);
    floor->setID(kRoomStructureId);

    // Look: the picture, or the colour `col`, which the plan keeps with red in the low byte. A
    // floor the plan gave neither (the room tool's) gets the default floor, not a black one.
    std::string bitmap = SettingOrRecord(context, record, "FloorBitmap", "bitmap");
    if (bitmap.empty() && GetRecordValue("col", record).empty())
        bitmap = context.moduleFolder + DefaultFloorPicture;
    // A name without a dot stands for a bundled picture: "oak" becomes \media\oak.jpg under the
    // module folder. The default picture has its extension already and passes unchanged.
    if (!bitmap.empty() && bitmap.find('.') == std::string::npos)
        bitmap = context.moduleFolder + "\\media\\" + bitmap + ".jpg";
    if (SetTextureOnAllSlots(context, floor, FindPicture(bitmap))) {
        if (quvavr::SMaterial* material = FirstMaterial(floor))
            material->EmissiveColor = irr::video::SColor(0xFF505050);
    } else {
        const std::string colour = GetRecordValue("col", record);
        // The default colour is reached when the record has no col value and the picture, named or
        // default, could not be loaded.
        SetMeshColour(floor, colour.empty() ? DefaultFloorColour : static_cast<std::uint32_t>(platform::text::ParseInt(colour)));
    }
    if (irr::scene::IMesh* floorMesh = NodeMesh(floor); floorMesh && floorMesh->getMeshBufferCount() > 0)
        BoxMapBufferUVs(*floorMesh->getMeshBuffer(0));
    // The tile sizes are handed over in millimetres, so the scene units from TileSize are turned
    // back; a missing size arrives as 600.
    FitTextureToBitmap(floor, 0, protocol::SceneToMm(TileSize(SettingOrRecord(context, record, "fbmpw", "bmpw"))),
                       protocol::SceneToMm(TileSize(SettingOrRecord(context, record, "fbmpl", "bmpl"))), 0.0f, 0.0f,
                       context.document.sceneMode);
    if (quvavr::SMaterial* material = FirstMaterial(floor)) {
        const std::string angle = SettingOrRecord(context, record, "bmpa", "bmpa");
        material->TextureOffsetU = 0.0f;
        material->TextureOffsetV = 0.0f;
        // An angle of 30 gives 150, and "NaN" gives 180. Offsets and rotation are written after
        // FitTextureToBitmap so that these values are the ones that stand when the material texts
        // are applied.
        material->TextureRotation = 180.0f - (IsNaNText(angle) ? 0.0f : static_cast<float>(Number(angle)));
    }

    context.AddToNodeList(floor);
    // A floor built from a face text stays out of structureList, though unlike such a ceiling it
    // does carry the structure id.
    if (floorFace.empty())
        context.document.structureList.push_back(floor);
    // Each room overwrites this, so after several rooms it points to the last floor built, whereas
    // the cameras stay with the first room.
    context.document.floorNode = floor;
    // The order settles conflicts: this text goes over the picture or colour, and the user's own
    // 3D material below goes over this text.
    if (const std::string material = SettingOrRecord(context, record, "floormat", "floormat");
        !material.empty())
        ApplyMaterialText(floor, material);
    // The material the user gave the floor in 3D, kept by the plan.
    if (const std::string material = floorRecord.material.value_or(""); !material.empty())
        ApplyMaterialSummary(*context.scene.getVideoDriver(), context.document, floor, Base64DecodeString(material));
    if (FirstTriangleNormalY(floor) < 0.0f)
        FlipFirstBuffer(floor);  // a floor faces up

    // The sign only carried the direction of the outline, so it is dropped for the reported
    // figure: an area of -50000 is written as 20.
    const std::string areaText = NumberToText(std::fabs(area) * 0.0004);
    const std::string perimeterText = NumberToText(PolygonPerimeter(ParsePlanPoints(outline, 0.0f)) * 0.1);
    const std::string measures = "area=" + areaText + "&plength=" + perimeterText;
    quvavr::SetNodeText(floor, "ObjData", measures + "&pline=" + outline + "&roomname=" + roomName);
    const std::string info = protocol::UnpackProductRecord(SettingOrRecord(context, record, "info", "info"));
    quvavr::SetNodeText(floor, "Info", FloorInfo(info, measures));
    // This runs after both material texts, so gloss, reflection and relief from the product info
    // replace theirs, and the ambient colour is derived from the final diffuse colour.
    ApplySurfaceValues(floor, info);
    RecordSurface(context, floor, outline, roomName);

    // The absolute differences make the sizes independent of which end of the rectangle comes
    // first. An x range from 10 to 50 gives centre 30 and width 40.
    const RectXZ rect = ParsePolylineText(x, z, outline);
    const RoomBounds room{static_cast<float>((rect.xFrom + rect.xTo) / 2.0),
                          static_cast<float>((rect.zFrom + rect.zTo) / 2.0),
                          static_cast<float>(std::fabs(rect.xTo - rect.xFrom)),
                          static_cast<float>(std::fabs(rect.zTo - rect.zFrom))};
    // A record with an empty ceiling value gets none, and neither does any room in scene mode 3.
    // The cameras are added in either case.
    if (!floorRecord.ceiling.empty() && context.document.sceneMode != 3)
        BuildRoomCeiling(context, record, room, x, z, floorHeight, orientation, areaText);
    AddRoomCameras(context, room, floorHeight, roomName);
}

int BuildGridCeilingLights(SceneBuild& context, irr::scene::ISceneNode* ceiling)
{
    const std::string& settings = context.document.ceilingSettingsText;
    const std::string mode = GetRecordValue("CeilLight", settings);
    if (mode.empty() || !ceiling)
        return 0;
    // Settings are in millimetres, but the fallbacks are already scene units: the default height 1
    // is 100 mm and the default radius 12 is 1200 mm.
    auto size = [&](std::string_view key, float fallback) {
        const std::string value = GetRecordValue(key, settings);
        return value.empty() ? fallback : static_cast<float>(protocol::MmToScene(Number(value)));
    };
    const float fixtureWidth = size("CeilWidth", 0.0f);
    const float fixtureLength = size("CeilLength", 0.0f);
    const float fixtureHeight = size("CeilHeight", 1.0f);
    const float gapX = size("CeilDisX", 0.0f);
    const float gapZ = size("CeilDisY", 0.0f);
    const float radius = size("LightRadius", 12.0f);
    const float pitchX = gapX + fixtureWidth;
    const float pitchZ = gapZ + fixtureLength;
    // Written as negated comparisons so that a NaN pitch is refused as well as a zero or negative
    // one.
    if (!(pitchX > 0.0f) || !(pitchZ > 0.0f))
        return 0;  // no grid: the cell counts would be unbounded

    // The ceiling has only just been positioned, and Irrlicht otherwise refreshes absolute
    // transformations while the scene is animated. Without this call the box would be placed by
    // the old one.
    ceiling->updateAbsolutePosition();
    irr::core::aabbox3df box = ceiling->getBoundingBox();
    ceiling->getAbsoluteTransformation().transformBoxEx(box);
    // Rounding may give one cell too many: a 42 unit box with a pitch of 12 is 3.5 cells and
    // yields 4 columns.
    const int columns = RoundHalfUp((box.MaxEdge.X - box.MinEdge.X) / pitchX);
    const int rows = RoundHalfUp((box.MaxEdge.Z - box.MinEdge.Z) / pitchZ);
    const float y = ceiling->getPosition().Y;
    const irr::video::SColorf colour(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f);
    const std::string fixtureModel = context.moduleFolder + "\\media\\ceillight.c3d";

    int made = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The gap comes before the fixture in each cell. With width 6 and gap 6 the centres
            // lie 9, 21, 33 and 45 units from the edge.
            const float cx = box.MinEdge.X + c * pitchX + fixtureWidth / 2.0f + gapX;
            const float cz = box.MinEdge.Z + r * pitchZ + fixtureLength / 2.0f + gapZ;
            // Drops the cells whose centre falls on or beyond the far edge, such as the one at 45
            // in a 42 unit box.
            if (!(cx < box.MaxEdge.X && cz < box.MaxEdge.Z))
                continue;
            irr::scene::ILightSceneNode* light = nullptr;
            // Mode "0" hangs bare lights 100 mm under the ceiling, and mode "1" sets a fixture
            // model with the light as its child, placed relative to it. Any other mode makes no
            // lights, and a fixture that cannot be created gets none either.
            if (mode == "0") {
                light = AddLightNode(context.scene, context.document.lights, nullptr, {cx, y - 1.0f, cz}, colour, radius,
                                     "格栅灯");
            } else if (mode == "1") {
                irr::scene::ISceneNode* fixture = AddModelNode(context, fixtureModel, cx, cz, y - 0.1f,
                                                               fixtureWidth, fixtureLength, fixtureHeight, 0.0f);
                if (fixture)
                    light = AddLightNode(context.scene, context.document.lights, fixture, {0.0f, -0.1f, 0.0f}, colour,
                                         radius, "格栅灯");
            }
            if (!light)
                continue;
            ++made;
            if (SceneLight* listed = context.document.lights.Find(light)) {
                listed->record.CastShadows = 1;
                listed->record.Type = 2;
                // The record keeps the angle in radians: 160 degrees is about 2.79.
                // ShowLightOnNode follows the changes because it carries the finished record over
                // to the node.
                listed->record.Phi = static_cast<float>(160.0 / 57.29577951308232);
                ShowLightOnNode(*light, listed->record);
            }
        }
    }
    // The main light is switched off only if at least one grid light was made, so a failed grid
    // does not leave the room without it.
    if (made > 0 && context.document.mainLight) {
        if (SceneLight* listed = context.document.lights.Find(context.document.mainLight)) {
            listed->record.Off = 1;
            ShowLightOnNode(*context.document.mainLight, listed->record);
        }
    }
    return made;
}

}  // namespace lib3d
