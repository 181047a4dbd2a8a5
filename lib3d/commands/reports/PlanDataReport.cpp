// The plan data report: one record per object the plan knows or the user added in 3D.
#include "lib3d/commands/reports/PlanDataReport.h"

#include "lib3d/cabinet/realise/CompositionReport.h"
#include "lib3d/session/SceneSession.h"
#include "protocol/HostProtocol.h"
#include "protocol/NestedRecord.h"
#include "protocol/NodeRecord.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodePlacementRecord.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <unordered_set>

namespace lib3d {
namespace {

namespace text = platform::text;

std::string NodeRecordText(const SceneSession& s, irr::scene::ISceneNode* node)
{
    protocol::NodeRecord record;
    if (std::string planName = quvavr::GetNodeText(node, "Qv2dName"); !planName.empty()) {
        record.planName = std::move(planName);
    } else {
        record.model = node->getName();
        record.nodeId = text::FormatInt(static_cast<int>(s.engine->Extras().Nodes().HandleOf(node).v));
        if (const std::string info = quvavr::GetNodeText(node, "Info"); !info.empty()) {
            record.info = protocol::PackProductRecord(info);
            if (quvavr::GetNodeKind(node) == NodeKindCeilingModule)
                record.nodeType = protocol::CeilingModuleNode;
        }
    }
    if (std::string number = quvavr::GetNodeText(node, "VemoNum"); !number.empty())
        record.vemoNumber = std::move(number);
    PlaceNodeRecord(*node, record);
    record.flipped = quvavr::GetNodeFlip(node) == 1;
    int slot = 0;
    if (const int group = FindNodeGroupSlot(s.document.nodeGroupList, node, slot); group >= 0) {
        record.group = group;
        record.groupHead = slot == 0;
    }
    return protocol::WriteRows(record, protocol::NodeRows(), protocol::NumberStyle::Fixed6) + '!';
}

// The names of the user's node groups. A cabinet group keeps its place in the list as an empty
// name, so that the plan reads each "groupid" (an index into the whole list) as the right group;
// cabinet groups at the end leave nothing.
std::string GroupArrayRecord(const NodeGroupList& groups, const CabinetLists& cabinets)
{
    const auto cabinet = [&](std::size_t i) { return cabinets.FindGroupIndexByNodeGroup(&*groups[i]) >= 0; };
    std::size_t end = groups.size();
    while (end > 0 && cabinet(end - 1))
        --end;
    std::string record = "GroupArray=";
    for (std::size_t i = 0; i < end; ++i) {
        if (i)
            record += ',';
        if (!cabinet(i))
            record += groups[i]->name;
    }
    return record + '!';
}

// A listed node that stands in the plan data: no room structure, no part of a cabinet.
bool IsPlanPiece(const SceneSession& s, irr::scene::ISceneNode* node)
{
    return node && !Listed(s.document.structureList, node) && !s.cabinet.Realiser().FindCabinetGroupOfNode(node);
}

}  // namespace

bool IsPlanReportable(const irr::scene::ISceneNode& node)
{
    const std::string_view name = node.getName();
    if ((Contains(name, "walltop") && node.getID() == -1) || Contains(name, "wallbt.3ds") ||
        Contains(name, "wallside.3ds"))
        return false;
    const int kind = quvavr::GetNodeKind(&node);
    return kind == NodeKindModel || kind == NodeKindOpening || kind == NodeKindCeilingModule;
}

std::string ReportAllQv2Data(SceneSession& s, std::string_view programFolder)
{
    std::string report = protocol::HostEventText(protocol::HostEvent::AllQv2Data) + "&!";
    if (!s.document.nodeGroupList.empty())
        report += GroupArrayRecord(s.document.nodeGroupList, s.cabinet.Lists());
    if (!s.engine)
        return report;
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        if (!IsPlanPiece(s, node))
            continue;
        if (quvavr::GetNodeText(node, "Qv2dName").empty() && !IsPlanReportable(*node))
            continue;
        report += NodeRecordText(s, node);
    }
    return report + PlanCompositionRecords(s.cabinet.Realiser(), programFolder);
}

TextList PiecePlanNames(const SceneSession& s)
{
    TextList names;
    std::unordered_set<std::string> seen;
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        if (!IsPlanPiece(s, node))
            continue;
        if (std::string name = quvavr::GetNodeText(node, "Qv2dName"); !name.empty() && seen.insert(name).second)
            names.push_back(std::move(name));
    }
    return names;
}

}  // namespace lib3d
