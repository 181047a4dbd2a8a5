// Taking back the newest operation from the session's undo texts.
#include "lib3d/commands/selection/Undo.h"

#include "lib3d/session/NodeSizing.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace lib3d {

namespace {

namespace text = platform::text;

}  // namespace

// Works through the entry's "command" value: deletions are rebuilt from their description,
// creations are unregistered, a replacement does both, Transform and WebMat write old values back
// to the living node, and any other kind is offered to the cabinet realiser.
void UndoLastOperation(SceneSession& s)
{
    if (s.undo.texts.empty())
        return;
    // A copy, because the branches below read the entry while they change the session, and it
    // leaves the list only at the end.
    const std::string entry = s.undo.texts.back();
    const std::string kind = GetRecordValue("command", entry);
    // Identities from the text: an object that is gone by now is skipped.
    const auto nodeOf = [&s](std::string_view handle) -> irr::scene::ISceneNode* {
        const int id = text::ParseInt(handle);
        // The sign is tested before the cast: an id of -1 would otherwise become 4294967295 and be
        // looked up as a real one.
        if (!s.engine || id <= 0)
            return nullptr;
        return s.engine->Extras().Nodes().FindByIdNoOops({static_cast<std::uint32_t>(id)});
    };
    // Takes handles such as "12,15,19" and resolves them all before the first node goes, so that
    // no lookup runs on a half-changed scene. Handles without a node drop out.
    const auto unregisterAll = [&](std::string_view handles) {
        const TextList list = SplitByDelimiter(handles, ",");
        std::vector<irr::scene::ISceneNode*> nodes;
        for (irr::u32 i = 0; i < list.size(); ++i) {
            if (irr::scene::ISceneNode* node = nodeOf(list[i]))
                nodes.push_back(node);
        }
        s.UnregisterNodes(nodes);
    };
    const auto rebuildAll = [&](std::string_view items) {
        if (items.empty())
            return;
        // Each item is a whole node description nested inside this entry, so it has to be unnested
        // before it can be read as a record.
        const TextList list = SplitByDelimiter(items, "!");
        for (irr::u32 i = 0; i < list.size(); ++i)
            s.RebuildNodeFromDescription(protocol::UnnestRecord(list[i]));
    };

    // A node that is gone, or whose model changed since, is left as it is.
    const auto stillListed = [&s](const irr::scene::ISceneNode* node, std::string_view entry) {
        // The null test must come first, as the name is read from the node. The name stands for
        // the model file here, so a node given another name since the entry was written is skipped
        // too.
        return node && std::find(s.document.nodeList.begin(), s.document.nodeList.end(), node) != s.document.nodeList.end()
               && GetRecordValue("filename", entry) == node->getName();
    };
    // The entry itself carries the description taken before the node was unregistered, so it goes
    // to the rebuild whole.
    if (kind == "Delete") {
        s.RebuildNodeFromDescription(entry);
    } else if (kind == "DeleteObjs") {
        rebuildAll(GetRecordValue("ObjDatas", entry));
    } else if (kind == "Transform") {
        irr::scene::ISceneNode* node = nodeOf(GetRecordValue("handle", entry));
        if (stillListed(node, entry)) {
            const auto number = [&](std::string_view key) { return ParseRecordNumber(GetRecordValue(key, entry)); };
            node->setPosition(PlacementToScene({number("xpos"), number("ypos"), number("zpos")}));
            const auto single = [&](std::string_view key) { return static_cast<float>(number(key)); };
            // The recorded angle lies half a turn off the scene's: "rot=90" becomes 270 about Y.
            const float angle = single("rot") + 180.0f;
            const irr::core::vector3df rotation = node->getRotation();
            if (rotation.Y != angle)
                node->setRotation({rotation.X, angle, rotation.Z});
            // Setting position and rotation changes only the relative transform in Irrlicht; the
            // absolute one is brought up to date before the size is set.
            node->updateAbsolutePosition();
            // Width and length are held in plan units but height in millimetres, hence the two
            // conversions. The vector runs width, height, length, since Y is up in the scene.
            SetNodeSize(*node, {protocol::PlanUnitsToScene(single("width")), protocol::MmToScene(single("height")),
                                protocol::PlanUnitsToScene(single("length"))});
        }
    } else if (kind == "WebMat") {
        irr::scene::ISceneNode* node = nodeOf(GetRecordValue("handle", entry));
        if (stillListed(node, entry))
            RestoreWebMaterial(s, *node, entry);
    } else if (kind == "Create" || kind == "CreateObjs") {
        unregisterAll(GetRecordValue("handle", entry));
    } else if (kind == "ReplaceObjs") {
        // The replacements leave before the old nodes return. With no "oldnodes" the undo is the
        // removal alone.
        unregisterAll(GetRecordValue("handle", entry));
        rebuildAll(GetRecordValue("oldnodes", entry));
    } else {
        (void)s.cabinet.Realiser().UndoCabinetRecord(kind, entry);
    }
    // This drops whatever entry is last, so nothing called above may record an undo of its own:
    // that one would be lost and this one would stay.
    s.undo.texts.pop_back();
}

void RestoreWebMaterial(const SceneSession& s, irr::scene::ISceneNode& node, std::string_view entry)
{
    const int slot = text::ParseInt(GetRecordValue("meshn", entry));
    const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(&node);
    // With three materials the slots 0 to 2 pass. The negative test stands before the cast, which
    // would turn -1 into a huge index.
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size())
        return;
    const std::string picture = GetRecordValue("mapfile", entry);
    if (!picture.empty()) {
        SetNodeMaterialTexture(&node, slot, picture);
    } else {
        materials[static_cast<std::size_t>(slot)].Texture1 = nullptr;
    }
    // The number is a packed 32-bit ARGB value, so a negative one is valid: -65536 becomes
    // 0xFFFF0000, opaque red. Without a colour the slot keeps the one it has.
    const std::string colour = GetRecordValue("color", entry);
    if (!colour.empty())
        SetMaterialColour(&node, slot, irr::video::SColor(static_cast<irr::u32>(text::ParseInt(colour))));
    // Only room pieces had their Info changed with the material; an entry without one keeps it.
    const bool hasInfo = entry.find("&info=") != std::string_view::npos;
    // The key is searched for, not its value, because an empty value has a meaning of its own: it
    // clears the Info, while a missing key leaves it.
    if (hasInfo && s.document.structureList.contains(&node)) {
        quvavr::SetNodeText(&node, "Info", protocol::UnpackProductRecord(GetRecordValue("info", entry)));
    }
}

}  // namespace lib3d
