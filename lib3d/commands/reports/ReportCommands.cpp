// The scene commands that report the scene to the host. 5023 keeps the scene's work for the next
// build from the plan and sends the four texts by which the plan catches up with the 3D changes,
// 5078 says whether work is kept, 5035 the product record of the selection, 5038 the goods of
// the scene per seller, 5069 the products of the selected room.
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/session/ModuleFolder.h"
#include "lib3d/commands/materials/MaterialSlots.h"
#include "lib3d/commands/reports/KeepSceneWork.h"
#include "lib3d/commands/reports/PlanDataReport.h"
#include "lib3d/commands/reports/SurfaceReports.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/LaidProductRecords.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/reports/DeletedNodesReport.h"
#include "lib3d/scene/reports/PartsCountReport.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/ProductKeys.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <algorithm>
#include <optional>

namespace lib3d {
namespace {

namespace text = platform::text;

// A size over a texture scale, cut to an integer; 0 for a scale of 0 rather than a division
// by zero.
int TilesOf(float size, float scale)
{
    return scale == 0.0f ? 0 : static_cast<int>(size / scale);
}

// The product record of a listed node for the host's product list: its product text, or a
// plain model's file name and size, or a surface's picture and the number of its tiles. None,
// with the user told, for a surface without a picture.
std::optional<std::string> SavePartsRecord(const SceneSession& s, irr::scene::ISceneNode& node)
{
    std::string record = protocol::HostEventText(protocol::HostEvent::SaveParts) + "&";
    const std::string name = node.getName();
    const std::string info = quvavr::GetNodeText(&node, "Info");
    const bool surface = Listed(s.document.structureList, &node);
    const auto materials = quvavr::NodeMaterials(&node);
    const irr::video::ITexture* texture = materials.empty() ? nullptr : materials.front().Texture1;
    const irr::core::vector3df size = GetNodeSize(node);  // width, depth, height
    const bool product = !info.empty() && !GetRecordValue(protocol::keys::PartsName, info).empty();
    if (product && name.find("环绕吊顶") == std::string::npos) {
        record += info;
    } else if (!surface) {
        const std::string base = GetFileBaseName(name);
        record += "PartsName=" + base + "&PartsNumber=" + base + "&PartsSpecs=" +
                  text::FormatInt(static_cast<int>(size.X)) + "*" + text::FormatInt(static_cast<int>(size.Y)) + "*" +
                  text::FormatInt(static_cast<int>(size.Z)) + "&SubType=0";
    } else if (!texture) {
        static_cast<void>(platform::ui::MessageBox("请先选择模型或材料。", "软件提示", platform::ui::Buttons::Ok,
                                                   platform::ui::Icon::Information, s.hostChannel.hostWindow));
        return std::nullopt;
    } else {
        const std::string base = GetFileBaseName(TextureName(texture));
        const float second = name.starts_with("墙面") ? size.Z : size.Y;  // a wall face stands upright
        record += "PartsName=" + base + "&PartsNumber=" + base + "&PartsSpecs=" +
                  text::FormatInt(TilesOf(size.X, materials.front().TextureScaleU)) + "*" +
                  text::FormatInt(TilesOf(second, materials.front().TextureScaleV)) + "*1&SubType=2";
    }
    return record + "&file=" + (surface ? TextureName(texture) : name);
}

// Scene commands 5023, 5035, 5038 and 5069: the scene's reports
// posted to the host. False when the command refused.
bool RunSceneChanges(SceneSession& s)
{
    // The host rebuilds the scene from its plan next; that build takes back what the plan alone
    // would lose of it (materials, lights, laid products, cameras, the sky, merged pieces).
    s.keptWork = KeepSceneWork(s);
    // The plan takes the four texts over in this order before it rebuilds the scene.
    s.PostHostCommand(ReportAllQv2Data(s, ModuleFolder));
    s.PostHostCommand(ReportDeletedNodes(s.keptWork.removedPlanNames));
    s.PostHostCommand(ReportFloorMaps(s));
    s.PostHostCommand(ReportMaterialData(s));
    return true;
}

// Scene command 5078: done while the library keeps 3D work of the design for the next build
// from its plan, refused otherwise.
bool RunKeptWorkQuery(SceneSession& s)
{
    return s.keptWork.Holds();
}

bool RunSelectionProduct(SceneSession& s)
{
    if (!Listed(s.document.nodeList, s.selection.node))
        return true;
    std::optional<std::string> record = SavePartsRecord(s, *s.selection.node);
    if (!record)
        return false;
    s.PostHostCommand(std::move(*record));
    return true;
}

bool RunGoodsList(SceneSession& s, std::string_view text)
{
    if (!s.document.nodeList.empty()) {
        if (const std::string goods = ReportPartsBySeller(s.document, text); !goods.empty())
            s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::StatParts) + "&!" + goods);
    }
    return true;
}

bool RunRoomSubParts(SceneSession& s, std::string_view text)
{
    if (Listed(s.document.nodeList, s.selection.node) && quvavr::GetNodeKind(s.selection.node) == NodeKindFloor)
        s.PostHostCommand(ReportRoomSubParts(SessionSceneHost(s).Scene(), s.selection.node, text));
    else
        s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::RoomSubParts));
    return true;
}

}  // namespace

std::span<const SessionCommandRow> ReportCommandRows()
{
    static constexpr SessionCommandRow rows[] = {
        // Reads the scene and changes nothing a frame shows: the host clears the scene next (平面,
        // the end of a build for a save) or keeps the frame it shows (a save in 三维).
        {protocol::CommandSceneChanges, MayRefuse<RunSceneChanges>, CommandEnd::NoFrame},
        {protocol::CommandKeptSceneWork, MayRefuse<RunKeptWorkQuery>, CommandEnd::NoFrame},
        {protocol::CommandSelectionProduct, MayRefuse<RunSelectionProduct>, CommandEnd::Frame},
        {protocol::CommandGoodsList, MayRefuse<RunGoodsList>, CommandEnd::Frame},
        {protocol::CommandRoomSubParts, MayRefuse<RunRoomSubParts>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
