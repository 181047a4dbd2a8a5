// Colours of the selection, of the slot under the cursor and of parts by name, the emissive
// grey of new walls, and catalogue materials and compositions put on the selected surface or
// object with their undo entries.
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/commands/materials/DownloadedModels.h"
#include "lib3d/commands/materials/MaterialSlots.h"
#include "lib3d/commands/materials/MeshMerge.h"
#include "lib3d/commands/materials/WebMaterial.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "protocol/HostProtocol.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <exception>

namespace lib3d {

namespace {

// Scene commands that recolour, re-texture or recompose nodes already in the document. The table
// at the end pairs each command number with a small Run function, whose bool tells whether the
// common frame follows; the longer commands do their work in a function of their own. Their
// targets come from the selection, the node under the cursor or node names, and the changes go
// straight into the nodes' materials and Info text. Commands that can be undone take their WebMat
// text before the first write and push it onto the session's undo texts at the end.
// ComposeProductCommand checks the selection and engine before it hands a part model on to
// ComposePartModel, which relies on both.
void ComposePartModel(SceneSession& s, const std::string& textValue);

}  // namespace

namespace {

namespace ui = platform::ui;
namespace text = platform::text;

void ColourNotice(std::string_view message, ui::WindowHandle owner = 0)
{
    static_cast<void>(ui::MessageBox(message, "软件提示", ui::Buttons::Ok, ui::Icon::Information, owner));
}

// The Info text with "&key=value": an existing "&key=" after the first character has its value
// replaced, else the pair is appended.
std::string UpdateInfoKey(std::string info, std::string_view key, std::string_view value)
{
    // The leading "&" keeps the key from matching the tail of a longer one. With
    // "a=1&ColorValue=255&b=2" and the value 16, the head is found at 3, the old value spans 15 to
    // 18, and the result is "a=1&ColorValue=16&b=2".
    const std::string head = "&" + std::string(key) + "=";
    const std::size_t at = info.size() > 1 ? info.find(head, 1) : std::string::npos;
    if (at == std::string::npos)
        return info + head + std::string(value);
    const std::size_t from = at + head.size();
    // The last pair has no "&" after it, so its value runs to the end of the text.
    const std::size_t end = info.find('&', from);
    return info.replace(from, (end == std::string::npos ? info.size() : end) - from, value);
}

// Info's "key=value" for a composition key: replaced in place, or appended as "&key=value".
std::string SetComposeKey(std::string info, const std::string& key, std::string_view value)
{
    // The old pair is rebuilt from the value just read and then searched for, so the value has to
    // come back exactly as it is stored. For key PartsCompose2 and value A7.jpg,
    // "PartsCompose2=B1.jpg" becomes "PartsCompose2=A7.jpg".
    const std::string old = GetRecordValueExact(key, info);
    const std::string pair = key + "=" + old;
    const std::size_t at = info.find(pair);
    // A key that is present with an empty value is still found as "key=" and filled in place; only
    // a missing key is appended.
    if (old.empty() && at == std::string::npos)
        return info + "&" + key + "=" + std::string(value);
    return info.replace(at, pair.size(), key + "=" + std::string(value));
}

// The plain colour of every slot of the node, its pictures gone.
void PlainColour(irr::scene::ISceneNode* node, std::uint32_t colour, bool structure)
{
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(node))
        material.Texture1 = nullptr;
    SetMeshColour(node, colour);
    // Room pieces hold the record of the material put on them in Info, written by
    // SlotColourCommand and WebSurfaceMaterialCommand, so a plain colour empties it. Other nodes
    // keep their Info.
    if (structure)
        quvavr::SetNodeText(node, "Info", "");
}

void SelectionColourCommand(SceneSession& s, const std::string& textValue);
void SlotColourCommand(SceneSession& s, const std::string& textValue);
void WebSurfaceMaterialCommand(SceneSession& s, const std::string& textValue);
void ComposeProductCommand(SceneSession& s, const std::string& textValue);

// Scene commands of colours (4200, 5052, 5070, 5114) and web materials (5042, 5058, 5059,
// 5075); false when the command ends without the common frame.
bool RunColour(SceneSession& s, const std::string& textValue)
{
    SelectionColourCommand(s, textValue);
    return true;
}

bool RunSlotColour(SceneSession& s, const std::string& textValue)
{
    SlotColourCommand(s, textValue);
    return true;
}

bool RunPartsColour(SceneSession& s, const std::string& textValue)
{
    const std::string prefix = GetRecordValue("ReplaceParts", textValue);
    // Every name starts with an empty prefix, so without this return a missing ReplaceParts would
    // recolour the whole node list.
    if (prefix.empty())
        return true;
    const auto colour = static_cast<std::uint32_t>(text::ParseInt(GetRecordValue("ColorValue", textValue)));
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        // Only slot 0 of a matching node is coloured, and nodes without that slot are passed over.
        // The selection plays no part here.
        quvavr::SMaterial* material = MaterialSlot(node, 0);
        if (!material || !std::string_view(node->getName()).starts_with(prefix))
            continue;
        material->Texture1 = nullptr;
        material->ColorOnly = true;
        // Must run before the lightmap test below: a slot that held 0x9FFFFFFF or 0xAFFFFFFF
        // counts as a lightmap type only after this mapping. The cast is unsigned because these
        // values do not fit a signed 32-bit integer.
        switch (static_cast<std::uint32_t>(material->MaterialType)) {
        case 0x9FFFFFFFu: material->MaterialType = quvavr::EMT_LIGHTMAP_ADD; break;
        case 0xAFFFFFFFu: material->MaterialType = quvavr::EMT_LIGHTMAP_M4; break;
        case 0x8FFFFFFFu: material->MaterialType = quvavr::EMT_SOLID; break;
        default: break;
        }
        // Lightmap types take the colour in both emissive and diffuse, written directly; the other
        // types go through SetMaterialColour.
        if (material->MaterialType == quvavr::EMT_LIGHTMAP_ADD || material->MaterialType == quvavr::EMT_LIGHTMAP_M4) {
            material->EmissiveColor = material->DiffuseColor = FromWindowsColour(colour, 0);
        } else {
            SetMaterialColour(node, 0, FromWindowsColour(colour, 0));
        }
    }
    return true;
}

// Only the low byte of the number counts, and the multiplication copies it into all three colour
// bytes: 300 keeps 44 (0x2C) and gives 0x2C2C2C. The result is a shared global, not part of the
// session, and existing walls are not touched here.
bool RunWallEmissive(SceneSession& , const std::string& textValue)
{
    // no frame: the walls built from now on take it
    WallLightColour = (static_cast<std::uint32_t>(text::ParseInt(textValue)) & 0xFFu) * 0x010101u;
    return false;
}

bool RunWebSurfaceMaterial(SceneSession& s, const std::string& textValue)
{
    WebSurfaceMaterialCommand(s, textValue);
    return true;
}

bool RunComposeProduct(SceneSession& s, const std::string& textValue)
{
    ComposeProductCommand(s, textValue);
    return true;
}

// The text is the path of the finished file. Placeholders are looked up by its base name, and an
// empty path does nothing.
bool RunDownloadedMaterial(SceneSession& s, const std::string& textValue)
{
    ReplaceDownloadedPlaceholders(s, textValue);
    return true;
}

// Changes nothing in the scene: the product number of the selected node goes to the host as an
// event. Without a selection or a PartsNumber in its Info, nothing is posted.
bool RunAskComposition(SceneSession& s)
{
    if (s.selection.node) {
        const std::string info = quvavr::GetNodeText(s.selection.node, "Info");
        const std::string number = GetRecordValue("PartsNumber", info);
        if (!info.empty() && !number.empty())
            s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::PartsCompose, "PartsNumber", number));
    }
    return true;
}

// Scene command 4200: the colour of the selection, from the colour dialog or the text.
void SelectionColourCommand(SceneSession& s, const std::string& textValue)
{
    // A single selected node must still be in the node list; a multiple selection is enough by
    // itself.
    if (!Listed(s.document.nodeList, s.selection.node) && s.selection.nodes.empty()) {
        ColourNotice("请先用右键或名称选择功能选择操作对象。", ActiveWindowHandle());
        s.window->FocusEngineWindow();
        return;
    }
    // The multiple selection wins over the single node. Either way the list has at least one
    // entry, which the front() call below relies on.
    const std::vector<irr::scene::ISceneNode*> targets =
        s.selection.nodes.empty() ? std::vector<irr::scene::ISceneNode*>{s.selection.node} : s.selection.nodes;
    if (textValue.empty()) {
        // The dialog starts at the colour the surface shows: a picture's, not the white under it.
        ui::ColorDialog dialog;
        if (const std::optional<irr::video::SColor> shown = ShownColour(targets.front(), 0))
            dialog.Color = {static_cast<std::uint8_t>(shown->getRed()), static_cast<std::uint8_t>(shown->getGreen()),
                            static_cast<std::uint8_t>(shown->getBlue())};
        // Cancelling the dialog leaves every material as it was.
        if (dialog.Execute(ActiveWindowHandle())) {
            const std::uint32_t colour = dialog.Color.ToColorRef();
            // A light band selected alone takes the colour only as the emissive of slot 0 and
            // keeps its picture. In a multiple selection it is coloured like the other nodes.
            if (s.selection.nodes.empty() && quvavr::GetNodeKind(s.selection.node) == NodeKindLightBand) {
                // The dialog's colour has red in the lowest byte and SColor has blue there, so
                // pure red 0x0000FF has to become 0xFF0000.
                if (quvavr::SMaterial* band = MaterialSlot(s.selection.node, 0))
                    band->EmissiveColor = irr::video::SColor(SwapRedBlue(colour));
            } else {
                for (irr::scene::ISceneNode* node : targets)
                    PlainColour(node, colour, Listed(s.document.structureList, node));
            }
        }
        s.window->FocusEngineWindow();
        return;
    }
    // ColorValue is a decimal number with red in the lowest byte: 255 is red, 65280 green and
    // 16711680 blue.
    const auto colour = static_cast<std::uint32_t>(text::ParseInt(GetRecordValue("ColorValue", textValue)));
    const bool clear = GetRecordValue("CheckClear", textValue) == "1";
    const irr::u32 r = colour & 0xFFu;
    const irr::u32 g = (colour >> 8) & 0xFFu;
    const irr::u32 b = (colour >> 16) & 0xFFu;
    for (irr::scene::ISceneNode* node : targets) {
        // Without CheckClear the pictures and the Info text stay, and only the colours below
        // change.
        if (clear) {
            for (quvavr::SMaterial& material : quvavr::NodeMaterials(node))
                material.Texture1 = nullptr;
            std::string info = quvavr::GetNodeText(node, "Info");
            // A text with a PartsNumber is a full product record and replaces Info whole.
            // Otherwise just the three colour keys are merged into an existing Info, and an empty
            // one stays empty.
            if (!GetRecordValue("PartsNumber", textValue).empty()) {
                quvavr::SetNodeText(node, "Info", textValue);
            } else if (!info.empty()) {
                for (const char* key : {"ColorName", "ColorNumber", "ColorValue"})
                    info = UpdateInfoKey(std::move(info), key, GetRecordValue(key, textValue));
                quvavr::SetNodeText(node, "Info", info);
            }
        }
        // Every slot is coloured. Diffuse keeps its alpha, so a transparent slot keeps its degree
        // of transparency; emissive and ambient get a third of each channel, so 255, 128, 0 gives
        // 85, 42, 0.
        for (quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
            material.DiffuseColor.set(material.DiffuseColor.getAlpha(), r, g, b);
            material.EmissiveColor = irr::video::SColor(0, r / 3, g / 3, b / 3);
            material.AmbientColor = material.EmissiveColor;
        }
    }
    s.window->FocusEngineWindow();
}

// Scene command 5052: a colour onto the slot under the cursor, with a WebMat undo entry.
void SlotColourCommand(SceneSession& s, const std::string& textValue)
{
    irr::u32 slot = 0;
    // An empty text skips the picking, which leaves node null and the command without effect.
    irr::scene::ISceneNode* node = textValue.empty() ? nullptr : s.window->PickNodeAtCursor(s.window->CursorInView(), &slot);
    quvavr::SMaterial* material = Listed(s.document.nodeList, node) ? MaterialSlot(node, slot) : nullptr;
    if (material) {
        // Has to be taken before the first write below, since the entry describes the slot as it
        // was.
        const std::string before = WebMatUndoText(s, *node, static_cast<int>(slot), {});
        const auto colour = static_cast<std::uint32_t>(text::ParseInt(GetRecordValue("ColorValue", textValue)));
        const bool clear = GetRecordValue("CheckClear", textValue) == "1";
        if (clear)
            material->Texture1 = nullptr;
        else
            material->ColorMix = true;
        const irr::u32 r = colour & 0xFFu;
        const irr::u32 g = (colour >> 8) & 0xFFu;
        const irr::u32 b = (colour >> 16) & 0xFFu;
        // Ambient and emissive get half of each channel here, 200 becoming 100, where the
        // selection command uses a third. Diffuse and ambient keep their alpha; emissive is set to
        // 255.
        material->DiffuseColor.set(material->DiffuseColor.getAlpha(), r, g, b);
        material->AmbientColor.set(material->AmbientColor.getAlpha(), r >> 1, g >> 1, b >> 1);
        material->EmissiveColor = irr::video::SColor(255, r >> 1, g >> 1, b >> 1);
        std::string oldInfo;
        // Only a room piece whose picture is cleared takes the text as its new Info; the old
        // record is kept for the undo entry.
        if (clear && Listed(s.document.structureList, node)) {
            oldInfo = quvavr::GetNodeText(node, "Info");
            quvavr::SetNodeText(node, "Info", textValue);
        }
        // The old record is itself made of "key=value" pairs, so it is packed before it becomes
        // one value of the entry. With no old record the "&info=" field is left out.
        s.undo.texts.push_back(oldInfo.empty() ? before : before + "&info=" + protocol::PackProductRecord(oldInfo));
    }
    s.window->FocusEngineWindow();
}

// Scene command 5042: a catalogue picture and product record on slot 0 of the selected room
// piece, with a WebMat undo entry.
void WebSurfaceMaterialCommand(SceneSession& s, const std::string& textValue)
{
    s.window->FocusEngineWindow();
    // Focus has already gone to the engine window, so this early return needs no focus call of its
    // own.
    if (!s.selection.node || !Listed(s.document.structureList, s.selection.node)) {
        ColourNotice("请先用右键或名称选择功能选择墙地面。");
        return;
    }
    // A failure half way leaves what was done; the command still ends with its frame.
    try {
        irr::scene::ISceneNode& node = *s.selection.node;
        const std::string before = WebMatUndoText(s, node, 0, {});
        // The text is "picture!record". Without the second part only the picture changes, and Info
        // and the mapping stay.
        const TextList parts = SplitByDelimiter(textValue, "!");
        SetNodeMaterialTexture(&node, 0, parts.front());
        std::string oldInfo;
        if (parts.size() >= 2) {
            oldInfo = quvavr::GetNodeText(&node, "Info");
            quvavr::SetNodeText(&node, "Info", parts[1]);
            // PartsSpecs gives the size of one picture as "800*600", which is passed on as 800 and
            // 600. With fewer than two numbers, or an empty first one, the picture is not fitted.
            const TextList specs = SplitByDelimiter(GetRecordValue("PartsSpecs", parts[1]), "*");
            if (specs.size() >= 2 && !specs[0].empty())
                FitTextureToNodeBox(&node, static_cast<float>(text::ParseInt(specs[0])),
                                    static_cast<float>(text::ParseInt(specs[1])));
        }
        s.undo.texts.push_back(oldInfo.empty() ? before : before + "&info=" + protocol::PackProductRecord(oldInfo));
    } catch (const std::exception&) {
    }
}

// Scene command 5058: a catalogue material picture composed into a slot of the selection.
void ComposeProductCommand(SceneSession& s, const std::string& textValue)
{
    if (!Listed(s.document.nodeList, s.selection.node) || !s.engine)
        return;
    const auto value = [&](std::string_view key) { return GetRecordValue(key, textValue); };
    const std::string subType = value("SubType");
    // SubType 0 and 4 put a part model in the slot, 2 and 5 a picture; other values do nothing.
    if (subType == "4" || subType == "0") {
        ComposePartModel(s, textValue);
        return;
    }
    if (subType != "2" && subType != "5")
        return;
    const std::string number = value("PartsNumber");
    // The catalogue number is outside input: it may only name a picture inside the materials folder.
    const std::string folder = platform::fs::GetProgramFolder() + "\\webbase\\materials";
    // Join serves only as a yes-or-no test of the number; the path itself is put together below.
    if (number.empty() || !platform::fs::Join(folder, number + ".jpg"))
        return;
    const std::string picture = ResolveTextureFile(folder + "\\" + number + ".jpg");
    const int slot = text::ParseInt(value("MatID"));
    quvavr::SMaterial* material = MaterialSlot(s.selection.node, slot);
    // The last check before the first write, so a picture that is not found or a slot the node
    // lacks leaves the node unchanged.
    if (picture.empty() || !material)
        return;
    material->Texture1 = LoadTextureFile(s.engine->Driver(), picture);
    // White with full alpha, so a colour given to the slot earlier does not tint the new picture.
    material->DiffuseColor = irr::video::SColor(0xFFFFFFFFu);
    if (const std::string opacity = value("TouMingDu"); !opacity.empty()) {
        // Above zero the slot becomes transparent. The alpha is the low byte of the whole part:
        // 128.7 gives 128, and 300 would wrap to 44. A value of 0 gives a solid slot with alpha 0.
        const double t = text::ParseDouble(opacity);
        material->MaterialType = t > 0 ? quvavr::EMT_TRANSPARENT_ADD_COLOR : quvavr::EMT_SOLID;
        material->DiffuseColor.setAlpha(static_cast<irr::u32>(static_cast<long long>(t)) & 0xFFu);
    } else {
        material->MaterialType = quvavr::EMT_SOLID;
    }
    // In this and the next two ifs `s` is the value's text and hides the session. A key that is
    // missing or empty leaves the material's own number in place.
    if (const std::string s = value("PingHuaDu"); !s.empty())
        material->Shininess = static_cast<float>(text::ParseDouble(s));
    if (const std::string s = value("FanSheXiShu"); !s.empty())
        material->Reflection = static_cast<float>(text::ParseDouble(s));
    if (const std::string s = value("AoTuDu"); !s.empty())
        material->Bumpiness = static_cast<float>(text::ParseDouble(s));
    // The key ends in the MatID text, so each slot has its own entry: MatID 2 with number A7 gives
    // "PartsCompose2=A7.jpg".
    quvavr::SetNodeText(s.selection.node, "Info", SetComposeKey(quvavr::GetNodeText(s.selection.node, "Info"),
                                                        "PartsCompose" + value("MatID"), number + ".jpg"));
}

// Scene command 5058 with a part model: the model, sized by the record, takes the place of a
// slot's part of the selection, which the composed node replaces as the selection.
void ComposePartModel(SceneSession& s, const std::string& textValue)
{
    const auto value = [&](std::string_view key) { return GetRecordValue(key, textValue); };
    const std::string number = value("PartsNumber");
    const std::string folder = platform::fs::GetProgramFolder() + "\\webbase\\materials\\models";
    if (number.empty() || !platform::fs::Join(folder, number + ".c3d"))
        return;
    const std::string model = ResolveModelFile(folder + "\\" + number + ".c3d");
    const int slot = text::ParseInt(value("MatID"));
    irr::scene::ISceneNode* target = s.selection.node;
    // A negative slot has to stop here, because the cast to unsigned at the merge would turn it
    // into a huge index.
    if (model.empty() || slot < 0)
        return;
    // The part is loaded as a node of its own only to be sized and merged; it is removed again
    // below whether or not the merge succeeds.
    irr::scene::ISceneNode* part = s.LoadModelNode(model);
    if (!part)
        return;
    const auto number3 = [&](std::string_view key) { return static_cast<float>(text::ParseDouble(value(key))); };
    // Sizes are in millimetres and go in as width, height, length, while the Info entry below
    // lists width, length, height.
    const irr::core::vector3df size(number3("Width"), number3("Height"), number3("Length"));
    SetNodeSizeExcluding(*part, protocol::MmToScene(size), GetRecordValue("excludes", quvavr::GetNodeText(part, "Info")));
    // Irrlicht does not refresh a node's absolute transformation when its scale or position is
    // set, so it is brought up to date before the merge.
    part->updateAbsolutePosition();
    irr::scene::ISceneNode* merged = MergeNodeMeshes(s, *target, static_cast<irr::u32>(slot), *part);
    part->remove();
    // Puts the selection back on the old node whatever loading and merging did to it, so a failed
    // merge leaves it selected.
    s.selection.node = target;
    if (!merged)
        return;
    // The old node goes only once its replacement exists, and target must not be used after this
    // line.
    s.UnregisterNode(target);
    s.selection.node = merged;
    quvavr::SetNodeSelected(merged, 1);
    // The sizes are written as they came in the text: 600, 400 and 20 for width, length and height
    // give ":600*400*20" after the model's file name.
    quvavr::SetNodeText(merged, "Info", SetComposeKey(quvavr::GetNodeText(merged, "Info"), "PartsCompose" + value("MatID"),
                                                      GetFileNamePart(model) + ":" + value("Width") + "*" + value("Length")
                                                          + "*" + value("Height")));
}

}  // namespace

std::span<const SessionCommandRow> ColourCommandRows()
{
    // Static, because the returned span only points at the rows. MaySkipFrame adapts the bool
    // functions, with or without a text parameter, to the table's handler type; a new command
    // needs its row here.
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandColour, MaySkipFrame<RunColour>, CommandEnd::Frame},
        {protocol::CommandSlotColour, MaySkipFrame<RunSlotColour>, CommandEnd::Frame},
        {protocol::CommandPartsColour, MaySkipFrame<RunPartsColour>, CommandEnd::Frame},
        {protocol::CommandWallEmissive, MaySkipFrame<RunWallEmissive>, CommandEnd::Frame},
        {protocol::CommandWebSurfaceMaterial, MaySkipFrame<RunWebSurfaceMaterial>, CommandEnd::Frame},
        {protocol::CommandComposeProduct, MaySkipFrame<RunComposeProduct>, CommandEnd::Frame},
        {protocol::CommandAskComposition, MaySkipFrame<RunAskComposition>, CommandEnd::Frame},
        {protocol::CommandDownloadedMaterial, MaySkipFrame<RunDownloadedMaterial>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
