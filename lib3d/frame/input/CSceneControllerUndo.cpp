// The scene controller: taking back the newest operation, and taking a node out of the scene.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/NodeSizing.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace lib3d {

namespace {

namespace text = platform::text;

// A record nested inside another carries '$' where its own '&' belongs, because '&' separates the
// fields of the outer one: "handle=5$rot=90" becomes "handle=5&rot=90".
std::string Unescaped(std::string item)
{
    std::replace(item.begin(), item.end(), '$', '&');
    return item;
}

// Whether a node above this one (not the node itself) answers to `test`.
template <class Test>
bool HasAncestor(const irr::scene::ISceneNode* child, const Test& test)
{
    // The walk starts at the parent and ends at the root, whose parent is null; a null child gives
    // false.
    for (const irr::scene::ISceneNode* at = child ? child->getParent() : nullptr; at; at = at->getParent()) {
        if (test(at))
            return true;
    }
    return false;
}

}  // namespace

// The span covers the parameter itself, which lives until the call returns.
void CSceneController::UnregisterNode(irr::scene::ISceneNode* node)
{
    UnregisterNodes(std::span(&node, 1));
}

// Works in two stages: the session's lists and pointers let go of the nodes first, and the engine
// removes them last, because the steps between still read their parents and handles. Nodes that
// are not in nodeList are ignored, and without an engine nothing is changed.
void CSceneController::UnregisterNodes(std::span<irr::scene::ISceneNode* const> nodes)
{
    if (!engine)
        return;
    // Each list is filtered once against the asked nodes: a node at a time made removing a large
    // composition grow with the square of its nodes.
    enum class Asked { Unlisted, Listed, Taken };
    // A node starts as Unlisted, becomes Listed when nodeList holds it, and Taken once it is in
    // the result. Asked for A, B, A with B unlisted, the result is A alone: the second A is
    // already Taken.
    std::unordered_map<const irr::scene::ISceneNode*, Asked> asked;
    asked.reserve(nodes.size());
    for (const irr::scene::ISceneNode* node : nodes)
        asked.emplace(node, Asked::Unlisted);
    for (const irr::scene::ISceneNode* node : session.document.nodeList) {
        if (const auto found = asked.find(node); found != asked.end())
            found->second = Asked::Listed;
    }
    std::vector<irr::scene::ISceneNode*> listed;  // in the order asked, each once
    for (irr::scene::ISceneNode* node : nodes) {
        if (Asked& state = asked.find(node)->second; state == Asked::Listed) {
            listed.push_back(node);
            state = Asked::Taken;
        }
    }
    if (listed.empty())
        return;
    // Compares addresses without reading the node, so a null pointer may be passed. Listed and
    // Taken both count as going.
    const auto isDoomed = [&asked](const irr::scene::ISceneNode* node) {
        const auto found = asked.find(node);
        return found != asked.end() && found->second != Asked::Unlisted;
    };
    // A cabinet part must not keep a node that goes.
    session.cabinet.Realiser().ForgetNodes(listed);
    std::erase_if(session.document.nodeList, isDoomed);
    for (irr::scene::ISceneNode* node : listed)
        session.document.structureList.Erase(node);
    // A light goes when it hangs anywhere below a node that goes. This follows the light's
    // parents, so it must run while those nodes still exist.
    session.document.lights.EraseIf([&](const SceneLight& light) { return HasAncestor(light.node.get(), isDoomed); });
    // Every laid slot of the node, not only slot 0.
    std::erase_if(session.document.faceMaterialTable.entries,
                  [&](const FaceMaterialEntry& entry) { return isDoomed(entry.node.get()); });
    // No pointer to a removed node may stay behind in the selection state.
    std::erase_if(session.selection.nodes, isDoomed);
    // The handle is asked for while the engine's node table still knows the node; the house record
    // is found by it.
    for (irr::scene::ISceneNode* node : listed) {
        RemoveNodeFromGroups(session.document.nodeGroupList, node);
        EraseHouseRecordOfNode(session.house.model, engine->Extras().Nodes().HandleOf(node));
    }
    if (isDoomed(session.selection.node))
        session.selection.node = nullptr;
    if (isDoomed(session.selection.previous))
        session.selection.previous = nullptr;
    if (isDoomed(session.pendingTransformNode))
        session.pendingTransformNode = nullptr;
    if (isDoomed(session.document.personFigure))
        session.document.personFigure = nullptr;
    // A node below another that goes leaves with it: removed on its own after that, it could
    // already be destroyed.
    for (irr::scene::ISceneNode* node : listed) {
        if (!HasAncestor(node, isDoomed))
            engine->Extras().RemoveNode(node);
    }
}

// The newest record names its command, and the matching branch reverses it. The record is dropped
// even when its object is gone or its command is unknown, so one that cannot be undone does not
// block the older ones. A frame is drawn only when something counts as changed.
void CSceneController::UndoLastOperation()
{
    if (session.undo.texts.empty())
        return;
    // A copy, so the lookups below do not depend on the list keeping its storage.
    const std::string entry = session.undo.texts.back();
    const std::string kind = GetRecordValue("command", entry);
    // Identities from the text: an object that is gone by now is skipped.
    const auto nodeOf = [this](std::string_view handle) -> irr::scene::ISceneNode* {
        const int id = text::ParseInt(handle);
        if (!engine || id <= 0)
            return nullptr;
        return engine->Extras().Nodes().FindByIdNoOops({static_cast<std::uint32_t>(id)});
    };
    // The handles stand in one field with commas between, such as "12,15,9". Those that are found
    // go to UnregisterNodes in a single call, so it filters its lists once and sees which nodes
    // lie below others.
    const auto unregisterAll = [&](std::string_view handles) {
        const TextList list = SplitByDelimiter(handles, ",");
        std::vector<irr::scene::ISceneNode*> nodes;
        for (irr::u32 i = 0; i < list.size(); ++i) {
            if (irr::scene::ISceneNode* node = nodeOf(list[i]))
                nodes.push_back(node);
        }
        UnregisterNodes(nodes);
    };
    // Items are split at '!' before their '$' is turned back, so each item becomes a complete
    // record of its own. An empty field rebuilds nothing.
    const auto rebuildAll = [&](std::string_view items) {
        if (items.empty())
            return;
        const TextList list = SplitByDelimiter(items, "!");
        for (irr::u32 i = 0; i < list.size(); ++i)
            RebuildNodeFromDescription(Unescaped(list[i]));
    };

    bool changed = true;
    // The record of a single deletion is itself the description of the node, whereas DeleteObjs
    // packs several descriptions into one field.
    if (kind == "Delete") {
        RebuildNodeFromDescription(entry);
    } else if (kind == "DeleteObjs") {
        rebuildAll(GetRecordValue("ObjDatas", entry));
    } else if (kind == "Transform") {
        irr::scene::ISceneNode* node = nodeOf(GetRecordValue("handle", entry));
        // The handle alone is not enough: the node must still be listed and carry the recorded
        // name, or another object could be moved in its place. The null test comes first because
        // getName needs a node.
        changed = node && std::find(session.document.nodeList.begin(), session.document.nodeList.end(), node) != session.document.nodeList.end()
                  && GetRecordValue("filename", entry) == node->getName();
        if (changed) {
            const auto number = [&](std::string_view key) { return ParseRecordNumber(GetRecordValue(key, entry)); };
            node->setPosition(PlacementToScene({number("xpos"), number("ypos"), number("zpos")}));
            const auto single = [&](std::string_view key) { return static_cast<float>(number(key)); };
            // The recorded angle and the node's differ by half a turn, so a rot of 90 is set as
            // 270. The sum is not wrapped: 270 gives 450. X and Z keep the node's present
            // rotation.
            const float angle = single("rot") + 180.0f;
            const irr::core::vector3df rotation = node->getRotation();
            if (rotation.Y != angle)
                node->setRotation({rotation.X, angle, rotation.Z});
            // Setting position and rotation changes only the relative values; this brings the
            // absolute transformation up to date before the size is set.
            node->updateAbsolutePosition();
            // Width and length are recorded in plan units but height in millimetres, hence the two
            // conversions. The vector's order is width, height, length.
            SetNodeSize(*node, {protocol::PlanUnitsToScene(single("width")), protocol::MmToScene(single("height")),
                                protocol::PlanUnitsToScene(single("length"))});
        }
    } else if (kind == "WebMat") {
        irr::scene::ISceneNode* node = nodeOf(GetRecordValue("handle", entry));
        // The same test of identity as for a transform. A frame is drawn once it passes, even if
        // RestoreWebMaterial then finds no such slot.
        changed = node && std::find(session.document.nodeList.begin(), session.document.nodeList.end(), node) != session.document.nodeList.end()
                  && GetRecordValue("filename", entry) == node->getName();
        if (changed)
            RestoreWebMaterial(*node, entry);
    } else if (kind == "Create") {
        unregisterAll(GetRecordValue("handle", entry));
    } else if (kind == "CreateObjs") {
        unregisterAll(GetRecordValue("handle", entry));
    } else if (kind == "ReplaceObjs") {
        // The newcomers leave before the old nodes are rebuilt, so the two sets never stand in the
        // scene together.
        unregisterAll(GetRecordValue("handle", entry));
        rebuildAll(GetRecordValue("oldnodes", entry));
    } else if (const std::optional<bool> cabinetChanged = session.cabinet.Realiser().UndoCabinetRecord(kind, entry)) {
        changed = *cabinetChanged;
    } else {
        changed = false;
    }
    session.undo.texts.pop_back();
    if (changed)
        RenderFrame();
}

// Puts back the picture, colour and Info text that the record holds for one material slot. A slot
// outside the node's materials leaves all three alone.
void CSceneController::RestoreWebMaterial(irr::scene::ISceneNode& node, std::string_view entry)
{
    const int slot = text::ParseInt(GetRecordValue("meshn", entry));
    const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(&node);
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size())
        return;
    const std::string picture = GetRecordValue("mapfile", entry);
    // An empty mapfile stands for a slot that had no picture, so the present one is taken off. An
    // empty colour below is different: it leaves the colour as it is.
    if (!picture.empty()) {
        SetNodeMaterialTexture(&node, slot, picture);
    } else {
        materials[static_cast<std::size_t>(slot)].Texture1 = nullptr;
    }
    const std::string colour = GetRecordValue("color", entry);
    // The colour is one packed number with alpha in the top byte, and the cast keeps its bits:
    // -65536 becomes 0xFFFF0000, an opaque red.
    if (!colour.empty())
        SetMaterialColour(&node, slot, irr::video::SColor(static_cast<irr::u32>(text::ParseInt(colour))));
    // Only room pieces had their Info changed with the material; an entry without one keeps it.
    const bool hasInfo = entry.find("&info=") != std::string_view::npos;
    if (hasInfo && session.document.structureList.contains(&node)) {
        std::string info = GetRecordValue("info", entry);
        // Info is a record too, so its '&' was stored as a comma: "a=1,b=2" becomes "a=1&b=2".
        // This differs from the '$' used for whole nested records.
        std::replace(info.begin(), info.end(), ',', '&');
        quvavr::SetNodeText(&node, "Info", info);
    }
}

}  // namespace lib3d
