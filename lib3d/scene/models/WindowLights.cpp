// Window and balcony lights, the room's main light and the sky box.
#include "lib3d/scene/models/WindowLights.h"

#include "lib3d/records/GlobalState.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <ILightSceneNode.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <string>

namespace lib3d {
namespace {

using irr::core::aabbox3df;
using irr::core::vector3df;
using irr::scene::ISceneNode;
using irr::video::SColorf;

constexpr float WrittenPi = 3.14159f;
constexpr float MainLightRadius = 10.0f;
constexpr float MaxRoomLightSpan = 30.0f;
constexpr float MaxWindowRadius = 15.0f;
constexpr float WindowRadiusPerArea = 0.000005f;  // per square millimetre
constexpr float ProbeLift = 0.1f;                  // 10 mm above a node's foot

// Other stands for any mode but 1 and 2: windows then get their full radius, the main light is not
// halved and the glass keeps its alpha.
enum class DayTime { Day, Night, Other };

// The node's transformation from its own space to the world's, taken from the relative
// transformations so that it holds before the scene has been animated.
irr::core::matrix4 AbsoluteTransformation(const ISceneNode& node)
{
    irr::core::matrix4 transformation = node.getRelativeTransformation();
    // The parent's matrix goes on the left, so the node's own transformation is applied first and
    // the root's last.
    for (const ISceneNode* parent = node.getParent(); parent; parent = parent->getParent())
        transformation = parent->getRelativeTransformation() * transformation;
    return transformation;
}

// The node's box with both corners taken to world space, ordered per axis.
aabbox3df WorldBox(const ISceneNode& node)
{
    const irr::core::matrix4 transformation = AbsoluteTransformation(node);
    vector3df a = node.getBoundingBox().MinEdge;
    vector3df b = node.getBoundingBox().MaxEdge;
    transformation.transformVect(a);
    transformation.transformVect(b);
    // A turn can swap the corners, so the box is rebuilt from points. Turned half about y, x -1
    // and 1 arrive as 1 and -1, and addInternalPoint puts them in order again.
    aabbox3df box(a);
    box.addInternalPoint(b);
    return box;
}

// The union of the nodes' world boxes; (-1, -1, -1) to (1, 1, 1) for none.
aabbox3df NodesWorldBox(const std::vector<ISceneNode*>& nodes)
{
    aabbox3df box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
    bool first = true;
    for (const ISceneNode* node : nodes) {
        const aabbox3df nodeBox = WorldBox(*node);
        // The first node replaces the starting box; merging with it would stretch the result to
        // the scene's origin.
        if (first)
            box = nodeBox;
        else
            box.addInternalBox(nodeBox);
        first = false;
    }
    return box;
}

float SmallerSpan(const aabbox3df& box)
{
    const vector3df extent = box.getExtent();
    return std::min(extent.X, extent.Z);
}

void SetRadius(SceneBuild& target, irr::scene::ILightSceneNode* light, float radius)
{
    // The record is changed first and RefreshSceneLight called after it, as everywhere in this
    // code. A light without an entry is left alone.
    if (SceneLight* entry = FindSceneLight(target.document.lights, light)) {
        entry->record.Radius = radius;
        RefreshSceneLight(*entry);
    }
}

void HalveMainLight(SceneBuild& target)
{
    // Runs once per window lit by day, so the effect adds up: a radius of 10 becomes 1.25 after
    // three windows. SetUpMainLight puts a lit main light back to 10 at the start of the next run.
    if (SceneLight* entry = FindSceneLight(target.document.lights, target.document.mainLight)) {
        entry->record.Radius /= 2;
        RefreshSceneLight(*entry);
    }
}

// Changes the record only; the caller has to call RefreshSceneLight.
void SetColour(SceneLight& light, const SColorf& colour)
{
    light.record.DiffuseColor = colour;
    light.record.SpecularColor = colour;
}

// The first lit light of type 1 or named "格栅灯" serves as the main light; without one the
// room gets "主光源" over its floor.
void SetUpMainLight(SceneBuild& target)
{
    const auto found = std::find_if(target.document.lights.begin(), target.document.lights.end(), [](const SceneLight& light) {
        return (light.record.Type == 1 || light.name == "格栅灯") && light.record.Off == 0;
    });
    if (found != target.document.lights.end()) {
        // A main light already chosen is kept, and it gets the radius, even when the search found
        // another light.
        if (!target.document.mainLight)
            target.document.mainLight = found->node.get();
        SetRadius(target, target.document.mainLight, MainLightRadius);
        return;
    }
    const auto floor = std::find_if(target.document.structureList.begin(), target.document.structureList.end(), [](const ISceneNode* node) {
        return quvavr::GetNodeKind(node) == NodeKindFloor;
    });
    const aabbox3df bounds = NodesWorldBox(target.document.nodeList);
    vector3df position = bounds.getCenter();
    float span = SmallerSpan(bounds);
    if (floor != target.document.structureList.end()) {
        const aabbox3df floorBox = WorldBox(**floor);
        span = SmallerSpan(floorBox);
        // The floor gives the place in plan and the span, but the height stays the middle of all
        // listed nodes. Without a floor, everything comes from those nodes.
        position = {floorBox.getCenter().X, position.Y, floorBox.getCenter().Z};
    }
    // The cap keeps the radius, a third of the span, at 10 or less: a floor of 4.5 by 6 units
    // gives 1.5, one of 40 by 50 gives 10.
    span = std::min(span, MaxRoomLightSpan);
    irr::scene::ILightSceneNode* light =
        AddLightNode(target.scene, target.document.lights, nullptr, position, MainLightColour, span / 3, "主光源");
    if (!light)
        return;
    if (floor != target.document.structureList.end())
        quvavr::SetNodeText(light, "Qv2dName", quvavr::GetNodeText(*floor, "Qv2dName"));
    target.document.mainLight = light;
    if (SceneLight* entry = FindSceneLight(target.document.lights, light)) {
        entry->record.CastShadows = 0;
        RefreshSceneLight(*entry);
    }
}

SColorf PresetColour(const SceneBuild& target, std::string_view name, std::string_view kindName)
{
    SColorf colour = MainLightColour;
    // The preset of the piece's own name goes before that of its kind; with neither, the colour
    // stays MainLightColour. Channels are scaled from 0..255 to 0..1, so 51 becomes 0.2, and alpha
    // is not touched.
    int preset = FindLightPreset(target.lightPresets, name);
    if (preset < 0)
        preset = FindLightPreset(target.lightPresets, kindName);
    if (preset >= 0) {
        const LightPreset& found = target.lightPresets[static_cast<std::size_t>(preset)];
        colour.r = found.red / 255.0f;
        colour.g = found.green / 255.0f;
        colour.b = found.blue / 255.0f;
    }
    return colour;
}

// The outside light of a window or balcony: a spot at the node's centre pointing into the
// room, found as the side whose probe point has no floor under it being the outside.
void AddOutsideLight(SceneBuild& target, ISceneNode& node, std::string_view name,
                     std::string_view kindName, float radius, float depth)
{
    // The light becomes a child of the node, so its position is given in the node's own space, not
    // the world's.
    const aabbox3df local = node.getBoundingBox();
    const vector3df centre = local.getCenter();
    irr::scene::ILightSceneNode* light =
        AddLightNode(target.scene, target.document.lights, &node, centre, PresetColour(target, name, kindName), radius,
                     "户外光-" + std::string(name));
    SceneLight* entry = FindSceneLight(target.document.lights, light);
    if (!entry)
        return;
    entry->record.OutSide = 1;
    entry->record.Type = 2;
    entry->record.Phi = WrittenPi;

    irr::core::matrix4 turn;
    turn.setRotationDegrees(node.getRotation());
    // The node's -z side is tried first, turned by the node's rotation because the probe works in
    // world space.
    vector3df direction(0.0f, 0.0f, -1.0f);
    turn.rotateVect(direction);
    // True when the probed -z side has a floor below it. That side is then the room, and the light
    // keeps pointing there; otherwise the direction is reversed.
    const bool floorOutside =
        target.services.FindFloorUnderPoint(WindowSideProbe(WorldBox(node), direction, depth)) != nullptr;
    // The face opposite to the light's direction: a light pointing to -z takes the +z face, a
    // reversed one the -z face.
    float face = local.MaxEdge.Z;
    if (!floorOutside) {
        direction = -direction;
        face = local.MinEdge.Z;
    }
    // These stick out from the wall, so their light moves from the centre to the outer face; other
    // windows keep it at the centre.
    if (Contains(name, "飘窗") || Contains(name, "阳台")) {
        entry->record.Position = {centre.X, centre.Y, face};
        light->setPosition(entry->record.Position);
    }
    entry->record.Direction = direction;
    RefreshSceneLight(*entry);
}

void LightWindow(SceneBuild& target, ISceneNode& node, DayTime time,
                 const SColorf& colour)
{
    std::string name = GetFileBaseName(node.getName());
    std::string kindName;
    const std::string info = quvavr::GetNodeText(&node, "Info");
    // A node with "Info" takes both names from it and ignores its node name. IsWindowNode reads
    // them the same way, and the two must stay in step, or a node is judged by one name and lit by
    // another.
    if (!info.empty()) {
        name = GetRecordValue(protocol::keys::PartsName, info);
        kindName = GetRecordValue(protocol::keys::PartsTypeName, info);
    }
    if (!IsWindowNode(node))
        return;

    const vector3df size = GetNodeSize(node);  // width, depth, height in mm
    // 1800 by 1500 mm gives 13.5; 2400 by 1500 would give 18 and is cut to 15. Night halves the
    // result after the cap, so it never passes 7.5.
    float radius = std::min(size.X * size.Z * WindowRadiusPerArea, MaxWindowRadius);
    if (time == DayTime::Night)
        radius /= 2;

    // A window lit before keeps its light, which takes the new colour and radius, so repeated runs
    // add no second one. A new light takes its colour from the presets instead, and only then are
    // the window's materials changed.
    if (irr::scene::ILightSceneNode* existing = FindLightOfNode(target.document.lights, &node)) {
        if (SceneLight* entry = FindSceneLight(target.document.lights, existing)) {
            SetColour(*entry, colour);
            entry->record.Radius = radius;
            RefreshSceneLight(*entry);
        }
        if (time == DayTime::Day)
            HalveMainLight(target);
        return;
    }
    AddOutsideLight(target, node, name, kindName, radius, size.Y);
    if (time == DayTime::Day)
        HalveMainLight(target);
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(&node)) {
        // The light sits in or on the window's own box, so the window's materials must not shade
        // it.
        material.CastShadow = false;
        if (quvavr::IsTransparentMaterialType(material.MaterialType) && time != DayTime::Other)
            material.DiffuseColor.setAlpha(time == DayTime::Day ? 250 : 200);
    }
}

void SetSky(irr::scene::ISceneManager& scene, SceneDocument& sky, DayTime time)
{
    const std::string path =
        platform::fs::ProgramPath(time == DayTime::Night ? "\\media\\nighttime.jpg" : "\\media\\daytime.jpg");
    if (!platform::fs::Exists(path))
        return;
    // The texture is loaded before the old sky is removed, so a missing or unreadable picture
    // leaves the present sky in place. Every time but Night uses the daytime picture.
    irr::video::ITexture* texture = LoadTextureFile(*scene.getVideoDriver(), path);
    if (!texture)
        return;
    sky.backdropTexture = texture;
    if (sky.skyBox) {
        // The scene's extras, where there are any, take the node out; otherwise it removes itself.
        // The pointer is stale from here until the new sky box replaces it below.
        if (quvavr::SceneExtras* extras = quvavr::SceneExtras::Of(&scene))
            extras->RemoveNode(sky.skyBox);
        else
            sky.skyBox->remove();
    }
    sky.skyBox = scene.addSkyBoxSceneNode(texture, texture, texture, texture, texture, texture, nullptr, -1);
}

}  // namespace

vector3df WindowSideProbe(const aabbox3df& worldBox, const vector3df& direction, float depthMm)
{
    // Just above the node's foot: the floor search reaches 1 m down, and from the middle of a
    // window, higher than that, it met no floor on the room's side either, so that the light was
    // turned to the outdoors.
    const vector3df foot(worldBox.getCenter().X, worldBox.MinEdge.Y + ProbeLift, worldBox.getCenter().Z);
    // `direction` must have length 1. The probe lies two depths from the centre, which is one and
    // a half beyond the window's face: at 100 mm per scene unit, a depth of 240 mm puts it 4.8
    // units out.
    return foot + direction * (2.0f * depthMm / static_cast<float>(protocol::kMmPerSceneUnit));
}

bool IsWindowNode(const ISceneNode& node)
{
    std::string name = GetFileBaseName(node.getName());
    std::string kindName;
    const std::string info = quvavr::GetNodeText(&node, "Info");
    if (!info.empty()) {
        name = GetRecordValue(protocol::keys::PartsName, info);
        kindName = GetRecordValue(protocol::keys::PartsTypeName, info);
    }
    const bool opening = quvavr::GetNodeKind(&node) == NodeKindOpening;
    // A curtain (窗帘) hangs inside the room: lit as a window it got a light inside its own box and
    // showed the room its unlit back, nearly black, and halved the room's main light.
    const bool windowKind = Contains(kindName, "窗") && !Contains(kindName, "窗帘");
    // An opening is judged by its name, any other node by its kind name alone. Without "Info" the
    // kind name is empty, so only openings can pass.
    return (opening && (Contains(name, "窗") || Contains(name, "阳台"))) || windowKind;
}

void AddWindowLights(SceneBuild& target, int mode)
{
    // Modes below 1 change only the sky. Mode 3 and above light the room as well, in white, with
    // DayTime::Other.
    const DayTime time = mode == 1 ? DayTime::Day : mode == 2 ? DayTime::Night : DayTime::Other;
    const auto floors = std::count_if(target.document.nodeList.begin(), target.document.nodeList.end(), [](const ISceneNode* node) {
        return quvavr::GetNodeKind(node) == NodeKindFloor;
    });
    // Lights are set up only for exactly one floor in the node list; with none or several, only
    // the sky changes. The main light comes first, because LightWindow halves its radius.
    if (mode >= 1 && floors == 1) {
        SetUpMainLight(target);
        const SColorf colour =
            time == DayTime::Night ? SColorf(7 / 255.0f, 4 / 255.0f, 111 / 255.0f, 1.0f) : SColorf(1, 1, 1, 1);
        // Existing balcony helper lights only follow the time of day in colour; their radius stays
        // as it is.
        for (SceneLight& light : target.document.lights) {
            if (light.name == "阳台辅助光") {
                SetColour(light, colour);
                RefreshSceneLight(light);
            }
        }
        for (ISceneNode* node : target.document.nodeList)
            LightWindow(target, *node, time, colour);
    }
    SetSky(target.scene, target.document, time);
}

}  // namespace lib3d
