// The scene controller: the material slots of the selection, the scene's floor area and the
// selection's material data, as event texts for the host's material panel.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/NodeTextureSize.h"
#include "lib3d/frame/materials/MaterialSlots.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/reports/ProductQuantity.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

namespace ui = platform::ui;

// A name inside a list: the list's and the event text's separators become their full-width forms.
std::string ReportName(std::string name)
{
    // "!" parts the slots, "$" the fields of a slot and "&" the fields of the event. A material
    // named "oak!2" left as it is would read as two slots; here it becomes "oak！2".
    name = ReplaceAll(std::move(name), "!", "！");
    name = ReplaceAll(std::move(name), "$", "＄");
    return ReplaceAll(std::move(name), "&", "＆");
}

void ReportNotice(std::string_view message)
{
    static_cast<void>(ui::MessageBox(message, "软件提示", ui::Buttons::Ok, ui::Icon::Information));
}

}  // namespace

// Answers one report request by posting an event to the host. The floor area and material data
// cases return false, the material list and unknown ids true.
bool CSceneController::MaterialReportCommand(int id)
{
    switch (id) {
    case CommandMaterialList: {
        // Without a single selection the first node of the group speaks for all of it.
        irr::scene::ISceneNode* node =
            selection ? selection : (document.selectedNodes.empty() ? nullptr : document.selectedNodes.front());
        if (!Listed(document.nodeList, node))
            return true;
        std::string list;
        const auto materials = quvavr::NodeMaterials(node);
        for (std::size_t i = 0; i < materials.size(); ++i)
            list += (i ? "!" : "") + IntToText(static_cast<int>(i + 1)) + " " + ReportName(materials[i].MaterialName);
        PostHostCommand(HostEventText(HostEvent::SendMatList, "NameList", list));
        return true;
    }
    case CommandFloorArea: {
        // A scene without floors still posts its event, with a sum of zero.
        float sum = 0.0f;
        for (irr::scene::ISceneNode* node : document.nodeList) {
            if (quvavr::GetNodeKind(node) == NodeKindFloor)
                sum += ComputeAreaByMethod(node);
        }
        PostHostCommand(HostEventText(HostEvent::SendFloorArea, "SumArea", NumberToText(sum)));
        return false;
    }
    case CommandMaterialData: {
        if (!selection) {
            // Both notices mean that no single node is selected; the second tells the user that a
            // group takes materials only by dragging.
            ReportNotice(document.selectedNodes.empty() ? "请先选中物体。" : "成组物体不能单独换材料，请用拖拽方式换材料。");
            return false;
        }
        if (!Listed(document.nodeList, selection)) {
            ReportNotice("请先选中物体。");
            return false;
        }
        std::string list;
        const auto materials = quvavr::NodeMaterials(selection);
        // Each slot adds its fields joined by "$", as in
        // "matname=oak$mapfile=oak.jpg$width=512$height=256$rotate=..", and a "!" goes before all
        // but the first.
        for (std::size_t i = 0; i < materials.size(); ++i) {
            const quvavr::SMaterial& material = materials[i];
            const auto [width, height] = GetNodeTextureSize(selection, static_cast<irr::u32>(i));
            list += i ? "!" : "";
            list += "matname=" + ReportName(material.MaterialName);
            // The mapfile field is missing, not empty, for a slot without a texture, so the reader
            // must go by field names and not by position.
            if (material.Texture1)
                list += "$mapfile=" + ReportName(TextureName(material.Texture1));
            list += "$width=" + IntToText(width) + "$height=" + IntToText(height)
                    + "$rotate=" + NumberToText(material.TextureRotation);
        }
        PostHostCommand(HostEventText(HostEvent::SendMatData, "MatdataList", list));
        return false;
    }
    default:
        return true;
    }
}

}  // namespace lib3d
