// Materials on the room's surfaces: by node name prefix, the texture mapping of the selection, the material-laying editor's picture and the material panel's
// material, optionally on every wall of the room.
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/commands/materials/MaterialSlots.h"
#include "protocol/ProductKeys.h"
#include "quvavr/EngineDevice.h"
#include "lib3d/commands/materials/WebMaterial.h"
#include "lib3d/formats/SurfaceOutline.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/MeshMeasures.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/LaidPicture.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <IVideoDriver.h>

#include <optional>
#include <utility>

namespace lib3d {

namespace {

namespace ui = platform::ui;
namespace text = platform::text;

// Keeps fractions, unlike the values read through ParseInt in this file; parsed as a double and
// then narrowed.
float NumberOf(std::string_view value)
{
    return static_cast<float>(text::ParseDouble(value));
}

// The picture of the command's product record (null when it cannot be read), wood flooring's
// without mipmaps.
irr::video::ITexture* PrefixPicture(irr::video::IVideoDriver& driver, const TextList& parts)
{
    // The flag belongs to the driver and not to one load, so it is set before loading and put back
    // to true afterwards. Without that, later textures would lose their mipmaps after a wood
    // floor. The caller has already made sure that parts[1] exists.
    driver.setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS,
                                  !Contains(GetRecordValue(protocol::keys::PartsName, parts[1]), "地板"));
    irr::video::ITexture* picture = LoadTextureFile(driver, parts[0]);
    driver.setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, true);
    return picture;
}

// The picture, colours and surface values of a product record on slot 0 of the node.
void ApplyPrefixMaterial(irr::video::ITexture* picture, irr::scene::ISceneNode* node, quvavr::SMaterial& material,
                         const TextList& parts, int sceneMode)
{
    const std::string& product = parts[1];
    const auto value = [&](std::string_view key) { return GetRecordValue(key, product); };
    // A null picture is assigned as well, so an unreadable file leaves the slot without a texture.
    material.Texture1 = picture;

    // The type is read once, before any change, so every test below sees what the slot had on
    // entry. For SubType "5" three types move to their _EX form and any other type, such as 4,
    // stays as it is.
    const auto type = static_cast<std::uint32_t>(material.MaterialType);
    if (value(protocol::keys::SubType) == "5") {
        if (type == 3)
            material.MaterialType = quvavr::EMT_LIGHTMAP_ADD_EX;
        else if (type == 5)
            material.MaterialType = quvavr::EMT_LIGHTMAP_M4_EX;
        else if (type == 0)
            material.MaterialType = quvavr::EMT_SOLID_EX;
        // The two colours are taken together or not at all. They are Windows colour values, so 255
        // is pure red. Alpha starts at 0 here; a "TouMingDu" value further down replaces it in the
        // diffuse colour.
        const std::string front = value("FrontColor");
        const std::string back = value("BackColor");
        if (!front.empty() && !back.empty()) {
            material.DiffuseColor = FromWindowsColour(static_cast<std::uint32_t>(text::ParseInt(front)), 0);
            material.AmbientColor = FromWindowsColour(static_cast<std::uint32_t>(text::ParseInt(back)), 0);
        }
    } else if (type == 0x9FFFFFFFu) {
        material.MaterialType = quvavr::EMT_LIGHTMAP_ADD;
    } else if (type == 0xAFFFFFFFu) {
        material.MaterialType = quvavr::EMT_LIGHTMAP_M4;
    } else if (type == 0x8FFFFFFFu) {
        material.MaterialType = quvavr::EMT_SOLID;
    }
    // This runs after the SubType choice and can override it. Above 0 the slot becomes
    // transparent; at 0 or below a transparent type returns to solid, while other types stay. The
    // number is cut to an integer and its low eight bits become the diffuse alpha: 127.9 gives
    // 127.
    if (const std::string opacity = value("TouMingDu"); !opacity.empty()) {
        const double t = text::ParseDouble(opacity);
        if (t > 0)
            material.MaterialType = quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER;
        else if (quvavr::IsTransparentMaterialType(material.MaterialType))
            material.MaterialType = quvavr::EMT_SOLID;
        material.DiffuseColor.setAlpha(static_cast<irr::u32>(static_cast<long long>(t)) & 0xFFu);
    }
    // A key the record lacks leaves the slot's present value alone, whereas a written "0" does set
    // zero. The next two values work alike.
    if (const std::string s = value("PingHuaDu"); !s.empty())
        material.Shininess = NumberOf(s);
    if (const std::string s = value("FanSheXiShu"); !s.empty())
        material.Reflection = NumberOf(s);
    if (const std::string s = value("AoTuDu"); !s.empty())
        material.Bumpiness = NumberOf(s);
    const std::string specs = value(protocol::keys::PartsSpecs);
    const std::string name = node->getName();
    // The first "-PRE" must end the name: in "Wall-PRE" it is found at 4 and 4 + 4 equals the
    // length 8, so the mapping stays; in "Wall-PRE2" the length is 9, so the record's size is
    // applied.
    const std::size_t pre = name.find("-PRE");
    // A prepared surface ("-PRE" at the end) keeps its own picture size and turn.
    if (!specs.empty() && (pre == std::string::npos || pre + 4 != name.size())) {
        // "600*900*10*90" gives a picture of 600 by 900 turned by 90; the third field is not used
        // here. With fewer than four fields the turn is reset to 0, and with fewer than two the
        // size is left alone.
        const TextList fields = SplitByDelimiter(specs, "*");
        material.TextureRotation = fields.size() > 3 ? static_cast<float>(text::ParseInt(fields[3])) : 0.0f;
        if (fields.size() >= 2)
            FitTextureToBitmap(node, 0, static_cast<float>(text::ParseInt(fields[0])),
                               static_cast<float>(text::ParseInt(fields[1])), 0, 0, sceneMode);
    }
    // The whole record is kept on the node, also when the mapping was left untouched.
    quvavr::SetNodeText(node, "Info", product);
}

// Declared ahead because the bool-returning wrappers in between call them before they are defined.
void SurfaceOutlineCommand(SceneSession& s, const std::string& textValue);
void LaidPictureCommand(SceneSession& s, const std::string& textValue);
void PanelMaterialCommand(SceneSession& s, const std::string& textValue);

// Scene commands of room surfaces (5067, 5076, 5118, 5125); false without the common frame.
bool RunPrefixMaterial(SceneSession& s, const std::string& textValue)
{
    // The text is "picture!record!prefix": the picture's path, the product record and the start of
    // the names of the nodes to cover.
    const TextList parts = SplitByDelimiter(textValue, "!");
    if (parts.size() < 3)
        return false;
    // Every name starts with an empty prefix, so without this test the material would land on the
    // whole scene.
    if (parts[2].empty() || !s.engine)
        return true;
    // Every node the prefix names takes the same picture: it is looked for once, not once a wall.
    std::optional<irr::video::ITexture*> picture;
    // The optional tells "not looked for yet" from "looked for and null", so an unreadable picture
    // is tried once and not again for each node. If no node matches, it is not loaded at all.
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        // The name first: only the nodes it names have their materials written.
        if (!std::string_view(node->getName()).starts_with(parts[2]))
            continue;
        quvavr::SMaterial* material = MaterialSlot(node, 0);
        if (!material)
            continue;
        if (!picture)
            picture = PrefixPicture(s.engine->Driver(), parts);
        ApplyPrefixMaterial(*picture, node, *material, parts, s.document.sceneMode);
    }
    return true;
}

bool RunTextureMapping(SceneSession& s, const std::string& textValue)
{
    quvavr::SMaterial* material = MaterialSlot(s.selection.node, 0);
    if (textValue.empty() || !Listed(s.document.nodeList, s.selection.node) || !material)
        return true;
    const auto value = [&](std::string_view key) { return GetRecordValue(key, textValue); };
    // The turn and the size are taken from the text without asking whether their keys are there,
    // unlike the offsets below.
    material->TextureRotation = static_cast<float>(text::ParseInt(value("rot")));
    FitTextureToBitmap(s.selection.node, 0, static_cast<float>(text::ParseInt(value("width"))),
                       static_cast<float>(text::ParseInt(value("height"))), 0, 0, s.document.sceneMode);
    // Offsets arrive in millimetres and are stored in scene units. A missing key writes nothing,
    // while a given "0" moves the picture back to zero.
    if (!value("offsetx").empty())
        material->TextureOffsetU = protocol::MmToScene(static_cast<float>(text::ParseInt(value("offsetx"))));
    if (!value("offsety").empty())
        material->TextureOffsetV = protocol::MmToScene(static_cast<float>(text::ParseInt(value("offsety"))));
    return true;
}

bool RunSurfaceOutline(SceneSession& s, const std::string& textValue)
{
    // The outline goes into a file, so there is no need for a frame.
    SurfaceOutlineCommand(s, textValue);
    return false;
}

bool RunLaidPicture(SceneSession& s, const std::string& textValue)
{
    // True also when the handler gave up early: this command and the panel material below end with
    // a frame in either case.
    LaidPictureCommand(s, textValue);
    return true;
}

bool RunPanelMaterial(SceneSession& s, const std::string& textValue)
{
    PanelMaterialCommand(s, textValue);
    return true;
}

// Scene command 5117: the selected surface's outline written for the material-laying
// editor; the text is the file's path (slot 0) or a record of `matindex` and `xmlfile`.
void SurfaceOutlineCommand(SceneSession& s, const std::string& textValue)
{
    // A record names both keys; any other text is the path itself, for slot 0.
    const bool record = textValue.find("matindex=") != std::string::npos && textValue.find("xmlfile=") != std::string::npos;
    const std::string path = record ? GetRecordValue("xmlfile", textValue) : textValue;
    const int slot = record ? text::ParseInt(GetRecordValue("matindex", textValue)) : 0;
    // The selected node is dereferenced below, so this test must stay ahead of that. The result of
    // writing the outline is dropped, so a failure is not reported from here.
    if (path.empty() || !Listed(s.document.nodeList, s.selection.node))
        return;
    (void)BuildSurfaceOutline(s.document, *s.selection.node, text::ParseInt(s.HandleText(s.selection.node)), slot, path);
}

// Scene command 5118: the material-laying editor's picture on a surface slot, its design
// file kept in the face material table.
void LaidPictureCommand(SceneSession& s, const std::string& textValue)
{
    // Not const, because the design file and the laid products are moved out of it at the end;
    // `picture` refers into it and is read until the texture is loaded.
    protocol::LaidPicture result = protocol::ReadLaidPictureFields(textValue);
    const std::string& picture = result.picture;
    // The id must be positive before it is cast to an unsigned number below.
    if (result.node <= 0 || picture.empty() || !s.engine)
        return;
    irr::scene::ISceneNode* node =
        s.engine->Extras().Nodes().FindByIdNoOops({static_cast<std::uint32_t>(result.node)});
    const int slot = result.slot;
    // The id lookup is not limited to the document's nodes, so the node must be listed too. Only
    // then is its slot asked for, and a negative slot or one past the end gives null.
    quvavr::SMaterial* material = Listed(s.document.nodeList, node) ? MaterialSlot(node, slot) : nullptr;
    if (!material)
        return;
    // The slot also serves as the buffer index. A node may have more materials than buffers; then
    // only the material is changed. The slot cannot be negative here, since MaterialSlot has
    // refused that.
    if (irr::scene::IMesh* mesh = NodeMesh(node); mesh && static_cast<irr::u32>(slot) < mesh->getMeshBufferCount())
        BoxMapBufferUVs(*mesh->getMeshBuffer(static_cast<irr::u32>(slot)));
    // Scale, offset and turn left over from the earlier material would displace the laid picture
    // on the freshly mapped surface, so all are reset. Floors get a half turn, other kinds none.
    material->TextureScaleU = material->TextureScaleV = 1.0f;
    material->TextureOffsetU = material->TextureOffsetV = 0.0f;
    material->TextureRotation = quvavr::GetNodeKind(node) == NodeKindFloor ? 180.0f : 0.0f;
    irr::video::IVideoDriver& driver = s.engine->Driver();
    // The editor writes its new picture under the old name: the cached one must go.
    if (material->Texture1 && LowerAscii(TextureName(material->Texture1)) == LowerAscii(picture)) {
        // Paths are compared without regard to ASCII case. The slot's pointer is cleared at once,
        // since the driver has given up that texture and the load below may not find a new one.
        driver.removeTexture(material->Texture1);
        material->Texture1 = nullptr;
    }
    material->Texture1 = LoadTextureFile(driver, picture);
    // The picture holds the laid colours and, around them, the surface's own as the outline gave
    // them: the surface's colour would tint it, and the surface's light must stay.
    TakeColourIntoPicture(node, slot);
    // The table is kept to one entry for a node and slot: an existing one is overwritten, and only
    // a new pair is appended. A new entry holds a reference to its node.
    FaceMaterialEntries& table = s.document.faceMaterialTable;
    std::string& design = result.design;
    // The laid products replace the face's product record: the product reports count them.
    std::string laid = std::move(result.laid).value_or("");
    // A result without laid products stores an empty text, which also wipes the products of an
    // earlier picture on this face.
    if (const int entry = table.FindNodeKeyEntry(node, slot); entry >= 0) {
        table.entries[static_cast<std::size_t>(entry)].designFile = std::move(design);
        table.entries[static_cast<std::size_t>(entry)].laidProducts = std::move(laid);
    } else {
        table.entries.push_back(
            {quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(node), std::move(design), slot, std::move(laid)});
    }
    // The text belongs to the node as a whole, so it is cleared for all its slots and not just for
    // this one.
    quvavr::SetNodeText(node, "Info", "");
}

// Scene command 5125: the material panel's material on the selected surface; nothing without a
// listed node to put it on.
void PanelMaterialCommand(SceneSession& s, const std::string& textValue)
{
    // A single selection goes first, then the first node of a group, as in the material list
    // report.
    irr::scene::ISceneNode* node =
        s.selection.node ? s.selection.node : (s.selection.nodes.empty() ? nullptr : s.selection.nodes.front());
    if (!Listed(s.document.nodeList, node))
        return;
    // Splitting an empty text still gives one empty part, so front() has something to refer to.
    const TextList parts = SplitByDelimiter(textValue, "!");
    const std::string& record = parts.front();
    const auto value = [&](std::string_view key) { return GetRecordValue(key, record); };
    // A lone record edits single values of one slot, key by key. A text with a second part lays a
    // complete material through ApplyWebMaterial and may spread it to other nodes.
    if (parts.size() == 1) {
        const int slot = text::ParseInt(value("matid"));
        if (!value("mapfile").empty())
            SetNodeMaterialTexture(node, slot, value("mapfile"));
        quvavr::SMaterial* material = MaterialSlot(node, slot);
        if (!material)
            return;
        if (!value("rotate").empty())
            material->TextureRotation = NumberOf(value("rotate"));
        // The size counts only when both width and height are given; "usize" and "vsize" are
        // handed on without a test of their own.
        if (!value("width").empty() && !value("height").empty())
            FitTextureToBitmap(node, static_cast<irr::u32>(slot), NumberOf(value("width")), NumberOf(value("height")),
                               NumberOf(value("usize")), NumberOf(value("vsize")), s.document.sceneMode);
        // Only types 3 and 4 are switched by the grey value, so other material types survive it:
        // 129 gives EMT_LIGHTMAP_ADD, while 128 and below give EMT_LIGHTMAP_M2.
        const auto type = static_cast<std::uint32_t>(material->MaterialType);
        if (!value("gray").empty() && (type == 3 || type == 4))
            material->MaterialType = NumberOf(value("gray")) > 128 ? quvavr::EMT_LIGHTMAP_ADD : quvavr::EMT_LIGHTMAP_M2;
        return;
    }
    if (value("mapfile").empty())
        return;
    const int slot = text::ParseInt(value("matid"));
    // Rebuilt in the order picture, second part, record, so the picture's path stands both in
    // front and inside the record. Parts after the second are not passed on.
    const std::string material = value("mapfile") + "!" + parts[1] + "!" + record;
    // A slot out of range skips only this step; the spreading by node kind below still takes
    // place.
    if (slot >= 0 && static_cast<std::size_t>(slot) < quvavr::NodeMaterials(node).size())
        ApplyWebMaterial(s, *node, slot, material);
    // Puts the material on each slot of a node, whatever "matid" says; used for skirtings and
    // kinds 14 to 17.
    const auto everySlot = [&](irr::scene::ISceneNode* target) {
        const std::size_t count = quvavr::NodeMaterials(target).size();
        for (std::size_t i = 0; i < count; ++i)
            ApplyWebMaterial(s, *target, static_cast<int>(i), material);
    };
    const int kind = quvavr::GetNodeKind(node);
    if (kind == NodeKindWall) {
        irr::scene::ISceneNode* floor = s.FindFloorUnderNode(*node);
        // The question appears only when a floor was found under the wall, because the room's
        // walls are collected from that floor.
        if (floor && ui::MessageBox("是否要赋给房间内所有墙面？", "提示", ui::Buttons::YesNo, ui::Icon::Question)
                         == ui::Answer::Yes) {
            NodeArray walls;
            s.CollectWallsOnFloor(floor, walls);
            for (irr::scene::ISceneNode* wall : walls) {
                // The selected wall already has the material on the slot that was asked for;
                // without this test its slot 0 would be covered too. The other walls get it on
                // slot 0 only.
                if (wall != node)
                    ApplyWebMaterial(s, *wall, 0, material);
            }
        }
    } else if (kind == NodeKindSkirting) {
        // Skirtings are done without a question: every slot of this one, then every slot of the
        // others on the same floor.
        everySlot(node);
        NodeArray skirtings;
        s.CollectNodesOfKindOnFloor(s.FindFloorUnderPoint(NodeBoxCentre(*node)), skirtings, NodeKindSkirting);
        for (irr::scene::ISceneNode* other : skirtings) {
            if (other != node)
                everySlot(other);
        }
    } else if (kind >= 14 && kind <= 17) {
        // These kinds take the material on all their own slots but do not pass it to neighbours.
        // Any kind not named in this chain keeps just the one slot set above.
        everySlot(node);
    }
}

}  // namespace

std::span<const SessionCommandRow> SurfaceCommandRows()
{
    // The outline command never asks for the common frame, and the prefix command goes without it
    // only when its text has fewer than three parts; the other three always end with one.
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandPrefixMaterial, MaySkipFrame<RunPrefixMaterial>, CommandEnd::Frame},
        {protocol::CommandTextureMapping, MaySkipFrame<RunTextureMapping>, CommandEnd::Frame},
        {protocol::CommandSurfaceOutline, MaySkipFrame<RunSurfaceOutline>, CommandEnd::Frame},
        {protocol::CommandLaidPicture, MaySkipFrame<RunLaidPicture>, CommandEnd::Frame},
        {protocol::CommandPanelMaterial, MaySkipFrame<RunPanelMaterial>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
