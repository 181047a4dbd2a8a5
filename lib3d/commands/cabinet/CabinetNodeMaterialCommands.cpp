// Cabinet commands on the materials of single scene nodes: a texture or a material set dropped
// on the picked node, the room surfaces' materials hidden and every material shown, materials
// copied to like nodes, and a texture shifted and turned.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/session/SceneViewLayout.h"

#include "lib3d/commands/cabinet/SceneOperations.h"
#include "lib3d/commands/materials/WebMaterial.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"
#include "protocol/HostProtocol.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>
#include <IVideoDriver.h>
#include <QApplication>

#include <algorithm>
#include <span>
#include <string>

namespace lib3d {

namespace {

bool IsRoomSurface(CabinetCommandContext& c, const irr::scene::ISceneNode* node)
{
    return Listed(c.session.document.structureList, node);
}

// The selected node when it is one of the node list; else null.
irr::scene::ISceneNode* ListedSelection(CabinetCommandContext& c)
{
    irr::scene::ISceneNode* node = c.selection.node;
    return node && Listed(c.session.document.nodeList, node) ? node : nullptr;
}

// 5162 with a single item: the texture file on the hit buffer's material. The command reports
// no success for a texture, even one put on.
std::optional<CommandEnd> TextureFileOnNode(CabinetCommandContext& c, const CabinetPick& pick, const std::string& path)
{
    const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(pick.node);
    if (!platform::fs::Exists(path) || pick.buffer < 0 || static_cast<std::size_t>(pick.buffer) >= materials.size())
        return CommandEnd::Refused;
    quvavr::SMaterial& material = materials[static_cast<std::size_t>(pick.buffer)];
    material.Texture1 = LoadTextureFile(*pick.node->getSceneManager()->getVideoDriver(), path);
    material.Texture1Flag = false;
    if (LowerAscii(GetFileExtension(path)) == ".tga")
        material.MaterialType = quvavr::EMT_TRANSPARENT_TEXTURE;
    c.session.window->RenderFrame();
    return CommandEnd::Refused;
}

// 5162: nothing under the cursor, or a node of no list, leaves everything as it is.
std::optional<CommandEnd> TextureOnNodeCommand(CabinetCommandContext& c, const std::string& text)
{
    const CabinetPick pick = c.pick ? c.pick() : CabinetPick{};
    if (!pick.node || !Listed(c.session.document.nodeList, pick.node))
        return std::nullopt;
    if (SplitByDelimiter(text, "!").size() < 2)
        return TextureFileOnNode(c, pick, text);
    ApplyWebMaterial(c.session, *pick.node, pick.buffer, text);
    if (IsRoomSurface(c, pick.node)) {
        if (const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(pick.node); !materials.empty())
            materials.front().Lighting = false;
        // The material-laying editor is opened on the surface where it was dropped.
        const irr::core::position2di cursor = c.session.window->CursorInView();
        const std::string dropPoint = platform::text::FormatInt(cursor.X - c.session.viewLayout->PictureOffsetX()) + ","
                                      + platform::text::FormatInt(cursor.Y);
        c.session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::MagicFace, "DropPoint", dropPoint) + "&"
                                  + NodeScreenBoxText(*pick.node));
    }
    return std::nullopt;
}

// 5167: "0" hides the first material of every room surface; any other text shows it.
void RoomSurfaceMaterialsCommand(CabinetCommandContext& c, std::string_view text)
{
    for (irr::scene::ISceneNode* surface : c.session.document.structureList) {
        const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(surface);
        if (!materials.empty())
            materials.front().Hidden = text == "0";
    }
}

// 5168
void ShowAllMaterialsCommand(CabinetCommandContext& c)
{
    for (irr::scene::ISceneNode* node : c.session.document.nodeList)
        for (quvavr::SMaterial& material : quvavr::NodeMaterials(node))
            material.Hidden = false;
}

// Whether `other` takes the materials of `source` in 5187: another wall for a wall, else a
// product of the same catalogue number. A product without a number has no like nodes: every
// node without an Info text would otherwise match it.
bool TakesCopiedMaterials(const irr::scene::ISceneNode* source, const std::string& number,
                          const irr::scene::ISceneNode* other)
{
    if (!other || other == source
        || quvavr::NodeMaterials(other).size() != quvavr::NodeMaterials(source).size())
        return false;
    if (quvavr::GetNodeKind(source) == NodeKindWall)
        return quvavr::GetNodeKind(other) == NodeKindWall;
    return !number.empty() && GetRecordValue("PartsNumber", quvavr::GetNodeText(other, "Info")) == number;
}

// 5187: the count is shown also when it is 0, with the copies drawn behind it.
std::optional<CommandEnd> CopyMaterialsCommand(CabinetCommandContext& c)
{
    irr::scene::ISceneNode* source = ListedSelection(c);
    if (!source)
        return std::nullopt;
    const std::string info = quvavr::GetNodeText(source, "Info");
    if (info.empty() && quvavr::GetNodeKind(source) != NodeKindWall)
        return std::nullopt;
    const std::string number = GetRecordValue("PartsNumber", info);
    const std::span<const quvavr::SMaterial> materials = quvavr::NodeMaterials(source);
    int count = 0;
    for (irr::scene::ISceneNode* other : c.session.document.nodeList) {
        if (!TakesCopiedMaterials(source, number, other))
            continue;
        std::ranges::copy(materials, quvavr::NodeMaterials(other).begin());
        ++count;
    }
    c.session.window->RenderFrame();
    (void)platform::ui::MessageBox(platform::text::FormatInt(count) + "个物体被材质复制。", "软件提示",
                                   platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                                   platform::win::HandleOf(QApplication::activeWindow()));
    return CommandEnd::NoFrame;
}

// 5190: `matid` names a material of the selected node; one it does not have changes nothing.
void TextureTransformCommand(CabinetCommandContext& c, std::string_view text)
{
    irr::scene::ISceneNode* node = ListedSelection(c);
    if (!node)
        return;
    const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
    const int index = platform::text::ParseInt(GetRecordValue("matid", text));
    if (index < 0 || static_cast<std::size_t>(index) >= materials.size())
        return;
    quvavr::SMaterial& material = materials[static_cast<std::size_t>(index)];
    if (const std::string x = GetRecordValue("X", text); !x.empty())
        material.TextureOffsetU += static_cast<float>(protocol::MmToScene(platform::text::ParseInt(x)));
    if (const std::string y = GetRecordValue("Y", text); !y.empty())
        material.TextureOffsetV += static_cast<float>(protocol::MmToScene(platform::text::ParseInt(y)));
    if (const std::string turn = GetRecordValue("Rot", text); !turn.empty())
        material.TextureRotation += static_cast<float>(platform::text::ParseInt(turn));
}

}  // namespace

std::span<const CabinetCommandRow> NodeMaterialCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandTextureOnNode, Answers<TextureOnNodeCommand>, CommandEnd::Frame},
        {protocol::CommandRoomSurfaceMaterials, Runs<RoomSurfaceMaterialsCommand>, CommandEnd::Frame},
        {protocol::CommandShowAllMaterials, Runs<ShowAllMaterialsCommand>, CommandEnd::Frame},
        {protocol::CommandCopyMaterials, Answers<CopyMaterialsCommand>, CommandEnd::Frame},
        {protocol::CommandTextureTransform, Runs<TextureTransformCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
