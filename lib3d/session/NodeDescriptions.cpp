// The scene session: a node written into a self-contained description and made again from it
// (the payload of undo and of drag starts).
#include "lib3d/session/SceneSession.h"

#include "lib3d/session/NodeSizing.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/models/StandInNodes.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace lib3d {

namespace {

using irr::core::vector3df;
namespace text = platform::text;

// Looks the field up as text and parses it as a double. The rebuild reads its position, size and
// rotation through here and narrows them to float only after the unit conversion.
double Number(std::string_view key, std::string_view description)
{
    return ParseRecordNumber(GetRecordValue(key, description));
}

// Writes the separator before the pair, so the description must already hold its first pair;
// DescribeNode starts with "filename=" for that reason. The value goes in as it stands, with no
// escaping: a value that is itself a record has to be packed or nested by the caller first.
void AppendPair(std::string& description, std::string_view key, std::string_view value)
{
    description += '&';
    description += key;
    description += '=';
    description += value;
}

// The light a lamp of that type carries (node space before the y scale is taken out), by the
// first of the lamp rules its PSTypeName matches.
struct LampRule {
    float height = 0.0f;  // of the light above the lamp's origin
    float radius = 0.0f;
    std::optional<float> spotPhi;  // set: the light becomes a spot light with that cone
    bool pendant = false;
};

// The tests run in order and the first match wins, so a type name holding both "吊灯" and "筒灯" takes
// the pendant rule. The file name never makes a node a lamp; it only helps choose the height in
// the first rule.
std::optional<LampRule> LampRuleFor(std::string_view typeName, std::string_view fileName, float heightMm)
{
    if (Contains(typeName, "吊灯") || Contains(typeName, "吸顶灯")) {
        // A type "吊灯" whose file name contains "吸顶灯" counts as a ceiling lamp: its light hangs 10
        // below the origin instead of 12.
        const bool ceilingLamp = Contains(fileName, "吸顶灯") || Contains(typeName, "吸顶灯");
        return LampRule{ceilingLamp ? -10.0f : -12.0f, 10.0f, std::nullopt, true};
    }
    if (Contains(typeName, "壁灯") || Contains(typeName, "台灯") || Contains(typeName, "落地灯")) {
        // The light sits at the lamp's full height and its radius is that same height, so a taller
        // lamp also lights further. The cone is three quarters of pi, 135 degrees.
        const float height = protocol::MmToScene(heightMm);
        return LampRule{height, height, static_cast<float>(ScenePi * 0.75), false};
    }
    if (Contains(typeName, "筒灯"))
        return LampRule{0.0f, 15.0f, static_cast<float>(ScenePi * 0.5), false};
    // Without a matching rule the rebuild ends before it adds a light.
    return std::nullopt;
}

}  // namespace

// Builds one "key=value" text joined by "&". The mesh is written as its handle, not its geometry,
// so RebuildNodeFromDescription can make the node again only while that handle still finds a mesh.
// The keys and units here must stay in step with that method. Without a node or an engine the text
// is empty.
std::string SceneSession::DescribeNode(irr::scene::ISceneNode* node)
{
    if (!node || !engine)
        return {};
    quvavr::SceneExtras& extras = engine->Extras();
    std::string description = "filename=";
    description += node->getName();
    // The rebuild does not read this key; the node it makes is a new one with its own handle.
    AppendPair(description, "NodeID", text::FormatInt(static_cast<int>(extras.Nodes().HandleOf(node).v)));
    AppendPair(description, "MeshAddr", text::FormatInt(static_cast<int>(extras.Meshes().HandleOf(NodeMesh(node)).v)));
    AppendPair(description, "NodeType", text::FormatInt(quvavr::GetNodeKind(node)));
    // The key is "qv2dname" in the description but "Qv2dName" on the node; the rebuild maps it
    // back the same way. Empty texts are left out, and the rebuild then sets nothing.
    if (const std::string name = quvavr::GetNodeText(node, "Qv2dName"); !name.empty())
        AppendPair(description, "qv2dname", name);
    if (const std::string number = quvavr::GetNodeText(node, "VemoNum"); !number.empty())
        AppendPair(description, "VemoNum", number);
    const vector3df position = node->getPosition();
    const vector3df size = GetNodeSize(*node);  // millimetres: width, depth, height
    // Plan coordinates are written, not scene ones; the rebuild turns them back with
    // PlacementToScene.
    const PlanPlacement placement = SceneToPlacement(position);
    AppendPair(description, "xpos", text::FormatF(placement.x));
    AppendPair(description, "ypos", text::FormatF(placement.y));
    AppendPair(description, "zpos", text::FormatF(placement.height));
    // The half turn taken off here is added again by the rebuild: a scene rotation of 270 is
    // written as 90 and comes back as 270. Only the turn about Y is kept; the rebuild sets X and Z
    // to 0.
    AppendPair(description, "rot", text::FormatF(node->getRotation().Y - 180.0));
    // Width and length go out in plan units while the height stays in millimetres, so the rebuild
    // converts them with different functions.
    AppendPair(description, "width", text::FormatF(protocol::MmToPlanUnits<double>(size.X)));
    AppendPair(description, "length", text::FormatF(protocol::MmToPlanUnits<double>(size.Y)));
    AppendPair(description, "height", text::FormatF(size.Z));
    // Info is a record with pairs of its own, so it is packed before it becomes a single value
    // here; the rebuild unpacks it before reading its keys.
    if (const std::string info = quvavr::GetNodeText(node, "Info"); !info.empty())
        AppendPair(description, "info", protocol::PackProductRecord(info));
    AppendPair(description, "smaterial", NodeMaterialSummary(node));
    // A stand-in made again keeps the piece's record: undoing its deletion must not leave a box
    // that the next save writes as a model of its own.
    if (const std::string record = StandInRecord(node); !record.empty()) {
        // The start values are written only together with the record, since MakeStandIn is given
        // both when the node is made again.
        AppendPair(description, "StandInRecord", protocol::NestRecord(record, ",!"));
        AppendPair(description, "StandInStart", protocol::NestRecord(StandInValuesAtStart(node), ",!"));
    }
    return description;
}

// Makes the node, places and sizes it, lists it, then restores its name, materials and texts, and
// last the light of a lamp. The early returns differ in what they leave: without a mesh or a new
// node the scene gains nothing, while an empty Info ends with a finished, listed node that just
// has no product texts and no light.
void SceneSession::RebuildNodeFromDescription(std::string_view description)
{
    const std::string meshId = GetRecordValue("MeshAddr", description);
    if (meshId.empty() || !engine)
        return;
    irr::scene::IMesh* mesh = engine->Extras().Meshes().FindByIdNoOops(
        quvavr::MeshHandle{static_cast<std::uint32_t>(text::ParseInt(meshId))});
    if (!mesh)
        return;
    const vector3df position = PlacementToScene(
        {Number("xpos", description), Number("ypos", description), Number("zpos", description)});
    // SetNodeSize takes its extents along the node's axes with y up, so the height goes between
    // width and length, unlike the order GetNodeSize returns.
    const vector3df size(static_cast<float>(protocol::PlanUnitsToScene(Number("width", description))),
                         static_cast<float>(protocol::MmToScene(Number("height", description))),
                         static_cast<float>(protocol::PlanUnitsToScene(Number("length", description))));
    const float rotation = static_cast<float>(Number("rot", description) + 180.0);

    quvavr::MeshNode* node = quvavr::AddMeshNode(engine->Scene(), mesh, nullptr, 1);
    if (!node)
        return;
    node->setPosition(position);
    node->setRotation(vector3df(0, rotation, 0));
    SetNodeSize(*node, size);
    quvavr::SetNodeKind(node, text::ParseInt(GetRecordValue("NodeType", description)));
    AddToNodeList(document.nodeList, node);
    const std::string fileName = GetRecordValue("filename", description);
    node->setName(fileName.c_str());

    if (const std::string summary = GetRecordValue("smaterial", description); !summary.empty()) {
        ApplyMaterialSummary(engine->Driver(), document, node, summary);
    }
    if (const std::string name = GetRecordValue("qv2dname", description); !name.empty())
        quvavr::SetNodeText(node, "Qv2dName", name);
    if (const std::string number = GetRecordValue("VemoNum", description); !number.empty())
        quvavr::SetNodeText(node, "VemoNum", number);
    if (const std::string record = GetRecordValue("StandInRecord", description); !record.empty())
        MakeStandIn(*node, protocol::UnnestRecord(record),
                    protocol::UnnestRecord(GetRecordValue("StandInStart", description)));

    const std::string info = protocol::UnpackProductRecord(GetRecordValue("info", description));
    if (info.empty())
        return;
    // The product name is also kept as a node text of its own, beside the whole Info.
    if (const std::string parts = GetRecordValue(protocol::keys::PartsName, info); !parts.empty())
        quvavr::SetNodeText(node, protocol::keys::PartsName, parts);
    quvavr::SetNodeText(node, "Info", info);

    // The height is passed in millimetres, as DescribeNode wrote it; LampRuleFor does the
    // conversion to scene units.
    const std::optional<LampRule> lamp =
        LampRuleFor(GetRecordValue(protocol::keys::PartsTypeName, info), fileName, static_cast<float>(Number("height", description)));
    if (!lamp)
        return;
    // The light becomes a child of the node, so the node's scale multiplies its offset. Dividing
    // first cancels that: with a y scale of 2, a height of -12 is stored as -6 and lands 12 below
    // the origin. This must come after SetNodeSize, which sets the scale.
    const float scaleY = node->getScale().Y;
    irr::scene::ILightSceneNode* light =
        AddLightNode(engine->Scene(), document.lights, node, vector3df(0, lamp->height / scaleY, 0), MainLightColour,
                     lamp->radius, GetFileBaseName(fileName));
    if (lamp->pendant) {
        // The room's own light gives way to the pendant lamp.
        SceneLight* room = FindSceneLight(document.lights, document.mainLight);
        // The main light is dimmed only if its parent is not a listed node; a main light that
        // hangs on a listed node keeps its radius.
        if (room && IndexInNodeArray(document.nodeList, document.mainLight->getParent()) < 0) {
            room->record.Radius = 0.0f;
            RefreshSceneLight(*room);
        }
    } else if (SceneLight* entry = FindSceneLight(document.lights, light)) {
        entry->record.Type = 2;
        // Each rule that is not a pendant sets spotPhi, so it can be read unchecked here. A new
        // rule without a cone would have to be marked as a pendant or handled apart.
        entry->record.Phi = *lamp->spotPhi;
        RefreshSceneLight(*entry);
    }
}

}  // namespace lib3d
