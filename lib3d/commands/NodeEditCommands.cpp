// Commands on one node the host names: a download placeholder taken out of the scene, a
// material file put on a listed node with its goods keys.
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/models/ModelLoading.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeLookups.h"
#include "platform/text/Numbers.h"
#include "protocol/HostProtocol.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lib3d {

namespace {

// Scene command 5074: the root's child of the text's engine id taken out of the scene
// unless it is listed (a download placeholder).
void RemovePlaceholderCommand(SceneSession& c, std::string_view text)
{
    if (!c.engine)
        return;
    irr::scene::ISceneNode* node = FindRootChildById(*c.engine->Scene().getRootSceneNode(), platform::text::ParseInt(text));
    if (!node || Listed(c.document.nodeList, node))
        return;
    if (c.selection.node == node)
        c.selection.node = nullptr;
    if (c.selection.previous == node)
        c.selection.previous = nullptr;
    c.engine->Extras().RemoveNode(node);
}

// Scene command 5112: the material file `qvmfile` on the node of `NodeID`, and its goods keys.
void MaterialAndGoodsCommand(SceneSession& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    if (text.empty() || handle.empty() || !c.engine)
        return;
    const int id = platform::text::ParseInt(handle);
    irr::scene::ISceneNode* node =
        id > 0 ? c.engine->Extras().Nodes().FindByIdNoOops({static_cast<std::uint32_t>(id)}) : nullptr;
    if (!Listed(c.document.nodeList, node))
        return;
    ApplyMaterialFile(node, GetRecordValue("qvmfile", text), ModelMaterialServices(c.engine));
    std::string info = quvavr::GetNodeText(node, "Info");
    info = SetRecordValue("GoodsSpecsIDs", GetRecordValue("GoodsSpecsIDs", text), info);
    info = SetRecordValue("GoodsSpecsPrice", GetRecordValue("GoodsSpecsPrice", text), info);
    quvavr::SetNodeText(node, "Info", info);
}

}  // namespace

std::span<const SessionCommandRow> NodeEditRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandRemovePlaceholder, Runs<RemovePlaceholderCommand>, CommandEnd::Frame},
        {protocol::CommandMaterialAndGoods, Runs<MaterialAndGoodsCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
