// The binary plan file: little-endian packed records, fixed char fields of NUL-terminated GBK.
#include "lib3d/scenetext/PlanFile.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/reports/ProductQuantity.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/text/Encoding.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace lib3d {
namespace {

// Turns the scene's node list into one byte string and writes it to disk. Distinct product texts
// are gathered first, because wall and object records refer to them by their position in that
// list. Walls are grouped from the nodes sharing a plan name and placed as a whole, while objects
// get a record per node. The Put functions append to the string in file order, so the sequence of
// calls is the format itself. Positions and rotations pass through the plan conversions before
// they are stored.
constexpr std::uint32_t PlanMagic = 2008115;
constexpr std::uint8_t PlanVersion = 1;
constexpr std::size_t NameField = 128;
constexpr std::size_t TextField = 1024;
constexpr int LampKind = 18;

// One wall or object before it is packed. The handle stays 0 for walls, since a wall stands for
// several nodes, and a textIndex of -1 means that no product text belongs to the record.
struct PlanRecord {
    std::uint32_t handle = 0;
    std::string name;  // UTF-8; stored as GBK
    irr::core::vector3df position;
    irr::core::vector3df axes;
    irr::core::vector3df size;
    std::int32_t kind = 0;
    std::int32_t textIndex = -1;
};

// Shifting out the lowest byte first keeps the file little-endian whatever the host's byte order:
// 2008115 (0x1EA433) is stored as 33 A4 1E 00. Negative numbers arrive cast to unsigned, so -1
// becomes FF FF FF FF.
void PutU32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// Stores each float's bit pattern unchanged, 12 bytes in X, Y, Z order.
void PutVector(std::string& out, const irr::core::vector3df& v)
{
    for (const float f : {v.X, v.Y, v.Z})
        PutU32(out, std::bit_cast<std::uint32_t>(f));
}

// A NUL-terminated GBK text in a field of `size` bytes; a longer text is cut at a character
// boundary so that its terminator still fits.
void PutText(std::string& out, std::string_view text, std::size_t size)
{
    std::string field = platform::text::Utf8ToGbkTruncated(text, size - 1);
    // The zero fill gives both the terminator and the fixed width; a shorter field would shift all
    // that follows it.
    field.resize(size, '\0');
    out += field;
}

// The packed size is 4 + 128 + 3 * 12 + 4 + 4 = 176 bytes. Adding, resizing or reordering a field
// here changes the file format, so PlanVersion and the file's readers are concerned too.
void PutRecord(std::string& out, const PlanRecord& record)
{
    PutU32(out, record.handle);
    PutText(out, record.name, NameField);
    PutVector(out, record.position);
    PutVector(out, record.axes);
    PutVector(out, record.size);
    PutU32(out, static_cast<std::uint32_t>(record.kind));
    PutU32(out, static_cast<std::uint32_t>(record.textIndex));
}

irr::core::vector3df PlanPoint(const irr::core::vector3df& v)
{
    return ScenePointForPlanFile(v.X, v.Y, v.Z);
}

irr::core::vector3df PlanAxes(const irr::core::vector3df& v)
{
    return SceneAxesForPlanFile(v.X, v.Y, v.Z);
}

bool HasProductText(std::string_view info)
{
    return !GetRecordValue("PartsNumber", info).empty();
}

// The list must come from ProductTexts on the same document, which holds the Info text of each
// listed node that has a parts number. The result is a zero-based position in the text table.
std::int32_t TextIndexOf(const std::vector<std::string>& texts, const irr::scene::ISceneNode* node)
{
    const std::string info = quvavr::GetNodeText(node, "Info");
    return HasProductText(info) ? IndexOfText(texts, info) : -1;
}

// Models, floors, ceilings, openings, skirtings and crown lines always; kinds above the light
// band unless a wall-top or wall-side model.
bool IsPlanObject(const irr::scene::ISceneNode& node)
{
    const int kind = quvavr::GetNodeKind(&node);
    if (kind == NodeKindModel || kind == NodeKindFloor || kind == NodeKindCeiling || kind == NodeKindOpening
        || kind == NodeKindSkirting || kind == NodeKindCrownLine)
        return true;
    if (kind <= NodeKindLightBand)
        return false;
    // Kinds above the light band are told apart by file name alone, lower-cased first so that the
    // case of the name does not matter.
    const std::string file = LowerAscii(GetFileNamePart(node.getName()));
    return file.find("walltop") == std::string::npos && file.find("wallbt.3ds") == std::string::npos
        && file.find("wallside.3ds") == std::string::npos;
}

// Keeps the order of first appearance, which fixes the numbers that the records store. The list
// must not be sorted or changed once records have been made from it.
std::vector<std::string> ProductTexts(const SceneDocument& document)
{
    std::vector<std::string> texts;
    for (const irr::scene::ISceneNode* node : document.nodeList) {
        std::string info = quvavr::GetNodeText(node, "Info");
        if (HasProductText(info) && IndexOfText(texts, info) < 0)
            texts.push_back(std::move(info));
    }
    return texts;
}

// Works in two passes: the first makes one record per distinct plan name, the second measures each
// wall from its pieces. Kind and product text come from the first wall node with the name; a
// different text on a later piece still enters the table but is not referred to by this record.
std::vector<PlanRecord> WallRecords(const SceneDocument& document, const std::vector<std::string>& texts)
{
    std::vector<PlanRecord> walls;
    std::vector<std::string> names;
    for (const irr::scene::ISceneNode* node : document.nodeList) {
        std::string name = quvavr::GetNodeText(node, "Qv2dName");
        if (quvavr::GetNodeKind(node) != NodeKindWall || name.empty()
            || std::find(names.begin(), names.end(), name) != names.end())
            continue;
        names.push_back(name);
        PlanRecord record;
        record.name = std::move(name);
        record.kind = NodeKindWall;
        record.textIndex = TextIndexOf(texts, node);
        walls.push_back(std::move(record));
    }
    for (PlanRecord& wall : walls) {
        if (const auto placement = GetWallPlanPlacement(document, wall.name)) {
            wall.position = PlanPoint(placement->footPoint);
            wall.axes = PlanAxes(placement->rotation);
            wall.size = placement->size;
        }
    }
    return walls;
}

std::vector<PlanRecord> ObjectRecords(const SceneDocument& document, quvavr::EngineDevice* engine,
                                      const std::vector<std::string>& texts)
{
    std::vector<PlanRecord> objects;
    for (irr::scene::ISceneNode* node : document.nodeList) {
        if (!IsPlanObject(*node))
            continue;
        PlanRecord record;
        record.handle = static_cast<std::uint32_t>(SceneNodeIdentity(engine, node));
        record.name = GetFileBaseName(node->getName());
        record.position = PlanPoint(node->getPosition());
        record.axes = PlanAxes(node->getRotation());
        record.size = GetNodeSize(*node);
        // A node that carries a light is written as a lamp, whatever its own kind is.
        record.kind = FindLightOfNodeChecked(document.lights, node) ? LampKind : quvavr::GetNodeKind(node);
        record.textIndex = TextIndexOf(texts, node);
        objects.push_back(std::move(record));
    }
    return objects;
}

}  // namespace

std::optional<WallPlanPlacement> GetWallPlanPlacement(const SceneDocument& document, std::string_view name)
{
    // Without this check, nodes whose Qv2dName reads as empty would be gathered into one wall.
    if (name.empty())
        return std::nullopt;
    // Pieces are matched by name alone, not by kind, and stay in node-list order, so the first
    // listed piece sets the wall's direction and face.
    std::vector<irr::scene::ISceneNode*> pieces;
    for (irr::scene::ISceneNode* node : document.nodeList)
        if (quvavr::GetNodeText(node, "Qv2dName") == name)
            pieces.push_back(node);
    if (pieces.empty())
        return std::nullopt;

    irr::scene::ISceneNode* first = pieces.front();
    const irr::core::aabbox3df box = GetNodesBoundingBox(pieces);
    const irr::core::vector3df centre = box.getCenter();

    WallPlanPlacement placement;
    placement.rotation = first->getRotation();
    // Y is the height axis: the foot point is the middle of the box in X and Z, lowered to its
    // bottom. With two floor pieces 1000 and 1500 mm wide and a third one above an opening, the
    // width below comes to 2500 mm.
    placement.footPoint = {centre.X, box.MinEdge.Y, centre.Z};
    // Exact comparisons on purpose: only the pieces on the floor along the wall add to its width.
    for (const irr::scene::ISceneNode* piece : pieces)
        if (piece->getRotation() == placement.rotation && piece->getPosition().Y == box.MinEdge.Y)
            placement.size.X += GetNodeSize(*piece).X;
    // The plane equation gives the signed distance from the box centre to the first piece's face.
    // Doubling it assumes that the centre lies midway between the wall's two faces.
    const irr::core::plane3df face = GetFacePlane(first, 0);
    placement.size.Y = protocol::SceneToMm(2.0f * (face.Normal.dotProduct(centre) + face.D));
    placement.size.Z = protocol::SceneToMm(box.MaxEdge.Y - box.MinEdge.Y);
    return placement;
}

// With 2 walls, 3 objects and 1 text the result is 24 + 5 * 176 + 1024 = 1928 bytes.
std::string BuildPlanFile(const SceneDocument& document, quvavr::EngineDevice* engine)
{
    const std::vector<std::string> texts = ProductTexts(document);
    const std::vector<PlanRecord> walls = WallRecords(document, texts);
    const std::vector<PlanRecord> objects = ObjectRecords(document, engine, texts);

    std::string out;
    PutU32(out, PlanMagic);
    // Nine characters and their terminator fill the 10 bytes exactly.
    PutText(out, "QUVA.QV2D", 10);
    out += static_cast<char>(PlanVersion);
    out += '\0';  // reserved
    // Walls and objects share one count. Nothing in the header tells where the walls end; a wall
    // record is known by its kind.
    PutU32(out, static_cast<std::uint32_t>(walls.size() + objects.size()));
    PutU32(out, static_cast<std::uint32_t>(texts.size()));
    for (const PlanRecord& wall : walls)
        PutRecord(out, wall);
    for (const PlanRecord& object : objects)
        PutRecord(out, object);
    for (const std::string& text : texts)
        PutText(out, text, TextField);
    return out;
}

// The whole file is built in memory before the path is touched. The message box is modal over the
// active window, so a failed call returns after the user has closed it.
bool WritePlanFile(const SceneDocument& document, quvavr::EngineDevice* engine, std::string_view path)
{
    if (platform::fs::WriteFile(path, BuildPlanFile(document, engine)))
        return true;
    namespace ui = platform::ui;
    static_cast<void>(ui::MessageBox("文件" + platform::fs::DisplayPath(path) + "无法存取！", "软件提示", ui::Buttons::Ok,
                                     ui::Icon::Information, platform::win::HandleOf(QApplication::activeWindow())));
    return false;
}

}  // namespace lib3d
