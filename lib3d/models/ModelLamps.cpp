/*
 * Sorts a model into a kind of lamp by searching its texts for Chinese lamp words, then equips its
 * node with a light. AddCreatedLampLight runs in stages: the kind sets a default height and
 * radius, a matching preset may replace colour and radius, the light is made as a child of the
 * node, and its record is completed. After that it changes the document's other lights, the node's
 * materials and, for a downlight, the node's position. The node should already be in
 * document.nodeList when it is called, since lights whose parent is not listed may be switched
 * off.
 */
#include "lib3d/models/ModelLamps.h"

#include "lib3d/records/GlobalState.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/models/LightNodes.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <initializer_list>

namespace lib3d {

namespace {

constexpr float Pi = 3.14159f;

// The order of texts and words makes no difference here, unlike in FindPresetIn: one word found in
// one text is enough.
bool AnyContains(std::initializer_list<std::string_view> texts, std::initializer_list<std::string_view> words)
{
    for (const std::string_view text : texts) {
        if (ContainsAny(text, words))
            return true;
    }
    return false;
}

// The first preset named in the texts, in their order; -1 for none.
int FindPresetIn(std::span<const LightPreset> presets, std::initializer_list<std::string_view> texts)
{
    for (const std::string_view text : texts) {
        if (const int found = FindLightPreset(presets, text); found >= 0)
            return found;
    }
    return -1;
}

// A hanging lamp that stands on the floor: "落地灯" in its path or type, unless "吸顶灯" is too.
bool IsFloorLamp(const LampTexts& texts)
{
    return !Contains(texts.path, "吸顶灯") && !Contains(texts.type, "吸顶灯")
        && (Contains(texts.path, "落地灯") || Contains(texts.type, "落地灯"));
}

}  // namespace

// The order of the tests decides when several words occur: a type with "吊灯" and a name with "筒灯"
// gives Hanging. "格栅灯" counts in the type or the name, but not in the path.
LampKind LampKindOf(const LampTexts& texts)
{
    if (AnyContains({texts.path, texts.type, texts.partsName}, {"吊灯", "吸顶灯", "落地灯"}))
        return LampKind::Hanging;
    if (AnyContains({texts.path, texts.type, texts.partsName}, {"台灯", "壁灯"}))
        return LampKind::Table;
    if (Contains(texts.path, "筒灯") || AnyContains({texts.type, texts.partsName}, {"筒灯", "格栅灯"}))
        return LampKind::Downlight;
    return LampKind::None;
}

bool IsCeilingLamp(const LampTexts& texts)
{
    const LampKind kind = LampKindOf(texts);
    // Floor lamps share the Hanging kind with lamps that are mounted above, so the kind alone
    // cannot answer and the texts are asked again.
    return kind == LampKind::Downlight || (kind == LampKind::Hanging && !IsFloorLamp(texts));
}

LampKind AddCreatedLampLight(SceneDocument& document, irr::scene::ISceneManager& scene, irr::scene::ISceneNode& node,
                             const LampTexts& texts, float height, std::span<const LightPreset> presets)
{
    const LampKind kind = LampKindOf(texts);
    if (kind == LampKind::None)
        return kind;
    // These defaults stay in force for a table lamp: its light sits at the node's height and
    // reaches as far as the node is high, unless a preset gives another radius.
    float lightHeight = height;
    float radius = height;
    int preset = -1;
    bool standing = false;  // a floor lamp adds its light to the room's
    if (kind == LampKind::Hanging) {
        std::string_view word = "吊灯";
        lightHeight = -12.0f;
        radius = 12.0f;
        if (ContainsAny(texts.path, {"吸顶灯"}) || Contains(texts.type, "吸顶灯")) {
            word = "吸顶灯";
            lightHeight = -10.0f;
            radius = 10.0f;
        } else if (IsFloorLamp(texts)) {
            word = "落地灯";
            lightHeight = height;
            radius = 5.0f;
            standing = true;
        }
        // The lamp word goes first, so a preset found for the general word wins over one found for
        // the product's own name or type.
        preset = FindPresetIn(presets, {word, texts.partsName, texts.type});
    } else {
        if (kind == LampKind::Downlight) {
            lightHeight = -0.1f;
            radius = 15.0f;
        }
        preset = FindPresetIn(presets, {texts.path, texts.partsName, texts.type});
    }
    irr::video::SColorf colour = MainLightColour;
    if (preset >= 0) {
        const LightPreset& found = presets[static_cast<std::size_t>(preset)];
        // Preset channels run from 0 to 255 and are brought to 0 to 1 here, while alpha stays that
        // of MainLightColour. The preset's radius is in millimetres, so 3000 becomes 30 scene
        // units.
        colour = irr::video::SColorf(found.red / 255.0f, found.green / 255.0f, found.blue / 255.0f, colour.a);
        radius = protocol::MmToScene(found.radius);
    }
    // The light is a child of the node and inherits its scale, so the height is divided by it: -12
    // under a scale of 2 is stored as -6 and still ends up 12 units below the origin. A zero scale
    // is read as 1 to avoid dividing by it.
    const float scaleY = node.getScale().Y != 0.0f ? node.getScale().Y : 1.0f;
    const irr::core::vector3df position =
        kind == LampKind::Downlight ? irr::core::vector3df(0, -0.1f, 0) : irr::core::vector3df(0, lightHeight / scaleY, 0);
    irr::scene::ILightSceneNode* light =
        AddLightNode(scene, document.lights, &node, position, colour, radius, GetFileBaseName(texts.path));
    if (SceneLight* entry = light ? FindSceneLight(document.lights, light) : nullptr) {
        entry->record.Type = 2;
        // Cone angles in radians: 135 degrees for hanging and table lamps, 160 for a type with
        // "格栅灯", 90 for other downlights. The divisor is the number of degrees in a radian.
        entry->record.Phi = kind != LampKind::Downlight ? 0.75f * Pi
                            : Contains(texts.type, "格栅灯") ? static_cast<float>(160.0 / 57.29577951308232)
                                                              : 0.5f * Pi;
        RefreshSceneLight(*entry);
    }

    if (kind == LampKind::Hanging && !standing) {
        // The room's own lights go off under a hanging lamp.
        for (SceneLight& entry : document.lights) {
            // A light belongs to a listed object when its parent is in nodeList. The new light has
            // this lamp as its parent, so it stays on only if the lamp is already listed.
            const irr::scene::ISceneNode* owner = entry.node ? entry.node->getParent() : nullptr;
            if (!Listed(document.nodeList, owner)) {
                entry.record.Off = 1;
                RefreshSceneLight(entry);
            }
        }
    }
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(&node)) {
        if (kind != LampKind::Downlight)
            material.CastShadow = false;
        const irr::video::SColor glow = material.EmissiveColor;
        // All three channels must reach 190: (200, 200, 180) does not count as a bright part. The
        // minimum of 50 that model loading gives every material stays far below this.
        if (glow.getRed() >= 190 && glow.getGreen() >= 190 && glow.getBlue() >= 190)
            material.SelfIllumination = true;
    }
    if (kind == LampKind::Downlight)
        node.setPosition(node.getPosition() - irr::core::vector3df(0, 0.1f, 0));
    return kind;
}

}  // namespace lib3d
