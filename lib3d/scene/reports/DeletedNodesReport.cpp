// What the plan is told of the pieces deleted in 3D, and whether the undo list moved a node.
#include "lib3d/scene/reports/DeletedNodesReport.h"

#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "quvavr/EngineDevice.h"

#include <algorithm>

namespace lib3d {

// Reads undo records to answer two separate questions: which plan objects were deleted in 3D, and
// whether a given node was transformed. The plan names gathered from the records come back as a
// list, and the report function turns a list of names into one host event text. Both the undo list
// and the scene are only read.
TextList DeletedPlanNames(std::span<const std::string> undoTexts)
{
    TextList names;
    // Records without a plan name are dropped here, so the list holds no empty entry; a name met
    // twice stays twice.
    const auto add = [&names](std::string name) {
        if (!name.empty())
            names.push_back(std::move(name));
    };
    for (const std::string& record : undoTexts) {
        const std::string command = GetRecordValue("command", record);
        if (command == "Delete" || command == "DeleteCompose") {
            add(GetRecordValue("qv2dname", record));
        } else if (command == "DeleteObjs") {
            // Each description was stored nested (older texts: "&" turned into ",").
            const TextList descriptions = SplitByDelimiter(GetRecordValue("ObjDatas", record), "!");
            for (irr::u32 i = 0; i < descriptions.size(); ++i) {
                std::string description = protocol::UnnestRecord(descriptions[i]);
                // Commas become pair separators after un-nesting, so an older "a=1,qv2dname=B" can
                // be read as "a=1&qv2dname=B".
                std::ranges::replace(description, ',', '&');
                add(GetRecordValue("qv2dname", description));
            }
        }
    }
    return names;
}

std::string ReportDeletedNodes(std::span<const std::string> planNames)
{
    // The event is made with an empty namelist as its last value, so the names appended below
    // become that value: A and B end it as "namelist=A,B,".
    std::string report = protocol::HostEventText(protocol::HostEvent::AllDelData, "namelist", "");
    for (const std::string& name : planNames)
        report += name + ',';
    return report;
}

bool HasUndoTransform(std::span<const std::string> undoTexts, quvavr::EngineDevice* engine,
                      irr::scene::ISceneNode* node)
{
    if (!node || !engine)
        return false;
    // Records hold the handle as text, so the node's handle is formatted once and compared as a
    // string.
    const std::string id = platform::text::FormatInt(static_cast<int>(engine->Extras().Nodes().HandleOf(node).v));
    return std::ranges::any_of(undoTexts, [&](const std::string& record) {
        return GetRecordValue("command", record) == "Transform" && GetRecordValue("handle", record) == id;
    });
}

}  // namespace lib3d
