// The plan data report: one record per object the plan knows or the user added in 3D.
#include "lib3d/commands/reports/PlanDataReport.h"

#include "lib3d/cabinet/realise/CompositionReport.h"
#include "lib3d/session/SceneSession.h"
#include "protocol/HostProtocol.h"
#include "protocol/NestedRecord.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

namespace lib3d {
namespace {

namespace text = platform::text;

void AppendF(std::string& record, std::string_view key, double value)
{
    record += '&';
    record += key;
    record += '=';
    record += text::FormatF(value);
}

std::string NodeRecord(const SceneSession& s, irr::scene::ISceneNode* node)
{
    std::string record;
    if (const std::string planName = quvavr::GetNodeText(node, "Qv2dName"); !planName.empty()) {
        record = "qv2dname=" + planName;
    } else {
        record = std::string("filename=") + node->getName() + "&NodeID=" +
                 text::FormatInt(static_cast<int>(s.engine->Extras().Nodes().HandleOf(node).v));
        if (const std::string info = quvavr::GetNodeText(node, "Info"); !info.empty()) {
            record += "&info=" + protocol::PackProductRecord(info);
            if (quvavr::GetNodeKind(node) == NodeKindCeilingModule)
                record += "&NodeType=VombObj";
        }
    }
    if (const std::string number = quvavr::GetNodeText(node, "VemoNum"); !number.empty())
        record += "&VemoNum=" + number;
    const irr::core::vector3df position = node->getPosition();
    const irr::core::vector3df size = GetNodeSize(*node);  // width, length, height in mm
    const PlanPlacement placement = SceneToPlacement(position);
    AppendF(record, "xpos", placement.x);
    AppendF(record, "ypos", placement.y);
    AppendF(record, "zpos", placement.height);
    AppendF(record, "rot", node->getRotation().Y - 180.0);
    AppendF(record, "width", protocol::MmToPlanUnits<double>(size.X));
    AppendF(record, "length", protocol::MmToPlanUnits<double>(size.Y));
    AppendF(record, "height", size.Z);
    if (quvavr::GetNodeFlip(node) == 1)
        record += "&flip=1";
    int slot = 0;
    if (const int group = FindNodeGroupSlot(s.document.nodeGroupList, node, slot); group >= 0) {
        record += "&groupid=" + text::FormatInt(group);
        if (slot == 0)
            record += "&ghead=1";
    }
    return record + '!';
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
    const CabinetRealiser& cabinets = s.cabinet.Realiser();
    std::string report = protocol::HostEventText(protocol::HostEvent::AllQv2Data) + "&!";
    if (!s.document.nodeGroupList.empty())
        report += GroupArrayRecord(s.document.nodeGroupList, s.cabinet.Lists());
    if (!s.engine)
        return report;
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        if (!node || Listed(s.document.structureList, node) || cabinets.FindCabinetGroupOfNode(node))
            continue;
        if (quvavr::GetNodeText(node, "Qv2dName").empty() && !IsPlanReportable(*node))
            continue;
        report += NodeRecord(s, node);
    }
    return report + PlanCompositionRecords(s.cabinet.Realiser(), programFolder);
}

}  // namespace lib3d
