// The selection properties text: what the host's object panel learns of a picked node.
#include "lib3d/commands/reports/SelectionInfo.h"

#include "lib3d/cabinet/realise/CabinetSelectionText.h"
#include "lib3d/commands/reports/RoomDistances.h"
#include "lib3d/session/SceneSession.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/ProductKeys.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/KeyState.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <ICameraSceneNode.h>

#include <algorithm>

namespace lib3d {
namespace {

// Turns a picked node into one line of "key=value" fields joined by "&" and posts it to the host.
// SelectionInfoText tests for a camera, then a usable product record, then a cabinet, and falls
// back to a plain object; the first match decides the whole layout. The builders share the Append
// helpers, so numbers they add leave as rounded integers in the plan's axes. BuildSelectionInfo
// posts that text first and only then decides whether the caller gets a node description back.
constexpr int LampType = 10;
constexpr int CeilingType = 2;
constexpr int BakedSceneMode = 8;

// Writes the "&" before the key, so the text must already hold its first field.
void Append(std::string& text, std::string_view key, int value)
{
    text += '&';
    text += key;
    text += '=';
    text += IntToText(value);
}

// Multiplies before rounding, which keeps the fraction: 12.34 with factor 100 gives 1234, not
// 1200.
int Scaled(float value, float factor) { return RoundFloatToInt(value * factor); }

// "&zpos=", "&xpos=", "&ypos=": the plan's millimetres (x, y on the floor, z up).
void AppendPosition(std::string& text, const irr::core::vector3df& position)
{
    Append(text, "zpos", Scaled(position.Y, 100.0f));
    // The plan's x runs against the scene's X, hence the negative factor: 2.5 goes out as -250.
    Append(text, "xpos", Scaled(position.X, -100.0f));
    Append(text, "ypos", Scaled(position.Z, 100.0f));
}

// Sizes are only rounded while positions are scaled by 100, because GetNodeSize already answers in
// the plan's unit.
void AppendPlacement(std::string& text, const irr::scene::ISceneNode& node)
{
    const irr::core::vector3df size = GetNodeSize(node);
    Append(text, "width", RoundFloatToInt(size.X));
    Append(text, "length", RoundFloatToInt(size.Y));  // GetNodeSize gives (width, depth, height)
    Append(text, "height", RoundFloatToInt(size.Z));
    AppendPosition(text, node.getPosition());
    const irr::core::vector3df rotation = node.getRotation();
    // A scene turn of 180 degrees is the plan's 0. The result is not wrapped, so a turn of 0 goes
    // out as -180.
    Append(text, "zrot", RoundFloatToInt(rotation.Y - 180.0f));
    Append(text, "xrot", RoundFloatToInt(-rotation.X));
    Append(text, "yrot", RoundFloatToInt(rotation.Z));
}

// The order matters: a node that belongs to a light reports 10 even if its name also holds "吊顶",
// and the name in turn outranks the stored kind.
int NodeType(const SceneSession& s, const irr::scene::ISceneNode& node)
{
    if (FindLightOfNodeChecked(s.document.lights, &node))
        return LampType;
    if (std::string_view(node.getName()).find("吊顶") != std::string_view::npos)
        return CeilingType;
    return quvavr::GetNodeKind(&node);
}

// Reads through s.engine without a test; SelectionInfoText returns early when there is no engine.
int NodeIdentity(const SceneSession& s, irr::scene::ISceneNode* node)
{
    return static_cast<int>(s.engine->Extras().Nodes().HandleOf(node).v);
}

// A stored Info becomes the start of the text as it is; without one the camera's name serves as
// the first field.
std::string CameraText(const SceneSession& s, irr::scene::ISceneNode* node)
{
    std::string text = quvavr::GetNodeText(node, "Info");
    if (text.empty())
        text = std::string("CameraName=") + node->getName();
    const irr::core::vector3df position = node->getPosition();
    AppendPosition(text, position);
    // The cast is unchecked and relies on SelectionInfoText calling this for nodes of camera kind
    // only.
    const irr::core::vector3df target = static_cast<irr::scene::ICameraSceneNode*>(node)->getTarget();
    Append(text, "tz", Scaled(target.Y, 100.0f));
    Append(text, "tx", Scaled(target.X, -100.0f));
    Append(text, "ty", Scaled(target.Z, 100.0f));
    Append(text, "zrot", RoundFloatToInt(node->getRotation().Y - 180.0f));
    Append(text, "nodetype", NodeKindCamera);
    // The distances text has no leading "&", so it is added here, and only when a wall was found.
    if (const std::string distances = DistancesToRoomText(s, position); !distances.empty())
        text += '&' + distances;
    return text;
}

// Extends the node's own product record instead of building a new one. PartsName is filled from
// the base name only when the record has none, so a catalogue name is kept.
std::string CatalogueText(const SceneSession& s, irr::scene::ISceneNode* node, std::string info)
{
    const std::string baseName = GetFileBaseName(node->getName());
    std::string text = GetRecordValue(protocol::keys::PartsName, info).empty()
                           ? SetRecordValue(protocol::keys::PartsName, baseName, info)
                           : std::move(info);
    if (Listed(s.document.structureList, node))
        text += "&FaceName=" + baseName;
    // Two "&" before ObjName: the host's reader has always been given them.
    text += "&&ObjName=" + baseName;
    AppendPlacement(text, *node);
    Append(text, "nodetype", NodeType(s, *node));
    // Texture fields go out in this scene mode only and describe the first material; an offset of
    // 0.25 is sent as 25.
    if (s.document.sceneMode == BakedSceneMode) {
        if (const auto materials = quvavr::NodeMaterials(node); !materials.empty()) {
            Append(text, "bmprot", RoundFloatToInt(materials.front().TextureRotation));
            Append(text, "offsetx", Scaled(materials.front().TextureOffsetU, 100.0f));
            Append(text, "offsety", Scaled(materials.front().TextureOffsetV, 100.0f));
        }
    }
    Append(text, "NodeID", NodeIdentity(s, node));
    return text;
}

// Starts with ObjName and carries no product or texture fields, but shares placement, type and
// identity with CatalogueText.
std::string PlainText(const SceneSession& s, irr::scene::ISceneNode* node)
{
    std::string text = "ObjName=" + GetFileBaseName(node->getName());
    AppendPlacement(text, *node);
    Append(text, "nodetype", NodeType(s, *node));
    Append(text, "NodeID", NodeIdentity(s, node));
    return text;
}

}  // namespace

std::string SelectionInfoText(const SceneSession& s, irr::scene::ISceneNode* node)
{
    if (!node || !s.engine)
        return {};
    if (quvavr::GetNodeKind(node) == NodeKindCamera)
        return CameraText(s, node);
    std::string info = quvavr::GetNodeText(node, "Info");
    // Surround ceilings and light bands are kept out even when they have an Info; they go on to
    // the cabinet test and then to PlainText.
    if (!info.empty() && std::string_view(node->getName()).find("环绕吊顶") == std::string_view::npos &&
        quvavr::GetNodeKind(node) != NodeKindLightBand)
        return CatalogueText(s, node, std::move(info));
    // An empty answer means the node has no cabinet text, and the plain text follows.
    if (std::string cabinet = CabinetSelectionText(s.cabinet.Realiser(), node, NodeIdentity(s, node));
        !cabinet.empty())
        return cabinet;
    return PlainText(s, node);
}

std::optional<std::string> BuildSelectionInfo(SceneSession& s, irr::scene::ISceneNode* node)
{
    // Left Shift picks cabinet parts for the cabinet editor: the object panel keeps what it shows.
    if (node && quvavr::GetKeyState().IsDown(quvavr::VK_LSHIFT) && s.cabinet.Realiser().FindCabinetGroupOfNode(node))
        return std::nullopt;
    // Posted for a null node too: the empty text tells the host that nothing is selected.
    s.PostHostSelection(SelectionInfoText(s, node));
    if (!node || quvavr::GetNodeKind(node) == NodeKindCamera)
        return std::nullopt;
    // Room structure, openings, unlisted nodes and nodes with ID -1 have had their text posted by
    // now, but give the caller no description to keep.
    if (Listed(s.document.nodeList, node) && !Listed(s.document.structureList, node) && node->getID() != -1 &&
        quvavr::GetNodeKind(node) != NodeKindOpening)
        return s.DescribeNode(node);
    return std::nullopt;
}

}  // namespace lib3d
