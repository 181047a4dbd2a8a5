// The material slots of the selection, the scene's floor area and the
// selection's material data, as event texts for the host's material panel.
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/commands/materials/MaterialSlots.h"
#include "lib3d/commands/materials/NodeTextureSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/reports/ProductQuantity.h"
#include "platform/text/Replace.h"
#include "platform/ui/MessageBox.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

namespace ui = platform::ui;

// A name inside a list: the list's and the event text's separators become their full-width forms.
std::string ReportName(std::string name)
{
    // The replacements never meet each other's results, so their order is free: "A&B!" becomes
    // "A＆B！", and the ASCII marks left in a list are then only separators.
    name = platform::text::ReplaceAll(std::move(name), "!", "！");
    name = platform::text::ReplaceAll(std::move(name), "$", "＄");
    return platform::text::ReplaceAll(std::move(name), "&", "＆");
}

void ReportNotice(std::string_view message)
{
    static_cast<void>(ui::MessageBox(message, "软件提示", ui::Buttons::Ok, ui::Icon::Information));
}

// Scene commands that report materials and floors to the host (5126, 5128, 5129); false
// when the command ends without a frame.
bool RunMaterialList(SceneSession& s)
{
    // A single selected node wins; a group is reported through its first node, and an empty
    // selection leaves null.
    irr::scene::ISceneNode* node =
        s.selection.node ? s.selection.node : (s.selection.nodes.empty() ? nullptr : s.selection.nodes.front());
    // An unlisted node ends the command without an event, yet still with a frame.
    if (!Listed(s.document.nodeList, node))
        return true;
    std::string list;
    const auto materials = quvavr::NodeMaterials(node);
    // Numbers start at 1 while slots count from 0: two materials give "1 Oak!2 Trim".
    for (std::size_t i = 0; i < materials.size(); ++i)
        list += (i ? "!" : "") + IntToText(static_cast<int>(i + 1)) + " " + ReportName(materials[i].MaterialName);
    s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::SendMatList, "NameList", list));
    return true;
}

bool RunFloorArea(SceneSession& s)
{
    // The sum is posted even when the scene holds no floor, as zero.
    float sum = 0.0f;
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        if (quvavr::GetNodeKind(node) == NodeKindFloor)
            sum += ComputeAreaByMethod(node);
    }
    s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::SendFloorArea, "SumArea", NumberToText(sum)));
    return false;
}

bool RunMaterialData(SceneSession& s)
{
    if (!s.selection.node) {
        // Two empty cases get different messages: nothing selected at all, or a group, whose nodes
        // cannot take a material one by one.
        ReportNotice(s.selection.nodes.empty() ? "请先选中物体。" : "成组物体不能单独换材料，请用拖拽方式换材料。");
        return false;
    }
    if (!Listed(s.document.nodeList, s.selection.node)) {
        ReportNotice("请先选中物体。");
        return false;
    }
    // Entries are joined by "!" and their fields by "$", as in
    // "matname=Oak$width=600$height=900$rotate=…!matname=…". A reader must go by key and not by
    // position, because "mapfile" is left out for a slot without a texture.
    std::string list;
    const auto materials = quvavr::NodeMaterials(s.selection.node);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const quvavr::SMaterial& material = materials[i];
        const auto [width, height] = GetNodeTextureSize(s.selection.node, static_cast<irr::u32>(i));
        list += i ? "!" : "";
        list += "matname=" + ReportName(material.MaterialName);
        if (material.Texture1)
            list += "$mapfile=" + ReportName(TextureName(material.Texture1));
        list += "$width=" + IntToText(width) + "$height=" + IntToText(height)
                + "$rotate=" + NumberToText(material.TextureRotation);
    }
    s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::SendMatData, "MatdataList", list));
    return false;
}

}  // namespace

std::span<const SessionCommandRow> MaterialReportRows()
{
    // MaySkipFrame lets each handler's bool decide on the frame; the floor area and material data
    // only read the scene, so they return false.
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandMaterialList, MaySkipFrame<RunMaterialList>, CommandEnd::Frame},
        {protocol::CommandFloorArea, MaySkipFrame<RunFloorArea>, CommandEnd::Frame},
        {protocol::CommandMaterialData, MaySkipFrame<RunMaterialData>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
