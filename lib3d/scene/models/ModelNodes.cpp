// Model files as listed, placed and sized scene nodes, and the lights of lamp models.
#include "lib3d/scene/models/ModelNodes.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ShadowNodes.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "protocol/Units.h"
#include "quvavr/MeshType.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <string>

namespace lib3d {
namespace {

using irr::core::vector3df;
using irr::scene::ISceneNode;

// Loads model files and turns them into placed, sized and listed scene nodes. The three Add
// functions share the same core: load, place, set the kind, append to the node list; a node that
// fails to load is never listed. AddModelNode also adds outlines and, judging by the file's base
// name, lamp lights and glowing materials. The kind and lamp rules are functions of names and
// numbers that touch no scene, so a new rule belongs there and its order among the others counts.
constexpr float Pi = 3.14159f;  // the value the cone angles are written with

// Only the first occurrence is looked at: "门板门" fails for "门", although it ends with it.
bool EndsWithFirst(std::string_view name, std::string_view part)
{
    const std::size_t at = name.find(part);
    return at != std::string_view::npos && at + part.size() == name.size();
}

bool IsFile(std::string_view path)
{
    return platform::fs::Exists(path) && !platform::fs::IsFolder(path);
}

// A loader failure that raises counts as a model that could not be loaded.
ISceneNode* LoadQuietly(const SceneBuild& target, std::string_view path)
{
    try {
        return target.services.LoadModel(path);
    } catch (...) {
        return nullptr;
    }
}

// A mesh kept z up is turned onto the engine's y-up axes.
vector3df TurnFor(ISceneNode& node, float rotation)
{
    const bool zUp = quvavr::GetMeshType(NodeMesh(&node)) == quvavr::MeshTypeZUp;
    return {zUp ? -90.0f : 0.0f, rotation, 0.0f};
}

void Place(const SceneBuild& target, ISceneNode& node, const vector3df& position, float rotation,
           const vector3df& size)
{
    node.setPosition(position);
    node.setRotation(TurnFor(node, rotation));
    // The shadow is fitted after this call because it has to match the final size.
    target.services.SetNodeSize(node, size);
    // A shadow its material file gave it was fitted to the model as read.
    FitShadowNode(node);
}

void AddOutline(const SceneBuild& target, ISceneNode& node, std::string_view path)
{
    const bool wanted = target.document.sceneMode == 4 || target.document.sceneMode == 5 || target.document.wireState >= 1;
    // A path that already has a named outline gets no second one, and the opening leaf and wall
    // pieces listed here get none at all.
    if (!wanted || ContainsAny(path, {"平开门.3ds", "walltop.3ds", "wallbt.3ds", "wallside.3ds"})
        || target.document.outlines.HasNamedOutline(path))
        return;
    AddWireOutline(target.document.outlines, {target.document.wireState, platform::fs::GetProgramFolder()}, &node);
}

void AddLampLight(SceneBuild& target, ISceneNode& node, const LampLight& lamp, std::string_view name)
{
    if (lamp.glowingMaterial) {
        // 0xFFC8C8C8 is 200 in each colour channel, above the 190 that MarkLampMaterials asks for.
        // As that runs later, material 0 of such a lamp also becomes self-illuminated.
        const auto materials = quvavr::NodeMaterials(&node);
        if (!materials.empty())
            materials[0].EmissiveColor = 0xFFC8C8C8;
    }
    irr::scene::ILightSceneNode* light =
        AddLightNode(target.scene, target.document.lights, &node, lamp.position, lamp.colour, lamp.radius, name);
    if (!light)
        return;
    // Without a type the record keeps the Type and Phi it has. With one, the record changes after
    // AddLightNode has shown it, so it needs another refresh.
    if (lamp.type) {
        if (SceneLight* entry = FindSceneLight(target.document.lights, light)) {
            entry->record.Type = *lamp.type;
            entry->record.Phi = lamp.phi;
            RefreshSceneLight(*entry);
        }
    }
    // The latest main lamp wins: each one added replaces the light stored before.
    if (lamp.mainLight)
        target.document.mainLight = light;
}

// Lamps cast no shadow, and their bright parts light themselves.
void MarkLampMaterials(ISceneNode& node)
{
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(&node)) {
        material.CastShadow = false;
        const irr::video::SColor glow = material.EmissiveColor;
        // All three channels have to reach 190: (200, 200, 200) glows, (255, 255, 180) does not.
        if (glow.getRed() >= 190 && glow.getGreen() >= 190 && glow.getBlue() >= 190)
            material.SelfIllumination = true;
    }
}

}  // namespace

void AddToNodeList(std::vector<ISceneNode*>& nodeList, ISceneNode* node)
{
    // Starting empty, the list grows to 1, 3, 7 and so on. The + 1 is what gets an empty list
    // going, as doubling 0 would reserve nothing.
    if (nodeList.size() == nodeList.capacity())
        nodeList.reserve(2 * nodeList.size() + 1);
    nodeList.push_back(node);
}

int ModelNodeKind(std::string_view path)
{
    const std::string name = GetFileBaseName(path);
    if (name.size() > 1) {
        // A name containing "门" is judged by "门" alone: "门窗" is no opening, since its first "门"
        // does not end it, while "推拉窗" is one.
        const bool door = Contains(name, "门");
        if (EndsWithFirst(name, door ? "门" : "窗"))
            return NodeKindOpening;
    }
    // From here on the whole path is searched, in the case given, whereas WallModelNodeKind lowers
    // it first.
    if (ContainsAny(path, {"walltop.3ds", "wallbt.3ds", "wallside.3ds"}))
        return NodeKindOpeningFace;
    if (Contains(path, "tjline.3ds"))
        return NodeKindSkirting;
    if (Contains(path, "thline.3ds"))
        return NodeKindCrownLine;
    return NodeKindModel;
}

int WallModelNodeKind(std::string_view path)
{
    // The lowered copy serves only the comparisons; the file is loaded from the path as given.
    const std::string lower = LowerAscii(path);
    if (ContainsAny(lower, {"wall.3ds", "wall0.3ds"}))
        return NodeKindWall;
    if (Contains(lower, "tjline.3ds"))
        return NodeKindSkirting;
    if (Contains(lower, "thline.3ds"))
        return NodeKindCrownLine;
    return NodeKindModel;
}

// The first matching rule returns, so a name that fits several gets the earliest. Dividing by the
// scale cancels the node's own scaling: for "落地灯" with height 60 and y scale 2 the offset is 30,
// which the node scales back to 60. Radii are not divided. A scale of 0 counts as 1 to avoid
// dividing by zero.
std::optional<LampLight> LampLightFor(std::string_view baseName, float height, float scaleY,
                                      std::span<const LightPreset> presets)
{
    // The light sits inside the scaled node: offsets are divided by its y scale.
    const float scale = scaleY != 0.0f ? scaleY : 1.0f;
    LampLight lamp;
    lamp.colour = MainLightColour;
    if (ContainsAny(baseName, {"吊灯", "吸顶灯", "落地灯"})) {
        lamp.mainLight = true;
        if (Contains(baseName, "吸顶灯")) {
            lamp.position = {0.0f, -10.0f / scale, 0.0f};
            lamp.radius = 10.0f;
        } else if (Contains(baseName, "落地灯")) {
            lamp.position = {0.0f, height / scale, 0.0f};
            lamp.radius = 5.0f;
        } else {
            lamp.position = {0.0f, -12.0f / scale, 0.0f};
            lamp.radius = 12.0f;
        }
        return lamp;
    }
    if (Contains(baseName, "槽灯")) {
        // No position is set, so this light sits at the node's origin, as does that of "筒灯" below.
        lamp.radius = 3.0f;
        lamp.glowingMaterial = true;
        return lamp;
    }
    if (Contains(baseName, "台灯")) {
        lamp.position = {0.0f, height / scale, 0.0f};
        lamp.radius = height;
        lamp.type = 2;
        // About 2.356 radians, or 135 degrees; "筒灯" below gets 90 degrees.
        lamp.phi = 0.75f * Pi;
        return lamp;
    }
    if (Contains(baseName, "筒灯")) {
        lamp.radius = 15.0f;
        lamp.type = 2;
        lamp.phi = 0.5f * Pi;
        const int preset = FindLightPreset(presets, baseName);
        // A negative index means that no preset matches, and the defaults above stay. Otherwise
        // the preset's millimetres become scene units and its 0 to 255 channels become 0 to 1, so
        // 255 gives 1.0; alpha stays that of MainLightColour.
        if (preset >= 0) {
            const LightPreset& found = presets[static_cast<std::size_t>(preset)];
            lamp.radius = protocol::MmToScene(found.radius);
            lamp.colour = irr::video::SColorf(found.red / 255.0f, found.green / 255.0f, found.blue / 255.0f,
                                              MainLightColour.a);
        }
        return lamp;
    }
    return std::nullopt;
}

ISceneNode* AddModelNode(SceneBuild& target, std::string_view path, float x, float z, float elevation, float width,
                         float depth, float height, float rotation)
{
    // Called without LoadQuietly, so an exception from the loader reaches the caller, unlike in
    // the two functions below.
    ISceneNode* node = target.services.LoadModel(path);
    if (!node)
        return nullptr;
    // Done before Place, while the node still has the transform it was loaded with.
    AddOutline(target, *node, path);
    Place(target, *node, {x, elevation, z}, rotation, {width, height, depth});
    quvavr::SetNodeKind(node, ModelNodeKind(path));
    AddToNodeList(target.document.nodeList, node);

    const std::string name = GetFileBaseName(path);
    // Has to follow Place: the y scale read here results from sizing the node.
    if (const auto lamp = LampLightFor(name, height, node->getScale().Y, target.lightPresets))
        AddLampLight(target, *node, *lamp, name);
    // Wider than the lamp rules: any name with "灯" is treated so, even if LampLightFor gave no
    // light. It comes after AddLampLight, which may have made material 0 glow.
    if (Contains(name, "灯"))
        MarkLampMaterials(*node);
    return node;
}

bool AddWallModelNode(SceneBuild& target, std::string_view path, float x, float z, float elevation, float width,
                      float depth, float height, float rotation)
{
    if (width == 0.0f)
        return false;
    // The path as resolved: lowered, it could name a twin folder that differs only in case.
    if (!IsFile(path))
        return false;
    ISceneNode* node = LoadQuietly(target, path);
    if (!node)
        return false;
    quvavr::SetNodeKind(node, WallModelNodeKind(path));
    Place(target, *node, {x, elevation, z}, rotation, {width, height, depth});
    AddToNodeList(target.document.nodeList, node);
    return true;
}

ISceneNode* AddPartModelNode(SceneBuild& target, std::string_view path, const vector3df& size,
                             const vector3df& position, const vector3df& rotation)
{
    if (!IsFile(path))
        return nullptr;
    ISceneNode* node = LoadQuietly(target, path);
    if (!node)
        return nullptr;
    node->setPosition(position);
    target.services.SetNodeSize(*node, size);
    FitShadowNode(*node);
    // The rotation is applied as given. A z-up mesh gets no extra turn here, so the caller's
    // angles have to include it.
    node->setRotation(rotation);
    quvavr::SetNodeKind(node, NodeKindModel);
    AddToNodeList(target.document.nodeList, node);
    return node;
}

}  // namespace lib3d
