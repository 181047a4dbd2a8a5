// Composition records of the plan data report and the files they name.
#include "lib3d/cabinet/realise/CompositionReport.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "protocol/NodeRecord.h"
#include "protocol/Units.h"
#include "quvavr/SceneExtras.h"

#include <chrono>

namespace lib3d {
namespace {

// The system's millisecond counter, as "%d" prints it.
int MillisecondCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The mask keeps the low 31 bits, so the count is never negative and fits an int; it starts
    // again at 0 after 2147483647 ms, about 24.8 days of the clock.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() & 0x7FFFFFFF);
}

}  // namespace

// Only picks a path and writes nothing. The caller must save each composition before asking for
// the next one's file, or the existence check could not tell two unnamed ones with the same id
// apart. A usable plan name skips that check, so saving again goes to the same path.
std::string PlanCompositionFile(const CComposeGroup& composition, std::string_view programFolder)
{
    const std::string folder = std::string(programFolder) + "\\tempxml";
    // The plan name comes from the plan file: it names a file only when it stays in the folder.
    if (const std::string& name = composition.Qv2dName; !name.empty() && name.find_first_of("\\/") == std::string::npos
        && platform::fs::Join(folder, name + ".xml"))
        return folder + '\\' + name + ".xml";
    const std::string stem = folder + '\\' + PartNodeIDText(composition) + '-';
    // Two reports within one millisecond must not write the same file.
    int count = MillisecondCount();
    // With counts 1200 and 1201 taken, the result ends in "-1202.xml". The step from the largest
    // int to 0 avoids signed overflow.
    while (platform::fs::Exists(stem + IntToText(count) + ".xml"))
        count = count == 0x7FFFFFFF ? 0 : count + 1;
    return stem + IntToText(count) + ".xml";
}

std::string PlanCompositionRecords(CabinetRealiser& realiser, std::string_view programFolder)
{
    // Leaves before the folder is made, so a report without compositions does not touch the disk.
    if (realiser.Lists().compositions.empty())
        return {};
    (void)platform::fs::CreateFolder(std::string(programFolder) + "\\tempxml");
    SceneBuild build = realiser.Host().MakeBuild();
    // May be null; the wall id below is then 0, as for a free composition.
    quvavr::SceneExtras* extras = quvavr::SceneExtras::Of(&build.scene);
    std::string records;
    for (const std::unique_ptr<CComposeGroup>& composition : realiser.Lists().compositions) {
        // Has to come before SaveXml, or the file would miss materials changed on the nodes.
        realiser.SyncPartMaterialsFromNodes(*composition);
        const std::string file = PlanCompositionFile(*composition, programFolder);
        if (!composition->SaveXml(file)) {
            realiser.Host().Tell({"整体衣柜“" + composition->placement.ObjectName + "”的数据无法保存到" +
                                      platform::fs::DisplayPath(file) + "，平面图中不会更新它。",
                                  "软件提示", CabinetNotice::Icon::Warning});
            // Nothing has been added to the text for this composition yet, so the other records
            // stay whole.
            continue;
        }
        const ObjectPlacement& p = composition->placement;
        const irr::core::vector3df at = PlanToScene(p.PositionX, p.PositionY, p.PositionZ);
        protocol::NodeRecord record;
        record.nodeType = protocol::CompositionNode;
        record.nodeId = PartNodeIDText(*composition);
        // The record carries the plan name even where PlanCompositionFile refused it as a file
        // name.
        if (!composition->Qv2dName.empty())
            record.planName = composition->Qv2dName;
        record.objectName = p.ObjectName;
        record.templateName = composition->TempleName;
        // A SizeX of 1200 mm becomes a width of 60, while a SizeZ of 2400 stays 2400.
        record.width = protocol::MmToPlanUnits(p.SizeX);
        record.length = protocol::MmToPlanUnits(p.SizeY);
        record.height = p.SizeZ;
        // The scene's Y points up, so its Z gives the plan's y and its Y the elevation; x changes
        // sign between the two.
        record.x = -protocol::SceneToPlanUnits<double>(at.X);
        record.y = protocol::SceneToPlanUnits<double>(at.Z);
        record.elevation = protocol::SceneToMm<double>(at.Y);
        record.rotation = p.RotationZ;
        record.wallNodeId = composition->wallNode && extras
                                ? static_cast<int>(extras->Nodes().HandleOf(composition->wallNode).v)
                                : 0;
        record.xmlFile = platform::fs::HostPath(file);  // the host opens it as given
        records += protocol::WriteRows(record, protocol::CompositionRows(), protocol::NumberStyle::Short6) + '!';
    }
    // Also empty when no composition could be saved.
    return records;
}

}  // namespace lib3d
