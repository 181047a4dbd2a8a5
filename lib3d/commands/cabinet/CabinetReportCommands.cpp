// Cabinet commands that report the scene to the host, hand on the plan's new names, save the
// selected model, and set the options later operations read.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/commands/cabinet/SceneOperations.h"
#include "lib3d/commands/reports/ProductListReport.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

// 5172: "command=AllYshInfo" with the scene's product and material lists.
void ProductReportCommand(CabinetCommandContext& c)
{
    c.session.PostHostCommand(ReportYshInfo(c.session));
}

// 5197: "NodeID=..,PartsNumber=..,ModelType=..,PartsName=.." per listed product node (an info
// text whose SubType is "0"), joined by "!".
void ModelReportCommand(CabinetCommandContext& c)
{
    std::string products;
    for (irr::scene::ISceneNode* node : c.session.document.nodeList) {
        const std::string info = quvavr::GetNodeText(node, "Info");
        if (info.empty() || GetRecordValue("SubType", info) != "0")
            continue;
        if (!products.empty())
            products += "!";
        products += "NodeID=" + c.HandleText(node) + ",PartsNumber=" + GetRecordValue("PartsNumber", info) +
                    ",ModelType=" + GetRecordValue("ModelType", info) + ",PartsName=" +
                    GetRecordValue("PartsName", info);
    }
    c.session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::AllYshModel) + "&Products=" + products);
}

// 5178: the selected model saved as scene command 5010 saves it, with that command's frame or
// none; the command answers true either way.
CommandEnd SaveSelectedModelCommand(CabinetCommandContext& c)
{
    const SessionCommandRow* row = FindCommandRow(SessionCommandTables(), protocol::CommandExportModel);
    const CommandEnd end = row ? row->run(c.session, "1").value_or(row->end) : CommandEnd::Frame;
    return end == CommandEnd::Frame || end == CommandEnd::Failed ? CommandEnd::Frame : CommandEnd::NoFrame;
}

// 5192: "old,old..!new,new..": pair by pair in order, one done list for all, so that two names
// can swap. Surplus names of the longer list are left alone.
bool NameMatchCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::size_t bang = text.find('!');
    if (bang == std::string_view::npos)
        return false;
    const std::string_view newPart = text.substr(bang + 1);
    const std::vector<std::string> oldNames = SplitToStringList(text.substr(0, bang), ",");
    const std::vector<std::string> newNames = SplitToStringList(newPart.substr(0, newPart.find('!')), ",");
    RenameDoneList done;
    for (std::size_t i = 0; i < oldNames.size() && i < newNames.size(); ++i)
        RenameQv2dName(c, oldNames[i], newNames[i], done);
    return true;
}

// 5173: "0" suppresses the light-limit notice, any other number lets it show again.
void LightLimitNoticeCommand(CabinetCommandContext&, std::string_view text)
{
    LightLimitNoticeOff = platform::text::ParseInt(text) == 0 ? 1 : 0;
}

// 5184: only exactly "1" switches placing on faces on.
void PlaceOnFaceCommand(CabinetCommandContext&, std::string_view text)
{
    PlaceOnFaceOption = text == "1" ? 1 : 0;
}

// 5193: kept for the host.
void ControllerSettingCommand(CabinetCommandContext&, std::string_view text)
{
    CabinetHostSetting = platform::text::ParseInt(text);
}

}  // namespace

std::span<const CabinetCommandRow> CabinetReportCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandProductReport, Runs<ProductReportCommand>, CommandEnd::Frame},
        {protocol::CommandLightLimitNotice, Runs<LightLimitNoticeCommand>, CommandEnd::NoFrame},
        {protocol::CommandSaveSelectedModel, Answers<SaveSelectedModelCommand>, CommandEnd::Frame},
        {protocol::CommandPlaceOnFace, Runs<PlaceOnFaceCommand>, CommandEnd::NoFrame},
        {protocol::CommandNameMatch, MayRefuse<NameMatchCommand>, CommandEnd::NoFrame},
        {protocol::CommandControllerSetting, Runs<ControllerSettingCommand>, CommandEnd::NoFrame},
        {protocol::CommandModelReport, Runs<ModelReportCommand>, CommandEnd::NoFrame},
    };
    return rows;
}

}  // namespace lib3d
