// Reports read from the undo list: deletions for the plan, and whether a node was moved.
#include "lib3d/scene/reports/DeletedNodesReport.h"

#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "quvavr/EngineDevice.h"

#include <algorithm>

namespace lib3d {
namespace {

void AppendName(std::string& list, const std::string& name)
{
    if (!name.empty())
        list += name + ',';
}

}  // namespace

std::string ReportDeletedNodes(std::span<const std::string> undoTexts)
{
    std::string report = protocol::HostEventText(protocol::HostEvent::AllDelData, "namelist", "");
    for (const std::string& record : undoTexts) {
        const std::string command = GetRecordValue("command", record);
        if (command == "Delete" || command == "DeleteCompose") {
            AppendName(report, GetRecordValue("qv2dname", record));
        } else if (command == "DeleteObjs") {
            // Each description was stored nested (older texts: "&" turned into ",").
            const TextList descriptions = SplitByDelimiter(GetRecordValue("ObjDatas", record), "!");
            for (irr::u32 i = 0; i < descriptions.size(); ++i) {
                std::string description = protocol::UnnestRecord(descriptions[i]);
                std::ranges::replace(description, ',', '&');
                AppendName(report, GetRecordValue("qv2dname", description));
            }
        }
    }
    return report;
}

bool HasUndoTransform(std::span<const std::string> undoTexts, quvavr::EngineDevice* engine,
                      irr::scene::ISceneNode* node)
{
    if (!node || !engine)
        return false;
    const std::string id = platform::text::FormatInt(static_cast<int>(engine->Extras().Nodes().HandleOf(node).v));
    return std::ranges::any_of(undoTexts, [&](const std::string& record) {
        return GetRecordValue("command", record) == "Transform" && GetRecordValue("handle", record) == id;
    });
}

}  // namespace lib3d
