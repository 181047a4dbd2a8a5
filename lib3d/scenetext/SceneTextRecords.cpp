// Single records of the scene text and the tests the scene writers share.
#include "lib3d/scenetext/SceneTextRecords.h"

#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace lib3d {
namespace {

namespace text = platform::text;

std::string Fixed2(double value) { return text::FormatFixed(value, 2); }

// A colour channel as the records keep it: component x 255, cut. Components outside 0..1 (over-
// bright lights) are clamped first, or they would spill into the neighbouring channel.
std::uint32_t Channel(float component)
{
    return static_cast<std::uint32_t>(std::clamp(component, 0.0f, 1.0f) * 255.0f);
}

// The signed decimal of 0xAARRGGBB: opaque white is -1.
std::string ColourText(const irr::video::SColorf& colour)
{
    const std::uint32_t argb = Channel(colour.a) << 24 | Channel(colour.r) << 16 | Channel(colour.g) << 8 |
                               Channel(colour.b);
    return text::FormatInt(static_cast<std::int32_t>(argb));
}

std::string Flag(bool set) { return set ? "1" : "0"; }

// Position keys in plan units across and along, millimetres up.
std::string WithPosition(std::string record, const irr::core::vector3df& position, std::string_view suffix)
{
    const std::string s(suffix);
    const PlanPlacement placement = SceneToPlacement(position);
    record = SetRecordValue("xpos" + s, Fixed2(placement.x), record);
    record = SetRecordValue("ypos" + s, Fixed2(placement.y), record);
    return SetRecordValue("zpos" + s, Fixed2(placement.height), record);
}

}  // namespace

int SceneNodeIdentity(quvavr::EngineDevice* engine, irr::scene::ISceneNode* node)
{
    if (!node || !engine)
        return 0;
    return static_cast<int>(engine->Extras().Nodes().HandleOf(node).v);
}

std::string BuildLightRecord(const SceneDocument& document, quvavr::EngineDevice* engine, const SceneLight& light)
{
    std::string record = "name=light";
    const SLight& data = light.record;
    irr::core::vector3df position = data.Position;
    if (irr::scene::ILightSceneNode* node = light.node.get()) {
        position = node->getPosition();  // relative to the parent, as the reader places it
        irr::scene::ISceneNode* parent = node->getParent();
        const bool attached = parent && parent != node->getSceneManager()->getRootSceneNode();
        if (attached) {
            const auto& list = document.nodeList;
            if (const auto found = std::ranges::find(list, parent); found != list.end())
                record = SetRecordValue("parent", text::FormatInt(found - list.begin()), record);
            record = SetRecordValue("NodeID", text::FormatInt(SceneNodeIdentity(engine, parent)), record);
        }
        if (const std::string plan = quvavr::GetNodeText(node, "Qv2dName"); !plan.empty())
            record = SetRecordValue("qv2dname", plan, record);
    }
    record = SetRecordValue("type", text::FormatInt(data.Type), record);
    record = SetRecordValue("color", ColourText(data.DiffuseColor), record);
    record = SetRecordValue("SpecularColor", ColourText(data.SpecularColor), record);
    record = SetRecordValue("AmbientColor", ColourText(data.AmbientColor), record);
    record = SetRecordValue("Radius", Fixed2(data.Radius), record);
    record = SetRecordValue("Theta", Fixed2(data.Theta), record);
    record = SetRecordValue("Phi", Fixed2(data.Phi), record);
    record = WithPosition(std::move(record), position, "");
    record = SetRecordValue("xd", Fixed2(data.Direction.X), record);
    record = SetRecordValue("yd", Fixed2(data.Direction.Y), record);
    record = SetRecordValue("zd", Fixed2(data.Direction.Z), record);
    record = SetRecordValue("off", Flag(data.Off != 0), record);
    record = SetRecordValue("OutSide", Flag(data.OutSide != 0), record);
    return SetRecordValue("CastShadows", Flag(data.CastShadows != 0), record);
}

std::string BuildCameraRecord(const SceneDocument& document, irr::scene::ICameraSceneNode& camera)
{
    std::string record = "name=camera";
    record = SetRecordValue("type", Flag(&camera == document.topCamera), record);
    record = SetRecordValue("active", Flag(camera.getSceneManager()->getActiveCamera() == &camera), record);
    record = SetRecordValue("camname", camera.getName(), record);
    record = SetRecordValue("fov", Fixed2(camera.getFOV()), record);
    record = WithPosition(std::move(record), camera.getPosition(), "");
    record = WithPosition(std::move(record), camera.getTarget(), "t");
    if (const std::string info = quvavr::GetNodeText(&camera, "Info"); !info.empty())
        record = SetRecordValue("info", protocol::PackProductRecord(info), record);
    return record;
}

std::string BuildBoolWallRecord(const SceneDocument& document, quvavr::EngineDevice* engine,
                                irr::scene::ISceneNode& node)
{
    // Set in place: 平面 keeps a record of every node of the scene.
    std::string record = "NodeID=" + text::FormatInt(SceneNodeIdentity(engine, &node));
    SetRecordValueInPlace("qv2dname", quvavr::GetNodeText(&node, "Qv2dName"), record);
    if (quvavr::GetNodeKind(&node) == NodeKindWall) {
        const std::string_view name = node.getName();
        if (name.find("-bool", 1) != std::string_view::npos)
            SetRecordValueInPlace("boolname", name, record);
        const WallGeometryRecordList& walls = document.wallRecordList;
        if (const int index = walls.IndexOfWallRecord(&node); index >= 0)
            SetRecordValueInPlace("side", text::FormatInt(walls[static_cast<std::size_t>(index)].side), record);
    }
    SetRecordValueInPlace("smaterial", NodeMaterialSummary(&node), record);
    return record;
}

bool IsBuiltMeshNode(const SceneDocument& document, const irr::scene::ISceneNode& node)
{
    if (node.getID() == 3)
        return false;  // surfaces loaded from a standard model
    const std::string name = LowerAscii(node.getName());
    if (ContainsAny(name, {"wallside.3ds", "wallbt.3ds", "tjline.3ds", "thline.3ds"}))
        return false;
    if (Listed(document.structureList, &node))
        return true;
    const int kind = quvavr::GetNodeKind(&node);
    if (kind == NodeKindWall || kind == NodeKindSkirting || kind == NodeKindCrownLine || kind == NodeKindOpeningFace
        || kind > NodeKindModelAlias)
        return true;
    return ContainsAny(name, {"多义线", "环绕吊顶", "-门槛", "收边条", "walltop"});
}

std::string TextAfterLastSlash(std::string_view text)
{
    const std::size_t at = text.rfind('/');
    return at == std::string_view::npos ? std::string() : std::string(text.substr(at + 1));
}

}  // namespace lib3d
